// The instructor's value pages: their panels and fields, the field commit
// and change checks. The page set, the editors and the keyboard have their
// own files.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "exec/fixed_text.h"
#include "exec/text_format.h"
#include "ios/ios_page_fields.h"
#include "ios/ios_station.h"

using namespace ios_pages;

namespace {

constexpr const char* kRangeLabel = "%s";
constexpr const char* kRangeText = "%s: enter a value %s.";
constexpr const char* kNotANumber = "\"%s\" is not a number.";
// Widens just the minimum test in CheckRealRange, so a value that floating point leaves a hair
// under its minimum still passes.
constexpr double kRangeTolerance = 1e-9;

}  // namespace

// Letters come from their place in QWERTY order (position 7 gives 'I') and digits from their
// offset to kIosKeyDigit0. Delete and the arrows carry 0xFFFF in the high word, which tells them
// from characters. The -1 for an unknown position has those high bits set too, so a caller must
// test for -1 before it looks at the high word.
int32_t IosKeyValue(int32_t position) {
  static constexpr char kLetters[] = "QWERTYUIOPASDFGHJKLZXCVBNM";
  constexpr int32_t kKey = static_cast<int32_t>(0xFFFF0000u);
  if (position >= 0 && position < 26) return kLetters[position];
  if (position >= kIosKeyDigit0 && position < kIosKeyDigit0 + 10) return '0' + (position - kIosKeyDigit0);
  switch (position) {
    case kIosKeyBackspace:
      return 8;
    case kIosKeyDelete:
      return kKey | 46;
    case kIosKeySpace:
      return ' ';
    case kIosKeyLeft:
      return kKey | 37;
    case kIosKeyRight:
      return kKey | 39;
    case kIosKeyPoint:
      return '.';
    case kIosKeyMinus:
      return '-';
    default:
      return -1;
  }
}

std::string IosStation::PageName(int n) { return TextFormat(kIosPagePanelFormat, n); }
std::string IosStation::PageButton(int n) { return TextFormat(kIosPageButtonFormat, n); }

// The result points into the kFields table and is null for a name that is not a value field, so
// callers test it or pass a name known to have a row.
const IosValueField* IosStation::ValueField(const std::string& name) {
  for (const FieldRow& r : kFields)
    if (Is(name, r.field.name)) return &r.field;
  return nullptr;
}

std::string IosStation::EditorTitle(int32_t type) const {
  const FieldRow* r = RowOfType(type);
  return r ? r->title : "";
}

std::string IosStation::EditorUnit(int32_t type) const {
  const FieldRow* r = RowOfType(type);
  if (!r) return "";
  // A row without a unit of its own is shown in the mass unit the settings choose.
  return r->unit ? r->unit : settings.massUnitOption ? kUnitKg : kUnitLb;
}

double IosStation::MassIn(double v) const { return settings.massUnitOption ? v * kIosKgToLb : v; }

// ---------------------------------------------------------------- panels

std::string IosStation::FindShownPage() {
  // The lowest-numbered shown page wins when several are open.
  for (int n = 0; n < kIosPages; ++n)
    if (Shown(PageName(n).c_str())) return PageName(n);
  // Callers read the empty name as "no page is open".
  return {};
}

void IosStation::SetPanelModal(const std::string& panel, bool modal) {
  if (panel.empty() || !panels) return;
  // A hidden panel is not made modal, but the modal state can be taken off whether the panel is
  // shown or not.
  if (modal && !Shown(panel.c_str())) return;
  panels->SetModal(panel.c_str(), modal);
}

bool IosStation::OpenInArea(const char* panel) {
  return panels && panels->OpenCentred(panel, settings.areaLeft, settings.areaTop, settings.areaWidth,
                                       settings.areaHeight);
}

void IosStation::SetPagesModal(bool modal) {
  if (modal) {
    // The page set counts as open in immediate mode too; there the panels are merely left
    // non-modal, as the next line turns the request round.
    currentPage = kIosPageSetOpen;
    if (settings.immediateMode) modal = false;
  }
  SetPanelModal(kIosMainPagePanel, modal);
  for (int n = 0; n < kIosNumberedPages; ++n)
    if (Shown(PageName(n).c_str())) SetPanelModal(PageName(n), modal);
}

