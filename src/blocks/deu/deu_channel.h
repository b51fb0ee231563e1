#pragma once
// CDEUCHANNEL: the descriptor of one display unit's view, the one record the
// display-unit panels, their models and the display electronics share. The
// name is read and written in place (a copy never points into another record),
// so the record holds no reference to its own name.
#include <cstddef>
#include <cstdint>
#include <cstring>

constexpr int kDeuChannelNameChars = 15;  // with the terminator

#pragma pack(push, 1)
struct CDEUCHANNEL {
  char name[kDeuChannelNameChars] = {};  // view name, empty until the display electronics names it
  uint8_t enabled = 0;                   // the view may be drawn
  uint8_t changed = 0;                   // the unit's format selection changed
  int32_t width = 0, height = 0;         // px
  int32_t lum1 = 0, lum2 = 0;            // written together as the unit's level (a double)
  uint8_t configured = 0;                // the unit is present (the display-unit model sets it)
  uint8_t failed = 0;                    // the unit's failure item is active

  CDEUCHANNEL& Copy(const CDEUCHANNEL& from) {
    std::memcpy(name, from.name, sizeof name);
    name[kDeuChannelNameChars - 1] = '\0';
    enabled = from.enabled;
    changed = from.changed;
    width = from.width;
    height = from.height;
    lum1 = from.lum1;
    lum2 = from.lum2;
    configured = from.configured;
    failed = from.failed;
    return *this;
  }
  // Names the view; a longer name is cut to the field.
  void SetName(const char* text) {
    std::memset(name, 0, sizeof name);
    if (text) std::strncpy(name, text, kDeuChannelNameChars - 1);
  }
  // Present, named, configured, enabled, not failed and of a size.
  bool IsDrawable() const {
    return name[0] != '\0' && configured && !failed && enabled && width > 0 && height > 0;
  }
  // The level as the display-unit model writes it: the two luminance words as one double.
  void SetLevel(double level) {
    static_assert(sizeof level == sizeof lum1 + sizeof lum2);
    std::memcpy(&lum1, &level, sizeof level);
  }
  double Level() const {
    double level;
    std::memcpy(&level, &lum1, sizeof level);
    return level;
  }
};
#pragma pack(pop)
static_assert(offsetof(CDEUCHANNEL, width) == 17);
static_assert(offsetof(CDEUCHANNEL, lum2) == 29);
static_assert(offsetof(CDEUCHANNEL, failed) == 34);
static_assert(sizeof(CDEUCHANNEL) == 35);
