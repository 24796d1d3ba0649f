// I/O ports of the PC and the bits the programs use: the interrupt
// controller, the timer and speaker, the keyboard controller.  The DOS
// build's assembly reads them through the generated asm_offsets.h.
#pragma once
#include <cstdint>

namespace ports {

constexpr uint16_t kPicCommand = 0x20;         // 8259 interrupt controller
constexpr uint8_t kEndOfInterrupt = 0x20;      // non-specific EOI, written to kPicCommand
constexpr uint16_t kTimerChannel2 = 0x42;      // 8253/8254 counter 2, the speaker's
constexpr uint16_t kTimerMode = 0x43;          // 8253/8254 mode register
constexpr uint8_t kChannel2SquareWave = 0xB6;  // counter 2, low then high byte, mode 3, binary
constexpr uint16_t kKeyboardData = 0x60;       // scan code of the last key event
constexpr uint16_t kSystemControl = 0x61;      // 8255 port B
constexpr uint8_t kTimer2Gate = 0x01;
constexpr uint8_t kSpeakerData = 0x02;
constexpr uint8_t kKeyboardAck = 0x80;         // pulsed high to acknowledge a scan code

uint8_t In(uint16_t port);
void Out(uint16_t port, uint8_t value);

}  // namespace ports