// The modal state is taken off a panel before it is closed. The entry state and the current page
// are reset even without panels, so a refused entry does not carry over into the next opening.
void IosStation::CloseAllPages() {
  if (panels) {
    std::vector<std::string> all{kIosMainPagePanel};
    for (int n = 0; n < kIosNumberedPages; ++n) all.push_back(PageName(n));
    for (const std::string& p : all) {
      if (!Shown(p.c_str())) continue;
      panels->SetModal(p.c_str(), false);
      panels->Close(p.c_str());
    }
  }
  entryValid = 1;
  currentPage = -1;
}

void IosStation::FocusField(const std::string& panel, const std::string& field) {
  if (panels) panels->FocusEdit(panel.c_str(), field.c_str(), true);
}

// Besides setting the text this remembers it, so that CheckFieldChange does not take the program's
// own write for typing. The pressure fields share one remembered text, and the last one written
// sets it.
void IosStation::WriteField(const std::string& page, const char* field, const std::string& text) {
  if (!panels || page.empty()) return;
  panels->SetEditText(page.c_str(), field, text.c_str());
  lastFieldTexts[field] = text;
  if (Is(field, kIosInHgField) || Is(field, kIosHpaField) || Is(field, kIosPaField) ||
      Is(field, kIosHpaEntryField))
    pressureText = text;
}

std::string IosStation::GetActiveFieldText(const std::string& panel) {
  if (!panels) return {};
  // With pop-up entry on, the text comes from the pop-up that is shown, the number panel before
  // the ident panel. If neither is shown the page's own field is read.
  if (popupEntryControl.IsOn()) {
    if (Shown(kIosNumberPanel)) return panels->EditText(kIosNumberPanel, activeField.c_str(), 10);
    if (Shown(kIosIdentPanel)) return panels->EditText(kIosIdentPanel, editField.c_str(), 10);
  }
  return panels->EditText(panel.c_str(), activeField.c_str(), 15);
}

void IosStation::InitPanelFields(const std::string& panel) {
  if (!panels || !Shown(panel.c_str())) return;
  const auto entry = panelEntries.find(panel);
  // A panel is filled once: 1 in panelEntries marks it done, and a panel without an entry is left
  // alone.
  if (entry == panelEntries.end() || entry->second == 1) return;
  for (const std::string& f : panels->EditFields(panel.c_str())) {
    const auto t = editTexts.find(f);
    if (t == editTexts.end()) continue;
    WriteField(panel, f.c_str(), t->second);
    // Page 3 gets the same texts as page 0, although only page 0 is being filled here.
    if (panel == PageName(0)) panels->SetEditText(PageName(3).c_str(), f.c_str(), t->second.c_str());
    // In pageNames 1 means the field is at rest and 0 means it holds a change that still has to be
    // committed. A freshly filled field starts at rest.
    if (const auto n = pageNames.find(f); n != pageNames.end()) n->second = 1;
  }
  SetUpPageControls(panel);
  entry->second = 1;
}

void IosStation::UpdateMassLimits() {
  if (!panels) return;
  for (int k = 0; k < 3; ++k) {
    // A mass whose definition is off keeps its limit line untouched.
    if (!IosFieldOn(fields[kMassDefinitions[k].definition])) continue;
    const std::string text =
        TextFormat(kIosRangeFormat, IosPrintInt(settings.formats.mass, Whole(in.envMassLimits[k][0])).c_str(),
                   IosPrintInt(settings.formats.mass, Whole(in.envMassLimits[k][1])).c_str());
    // The lines are set just when the text differs from the last one sent, which keeps repeated
    // calls cheap.
    if (TextEqualNoCase(text, massLimitTexts[k])) continue;
    for (int page : {0, 3}) panels->SetText(PageName(page).c_str(), kIosMassLimitLines[k], text.c_str());
    massLimitTexts[k] = text;
  }
}

