// The name of every resident routine the checker calls, as the image's
// symbol table has it (demangled, without parameters): the one place to
// change when an entry point is renamed.
#pragma once

namespace asmcheck::routine {

// pcxkit/pc/palette.S
inline constexpr const char* kPaletteBytes = "pcxkit::PaletteBytes";
inline constexpr const char* kDefaultColorMap = "pcxkit::DefaultColorMap";
inline constexpr const char* kReadScreenPalette = "pcxkit::ReadScreenPalette";
// pcxkit/pc/palette_registers.S
inline constexpr const char* kReadDac = "pcxkit::ReadDac";
inline constexpr const char* kReadVgaAttributeColors = "pcxkit::ReadVgaAttributeColors";
// pcxkit/pc/kit.S
inline constexpr const char* kDescribe = "pcxkit::Describe";
inline constexpr const char* kKitSetDisplay = "pcxkit::KitSetDisplay";
inline constexpr const char* kKitGetPalette = "pcxkit::KitGetPalette";
inline constexpr const char* kKitIdleBuffer = "pcxkit::KitIdleBuffer";
// pcxkit/pc/write_palette.S
inline constexpr const char* kKitWritePalette = "pcxkit::KitWritePalette";
// pcxkit/pc/save_window.S
inline constexpr const char* kKitSaveWindow = "pcxkit::KitSaveWindow";
inline constexpr const char* kWriteToFile = "WriteToFile";  // the sink's flush, local
// pcxkit/pc/rle.S
inline constexpr const char* kEncodeBytes = "pcxkit::EncodeBytes";
inline constexpr const char* kEndRun = "pcxkit::EndRun";
inline constexpr const char* kFlushSink = "pcxkit::FlushSink";
// pcxkit/pc/pcx_header.S
inline constexpr const char* kBytesPerLine = "pcxkit::BytesPerLine";
inline constexpr const char* kBuildHeader = "pcxkit::BuildHeader";
inline constexpr const char* kHeaderFitsType = "pcxkit::HeaderFitsType";
// pcxkit/pc/graphics_controller.S
inline constexpr const char* kGraphicsRegistersReadBack = "pcxkit::GraphicsRegistersReadBack";
inline constexpr const char* kReadGraphics = "pcxkit::ReadGraphics";
inline constexpr const char* kWriteGraphics = "pcxkit::WriteGraphics";
inline constexpr const char* kReadAttributeControl = "pcxkit::ReadAttributeControl";
inline constexpr const char* kBeginPlaneReads = "pcxkit::BeginPlaneReads";
inline constexpr const char* kSelectPlane = "pcxkit::SelectPlane";
inline constexpr const char* kEndPlaneReads = "pcxkit::EndPlaneReads";
// pcxkit/pc/svga_banks.S
inline constexpr const char* kBeginBankedReads = "pcxkit::BeginBankedReads";
inline constexpr const char* kSelectReadBank = "pcxkit::SelectReadBank";
inline constexpr const char* kEndBankedReads = "pcxkit::EndBankedReads";
// pcxkit/pc/screen_reader.S, read_plane_row.S
inline constexpr const char* kBeginScreenReads = "pcxkit::BeginScreenReads";
inline constexpr const char* kEndScreenReads = "pcxkit::EndScreenReads";
inline constexpr const char* kReadPlaneRow = "pcxkit::ReadPlaneRow";
// pcxkit/pc/vesa.S
inline constexpr const char* kReadVesaScreen = "pcxkit::ReadVesaScreen";
// The kit's state (kit.S)
inline constexpr const char* kKitChosen = "pcxkit::kitChosen";
inline constexpr const char* kKitType = "pcxkit::kitType";
inline constexpr const char* kKitWindow = "pcxkit::kitWindow";
inline constexpr const char* kKitPiece = "pcxkit::kitPiece";
// klix/resident/handlers.S
inline constexpr const char* kInt08 = "KlixInt08";
inline constexpr const char* kInt09 = "KlixInt09";
inline constexpr const char* kInt10 = "KlixInt10";
inline constexpr const char* kInt13 = "KlixInt13";
inline constexpr const char* kInt14 = "KlixInt14";
inline constexpr const char* kInt16 = "KlixInt16";
inline constexpr const char* kInt17 = "KlixInt17";
inline constexpr const char* kInt21 = "KlixInt21";
inline constexpr const char* kInt25 = "KlixInt25";
inline constexpr const char* kInt26 = "KlixInt26";
inline constexpr const char* kInt28 = "KlixInt28";
inline constexpr const char* kCriticalErrorHandler = "CriticalErrorHandler";
inline constexpr const char* kPopupStackTop = "PopupStackTop";
// The checker's stand-ins (stand_ins.S)
inline constexpr const char* kCheckerReturn = "CheckerReturn";
inline constexpr const char* kPopUpCalls = "PopUpCalls";
inline constexpr const char* kStepToneCalls = "StepToneCalls";

}  // namespace asmcheck::routine
