/*
 * Lets a script override the map dial format's block by field name. Set parses a name and its text
 * into a small setter and stores it; Prepare replays the stored setters over the block each frame,
 * after the base class has prepared it. Names are looked up in tables of member pointers, with
 * separate branches for fields that need range checks, text or lists. Parsing and checking happen
 * in Set, so the setters themselves can write without failing.
 */
#include "map_dial_script_fields.h"

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <utility>
#include <vector>

namespace {

// The member's own name becomes the script name, so renaming a member in the block also renames
// the script word.
#define WORD(f) {#f, &MapDialBlock::f},
const std::map<std::string, CDWDOUBLE MapDialBlock::*>& Words() {
  static const std::map<std::string, CDWDOUBLE MapDialBlock::*> words = {MAP_DIAL_BLOCK_WORDS(WORD)};
  return words;
}
#undef WORD

// The side instruments' values and flags, set as "mapdial.dials.NAME".
using DialWord = std::pair<double DialInstrumentFields::*, int16_t DialInstrumentFields::*>;
// Pairs a value with the member of the same name plus Status; a listed word without such an
// int16_t member does not compile.
#define DIAL_WORD(f) {#f, {&DialInstrumentFields::f, &DialInstrumentFields::f##Status}},
const std::map<std::string, DialWord>& DialWords() {
  static const std::map<std::string, DialWord> words = {DIAL_INSTRUMENT_WORDS(DIAL_WORD)};
  return words;
}
#undef DIAL_WORD

#define DIAL_FLAG(f) {#f, &DialInstrumentFields::f},
const std::map<std::string, uint8_t DialInstrumentFields::*>& DialFlags() {
  static const std::map<std::string, uint8_t DialInstrumentFields::*> flags = {
      DIAL_INSTRUMENT_FLAGS(DIAL_FLAG)};
  return flags;
}
#undef DIAL_FLAG

// This list is kept by hand, unlike the word tables, so a new byte in the block cannot be scripted
// until it is added here.
#define BYTE(f) \
  { #f, &MapDialBlock::f }
const std::map<std::string, uint8_t MapDialBlock::*>& Bytes() {
  static const std::map<std::string, uint8_t MapDialBlock::*> bytes = {
      BYTE(dialsShown),        BYTE(altimeterSide),    BYTE(airspeedSide),     BYTE(centredFormat),
      BYTE(trackUp),           BYTE(headingUp),        BYTE(toFrom),           BYTE(windShown),
      BYTE(mapOptionA),        BYTE(mapOptionB),       BYTE(mapOptionC),       BYTE(weatherSelected),
      BYTE(readoutBoxEnable),  BYTE(readoutBoxFlashA), BYTE(readoutBoxFlashB), BYTE(selectedHeadingShown),
      BYTE(fmcPathValueShown), BYTE(trafficSelected),  BYTE(trafficLayerFlag), BYTE(vertDevFlashA),
      BYTE(latDevFlashA),      BYTE(navAnnunciation)};
  return bytes;
}
#undef BYTE

bool Number(const std::string& text, double* v) {
  char* end = nullptr;
  *v = std::strtod(text.c_str(), &end);
  // The whole text must be used up, so "5x" fails. Empty text needs its own test, because strtod
  // then stops at the terminator and looks successful. v is overwritten even on failure.
  return !text.empty() && *end == '\0';
}

// Comma-separated numbers, exactly n of them.
bool Numbers(const std::string& text, size_t n, std::vector<double>* out) {
  std::istringstream words(text);
  std::string word;
  out->clear();
  double v;
  // An empty word between commas fails in Number, but a trailing comma yields no extra word, so
  // "1,2," counts as two numbers.
  while (std::getline(words, word, ','))
    if (Number(word, &v))
      out->push_back(v);
    else
      return false;
  return out->size() == n;
}

template <size_t N>
void PutText(char (&field)[N], const std::string& text) {
  // Clearing first removes the tail of a longer earlier text, and copying at most N - 1 characters
  // keeps a terminator: a 4-character field given ABCDE holds ABC.
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(N - 1, text.size()));
}

}  // namespace