// Brings a panel's hotspots and mass fields in line with the station's flags and the field
// definitions. Returns 0 without panels or a panel name, else 1.
int32_t IosStation::SetUpPageControls(const std::string& panel) {
  if (!panels || panel.empty()) return 0;
  const char* p = panel.c_str();
  if (IosFieldOn(fields[kIosFieldLeverPair])) {
    // The two hotspots of the pair get opposite states from one flag: with stationFlag882 set the
    // trainee one shows 1 and the auto one 0.
    ShowElement(panel, kIosLeverTraineeHotspot, stationFlag882 ? 1 : 0);
    ShowElement(panel, kIosLeverAutoHotspot, stationFlag882 ? 0 : 1);
  } else {
    // Bound: the controls' mirror keeps them so.
    leverTraineeControl.enabled = leverAutoControl.enabled = 0;
    panels->HotspotEnable(p, kIosLeverTraineeHotspot, false);
    panels->HotspotEnable(p, kIosLeverAutoHotspot, false);
  }
  if (IosFieldOn(fields[kIosFieldSecondPair])) {
    ShowElement(panel, kIosOptionBOnHotspot, stationFlag881 ? 1 : 0);
    ShowElement(panel, kIosOptionBOffHotspot, stationFlag881 ? 0 : 1);
  }
  for (const MassDefinition& m : kMassDefinitions) {
    const IosOptionEntry& d = fields[m.definition];
    const std::string button = EditorButton(m.field);
    // The two flags act separately: a zero secondFlag leaves the field visible but dead, while a
    // zero enabled also hides it. The mass field and the button that opens its editor are treated
    // alike, or one would still give a way to the value.
    if (d.secondFlag == 0) {
      panels->EnableEdit(p, m.field, false);
      panels->HotspotEnable(p, button.c_str(), false);
    }
    if (d.enabled == 0) {
      panels->ShowEdit(p, m.field, false);
      panels->HotspotEnable(p, button.c_str(), false);
      panels->HotspotHide(button.c_str(), true);
    }
  }
  // Without a hotspot name this call can reach just the pop-up entry definition on the main page.
  ApplyFieldDefinitions(panel, nullptr, nullptr);
  return 1;
}

// Applies the definitions that have a bound control: the one named by hotspot on the given panel,
// and the pop-up entry on the main page. It only switches things off; a definition turned on again
// is not enabled or shown here.
void IosStation::ApplyFieldDefinitions(const std::string& panel, const char* hotspot, const char* line) {
  if (!panels) return;
  const auto apply = [&](const IosOptionEntry& e, const std::string& on, const char* name, const char* text) {
    // The last text sent is kept per panel and line, so an unchanged text is not sent again.
    std::string& shown = definitionTexts[on + "." + text];
    if (shown != e.longText) {
      panels->SetText(on.c_str(), text, e.longText);
      shown = e.longText;
    }
    // The search runs through the whole list, so with two bindings of one name the later one is
    // used. The control stays null when none matches, and then just the panel's hotspot is
    // changed.
    IosControl* control = nullptr;
    for (int32_t i = 0; i < bindingCount; ++i)
      if (bindings[i] && TextEqualNoCase(bindings[i]->name, name)) control = bindings[i]->control;
    if (e.secondFlag == 0) {
      if (control) control->enabled = 0;
      panels->HotspotEnable(on.c_str(), name, false);
    }
    if (e.enabled == 0) {
      if (control) control->visible = 0;
      panels->HotspotHide(name, true);
    }
  };
  // The first empty label ends the list, so a definition placed after a gap would not be reached.
  for (int32_t d = 0; d < kIosGenericFields && fields[d].label[0]; ++d) {
    const IosOptionEntry& e = fields[d];
    bool bound = false;
    for (int32_t i = 0; i < bindingCount && !bound; ++i)
      bound = bindings[i] && TextEqualNoCase(bindings[i]->name, e.label);
    if (!bound) continue;
    // Without a separate line name the text goes to the element named like the hotspot.
    if (hotspot && TextEqualNoCase(hotspot, e.label))
      apply(e, panel, hotspot, line ? line : hotspot);
    else if (TextEqualNoCase(e.label, kIosPopupEntryHotspot))
      apply(e, kIosMainPagePanel, kIosPopupEntryHotspot, kIosPopupEntryLine);
  }
}

void IosStation::ShowElement(const std::string& panel, const char* element, int32_t state) {
  const std::string key = panel + "." + element;
  const auto it = elementStates.find(key);
  // A state is sent the first time and then when it changes. A state set on the panel by other
  // means would not be noticed here.
  if (it != elementStates.end() && it->second == state) return;
  elementStates[key] = state;
  // The panels must exist by now; SetUpPageControls tests them before it calls.
  panels->SetHotspotState(panel.c_str(), element, state, -1);
}

