// I/O ports of the PC (timer, speaker, keyboard controller, PIC).
#pragma once
#include <cstdint>

namespace ports {

constexpr uint16_t kPicCommand = 0x20;     // 8259 interrupt controller
constexpr uint16_t kTimerChannel2 = 0x42;  // 8253/8254 counter 2 (speaker)
constexpr uint16_t kTimerMode = 0x43;      // 8253/8254 mode register
constexpr uint16_t kKeyboardData = 0x60;   // scan code of the last key event
constexpr uint16_t kSystemControl = 0x61;  // bit 0 timer 2 gate, bit 1 speaker, bit 7 kbd ack

uint8_t In(uint16_t port);
void Out(uint16_t port, uint8_t value);

}  // namespace ports
