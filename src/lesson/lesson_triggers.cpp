/*
 * Loads the list of simulation values a lesson may test and decides whether a single trigger
 * component holds. A component's index selects its source: a place in the loaded list or, when
 * negative, a lesson parameter or a time-out. A list place leads to an id, the id to a row of a
 * fixed table, and the row's function reads the published block at that moment. The list must be
 * loaded before indexed components can hold, and the functions that change it also set the count
 * in QLPE_Engine.
 */
#include "lesson/lesson_triggers.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/fms/fmc_output.h"
#include "blocks/io/cshwflp_output.h"
#include "blocks/io/cshwgear_output.h"
#include "blocks/io/cshwmcp_output.h"
#include "blocks/sim/cseng_output.h"
#include "blocks/sim/csnvadc_output.h"
#include "blocks/sim/csnvlrra_output.h"
#include "exec/module_data_table.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_paths.h"
#include "platform/message_box.h"

std::vector<QLPE_TrigDef> QLPE_TrigCompList;

namespace {

constexpr size_t kConfigMaxBytes = size_t{1} << 20;

// The values of this system, by id: a number, or a text (then read is null).
struct TriggerValue {
  // A row sets either read or text, not both; the evaluation relies on this to choose between
  // numeric and text comparison. Number rows leave text at its null default.
  int32_t id;
  double (*read)();
  std::string (*text)() = nullptr;
};
// These pointers can be null while a block is absent, so they are passed through Of or checked
// before use.
const CSNVADCOutput* Adc1() { return ModuleData<kSlotCSNVADC1>(); }
const CSHWMCPOutput* Mcp() { return ModuleData<kSlotCSHWMCP>(); }
const CSAPFCCOutput* Fcc1() { return ModuleData<kSlotCSAPFCC1>(); }
const FmcOutputBlock* Fmc() { return ModuleData<kSlotCSFMFMC>(); }
const CSENGOutput* Engines() { return ModuleData<kSlotCSENG>(); }
const CSHWGEAROutput* Gear() { return ModuleData<kSlotCSHWGEAR>(); }
// A field of a block, 0 without the block.
template <typename Block, typename Field>
double Of(const Block* b, Field f) {
  return b ? static_cast<double>(f(*b)) : 0.0;
}
// Packed blocks: each field is read by name (copied out), never through an address.
const TriggerValue kValues[] = {
    {1,
     [] { return Of(Adc1(), [](const CSNVADCOutput& a) { return double{a.calibratedAirspeed}; }); }},   // kt
    {2, [] { return Of(Adc1(), [](const CSNVADCOutput& a) { return double{a.pressureAltitude}; }); }},  // ft
    {3, [] { return Of(Adc1(), [](const CSNVADCOutput& a) { return double{a.baroAltitude}; }); }},      // ft
    {4,
     [] {
       const CSHWFLPOutput* f = ModuleData<kSlotCSHWFLP>();
       return f ? static_cast<double>(int32_t{f->handle}) : 0.0;
     }},  // deg, the flap lever's detent
    {5, [] { return Of(Mcp(), [](const CSHWMCPOutput& m) { return int32_t{m.selectedSpeed}; }); }},     // kt
    {6, [] { return Of(Mcp(), [](const CSHWMCPOutput& m) { return int32_t{m.selectedHeading}; }); }},   // deg
    {7, [] { return Of(Mcp(), [](const CSHWMCPOutput& m) { return int32_t{m.selectedAltitude}; }); }},  // ft
    {8, [] { return Of(Mcp(), [](const CSHWMCPOutput& m) { return int32_t{m.selectedVerticalSpeed}; }); }},
    {9, [] { return Of(Mcp(), [](const CSHWMCPOutput& m) { return m.atArmSwitch; }); }},  // 1 ARM
    {10, [] { return Of(Mcp(), [](const CSHWMCPOutput& m) { return m.fdSwitchA; }); }},   // 1 ON
    {11, [] { return Of(Fcc1(), [](const CSAPFCCOutput& f) { return int16_t{f.pitchMode}; }); }},
    {12, [] { return Of(Fcc1(), [](const CSAPFCCOutput& f) { return int16_t{f.rollMode}; }); }},
    {13, [] { return Of(Fcc1(), [](const CSAPFCCOutput& f) { return f.apEngaged; }); }},  // 1 CMD A
    {14, [] { return Of(Fmc(), [](const FmcOutputBlock& f) { return f.vnavPhaseOut; }); }},
    {15, nullptr,
     [] {
       // The name may fill its array with no terminator, so strnlen bounds the read. Without the
       // block the text is empty.
       const FmcOutputBlock* f = Fmc();
       return f ? std::string(f->activeWaypointName,
                              strnlen(f->activeWaypointName, sizeof f->activeWaypointName))
                : std::string();
     }},
    {16,
     [] {
       return Of(Gear(), [](const CSHWGEAROutput& g) { return int32_t{g.leverPosition}; });
     }},  // 0 DN 1 OFF 2 UP
    {17, [] { return Of(Gear(), [](const CSHWGEAROutput& g) { return g.gearUp; }); }},
    {18, [] { return Of(Engines(), [](const CSENGOutput& e) { return double{e.fanSpeed[0]}; }); }},  // % N1
    {19, [] { return Of(Engines(), [](const CSENGOutput& e) { return double{e.fanSpeed[1]}; }); }},
    {20,
     [] {
       return Of(ModuleData<kSlotCSNVLRRA1>(),
                 [](const CSNVLRRAOutput& r) { return double{r.radioAltitude}; });
     }},  // ft
};
const TriggerValue* Find(int32_t id) {
  for (const TriggerValue& v : kValues)
    if (v.id == id) return &v;
  return nullptr;
}

// Drops blanks inside the text as well as around it, so "10 000" becomes "10000". ToNumber needs
// this because from_chars does not skip leading blanks.
std::string NoBlanks(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ' && c != '\t' && c != '\r') out += c;
  return out;
}

// True only when the whole text is a number. With "12x" the result is false but *out already holds
// 12; with no leading number *out keeps its old value. Callers that ignore the result therefore
// set it to 0 first.
bool ToNumber(std::string_view s, double* out) {
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
  return ec == std::errc() && ptr == s.data() + s.size();
}

// The common exit for a bad definition: one bad line leaves no definitions at all, and the code
// goes straight back to the loader's caller.
int Refuse(int code, const std::string& text) {
  QLPE_TrigCompList.clear();
  QLPE_Engine.triggerDefinitions = 0;
  PlatformMessageBox(nullptr, text.c_str(), "", MB_OK | MB_SYSTEMMODAL);
  return code;
}

}  // namespace

