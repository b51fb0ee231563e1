#pragma once
// The key codes of the CDU keyboard, by the names of the key hotspots of the
// on-screen CDU (docs/cdu-panel.md lists them).
#include <cstdint>
#include <string_view>

// A CDU key: 1-69 a key, 0 none; 70 is CLR held (kCduKeyClrHeld).
using CduKeyCode = int32_t;

constexpr CduKeyCode kCduKeyNone = 0;
constexpr CduKeyCode kCduKeyClr = 69;

// The code of the key hotspot named name, letter case ignored; kCduKeyNone
// for a name that is no key.
CduKeyCode CduKeyCodeOf(std::string_view name);
