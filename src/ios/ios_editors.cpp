// The value editors of the pages: the keypad, the mass and the weather
// editors.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "exec/fixed_text.h"
#include "exec/text_format.h"
#include "ios/ios_page_fields.h"
#include "ios/ios_station.h"

using namespace ios_pages;

// ---------------------------------------------------------------- editors

int32_t IosStation::OpenEditor(int32_t type, const std::string& title, const std::string& unit) {
  // The title and unit reach only the mass and weather editors, which share the number panel. A
  // type that matches none of these tests opens nothing and gives 0.
  if (IsMassEditor(type)) return MassEditor(kIosEditorOpen, title, unit);
  if (IsWeatherEditor(type)) return WeatherEditor(kIosEditorOpen, title, unit);
  if (type == 30) return AirportRepositionEditor(kIosEditorOpen);
  if (type == 31) return NavaidRepositionEditor(kIosEditorOpen);
  if (type == 35) return RefAirportEditor(kIosEditorOpen);
  return 0;
}

// Closes an editor's panel and hands modality back to the page set. currentPage holds the editor's
// type while it is open, so it is reset here together with the field names. When the main page
// panel is not shown, the result is false and that state is left as it was.
bool IosStation::CloseEditorPopup(const char* panel) {
  panels->SetModal(panel, false);
  panels->Close(panel);
  if (!Shown(kIosMainPagePanel)) return false;
  SetPagesModal(true);
  entryValid = 1;
  editField.clear();
  activeField.clear();
  currentPage = kIosPageSetOpen;
  return true;
}

// Gives the editor mode that the keyboard asks for: accept for Enter (13), cancel for Esc (27), 0
// for another pending key and -1 for none. A pending panel key is looked at first, so keyEsc
// counts only without one.
int32_t IosStation::EditorKeyMode() const {
  if (in.panelKeyPending) {
    if (in.panelKeyCode == 13) return kIosEditorAccept;
    if (in.panelKeyCode == 27) return kIosEditorCancel;
    return 0;
  }
  return in.keyEsc ? kIosEditorCancel : -1;
}

void IosStation::NumberEditorClose() {
  refusedField.clear();
  numberRefusedField.clear();
  CloseEditorPopup(kIosNumberPanel);
}

void IosStation::NumberEditorCancel() {
  // This comes before the close, which can clear activeField. The lookup uses find so that an
  // unknown name does not add an entry.
  if (const auto f = pageNames.find(activeField); f != pageNames.end()) f->second = 1;
  NumberEditorClose();
}

void IosStation::NumberEditorTitles(const std::string& title, const std::string& unit) {
  // Both number editors use this panel, so the texts of the previous one are cleared first.
  panels->ClearTexts(kIosNumberPanel);
  panels->SetText(kIosNumberPanel, kIosNumberTitleLine, title.c_str());
  panels->SetText(kIosNumberPanel, kIosNumberUnitLine, unit.c_str());
}

// Copies the page field named by editField into the first entry of the number panel and hides the
// other three. An empty field starts as a printed 0. The text is also kept in lastEntryTexts, so
// that entry and record start out equal. False means that no page is shown and nothing was copied.
bool IosStation::NumberEntryFromPage() {
  const std::string page = FindShownPage();
  if (page.empty()) return false;
  const char* entry = kIosEntryFields[0];
  std::string text = Trim(panels->EditText(page.c_str(), editField.c_str(), 19));
  if (text.empty()) text = IosPrintReal(settings.formats.inHg, 0.0);
  panels->ShowEdit(kIosNumberPanel, entry, true);
  for (int i = 1; i < 4; ++i) panels->ShowEdit(kIosNumberPanel, kIosEntryFields[i], false);
  panels->SetEditText(kIosNumberPanel, entry, text.c_str());
  lastEntryTexts[0] = text;
  return true;
}

// An empty result means the page has gone: the panel is then already closed, without giving
// modality back to the pages, and the caller must stop there.
std::string IosStation::NumberEditorPage() {
  std::string page = FindShownPage();
  if (page.empty()) {
    panels->SetModal(kIosNumberPanel, false);
    panels->Close(kIosNumberPanel);
  }
  return page;
}

