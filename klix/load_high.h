// Where KLIX's resident part lives: an upper memory block when DOS offers
// one, else the installing program's own memory.
#pragma once
#include <cstdint>

// The segment the resident part of `paragraphs` (from the PSP on) will run
// from: this program's own PSP when it is already in upper memory or none
// is offered, else a new upper memory block of that size.
uint16_t ResidentHome(uint16_t paragraphs);
// Copies the resident part, as it is now, into the block at `home` and
// makes that block the copy's own, with a PSP of its own.
void CopyResidentPart(uint16_t home, uint16_t paragraphs);
