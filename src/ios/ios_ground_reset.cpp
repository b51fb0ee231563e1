// The ground reset: GROUND RESET's press and the position preset's OK put
// the trainer back to the preset snapshot.
//
// The modules' reset switch clears what no snapshot restore gives back (the
// FMC's route and pages among it), so it must not act on a file that is then
// refused: the snapshot is restored first, and only once it has taken does
// the switch act, for one frame, followed by a second restore of the same
// file, which puts back what the reset cleared. The snapshot module latches a
// request until its level drops, hence the frame between reset and restore.
#include <filesystem>
#include <string>

#include "exec/text_format.h"
#include "ios/ios_station.h"

namespace {

enum GroundResetStage : int32_t {
  kGroundResetIdle = 0,
  kGroundResetFirstRestore,   // waiting for the first restore
  kGroundResetSwitch,         // the modules' reset switch this frame
  kGroundResetGap,            // the request level drops for a frame
  kGroundResetSecondRestore,  // waiting for the restore after the reset
};

}  // namespace

void IosStation::StartGroundReset(bool presetMoveAfter) {
  if (groundResetStage != kGroundResetIdle) return;
  const std::string folder = settings.snapshotFolder;
  std::error_code e;
  if (!std::filesystem::is_regular_file(std::filesystem::path(folder) / kIosPresetSnapshot, e)) {
    if (presetMoveAfter) {
      // Without a preset snapshot the position preset only moves the aircraft.
      PresetMoveNow();
      return;
    }
    std::string why = kIosNoPresetRemoved;
    if (settings.startSnapFrame <= 0)
      why = kIosNoPresetNeverSaved;
    else if (frameCounter < static_cast<uint32_t>(settings.startSnapFrame))
      why = TextFormat(kIosNoPresetYet, settings.startSnapFrame);
    if (panels) {
      const std::string path =
          (std::filesystem::path(folder) / kIosPresetSnapshot).lexically_normal().string();
      panels->MessageBox(TextFormat(kIosGroundResetNoSnapshot, path.c_str(), why.c_str()).c_str(),
                         kIosBoxCaption, kIosBoxWarning);
    }
    return;
  }
  presetMoveAfterReset = presetMoveAfter;
  RequestSnapshot(kIosPresetSnapshot, &restoreRequestFrames);
  groundResetStage = kGroundResetFirstRestore;
  groundResetWait = kIosPresetRestoreWait;
}

void IosStation::GroundResetStep() {
  moduleReset = 0;
  // A pulse held for several frames is one press.
  const bool pressed = simSwitch876Control.IsOn();
  if (pressed && !groundResetWasOn) StartGroundReset(false);
  groundResetWasOn = pressed;

  const bool taken = in.snapRestoreDone && !in.snapRestoreRefused;
  const bool refused = in.snapRestoreDone && in.snapRestoreRefused;
  switch (groundResetStage) {
    case kGroundResetFirstRestore:
      if (taken) {
        moduleReset = 1;
        groundResetStage = kGroundResetSwitch;
      } else if (refused || --groundResetWait <= 0) {
        // The snapshot module's box told why; the reset has not acted.
        groundResetStage = kGroundResetIdle;
        presetMoveAfterReset = false;
      }
      break;
    case kGroundResetSwitch:
      groundResetStage = kGroundResetGap;
      break;
    case kGroundResetGap:
      RequestSnapshot(kIosPresetSnapshot, &restoreRequestFrames);
      groundResetStage = kGroundResetSecondRestore;
      groundResetWait = kIosPresetRestoreWait;
      break;
    case kGroundResetSecondRestore:
      if (taken) {
        groundResetStage = kGroundResetIdle;
        groundResetReopen = true;
        std::string note = kIosGroundResetNote;
        if (presetMoveAfterReset) {
          PresetMoveNow();
          note = TextFormat(kIosPresetNote, presetMove.airport.c_str());
        }
        presetMoveAfterReset = false;
        if (lessonFreezeLocked) note += kIosFreezeLockedTail;
        if (panels) panels->MessageBox(note.c_str(), kIosBoxCaption, kIosBoxInformation);
      } else if (refused || --groundResetWait <= 0) {
        groundResetStage = kGroundResetIdle;
        presetMoveAfterReset = false;
        if (panels) {
          const std::string path = (std::filesystem::path(settings.snapshotFolder) / kIosPresetSnapshot)
                                       .lexically_normal()
                                       .string();
          panels->MessageBox(TextFormat(kIosGroundResetHalfDone, path.c_str()).c_str(), kIosBoxCaption,
                             kIosBoxWarning);
        }
      }
      break;
    default:
      groundResetStage = kGroundResetIdle;
      break;
  }
}
