#pragma once
// Audio and Video events: the one sound a lesson plays at a time and the
// windows videos play in over the host. The playing itself goes through a
// backend, the platform's media player unless a test sets its own.
#include <memory>
#include <string>

#include "lesson/lesson_overlay.h"
#include "lesson/lesson_player.h"
#include "lesson/lesson_records.h"
#include "platform/media_player.h"

constexpr const char* kMsgNoAudioFile = "No audio file was defined";
constexpr const char* kMsgAudioNotFound = "Audio Event: File %s cannot be found";
constexpr const char* kMsgCantPlayAudio = "MCI driver can't play the audio";
constexpr const char* kMsgNoVideoFile = "No video file was defined";
constexpr const char* kMsgVideoNotFound = "Video Event: File %s cannot be found";
constexpr const char* kMsgCantPlayVideo = "Video Event: File %s cannot be played";
constexpr const char* kMsgCantCreateVideo = "Can't create Video Test window";

// A video window's size when the record gives none.
constexpr int32_t kVideoDefaultSize = 100;

// Where sound and video play.
class LessonMediaBackend {
 public:
  virtual ~LessonMediaBackend() = default;
  // Null when the file does not play.
  virtual std::unique_ptr<PlatformPlayback> PlaySound(const std::string& path) = 0;
  virtual std::unique_ptr<PlatformPlayback> PlayVideo(const std::string& path, void* host,
                                                      const LessonPlace& place, bool controls) = 0;
};
// The backend from now on; null: the platform's media player.
void LessonMediaSetBackend(LessonMediaBackend* backend);

// The video window's outer rectangle: the record's size when both are
// non-zero, else 100 x 100.
LessonPlace LessonVideoPlace(const QLPE_VideoPart& video);

// Starts the event's sound: true when it plays; false after a message. The
// sound before it stops first.
bool QLPE_AudioEvStart(const QLPE_AudioPart& audio);
// True when no sound plays any more (played to its end, stopped, failed).
bool QLPE_AudioEvIsFinished();
void QLPE_AudioEvPause();
void QLPE_AudioEvResume();
// Stops the sound and forgets it.
void QLPE_AudioEvStop();

// Shows and plays the event's video: true when it plays; false after a
// message, or silently while the event's window is still up.
bool QLPE_VideoEvStart(QLPE_Event* event, const QLPE_VideoPart& video);
// True when the event's video has played to its end (or has no window).
bool QLPE_VideoEvIsFinished(const QLPE_Event* event);
bool QLPE_VideoEvShown(const QLPE_Event* event);
void QLPE_VideoEvClose(const QLPE_Event* event);

// The player's and the editor's hooks for both kinds, videos shown over host.
void LessonMediaInstall(LessonWindows* windows, void* host);
// Stops the sound and closes every video window (end of a lesson, shutdown).
void LessonMediaCloseAll();