// Handles the closing modes and the keyboard for both number editors; true means the caller is
// done for this frame. Enter and Esc call the editor again with the accept or cancel mode, and a
// cancel then ends in the first branch here. Another pending key is used up without effect, and
// only -1 lets the caller go on to its entry fields.
bool IosStation::NumberEditorKeys(int32_t mode, NumberEditorFn editor) {
  if (mode == kIosEditorCancel) {
    NumberEditorCancel();
    return true;
  }
  if (mode == kIosEditorClose) {
    NumberEditorClose();
    return true;
  }
  const int32_t key = EditorKeyMode();
  if (key < 0) return false;
  if (key != 0) (this->*editor)(key, {}, {});
  return true;
}

// Opens on the open mode and stores the entry on accept; a mode without a case of its own is the
// frame pass, which looks for keys and Enter. Every mode but open needs the number panel to be
// shown.
int32_t IosStation::MassEditor(int32_t mode, const std::string& title, const std::string& unit) {
  if (!panels) return 0;
  if (mode != kIosEditorOpen && !Shown(kIosNumberPanel)) return 0;
  const char* entry = kIosEntryFields[0];
  switch (mode) {
    case kIosEditorOpen: {
      if (!panels->PanelExists(kIosNumberPanel)) return 1;
      NumberEditorTitles(title, unit);
      // Already open: only the titles and the focus are renewed, and what has been typed so far
      // stays.
      if (Shown(kIosNumberPanel)) {
        FocusField(kIosNumberPanel, entry);
        return 1;
      }
      if (!OpenInArea(kIosNumberPanel)) return 1;
      // Must run before editField is set to the popup's entry below, as it reads the page field
      // from editField.
      NumberEntryFromPage();
      entryFresh = true;
      panels->FocusEdit(kIosNumberPanel, entry, false);
      FocusField(kIosNumberPanel, entry);
      editField = entry;
      SetPanelModal(kIosNumberPanel, true);
      SetPagesModal(false);
      return 1;
    }
    case kIosEditorAccept: {
      // Read before NumberEditorPage, which may close the panel.
      const std::string typed = Trim(panels->EditText(kIosNumberPanel, entry, 9));
      const std::string page = NumberEditorPage();
      if (page.empty()) return 1;
      const FieldRow* row = RowOfType(currentPage);
      if (row) {
        editField = activeField = row->field.name;
        // Reprinted as an integer before it is read: 12.9 is 12.
        const std::string text = IosPrintInt(settings.formats.mass, IosLeadingInt(typed));
        WriteField(page, row->field.name, text);
        // Taken from the printed text, not the typed one, so the stored mass agrees with what the
        // page shows.
        const double value = MassIn(IosLeadingReal(text));
        // Mass editor types count from 17: type 18 gives index 1.
        const int i = currentPage - 17;
        SetMass(out, i, value);
        MassSetFrames(i) = requestFrames + 1;
        DeriveMasses(page, i);
      }
      NumberEditorClose();
      return 1;
    }
    default:
      break;
  }
  if (NumberEditorKeys(mode, &IosStation::MassEditor)) return 1;
  for (const std::string& f : panels->EditFields(kIosNumberPanel)) {
    if (!panels->TakeEditEnter(kIosNumberPanel, f.c_str())) continue;
    MassEditor(kIosEditorAccept);
    // The accept has dealt with the popup, so the remaining fields are not polled.
    break;
  }
  return 1;
}

