#pragma once
// The lesson engine's start-up and shutdown: its folders, the pictures and
// playback this system offers in place of outside libraries, the pointer
// pictures and the defaults of new events.
#include <cstdint>
#include <string>
#include <vector>

// What the engine can show and play; a missing capability makes the events
// that need it unplayable with a message.
struct LessonCapabilities {
  bool jpeg = false;   // JPEG pictures (Bitmap, Text backgrounds)
  bool gif = false;    // GIF pictures (Graphics, Animation)
  bool media = false;  // sound and video (Audio, Video)
  bool web = false;    // not probed: web lessons and cabinets are built in
};

// The pointer pictures of the lesson configuration folder, north to
// south-west, frames 1 and 2: "ptrn1.bmp" ... "ptrsw2.bmp".
constexpr int kPointerDirections = 8;
constexpr const char* kPointerPictureNames[kPointerDirections][2] = {
    {"ptrn1.bmp", "ptrn2.bmp"},   {"ptrs1.bmp", "ptrs2.bmp"},   {"ptre1.bmp", "ptre2.bmp"},
    {"ptrw1.bmp", "ptrw2.bmp"},   {"ptrne1.bmp", "ptrne2.bmp"}, {"ptrnw1.bmp", "ptrnw2.bmp"},
    {"ptrse1.bmp", "ptrse2.bmp"}, {"ptrsw1.bmp", "ptrsw2.bmp"},
};
constexpr const char* kFreeplaySnapshot = "freeplay.snp";
constexpr int kLessonPanelNamesMax = 500;
constexpr double kLessonFramePeriod = 0.1;  // s, until the player sets it each frame

struct LessonStartState {
  bool started = false;
  LessonCapabilities caps;
  std::string pointerPictures[kPointerDirections][2];  // readable pictures; empty slots for missing ones
  std::vector<std::string> panelNames;                 // the player's panel names, up to 500
  double framePeriod = kLessonFramePeriod;
};
extern LessonStartState QLPE_Start;

// What the platform offers here.
LessonCapabilities QLPE_ProbeCapabilities();

// Starts the engine: folders from the user settings (the scratch folder, or
// "scratch" in the program's folder when it cannot be had), the given
// capabilities, pointer pictures, defaults. Runs once; 1 on success.
uint8_t QLPE_EngineStartup(const LessonCapabilities& caps);
// Deletes the scratch folder's lesson files and forgets the start-up.
void QLPE_EngineShutdown();

// True when the event can play here; otherwise says why in the engine's box
// (once per kind while the engine runs) and returns false.
bool QLPE_EventPlayable(const struct QLPE_Event* event);
