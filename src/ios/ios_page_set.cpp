// The page set: opening, choosing and closing the station's pages, the
// field walk, the pop-up entry and the option pages, and its per-frame poll.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "exec/fixed_text.h"
#include "exec/text_format.h"
#include "ios/ios_page_fields.h"
#include "ios/ios_station.h"

using namespace ios_pages;

// ---------------------------------------------------------------- page set

int32_t IosStation::PageSet(int32_t mode) {
  // Mode 0 opens the page set, 2 accepts and 3 cancels; other modes return 0, as does a failed
  // opening or a refused field.
  if (!panels) return 0;
  if (mode == 0) {
    int w = 0, h = 0;
    if (!panels->PanelExists(kIosMainPagePanel) || !panels->PanelSize(kIosMainPagePanel, &w, &h)) return 0;
    // The first page that has a size gives the height for all: main panel and page are centred as
    // one block. With an area height of 1000 at top 0, a main panel of 100 and a page of 600, y is
    // 150.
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
    // Page 0 must not count as current, or PageSelection would take its selector as already served
    // and leave the loop without opening the page.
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
    // Both are derived from the inHg value, so the three pressure fields agree: 29.92 inHg shows
    // as about 1013 hPa.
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
    // The field still being edited is committed first; if it is refused, accept stops with the
    // pages open and before the other fields are read.
    if (!activeField.empty() && !FindShownPage().empty() &&
        !CommitField(FindShownPage().c_str(), activeField.c_str()))
      return 0;
    pageValuesAtOpen.kept = false;
    // A field left blank keeps its value.
    const auto read = [&](const std::string& page, const char* field, double* v, bool integer) {
      const std::string t = Trim(panels->EditText(page.c_str(), field, 19));
      // False leaves *v alone and makes the caller skip its write, which is needed because the
      // reads below share one v.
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
        SetMass(out, i, MassIn(v));
      }
    }
    if (Shown(PageName(3).c_str()))
      for (int i = 0; i < 3; ++i)
        if (read(PageName(3), kIosFurtherFields[i], &v, false)) out.editorValues3[i] = MassIn(v);
    const std::string weather = PageName(4);
    if (Shown(weather.c_str())) {
      const char* ints[] = {kIosLayerAltitudeField, kIosLayerDirectionField, kIosSurfaceDirectionField,
                            kIosLayerSpeedField, kIosSurfaceSpeedField};
      // Typed fractions are cut toward zero by Whole, so 270.9 becomes 270, and SetWeatherInt
      // picks the block member by the field's name.
      for (const char* field : ints)
        if (read(weather, field, &v, false)) SetWeatherInt(out, field, Whole(v));
      if (read(weather, kIosIsaField, &v, true)) out.weatherInt = Whole(v);
      // Only the inHg text is read; hPa and Pa are computed from it, so the block's three
      // pressures stay consistent.
      if (read(weather, kIosInHgField, &v, false))
        SetPressure(out, IosPressureFrom(IosPressureUnit::kInHg, v));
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

// Opens the page whose selector is on, in place of the one shown. PollPageSet calls it only while
// entryValid is set, so a refused entry must be put right before the page can change.
void IosStation::PageSelection() {
  for (int i = 0; i < kIosPages; ++i) {
    if (!pageSelector[i].IsOn()) continue;
    const std::string button = PageButton(i);
    // The selector of the page already shown ends the scan, so that page is not opened again on
    // each poll.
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
      // Switched off in its definition, the button is hidden; switched on with secondFlag 0, it
      // stays visible but is disabled.
      if (!IosFieldOn(fields[kIosFieldPagesAccept]))
        panels->HotspotHide(kIosPagesAcceptHotspot, true);
      else if (fields[kIosFieldPagesAccept].secondFlag == 0)
        panels->HotspotEnable(kIosMainPagePanel, kIosPagesAcceptHotspot, false);
    }
    const int x = settings.areaLeft + (settings.areaWidth - w) / 2;
    int y = settings.areaTop + (settings.areaHeight - h) / 2;
    int main[4] = {};
    // The page goes directly under the main panel; the centred y is only the fallback when the
    // panel's rectangle is not available.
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
    // The masses are written from the live input, not from the texts made at opening, and only
    // into fields this page has.
    for (int m = 0; m < 3; ++m)
      for (const std::string& f : pageFields)
        if (Is(f, masses[m])) WriteField(page, masses[m], IosPrintReal(settings.formats.pressure, values[m]));
    lastTabIndex = i;
    entryValid = 1;
    editField.clear();
    // Without this, FieldWalk could commit a field name of the old page against the new panel.
    activeField.clear();
    SetPanelModal(page, true);
    currentPage = kIosPageSetOpen;
  }
}

// Follows the edit focus through the page's fields, one poll at a time. A field is committed when
// the focus leaves it; a refused one gets the focus back and stays active. Only the focused field
// is handled in full, after which the walk ends.
void IosStation::FieldWalk(const std::string& p) {
  for (const std::string& f : panels->EditFields(p.c_str())) {
    if (!panels->EditFocused(p.c_str(), f.c_str())) {
      // The focus has gone from the active field. When a later field has it, clearing activeField
      // here lets that field become active in the same walk.
      if (!activeField.empty() && Is(activeField, f.c_str())) {
        if (CommitField(p.c_str(), activeField.c_str()))
          activeField.clear();
        else
          FocusField(p, activeField);
      }
      continue;
    }
    // Enter commits the field but keeps the page open; the focus is dropped so that the next poll
    // does not make the field active again.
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
        // The accept may have closed the page that p names, so nothing more may be done with its
        // fields.
        if (!Shown(kIosMainPagePanel)) return;
      } else if (in.panelKeyCode == 27) {
        panels->UndoEdit(p.c_str(), f.c_str());
      }
    } else if (in.keyEsc) {
      panels->UndoEdit(p.c_str(), f.c_str());
    }
    // Reached when the focused field stands before the active one in the list, or when the active
    // one was refused above: it has to pass before the focused field takes over.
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

// While the switch is on, entering a field opens its editor instead: the focus is dropped and the
// editor type is sent as a command.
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
    // Fields are made editable again when the switch goes off; the editor buttons work only while
    // it is on.
    if (!on) panels->EnableEdit(p.c_str(), r.field.name, true);
    panels->HotspotEnable(p.c_str(), EditorButton(r.field.name).c_str(), on);
  }
}

void IosStation::PageOptions(const std::string& p) {
  if (IosFieldOn(fields[kIosFieldPopupLamp]))
    ShowElement(p, kIosKeypadLamp, popupEntryControl.IsOn() ? 1 : 0);
  if (IosFieldUsable(fields[kIosFieldLeverPair])) {
    // When both controls are on, auto wins and the trainee control is switched off.
    // panelCommandFlag is set opposite to stationFlag882; with neither control on, both keep their
    // values.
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
      // Above pageMode 2 the control itself is also switched off, so it does not come back when
      // the mode drops again.
      e.displayValue = 0;
      e.SetState(0);
    } else {
      e.displayValue = 1;
    }
  }
}

// Runs one poll: the page choice first, then either the open editor or the field walk, picked by
// currentPage, and last the pop-up and option steps for whichever page is shown.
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
  // The page is looked up again, as the step above may have closed or changed it.
  if (const std::string p = FindShownPage(); !p.empty()) {
    PopupEntry(p);
    PageOptions(p);
  }
  return 1;
}
