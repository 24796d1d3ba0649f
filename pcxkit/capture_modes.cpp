#include "pcxkit/capture_modes.h"

#include <array>
#include <utility>

#include "pcxkit/display_types.h"

namespace pcxkit {

namespace {

template <size_t First, size_t... I>
constexpr std::array<CaptureMode, sizeof...(I)> Rows(std::index_sequence<I...>) {
  return {CaptureModeTable[First + I]...};
}

constexpr size_t kChipsetCaptureModes = std::size(CaptureModeTable) - kStandardCaptureModes;

// The table in two parts of their own: KLIX keeps the chipsets' rows in
// the part of its resident copy that stays only with a chipset
// (klix/klix.ld).
[[gnu::section(".rodata.StandardCaptureModes")]] constexpr auto kStandardRows =
    Rows<0>(std::make_index_sequence<kStandardCaptureModes>());
[[gnu::section(".rodata.ChipsetCaptureModes")]] constexpr auto kChipsetRows =
    Rows<kStandardCaptureModes>(std::make_index_sequence<kChipsetCaptureModes>());

constexpr bool StandardRowsFirst() {
  for (size_t i = 0; i < std::size(CaptureModeTable); ++i)
    if ((CaptureModeTable[i].kitMode < kStandardTypeCount) != (i < kStandardCaptureModes)) return false;
  return true;
}
static_assert(StandardRowsFirst(), "the standard modes' rows, then the chipsets'");

}  // namespace

const CaptureMode* FindCaptureMode(uint8_t biosMode) {
  for (const CaptureMode& row : kStandardRows)
    if (row.biosMode == biosMode) return &row;
  if (kitTypeCount > kStandardTypeCount)
    for (const CaptureMode& row : kChipsetRows)
      if (row.biosMode == biosMode) return &row;
  return nullptr;
}

}  // namespace pcxkit
