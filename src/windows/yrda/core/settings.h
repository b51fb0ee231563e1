#pragma once
// The library's settings object, filled by the panel host at start-up: the
// folder of the panel files, the panel-area (screen) size, the item height of
// list boxes, the host's panning flags and the key of enciphered bitmaps.
#include <cstdint>
#include <string>

class ConfigReader;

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

  // The four words of the key of enciphered bitmap files; null forgets it.
  void SetBitmapKey(const uint32_t* key);
  // The key, or null while none is set.
  const uint32_t* BitmapKey() const { return m_hasKey ? m_key : nullptr; }

  int32_t screenWidth;   // px, the panel-area width
  int32_t screenHeight;  // px, the panel-area height
  int32_t itemHeight;    // px
  int32_t flags;

 private:
  std::string m_folder;
  bool m_hasFolder = false;
  uint32_t m_key[4] = {};
  bool m_hasKey = false;
};

extern YRDA_SETTINGS YRDASettings;

// Section and key of the bitmap key in "options.dat" (docs/settings.md).
constexpr const char* kYrdaOptionsSection = "YRDA";
constexpr const char* kYrdaBitmapKeyName = "BITMAP_KEY";

// Reads the bitmap key from the options into YRDASettings: four hexadecimal
// words separated by blanks or commas. 1 when a key was set; 0 when the key
// is absent (the settings keep theirs) or malformed (reported, without its
// value, and forgotten).
int32_t YRDAreadBitmapKey(ConfigReader& options);
// The words of a key text; false when it is not four hexadecimal words.
bool YRDAparseBitmapKey(const char* text, uint32_t key[4]);