// Works like MassEditor, but an entry must pass CommitField before it reaches the page, and the
// frame pass also follows the focus between entry fields.
int32_t IosStation::WeatherEditor(int32_t mode, const std::string& title, const std::string& unit) {
  if (!panels) return 0;
  if (mode != kIosEditorOpen && !Shown(kIosNumberPanel)) return 0;
  const char* entry = kIosEntryFields[0];
  switch (mode) {
    case kIosEditorOpen: {
      if (!panels->PanelExists(kIosNumberPanel)) return 1;
      NumberEditorTitles(title, unit);
      if (!OpenInArea(kIosNumberPanel)) return 1;
      if (NumberEntryFromPage()) {
        // The entry starts as the page's value: whatever else is typed is
        // checked against this field's limits, not taken as unchanged.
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
      const std::string page = NumberEditorPage();
      if (page.empty()) return 1;
      // A refused entry leaves the popup open and the page and output unchanged.
      if (!CommitField(kIosNumberPanel, entry)) return 0;
      const FieldRow* row = RowOfType(currentPage);
      if (!row) {
        NumberEditorClose();
        return 1;
      }
      const IosFormats& f = settings.formats;
      editField = row->field.name;
      // Types without a reprint below go to the page as typed; their number is still only the
      // leading integer.
      std::string text = typed;
      if (currentPage == 28) text = IosPrintInt(f.integer, IosLeadingInt(typed));
      if (currentPage == 29) text = IosPrintReal(f.inHg, IosLeadingReal(typed));
      if (currentPage == 45 || currentPage == 46) text = IosPrintReal(f.entry, IosLeadingReal(typed));
      WriteField(page, row->field.name, text);
      // Pages 0 and 3 both carry the field, so an entry made on one is copied to the other.
      if (page == PageName(0)) panels->SetEditText(PageName(3).c_str(), row->field.name, text.c_str());
      if (page == PageName(3)) panels->SetEditText(PageName(0).c_str(), row->field.name, text.c_str());
      const int32_t n = IosLeadingInt(text);
      const double x = IosLeadingReal(text);
      if (currentPage >= 23 && currentPage <= 28) {
        SetWeatherInt(out, row->field.name, n);
      } else {
        // Outside 23 to 28 the entry is a pressure: 29 is inHg, 45 is hPa and the rest is Pa.
        const IosPressureUnit from = currentPage == 29   ? IosPressureUnit::kInHg
                                     : currentPage == 45 ? IosPressureUnit::kHpa
                                                         : IosPressureUnit::kPa;
        const IosPressure p = IosPressureFrom(from, x);
        SetPressure(out, p);
        // The converted values go only to the other two fields. For type 45 the inHg and Pa fields
        // are rewritten, while hPa keeps the text written above and is not rounded a second time.
        if (currentPage != 45) WriteField(page, kIosHpaField, IosPrintReal(f.pressure, p.hPa));
        if (currentPage != 29) WriteField(page, kIosInHgField, IosPrintReal(f.inHg, p.inHg));
        if (currentPage != 46) WriteField(page, kIosPaField, IosPrintReal(f.pressure, p.pa));
      }
      weatherSetFrames = requestFrames;
      NumberEditorClose();
      return 1;
    }
    default:
      break;
  }
  if (NumberEditorKeys(mode, &IosStation::WeatherEditor)) return 1;
  std::string focused;
  for (const std::string& f : panels->EditFields(kIosNumberPanel))
    if (focused.empty() && panels->EditFocused(kIosNumberPanel, f.c_str())) focused = f;
  // Without a focused entry there is nothing to check or commit in this frame.
  if (focused.empty()) return 1;
  const auto take = [&] {
    editField = activeField = focused;
    FocusField(kIosNumberPanel, focused);
  };
  if (panels->TakeEditEnter(kIosNumberPanel, focused.c_str())) {
    if (CommitField(kIosNumberPanel, focused.c_str())) {
      panels->FocusPanel(kIosNumberPanel);
      WeatherEditor(kIosEditorAccept);
      // Cleared here as well, because CloseEditorPopup leaves both names alone when the main page
      // panel is not shown.
      editField.clear();
      activeField.clear();
      panels->ClearEditFocus(kIosNumberPanel, focused.c_str());
    }
  } else if (!activeField.empty() && !Is(activeField, focused.c_str())) {
    // The focus has moved: the field being left must be accepted before the new one is taken,
    // otherwise the focus goes back to it.
    if (CommitField(kIosNumberPanel, activeField.c_str()))
      take();
    else
      FocusField(kIosNumberPanel, activeField);
  } else if (!activeField.empty()) {
    CheckFieldChange();
  } else {
    // No field was active yet, so the focused one is adopted without a check.
    take();
  }
  return 1;
}
