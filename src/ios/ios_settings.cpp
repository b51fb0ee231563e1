/*
 * Turns configuration text into the station's settings, and the text of the runway file into
 * presets. IosReadSettings fills an IosSettings that should already hold its defaults, because
 * many keys are read straight into their fields. Its steps are partly ordered: the mass unit has
 * to be known before the start masses are scaled. The parsers keep no state between calls;
 * IosRunwayPresets passes the coordinates of each matching line to IosParseLatLon. Unusable text
 * is not reported but replaced by a default, a zero or a marker value.
 */
#include "ios/ios_settings.h"

#include <algorithm>
#include <filesystem>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "exec/config_reader.h"
#include "exec/fixed_text.h"

namespace {

// The start masses and the weather the station publishes on the first frame.
constexpr const char* kInitialSection = "INITIAL";
// Holds the start weather; the start masses have a section of their own.
constexpr const char* kDefaultsSection = "DEFAULTS";

// A number's leading characters, read in the C locale; 0 when there is none.
float LeadingNumber(const std::string& field) {
  // from_chars accepts neither leading blanks nor a plus sign, so both are passed over by hand. "
  // +123.5ft" gives 123.5.
  size_t i = field.find_first_not_of(" \t");
  if (i == std::string::npos) return 0.0f;
  if (field[i] == '+') ++i;
  // Stays 0 when from_chars finds no number.
  double v = 0;
  std::from_chars(field.data() + i, field.data() + field.size(), v);
  return static_cast<float>(v);
}

// Without leading blanks and tabs, cut at a line end.
std::string Trimmed(const char* text) {
  std::string t(text);
  // For a text of blanks only, find_first_not_of returns npos and the erase empties the string.
  t.erase(0, t.find_first_not_of(" \t"));
  const size_t end = t.find_first_of("\r\n");
  if (end != std::string::npos) t.erase(end);
  return t;
}

// The default goes in as the starting value, so it stands if GetInt leaves v alone. Any number
// other than 0 counts as true.
bool Flag(ConfigReader& c, const char* key, bool def) {
  int v = def ? 1 : 0;
  c.GetInt(kIosSection, key, &v);
  return v != 0;
}

}  // namespace

// Expects one prefix character, F or f, and a number: "xF10" gives prefix 'x' and key 9. Any other
// text returns the binding as constructed.
IosKeyBinding IosParseKeyBinding(const char* text) {
  IosKeyBinding b;
  if (!text || !text[0] || (text[1] != 'F' && text[1] != 'f')) return b;
  const char* digits = text + 2;
  // strtol would also accept blanks or a sign before the number; this test refuses them.
  if (!std::isdigit(static_cast<unsigned char>(digits[0]))) return b;
  char* end = nullptr;
  const long n = std::strtol(digits, &end, 10);
  // F1-F12 only: the station reads the application's latches of those keys.
  if (n < 1 || n > 12 || *end != '\0') return b;
  b.prefix = text[0];
  // Keys count from 0, so F1 is 0 and F12 is 11.
  b.key = static_cast<int32_t>(n - 1);
  return b;
}