int QLPE_TrigCompListLoad(const std::string& path) {
  // Emptied before reading, so a file that cannot be read does not leave the previous list in use.
  QLPE_TrigCompListFree();
  std::string bytes;
  if (LessonReadFile(path, &bytes, kConfigMaxBytes) != WholeFileResult::kOk) return 1;
  // Entries collect in a local list and reach the global one only after the last line has passed.
  std::vector<QLPE_TrigDef> list;
  size_t at = 0;
  while (at < bytes.size()) {
    size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    std::string_view line(bytes.data() + at, end - at);
    at = end + 1;
    // Only lines with '@' in the first column define a value; others are skipped without a
    // message.
    if (line.empty() || line[0] != '@') continue;
    line.remove_prefix(1);
    std::string_view fields[5];
    // Five fields are cut at commas and the rest of the line is the name, which may itself hold
    // commas. "@12,x,short,2,deg,Roll, left" gives id 12, type 1, length 2, unit "deg" and name
    // "Roll, left". The second field is not used, and absent fields come out empty.
    for (auto& f : fields) {
      const size_t comma = line.find(',');
      f = line.substr(0, comma);
      line = comma == std::string_view::npos ? std::string_view() : line.substr(comma + 1);
    }
    const std::string idText(fields[0].substr(0, 9));
    const std::string type = NoBlanks(fields[2]);
    const std::string length = NoBlanks(fields[3]);
    QLPE_TrigDef d;
    double id = 0;
    // The result is ignored: an id without a leading number stays 0, which no table row has, so
    // the entry is marked unknown.
    ToNumber(NoBlanks(idText), &id);
    d.id = static_cast<int32_t>(id);
    const auto* t = std::find(std::begin(kTriggerTypeNames), std::end(kTriggerTypeNames), type);
    if (t == std::end(kTriggerTypeNames))
      return Refuse(2, std::string(idText) + ".  Undefined Variable type>  " + type);
    // The type is stored as its position in kTriggerTypeNames, so reordering that array changes
    // the stored numbers.
    d.type = static_cast<uint8_t>(t - std::begin(kTriggerTypeNames));
    double n = 0;
    // 127 is the largest value the int8_t length can hold.
    if (!ToNumber(length, &n) || n < 1 || n > 127)
      return Refuse(3, std::string(idText) + ".  Invalid Variable length>  " + length);
    d.length = static_cast<int8_t>(n);
    d.unit = NoBlanks(fields[4]).substr(0, 254);
    const size_t name = line.find_first_not_of(" \t");
    d.name = name == std::string_view::npos ? std::string() : std::string(line.substr(name));
    while (!d.name.empty() && (d.name.back() == '\r' || d.name.back() == ' ')) d.name.pop_back();
    d.name.resize(std::min<size_t>(d.name.size(), 254));
    // An unknown id still gets an entry. Components refer to entries by position, so leaving one
    // out would shift those after it.
    d.known = Find(d.id) != nullptr;
    list.push_back(std::move(d));
  }
  QLPE_TrigCompList = std::move(list);
  QLPE_Engine.triggerDefinitions = static_cast<int32_t>(QLPE_TrigCompList.size());
  return 0;
}

