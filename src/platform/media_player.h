#pragma once
// Sound and video files played through the toolkit's media player. A video
// plays in a child widget of the host window, drawn from the decoded frames
// like the other windows laid over it; a sound plays on the default output.
#include <memory>
#include <string>

#include "platform/canvas.h"

// One sound or video being played; destroying it stops it (and closes the
// video's window).
class PlatformPlayback {
 public:
  virtual ~PlatformPlayback() = default;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  // True once it has played to its end or stopped on an error.
  virtual bool Finished() const = 0;
};

// Starts playing a sound file; null when the system cannot play it (no media
// support, a file it cannot decode).
std::unique_ptr<PlatformPlayback> PlatformPlaySound(const std::string& path);
// Starts playing a video in a window over host at rect (its outer rectangle,
// host client pixels); controls adds a frame and a play bar. Null when it
// cannot be played or shown.
std::unique_ptr<PlatformPlayback> PlatformPlayVideo(const std::string& path, void* host,
                                                    const PlatformRect& rect, bool controls);
// Brings the video windows back above the host's other children.
void PlatformVideoRaiseAll();
// Selects the media backend that decodes the formats lessons use; called once
// before the first player is made.
void PlatformMediaSelectBackend();
