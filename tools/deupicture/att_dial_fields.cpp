/*
 * Turns a field name and a value from a picture script into a function that writes the value into
 * an AttDialBlock. The name is looked up in tables of byte offsets and member pointers, which are
 * built on first use and then stay unchanged. Nothing is written during the lookup: the returned
 * setter carries the place and the value, and writes when it is called with a block, as often as
 * needed. An empty setter means the name was not found.
 */
#include "att_dial_fields.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

namespace {

// The block is packed: its fields are reached by offset and copied bytewise.
struct Word {
  // Both are byte offsets from the start of AttDialBlock.
  size_t value, status;
};

// The type of v decides how many bytes are overwritten, so it must match the field: a double for a
// value, int16_t for a status. A wider type would run into the next field.
template <class T>
void Put(AttDialBlock& b, size_t offset, T v) {
  std::memcpy(reinterpret_cast<char*>(&b) + offset, &v, sizeof v);
}

// The field name serves as text and as code: ATT_WORD(pitch) makes the key "pitch" with the
// offsets of pitch and pitchStatus. A new entry therefore needs both members in the block.
#define ATT_WORD(name)                                                            \
  {                                                                               \
#name, { offsetof(AttDialBlock, name), offsetof(AttDialBlock, name##Status) } \
  }
const std::map<std::string, Word>& Words() {
  static const std::map<std::string, Word> words = {
      ATT_WORD(airspeed),
      ATT_WORD(mach),
      ATT_WORD(pitch),
      ATT_WORD(roll),
      ATT_WORD(fdPitch),
      ATT_WORD(fdRoll),
      ATT_WORD(radioAltitude),
      ATT_WORD(heading),
      ATT_WORD(track),
      ATT_WORD(courseDev),
      ATT_WORD(selectedCourse),
      ATT_WORD(selectedHeading),
      ATT_WORD(altitude),
      ATT_WORD(verticalSpeed),
      ATT_WORD(selectedSpeed),
      // The round side dials.
      ATT_WORD(speedBug1),
      ATT_WORD(speedBug2),
      ATT_WORD(speedBug3),
      ATT_WORD(speedBug4),
      ATT_WORD(maximumSpeed),
      ATT_WORD(minimumSpeed),
      ATT_WORD(maxManeuverSpeed),
      ATT_WORD(minManeuverSpeed),
      ATT_WORD(manualBugSpeed),
      ATT_WORD(adfBearing1),
      ATT_WORD(adfBearing2),
      ATT_WORD(vorBearing1),
      ATT_WORD(vorBearing2),
      ATT_WORD(dme1),
      ATT_WORD(dme2),
      ATT_WORD(baroSettingA),
      ATT_WORD(baroSettingB),
  };
  return words;
}
#undef ATT_WORD

// These doubles have no status beside them in the table, so setting one touches nothing else.
const std::map<std::string, size_t>& Doubles() {
  static const std::map<std::string, size_t> doubles = {
      {"glideslopeDev", offsetof(AttDialBlock, glideslopeDev)},
      {"localizerDev", offsetof(AttDialBlock, localizerDev)},
  };
  return doubles;
}

// A single byte has no alignment needs, so member pointers work here even though the block is
// packed.
const std::map<std::string, uint8_t AttDialBlock::*>& Bytes() {
  static const std::map<std::string, uint8_t AttDialBlock::*> bytes = {
      {"fdCommandCue", &AttDialBlock::fdCommandCue},
      {"raDisplayAbove", &AttDialBlock::raDisplayAbove},
      {"raDialOption", &AttDialBlock::raDialOption},
      {"locExpanded", &AttDialBlock::locExpanded},
      {"locGateA", &AttDialBlock::locGateA},
      {"locGateB", &AttDialBlock::locGateB},
      {"gsGateA", &AttDialBlock::gsGateA},
      {"gsGateB", &AttDialBlock::gsGateB},
      {"raAlert", &AttDialBlock::raAlert},
      {"minimumsSelected", &AttDialBlock::minimumsSelected},
      {"minimumsAlert", &AttDialBlock::minimumsAlert},
      {"courseDevFromFmc", &AttDialBlock::courseDevFromFmc},
      {"courseDevFromNav", &AttDialBlock::courseDevFromNav},
      {"thrustModePen", &AttDialBlock::thrustModePen},
      {"ecpFlagInverted", &AttDialBlock::ecpFlagInverted},
      // The round side dials.
      {"airspeedLayout", &AttDialBlock::airspeedLayout},
      {"altimeterLayout", &AttDialBlock::altimeterLayout},
      {"bearing1IsAdf", &AttDialBlock::bearing1IsAdf},
      {"bearing1IsVor", &AttDialBlock::bearing1IsVor},
      {"bearing2IsAdf", &AttDialBlock::bearing2IsAdf},
      {"bearing2IsVor", &AttDialBlock::bearing2IsVor},
      {"metricSwitch", &AttDialBlock::metricSwitch},
      {"baroMinimumsSelected", &AttDialBlock::baroMinimumsSelected},
      {"warningSteady", &AttDialBlock::warningSteady},
  };
  return bytes;
}

// The size is that of the whole array, closing zero included.
const std::map<std::string, std::pair<size_t, size_t>>& Texts() {
#define ATT_TEXT(name)                                                 \
  {                                                                    \
#name, { offsetof(AttDialBlock, name), sizeof AttDialBlock::name } \
  }
  static const std::map<std::string, std::pair<size_t, size_t>> texts = {
      ATT_TEXT(modeText1), ATT_TEXT(modeText2), ATT_TEXT(modeText3),
      ATT_TEXT(modeText4), ATT_TEXT(modeText5), ATT_TEXT(modeText6),
  };
#undef ATT_TEXT
  return texts;
}

}  // namespace

