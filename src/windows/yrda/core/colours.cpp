/*
 * Turns colour codes into packed colour values. YRDAresetColours fills a table from a sparse fixed
 * list, and YRDAcolorRef looks a code up in the shared state's table or in the panel's own
 * colours. YRDAinitialState fills the shared table, so lookups work before start-up.
 */
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_record.h"

namespace {

// Red goes in the low byte: Rgb(0, 153, 51) gives 0x339900. Nothing is masked, so each part must
// stay within 0-255.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }

struct FixedColour {
  int code;
  const char* name;
  uint32_t rgb;
};

constexpr FixedColour kFixed[] = {
    {0, "BLACK", Rgb(0, 0, 0)},          {1, "GRAY", Rgb(144, 144, 144)},
    {2, "BLUE", Rgb(0, 0, 255)},         {3, "GREEN", Rgb(0, 153, 51)},
    {4, "CYAN", Rgb(0, 255, 255)},       {5, "RED", Rgb(255, 0, 0)},
    {6, "MAGENTA", Rgb(255, 0, 255)},    {7, "BROWN", Rgb(204, 102, 51)},
    {8, "YELLOW", Rgb(255, 255, 0)},     {9, "WHITE", Rgb(255, 255, 255)},
    {20, "LTGRAY", Rgb(192, 192, 192)},  {21, "LTBLUE", Rgb(0, 145, 255)},
    {22, "LTGREEN", Rgb(128, 255, 128)}, {23, "LTCYAN", Rgb(150, 255, 255)},
    {24, "LTRED", Rgb(255, 100, 100)},   {25, "LTMAGENTA", Rgb(250, 150, 250)},
    {26, "LTBROWN", Rgb(204, 153, 51)},  {27, "LTYELLOW", Rgb(250, 250, 125)},
    {40, "DKGRAY", Rgb(128, 128, 128)},  {41, "DKBLUE", Rgb(0, 51, 153)},
    {42, "DKGREEN", Rgb(0, 102, 51)},    {43, "DKCYAN", Rgb(51, 102, 153)},
    {44, "DKRED", Rgb(180, 0, 0)},       {45, "DKMAGENTA", Rgb(140, 0, 140)},
    {46, "DKBROWN", Rgb(153, 102, 51)},  {47, "DKYELLOW", Rgb(160, 160, 0)},
};

constexpr const char* kReserved = "RESERVED";

}  // namespace

void YRDAresetColours(YRDA_COLOUR* table) {
  // Covers the whole table first, so codes missing from the list, such as 10, stay black under the
  // reserved name.
  for (int i = 0; i < kYrdaColourCodes; ++i) table[i] = {kReserved, 0};
  for (const FixedColour& c : kFixed) table[c.code] = {c.name, c.rgb};
}

uint32_t YRDAcolorRef(const YRDA_PANEL* panel, int32_t code) {
  if (code >= 0 && code < kYrdaFixedColourCodes) return YRDAstate().colours[code].rgb;
  // Code 65 reads userColours[5]; without a panel the result is black.
  if (code >= kYrdaFixedColourCodes && code < kYrdaFixedColourCodes + kYrdaUserColours) {
    return panel ? panel->userColours[code - kYrdaFixedColourCodes] : 0;
  }
  return 0;
}
