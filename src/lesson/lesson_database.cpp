/*
 * Records a request for the engine's database folder and turns seconds into readable duration
 * text.
 */
#include "lesson/lesson_database.h"

#include <cmath>
#include <cstdio>

#include "lesson/lesson_engine.h"

bool QLPE_SetDatabasePath(const char* folder) {
  QLPE_Engine.databaseRequest = folder ? folder : "";
  QLPE_Engine.databasePending = true;
  return true;
}

std::string LessonDurationText(double seconds) {
  char text[64];
  // The negated test also turns NaN into 0.
  if (!(seconds > 0)) seconds = 0;
  if (seconds < 10) {
    // Floor keeps 9.96 at 9.9 s; rounding would print 10.0 s.
    std::snprintf(text, sizeof text, "%.1f s", std::floor(seconds * 10) / 10);
    return text;
  }
  const long long whole = std::llround(seconds);
  // 3725 gives 1 h 2 min 5 s.
  const long long h = whole / 3600, m = whole / 60 % 60, s = whole % 60;
  if (h > 0) {
    std::snprintf(text, sizeof text, "%lld h %lld min %lld s", h, m, s);
  } else if (m > 0) {
    std::snprintf(text, sizeof text, "%lld min %lld s", m, s);
  } else {
    std::snprintf(text, sizeof text, "%lld s", s);
  }
  return text;
}