void QLPE_TrigCompListFree() {
  QLPE_TrigCompList.clear();
  QLPE_Engine.triggerDefinitions = 0;
}

bool LessonTriggerValue(int32_t id, double* value) {
  const TriggerValue* v = Find(id);
  if (!v || !v->read) return false;
  *value = v->read();
  return true;
}

bool LessonTriggerText(int32_t id, std::string* text) {
  const TriggerValue* v = Find(id);
  if (!v || !v->text) return false;
  *text = v->text();
  return true;
}

namespace {

// For value 100 and tolerance 5, relation 1 holds above 95, relation 2 below 105, and other
// relations from 95 to 105 with both ends included. With tolerance 0, relations 1 and 2 are
// strict. A value with no leading number counts as 0.
double Compare(double p, const QLPE_TrigComp& c) {
  double v = 0;
  const std::string text(c.value, strnlen(c.value, sizeof c.value));
  const std::string trimmed = NoBlanks(text);
  ToNumber(trimmed, &v);
  const double t = c.tolerance;
  switch (c.relation) {
    case 1:
      return p > v - t ? 1.0 : 0.0;
    case 2:
      return p < v + t ? 1.0 : 0.0;
    default:
      return v - t <= p && p <= v + t ? 1.0 : 0.0;
  }
}

// Compares the characters as stored: case and blanks count, and the tolerance plays no part.
// Relations 1 and 2 mean after and before in character order.
double CompareText(const std::string& p, const QLPE_TrigComp& c) {
  const int order = p.compare(std::string(c.value, strnlen(c.value, sizeof c.value)));
  switch (c.relation) {
    case 1:
      return order > 0 ? 1.0 : 0.0;
    case 2:
      return order < 0 ? 1.0 : 0.0;
    default:
      return order == 0 ? 1.0 : 0.0;
  }
}

}  // namespace

double LessonTriggerComponent(const QLPE_TrigComp& c, const QLPE_Lesson* lesson, double elapsed) {
  const int32_t index = c.index;
  if (index >= 0) {
    // An index past the end of the list, as when no configuration was loaded, does not hold.
    if (index >= static_cast<int32_t>(QLPE_TrigCompList.size())) return 0.0;
    const int32_t id = QLPE_TrigCompList[static_cast<size_t>(index)].id;
    std::string text;
    // Text is tried first because it fails for number ids, which then fall through to the numeric
    // read.
    if (LessonTriggerText(id, &text)) return CompareText(text, c);
    double value = 0;
    if (!LessonTriggerValue(id, &value)) return 0.0;
    return Compare(value, c);
  }
  const std::string name(c.name, strnlen(c.name, sizeof c.name));
  if (name.empty()) {
    // The time-out holds from its time on: a frame late is still late.
    double seconds = 0;
    ToNumber(NoBlanks(std::string(c.value, strnlen(c.value, sizeof c.value))), &seconds);
    // With "30" this fails at 29.9 and holds from 30 on. A text with no leading number leaves
    // seconds at 0, so the component holds at once.
    return elapsed >= seconds ? 1.0 : 0.0;
  }
  const QLPE_LessonParam* params = lesson ? LessonPtr(lesson->params) : nullptr;
  const int32_t stored = lesson ? lesson->paramCount : 0;
  // The stored count comes from the lesson record; clamping it bounds the walk through the
  // parameters.
  const int32_t count = std::clamp(stored, 0, kLessonMaxParams);
  for (int32_t i = 0; params && i < count; ++i) {
    const QLPE_LessonParam& p = params[i];
    if (name != std::string_view(p.name, strnlen(p.name, sizeof p.name))) continue;
    const std::string value(p.value, strnlen(p.value, sizeof p.value));
    const int32_t type = p.type;
    // Type 1 is a text parameter. Other types are read as numbers, and the first parameter with
    // the name decides.
    if (type == 1) return CompareText(value, c);
    double n = 0;
    ToNumber(NoBlanks(value), &n);
    return Compare(n, c);
  }
  // No parameter has the name, so the component fails whatever its relation.
  return 0.0;
}
