// The figures the DOS build's assembly reads, taken from the C++ that owns
// them: the offsets of the structures the two share, the values of their
// enumerations and constants, and how each routine between them passes its
// arguments.  The build compiles this file to assembly only (-S); each
// ASM_DEFINE leaves a marked line there, which the Makefile turns into
// #defines of build/dos/gen/asm_offsets.h.  The .S files include that
// header: nothing the assembly reads is written down twice.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "klix/record.h"
#include "klix/resident/capture.h"
#include "klix/resident/screen_choice.h"
#include "pcxkit/adapter.h"
#include "pcxkit/capture_modes.h"
#include "pcxkit/graphics_controller.h"
#include "pcxkit/kit.h"
#include "pcxkit/kit_state.h"
#include "pcxkit/palette.h"
#include "pcxkit/palette_registers.h"
#include "pcxkit/pcx_header.h"
#include "pcxkit/rle.h"
#include "pcxkit/scratch.h"
#include "pcxkit/screen_reader.h"
#include "pcxkit/shown_screen.h"
#include "pcxkit/svga_banks.h"
#include "pcxkit/text_font.h"
#include "pcxkit/text_picture.h"
#include "pcxkit/vesa.h"
#include "platform/bda.h"
#include "platform/bios.h"
#include "platform/keyboard.h"
#include "platform/ports.h"
#include "platform/program.h"
#include "platform/vbe.h"
#include "platform/vga_ports.h"