// ---------------------------------------------------------------- commit

int32_t IosStation::CheckIntRange(int32_t value, double minimum, double maximum, const char* label) {
  return CheckRealRange(value, minimum, maximum, label);
}

// Returns 1 for a value in range. Otherwise it shows a warning box with the label and the limits
// and returns 0.
int32_t IosStation::CheckRealRange(double value, double minimum, double maximum, const char* label) {
  // The maximum is rounded first: 0..99.6 takes 100.
  const double top = IosSignedRound(maximum);
  if (value >= minimum - kRangeTolerance && value <= top) return 1;
  // Without panels the value is still refused, just without a box.
  if (panels) {
    const std::string text =
        TextFormat(kRangeText, TextFormat(kRangeLabel, label ? label : "").c_str(),
                   TextFormat(kIosRangeFormat, Number(minimum).c_str(), Number(top).c_str()).c_str());
    panels->MessageBox(text.c_str(), kIosBoxCaption, kIosBoxWarning);
  }
  return 0;
}

// Takes one field's number: finds the group the field belongs to, checks a changed value, stores
// it in the published block and writes it back in its display format. Returns 0 only when a range
// check refused the value; a field of no known group is accepted with nothing done.
int32_t IosStation::CommitValue(const std::string& page, const std::string& field, double v) {
  const IosFormats& f = settings.formats;
  const auto flag = pageNames.find(field);
  // A field that is missing from pageNames counts as unchanged, so its value is not stored.
  const bool changed = flag != pageNames.end() && flag->second == 0;
  const auto range = [&](IosLimit l, double x) {
    return CheckRealRange(x, settings.limits[l].minimum, settings.limits[l].maximum, kIosLimitInfo[l].label);
  };
  // Masses: stored by every commit; a changed one within the environment's
  // limits of it, where it publishes them.
  const char* masses[3] = {kIosMassField1, kIosMassField2, kIosMassField3};
  for (int i = 0; i < 3; ++i) {
    if (!Is(field, masses[i])) continue;
    // Passed through, not typed: nothing is asked of the environment.
    if (!changed) {
      // The text is still put into the mass format, with decimals cut off: 5000.7 is shown as
      // 5000.
      WriteField(page, masses[i], IosPrintInt(f.mass, static_cast<int64_t>(v)));
      return 1;
    }
    const double* limits = in.envMassLimits[i];
    if (changed && limits[1] > limits[0]) {
      // Each mass field needs a row in kFields, because the box takes its title from there through
      // the editor type.
      const FieldRow* row = RowOfType(ValueField(masses[i])->editorType);
      const std::string label =
          TextFormat("%s (%s)", row->title, settings.massUnitOption ? kUnitKg : kUnitLb);
      if (!CheckRealRange(v, limits[0], limits[1], label.c_str())) return 0;
    }
    // The limits above were compared with the number as typed, in the unit on display. Conversion
    // comes after that, so the order matters: kilograms become whole pounds, and otherwise
    // envScale applies.
    const double value = settings.massUnitOption ? IosSignedRound(v * kIosKgToLb) : v * settings.envScale;
    SetMass(out, i, value);
    // The counter holds the value in the block while PublishOutput counts it down. With
    // requestFrames at 5 the pulse stays up for 6 frames, and on the seventh the mass follows the
    // environment again.
    MassSetFrames(i) = requestFrames + 1;
    WriteField(page, masses[i], IosPrintInt(f.mass, static_cast<int64_t>(v)));
    // Comes after the store and the write, so the other masses are worked out from the new value.
    DeriveMasses(page, i);
    return 1;
  }
  struct Int {
    const char* field;
    IosLimit limit;
  };
  const Int ints[] = {{kIosLayerAltitudeField, kIosLimitLayerAltitude},
                      {kIosLayerDirectionField, kIosLimitLayerDirection},
                      {kIosLayerSpeedField, kIosLimitLayerSpeed},
                      {kIosSurfaceDirectionField, kIosLimitSurfaceDirection},
                      {kIosSurfaceSpeedField, kIosLimitSurfaceSpeed},
                      {kIosIsaField, kIosLimitIsa}};
  for (const Int& i : ints) {
    if (!Is(field, i.field)) continue;
    // The value is made whole before the check, so the limits, the block and the field all see the
    // same number.
    const int32_t n = Whole(v);
    int32_t valid = 1;
    if (changed) {
      valid = range(i.limit, n);
      if (valid) {
        SetWeatherInt(out, i.field, n);
        weatherSetFrames = requestFrames;
      }
    }
    // An accepted field is rewritten even when unchanged, which brings its text into the integer
    // format. A refused one keeps what was typed.
    if (valid) WriteField(page, i.field, IosPrintInt(f.integer, n));
    return valid;
  }
  struct Pressure {
    const char* field;
    IosLimit limit;
    IosPressureUnit unit;
  };
  // Both hPa fields share a limit and a unit; they differ in what is rewritten when they are left
  // unchanged.
  const Pressure pressures[] = {{kIosInHgField, kIosLimitInHg, IosPressureUnit::kInHg},
                                {kIosHpaField, kIosLimitHpa, IosPressureUnit::kHpa},
                                {kIosHpaEntryField, kIosLimitHpa, IosPressureUnit::kHpa},
                                {kIosPaField, kIosLimitPa, IosPressureUnit::kPa}};
  for (const Pressure& pr : pressures) {
    if (!Is(field, pr.field)) continue;
    int32_t valid = 1;
    const IosPressure p = IosPressureFrom(pr.unit, v);
    if (changed) {
      // The check uses the number as typed in the field's own unit, not a converted one.
      valid = range(pr.limit, v);
      if (valid) {
        SetPressure(out, p);
        weatherSetFrames = requestFrames;
      }
    }
    // The other two views are rewritten only when the value was taken: an
    // unchanged field left for another must not overwrite what is typed
    // there. The hPa entry field starts empty: left so, it rewrites nothing.
    if (valid && (changed || !Is(pr.field, kIosHpaEntryField))) {
      // A changed value rewrites the three views; an unchanged one tidies just the view of its own
      // unit. An hPa value typed by the user keeps its decimals, while one derived from another
      // unit is cut to whole: 1013.2 is shown as 1013.
      if (changed || pr.unit == IosPressureUnit::kInHg)
        WriteField(page, kIosInHgField, IosPrintReal(f.inHg, p.inHg));
      if (changed || pr.unit == IosPressureUnit::kHpa)
        WriteField(page, kIosHpaField,
                   pr.unit == IosPressureUnit::kHpa ? IosPrintReal(f.pressure, p.hPa)
                                                    : IosPrintInt(f.integer, static_cast<int64_t>(p.hPa)));
      if (changed || pr.unit == IosPressureUnit::kPa)
        WriteField(page, kIosPaField, IosPrintReal(f.pressure, p.pa));
    }
    return valid;
  }
  // The further value: no limits, published at once; its text stays as typed.
  if (Is(field, kIosFurtherValueField)) {
    // The counter makes PublishOutput raise the pulse that goes with this value for requestFrames
    // frames.
    if (changed) {
      out.furtherFieldValue = v;
      furtherValueFrames = requestFrames;
    }
    return 1;
  }
  // The number pop-up's entry field serves whichever editor is open, and currentPage tells which
  // one that is.
  if (Is(field, kIosEntryFields[0])) {
    int32_t valid = 1;
    if (IsMassEditor(currentPage)) {
      // A mass is just reformatted at this point; no limits are asked.
      WriteField(kIosNumberPanel, kIosEntryFields[0], IosPrintReal(f.pressure, v));
    } else if (const FieldRow* row = RowOfType(currentPage); row && IsWeatherEditor(currentPage)) {
      const IosLimit l = static_cast<IosLimit>(row->field.limit);
      // The pressures are checked as typed: 31.9 inHg is above 31.
      const bool real = currentPage == 29 || currentPage == 45 || currentPage == 46;
      // Other editors are checked on the whole part, so 31.9 counts as 31 there and passes a
      // maximum of 31.
      if (changed) valid = range(l, real ? v : std::trunc(v));
      if (valid) {
        // The pressures keep their decimals: the editor's accept reads this text back.
        const std::string text = currentPage == 29 ? IosPrintReal(f.inHg, v)
                                 : real            ? IosPrintReal(f.entry, v)
                                        : IosPrintInt(f.integer, static_cast<int64_t>(std::trunc(v)));
        panels->SetEditText(kIosNumberPanel, kIosEntryFields[0], text.c_str());
        // Remembered so that CheckFieldChange does not see the reformatted text as new typing.
        lastEntryTexts[0] = text;
        weatherSetFrames = requestFrames;
      }
    }
    return valid;
  }
  return 1;
}

