// The resident part of a memory-resident program's image: the record its
// interrupt handlers share with its C++ code, the handlers' entry points and
// the paragraphs that must stay in memory.
//
// The record lies at the same offset of the program's segment in every copy
// of one build, so a later run can read a resident copy's record through
// farmem at (that copy's segment, RecordOffset()).  In the DOS build it lies
// in the program's own PSP, below the image (the program's assembly places
// it); in the host build it is bytes of the simulated PC's memory in the
// program's own segment at a fixed offset, so the code that reads another
// copy's record runs unchanged against a memory image.
#pragma once
#include <cstdint>

namespace resident {

constexpr uint16_t kRecordCapacity = 144;

uint8_t* Record();            // the running copy's own record
uint16_t RecordOffset();      // its offset in the program's segment
// Offset of the interrupt handler for hooked vector slot `slot` (in the
// order the record keeps the saved vectors), and of the critical-error one.
uint16_t HandlerOffset(uint8_t slot);
uint16_t CriticalErrorHandlerOffset();
uint16_t StackTop();          // top of the stack the pop-up runs on
uint16_t KeptParagraphs();    // PSP up to the end of the resident part
// After it, KLIX's parts that stay only when needed: the SVGA chipsets'
// display types, modes and bank code, then the text picture's code and
// buffers (/P).  Keeping the text picture keeps the chipsets' part too.
uint16_t ChipsetParagraphs();
uint16_t TextPictureParagraphs();

}  // namespace resident