namespace {

// "i": the value must be a constant of the compilation; %c0 writes it
// without the immediate's "$".
#define ASM_DEFINE(name, value) asm volatile("\n.ascii \"->" #name " %c0\"" : : "i"(static_cast<long>(value)))
#define ASM_OFFSET(name, type, field) ASM_DEFINE(name, offsetof(type, field))

// How g++ -mregparm=3 passes a routine's arguments follows from their
// widths alone: the first three of up to 4 bytes each in EAX, EDX and ECX,
// the rest on the stack in 4-byte slots; a structure result through a
// hidden pointer in EAX ahead of them.  So a routine's signature is written
// as its arguments' widths, one decimal digit each in order (0: none), and
// its result's width (0: none, 9: a structure in memory); a .S file states
// the same figures for each routine it provides or calls (called_from_cpp.h).
template <typename T>
constexpr long ArgumentWidth() {
  static_assert(std::is_reference_v<T> || std::is_pointer_v<T> || std::is_integral_v<T> || std::is_enum_v<T>,
                "the assembly takes no structure by value");
  static_assert(std::is_reference_v<T> || sizeof(T) <= 4, "the assembly takes no argument of two registers");
  return std::is_reference_v<T> ? 4 : static_cast<long>(sizeof(T));
}

template <typename Result, typename... Arguments>
constexpr long ArgumentWidths(Result (*)(Arguments...)) {
  long widths = 0;
  ((widths = widths * 10 + ArgumentWidth<Arguments>()), ...);
  return widths;
}

template <typename Result, typename... Arguments>
constexpr long ResultWidth(Result (*)(Arguments...)) {
  if constexpr (std::is_void_v<Result>) {
    return 0;
  } else if constexpr (std::is_class_v<Result>) {
    return 9;
  } else {
    static_assert(sizeof(Result) <= 4, "the assembly returns nothing in EDX:EAX");
    return sizeof(Result);
  }
}

#define ASM_SIGNATURE(function)                               \
  ASM_DEFINE(ARGUMENTS_##function, ArgumentWidths(&function)); \
  ASM_DEFINE(RESULT_##function, ResultWidth(&function))

}  // namespace

// Never called: the compiler only writes its constants out.
void AsmOffsets();
void AsmOffsets() {
  using namespace pcxkit;

  // The start-up code.
  ASM_SIGNATURE(ProgramMain);

  // The PC's own facts (platform/bda.h, ports.h, keyboard.h, vga_ports.h, vbe.h).
  ASM_DEFINE(BDA_SEGMENT, bda::kSegment);
  ASM_DEFINE(BDA_BREAK_FLAG, bda::kBreakFlag);
  ASM_DEFINE(BDA_BREAK_PRESSED, bda::kBreakPressed);
  ASM_DEFINE(BDA_CRTC_PORT, bda::kCrtcPort);
  ASM_DEFINE(BDA_PAGE_OFFSET, bda::kPageOffset);
  ASM_DEFINE(BDA_CGA_MODE_SELECT, bda::kCgaModeSelect);
  static_assert(bda::kCgaColorSelect == bda::kCgaModeSelect + 1, "palette.S reads the two copies as one word");
  ASM_DEFINE(PORT_PIC_COMMAND, ports::kPicCommand);
  ASM_DEFINE(PIC_END_OF_INTERRUPT, ports::kEndOfInterrupt);
  ASM_DEFINE(PORT_KEYBOARD_DATA, ports::kKeyboardData);
  ASM_DEFINE(PORT_SYSTEM_CONTROL, ports::kSystemControl);
  ASM_DEFINE(SYSTEM_CONTROL_KEYBOARD_ACK, ports::kKeyboardAck);
  ASM_DEFINE(SCAN_BREAK, keyboard::kBreak);
  ASM_DEFINE(SHIFT_KEYS, keyboard::kShiftKeys);
  ASM_DEFINE(VGA_ATTRIBUTE, vga::kAttribute);
  ASM_DEFINE(VGA_ATTRIBUTE_READ, vga::kAttributeRead);
  ASM_DEFINE(VGA_MISC_OUTPUT_WRITE, vga::kMiscOutputWrite);
  ASM_DEFINE(VGA_SEQUENCER_INDEX, vga::kSequencerIndex);
  static_assert(vga::kSequencerData == vga::kSequencerIndex + 1 && vga::kGraphicsData == vga::kGraphicsIndex + 1 &&
                    vga::kAttributeRead == vga::kAttribute + 1,
                "the assembly reaches a data port from its index port with one incw");
  ASM_DEFINE(VGA_DAC_READ_INDEX, vga::kDacReadIndex);
  ASM_DEFINE(VGA_DAC_WRITE_INDEX, vga::kDacWriteIndex);
  ASM_DEFINE(VGA_DAC_DATA, vga::kDacData);
  ASM_DEFINE(VGA_MISC_OUTPUT_READ, vga::kMiscOutputRead);
  ASM_DEFINE(VGA_TSENG_SEGMENT, vga::kTsengSegment);
  ASM_DEFINE(VGA_GRAPHICS_INDEX, vga::kGraphicsIndex);
  ASM_DEFINE(VGA_STATUS_FROM_CRTC, vga::kStatusFromCrtc);
  ASM_DEFINE(VGA_MODE_CONTROL, vga::kModeControl);
  ASM_DEFINE(VGA_COLOR_SELECT, vga::kColorSelect);
  ASM_DEFINE(VGA_PALETTE_SOURCE, vga::kPaletteSource);
  ASM_DEFINE(VGA_READ_MAP_SELECT, vga::kReadMapSelect);
  ASM_DEFINE(VGA_GRAPHICS_MODE, vga::kGraphicsMode);
  ASM_DEFINE(VGA_READ_MODE_COMPARE, vga::kReadModeCompare);
  ASM_DEFINE(VGA_PARADISE_BANK_A, vga::kParadiseBankA);
  ASM_DEFINE(VGA_PARADISE_LOCK, vga::kParadiseLock);
  ASM_DEFINE(VGA_PARADISE_UNLOCKED, vga::kParadiseUnlocked);
  ASM_DEFINE(VGA_VIDEO7_EXTENSIONS, vga::kVideo7Extensions);
  ASM_DEFINE(VGA_VIDEO7_ENABLE, vga::kVideo7Enable);
  ASM_DEFINE(VGA_VIDEO7_DISABLE, vga::kVideo7Disable);
  ASM_DEFINE(VGA_VIDEO7_BANK_HIGH, vga::kVideo7BankHigh);
  ASM_DEFINE(VGA_VIDEO7_PAGE_SELECT, vga::kVideo7PageSelect);
  ASM_DEFINE(VGA_MISC_PAGE_BIT, vga::kMiscPageBit);
  ASM_DEFINE(VGA_GRAPHICS_SEGMENT, vga::kGraphicsSegment);
  ASM_DEFINE(VGA_CGA_SEGMENT, vga::kCgaSegment);
  ASM_DEFINE(VGA_HERCULES_SEGMENT, vga::kHerculesSegment);
  ASM_DEFINE(VGA_INTERLEAVE_BANK, vga::kInterleaveBank);
  ASM_DEFINE(VGA_CGA_ROW_BYTES, vga::kCgaRowBytes);
  ASM_DEFINE(VGA_HERCULES_ROW_BYTES, vga::kHerculesRowBytes);
  ASM_DEFINE(VGA_CGA_BURST_OFF, vga::kCgaBurstOff);
  ASM_DEFINE(VGA_CGA_COLOR, vga::kCgaColor);
  ASM_DEFINE(VGA_CGA_BRIGHT, vga::kCgaBright);
  ASM_DEFINE(VGA_CGA_PALETTE_ONE, vga::kCgaPaletteOne);
  ASM_DEFINE(VBE_DONE, vbe::kDone);
  ASM_DEFINE(VBE_MODE_INFORMATION, vbe::kModeInformation);
  ASM_DEFINE(VBE_CURRENT_MODE, vbe::kCurrentMode);
  ASM_DEFINE(VBE_WINDOW_CONTROL, vbe::kWindowControl);
  ASM_DEFINE(VBE_SET_WINDOW, vbe::kSetWindow);
  ASM_DEFINE(VBE_GET_WINDOW, vbe::kGetWindow);
  ASM_DEFINE(VBE_LOGICAL_LINE, vbe::kLogicalLine);
  ASM_DEFINE(VBE_DISPLAY_START, vbe::kDisplayStart);
  ASM_DEFINE(VBE_DAC_WIDTH, vbe::kDacWidth);
  ASM_DEFINE(VBE_GET, vbe::kGet);
  ASM_DEFINE(VGA_COLOR_PLANE_ENABLE, vga::kColorPlaneEnable);
  ASM_DEFINE(VGA_PIXEL_PANNING, vga::kPixelPanning);
  ASM_DEFINE(VGA_CLOCKING_MODE, vga::kClockingMode);
  ASM_DEFINE(VGA_MEMORY_MODE, vga::kMemoryMode);
  ASM_DEFINE(VGA_MISCELLANEOUS, vga::kMiscellaneous);
  ASM_DEFINE(VGA_HORIZONTAL_DISPLAY_END, vga::kHorizontalDisplayEnd);
  ASM_DEFINE(VGA_OVERFLOW, vga::kOverflow);
  ASM_DEFINE(VGA_MAX_SCAN_LINE, vga::kMaxScanLine);
  ASM_DEFINE(VGA_START_HIGH, vga::kStartHigh);
  ASM_DEFINE(VGA_START_LOW, vga::kStartLow);
  ASM_DEFINE(VGA_VERTICAL_DISPLAY_END, vga::kVerticalDisplayEnd);
  ASM_DEFINE(VGA_OFFSET, vga::kOffset);
  ASM_DEFINE(VGA_UNDERLINE, vga::kUnderline);
  ASM_DEFINE(VGA_CRTC_MODE, vga::kCrtcMode);
  ASM_DEFINE(VGA_LINE_COMPARE, vga::kLineCompare);
  ASM_DEFINE(VGA_COLOR_CRTC, vga::kColorCrtc);
  ASM_DEFINE(VGA_MONO_CRTC, vga::kMonoCrtc);
  static_assert(vga::kStartLow == vga::kStartHigh + 1 && vga::kClockingMode < vga::kMemoryMode &&
                    vga::kGraphicsMode < vga::kMiscellaneous,
                "shown_screen.S keeps each pair in one word of its register copy");
  ASM_DEFINE(VGA_ATTRIBUTE_GRAPHICS, vga::kAttributeGraphics);
  ASM_DEFINE(VGA_ATTRIBUTE_EIGHT_BIT_PIXELS, vga::kAttributeEightBitPixels);
  ASM_DEFINE(VGA_ALL_PLANES, vga::kAllPlanes);
  ASM_DEFINE(VGA_CLOCKING_CHECKED, vga::kClockingChecked);
  ASM_DEFINE(VGA_EIGHT_DOT_CLOCKS, vga::kEightDotClocks);
  ASM_DEFINE(VGA_CHAIN_4, vga::kChain4);
  ASM_DEFINE(VGA_ODD_EVEN_SHIFTS, vga::kOddEvenShifts);
  ASM_DEFINE(VGA_COLOR_SHIFT, vga::kColorShift);
  ASM_DEFINE(VGA_MISC_CHECKED, vga::kMiscChecked);
  ASM_DEFINE(VGA_MISC_GRAPHICS_AT_A000, vga::kMiscGraphicsAtA000);
  ASM_DEFINE(VGA_CRTC_MODE_CHECKED, vga::kCrtcModeChecked);
  ASM_DEFINE(VGA_PLAIN_ROWS, vga::kPlainRows);
  ASM_DEFINE(VGA_BYTE_ADDRESSES, vga::kByteAddresses);
  ASM_DEFINE(VGA_COUNT_BY_FOUR, vga::kCountByFour);
  ASM_DEFINE(VGA_DOUBLEWORD_ADDRESSES, vga::kDoublewordAddresses);
  ASM_DEFINE(VGA_DOUBLE_SCAN, vga::kDoubleScan);
  ASM_DEFINE(VGA_ROW_SCAN_LINES, vga::kRowScanLines);
  ASM_DEFINE(VGA_LINE_COMPARE_BIT_9, vga::kLineCompareBit9);
  ASM_DEFINE(VGA_DISPLAY_END_BIT_8, vga::kDisplayEndBit8);
  ASM_DEFINE(VGA_DISPLAY_END_BIT_9, vga::kDisplayEndBit9);
  ASM_DEFINE(VGA_LINE_COMPARE_BIT_8, vga::kLineCompareBit8);

  // The kit's operations (kit.h, kit_state.h).
  ASM_DEFINE(KIT_DONE, kKitDone);
  ASM_DEFINE(KIT_CANNOT_CREATE, kCannotCreate);
  ASM_DEFINE(KIT_WRITE_FAILED, kWriteFailed);
  ASM_DEFINE(KIT_EMPTY_WINDOW, kEmptyWindow);
  ASM_DEFINE(KIT_CANNOT_OPEN, kCannotOpen);
  ASM_DEFINE(KIT_NOT_OUR_PICTURE, kNotOurPicture);
  ASM_DEFINE(KIT_BAD_DISPLAY_TYPE, kBadDisplayType);
  ASM_DEFINE(KIT_BAD_PAGE, kBadPage);
  ASM_DEFINE(KIT_NO_PALETTE, kNoPalette);
  ASM_DEFINE(KIT_LONGEST_NAME, kLongestName);
  ASM_DEFINE(KIT_PIECE_BYTES, kPieceBytes);
  ASM_DEFINE(KIT_SCRATCH_BYTES, kScratchBytes);
  ASM_DEFINE(VESA_DISPLAY_TYPE, kVesaDisplayType);
  static_assert(kVesaDisplayType == kDisplayTypeCount, "kit.S counts the table's types with it");
  ASM_SIGNATURE(KitSetDisplay);
  ASM_SIGNATURE(KitGetPalette);
  ASM_SIGNATURE(KitIdleBuffer);
  ASM_SIGNATURE(KitSaveWindow);
  ASM_SIGNATURE(KitWritePalette);
  ASM_SIGNATURE(Describe);

  // The screen shown (shown_screen.h).
  ASM_OFFSET(SHOWN_START, ShownScreen, start);
  ASM_OFFSET(SHOWN_PAN, ShownScreen, pan);
  ASM_OFFSET(SHOWN_PLANE_MASK, ShownScreen, planeMask);
  static_assert(offsetof(ShownScreen, planeMask) == offsetof(ShownScreen, pan) + 1,
                "shown_screen.S writes the two as one word");
  ASM_OFFSET(SHOWN_DAC_EIGHT_BITS, ShownScreen, dacEightBits);
  ASM_SIGNATURE(FindShownScreen);

  // The display types (display_types.h).
  ASM_DEFINE(TYPE_BYTES, sizeof(DisplayType));
  ASM_OFFSET(TYPE_BIOS_MODE, DisplayType, biosMode);
  ASM_OFFSET(TYPE_WIDTH, DisplayType, width);
  ASM_OFFSET(TYPE_HEIGHT, DisplayType, height);
  ASM_OFFSET(TYPE_BITS_PER_PIXEL, DisplayType, bitsPerPixel);
  ASM_OFFSET(TYPE_PLANES, DisplayType, planes);
  static_assert(offsetof(DisplayType, planes) == offsetof(DisplayType, bitsPerPixel) + 1,
                "the assembly reads the two as one word");
  ASM_OFFSET(TYPE_MEMORY, DisplayType, memory);
  ASM_OFFSET(TYPE_CHIPSET, DisplayType, chipset);
  ASM_OFFSET(TYPE_PALETTE, DisplayType, palette);
  ASM_OFFSET(TYPE_PAGES, DisplayType, pages);
  ASM_OFFSET(TYPE_PAGE_BYTES, DisplayType, pageBytes);
  ASM_DEFINE(MEMORY_CGA, VideoMemory::CgaInterleaved);
  ASM_DEFINE(MEMORY_HERCULES, VideoMemory::HerculesInterleaved);
  ASM_DEFINE(MEMORY_PLANAR, VideoMemory::Planar);
  ASM_DEFINE(MEMORY_LINEAR, VideoMemory::Linear);
  ASM_DEFINE(MEMORY_BANKED, VideoMemory::Banked);
  ASM_DEFINE(MEMORY_DIRECT, VideoMemory::Direct);
  ASM_DEFINE(MEMORY_UNCHAINED, VideoMemory::Unchained);
  static_assert(VideoMemory::Banked > VideoMemory::Linear, "the assembly tells the banked types by it");
  ASM_DEFINE(CHIPSET_NONE, Chipset::None);
  ASM_DEFINE(CHIPSET_TSENG, Chipset::Tseng);
  ASM_DEFINE(CHIPSET_PARADISE, Chipset::Paradise);
  ASM_DEFINE(CHIPSET_VIDEO7, Chipset::Video7);
  ASM_DEFINE(CHIPSET_VESA, Chipset::Vesa);
  static_assert(static_cast<int>(Chipset::None) == 0, "the assembly tests a chipset for none with a zero test");
  ASM_DEFINE(PALETTE_NONE, PaletteSource::None);
  ASM_DEFINE(PALETTE_CGA_COLORS, PaletteSource::CgaColors);
  ASM_DEFINE(PALETTE_ATTRIBUTE, PaletteSource::Attribute);
  ASM_DEFINE(PALETTE_DAC, PaletteSource::Dac);
  ASM_DEFINE(WIDEST_SCREEN, kWidestScreen);

  // The palette (palette.h, palette_registers.h).
  ASM_DEFINE(COLOR_MAP_BYTES, kColorMapBytes);
  ASM_DEFINE(TRAILER_PALETTE_BYTES, kTrailerPaletteBytes);
  ASM_DEFINE(TRAILER_MARK, kTrailerMark);
  ASM_DEFINE(RGBI_PRIMARY, kRgbiPrimary);
  ASM_DEFINE(RGBI_INTENSITY, kRgbiIntensity);
  ASM_DEFINE(RGBI_BROWN, kRgbiBrown);
  ASM_DEFINE(MONOCHROME_MODE, kMonochromeMode);
  ASM_SIGNATURE(PaletteBytes);
  ASM_SIGNATURE(DefaultColorMap);
  ASM_SIGNATURE(ReadScreenPalette);
  ASM_SIGNATURE(ReadDac);
  ASM_SIGNATURE(ReadVgaAttributeColors);

  // The PCX header (pcx_header.h).
  ASM_DEFINE(HEADER_BYTES, sizeof(PcxHeader));
  ASM_OFFSET(HEADER_MANUFACTURER, PcxHeader, manufacturer);
  static_assert(offsetof(PcxHeader, version) == offsetof(PcxHeader, manufacturer) + 1,
                "the assembly writes the two as one word");
  ASM_OFFSET(HEADER_ENCODING, PcxHeader, encoding);
  ASM_OFFSET(HEADER_BITS_PER_PIXEL, PcxHeader, bitsPerPixel);
  ASM_OFFSET(HEADER_X_MAX, PcxHeader, xMax);
  ASM_OFFSET(HEADER_Y_MAX, PcxHeader, yMax);
  ASM_OFFSET(HEADER_HORIZONTAL_RESOLUTION, PcxHeader, horizontalResolution);
  ASM_OFFSET(HEADER_VERTICAL_RESOLUTION, PcxHeader, verticalResolution);
  ASM_OFFSET(HEADER_COLOR_MAP, PcxHeader, colorMap);
  static_assert(offsetof(PcxHeader, colorMap) == kColorMapOffset);
  ASM_OFFSET(HEADER_PLANES, PcxHeader, planes);
  ASM_OFFSET(HEADER_BYTES_PER_LINE, PcxHeader, bytesPerLine);
  ASM_OFFSET(HEADER_PALETTE_INFO, PcxHeader, paletteInfo);
  ASM_OFFSET(HEADER_SCREEN_WIDTH, PcxHeader, screenWidth);
  ASM_OFFSET(HEADER_SCREEN_HEIGHT, PcxHeader, screenHeight);
  ASM_DEFINE(PCX_MANUFACTURER, kPcxManufacturer);
  ASM_DEFINE(PCX_VERSION, kPcxVersion);
  ASM_DEFINE(PCX_ENCODING, kPcxEncoding);
  ASM_SIGNATURE(BytesPerLine);
  ASM_SIGNATURE(BuildHeader);
  ASM_SIGNATURE(HeaderFitsType);

  // The encoder (rle.h).
  ASM_DEFINE(SINK_BYTES, sizeof(ByteSink));
  ASM_OFFSET(SINK_BUFFER, ByteSink, buffer);
  ASM_OFFSET(SINK_CAPACITY, ByteSink, capacity);
  ASM_OFFSET(SINK_USED, ByteSink, used);
  ASM_OFFSET(SINK_FLUSH, ByteSink, flush);
  ASM_OFFSET(SINK_HANDLE, ByteSink, handle);
  ASM_OFFSET(SINK_FAILED, ByteSink, failed);
  ASM_OFFSET(SINK_RUN_VALUE, ByteSink, runValue);
  ASM_OFFSET(SINK_RUN_LENGTH, ByteSink, runLength);
  ASM_DEFINE(COUNT_MARK, kCountMark);
  ASM_DEFINE(LONGEST_RUN, kLongestRun);
  ASM_SIGNATURE(EncodeBytes);
  ASM_SIGNATURE(EncodeVideoBytes);
  ASM_DEFINE(SPAN_BYTES, sizeof(VideoSpan));
  ASM_OFFSET(SPAN_SEGMENT, VideoSpan, segment);
  ASM_OFFSET(SPAN_OFFSET, VideoSpan, offset);
  ASM_OFFSET(SPAN_COUNT, VideoSpan, count);
  ASM_SIGNATURE(EndRun);
  ASM_SIGNATURE(FlushSink);

  // The screen reader, its planes and banks (screen_reader.h,
  // graphics_controller.h, svga_banks.h).
  ASM_DEFINE(READER_BYTES, sizeof(ScreenReader));
  ASM_OFFSET(READER_TYPE, ScreenReader, type);
  ASM_OFFSET(READER_PAGE, ScreenReader, page);
  ASM_OFFSET(READER_SEGMENT, ScreenReader, segment);
  ASM_OFFSET(READER_ROW_BYTES, ScreenReader, rowBytes);
  ASM_OFFSET(READER_PLANES, ScreenReader, planes);
  ASM_OFFSET(READER_BANKS, ScreenReader, banks);
  ASM_OFFSET(PLANES_READS_BACK, PlaneReadState, readsBack);
  static_assert(sizeof(bool) == 1);
  ASM_OFFSET(PLANES_INDEX, PlaneReadState, index);
  ASM_OFFSET(PLANES_READ_MAP, PlaneReadState, readMap);
  ASM_OFFSET(PLANES_MODE, PlaneReadState, mode);
  ASM_OFFSET(BANKS_CHIPSET, BankState, chipset);
  ASM_OFFSET(BANKS_CURRENT, BankState, current);
  ASM_OFFSET(BANKS_INDEX, BankState, index);
  ASM_OFFSET(BANKS_SAVED, BankState, saved);
  ASM_OFFSET(BANKS_WINDOW, BankState, window);
  ASM_DEFINE(BANKS_WINDOW_NUMBER, offsetof(BankState, window) + offsetof(VesaWindow, number));
  ASM_DEFINE(BANKS_UNITS_PER_64K, offsetof(BankState, window) + offsetof(VesaWindow, unitsPer64K));
  ASM_OFFSET(BANKS_SAVED_POSITION, BankState, savedPosition);
  ASM_DEFINE(NO_BANK, kNoBank);
  ASM_SIGNATURE(BeginScreenReads);
  ASM_SIGNATURE(EndScreenReads);
  ASM_SIGNATURE(ReadPlaneRow);
  ASM_SIGNATURE(MapPlaneRow);
  ASM_SIGNATURE(GraphicsRegistersReadBack);
  ASM_SIGNATURE(ShownTextSegment);
  ASM_DEFINE(VGA_MISCELLANEOUS, vga::kMiscellaneous);
  ASM_DEFINE(MISC_GRAPHICS, kMiscGraphics);
  ASM_DEFINE(ATTRIBUTE_GRAPHICS, kAttributeGraphics);
  ASM_DEFINE(MEMORY_MAP, kMemoryMap);
  ASM_DEFINE(MAP_ABOVE_A000, kMapAboveA000);
  static_assert(kMapSegmentsPerBit == 1 << 9, "adapter.S multiplies by a shift");
  ASM_SIGNATURE(ReadGraphics);
  ASM_SIGNATURE(WriteGraphics);
  ASM_SIGNATURE(ReadAttributeControl);
  ASM_SIGNATURE(BeginPlaneReads);
  ASM_SIGNATURE(SelectPlane);
  ASM_SIGNATURE(EndPlaneReads);
  ASM_SIGNATURE(BeginBankedReads);
  ASM_SIGNATURE(SelectReadBank);
  ASM_SIGNATURE(EndBankedReads);

  // The VESA mode reader (vesa.h) and the BIOS's mode information block (platform/vbe.h).
  ASM_DEFINE(VESA_SCREEN_SIZE, sizeof(VesaScreen));
  ASM_OFFSET(SCREEN_KIND, VesaScreen, kind);
  ASM_OFFSET(SCREEN_TYPE, VesaScreen, type);
  ASM_OFFSET(SCREEN_WINDOW, VesaScreen, window);
  ASM_DEFINE(WINDOW_BYTES, sizeof(VesaWindow));
  static_assert(sizeof(VesaWindow) % 2 == 0, "the assembly copies it a word at a time");
  ASM_DEFINE(WINDOW_WORDS, sizeof(VesaWindow) / 2);
  ASM_OFFSET(WINDOW_SEGMENT, VesaWindow, segment);
  ASM_OFFSET(WINDOW_NUMBER, VesaWindow, number);
  ASM_OFFSET(WINDOW_UNITS_PER_64K, VesaWindow, unitsPer64K);
  ASM_OFFSET(WINDOW_LINE_BYTES, VesaWindow, lineBytes);
  ASM_DEFINE(KIND_NO_VESA_MODE, VesaScreenKind::NoVesaMode);
  ASM_DEFINE(KIND_PICTURE, VesaScreenKind::Picture);
  ASM_DEFINE(KIND_TEXT, VesaScreenKind::Text);
  ASM_DEFINE(KIND_UNUSABLE, VesaScreenKind::Unusable);
  static_assert(static_cast<int>(VesaScreenKind::NoVesaMode) == 0, "the assembly clears a screen to it");
  ASM_OFFSET(MODE_ATTRIBUTES, vbe::ModeInfo, attributes);
  ASM_OFFSET(MODE_WINDOW_A, vbe::ModeInfo, windowAttributes[0]);
  ASM_OFFSET(MODE_WINDOW_B, vbe::ModeInfo, windowAttributes[1]);
  ASM_OFFSET(MODE_GRANULARITY_KB, vbe::ModeInfo, granularityKb);
  ASM_OFFSET(MODE_WINDOW_KB, vbe::ModeInfo, windowKb);
  ASM_OFFSET(MODE_WINDOW_A_SEGMENT, vbe::ModeInfo, windowSegment[0]);
  ASM_OFFSET(MODE_WINDOW_B_SEGMENT, vbe::ModeInfo, windowSegment[1]);
  ASM_OFFSET(MODE_BYTES_PER_LINE, vbe::ModeInfo, bytesPerLine);
  ASM_OFFSET(MODE_WIDTH, vbe::ModeInfo, width);
  ASM_OFFSET(MODE_HEIGHT, vbe::ModeInfo, height);
  ASM_OFFSET(MODE_PLANES, vbe::ModeInfo, planes);
  ASM_OFFSET(MODE_BITS_PER_PIXEL, vbe::ModeInfo, bitsPerPixel);
  static_assert(offsetof(vbe::ModeInfo, bitsPerPixel) == offsetof(vbe::ModeInfo, planes) + 1,
                "the assembly reads the two as one word");
  ASM_OFFSET(MODE_MEMORY_MODEL, vbe::ModeInfo, memoryModel);
  ASM_OFFSET(MODE_RED_SIZE, vbe::ModeInfo, fields);
  ASM_DEFINE(DIRECT_BYTES, sizeof(DirectColour));
  ASM_OFFSET(DIRECT_PIXEL_BYTES, DirectColour, pixelBytes);
  ASM_OFFSET(DIRECT_FIELDS, DirectColour, fields);
  static_assert(vbe::kFirstVesaMode == 0x100, "vesa.S tells a VESA mode by its high byte");
  ASM_DEFINE(MODE_NUMBER_HIGH_BITS, vbe::kModeNumberBits >> 8);
  ASM_DEFINE(MODE_SUPPORTED, vbe::kSupported);
  ASM_DEFINE(MODE_RESOLUTION_GIVEN, vbe::kResolutionGiven);
  ASM_DEFINE(MODE_GRAPHICS, vbe::kGraphics);
  ASM_DEFINE(MODE_NO_WINDOWS, vbe::kNoWindows);
  ASM_DEFINE(MODE_WINDOW_READABLE, vbe::kWindowReadable);
  ASM_DEFINE(MODEL_PLANAR, vbe::kPlanarModel);
  ASM_DEFINE(MODEL_PACKED, vbe::kPackedModel);
  ASM_DEFINE(MODEL_DIRECT, vbe::kDirectModel);
  ASM_DEFINE(WHOLE_BANK_KB, vbe::kWholeBank);
  ASM_SIGNATURE(ReadVesaScreen);

  // The text picture's line drawer (text_picture.h).
  ASM_OFFSET(TEXT_COLUMNS, TextScreen, columns);
  ASM_OFFSET(TEXT_CELL_WIDTH, TextScreen, cellWidth);
  ASM_OFFSET(TEXT_LINE_GRAPHICS, TextScreen, lineGraphics);
  ASM_OFFSET(TEXT_BLINK, TextScreen, blink);
  ASM_SIGNATURE(DrawPlaneLine);
  ASM_OFFSET(TEXT_PLANE_FONT, TextScreen, planeFont);
  ASM_OFFSET(TEXT_READS_BACK, TextScreen, readsBack);
  ASM_OFFSET(TEXT_FONT_OFFSET, TextScreen, fontOffset);
  ASM_DEFINE(FONT_REGISTER_BYTES, sizeof(FontRegister));
  ASM_OFFSET(FONT_REGISTER_PORT, FontRegister, port);
  ASM_OFFSET(FONT_REGISTER_INDEX, FontRegister, index);
  ASM_OFFSET(FONT_REGISTER_FONT, FontRegister, font);
  ASM_OFFSET(FONT_REGISTER_TEXT, FontRegister, text);
  ASM_DEFINE(FONT_REGISTER_COUNT, kFontRegisterCount);
  ASM_DEFINE(PLANE_GLYPH_BYTES, kPlaneGlyphBytes);
  static_assert(kPlaneGlyphBytes == 32, "text_font.S multiplies by it with a shift of 5");
  ASM_DEFINE(ROM_FONT_SEGMENT, kRomFontSegment);
  ASM_DEFINE(ROM_FONT_OFFSET, kRomFontOffset);
  ASM_DEFINE(UPPER_FONT_VECTOR, kUpperFontVector);
  ASM_SIGNATURE(ReadGlyphLines);

  // KLIX's resident record (klix/record.h).
  ASM_DEFINE(REC_PSP_OFFSET, kRecordPspOffset);
  ASM_DEFINE(ERROR_LIST_PSP_OFFSET, kErrorListPspOffset);
  ASM_DEFINE(REC_SIZE, sizeof(ResidentRecord));
  ASM_OFFSET(REC_VECTORS, ResidentRecord, savedVectors);
  ASM_OFFSET(REC_INDOS, ResidentRecord, inDos);
  ASM_OFFSET(REC_INTERRUPTED_ESP, ResidentRecord, interruptedEsp);
  ASM_OFFSET(REC_INTERRUPTED_SS, ResidentRecord, interruptedSs);
  ASM_OFFSET(REC_DISK_FLAGS, ResidentRecord, diskFlags);
  ASM_OFFSET(REC_BIOS_BUSY, ResidentRecord, biosBusyCount);
  ASM_OFFSET(REC_POPPED_UP, ResidentRecord, poppedUpFlag);
  ASM_OFFSET(REC_CONSOLE_IO, ResidentRecord, consoleIoFlag);
  ASM_OFFSET(REC_HOTKEY_SCAN, ResidentRecord, hotkeyScanCode);
  ASM_OFFSET(REC_HOTKEY_SHIFT, ResidentRecord, hotkeyShiftMask);
  ASM_OFFSET(REC_POPUP_REQUEST, ResidentRecord, popupRequest);
  ASM_OFFSET(REC_CODE_SEGMENT, ResidentRecord, residentCodeSegment);
  ASM_OFFSET(REC_OWN_PSP, ResidentRecord, ownPsp);
  ASM_OFFSET(REC_OWN_STACK_TOP, ResidentRecord, ownStackTop);
  ASM_OFFSET(REC_RESIDENT_FLAG, ResidentRecord, residentFlag);
  ASM_OFFSET(REC_ERROR_MODE, ResidentRecord, errorMode);
  ASM_OFFSET(REC_TONE_TICKS, ResidentRecord, toneTicks);
  ASM_OFFSET(REC_TONE_STEP, ResidentRecord, toneStep);
  ASM_OFFSET(REC_ERROR_NUMBER, ResidentRecord, errorNumber);
  ASM_OFFSET(REC_HOTKEY_HELD, ResidentRecord, hotkeyHeld);
  ASM_OFFSET(REC_BREAK_SEEN, ResidentRecord, breakSeen);
  ASM_OFFSET(REC_RESIDENT_CALL, ResidentRecord, residentCall);
  ASM_DEFINE(POPUP_REQUEST_TICKS, kPopupRequestTicks);
  ASM_DEFINE(CRITICAL_ERROR_NUMBER, kCriticalErrorNumber);
  ASM_DEFINE(SLOT_08, kSlot08);
  ASM_DEFINE(SLOT_09, kSlot09);
  ASM_DEFINE(SLOT_10, kSlot10);
  ASM_DEFINE(SLOT_13, kSlot13);
  ASM_DEFINE(SLOT_14, kSlot14);
  ASM_DEFINE(SLOT_16, kSlot16);
  ASM_DEFINE(SLOT_17, kSlot17);
  ASM_DEFINE(SLOT_21, kSlot21);
  ASM_DEFINE(SLOT_25, kSlot25);
  ASM_DEFINE(SLOT_26, kSlot26);
  ASM_DEFINE(SLOT_28, kSlot28);
  ASM_SIGNATURE(CaptureScreen);
  ASM_SIGNATURE(KlixStepTones);

  // The capture's steps (klix/resident/pc: file_name.S, tones.S,
  // critical_errors.S, drive_check.S).
  ASM_OFFSET(REC_NEXT_FREE_NAME, ResidentRecord, nextFreeName);
  ASM_OFFSET(REC_SAVED_CRITICAL, ResidentRecord, savedCriticalVector);
  ASM_OFFSET(REC_DRIVE_PREFIX, ResidentRecord, forcedDrivePrefix);
  ASM_OFFSET(REC_DRIVE_SET, ResidentRecord, forcedDriveSet);
  ASM_OFFSET(REC_COUNTER, ResidentRecord, captureCounter);
  ASM_OFFSET(REC_FILE_NAME, ResidentRecord, captureFileName);
  ASM_OFFSET(REC_QUIET_TUNES, ResidentRecord, quietTunes);
  static_assert(sizeof(ResidentRecord::captureFileName) >= sizeof "A:\\FRAME999.PCX");
  ASM_DEFINE(COUNTER_LIMIT, kCounterLimit);
  ASM_DEFINE(QUIET_TUNES, kQuietTunes);
  ASM_DEFINE(PORT_TIMER_MODE, ports::kTimerMode);
  ASM_DEFINE(PORT_TIMER_CHANNEL2, ports::kTimerChannel2);
  ASM_DEFINE(CHANNEL2_SQUARE_WAVE, ports::kChannel2SquareWave);
  ASM_DEFINE(SPEAKER_ON_BITS, ports::kTimer2Gate | ports::kSpeakerData);
  ASM_SIGNATURE(BuildCaptureFileName);
  ASM_SIGNATURE(ChooseCaptureFileName);
  ASM_SIGNATURE(AdvanceCaptureCounter);
  ASM_SIGNATURE(CaptureDriveAnswers);
  ASM_SIGNATURE(SoundCaptureResult);
  ASM_SIGNATURE(TrapCriticalErrors);
  ASM_SIGNATURE(ReleaseCriticalErrors);

  // The capture's flow (capture.h, screen_choice.h): the screen chosen,
  // its file written, the routines of the kit and of /P it calls.
  ASM_OFFSET(REC_CHIPSETS, ResidentRecord, chipsets);
  ASM_OFFSET(REC_CAPTURED_MODE, ResidentRecord, capturedMode);
  ASM_DEFINE(CAPTURE_FILE_NAME_BYTES, sizeof(ResidentRecord::captureFileName));
  ASM_OFFSET(REC_KIT_MODE, ResidentRecord, kitMode);
  ASM_OFFSET(REC_CAPTURE_WIDTH, ResidentRecord, captureWidth);
  ASM_OFFSET(REC_CAPTURE_HEIGHT, ResidentRecord, captureHeight);
  static_assert(offsetof(ResidentRecord, captureWidth) == offsetof(ResidentRecord, kitMode) + 2 &&
                    offsetof(ResidentRecord, captureHeight) == offsetof(ResidentRecord, captureWidth) + 2,
                "picture.S copies a capture mode's window into the record with its display type");
  ASM_OFFSET(REC_TEXT_PICTURES, ResidentRecord, textPictures);
  ASM_DEFINE(CAPTURE_MODE_BYTES, sizeof(CaptureMode));
  ASM_OFFSET(CAPTURE_MODE_BIOS_MODE, CaptureMode, biosMode);
  ASM_OFFSET(CAPTURE_MODE_KIT_MODE, CaptureMode, kitMode);
  ASM_OFFSET(CAPTURE_MODE_WIDTH, CaptureMode, width);
  ASM_OFFSET(CAPTURE_MODE_HEIGHT, CaptureMode, height);
  static_assert(offsetof(CaptureMode, height) == offsetof(CaptureMode, width) + 2);
  ASM_DEFINE(BDA_VIDEO_MODE, bda::kVideoMode);
  ASM_DEFINE(BDA_COLUMNS, bda::kColumns);
  ASM_DEFINE(BDA_ROWS_MINUS_ONE, bda::kRowsMinusOne);
  ASM_DEFINE(COLOR_TEXT_SEGMENT, video::kColorTextSegment);
  ASM_DEFINE(MONO_TEXT_SEGMENT, video::kMonoTextSegment);
  ASM_DEFINE(MONO_TEXT_MODE, video::kMonoTextMode);
  ASM_DEFINE(MONO_TEXT_MARKER, kMonoTextMarker);
  ASM_DEFINE(TEXT_IMAGE_MARK, kTextImageMark);
  ASM_DEFINE(TEXT_IMAGE_HEADER_BYTES, kTextImageHeaderBytes);
  ASM_DEFINE(ROWS_WITHOUT_COUNT, kRowsWithoutCount);
  ASM_DEFINE(LONGEST_IMAGE, kLongestImage);
  ASM_SIGNATURE(SaveChosenScreen);
  ASM_SIGNATURE(SaveTextScreen);
  ASM_SIGNATURE(SaveTextPicture);
  ASM_SIGNATURE(SaveGraphicsScreen);
  ASM_SIGNATURE(FindCaptureMode);
}
