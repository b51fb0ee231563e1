/*
 * Keeps the library's one settings object and fills its bitmap key from the options. Being a
 * global, the object asks the platform for the screen size while it is constructed, ahead of the
 * start-up calls to its setters. YRDAreadBitmapKey fetches the text, has YRDAparseBitmapKey turn
 * it into four words and hands them to SetBitmapKey.
 */
#include "windows/yrda/core/settings.h"

#include <cctype>
#include <cstring>

#include "exec/config_reader.h"
#include "platform/main_window.h"
#include "windows/yrda/core/messages.h"

YRDA_SETTINGS YRDASettings;

YRDA_SETTINGS::YRDA_SETTINGS() : flags(0) {
  const PlatformRect screen = PlatformPrimaryScreenRect();
  screenWidth = screen.Width();
  screenHeight = screen.Height();
  // 9/256 of the height, cut down to whole pixels: 1080 gives 37.97, so 37.
  itemHeight = static_cast<int32_t>(screenHeight * 0.03515625);
}

void YRDA_SETTINGS::SetFolder(const char* folder) {
  m_hasFolder = folder != nullptr;
  m_folder = folder ? folder : "";
}

void YRDA_SETTINGS::SetBitmapKey(const uint32_t* key) {
  m_hasKey = key != nullptr;
  for (int i = 0; i < 4; ++i) m_key[i] = key ? key[i] : 0;
}

bool YRDAparseBitmapKey(const char* text, uint32_t key[4]) {
  if (!text) return false;
  const char* p = text;
  for (int word = 0; word < 4; ++word) {
    while (*p == ' ' || *p == '\t' || *p == ',') ++p;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) p += 2;
    uint32_t value = 0;
    int digits = 0;
    while (std::isxdigit(static_cast<unsigned char>(*p))) {
      // A ninth digit would push the first out of the 32-bit word; leading zeros count too.
      if (++digits > 8) return false;
      const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(*p++)));
      value = value << 4 | static_cast<uint32_t>(c <= '9' ? c - '0' : c - 'a' + 10);
    }
    if (digits == 0) return false;
    // A word must end at a separator or at the end of the text, so 12G fails.
    if (*p && *p != ' ' && *p != '\t' && *p != ',') return false;
    key[word] = value;
  }
  while (*p == ' ' || *p == '\t' || *p == ',') ++p;
  return *p == '\0';
}

int32_t YRDAreadBitmapKey(ConfigReader& options) {
  char text[128] = "";
  if (options.GetString(kYrdaOptionsSection, kYrdaBitmapKeyName, text, sizeof text) != 0) return 0;
  uint32_t key[4];
  const bool ok = YRDAparseBitmapKey(text, key);
  // The key's value is never shown or logged.
  std::memset(text, 0, sizeof text);
  if (!ok) {
    YRDASettings.SetBitmapKey(nullptr);
    YRDAmessage(kYrdaMsgBitmapKey);
    return 0;
  }
  YRDASettings.SetBitmapKey(key);
  std::memset(key, 0, sizeof key);
  return 1;
}