// Commits the field that is being left: reads its text, decides whether it changed, and lets
// CommitValue take or refuse it. A refusal returns 0 and puts the focus back on the field. Without
// panels, a page or a matching field there is nothing to refuse, so the answer is 1.
int32_t IosStation::CommitField(const char* panel, const char* field) {
  if (field && field[0]) activeField = field;
  // With no active field the edit field becomes active for the next call, and this call repeats
  // the last result.
  if (activeField.empty()) {
    activeField = editField;
    return entryValid;
  }
  if (!panels) return 1;
  const std::string page = panel ? std::string(panel) : FindShownPage();
  if (page.empty()) return 1;
  bool has = false;
  std::string name;
  // The panel's own spelling of the name is used from here on, as pageNames and the remembered
  // texts are looked up with it.
  for (const std::string& f : panels->EditFields(page.c_str()))
    if (!has && Is(f, activeField.c_str())) has = true, name = f;
  if (!has) return 1;
  const auto flag = pageNames.find(name);
  if (flag == pageNames.end()) return 1;
  const std::string text = GetActiveFieldText(page);
  // Typed and left within one frame, before the change check saw it: still a change.
  if (flag->second != 0) {
    // The pop-up entry is compared as text, page fields as numbers: 30.0 typed over 30.00 is no
    // change.
    if (Is(name, kIosEntryFields[0])) {
      if (!TextEqualNoCase(Trim(text), lastEntryTexts[0])) flag->second = 0;
    } else if (const auto last = lastFieldTexts.find(name);
               last != lastFieldTexts.end() &&
               IosFieldNumber(Trim(text)) != IosFieldNumber(Trim(last->second))) {
      flag->second = 0;
    }
  }
  const double v = IosFieldNumber(Trim(text));
  // The entry just refused, tried again before the focus is back on its
  // field: refused again without a second box.
  const bool refusedAgain = flag->second == 0 && name == refusedField && text == refusedText;
  entryValid = refusedAgain ? 0 : CommitValue(page, name, v);
  refusedField = entryValid ? "" : name;
  refusedText = entryValid ? "" : text;
  if (entryValid) {
    // An accepted field is at rest again, and the next bad number typed may show its box anew.
    flag->second = 1;
    numberRefusedField.clear();
    activeField = editField;
  } else {
    FocusField(page, name);
    // The refused field stays the edit field and stays marked as changed, so the next commit
    // checks it again instead of passing it as untouched.
    editField = activeField;
    flag->second = 0;
  }
  return entryValid;
}

