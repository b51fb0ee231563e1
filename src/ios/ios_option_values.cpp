/*
 * Turns two lists from the options file into number fields in one shared panel, and turns what is
 * typed there into values in the output block plus a pulse that marks them as set. Loading reads
 * both lists and fills each page once, which publishes the file's defaults. After that Page runs
 * everything by mode: opening refills the panel, polling watches keys and focus and calls the
 * check, validate, accept and cancel modes. Both pages share the station's activeField, editField
 * and currentPage, so only one can be open at a time.
 */
#include "ios/ios_option_values.h"

#include <cstring>
#include <string>

#include "exec/config_reader.h"
#include "exec/fixed_text.h"
#include "exec/text_format.h"
#include "ios/ios_station.h"
#include "ios/ios_values.h"

namespace {

constexpr const char* kTitles[2] = {"OPTION VALUES", "FURTHER OPTION VALUES"};
constexpr const char* kUnnamed[2] = {"Value %d", "Further value %d"};
constexpr const char* kUnitsFirst[2] = {"LB", "KG"};  // by the mass-unit option
constexpr const char* kUnitSecond = "";
constexpr const char* kNotANumber = "%s: type a number.";
constexpr size_t kTypedText = 20;
constexpr size_t kCheckedText = 25;

std::string Row(const char* format, int r) { return TextFormat(format, r); }

void LoadList(ConfigReader& c, int page, double scale, IosOptionEntry* list, int32_t* count) {
  int n = 0;
  c.GetIntDef(kIosValueListSection[page], kIosOptionCountKey, &n, 0);
  // Keeps i inside the list: a COUNT of 12 becomes 10 on the first page and 5 on the second, and a
  // negative one becomes 0.
  if (n < 0) n = 0;
  if (n > kIosValueEntries[page]) n = kIosValueEntries[page];
  // All ten rows are cleared, not only the n in use, so nothing from an earlier load stays behind
  // a shorter list.
  for (int i = 0; i < kIosValueRows; ++i) list[i] = IosOptionEntry{};
  for (int i = 0; i < n; ++i) {
    // Sections are numbered from 1 while the list counts from 0: list[0] comes from "OPTION_VALUE
    // 1".
    const std::string section = kIosValueEntryPrefix[page] + std::to_string(i + 1);
    IosOptionEntry& e = list[i];
    int flag = 0;
    c.GetIntDef(section.c_str(), kIosOptionEnabledKey, &flag, 0);
    e.enabled = flag != 0 ? 1 : 0;
    flag = 0;
    c.GetIntDef(section.c_str(), kIosOptionChangeableKey, &flag, 0);
    e.secondFlag = flag != 0 ? 1 : 0;
    char text[51] = {};
    c.GetString(section.c_str(), kIosOptionTextKey, text, sizeof text);
    TextCopy(e.longText, text);
    char value[50] = {};
    c.GetString(section.c_str(), kIosValueValueKey, value, sizeof value);
    TextCopy(e.valueText, value);
    float low = 0, high = 0;
    c.GetFloatDef(section.c_str(), kIosValueMinimumKey, &low, 0.0f);
    c.GetFloatDef(section.c_str(), kIosValueMaximumKey, &high, 0.0f);
    e.firstNumber = low * scale;
    e.secondNumber = high * scale;
  }
  *count = n;
}

}  // namespace

void IosOptionValuePages::Load(ConfigReader& options) {
  LoadList(options, 0, s.settings.envScale, entries[0], &count[0]);
  LoadList(options, 1, 1.0, entries[1], &count[1]);
  Page(0, kFill);
  Page(1, kFill);
}

void IosOptionValuePages::Bind() {
  for (int page = 0; page < 2; ++page) {
    if (count[page] > 0) {
      s.Bind(kIosValuesHotspot[page], kIosCommandButton, nullptr, kIosValuePage[page]);
    } else if (s.panels) {
      // An empty list has nothing to open, so its button is hidden and disabled instead of bound.
      s.panels->HotspotHide(kIosValuesHotspot[page], true);
      s.panels->HotspotCommand(kIosValuesHotspot[page], kIosHotspotDisable, 0, 0);
    }
  }
  s.Bind(kIosValueResetHotspot, kIosPulse, &resetControl, 0);
}

// Both pages use this panel, so true does not tell which one is open; Page also compares
// currentPage.
bool IosOptionValuePages::Shown() const { return s.panels && s.panels->PanelShown(kIosValuePanel); }

// The block is packed: its doubles are copied, never used in place.
double IosOptionValuePages::Value(int page, int i) const {
  double v;
  // Each double takes 8 bytes, so i = 3 reads from byte 24. The callers keep i below the page's
  // count.
  std::memcpy(&v, reinterpret_cast<const char*>(page == 0 ? s.out.optionValues : s.out.optionValues2) + 8 * i,
              sizeof v);
  return v;
}

