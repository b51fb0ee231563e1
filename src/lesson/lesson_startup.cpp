/*
 * Sets up the lesson engine's folders, pictures and defaults, and decides which events this system
 * can play. The capabilities are probed separately and handed to the startup, which stores them in
 * QLPE_Start; the playability check reads them from there for each event. Shutdown deletes the
 * scratch files and resets QLPE_Start, after which a new startup is possible.
 */
#include "lesson/lesson_startup.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "exec/fixed_text.h"
#include "exec/shell_settings.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_menu.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_snapshots.h"
#include "platform/media_support.h"

LessonStartState QLPE_Start;

namespace {

constexpr const char* kMsgNoJpeg = "JPEG pictures cannot be shown on this system: %s is not shown.";
constexpr const char* kMsgNoGif = "GIF pictures cannot be shown on this system: %s is not shown.";
constexpr const char* kMsgNoMedia = "Sound and video do not play on this system: %s does not play.";

// Indexed by event kind; startup clears it, so messages can appear again in a new session.
bool g_told[kLessonKindCount + 1] = {};

// The length test must come first, since the subtraction would wrap around for a name shorter than
// the ending.
bool EndsWithNoCase(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && TextEqualNoCase(s.substr(s.size() - end.size()), end);
}

bool IsJpeg(const char* file) { return EndsWithNoCase(file, ".jpg") || EndsWithNoCase(file, ".jpeg"); }

// The result is always false, so a caller can return it directly. A Graphics event may be refused
// for GIF or for JPEG but has one flag, so only the first reason met is shown.
bool Refuse(const QLPE_Event* event, const char* format, const char* file) {
  if (!g_told[event->kind]) {
    g_told[event->kind] = true;
    QLPE_MessageBoxF(format, file);
  }
  return false;
}

}  // namespace

LessonCapabilities QLPE_ProbeCapabilities() {
  LessonCapabilities caps;
  caps.jpeg = PlatformImageFormatReadable("jpeg");
  caps.gif = PlatformImageFormatReadable("gif");
  caps.media = PlatformMediaPlaybackAvailable();
  return caps;
}

uint8_t QLPE_EngineStartup(const LessonCapabilities& caps) {
  // A repeated call keeps the folders and capabilities of the first one and ignores its argument.
  if (QLPE_Start.started) return 1;
  LessonEngine& e = QLPE_Engine;
  e.version = kLessonVersion;
  QLPE_Start.caps = caps;
  e.configFolder = UserPaths.exe[0] ? UserPaths.exe : (ExeFolder() ? ExeFolder() : "");
  e.lessonFolder = UserPaths.lessons;
  e.snapshotFolder = UserPaths.snapshots;
  e.databaseFolder = UserPaths.navDatabase;
  TextCopy(e.aircraftId1, ShellOptions.acModel);
  // Stays empty when neither folder can be had; snapshot extraction and deletion test for that.
  e.scratchFolder.clear();
  if (UserPaths.scratch[0] && QLPE_MakePath(UserPaths.scratch)) {
    e.scratchFolder = UserPaths.scratch;
  } else if (ExeFolder()) {
    const std::string fallback = std::string(ExeFolder()) + "/" + kLessonFallbackScratch;
    if (QLPE_MakePath(fallback.c_str())) e.scratchFolder = fallback;
  }
  for (int d = 0; d < kPointerDirections; ++d) {
    for (int f = 0; f < 2; ++f) {
      const std::string path = e.configFolder + "/" + kPointerPictureNames[d][f];
      QLPE_Start.pointerPictures[d][f] = PlatformImageFileReadable(path.c_str()) ? path : std::string();
    }
  }
  e.defaults = LessonEventDefaults{};
  LessonMenuTemplateReset();
  QLPE_Start.framePeriod = kLessonFramePeriod;
  QLPE_Start.panelNames.clear();
  QLPE_Start.panelNames.reserve(kLessonPanelNamesMax);
  std::memset(g_told, 0, sizeof g_told);
  QLPE_Start.started = true;
  return 1;
}

void QLPE_EngineShutdown() {
  if (!QLPE_Start.started) return;
  if (!QLPE_Engine.scratchFolder.empty())
    std::remove((QLPE_Engine.scratchFolder + "/" + kFreeplaySnapshot).c_str());
  QLPE_SnapFilesDelete();
  // Besides allowing a new start, this clears the capabilities, so events that depend on them are
  // refused until then.
  QLPE_Start = LessonStartState{};
}

// Picture formats are judged by the file name's ending and not by the contents. An event without a
// part is refused with no message.
bool QLPE_EventPlayable(const QLPE_Event* event) {
  const QLPE_EventUnion* u = QLPE_Part(event);
  if (!u) return false;
  const LessonCapabilities& caps = QLPE_Start.caps;
  switch (event->kind) {
    case kKindBitmap:
      if (!caps.jpeg && IsJpeg(u->bitmap.file)) return Refuse(event, kMsgNoJpeg, u->bitmap.file);
      return true;
    case kKindText:
      if (!caps.jpeg && IsJpeg(u->text.backBitmap)) return Refuse(event, kMsgNoJpeg, u->text.backBitmap);
      return true;
    case kKindAudio:
      if (!caps.media) return Refuse(event, kMsgNoMedia, u->audio.file);
      return true;
    case kKindVideo:
      if (!caps.media) return Refuse(event, kMsgNoMedia, u->video.file);
      return true;
    case kKindGraphics:
      if (!caps.gif && EndsWithNoCase(u->graphics.file, ".gif"))
        return Refuse(event, kMsgNoGif, u->graphics.file);
      if (!caps.jpeg && IsJpeg(u->graphics.file)) return Refuse(event, kMsgNoJpeg, u->graphics.file);
      return true;
    case kKindAnimation:
      // The file name does not matter here: an animation needs GIF support whatever its ending.
      if (!caps.gif) return Refuse(event, kMsgNoGif, u->animation.file);
      return true;
    default:
      return true;
  }
}
