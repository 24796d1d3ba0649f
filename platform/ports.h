/* I/O ports of the PC and the bits the programs use: the interrupt
   controller, the timer and speaker, the keyboard controller.  Plain
   defines first, so that assembly reads this file too; C++ names follow. */
#pragma once

#define PORT_PIC_COMMAND 0x20      /* 8259 interrupt controller */
#define PIC_END_OF_INTERRUPT 0x20  /* non-specific EOI, written to PORT_PIC_COMMAND */
#define PORT_TIMER_CHANNEL2 0x42   /* 8253/8254 counter 2, the speaker's */
#define PORT_TIMER_MODE 0x43       /* 8253/8254 mode register */
#define TIMER_CHANNEL2_SQUARE_WAVE 0xB6  /* counter 2, low then high byte, mode 3, binary */
#define PORT_KEYBOARD_DATA 0x60    /* scan code of the last key event */
#define PORT_SYSTEM_CONTROL 0x61   /* 8255 port B */
#define SYSTEM_CONTROL_TIMER2_GATE 0x01
#define SYSTEM_CONTROL_SPEAKER 0x02
#define SYSTEM_CONTROL_KEYBOARD_ACK 0x80  /* pulsed high to acknowledge a scan code */

#ifndef __ASSEMBLER__
#include <cstdint>

namespace ports {

constexpr uint16_t kPicCommand = PORT_PIC_COMMAND;
constexpr uint8_t kEndOfInterrupt = PIC_END_OF_INTERRUPT;
constexpr uint16_t kTimerChannel2 = PORT_TIMER_CHANNEL2;
constexpr uint16_t kTimerMode = PORT_TIMER_MODE;
constexpr uint8_t kChannel2SquareWave = TIMER_CHANNEL2_SQUARE_WAVE;
constexpr uint16_t kKeyboardData = PORT_KEYBOARD_DATA;
constexpr uint16_t kSystemControl = PORT_SYSTEM_CONTROL;
constexpr uint8_t kTimer2Gate = SYSTEM_CONTROL_TIMER2_GATE;
constexpr uint8_t kSpeakerData = SYSTEM_CONTROL_SPEAKER;
constexpr uint8_t kKeyboardAck = SYSTEM_CONTROL_KEYBOARD_ACK;

uint8_t In(uint16_t port);
void Out(uint16_t port, uint8_t value);

}  // namespace ports
#endif
