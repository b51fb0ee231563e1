/*
 * Plays Audio and Video events through a backend and offers them to the player as hooks.
 * LessonMediaInstall keeps the host and fills the hook table; the hooks then choose the audio or
 * video functions by the event's kind. The state is one slot for the sound and a map of video
 * playbacks by event, and releasing a playback from either is how it is stopped. Installation with
 * a host must come before the first video, which is refused without one.
 */
#include "lesson/lesson_media.h"

#include <cstdio>
#include <cstring>
#include <map>

#include "lesson/lesson_engine.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_paths.h"

namespace {

class PlatformBackend : public LessonMediaBackend {
 public:
  std::unique_ptr<PlatformPlayback> PlaySound(const std::string& path) override {
    return PlatformPlaySound(path);
  }
  std::unique_ptr<PlatformPlayback> PlayVideo(const std::string& path, void* host, const LessonPlace& place,
                                              bool controls) override {
    // The platform takes corners instead of a size: a place at 10, 20 of size 100 x 50 becomes 10,
    // 20, 110, 70.
    return PlatformPlayVideo(path, host, {place.x, place.y, place.x + place.dx, place.y + place.dy},
                             controls);
  }
};

LessonMediaBackend* g_backend = nullptr;
void* g_host = nullptr;

// Looked up at each start, so a change of backend affects the next playback and not those already
// running.
LessonMediaBackend& Backend() {
  static PlatformBackend platform;
  return g_backend ? *g_backend : platform;
}

// The one sound; a new one replaces it.
std::unique_ptr<PlatformPlayback>& Sound() {
  static std::unique_ptr<PlatformPlayback> sound;
  return sound;
}

// The event's address is the key. An entry stays after its video has played to the end, until the
// event is closed, so a finished video still counts as shown.
std::map<const QLPE_Event*, std::unique_ptr<PlatformPlayback>>& Videos() {
  static std::map<const QLPE_Event*, std::unique_ptr<PlatformPlayback>> videos;
  return videos;
}

// The field may be filled to its last byte without a closing zero, so the length is bounded by its
// size.
std::string FieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// The engine's opener decides whether the file may be read at all.
bool Readable(const std::string& path) {
  FILE* f = QLPE_OpenFile(path.c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

bool StartMedia(QLPE_Event* event, const QLPE_EventUnion* part) {
  if (!event || !part) return false;
  if (event->kind == kKindAudio) return QLPE_AudioEvStart(part->audio);
  if (event->kind == kKindVideo) return QLPE_VideoEvStart(event, part->video);
  return false;
}

// A null event or one of another kind is answered for the sound, since only videos are tracked by
// event.
bool MediaFinished(const QLPE_Event* event) {
  if (event && event->kind == kKindVideo) return QLPE_VideoEvIsFinished(event);
  return QLPE_AudioEvIsFinished();
}

void StopMedia(const QLPE_Event* event) {
  if (event && event->kind == kKindVideo) return QLPE_VideoEvClose(event);
  QLPE_AudioEvStop();
}

void PauseAudio(bool pause) {
  if (pause) {
    QLPE_AudioEvPause();
  } else {
    QLPE_AudioEvResume();
  }
}

void Tick() {
  if (!Videos().empty()) PlatformVideoRaiseAll();
}

}  // namespace

// The pointer is kept but not owned: the caller must keep the backend alive while it is set.
void LessonMediaSetBackend(LessonMediaBackend* backend) { g_backend = backend; }

LessonPlace LessonVideoPlace(const QLPE_VideoPart& video) {
  const int32_t x = video.x, y = video.y, dx = video.dx, dy = video.dy;  // packed: copied
  if (dx != 0 && dy != 0) return {x, y, dx, dy};
  return {x, y, kVideoDefaultSize, kVideoDefaultSize};
}

bool QLPE_AudioEvStart(const QLPE_AudioPart& audio) {
  // One sound at a time: the one before stops even when this one fails.
  Sound().reset();
  const std::string file = FieldText(audio.file, sizeof audio.file);
  if (file.empty()) {
    QLPE_MessageBox(kMsgNoAudioFile);
    return false;
  }
  const bool found = Readable(file);
  if (!found) QLPE_MessageBoxF(kMsgAudioNotFound, file.c_str());
  if (found) Sound() = Backend().PlaySound(file);
  // The slot was emptied at the start, so it is empty here both when the file was not found and
  // when it does not play. A missing file therefore brings up both messages.
  if (!Sound()) {
    QLPE_MessageBox(kMsgCantPlayAudio);
    return false;
  }
  return true;
}

// A sound that has ended stays in its slot until it is stopped or replaced, so both an empty slot
// and an ended sound count as finished.
bool QLPE_AudioEvIsFinished() { return !Sound() || Sound()->Finished(); }

void QLPE_AudioEvPause() {
  if (Sound()) Sound()->Pause();
}

void QLPE_AudioEvResume() {
  if (Sound()) Sound()->Resume();
}

void QLPE_AudioEvStop() { Sound().reset(); }

bool QLPE_VideoEvStart(QLPE_Event* event, const QLPE_VideoPart& video) {
  if (!event) return false;
  // This holds for a video that has finished too; it must be closed before the event can start
  // again.
  if (QLPE_VideoEvShown(event)) return false;
  const std::string file = FieldText(video.file, sizeof video.file);
  if (file.empty()) {
    QLPE_MessageBox(kMsgNoVideoFile);
    return false;
  }
  // The start reports a file that is missing or does not play rather than
  // showing an empty window.
  if (!Readable(file)) {
    QLPE_MessageBoxF(kMsgVideoNotFound, file.c_str());
    return false;
  }
  if (!g_host) {
    QLPE_MessageBox(kMsgCantCreateVideo);
    return false;
  }
  std::unique_ptr<PlatformPlayback> playback =
      Backend().PlayVideo(file, g_host, LessonVideoPlace(video), video.controls != 0);
  if (!playback) {
    QLPE_MessageBoxF(kMsgCantPlayVideo, file.c_str());
    return false;
  }
  // Stored only once playback has begun, so a failed start leaves the event not shown and free to
  // be tried again.
  Videos()[event] = std::move(playback);
  return true;
}

bool QLPE_VideoEvIsFinished(const QLPE_Event* event) {
  auto it = Videos().find(event);
  return it == Videos().end() || it->second->Finished();
}

bool QLPE_VideoEvShown(const QLPE_Event* event) { return Videos().count(event) != 0; }

// Erasing the entry destroys the playback; an event without one is left as it is.
void QLPE_VideoEvClose(const QLPE_Event* event) { Videos().erase(event); }

void LessonMediaInstall(LessonWindows* windows, void* host) {
  g_host = host;
  windows->startMedia = &StartMedia;
  windows->mediaFinished = &MediaFinished;
  windows->stopMedia = &StopMedia;
  windows->pauseAudio = &PauseAudio;
  windows->closeMedia = &LessonMediaCloseAll;
  windows->tickMedia = &Tick;
}

// The hooks, host and backend stay in place, so another lesson can start media without a new
// installation.
void LessonMediaCloseAll() {
  Sound().reset();
  Videos().clear();
}
