#pragma once
// The library's settings object, filled by the panel host at start-up: the
// folder of the panel files, the panel-area (screen) size, the item height of
// list boxes and the host's panning flags.
#include <cstdint>
#include <string>

class YRDA_SETTINGS {
 public:
  // Screen size of the primary screen; item height 9/256 of its height.
  YRDA_SETTINGS();

  // Keeps a copy of the folder; null forgets it.
  void SetFolder(const char* folder);
  void SetItemHeight(int32_t height) { itemHeight = height; }
  void SetScreenSize(int32_t width, int32_t height) {
    screenWidth = width;
    screenHeight = height;
  }
  void SetFlags(int32_t value) { flags = value; }
  // The folder; null until one is set.
  const char* Folder() const { return m_hasFolder ? m_folder.c_str() : nullptr; }

  int32_t screenWidth;   // px, the panel-area width
  int32_t screenHeight;  // px, the panel-area height
  int32_t itemHeight;    // px
  int32_t flags;

 private:
  std::string m_folder;
  bool m_hasFolder = false;
};

extern YRDA_SETTINGS YRDASettings;