void IosOptionValuePages::SetValue(int page, int i, double v) {
  std::memcpy(reinterpret_cast<char*>(page == 0 ? s.out.optionValues : s.out.optionValues2) + 8 * i, &v,
              sizeof v);
}

std::string IosOptionValuePages::Field(int i) const { return Row(kIosValueFieldFormat, i); }

std::string IosOptionValuePages::Format(double v) const {
  return IosPrintReal(s.settings.formats.pressure, v);
}

int32_t IosOptionValuePages::EntryOf(const std::string& field, int page) const {
  for (int32_t i = 0; i < count[page]; ++i)
    if (TextEqualNoCase(field.c_str(), Field(i).c_str())) return i;
  return -1;
}

// A number of the page's unit as the block holds it: the first page's
// kilograms become pounds.
void IosOptionValuePages::Publish(int page, int i, double typed) {
  const bool kg = page == 0 && s.settings.massUnitOption;
  // With kilograms chosen, 100 typed on the first page is stored as 100 * kIosKgToLb; the second
  // page stores 100.
  SetValue(page, i, kg ? typed * kIosKgToLb : typed);
  pulseFrames[page] = s.requestFrames;
}

void IosOptionValuePages::Publish(CIOSOutput& out) {
  uint8_t* pulse[2] = {&out.stationPulse563469, &out.stationPulse563468};
  for (int page = 0; page < 2; ++page) {
    *pulse[page] = pulseFrames[page] > 0 ? 1 : 0;
    // The flag is set from the count before it drops, so pulseFrames of 3 gives 1 on three calls
    // and 0 on the fourth.
    if (pulseFrames[page] > 0) --pulseFrames[page];
  }
}

void IosOptionValuePages::Close(int page) {
  s.SetPanelModal(kIosValuePanel, false);
  s.panels->Close(kIosValuePanel);
  s.SetPagesModal(true);
  s.editField.clear();
  s.activeField.clear();
  lastText[page].clear();
  changed[page] = false;
}

