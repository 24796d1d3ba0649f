// Checks on the simulated PC shared by the screen command tests.
#pragma once
#include <gtest/gtest.h>

#include "platform/sim/machine.h"

// The BIOS cursor of the active page, 0-based, row first.
inline void ExpectCursor(int row, int column) {
  EXPECT_EQ(sim::CursorOf().row, row);
  EXPECT_EQ(sim::CursorOf().column, column);
}
