#pragma once
// The state the trainer started in, saved once into the lesson scratch
// folder: a lesson started by itself (the start lesson, a launched lesson)
// begins only once it exists, and the switch back to the first navigation
// database restores it.
#include <string>

class LessonPlayer;

constexpr const char* kMsgReferenceNotWritten =
    "The start state %s could not be saved; the lesson starts without it.";

class LessonReferenceSnapshot {
 public:
  // Removes a file an earlier run left (it holds another start) and asks the
  // snapshot module for a fresh one.
  void Request(LessonPlayer* player, const std::string& scratchFolder);
  // True once a lesson may start by itself: the file is there, or its save
  // was carried out and left no file (told once: the lesson must not wait
  // for ever).
  bool Ready(const LessonPlayer& player);

 private:
  std::string m_path;
  bool m_requested = false;
  bool m_ready = false;
};
