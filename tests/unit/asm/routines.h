// The name of every resident routine the checker calls, as the image's
// symbol table has it (demangled, without parameters): the one place to
// change when an entry point is renamed.
#pragma once

namespace asmcheck::routine {

// pcxkit/pc/palette.S
inline constexpr const char* kPaletteBytes = "PaletteBytes";
inline constexpr const char* kDefaultColorMap = "DefaultColorMap";
inline constexpr const char* kReadScreenPalette = "ReadScreenPalette";
// pcxkit/pc/palette_registers.S
inline constexpr const char* kReadDac = "ReadDac";
inline constexpr const char* kReadVgaAttributeColors = "ReadVgaAttributeColors";
// pcxkit/pc/kit.S
inline constexpr const char* kDescribe = "Describe";
// Takes an index into kDisplayTypes. The instruction counts call it before KitSaveWindow, which is
// not told the type itself.
inline constexpr const char* kKitSetDisplay = "KitSetDisplay";
// Takes the near address of the buffer to fill; the counts pass what KitIdleBuffer returned and
// then hand the same buffer to KitWritePalette.
inline constexpr const char* kKitGetPalette = "KitGetPalette";
// Its answer is used as a 16-bit near address. The counts table leaves its own instructions out of
// every column, though they still show up in the profile by routine.
inline constexpr const char* kKitIdleBuffer = "KitIdleBuffer";
// pcxkit/pc/write_palette.S
inline constexpr const char* kKitWritePalette = "KitWritePalette";
// pcxkit/pc/save_window.S
inline constexpr const char* kKitSaveWindow = "KitSaveWindow";
// Not called by name: the tests look up its address and store it in the sink's flush field. The
// symbol table must therefore keep this local symbol.
inline constexpr const char* kWriteToFile = "WriteToFile";  // the sink's flush, local
// pcxkit/pc/rle.S
inline constexpr const char* kEncodeBytes = "EncodeBytes";
// Called after each line, and after each plane of a line in a text picture, so that no run crosses
// from one to the next.
inline constexpr const char* kEndRun = "EndRun";
// Takes the address of a VideoSpan and the sink, where EncodeBytes takes a near address, a length
// and the sink.
inline constexpr const char* kEncodeVideoBytes = "EncodeVideoBytes";
// The last call on a sink: bytes that have not filled the buffer reach the file only through it.
// Its answer is read from the low byte.
inline constexpr const char* kFlushSink = "FlushSink";
// pcxkit/pc/pcx_header.S
inline constexpr const char* kBytesPerLine = "BytesPerLine";
inline constexpr const char* kBuildHeader = "BuildHeader";
inline constexpr const char* kHeaderFitsType = "HeaderFitsType";
// pcxkit/pc/adapter.S
inline constexpr const char* kShownTextSegment = "ShownTextSegment";
// pcxkit/pc/graphics_controller.S
inline constexpr const char* kGraphicsRegistersReadBack = "GraphicsRegistersReadBack";
inline constexpr const char* kReadGraphics = "ReadGraphics";
inline constexpr const char* kWriteGraphics = "WriteGraphics";
inline constexpr const char* kReadAttributeControl = "ReadAttributeControl";
inline constexpr const char* kBeginPlaneReads = "BeginPlaneReads";
inline constexpr const char* kSelectPlane = "SelectPlane";
inline constexpr const char* kEndPlaneReads = "EndPlaneReads";
// pcxkit/pc/svga_banks.S
inline constexpr const char* kBeginBankedReads = "BeginBankedReads";
inline constexpr const char* kSelectReadBank = "SelectReadBank";
inline constexpr const char* kEndBankedReads = "EndBankedReads";
// pcxkit/pc/screen_reader.S, read_plane_row.S
inline constexpr const char* kBeginScreenReads = "BeginScreenReads";
inline constexpr const char* kEndScreenReads = "EndScreenReads";
inline constexpr const char* kReadPlaneRow = "ReadPlaneRow";
inline constexpr const char* kMapPlaneRow = "MapPlaneRow";
// pcxkit/pc/vesa.S
inline constexpr const char* kReadVesaScreen = "ReadVesaScreen";
// pcxkit/pc/text_draw.S, text_font.S
inline constexpr const char* kDrawPlaneLine = "DrawPlaneLine";
// Comes before DrawPlaneLine: it is called once for each pixel line of a cell row, and the glyph
// bytes it leaves, one for each column, serve all four planes.
inline constexpr const char* kReadGlyphLines = "ReadGlyphLines";
// klix/resident/pc/file_name.S, tones.S, critical_errors.S, drive_check.S
inline constexpr const char* kBuildCaptureFileName = "BuildCaptureFileName";
inline constexpr const char* kChooseCaptureFileName = "ChooseCaptureFileName";
inline constexpr const char* kAdvanceCaptureCounter = "AdvanceCaptureCounter";
inline constexpr const char* kKlixStepTones = "KlixStepTones";
inline constexpr const char* kSoundCaptureResult = "SoundCaptureResult";
inline constexpr const char* kTrapCriticalErrors = "TrapCriticalErrors";
inline constexpr const char* kReleaseCriticalErrors = "ReleaseCriticalErrors";
inline constexpr const char* kCaptureDriveAnswers = "CaptureDriveAnswers";
// The kit's state (kit.S)
inline constexpr const char* kKitChosen = "kitChosen";
inline constexpr const char* kKitTypeCount = "kitTypeCount";
inline constexpr const char* kKitType = "kitType";
inline constexpr const char* kKitWindow = "kitWindow";
inline constexpr const char* kKitPiece = "kitPiece";
inline constexpr const char* kKitDirect = "kitDirect";  // vesa.S
// klix/resident/handlers.S
inline constexpr const char* kInt08 = "KlixInt08";
// Entered through Emulator::Interrupt, not Call, as a handler returns with IRET. In the counts it
// runs first and takes the hotkey from the keyboard port; the KlixInt08 after it serves the
// request.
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
inline constexpr const char* kBreakHandler = "BreakHandler";
inline constexpr const char* kDosState = "KlixDosState";  // the pop-up's frame, local
// Its address, not its contents, is what matters: the counts store it in the record as the top of
// the pop-up's own stack before pressing the hotkey.
inline constexpr const char* kPopupStackTop = "PopupStackTop";
// klix/resident/pc/capture.S
inline constexpr const char* kCaptureScreen = "CaptureScreen";
// klix/resident/pc/screen_choice.S, picture.S, text_image.S (C++ names)
inline constexpr const char* kSaveChosenScreen = "SaveChosenScreen";
inline constexpr const char* kSaveGraphicsScreen = "SaveGraphicsScreen";
inline constexpr const char* kSaveTextScreen = "SaveTextScreen";
// The checker's stand-ins (stand_ins.S)
inline constexpr const char* kCheckerReturn = "CheckerReturn";
// The counts redirect CaptureScreen here to measure the pop-up's entry without a capture. The
// whole captures load the image again and call the real routine.
inline constexpr const char* kCheckerCaptureScreen = "CheckerCaptureScreen";
inline constexpr const char* kCheckerStepTones = "CheckerStepTones";
inline constexpr const char* kCaptureCalls = "CaptureCalls";
inline constexpr const char* kStepToneCalls = "StepToneCalls";

}  // namespace asmcheck::routine