void IosReadSettings(ConfigReader& c, const IosFolders& folders, IosSettings* s) {
  s->snapshotFolder = folders.snapshots;
  s->runwayPresetFolder = folders.navDatabase;
  c.GetInt(kIosSection, "GUIDANCE_START_MODE", &s->guidanceStartMode);
  s->guidanceFlash = Flag(c, "GUIDANCE_FLASH", true) ? 1 : 0;
  c.GetInt(kIosSection, "SNAPSHOT_DIR_SELECT", &s->snapshotDirSelect);
  c.GetInt(kIosSection, "SNAPSHOT_SLOTS", &s->snapshotSlotCount);
  c.GetInt(kIosSection, "START_SNAPSHOT_FRAME", &s->startSnapFrame);
  s->startSnapFrame = std::max(s->startSnapFrame, 0);
  char program[kIosProgramPathLength + 1] = {};
  c.GetString(kIosSection, "PROGRAM", program, sizeof program);
  s->programPath = program;
  // A relative path is the data folder's.
  if (!s->programPath.empty() && s->programPath[0] != '/')
    s->programPath = folders.data + "/" + s->programPath;
  std::error_code e;
  // Tests the path after the data folder has been put in front. With the error_code overload a
  // failing file system query gives 0 and does not throw.
  s->programFound = !program[0] ? 0 : std::filesystem::is_regular_file(s->programPath, e) ? 1 : 0;
  s->snapshotSlotCount = std::clamp(s->snapshotSlotCount, 0, kIosSnapshotSlots);
  s->lessonHelpHoldsProgram = Flag(c, "LESSON_HELP_PROGRAM", false) ? 1 : 0;
  c.GetInt(kIosSection, "EXIT_MODE", &s->exitMode);
  // Must follow the reading of EXIT_MODE, which it overrides.
  if (Flag(c, "EXIT_SECOND_FLAG", false)) s->exitMode = 2;
  s->immediateMode = Flag(c, "IMMEDIATE_MODE", false) ? 1 : 0;
  s->engineButton.present = Flag(c, "ENGINE_BUTTON", false) ? 1 : 0;
  s->engineButton.enabled = Flag(c, "ENGINE_BUTTON_ENABLED", true) ? 1 : 0;
  s->traineeLevers = Flag(c, "TRAINEE_LEVERS", true) ? 1 : 0;
  s->massUnitOption = Flag(c, "MASS_UNIT_KG", false) ? 1 : 0;
  // Needed before the masses below, which are multiplied by it.
  s->envScale = s->massUnitOption ? 0.453514739 : 1.0;
  char text[16] = {};
  if (c.GetString(kIosSection, "KEY_OPTION_LIST_A", text, sizeof text) == 0)
    s->keyBindingA = IosParseKeyBinding(text);
  // Cleared so that nothing of the first key's text is left for the second.
  std::memset(text, 0, sizeof text);
  if (c.GetString(kIosSection, "KEY_OPTION_LIST_B", text, sizeof text) == 0)
    s->keyBindingB = IosParseKeyBinding(text);
  // Masses: zero-fuel weight and fuel as the aircraft starts; gross is their sum.
  double zfw = 0, fuel = 0;
  s->massGiven[1] = c.GetDouble(kInitialSection, "INITIAL_ZERO_FUEL_WEIGHT", &zfw) == 0;
  s->massGiven[2] = c.GetDouble(kInitialSection, "INITIAL_FUEL", &fuel) == 0;
  // The gross mass counts as given only when both of its parts are. At scale 1.0, 100000 and 20000
  // give a gross mass of 120000.
  s->massGiven[0] = s->massGiven[1] && s->massGiven[2];
  s->mass[1] = zfw * s->envScale;
  s->mass[2] = fuel * s->envScale;
  s->mass[0] = s->mass[1] + s->mass[2];
  // The weather at start: ISA deviation, surface wind and one wind layer.
  c.GetInt(kDefaultsSection, "DEFAULT_ISA_DEVIATION", &s->weatherInt);
  c.GetInt(kDefaultsSection, "DEFAULT_WIND_DIRECTION", &s->weatherTableB[0]);
  c.GetInt(kDefaultsSection, "DEFAULT_WIND_SPEED", &s->weatherTableC[0]);
  c.GetInt(kDefaultsSection, "DEFAULT_LAYER_ALTITUDE", &s->weatherTableA[1]);
  c.GetInt(kDefaultsSection, "DEFAULT_LAYER_WIND_DIRECTION", &s->weatherTableB[1]);
  c.GetInt(kDefaultsSection, "DEFAULT_LAYER_WIND_SPEED", &s->weatherTableC[1]);
  // Item groups: sections ITEM_GROUP_1 to _25 (LABEL, COUNT), their entries
  // in sections "<label>_<k>" (NAME, FLAG). A group without entries is not kept.
  s->itemGroups.clear();
  // A number without a LABEL is skipped and does not end the search, so the numbering may have
  // gaps. Groups are appended as found, so an index in itemGroups is not the section number.
  for (int n = 1; n <= kIosItemGroups; ++n) {
    const std::string section = "ITEM_GROUP_" + std::to_string(n);
    char label[kIosItemGroupText + 1] = {};
    if (c.GetString(section.c_str(), "LABEL", label, sizeof label) != 0) continue;
    IosItemGroup group;
    group.label = Trimmed(label);
    int count = 0;
    c.GetInt(section.c_str(), "COUNT", &count);
    for (int k = 1; k <= count && k <= kIosMaxGroupEntries; ++k) {
      // With label DOORS and a COUNT of 2, the entries are read from sections DOORS_1 and DOORS_2.
      const std::string entry = group.label + "_" + std::to_string(k);
      char name[kIosItemGroupText + 1] = {};
      c.GetString(entry.c_str(), "NAME", name, sizeof name);
      int flag = 1;
      c.GetInt(entry.c_str(), "FLAG", &flag);
      // An entry without a NAME is still added, with an empty text.
      group.entries.push_back({Trimmed(name), static_cast<uint8_t>(flag != 0 ? 1 : 0)});
    }
    if (!group.entries.empty()) s->itemGroups.push_back(std::move(group));
  }
  // Field limits "<stem>_MIN" and "<stem>_MAX"; a minimum above its maximum
  // keeps both defaults.
  for (int i = 0; i < kIosLimits; ++i) {
    IosRange r = kIosLimitInfo[i].range;
    c.GetDouble(kIosSection, (std::string(kIosLimitInfo[i].stem) + "_MIN").c_str(), &r.minimum);
    c.GetDouble(kIosSection, (std::string(kIosLimitInfo[i].stem) + "_MAX").c_str(), &r.maximum);
    // A NaN compares false with everything, so the order test alone would let it through. With
    // defaults of 0 to 360 and only a minimum of 400 given, the range goes back to 0 to 360.
    if (!std::isfinite(r.minimum) || !std::isfinite(r.maximum) || r.minimum > r.maximum)
      r = kIosLimitInfo[i].range;
    s->limits[i] = r;
  }
  // Print formats: one conversion of the field's kind, else the default.
  struct Format {
    const char* key;
    std::string* format;
    char kind;
  };
  const Format formats[] = {{"FORMAT_INTEGER", &s->formats.integer, 'd'},
                            {"FORMAT_MASS", &s->formats.mass, 'd'},
                            {"FORMAT_INHG", &s->formats.inHg, 'f'},
                            {"FORMAT_PRESSURE", &s->formats.pressure, 'f'},
                            {"FORMAT_ENTRY", &s->formats.entry, 'f'}};
  for (const Format& f : formats) {
    char format[40] = {};
    // The text is later used as a print format, where a conversion of the wrong kind would misread
    // its argument; a format that fails the check leaves the default in place.
    if (c.GetString(kIosSection, f.key, format, sizeof format) == 0 && IosFormatValid(format, f.kind))
      *f.format = format;
  }
  c.GetInt(kIosSection, "AREA_LEFT", &s->areaLeft);
  c.GetInt(kIosSection, "AREA_TOP", &s->areaTop);
  c.GetInt(kIosSection, "AREA_WIDTH", &s->areaWidth);
  c.GetInt(kIosSection, "AREA_HEIGHT", &s->areaHeight);
}