AttDialSetter AttDialNumberSetter(const std::string& name, double v) {
  if (name == "ilsStatus") return [v](AttDialBlock& b) { b.ilsStatus = static_cast<int16_t>(v); };
  if (name == "minimums")
    return [v](AttDialBlock& b) {
      // The fraction is cut off, so 200.9 is stored as 200. The field is an integer, which is why
      // it is not in the table of words.
      b.minimums = static_cast<int32_t>(v);
      b.minimumsStatus = 3;
    };
  if (name.rfind("modeFlags.", 0) == 0) {
    // The text after the dot is the index: modeFlags.7 sets element 7. Indexes outside 0 to 9 give
    // an empty setter.
    const int i = std::atoi(name.c_str() + std::strlen("modeFlags."));
    if (i < 0 || i >= 10) return {};
    return [i, v](AttDialBlock& b) { b.modeFlags[i] = static_cast<uint8_t>(v); };
  }
  constexpr const char* kStatus = ".ssm";
  // This is where a four-letter suffix would start. In "pitch.ssm", nine characters long, it is 5,
  // and the part before it is the word "pitch". Names of four characters or fewer are compared
  // from their start.
  const size_t dot = name.size() > 4 ? name.size() - 4 : 0;
  if (name.compare(dot, std::string::npos, kStatus) == 0) {
    const auto it = Words().find(name.substr(0, dot));
    if (it == Words().end()) return {};
    const auto status = it->second.status;
    // The value of the word is left as it is, so a script can change the status alone.
    return [status, v](AttDialBlock& b) { Put(b, status, static_cast<int16_t>(v)); };
  }
  if (const auto it = Words().find(name); it != Words().end()) {
    const Word w = it->second;
    return [w, v](AttDialBlock& b) {
      // v must stay a double here, because its size is the number of bytes copied.
      Put(b, w.value, v);
      Put(b, w.status, int16_t{3});
    };
  }
  if (const auto it = Doubles().find(name); it != Doubles().end()) {
    const size_t field = it->second;
    return [field, v](AttDialBlock& b) { Put(b, field, v); };
  }
  if (const auto it = Bytes().find(name); it != Bytes().end()) {
    const auto field = it->second;
    return [field, v](AttDialBlock& b) { b.*field = static_cast<uint8_t>(v); };
  }
  return {};
}

bool AttDialIsTextField(const std::string& name) { return Texts().count(name) != 0; }

AttDialSetter AttDialTextSetter(const std::string& name, const std::string& value) {
  const auto it = Texts().find(name);
  if (it == Texts().end()) return {};
  const auto [offset, size] = it->second;
  // The text is held by copy, since the setter can run long after the caller's string is gone.
  return [offset, size, value](AttDialBlock& b) {
    char* text = reinterpret_cast<char*>(&b) + offset;
    // Clearing the whole field first removes the tail of a longer earlier text. The copy then
    // stops one short of the end, so the last byte stays zero and long text is cut.
    std::memset(text, 0, size);
    std::memcpy(text, value.data(), std::min(value.size(), size - 1));
  };
}

// The lists come from the lookup tables, so a new table entry appears by itself. The names handled
// one by one in the number setter are spelled out at the end and need adding by hand.
std::string AttDialFieldNames() {
  std::string names;
  for (const auto& [name, w] : Words()) names += "att." + name + " att." + name + ".ssm ";
  for (const auto& [name, f] : Doubles()) names += "att." + name + " ";
  for (const auto& [name, f] : Bytes()) names += "att." + name + " ";
  for (const auto& [name, f] : Texts()) names += "att." + name + " ";
  return names + "att.ilsStatus att.minimums att.modeFlags.N";
}
