// The instructor's value pages: the page set (main page and one page panel),
// its per-frame poll with the focus walk through the page fields, the field
// commit and change checks, the number editors, the on-screen keyboard and
// the live refresh of the page fields.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "exec/fixed_text.h"
#include "exec/text_format.h"
#include "ios/ios_station.h"

namespace {

constexpr const char* kRangeLabel = "%s";
constexpr const char* kRangeText = "%s: enter a value %s.";
constexpr const char* kNotANumber = "\"%s\" is not a number.";
constexpr double kRangeTolerance = 1e-9;
// The masses' editor titles; the unit by the mass-unit option.
constexpr const char* kUnitLb = "lb";
constexpr const char* kUnitKg = "kg";

// The value fields of the pages; the hPa field is not one (no editor), but
// it is committed and refreshed like them.
struct FieldRow {
  IosValueField field;
  const char* title;
  const char* unit;  // null: the mass unit
};
constexpr FieldRow kFields[] = {
    {{kIosMassField1, 17, true, kIosLimits}, "Gross weight", nullptr},
    {{kIosMassField2, 18, true, kIosLimits}, "Zero-fuel weight", nullptr},
    {{kIosMassField3, 19, true, kIosLimits}, "Fuel", nullptr},
    {{kIosLayerAltitudeField, 23, true, kIosLimitLayerAltitude}, "Wind layer altitude", "ft"},
    {{kIosLayerDirectionField, 24, true, kIosLimitLayerDirection}, "Wind layer direction", "deg"},
    {{kIosLayerSpeedField, 25, true, kIosLimitLayerSpeed}, "Wind layer speed", "kt"},
    {{kIosSurfaceDirectionField, 26, true, kIosLimitSurfaceDirection}, "Surface wind direction", "deg"},
    {{kIosSurfaceSpeedField, 27, true, kIosLimitSurfaceSpeed}, "Surface wind speed", "kt"},
    {{kIosIsaField, 28, true, kIosLimitIsa}, "ISA deviation", "deg C"},
    {{kIosInHgField, 29, true, kIosLimitInHg}, "Sea-level pressure", "inHg"},
    {{kIosHpaEntryField, 45, false, kIosLimitHpa}, "Sea-level pressure", "hPa"},
    {{kIosPaField, 46, false, kIosLimitPa}, "Sea-level pressure", "Pa"},
    {{kIosHpaField, 0, false, kIosLimitHpa}, "Sea-level pressure", "hPa"},
};

const FieldRow* RowOfType(int32_t type) {
  for (const FieldRow& r : kFields)
    if (r.field.editorType == type && type != 0) return &r;
  return nullptr;
}

bool Is(const std::string& a, const char* b) { return TextEqualNoCase(a, b); }
bool IsMassEditor(int32_t t) { return t >= 17 && t <= 19; }
bool IsWeatherEditor(int32_t t) { return (t >= 23 && t <= 29) || t == 45 || t == 46; }

std::string Trim(std::string t) {
  t.erase(0, t.find_first_not_of(" \t"));
  const size_t end = t.find_first_of("\r\n");
  if (end != std::string::npos) t.erase(end);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
  return t;
}

// A number cut toward zero to an int, saturated; not a number gives 0.
int32_t Whole(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int32_t>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}

// The block is packed: its weather integers are written by name.
void SetWeatherInt(CIOSOutput& o, const char* field, int32_t n) {
  if (Is(field, kIosLayerAltitudeField)) o.weatherTableA[1] = n;
  if (Is(field, kIosLayerDirectionField)) o.weatherTableB[1] = n;
  if (Is(field, kIosLayerSpeedField)) o.weatherTableC[1] = n;
  if (Is(field, kIosSurfaceDirectionField)) o.weatherTableB[0] = n;
  if (Is(field, kIosSurfaceSpeedField)) o.weatherTableC[0] = n;
  if (Is(field, kIosIsaField)) o.weatherInt = n;
}

std::string Number(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

}  // namespace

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
  return r->unit ? r->unit : settings.massUnitOption ? kUnitKg : kUnitLb;
}

double IosStation::MassIn(double v) const { return settings.massUnitOption ? v * kIosKgToLb : v; }

// ---------------------------------------------------------------- panels

std::string IosStation::FindShownPage() {
  for (int n = 0; n < kIosPages; ++n)
    if (Shown(PageName(n).c_str())) return PageName(n);
  return {};
}

void IosStation::SetPanelModal(const std::string& panel, bool modal) {
  if (panel.empty() || !panels) return;
  if (modal && !Shown(panel.c_str())) return;
  panels->SetModal(panel.c_str(), modal);
}

void IosStation::SetPagesModal(bool modal) {
  if (modal) {
    currentPage = kIosPageSetOpen;
    if (settings.immediateMode) modal = false;
  }
  SetPanelModal(kIosMainPagePanel, modal);
  for (int n = 0; n < kIosNumberedPages; ++n)
    if (Shown(PageName(n).c_str())) SetPanelModal(PageName(n), modal);
}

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
  if (popupEntryControl.IsOn()) {
    if (Shown(kIosNumberPanel)) return panels->EditText(kIosNumberPanel, activeField.c_str(), 10);
    if (Shown(kIosIdentPanel)) return panels->EditText(kIosIdentPanel, editField.c_str(), 10);
  }
  return panels->EditText(panel.c_str(), activeField.c_str(), 15);
}

void IosStation::InitPanelFields(const std::string& panel) {
  if (!panels || !Shown(panel.c_str())) return;
  const auto entry = panelEntries.find(panel);
  if (entry == panelEntries.end() || entry->second == 1) return;
  for (const std::string& f : panels->EditFields(panel.c_str())) {
    const auto t = editTexts.find(f);
    if (t == editTexts.end()) continue;
    WriteField(panel, f.c_str(), t->second);
    if (panel == PageName(0)) panels->SetEditText(PageName(3).c_str(), f.c_str(), t->second.c_str());
    if (const auto n = pageNames.find(f); n != pageNames.end()) n->second = 1;
  }
  SetUpPageControls(panel);
  entry->second = 1;
}

namespace {

// The mass fields with the field definitions that offer them.
struct MassDefinition {
  const char* field;
  int32_t definition;
};
constexpr MassDefinition kMassDefinitions[3] = {
    {kIosMassField1, kIosFieldGross}, {kIosMassField2, kIosFieldZeroFuel}, {kIosMassField3, kIosFieldFuel}};

std::string EditorButton(const char* field) { return std::string(field) + kIosEditorSuffix; }

}  // namespace