// Reads a hemisphere letter, two degree digits for N and S or three for E and W, two minute
// digits, two second digits and up to two decimals, without separators. "N50015900" is 50 degrees,
// 1 minute, 59.00 seconds, or about 50.03306. *degrees is written only on success.
bool IosParseLatLon(const char* text, double* degrees) {
  if (!text) return false;
  const char h = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  int degreeDigits = 0;
  double sign = 1.0;
  if (h == 'N' || h == 'S') {
    degreeDigits = 2;
    sign = h == 'S' ? -1.0 : 1.0;
  } else if (h == 'E' || h == 'W') {
    degreeDigits = 3;
    sign = h == 'W' ? -1.0 : 1.0;
  } else {
    return false;
  }
  // Degrees, minutes and whole seconds must be there; the hundredths are
  // read as far as they go.
  const int whole = degreeDigits + 4;
  // Stops at the first character that is not a digit, the terminator included, so a short text is
  // not read past its end.
  for (int i = 1; i <= whole; ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  const auto number = [&](int from, int count) {
    int v = 0;
    for (int i = 0; i < count; ++i) v = v * 10 + (text[from + i] - '0');
    return v;
  };
  const int deg = number(1, degreeDigits);
  const int min = number(1 + degreeDigits, 2);
  double sec = number(3 + degreeDigits, 2);
  double place = 0.1;
  // The digits "25" add 0.2 and 0.05 to the seconds. Whatever follows the second decimal is
  // ignored.
  for (int i = whole + 1; i <= whole + 2 && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    sec += (text[i] - '0') * place;
    place /= 10;
  }
  if (min >= 60 || sec >= 60.0 || deg > (degreeDigits == 2 ? 90 : 180)) return false;
  *degrees = sign * (deg + (min + sec / 60.0) / 60.0);
  return true;
}

// Collects the lines whose first field is '@' and ident, up to kIosRunwayPresets; later ones are
// ignored. "@EDDF,25C,N50015900,E008320000,,249,364" gives runway 25C with heading 249 and
// elevation 364. The field at index 4 is not read.
std::vector<RunwayPreset> IosRunwayPresets(const std::string& text, const char* ident) {
  std::vector<RunwayPreset> presets;
  if (!ident || !ident[0]) return presets;
  size_t start = 0;
  while (start < text.size() && static_cast<int32_t>(presets.size()) < kIosRunwayPresets) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    // Between '\r' and '\n' this yields an empty line, which the key test below drops.
    start = end + 1;
    // Fields split at commas; the key is the whole first field.
    std::vector<std::string> fields;
    for (size_t from = 0;;) {
      const size_t comma = line.find(',', from);
      fields.push_back(line.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
      if (comma == std::string::npos) break;
      from = comma + 1;
    }
    // The whole key has to match, without regard to case, so "@EDDFX" is not taken for EDDF.
    if (fields[0].size() < 2 || fields[0][0] != '@' || !TextEqualNoCase(fields[0].c_str() + 1, ident))
      continue;
    RunwayPreset p{};
    TextCopy(p.airport, ident);
    if (fields.size() > 1) TextCopy(p.name, fields[1]);
    double v = 0;
    // A missing or unreadable coordinate becomes kIosNoPresetPosition, which TakeRunwayPreset
    // tests before it moves the aircraft. The preset is still listed.
    p.latitude = fields.size() > 2 && IosParseLatLon(fields[2].c_str(), &v) ? static_cast<float>(v)
                                                                            : kIosNoPresetPosition;
    p.longitude = fields.size() > 3 && IosParseLatLon(fields[3].c_str(), &v) ? static_cast<float>(v)
                                                                             : kIosNoPresetPosition;
    p.heading = fields.size() > 5 ? LeadingNumber(fields[5]) : 0.0f;
    p.elevation = fields.size() > 6 ? LeadingNumber(fields[6]) : 0.0f;
    presets.push_back(p);
  }
  return presets;
}
