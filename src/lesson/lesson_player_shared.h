#pragma once
// What the lesson player's files share: the walks along an event chain and a new run.
#include <strings.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "lesson/lesson_player.h"

namespace lesson_player_shared {

inline bool SameName(const char* a, const char* b) {
  const std::string x = std::filesystem::path(a).filename().string();
  const std::string y = std::filesystem::path(b).filename().string();
  return strcasecmp(x.c_str(), y.c_str()) == 0;
}

inline QLPE_Event* Next(const QLPE_Event* e) { return e ? LessonPtr(e->next) : nullptr; }
inline QLPE_Event* Previous(const QLPE_Event* e) { return e ? LessonPtr(e->previous) : nullptr; }

// The first event a segment plays: the one after a leading Help event.
inline QLPE_Event* FirstPlayed(const QLPE_Segment* s) {
  QLPE_Event* e = s ? LessonPtr(s->firstEvent) : nullptr;
  if (e && e->kind == kKindHelp) e = Next(e);
  return e;
}

inline bool IsBackgroundSegment(const QLPE_Segment* s) {
  return s && std::strcmp(s->label, kLessonBackgroundLabel) == 0;
}

inline QLPE_Event* FindBack(QLPE_Event* from, int32_t number) {
  for (QLPE_Event* e = Previous(from); e; e = Previous(e))
    if (e->eventNumber == number) return e;
  return nullptr;
}

// A run with its own record; null, with the message shown, when out of memory.
LessonRun* NewRun();

}  // namespace lesson_player_shared
