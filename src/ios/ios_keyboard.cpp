// The on-screen keyboard's keys and the live refresh of the page fields.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "exec/fixed_text.h"
#include "exec/text_format.h"
#include "ios/ios_page_fields.h"
#include "ios/ios_station.h"

using namespace ios_pages;

// ---------------------------------------------------------------- keyboard

void IosStation::ResetFieldState() {
  // With the main page hidden nothing is reset: currentPage and the field names keep their values,
  // so an editor used without the page set stays the current page.
  if (!Shown(kIosMainPagePanel)) return;
  SetPagesModal(true);
  entryValid = 1;
  activeField.clear();
  editField.clear();
  currentPage = kIosPageSetOpen;
}

// Enter and Cancel go to the editor that currentPage names, every other key to an edit field as a
// key code. Returns 0 for a position outside the keyboard or without panels, otherwise 1 or the
// editor's own result.
int32_t IosStation::KeyboardKey(int32_t position) {
  if (!panels || position < 0 || position >= kIosKeyboardKeys) return 0;
  if (position == kIosKeyEnter || position == kIosKeyEnter2) {
    // The 1 stands when no editor owns the page, so Enter then only resets the field state. An
    // editor that answers 0 skips that reset, which leaves currentPage and editField for a further
    // try.
    int32_t r = 1;
    if (IsMassEditor(currentPage)) r = MassEditor(kIosEditorAccept);
    if (IsWeatherEditor(currentPage)) r = WeatherEditor(kIosEditorAccept);
    if (currentPage == 30) r = AirportRepositionEditor(kIosEditorAccept);
    if (currentPage == 31) r = NavaidRepositionEditor(kIosEditorAccept);
    // This editor and the value pages return directly: their result is the key's result, and
    // ResetFieldState is not run from here.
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
    // A flag of 1 lets RefreshLiveFields write the field again. This must come before
    // ResetFieldState, which clears activeField.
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
    // Pages 30 and 35 type into the second entry field whatever editField holds; the other
    // identifier editor follows editField.
    panels->SendEditKey(kIosIdentPanel,
                        currentPage == 30 || currentPage == 35 ? kIosEntryFields[1] : editField.c_str(),
                        code);
    return 1;
  }
  // The value shown on opening is selected: the first character typed
  // replaces it, as it would typed on the PC keyboard (clicking a key takes
  // the selection away from the field).
  const bool character = code >= 0 && code < 0x10000 && code != 8;
  // Any key here ends the fresh state, not only a character. With 250 shown, a 3 typed first
  // empties the field and leaves 3; after a first key of code 8, the 3 goes into what is left of
  // the 250.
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
  // Modes 0 and 5 skip the weather fields and the navaid fields, but the masses further down are
  // refreshed in every mode.
  if (pageMode >= 1 && pageMode <= 6 && pageMode != 5 && currentPage == kIosCmdNavaidEditor) {
    RefreshNavaidFields();
  } else if (pageMode >= 1 && pageMode <= 6 && pageMode != 5) {
    const std::string page = FindShownPage();
    // While the field being edited has the focus, the whole weather pass is left out, not just
    // that field.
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
          // Leaves only the search through the table; the page's remaining fields are still
          // refreshed.
          if (panels->EditFocused(page.c_str(), f.c_str())) break;
          const std::string text = panels->EditText(page.c_str(), f.c_str(), 20);
          // Only whole parts are compared: a shown 1013 stays while the value is 1013.25 and is
          // rewritten once it reaches 1014.
          if (IosLeadingInt(text) == static_cast<int64_t>(std::trunc(l.value))) break;
          // Tested after the comparison, so fields that already agree pass. The first one that
          // differs while a weather set is pending ends the pass, which keeps the entry from being
          // overwritten with the old value.
          if (l.held) {
            stop = true;
            break;
          }
          const auto flag = pageNames.find(l.field);
          // A field without an entry in pageNames is written regardless; one with an entry only
          // while its flag is 1.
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
  // Page 0 goes first if both are shown; the focus and the typed text are read from this page
  // alone.
  if (massPage.empty()) return;
  struct Mass {
    const char* field;
    int32_t* counter;
    uint8_t pulse;
    double value;
    // The whole number the field last stood for, shared by pages 0 and 3.
    int32_t* shown;
  };
  const Mass masses[3] = {{kIosMassField3, &mass3SetFrames, out.massValue3Set, in.envMass3, &shownMass[2]},
                          {kIosMassField1, &mass1SetFrames, out.massValue1Set, in.envMass1, &shownMass[0]},
                          {kIosMassField2, &mass2SetFrames, out.massValue2Set, in.envMass2, &shownMass[1]}};
  for (const Mass& m : masses) {
    // The shown number stays as it was, so a mass that changed meanwhile is written on the first
    // pass after the focus has left.
    if (panels->EditFocused(massPage.c_str(), m.field)) continue;
    // During a set request the typed number counts as shown. If 60000 was typed and the
    // environment holds 60000 afterwards, nothing is rewritten; if it holds 62000, the field
    // changes to that.
    if (*m.counter != 0 || m.pulse) {
      *m.shown = IosLeadingInt(panels->EditText(massPage.c_str(), m.field, 20));
    } else if (Whole(m.value) != *m.shown) {
      // The environment's value, held to what the field can show.
      const std::string text = IosPrintInt(settings.formats.mass, Whole(m.value));
      // Both pages are written because they share one shown number: a page left out would keep its
      // old text, as the next comparison finds no difference.
      for (int p : {0, 3}) panels->SetEditText(PageName(p).c_str(), m.field, text.c_str());
      lastFieldTexts[m.field] = text;
      *m.shown = Whole(m.value);
    }
  }
}