void IosStation::UpdateMassLimits() {
  if (!panels) return;
  for (int k = 0; k < 3; ++k) {
    if (!IosFieldOn(fields[kMassDefinitions[k].definition])) continue;
    const std::string text =
        TextFormat(kIosRangeFormat, IosPrintInt(settings.formats.mass, Whole(in.envMassLimits[k][0])).c_str(),
                   IosPrintInt(settings.formats.mass, Whole(in.envMassLimits[k][1])).c_str());
    if (TextEqualNoCase(text, massLimitTexts[k])) continue;
    for (int page : {0, 3}) panels->SetText(PageName(page).c_str(), kIosMassLimitLines[k], text.c_str());
    massLimitTexts[k] = text;
  }
}

int32_t IosStation::SetUpPageControls(const std::string& panel) {
  if (!panels || panel.empty()) return 0;
  const char* p = panel.c_str();
  if (IosFieldOn(fields[kIosFieldLeverPair])) {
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
  ApplyFieldDefinitions(panel, nullptr, nullptr);
  return 1;
}

void IosStation::ApplyFieldDefinitions(const std::string& panel, const char* hotspot, const char* line) {
  if (!panels) return;
  const auto apply = [&](const IosOptionEntry& e, const std::string& on, const char* name, const char* text) {
    std::string& shown = definitionTexts[on + "." + text];
    if (shown != e.longText) {
      panels->SetText(on.c_str(), text, e.longText);
      shown = e.longText;
    }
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
  for (int32_t d = 0; d < kIosGenericFields && fields[d].label[0]; ++d) {
    const IosOptionEntry& e = fields[d];
    bool bound = false;
    for (int32_t i = 0; i < bindingCount && !bound; ++i)
      bound = bindings[i] && TextEqualNoCase(bindings[i]->name, e.label);
    if (!bound) continue;
    if (hotspot && TextEqualNoCase(hotspot, e.label))
      apply(e, panel, hotspot, line ? line : hotspot);
    else if (TextEqualNoCase(e.label, kIosPopupEntryHotspot))
      apply(e, kIosMainPagePanel, kIosPopupEntryHotspot, kIosPopupEntryLine);
  }
}

void IosStation::ShowElement(const std::string& panel, const char* element, int32_t state) {
  const std::string key = panel + "." + element;
  const auto it = elementStates.find(key);
  if (it != elementStates.end() && it->second == state) return;
  elementStates[key] = state;
  panels->SetHotspotState(panel.c_str(), element, state, -1);
}

// ---------------------------------------------------------------- page set

int32_t IosStation::PageSet(int32_t mode) {
  if (!panels) return 0;
  if (mode == 0) {
    int w = 0, h = 0;
    if (!panels->PanelExists(kIosMainPagePanel) || !panels->PanelSize(kIosMainPagePanel, &w, &h)) return 0;
    int pageHeight = -1;
    for (int n = 0; n < kIosPages && pageHeight < 0; ++n) {
      int pw = 0, ph = 0;
      if (panels->PanelExists(PageName(n).c_str()) && panels->PanelSize(PageName(n).c_str(), &pw, &ph))
        pageHeight = ph;
    }
    const int x = settings.areaLeft + (settings.areaWidth - w) / 2;
    const int y = settings.areaTop + (settings.areaHeight - (pageHeight >= 0 ? h + pageHeight : h)) / 2;
    if (!panels->OpenAt(kIosMainPagePanel, x, y, w, h)) return 0;
    SetPanelModal(kIosMainPagePanel, true);
    // Every tab unselected; the page step marks the one it shows.
    for (int n = 0; n < kIosPages; ++n)
      panels->SetHotspotState(kIosMainPagePanel, PageButton(n).c_str(), 1, -1);
    for (int n : {0, 3})
      panels->SetText(PageName(n).c_str(), kIosMassUnitLine,
                      settings.massUnitOption ? "Masses in kilograms" : "Masses in pounds");
    // The limits again: the pages may have been loaded after they were last written.
    for (std::string& t : massLimitTexts) t.clear();
    UpdateMassLimits();
    pageSelector[0].SetState(1);
    if (Is(currentPageButton, PageButton(0).c_str())) currentPageButton.clear();
    if (Is(currentPagePanel, PageName(0).c_str())) currentPagePanel.clear();
    panelEntries.clear();
    for (int n = 0; n < kIosPages; ++n)
      if (panels->PanelExists(PageName(n).c_str())) panelEntries[PageName(n)] = 0;
    const IosFormats& f = settings.formats;
    editTexts.clear();
    editTexts[kIosMassField1] = IosPrintInt(f.mass, Whole(in.envMass1));
    editTexts[kIosMassField2] = IosPrintInt(f.mass, Whole(in.envMass2));
    editTexts[kIosMassField3] =
        in.envMass3 >= kIosFuelShownFrom ? IosPrintInt(f.mass, Whole(in.envMass3)) : "";
    editTexts[kIosLayerAltitudeField] = IosPrintInt(f.integer, out.weatherTableA[1]);
    editTexts[kIosLayerDirectionField] = IosPrintInt(f.integer, out.weatherTableB[1]);
    editTexts[kIosLayerSpeedField] = IosPrintInt(f.integer, out.weatherTableC[1]);
    editTexts[kIosSurfaceDirectionField] = IosPrintInt(f.integer, out.weatherTableB[0]);
    editTexts[kIosSurfaceSpeedField] = IosPrintInt(f.integer, out.weatherTableC[0]);
    editTexts[kIosIsaField] = IosPrintInt(f.integer, out.weatherInt);
    editTexts[kIosInHgField] = IosPrintReal(f.inHg, out.pressureInHg);
    editTexts[kIosHpaField] = IosPrintReal(f.pressure, out.pressureInHg * kIosInHgToHpa);
    editTexts[kIosPaField] = IosPrintReal(f.pressure, out.pressureInHg * kIosInHgToPa);
    editTexts[kIosFurtherValueField] = Number(out.furtherFieldValue);
    for (const char* e : kIosEntryFields) editTexts[e] = "";
    elementStates.clear();
    entryValid = 1;
    activeField.clear();
    editField.clear();
    currentPage = kIosPageSetOpen;
    KeepPageValues();
    return 1;
  }
  // Over an option page, accept and cancel only close that page.
  if ((mode == 2 || mode == 3) && currentPage == kIosOptionPageA) return optionPages.PageA(3);
  if ((mode == 2 || mode == 3) && currentPage == kIosOptionPageB) return optionPages.PageB(3);
  if (mode == 2) {
    if (!activeField.empty() && !FindShownPage().empty() &&
        !CommitField(FindShownPage().c_str(), activeField.c_str()))
      return 0;
    pageValuesAtOpen.kept = false;
    // A field left blank keeps its value.
    const auto read = [&](const std::string& page, const char* field, double* v, bool integer) {
      const std::string t = Trim(panels->EditText(page.c_str(), field, 19));
      if (t.empty()) return false;
      *v = integer ? IosLeadingInt(t) : IosLeadingReal(t);
      return true;
    };
    const char* masses[3] = {kIosMassField1, kIosMassField2, kIosMassField3};
    double v = 0;
    for (int page : {0, 3}) {
      if (!Shown(PageName(page).c_str())) continue;
      for (int i = 0; i < 3; ++i) {
        if (!read(PageName(page), masses[i], &v, false)) continue;
        v = MassIn(v);
        if (i == 0) out.massValue1 = v;
        if (i == 1) out.massValue2 = v;
        if (i == 2) out.massValue3 = v;
      }
    }
    if (Shown(PageName(3).c_str()))
      for (int i = 0; i < 3; ++i)
        if (read(PageName(3), kIosFurtherFields[i], &v, false)) out.editorValues3[i] = MassIn(v);
    const std::string weather = PageName(4);
    if (Shown(weather.c_str())) {
      const char* ints[] = {kIosLayerAltitudeField, kIosLayerDirectionField, kIosSurfaceDirectionField,
                            kIosLayerSpeedField, kIosSurfaceSpeedField};
      for (const char* field : ints)
        if (read(weather, field, &v, false)) SetWeatherInt(out, field, Whole(v));
      if (read(weather, kIosIsaField, &v, true)) out.weatherInt = Whole(v);
      if (read(weather, kIosInHgField, &v, false)) {
        const IosPressure p = IosPressureFrom(IosPressureUnit::kInHg, v);
        out.pressureInHg = p.inHg;
        out.pressureHpa = p.hPa;
        out.pressurePa = p.pa;
      }
    }
    CloseAllPages();
    entryValid = 1;
    editField.clear();
    activeField.clear();
    currentPage = -1;
    panelEntries.clear();
    return 1;
  }
  if (mode == 3) {
    TakeBackPageValues();
    CloseAllPages();
    entryValid = 1;
    editField.clear();
    activeField.clear();
    panelEntries.clear();
    currentPage = -1;
    return 1;
  }
  return 0;
}

void IosStation::PageSelection() {
  for (int i = 0; i < kIosPages; ++i) {
    if (!pageSelector[i].IsOn()) continue;
    const std::string button = PageButton(i);
    if (Is(currentPageButton, button.c_str())) break;
    if (!currentPageButton.empty())
      panels->SetHotspotState(kIosMainPagePanel, currentPageButton.c_str(), 1, -1);
    panels->SetHotspotState(kIosMainPagePanel, button.c_str(), 0, -1);
    currentPageButton = button;
    const std::string page = PageName(i);
    int w = 0, h = 0;
    if (!panels->PanelExists(page.c_str()) || !panels->PanelSize(page.c_str(), &w, &h)) continue;
    SetUpPageControls(page);
    // Immediate mode takes entries as they are made: the accept button may go.
    if (settings.immediateMode) {
      if (!IosFieldOn(fields[kIosFieldPagesAccept]))
        panels->HotspotHide(kIosPagesAcceptHotspot, true);
      else if (fields[kIosFieldPagesAccept].secondFlag == 0)
        panels->HotspotEnable(kIosMainPagePanel, kIosPagesAcceptHotspot, false);
    }
    const int x = settings.areaLeft + (settings.areaWidth - w) / 2;
    int y = settings.areaTop + (settings.areaHeight - h) / 2;
    int main[4] = {};
    if (panels->PanelScreenRect(kIosMainPagePanel, main)) y = main[3];
    if (!currentPagePanel.empty() && Shown(currentPagePanel.c_str())) {
      panels->SetModal(currentPagePanel.c_str(), false);
      panels->Close(currentPagePanel.c_str());
    }
    currentPagePanel = page;
    panels->OpenAt(page.c_str(), x, y, w, h);
    InitPanelFields(page);
    const char* masses[3] = {kIosMassField1, kIosMassField2, kIosMassField3};
    const double values[3] = {in.envMass1, in.envMass2, in.envMass3};
    const std::vector<std::string> pageFields = panels->EditFields(page.c_str());
    for (int m = 0; m < 3; ++m)
      for (const std::string& f : pageFields)
        if (Is(f, masses[m])) WriteField(page, masses[m], IosPrintReal(settings.formats.pressure, values[m]));
    lastTabIndex = i;
    entryValid = 1;
    editField.clear();
    activeField.clear();
    SetPanelModal(page, true);
    currentPage = kIosPageSetOpen;
  }
}

void IosStation::FieldWalk(const std::string& p) {
  for (const std::string& f : panels->EditFields(p.c_str())) {
    if (!panels->EditFocused(p.c_str(), f.c_str())) {
      if (!activeField.empty() && Is(activeField, f.c_str())) {
        if (CommitField(p.c_str(), activeField.c_str()))
          activeField.clear();
        else
          FocusField(p, activeField);
      }
      continue;
    }
    if (panels->TakeEditEnter(p.c_str(), f.c_str())) {
      if (CommitField(p.c_str(), f.c_str())) {
        panels->FocusPanel(p.c_str());
        editField.clear();
        activeField.clear();
        panels->ClearEditFocus(p.c_str(), f.c_str());
      }
      return;
    }
    if (in.panelKeyPending) {
      if (in.panelKeyCode == 13) {
        PageSet(2);
        if (!Shown(kIosMainPagePanel)) return;
      } else if (in.panelKeyCode == 27) {
        panels->UndoEdit(p.c_str(), f.c_str());
      }
    } else if (in.keyEsc) {
      panels->UndoEdit(p.c_str(), f.c_str());
    }
    if (!activeField.empty() && !Is(activeField, f.c_str())) {
      if (CommitField(p.c_str(), activeField.c_str())) {
        editField = activeField = f;
        FocusField(p, f);
      } else {
        FocusField(p, activeField);
      }
    } else if (!activeField.empty()) {
      CheckFieldChange();
    } else {
      editField = activeField = f;
      FocusField(p, f);
    }
    return;
  }
}

void IosStation::PopupEntry(const std::string& p) {
  const bool on = popupEntryControl.IsOn();
  if (on) {
    for (const std::string& f : panels->EditFields(p.c_str())) {
      if (!panels->EditFocused(p.c_str(), f.c_str())) continue;
      panels->FocusPanel(p.c_str());
      panels->ClearEditFocus(p.c_str(), f.c_str());
      if (const IosValueField* v = ValueField(f); v && v->editorType != 0) Command(v->editorType);
      break;
    }
  }
  // The fields and their editor buttons change only with the switch or the page.
  if (popupApplied == (on ? 1 : 0) && popupAppliedPage == p) return;
  popupApplied = on ? 1 : 0;
  popupAppliedPage = p;
  for (const FieldRow& r : kFields) {
    if (!r.field.editorButton) continue;
    bool usable = true;
    for (const MassDefinition& m : kMassDefinitions)
      if (Is(r.field.name, m.field)) usable = IosFieldUsable(fields[m.definition]);
    if (!usable) continue;
    if (!on) panels->EnableEdit(p.c_str(), r.field.name, true);
    panels->HotspotEnable(p.c_str(), EditorButton(r.field.name).c_str(), on);
  }
}

void IosStation::PageOptions(const std::string& p) {
  if (IosFieldOn(fields[kIosFieldPopupLamp]))
    ShowElement(p, kIosKeypadLamp, popupEntryControl.IsOn() ? 1 : 0);
  if (IosFieldUsable(fields[kIosFieldLeverPair])) {
    if (leverAutoControl.IsOn()) {
      stationFlag882 = 0;
      leverTraineeControl.SetState(0);
      panelCommandFlag = 1;
    } else if (leverTraineeControl.IsOn()) {
      stationFlag882 = 1;
      leverAutoControl.SetState(0);
      panelCommandFlag = 0;
    }
    ShowElement(p, kIosLeverAutoHotspot, stationFlag882 ? 0 : 1);
    ShowElement(p, kIosLeverTraineeHotspot, stationFlag882);
  }
  if (IosFieldUsable(fields[kIosFieldSecondPair])) {
    if (optionBOnControl.IsOn()) {
      stationFlag881 = 1;
      optionBOffControl.SetState(0);
    } else if (optionBOffControl.IsOn()) {
      stationFlag881 = 0;
      optionBOnControl.SetState(0);
    }
    ShowElement(p, kIosOptionBOnHotspot, stationFlag881);
    ShowElement(p, kIosOptionBOffHotspot, stationFlag881 ? 0 : 1);
  }
  if (IosFieldUsable(fields[kIosFieldGroundD])) {
    IosControl& d = groundSwitch[3];
    uint8_t& flag = stationBytes[3];
    if (d.IsOn()) {
      flag = flag ? 0 : 1;
      d.displayValue = flag;
    } else if (flag && in.aeroAirspeed > 0) {
      d.displayValue = 0;
      flag = 0;
    } else {
      d.displayValue = flag;
    }
  }
  if (IosFieldOn(fields[kIosFieldGroundE])) {
    IosControl& e = groundSwitch[4];
    if (!e.IsOn()) {
      e.displayValue = 0;
    } else if (pageMode > 2) {
      e.displayValue = 0;
      e.SetState(0);
    } else {
      e.displayValue = 1;
    }
  }
}

int32_t IosStation::PollPageSet() {
  if (!panels) return 1;
  if (entryValid) PageSelection();
  if (IsMassEditor(currentPage)) {
    MassEditor(kIosEditorPoll);
  } else if (IsWeatherEditor(currentPage)) {
    WeatherEditor(kIosEditorPoll);
  } else if (currentPage == 30) {
    AirportRepositionEditor(kIosEditorPoll);
  } else if (currentPage == 31) {
    NavaidRepositionEditor(kIosEditorPoll);
  } else if (currentPage == 35) {
    if (Shown(kIosIdentPanel)) RefAirportEditor(kIosEditorPoll);
  } else if (currentPage == kIosValuePage[0] || currentPage == kIosValuePage[1]) {
    optionValues.Page(currentPage == kIosValuePage[0] ? 0 : 1, IosOptionValuePages::kPoll);
  } else if (const std::string p = FindShownPage(); !p.empty()) {
    if (!Is(p, currentPagePanel.c_str())) {
      // Shown by another routine: its selector becomes the current one.
      if (currentPageButton.empty()) currentPageButton = PageButton(0);
      panels->SetHotspotState(kIosMainPagePanel, currentPageButton.c_str(), 1, -1);
      for (int i = 0; i < kIosPages; ++i) {
        if (!Is(p, PageName(i).c_str())) continue;
        panels->SetHotspotState(kIosMainPagePanel, PageButton(i).c_str(), 0, -1);
        currentPageButton = PageButton(i);
        lastTabIndex = i;
      }
      SetPanelModal(kIosMainPagePanel, true);
      SetPanelModal(p, true);
      currentPagePanel = p;
    }
    FieldWalk(p);
    if (fields[kIosFieldPressurePa].secondFlag == 0) panels->EnableEdit(p.c_str(), kIosPaField, false);
  }
  if (const std::string p = FindShownPage(); !p.empty()) {
    PopupEntry(p);
    PageOptions(p);
  }
  return 1;
}

// ---------------------------------------------------------------- commit

int32_t IosStation::CheckIntRange(int32_t value, double minimum, double maximum, const char* label) {
  return CheckRealRange(value, minimum, maximum, label);
}

int32_t IosStation::CheckRealRange(double value, double minimum, double maximum, const char* label) {
  // The maximum is rounded first: 0..99.6 takes 100.
  const double top = IosSignedRound(maximum);
  if (value >= minimum - kRangeTolerance && value <= top) return 1;
  if (panels) {
    const std::string text =
        TextFormat(kRangeText, TextFormat(kRangeLabel, label ? label : "").c_str(),
                   TextFormat(kIosRangeFormat, Number(minimum).c_str(), Number(top).c_str()).c_str());
    panels->MessageBox(text.c_str(), kIosBoxCaption, kIosBoxWarning);
  }
  return 0;
}

int32_t IosStation::CommitValue(const std::string& page, const std::string& field, double v) {
  const IosFormats& f = settings.formats;
  const auto flag = pageNames.find(field);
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
      WriteField(page, masses[i], IosPrintInt(f.mass, static_cast<int64_t>(v)));
      return 1;
    }
    const double* limits = in.envMassLimits[i];
    if (changed && limits[1] > limits[0]) {
      const FieldRow* row = RowOfType(ValueField(masses[i])->editorType);
      const std::string label =
          TextFormat("%s (%s)", row->title, settings.massUnitOption ? kUnitKg : kUnitLb);
      if (!CheckRealRange(v, limits[0], limits[1], label.c_str())) return 0;
    }
    const double value = settings.massUnitOption ? IosSignedRound(v * kIosKgToLb) : v * settings.envScale;
    int32_t* counters[3] = {&mass1SetFrames, &mass2SetFrames, &mass3SetFrames};
    if (i == 0) out.massValue1 = value;
    if (i == 1) out.massValue2 = value;
    if (i == 2) out.massValue3 = value;
    *counters[i] = requestFrames + 1;
    WriteField(page, masses[i], IosPrintInt(f.mass, static_cast<int64_t>(v)));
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
    const int32_t n = Whole(v);
    int32_t valid = 1;
    if (changed) {
      valid = range(i.limit, n);
      if (valid) {
        SetWeatherInt(out, i.field, n);
        weatherSetFrames = requestFrames;
      }
    }
    if (valid) WriteField(page, i.field, IosPrintInt(f.integer, n));
    return valid;
  }
  struct Pressure {
    const char* field;
    IosLimit limit;
    IosPressureUnit unit;
  };
  const Pressure pressures[] = {{kIosInHgField, kIosLimitInHg, IosPressureUnit::kInHg},
                                {kIosHpaField, kIosLimitHpa, IosPressureUnit::kHpa},
                                {kIosHpaEntryField, kIosLimitHpa, IosPressureUnit::kHpa},
                                {kIosPaField, kIosLimitPa, IosPressureUnit::kPa}};
  for (const Pressure& pr : pressures) {
    if (!Is(field, pr.field)) continue;
    int32_t valid = 1;
    const IosPressure p = IosPressureFrom(pr.unit, v);
    if (changed) {
      valid = range(pr.limit, v);
      if (valid) {
        out.pressureInHg = p.inHg;
        out.pressureHpa = p.hPa;
        out.pressurePa = p.pa;
        weatherSetFrames = requestFrames;
      }
    }
    // The other two views are rewritten only when the value was taken: an
    // unchanged field left for another must not overwrite what is typed
    // there. The hPa entry field starts empty: left so, it rewrites nothing.
    if (valid && (changed || !Is(pr.field, kIosHpaEntryField))) {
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
    if (changed) {
      out.furtherFieldValue = v;
      furtherValueFrames = requestFrames;
    }
    return 1;
  }
  if (Is(field, kIosEntryFields[0])) {
    int32_t valid = 1;
    if (IsMassEditor(currentPage)) {
      WriteField(kIosNumberPanel, kIosEntryFields[0], IosPrintReal(f.pressure, v));
    } else if (const FieldRow* row = RowOfType(currentPage); row && IsWeatherEditor(currentPage)) {
      const IosLimit l = static_cast<IosLimit>(row->field.limit);
      // The pressures are checked as typed: 31.9 inHg is above 31.
      const bool real = currentPage == 29 || currentPage == 45 || currentPage == 46;
      if (changed) valid = range(l, real ? v : std::trunc(v));
      if (valid) {
        // The pressures keep their decimals: the editor's accept reads this text back.
        const std::string text = currentPage == 29 ? IosPrintReal(f.inHg, v)
                                 : real            ? IosPrintReal(f.entry, v)
                                        : IosPrintInt(f.integer, static_cast<int64_t>(std::trunc(v)));
        panels->SetEditText(kIosNumberPanel, kIosEntryFields[0], text.c_str());
        lastEntryTexts[0] = text;
        weatherSetFrames = requestFrames;
      }
    }
    return valid;
  }
  return 1;
}

int32_t IosStation::CommitField(const char* panel, const char* field) {
  if (field && field[0]) activeField = field;
  if (activeField.empty()) {
    activeField = editField;
    return entryValid;
  }
  if (!panels) return 1;
  const std::string page = panel ? std::string(panel) : FindShownPage();
  if (page.empty()) return 1;
  bool has = false;
  std::string name;
  for (const std::string& f : panels->EditFields(page.c_str()))
    if (!has && Is(f, activeField.c_str())) has = true, name = f;
  if (!has) return 1;
  const auto flag = pageNames.find(name);
  if (flag == pageNames.end()) return 1;
  const std::string text = GetActiveFieldText(page);
  // Typed and left within one frame, before the change check saw it: still a change.
  if (flag->second != 0) {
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
    flag->second = 1;
    numberRefusedField.clear();
    activeField = editField;
  } else {
    FocusField(page, name);
    editField = activeField;
    flag->second = 0;
  }
  return entryValid;
}

bool IosStation::RefuseNumber(const std::string& page, const std::string& field, const std::string& last,
                              unsigned icon) {
  // One box for the letters typed in one visit of a field, not one per key.
  if (numberRefusedField != page + "." + field) {
    panels->MessageBox(
        TextFormat(kNotANumber, panels->EditText(page.c_str(), field.c_str(), 20).c_str()).c_str(),
        kIosBoxCaption, icon);
    numberRefusedField = page + "." + field;
  }
  panels->SetEditText(page.c_str(), field.c_str(), last.c_str());
  FocusField(page, field);
  return false;
}

bool IosStation::CheckFieldChange() {
  if (!panels) return false;
  const std::string page = FindShownPage();
  if (page.empty()) return false;
  bool changed = false;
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
    if (Is(activeField, kIosFurtherValueField)) return FurtherValueChange(page);
    const IosValueField* field = ValueField(activeField);
    if (!field) return false;
    const std::string name = field->name;
    const std::string text = Trim(panels->EditText(page.c_str(), name.c_str(), 20));
    const bool number = IosIsNumberText(text);
    const bool mass = Is(name, kIosMassField1) || Is(name, kIosMassField2) || Is(name, kIosMassField3);
    const bool pressure = Is(name, kIosInHgField) || Is(name, kIosHpaField) || Is(name, kIosPaField) ||
                          Is(name, kIosHpaEntryField);
    std::string& last = pressure ? pressureText : lastFieldTexts[name];
    if (!number) {
      RefuseNumber(page, name, last);
    } else if (mass) {
      // Masses are taken whatever they hold.
    } else if (pressure) {
      const double v = IosLeadingReal(text);
      if (v != IosLeadingReal(last)) {
        changed = true;
        last = text;
        const IosFormats& f = settings.formats;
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
  if (changed)
    if (const auto f = pageNames.find(editField); f != pageNames.end() && f->second == 1) f->second = 0;
  return changed;
}

// The further value while typed: a number that differs from the last one
// taken is a change; anything else is refused and the last one comes back.
bool IosStation::FurtherValueChange(const std::string& page) {
  std::string& last = lastFieldTexts[kIosFurtherValueField];
  const std::string text = Trim(panels->EditText(page.c_str(), kIosFurtherValueField, 20));
  if (!IosIsNumberText(text)) return RefuseNumber(page, kIosFurtherValueField, last, kIosBoxError);
  if (IosFieldNumber(text) == IosFieldNumber(Trim(last))) return false;
  last = text;
  if (const auto f = pageNames.find(editField); f != pageNames.end() && f->second == 1) f->second = 0;
  return true;
}

// ---------------------------------------------------------------- editors

int32_t IosStation::OpenEditor(int32_t type, const std::string& title, const std::string& unit) {
  if (IsMassEditor(type)) return MassEditor(kIosEditorOpen, title, unit);
  if (IsWeatherEditor(type)) return WeatherEditor(kIosEditorOpen, title, unit);
  if (type == 30) return AirportRepositionEditor(kIosEditorOpen);
  if (type == 31) return NavaidRepositionEditor(kIosEditorOpen);
  if (type == 35) return RefAirportEditor(kIosEditorOpen);
  return 0;
}

void IosStation::NumberEditorClose() {
  refusedField.clear();
  numberRefusedField.clear();
  panels->SetModal(kIosNumberPanel, false);
  panels->Close(kIosNumberPanel);
  if (Shown(kIosMainPagePanel)) {
    SetPagesModal(true);
    entryValid = 1;
    editField.clear();
    activeField.clear();
    currentPage = kIosPageSetOpen;
  }
}

void IosStation::NumberEditorCancel() {
  if (const auto f = pageNames.find(activeField); f != pageNames.end()) f->second = 1;
  NumberEditorClose();
}

int32_t IosStation::MassEditor(int32_t mode, const std::string& title, const std::string& unit) {
  if (!panels) return 0;
  if (mode != kIosEditorOpen && !Shown(kIosNumberPanel)) return 0;
  const char* entry = kIosEntryFields[0];
  switch (mode) {
    case kIosEditorOpen: {
      if (!panels->PanelExists(kIosNumberPanel)) return 1;
      panels->ClearTexts(kIosNumberPanel);
      panels->SetText(kIosNumberPanel, kIosNumberTitleLine, title.c_str());
      panels->SetText(kIosNumberPanel, kIosNumberUnitLine, unit.c_str());
      if (Shown(kIosNumberPanel)) {
        FocusField(kIosNumberPanel, entry);
        return 1;
      }
      if (!panels->OpenCentred(kIosNumberPanel, settings.areaLeft, settings.areaTop, settings.areaWidth,
                               settings.areaHeight))
        return 1;
      if (const std::string page = FindShownPage(); !page.empty()) {
        std::string text = Trim(panels->EditText(page.c_str(), editField.c_str(), 19));
        if (text.empty()) text = IosPrintReal(settings.formats.inHg, 0.0);
        panels->ShowEdit(kIosNumberPanel, entry, true);
        for (int i = 1; i < 4; ++i) panels->ShowEdit(kIosNumberPanel, kIosEntryFields[i], false);
        panels->SetEditText(kIosNumberPanel, entry, text.c_str());
        lastEntryTexts[0] = text;
      }
      entryFresh = true;
      panels->FocusEdit(kIosNumberPanel, entry, false);
      FocusField(kIosNumberPanel, entry);
      editField = entry;
      SetPanelModal(kIosNumberPanel, true);
      SetPagesModal(false);
      return 1;
    }
    case kIosEditorAccept: {
      const std::string typed = Trim(panels->EditText(kIosNumberPanel, entry, 9));
      const std::string page = FindShownPage();
      if (page.empty()) {
        panels->SetModal(kIosNumberPanel, false);
        panels->Close(kIosNumberPanel);
        return 1;
      }
      const FieldRow* row = RowOfType(currentPage);
      if (row) {
        editField = activeField = row->field.name;
        // Reprinted as an integer before it is read: 12.9 is 12.
        const std::string text = IosPrintInt(settings.formats.mass, IosLeadingInt(typed));
        WriteField(page, row->field.name, text);
        const double value = MassIn(IosLeadingReal(text));
        if (currentPage == 17) out.massValue1 = value, mass1SetFrames = requestFrames + 1;
        if (currentPage == 18) out.massValue2 = value, mass2SetFrames = requestFrames + 1;
        if (currentPage == 19) out.massValue3 = value, mass3SetFrames = requestFrames + 1;
        DeriveMasses(page, currentPage - 17);
      }
      NumberEditorClose();
      return 1;
    }
    case kIosEditorCancel:
      NumberEditorCancel();
      return 1;
    case kIosEditorClose:
      NumberEditorClose();
      return 1;
    default:
      break;
  }
  if (in.panelKeyPending) {
    if (in.panelKeyCode == 13) MassEditor(kIosEditorAccept);
    if (in.panelKeyCode == 27) MassEditor(kIosEditorCancel);
    return 1;
  }
  if (in.keyEsc) return MassEditor(kIosEditorCancel);
  for (const std::string& f : panels->EditFields(kIosNumberPanel)) {
    if (!panels->TakeEditEnter(kIosNumberPanel, f.c_str())) continue;
    MassEditor(kIosEditorAccept);
    break;
  }
  return 1;
}

int32_t IosStation::WeatherEditor(int32_t mode, const std::string& title, const std::string& unit) {
  if (!panels) return 0;
  if (mode != kIosEditorOpen && !Shown(kIosNumberPanel)) return 0;
  const char* entry = kIosEntryFields[0];
  switch (mode) {
    case kIosEditorOpen: {
      if (!panels->PanelExists(kIosNumberPanel)) return 1;
      panels->ClearTexts(kIosNumberPanel);
      panels->SetText(kIosNumberPanel, kIosNumberTitleLine, title.c_str());
      panels->SetText(kIosNumberPanel, kIosNumberUnitLine, unit.c_str());
      if (!panels->OpenCentred(kIosNumberPanel, settings.areaLeft, settings.areaTop, settings.areaWidth,
                               settings.areaHeight))
        return 1;
      if (const std::string page = FindShownPage(); !page.empty()) {
        std::string text = Trim(panels->EditText(page.c_str(), editField.c_str(), 19));
        if (text.empty()) text = IosPrintReal(settings.formats.inHg, 0.0);
        panels->ShowEdit(kIosNumberPanel, entry, true);
        for (int i = 1; i < 4; ++i) panels->ShowEdit(kIosNumberPanel, kIosEntryFields[i], false);
        panels->SetEditText(kIosNumberPanel, entry, text.c_str());
        // The entry starts as the page's value: whatever else is typed is
        // checked against this field's limits, not taken as unchanged.
        lastEntryTexts[0] = text;
        pageNames[entry] = 1;
        entryFresh = true;
        panels->FocusEdit(kIosNumberPanel, entry, false);
      }
      SetPanelModal(kIosNumberPanel, true);
      SetPagesModal(false);
      return 1;
    }
    case kIosEditorAccept: {
      const std::string typed = Trim(panels->EditText(kIosNumberPanel, entry, 9));
      const std::string page = FindShownPage();
      if (page.empty()) {
        panels->SetModal(kIosNumberPanel, false);
        panels->Close(kIosNumberPanel);
        return 1;
      }
      if (!CommitField(kIosNumberPanel, entry)) return 0;
      const FieldRow* row = RowOfType(currentPage);
      if (!row) {
        NumberEditorClose();
        return 1;
      }
      const IosFormats& f = settings.formats;
      editField = row->field.name;
      std::string text = typed;
      if (currentPage == 28) text = IosPrintInt(f.integer, IosLeadingInt(typed));
      if (currentPage == 29) text = IosPrintReal(f.inHg, IosLeadingReal(typed));
      if (currentPage == 45 || currentPage == 46) text = IosPrintReal(f.entry, IosLeadingReal(typed));
      WriteField(page, row->field.name, text);
      if (page == PageName(0)) panels->SetEditText(PageName(3).c_str(), row->field.name, text.c_str());
      if (page == PageName(3)) panels->SetEditText(PageName(0).c_str(), row->field.name, text.c_str());
      const int32_t n = IosLeadingInt(text);
      const double x = IosLeadingReal(text);
      switch (currentPage) {
        case 23:
          out.weatherTableA[1] = n;
          break;
        case 24:
          out.weatherTableB[1] = n;
          break;
        case 25:
          out.weatherTableC[1] = n;
          break;
        case 26:
          out.weatherTableB[0] = n;
          break;
        case 27:
          out.weatherTableC[0] = n;
          break;
        case 28:
          out.weatherInt = n;
          break;
        default: {
          const IosPressureUnit from = currentPage == 29   ? IosPressureUnit::kInHg
                                       : currentPage == 45 ? IosPressureUnit::kHpa
                                                           : IosPressureUnit::kPa;
          const IosPressure p = IosPressureFrom(from, x);
          out.pressureInHg = p.inHg;
          out.pressureHpa = p.hPa;
          out.pressurePa = p.pa;
          if (currentPage != 45) WriteField(page, kIosHpaField, IosPrintReal(f.pressure, p.hPa));
          if (currentPage != 29) WriteField(page, kIosInHgField, IosPrintReal(f.inHg, p.inHg));
          if (currentPage != 46) WriteField(page, kIosPaField, IosPrintReal(f.pressure, p.pa));
        }
      }
      weatherSetFrames = requestFrames;
      NumberEditorClose();
      return 1;
    }
    case kIosEditorCancel:
      NumberEditorCancel();
      return 1;
    case kIosEditorClose:
      NumberEditorClose();
      return 1;
    default:
      break;
  }
  if (in.panelKeyPending) {
    if (in.panelKeyCode == 13) WeatherEditor(kIosEditorAccept);
    if (in.panelKeyCode == 27) WeatherEditor(kIosEditorCancel);
    return 1;
  }
  if (in.keyEsc) return WeatherEditor(kIosEditorCancel);
  std::string focused;
  for (const std::string& f : panels->EditFields(kIosNumberPanel))
    if (focused.empty() && panels->EditFocused(kIosNumberPanel, f.c_str())) focused = f;
  if (focused.empty()) return 1;
  const auto take = [&] {
    editField = activeField = focused;
    FocusField(kIosNumberPanel, focused);
  };
  if (panels->TakeEditEnter(kIosNumberPanel, focused.c_str())) {
    if (CommitField(kIosNumberPanel, focused.c_str())) {
      panels->FocusPanel(kIosNumberPanel);
      WeatherEditor(kIosEditorAccept);
      editField.clear();
      activeField.clear();
      panels->ClearEditFocus(kIosNumberPanel, focused.c_str());
    }
  } else if (!activeField.empty() && !Is(activeField, focused.c_str())) {
    if (CommitField(kIosNumberPanel, activeField.c_str()))
      take();
    else
      FocusField(kIosNumberPanel, activeField);
  } else if (!activeField.empty()) {
    CheckFieldChange();
  } else {
    take();
  }
  return 1;
}

// ---------------------------------------------------------------- keyboard

void IosStation::ResetFieldState() {
  if (!Shown(kIosMainPagePanel)) return;
  SetPagesModal(true);
  entryValid = 1;
  activeField.clear();
  editField.clear();
  currentPage = kIosPageSetOpen;
}

int32_t IosStation::KeyboardKey(int32_t position) {
  if (!panels || position < 0 || position >= kIosKeyboardKeys) return 0;
  if (position == kIosKeyEnter || position == kIosKeyEnter2) {
    int32_t r = 1;
    if (IsMassEditor(currentPage)) r = MassEditor(kIosEditorAccept);
    if (IsWeatherEditor(currentPage)) r = WeatherEditor(kIosEditorAccept);
    if (currentPage == 30) r = AirportRepositionEditor(kIosEditorAccept);
    if (currentPage == 31) r = NavaidRepositionEditor(kIosEditorAccept);
    if (currentPage == 35 && Shown(kIosIdentPanel)) return RefAirportEditor(kIosEditorAccept);
    if (currentPage == kIosValuePage[0] || currentPage == kIosValuePage[1])
      return optionValues.Page(currentPage == kIosValuePage[0] ? 0 : 1, IosOptionValuePages::kAccept);
    if (r == 0) return 0;
    ResetFieldState();
    return 1;
  }
  if (position == kIosKeyCancel) {
    if (IsMassEditor(currentPage)) return MassEditor(kIosEditorCancel);
    if (IsWeatherEditor(currentPage)) return WeatherEditor(kIosEditorCancel);
    if (currentPage == 30) return AirportRepositionEditor(kIosEditorCancel);
    if (currentPage == 31) return NavaidRepositionEditor(kIosEditorCancel);
    if (currentPage == 35 && Shown(kIosIdentPanel)) return RefAirportEditor(kIosEditorCancel);
    if (currentPage == kIosValuePage[0] || currentPage == kIosValuePage[1])
      return optionValues.Page(currentPage == kIosValuePage[0] ? 0 : 1, IosOptionValuePages::kCancel);
    if (const auto f = pageNames.find(activeField); f != pageNames.end()) f->second = 1;
    const char* popup = Shown(kIosIdentPanel)    ? kIosIdentPanel
                        : Shown(kIosNumberPanel) ? kIosNumberPanel
                                                 : nullptr;
    if (popup) {
      panels->SetModal(popup, false);
      panels->Close(popup);
    }
    ResetFieldState();
    return 1;
  }
  const int32_t code = IosKeyValue(position);
  if (Shown(kIosIdentPanel)) {
    panels->SendEditKey(kIosIdentPanel,
                        currentPage == 30 || currentPage == 35 ? kIosEntryFields[1] : editField.c_str(),
                        code);
    return 1;
  }
  // The value shown on opening is selected: the first character typed
  // replaces it, as it would typed on the PC keyboard (clicking a key takes
  // the selection away from the field).
  const bool character = code >= 0 && code < 0x10000 && code != 8;
  if (Is(editField, kIosEntryFields[0])) {
    if (entryFresh && character) panels->SetEditText(kIosNumberPanel, kIosEntryFields[0], "");
    entryFresh = false;
  }
  panels->SendEditKey(kIosNumberPanel, editField.c_str(), code);
  return 1;
}

// ---------------------------------------------------------------- live fields

void IosStation::RefreshLiveFields() {
  if (!panels) return;
  if (pageMode >= 1 && pageMode <= 6 && pageMode != 5) {
    const std::string page = FindShownPage();
    if (!page.empty() && !(editField.size() && panels->EditFocused(page.c_str(), editField.c_str()))) {
      struct Live {
        const char* field;
        double value;
        bool held;
        int kind;  // 0 integer, 1 inHg, 2 pressure
      };
      const bool weatherHeld = weatherSetFrames != 0;
      const Live live[] = {{kIosLayerAltitudeField, double(out.weatherTableA[1]), weatherHeld, 0},
                           {kIosLayerDirectionField, double(out.weatherTableB[1]), weatherHeld, 0},
                           {kIosLayerSpeedField, double(out.weatherTableC[1]), weatherHeld, 0},
                           {kIosSurfaceDirectionField, double(out.weatherTableB[0]), weatherHeld, 0},
                           {kIosSurfaceSpeedField, double(out.weatherTableC[0]), weatherHeld, 0},
                           {kIosIsaField, double(out.weatherInt), weatherHeld, 0},
                           {kIosInHgField, out.pressureInHg, weatherHeld, 1},
                           {kIosHpaField, out.pressureHpa, weatherHeld, 2},
                           {kIosPaField, out.pressurePa, weatherHeld, 2}};
      bool stop = false;
      for (const std::string& f : panels->EditFields(page.c_str())) {
        if (stop) break;
        for (const Live& l : live) {
          if (!Is(f, l.field)) continue;
          if (panels->EditFocused(page.c_str(), f.c_str())) break;
          const std::string text = panels->EditText(page.c_str(), f.c_str(), 20);
          if (IosLeadingInt(text) == static_cast<int64_t>(std::trunc(l.value))) break;
          if (l.held) {
            stop = true;
            break;
          }
          const auto flag = pageNames.find(l.field);
          if (flag != pageNames.end() && flag->second != 1) break;
          // Negative values (a wind from the south-west aloft is not one, an ISA
          // deviation is) are shown as they are.
          const IosFormats& fm = settings.formats;
          WriteField(page, l.field,
                     l.kind == 0   ? IosPrintInt(fm.integer, static_cast<int64_t>(l.value))
                     : l.kind == 1 ? IosPrintReal(fm.inHg, l.value)
                                   : IosPrintReal(fm.pressure, l.value));
          break;
        }
      }
    }
  }
  // The masses follow the aircraft's, unless a set request is pending.
  const std::string massPage = Shown(PageName(0).c_str())   ? PageName(0)
                               : Shown(PageName(3).c_str()) ? PageName(3)
                                                            : "";
  if (massPage.empty()) return;
  struct Mass {
    const char* field;
    int32_t* counter;
    uint8_t pulse;
    double value;
    int32_t* shown;
  };
  const Mass masses[3] = {{kIosMassField3, &mass3SetFrames, out.massValue3Set, in.envMass3, &shownMass[2]},
                          {kIosMassField1, &mass1SetFrames, out.massValue1Set, in.envMass1, &shownMass[0]},
                          {kIosMassField2, &mass2SetFrames, out.massValue2Set, in.envMass2, &shownMass[1]}};
  for (const Mass& m : masses) {
    if (panels->EditFocused(massPage.c_str(), m.field)) continue;
    if (*m.counter != 0 || m.pulse) {
      *m.shown = IosLeadingInt(panels->EditText(massPage.c_str(), m.field, 20));
    } else if (Whole(m.value) != *m.shown) {
      // The environment's value, held to what the field can show.
      const std::string text = IosPrintInt(settings.formats.mass, Whole(m.value));
      for (int p : {0, 3}) panels->SetEditText(PageName(p).c_str(), m.field, text.c_str());
      lastFieldTexts[m.field] = text;
      *m.shown = Whole(m.value);
    }
  }
}