int32_t IosOptionValuePages::Page(int page, int32_t mode) {
  if (page < 0 || page > 1) return 1;
  IosPanelPort* p = s.panels;
  IosOptionEntry* list = entries[page];
  // The modes from kAccept up need this page open in the panel, and the Shown test also proves for
  // them that p is not null. kFill and kOpen make their own test.
  if (mode >= kAccept && (!Shown() || s.currentPage != kIosValuePage[page])) return 1;
  switch (mode) {
    case kFill: {
      if (!p || !p->PanelExists(kIosValuePanel)) {
        // Without the panel the defaults are still the published values.
        if (firstFill[page])
          for (int32_t i = 0; i < count[page]; ++i) SetValue(page, i, IosLeadingReal(list[i].valueText));
      } else {
        p->SetText(kIosValuePanel, kIosValueTitleLine, kTitles[page]);
        // Clears every row, as the other page may have left labels and fields in the shared panel.
        for (int r = 0; r < kIosValueRows; ++r) {
          p->SetText(kIosValuePanel, Row(kIosValueLabelFormat, r).c_str(), "");
          p->SetText(kIosValuePanel, Row(kIosValueUnitFormat, r).c_str(), "");
          p->ShowEdit(kIosValuePanel, Field(r).c_str(), false);
        }
        const char* unit = page == 0 ? kUnitsFirst[s.settings.massUnitOption ? 1 : 0] : kUnitSecond;
        for (int32_t i = 0; i < count[page]; ++i) {
          IosOptionEntry& e = list[i];
          if (firstFill[page]) {
            if (e.enabled)
              p->SetEditText(kIosValuePanel, Field(i).c_str(),
                             IosPrintInt(s.settings.formats.integer, IosLeadingInt(e.valueText)).c_str());
            // Runs for disabled entries too, and stores the default as written, without the
            // kilogram conversion of Publish.
            SetValue(page, i, IosLeadingReal(e.valueText));
          }
          if (!e.enabled) continue;
          // The made-up name is kept in the entry, so the later messages can use it as well; i = 2
          // on the second page gives "Further value 3".
          if (!e.longText[0]) TextCopy(e.longText, TextFormat(kUnnamed[page], static_cast<int>(i + 1)));
          p->SetText(kIosValuePanel, Row(kIosValueLabelFormat, i).c_str(), e.longText);
          p->ShowEdit(kIosValuePanel, Field(i).c_str(), true);
          p->EnableEdit(kIosValuePanel, Field(i).c_str(), e.secondFlag != 0);
          p->SetText(kIosValuePanel, Row(kIosValueUnitFormat, i).c_str(), unit);
        }
      }
      if (firstFill[page]) {
        pulseFrames[page] = s.requestFrames;
        (page == 0 ? s.out.stationPulse563469 : s.out.stationPulse563468) = 1;
        // Later fills come from kOpen and must not put the defaults back over values already set.
        firstFill[page] = false;
      }
      return 1;
    }
    case kOpen: {
      if (!p || !p->PanelExists(kIosValuePanel)) return 1;
      Page(page, kFill);
      for (int32_t i = 0; i < count[page]; ++i) {
        if (!list[i].enabled) continue;
        // The first page shows the live values the input stage copies, the
        // second what it last published.
        const double v = page == 0 ? s.in.optionEnvValues[i] : Value(page, i);
        p->SetEditText(kIosValuePanel, Field(i).c_str(), Format(v).c_str());
      }
      lastText[page].clear();
      changed[page] = false;
      // Modal state and currentPage change only once the panel is open, so a failed opening leaves
      // the station's pages in charge.
      if (!s.OpenInArea(kIosValuePanel)) return 1;
      s.SetPanelModal(kIosValuePanel, true);
      s.SetPagesModal(false);
      s.currentPage = kIosValuePage[page];
      return 1;
    }
    case kAccept:
      if (!Page(page, kValidate)) return 0;
      for (int32_t i = 0; i < count[page]; ++i)
        Publish(page, i, IosLeadingReal(p->EditText(kIosValuePanel, Field(i).c_str(), kTypedText)));
      Close(page);
      return 1;
    case kCancel:
      Close(page);
      if (page == 0) s.entryValid = 1;
      return 1;
    case kPoll: {
      if (s.in.panelKeyPending) {
        if (s.in.panelKeyCode == 13) return Page(page, kAccept);
        if (s.in.panelKeyCode == 27) return Page(page, kCancel);
        return 1;
      }
      if (s.in.keyEsc) return Page(page, kCancel);
      for (int32_t i = 0; i < count[page]; ++i) {
        const std::string field = Field(i);
        if (resetControl.IsOn()) {
          // The maximum is the reset value; it is held in the page's unit.
          p->SetEditText(kIosValuePanel, field.c_str(), Format(list[i].secondNumber).c_str());
          Publish(page, i, list[i].secondNumber);
        }
        if (!p->EditFocused(kIosValuePanel, field.c_str())) continue;
        if (TextEqualNoCase(s.activeField.c_str(), field.c_str())) {
          Page(page, kCheck);
        } else {
          // The field being left must pass first; if it is refused, kValidate has already moved
          // the focus back to it, so the new field is not taken.
          if (!s.activeField.empty() && !Page(page, kValidate)) return 1;
          s.editField = s.activeField = field;
          // The starting text is what kCheck puts back if the first change is not a number.
          lastText[page] = p->EditText(kIosValuePanel, field.c_str(), kTypedText);
          s.FocusField(kIosValuePanel, field);
        }
        break;
      }
      return 1;
    }
    case kCheck: {
      const int32_t i = EntryOf(s.editField, page);
      if (i < 0) return 1;
      std::string text = p->EditText(kIosValuePanel, s.editField.c_str(), kTypedText);
      // Leading blanks and everything from the first line end go before the test: " 45\r\n"
      // becomes "45". A text of blanks alone becomes empty.
      text.erase(0, text.find_first_not_of(" \t"));
      if (const size_t end = text.find_first_of("\r\n"); end != std::string::npos) text.erase(end);
      if (text == lastText[page]) return 1;
      if (IosIsNumberText(text)) {
        lastText[page] = text;
        changed[page] = true;
        return 1;
      }
      p->MessageBox(TextFormat(kNotANumber, list[i].longText).c_str(), kIosBoxCaption, kIosBoxWarning);
      // With "12" remembered and a refused "12x" in the field, "12" comes back.
      p->SetEditText(kIosValuePanel, s.editField.c_str(), lastText[page].c_str());
      s.FocusField(kIosValuePanel, s.editField);
      return 1;
    }
    case kValidate: {
      if (s.activeField.empty()) return 1;
      const int32_t i = EntryOf(s.activeField, page);
      // A field of no entry has nothing to check.
      if (i < 0) return 1;
      const std::string text = p->EditText(kIosValuePanel, s.activeField.c_str(), kCheckedText);
      s.entryValid =
          s.CheckIntRange(IosLeadingInt(text), list[i].firstNumber, list[i].secondNumber, list[i].longText);
      // entryValid is shared with the page set: while it is 0, PollPageSet does not look at the
      // page selectors.
      if (s.entryValid != 1) {
        s.FocusField(kIosValuePanel, s.activeField);
        return 0;
      }
      p->SetEditText(kIosValuePanel, s.activeField.c_str(), text.c_str());
      changed[page] = false;
      Publish(page, i, IosLeadingReal(text));
      return 1;
    }
    default:
      return 1;
  }
}