// Puts the last good text back and keeps the focus on the field. The result is always false, so a
// caller can return it directly as "no change".
bool IosStation::RefuseNumber(const std::string& page, const std::string& field, const std::string& last,
                              unsigned icon) {
  // One box for the letters typed in one visit of a field, not one per key.
  if (numberRefusedField != page + "." + field) {
    // The box quotes the text still in the field, so this has to come before the last text is put
    // back.
    panels->MessageBox(
        TextFormat(kNotANumber, panels->EditText(page.c_str(), field.c_str(), 20).c_str()).c_str(),
        kIosBoxCaption, icon);
    numberRefusedField = page + "." + field;
  }
  panels->SetEditText(page.c_str(), field.c_str(), last.c_str());
  FocusField(page, field);
  return false;
}

// Compares the active field with the text last seen and returns true for a new number. It marks
// the edit field as changed, so that the commit later checks and stores the value.
bool IosStation::CheckFieldChange() {
  if (!panels) return false;
  const std::string page = FindShownPage();
  if (page.empty()) return false;
  bool changed = false;
  // While an editor is open just the number pop-up is watched, not the page under it.
  if (IsMassEditor(currentPage) || IsWeatherEditor(currentPage)) {
    if (!Shown(kIosNumberPanel)) return false;
    const std::string text = Trim(panels->EditText(kIosNumberPanel, kIosEntryFields[0], 20));
    if (!TextEqualNoCase(text, lastEntryTexts[0])) {
      if (IosIsNumberText(text)) {
        changed = true;
        lastEntryTexts[0] = text;
      } else {
        RefuseNumber(kIosNumberPanel, kIosEntryFields[0], lastEntryTexts[0]);
      }
    }
  } else {
    bool has = false;
    for (const std::string& f : panels->EditFields(page.c_str())) has = has || Is(f, activeField.c_str());
    if (!has) return false;
    // Handled ahead of the ValueField lookup, with its own comparison and its own box icon.
    if (Is(activeField, kIosFurtherValueField)) return FurtherValueChange(page);
    const IosValueField* field = ValueField(activeField);
    if (!field) return false;
    const std::string name = field->name;
    const std::string text = Trim(panels->EditText(page.c_str(), name.c_str(), 20));
    const bool number = IosIsNumberText(text);
    const bool mass = Is(name, kIosMassField1) || Is(name, kIosMassField2) || Is(name, kIosMassField3);
    const bool pressure = Is(name, kIosInHgField) || Is(name, kIosHpaField) || Is(name, kIosPaField) ||
                          Is(name, kIosHpaEntryField);
    // The pressures are three views of one value, so they are compared with one shared text. This
    // is a reference: assigning to it below updates the remembered text itself.
    std::string& last = pressure ? pressureText : lastFieldTexts[name];
    if (!number) {
      RefuseNumber(page, name, last);
    } else if (mass) {
      // Masses are taken whatever they hold.
    } else if (pressure) {
      const double v = IosLeadingReal(text);
      // Numbers are compared, so going from 29.9 to 29.90 rewrites nothing.
      if (v != IosLeadingReal(last)) {
        changed = true;
        last = text;
        const IosFormats& f = settings.formats;
        // The other units follow while the user types, and the field being typed in is left alone
        // so the text does not change under the cursor. SetEditText is used instead of WriteField
        // because WriteField would replace the shared text with a converted value.
        if (Is(name, kIosInHgField)) {
          const IosPressure p = IosPressureFrom(IosPressureUnit::kInHg, v);
          panels->SetEditText(page.c_str(), kIosHpaField,
                              IosPrintInt(f.integer, static_cast<int64_t>(p.hPa)).c_str());
          panels->SetEditText(page.c_str(), kIosPaField, IosPrintReal(f.pressure, p.pa).c_str());
        } else if (Is(name, kIosPaField)) {
          const IosPressure p = IosPressureFrom(IosPressureUnit::kPa, v);
          panels->SetEditText(page.c_str(), kIosInHgField, IosPrintReal(f.inHg, p.inHg).c_str());
          panels->SetEditText(page.c_str(), kIosHpaField,
                              IosPrintInt(f.integer, static_cast<int64_t>(p.hPa)).c_str());
        } else {
          const IosPressure p = IosPressureFrom(IosPressureUnit::kHpa, v);
          panels->SetEditText(page.c_str(), kIosInHgField, IosPrintReal(f.inHg, p.inHg).c_str());
          panels->SetEditText(page.c_str(), kIosPaField, IosPrintReal(f.pressure, p.pa).c_str());
        }
      }
    } else if (IosLeadingInt(text) != IosLeadingInt(last)) {
      changed = true;
      last = text;
    }
  }
  // The flag goes from 1 to 0 and stays there until a commit accepts the field.
  if (changed)
    if (const auto f = pageNames.find(editField); f != pageNames.end() && f->second == 1) f->second = 0;
  return changed;
}

// The further value while typed: a number that differs from the last one
// taken is a change; anything else is refused and the last one comes back.
bool IosStation::FurtherValueChange(const std::string& page) {
  // A reference to the remembered text, so the assignment below is what keeps the same number from
  // being reported twice.
  std::string& last = lastFieldTexts[kIosFurtherValueField];
  const std::string text = Trim(panels->EditText(page.c_str(), kIosFurtherValueField, 20));
  if (!IosIsNumberText(text)) return RefuseNumber(page, kIosFurtherValueField, last, kIosBoxError);
  if (IosFieldNumber(text) == IosFieldNumber(Trim(last))) return false;
  last = text;
  if (const auto f = pageNames.find(editField); f != pageNames.end() && f->second == 1) f->second = 0;
  return true;
}