void ScriptedMapDial::Prepare(const DeuPreparedRecords& records) {
  // The base must run first, or its own preparation could overwrite the scripted values.
  CDEUFMT_MAPDIAL::Prepare(records);
  for (const auto& [name, set] : fields) set(inputs);
}

bool ScriptedMapDial::Set(const std::string& field, const std::string& value) {
  const std::string prefix = "mapdial.";
  if (field.rfind(prefix, 0) != 0) return false;
  const std::string name = field.substr(prefix.size());
  std::function<void(MapDialBlock&)> set;
  double v = 0.0;
  std::vector<double> list;
  const std::string ssm = ".ssm";
  const std::string dials = "dials.";
  const bool isDial = name.rfind(dials, 0) == 0;
  const std::string dial = isDial ? name.substr(dials.size()) : std::string();
  // The length test rejects a bare ".ssm" and keeps the unsigned subtraction from wrapping. This
  // branch comes before the plain value lookup, so the suffix is stripped before the table is
  // searched.
  if (isDial && dial.size() > ssm.size() && dial.compare(dial.size() - ssm.size(), ssm.size(), ssm) == 0) {
    const auto it = DialWords().find(dial.substr(0, dial.size() - ssm.size()));
    if (it == DialWords().end() || !Number(value, &v) || v < 0 || v > 3) return false;
    set = [m = it->second.second, v](MapDialBlock& b) { b.dials.*m = static_cast<int16_t>(v); };
  } else if (const auto dw = DialWords().find(dial); isDial && dw != DialWords().end() && Number(value, &v)) {
    // A plain value also sets its status to SSM_NO. For another status to show, the setter of the
    // matching ".ssm" name has to run after this one, which it does when keys are visited in
    // sorted order.
    set = [m = dw->second, v](MapDialBlock& b) {
      b.dials.*m.first = v;
      b.dials.*m.second = SSM_NO;
    };
  } else if (const auto df = DialFlags().find(dial); isDial && df != DialFlags().end() && Number(value, &v)) {
    set = [m = df->second, v](MapDialBlock& b) { b.dials.*m = static_cast<uint8_t>(v); };
  } else if (isDial) {
    // Unknown dial names and dial values that are not numbers stop here rather than being tried
    // against the block's own fields.
    return false;
  } else if (name.size() > ssm.size() && name.compare(name.size() - ssm.size(), ssm.size(), ssm) == 0) {
    const auto it = Words().find(name.substr(0, name.size() - ssm.size()));
    if (it == Words().end() || !Number(value, &v) || v < 0 || v > 3) return false;
    // The 0 to 3 check above keeps the cast within the four status codes; a fraction is cut, so
    // 2.7 gives 2.
    set = [m = it->second, v](MapDialBlock& b) { (b.*m).ssm = static_cast<DW_SSM>(v); };
  } else if (const auto w = Words().find(name); w != Words().end() && Number(value, &v)) {
    set = [m = w->second, v](MapDialBlock& b) {
      (b.*m).value = v;
      (b.*m).ssm = SSM_NO;
    };
  } else if (const auto by = Bytes().find(name); by != Bytes().end() && Number(value, &v)) {
    set = [m = by->second, v](MapDialBlock& b) { b.*m = static_cast<uint8_t>(v); };
  } else if (name == "mapRange" && Number(value, &v) && v > 0) {
    set = [v](MapDialBlock& b) {
      b.mapRange = static_cast<int32_t>(v);
      b.mapRangeStatus = SSM_NO;
    };
  } else if (name == "displayMode" && Number(value, &v) && v >= 0 && v <= 3) {
    set = [v](MapDialBlock& b) { b.displayMode = static_cast<int16_t>(v); };
  } else if (name == "trafficMode" && Number(value, &v) && v >= 0 && v <= 4) {
    set = [v](MapDialBlock& b) { b.trafficMode = static_cast<int16_t>(v); };
  } else if (name == "selectedHeading" && Number(value, &v)) {
    set = [v](MapDialBlock& b) {
      b.selectedHeading = v;
      b.selectedHeadingStatus = SSM_NO;
    };
  } else if (name == "navIdent" || name == "navSourceText" || name == "planLabel") {
    // Name and value are captured by copy because the setter runs in later frames, after the
    // arguments of Set are gone.
    set = [name, value](MapDialBlock& b) {
      if (name == "navIdent") PutText(b.navIdent, value), b.navIdentStatus = SSM_NO;
      if (name == "navSourceText") PutText(b.navSourceText, value), b.navSourceTextStatus = SSM_NO;
      if (name == "planLabel") PutText(b.planLabel, value), b.planLabelStatus = SSM_NO;
    };
  } else if (name.rfind("traffic", 0) == 0 && name.size() > 7 && Numbers(value, 5, &list)) {
    // mapdial.trafficN BEARING,DISTANCE,RELATIVE,LEVEL,RATE (N 1 to 30)
    const int i = std::atoi(name.c_str() + 7) - 1;
    // atoi gives 0 for a suffix that is not a number, which becomes -1 here and is refused along
    // with numbers past the table's end.
    if (i < 0 || i >= kMapDialTrafficRecords) return false;
    set = [i, list](MapDialBlock& b) {
      // The script supplies five of the seven members; the third stays at -10000.0 and the last at
      // 1. For example, "mapdial.traffic3 40,5,-2,1,500" fills trafficTargets[2] with bearing 40
      // and distance 5.
      b.trafficTargets[i] = {list[0], list[1], -10000.0, list[2], static_cast<int32_t>(list[3]), list[4], 1};
    };
  } else if (name.rfind("wx", 0) == 0 && name.size() == 3 && name[2] >= '1' && name[2] <= '4') {
    // mapdial.wxN D1/B1,D2/B2,... : set N (1 to 4) as distance/bearing points
    std::vector<std::pair<double, double>> points;
    std::istringstream words(value);
    std::string word;
    while (std::getline(words, word, ',')) {
      const size_t slash = word.find('/');
      double d, br;
      if (slash == std::string::npos || !Number(word.substr(0, slash), &d) ||
          !Number(word.substr(slash + 1), &br))
        return false;
      points.emplace_back(d, br);
    }
    // The setter below copies without a bounds check and relies on this limit.
    if (points.empty() || points.size() > kMapDialWeatherSlots) return false;
    const int stored = (name[2] - '0') % 4;  // sets are stored 4, 1, 2, 3
    set = [stored, points](MapDialBlock& b) {
      // Only the first count entries are replaced; later slots keep what the base class left
      // there.
      MapDialWeatherSet& s = b.weatherReturns[stored];
      s.count = static_cast<int32_t>(points.size());
      for (size_t i = 0; i < points.size(); ++i) {
        s.distance[i] = points[i].first;
        s.bearing[i] = points[i].second;
      }
    };
  } else {
    // A known name with an unusable value also ends here, such as mapRange 0 or displayMode 4.
    return false;
  }
  // Keyed by the full script name, so setting a field again replaces its setter. Rejected input
  // has returned before this point and leaves an earlier setting in force.
  fields[field] = std::move(set);
  return true;
}

// The table names come from the same maps Set searches and follow them by themselves. The names in
// the closing text are typed in, so a new special branch in Set needs its name added there.
std::string MapDialScriptFields() {
  std::string names;
  for (const auto& [name, m] : Words()) names += "mapdial." + name + " mapdial." + name + ".ssm ";
  for (const auto& [name, m] : Bytes()) names += "mapdial." + name + " ";
  for (const auto& [name, m] : DialWords())
    names += "mapdial.dials." + name + " mapdial.dials." + name + ".ssm ";
  for (const auto& [name, m] : DialFlags()) names += "mapdial.dials." + name + " ";
  return names +
         "mapdial.mapRange mapdial.displayMode mapdial.trafficMode mapdial.selectedHeading mapdial.navIdent "
         "mapdial.navSourceText mapdial.planLabel mapdial.trafficN B,D,REL,LEVEL,RATE mapdial.wxN D/B,... "
         "rig.glass";
}
