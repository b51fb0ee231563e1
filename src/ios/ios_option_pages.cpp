/*
 * Reads two option tables from a config file and runs their pages, which share one panel, one set
 * of rows and s.options.pageSwitch. Load fills the tables, Bind ties hotspots to controls by the
 * counts, so it must follow Load, and PageA and PageB then act by mode. A press travels from
 * rowSwitch through rowEntry to pageSwitch, then to switchA or switchB, which Publish copies to
 * the output. With an empty table, a single control drives all of that table's switches instead.
 */
#include "ios/ios_option_pages.h"

#include <cstring>
#include <string>

#include "exec/config_reader.h"
#include "exec/file_write.h"
#include "exec/fixed_text.h"
#include "exec/text_format.h"
#include "ios/ios_station.h"

namespace {

constexpr const char* kTitlesA[2] = {"OPTIONS", "Each switch stays as set"};
constexpr const char* kTitlesB[2] = {"COMMANDS", "Each press gives one command"};
constexpr const char* kUnnamedA = "Option %d";
constexpr const char* kUnnamedB = "Command %d";
constexpr int32_t kPageWidth = 850, kPageHeight = 610;

// Takes the zero-based row; the same name addresses the row's text line and its hotspot.
std::string RowName(int r) { return TextFormat(kIosOptionRowFormat, r); }

// Clamps the count to 0..kIosOptionEntries, so the loops over a table can trust it as a bound.
void LoadTable(ConfigReader& c, int t, IosOptionEntry* table, int32_t* count) {
  int n = 0;
  c.GetIntDef(kIosOptionTableSection[t], kIosOptionCountKey, &n, 0);
  if (n < 0) n = 0;
  if (n > static_cast<int>(kIosOptionEntries)) n = static_cast<int>(kIosOptionEntries);
  // Clears the whole table, not just the first n entries, so a reload with a smaller COUNT leaves
  // nothing stale, and a count raised later by OverrideCountA meets cleared entries.
  for (int i = 0; i < static_cast<int>(kIosOptionEntries); ++i) table[i] = IosOptionEntry{};
  for (int i = 0; i < n; ++i) {
    // Sections are numbered from 1 and the table from 0: table[0] comes from "OPTION_A 1".
    const std::string section = kIosOptionEntryPrefix[t] + std::to_string(i + 1);
    int enabled = 0, changeable = 0;
    c.GetIntDef(section.c_str(), kIosOptionEnabledKey, &enabled, 0);
    c.GetIntDef(section.c_str(), kIosOptionChangeableKey, &changeable, 0);
    table[i].enabled = enabled != 0 ? 1 : 0;
    table[i].secondFlag = changeable != 0 ? 1 : 0;
    char text[51] = {};
    c.GetString(section.c_str(), kIosOptionTextKey, text, sizeof text);
    TextCopy(table[i].longText, text);
  }
  *count = n;
}

}  // namespace

// Sets both counts afresh, so an OverrideCountA has to come after it. Both fills write to the same
// panel and rows, B last; opening a page fills them again for its own table.
void IosOptionPages::Load(ConfigReader& options) {
  LoadTable(options, 0, tableA, &countA);
  LoadTable(options, 1, tableB, &countB);
  PageA(0);
  PageB(0);
}

void IosOptionPages::Bind() {
  IosOptionSwitches& o = s.options;
  // Table B: a command button that opens its page, or a pulse on the single
  // control when the table is empty.
  if (countB > 0)
    s.Bind(kIosOptionsBHotspot, kIosCommandButton, nullptr, kIosOptionPageB);
  else
    s.Bind(kIosOptionsBHotspot, kIosPulse, &o.singleB, 0);
  // Table A: its page, showing look 2, or the single control's own switch;
  // its field definition takes both away, or leaves the single control
  // unusable.
  const IosOptionEntry& gate = s.Field(kIosFieldOptionPageA);
  s.Bind(kIosOptionsAHotspot, kIosSwitchCommand, &o.singleA, countA > 0 ? kIosOptionPageA : -1);
  if (countA > 0) o.singleA.displayValue = 2;
  o.singleA.visible = IosFieldOn(gate) ? 1 : 0;
  // The && binds tighter than ?:, so this is (field on and (entries or secondFlag)) ? 1 : 0. With
  // the field on, no entries and secondFlag 0, the control is visible but not enabled.
  o.singleA.enabled = IosFieldOn(gate) && (countA > 0 || gate.secondFlag) ? 1 : 0;
  s.Bind(kIosOptionAllHotspot, kIosPulse, &o.allControl, 0);
  s.Bind(kIosOptionCloseHotspot, kIosCommand, nullptr, kIosCmdPagesCancel);
  for (int r = 0; r < static_cast<int>(kIosOptionEntries); ++r) {
    s.Bind(RowName(r).c_str(), kIosToggle, &rowSwitch[r], 0);
    // Leaves the rows empty until the next Fill, so TakeRows and the look loops skip them.
    rowEntry[r] = -1;
  }
}

// A row's button shows its switch: looks 0 and 2 off, 1 and 3 on.
void IosOptionPages::ShowRow(int r, int32_t look) {
  // The look is sent only when it differs from the last one sent. Fill resets rowLook to -1, so
  // the first look after a fill goes out.
  if (rowLook[r] == look || !s.panels) return;
  s.panels->SetHotspotState(kIosOptionPanel, RowName(r).c_str(), look, -1);
  rowLook[r] = look;
}

// Uses s.panels unchecked: the callers get here only while their page is shown, which already
// requires a panel port.
void IosOptionPages::Closed() {
  s.SetPanelModal(kIosOptionPanel, false);
  s.panels->Close(kIosOptionPanel);
  s.SetPagesModal(true);
  s.editField.clear();
  s.activeField.clear();
  // The page set, when open, has the keys again.
  s.currentPage = s.panels->PanelShown(kIosMainPagePanel) ? kIosPageSetOpen : -1;
}

int32_t IosOptionPages::Fill(const IosOptionEntry* table, int32_t count, const char* const titles[2],
                             const char* format) {
  IosPanelPort* p = s.panels;
  // Done before the panel check, so without a panel the rows are empty rather than mapped to an
  // earlier table.
  for (int r = 0; r < static_cast<int>(kIosOptionEntries); ++r) rowEntry[r] = rowLook[r] = -1;
  if (!p || !p->PanelExists(kIosOptionPanel)) return 1;
  p->SetText(kIosOptionPanel, kIosOptionTitleLines[0], titles[0]);
  p->SetText(kIosOptionPanel, kIosOptionTitleLines[1], titles[1]);
  for (int r = 0; r < static_cast<int>(kIosOptionEntries); ++r) {
    p->SetText(kIosOptionPanel, RowName(r).c_str(), "");
    p->HotspotHide(RowName(r).c_str(), true);
  }
  // Listed entries take consecutive rows; each row remembers its entry.
  int row = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (!table[i].enabled) continue;
    // The number in a fallback name is the entry's, not the row's. With unnamed entries 1 and 3
    // enabled and 2 not, rows 0 and 1 read "Option 1" and "Option 3", and rowEntry holds 0 and 2.
    const std::string text = table[i].longText[0] ? std::string(TextView(table[i].longText))
                                                  : TextFormat(format, static_cast<int>(i + 1));
    p->SetText(kIosOptionPanel, RowName(row).c_str(), text.c_str());
    p->HotspotHide(RowName(row).c_str(), false);
    // pageSwitch is indexed by entry, rowSwitch by row; mixing the two breaks as soon as one entry
    // is left out.
    s.options.pageSwitch[i].enabled = table[i].secondFlag;
    rowSwitch[row].enabled = table[i].secondFlag;
    rowEntry[row++] = i;
  }
  return 1;
}

// A press toggles a row's switch: the page's switch of the entry in that row.
void IosOptionPages::TakeRows() {
  for (int r = 0; r < static_cast<int>(kIosOptionEntries); ++r) {
    const int32_t e = rowEntry[r];
    if (e < 0) continue;
    IosControl& page = s.options.pageSwitch[e];
    if (rowSwitch[r].toggle != page.state) page.state = rowSwitch[r].toggle;
  }
}

// Changes the count alone, not the entries. Bind reads countA when it runs, so a count that turns
// zero or nonzero after that does not change what the hotspot is bound to.
void IosOptionPages::OverrideCountA(const IosOptionEntry& gate) {
  if (gate.secondNumber == kIosFieldNone) return;
  int32_t n = static_cast<int32_t>(gate.secondNumber);
  if (n < 0) n = 0;
  if (n > static_cast<int32_t>(kIosOptionEntries)) n = static_cast<int32_t>(kIosOptionEntries);
  countA = n;
  PageA(0);
}

int32_t IosOptionPages::PageA(int32_t mode) {
  IosOptionSwitches& o = s.options;
  IosPanelPort* p = s.panels;
  const IosOptionEntry& gate = s.Field(kIosFieldOptionPageA);
  // With the field off no mode does anything, and switchA keeps its states.
  if (!IosFieldOn(gate)) return 1;
  if (gate.secondFlag) o.singleA.enabled = 1;
  // Both pages use the same panel, so a shown panel is not enough: currentPage tells whose page it
  // is.
  const bool shown = p && p->PanelShown(kIosOptionPanel) && s.currentPage == kIosOptionPageA;
  if (countA == 0) o.singleA.displayValue = 1;
  // With no entries there is no page to read, so the single control is copied to all of switchA on
  // each such call.
  if ((mode == 2 || mode == 3) && !shown && countA == 0) {
    const int32_t on = o.singleA.IsOn() ? 1 : 0;
    s.out.stationFlag563574 = static_cast<uint8_t>(on);
    for (IosControl& c : o.switchA) c.state = on;
    return 1;
  }
  switch (mode) {
    case 0:
      return Fill(tableA, countA, kTitlesA, kUnnamedA);
    case 1:
      for (int32_t i = 0; i < static_cast<int32_t>(kIosOptionEntries); ++i)
        o.pageSwitch[i].state = o.switchA[i].state;
      // Has to precede the loop below, which finds each row's entry through the rowEntry that Fill
      // sets. The toggles start from the current states, so TakeRows changes nothing until a row
      // is pressed.
      Fill(tableA, countA, kTitlesA, kUnnamedA);
      for (int r = 0; r < static_cast<int>(kIosOptionEntries); ++r)
        rowSwitch[r].toggle =
            rowEntry[r] >= 0 ? static_cast<uint8_t>(o.pageSwitch[rowEntry[r]].state != 0) : 0;
      if (s.OpenInArea(kIosOptionPanel)) {
        s.SetPanelModal(kIosOptionPanel, true);
        s.SetPagesModal(false);
        s.currentPage = kIosOptionPageA;
      }
      return 1;
    case 2:
      if (!shown) return 1;
      // While a panel key is pending its code alone decides, and keyEsc is not looked at. Closing
      // comes before TakeRows, so a press in that same frame is not taken; earlier ones are
      // already in switchA and stay.
      if (s.in.panelKeyPending ? (s.in.panelKeyCode == 13 || s.in.panelKeyCode == 27) : s.in.keyEsc != 0)
        return PageA(3);
      TakeRows();
      for (int32_t i = 0; i < countA; ++i) {
        IosControl& page = o.pageSwitch[i];
        if (o.allControl.IsOn() && tableA[i].secondFlag) page.state = page.state ? 0 : 1;
        o.switchA[i].state = page.state ? 1 : 0;
        page.displayValue = page.state ? 3 : 2;
      }
      for (int r = 0; r < static_cast<int>(kIosOptionEntries); ++r)
        if (rowEntry[r] >= 0) ShowRow(r, o.pageSwitch[rowEntry[r]].displayValue);
      return 1;
    case 3:
      if (!shown) return 1;
      Closed();
      return 1;
    default:
      return 1;
  }
}

// Wraps PageBStep so that the check below follows each mode, including the early returns and the
// close.
int32_t IosOptionPages::PageB(int32_t mode) {
  const int32_t r = PageBStep(mode);
  // Its field definition off, the page's ALL button is off for good.
  IosOptionSwitches& o = s.options;
  // Testing allControl.enabled keeps the panel calls from repeating every frame. The button serves
  // page A as well, so it goes off there too.
  if (!IosFieldOn(s.Field(kIosFieldPopupLamp)) && o.allControl.enabled && s.panels &&
      s.panels->PanelExists(kIosOptionPanel)) {
    s.panels->SetText(kIosOptionPanel, kIosOptionAllHotspot, "");
    s.panels->HotspotEnable(kIosOptionPanel, kIosOptionAllHotspot, false);
    o.allControl.enabled = 0;
  }
  return r;
}

int32_t IosOptionPages::PageBStep(int32_t mode) {
  IosOptionSwitches& o = s.options;
  IosPanelPort* p = s.panels;
  const bool shown = p && p->PanelShown(kIosOptionPanel) && s.currentPage == kIosOptionPageB;
  if ((mode == 2 || mode == 3) && !shown) {
    if (countB == 0) {
      const uint8_t on = o.singleB.IsOn() ? 1 : 0;
      for (IosControl& c : o.switchB) c.state = on;
      // memset writes the same 0 or 1 into each byte. Publish leaves optionStatesB alone when
      // countB is 0, so this value stands.
      std::memset(s.out.optionStatesB, on, sizeof s.out.optionStatesB);
    } else if (mode == 2) {
      for (IosControl& c : o.switchB) c.state = 0;  // a command is on for one frame
    }
    return 1;
  }
  switch (mode) {
    case 0:
      return Fill(tableB, countB, kTitlesB, kUnnamedB);
    case 1:
      for (int32_t i = 0; i < static_cast<int32_t>(kIosOptionEntries); ++i) {
        o.pageSwitch[i].state = o.switchB[i].state;
        o.pageSwitch[i].displayValue = 0;
      }
      Fill(tableB, countB, kTitlesB, kUnnamedB);
      // Rows start at 0, so a press gives 1. TakeRows passes it to page.state, the step sets
      // switchB to 1 and clears both page.state and the toggle, and the next frame without a press
      // sets switchB back to 0.
      for (IosControl& r : rowSwitch) r.toggle = 0;
      if (s.OpenInArea(kIosOptionPanel)) {
        s.SetPanelModal(kIosOptionPanel, true);
        s.SetPagesModal(false);
        s.currentPage = kIosOptionPageB;
      }
      return 1;
    case 2:
      if (s.in.panelKeyPending ? (s.in.panelKeyCode == 13 || s.in.panelKeyCode == 27) : s.in.keyEsc != 0)
        return PageB(3);
      TakeRows();
      for (int32_t i = 0; i < countB; ++i) {
        IosControl& page = o.pageSwitch[i];
        if (o.allControl.IsOn()) {
          s.out.displaySwitch = 1;
          if (tableB[i].secondFlag) page.state = 1;
        }
        if (page.state) {
          o.switchB[i].state = 1;
          page.state = 0;
        } else {
          o.switchB[i].state = 0;
          s.out.displaySwitch = 0;
        }
      }
      for (IosControl& r : rowSwitch) r.toggle = 0;  // the press is taken
      for (int r = 0; r < static_cast<int>(kIosOptionEntries); ++r)
        if (rowEntry[r] >= 0) ShowRow(r, 0);
      return 1;
    case 3:
      Closed();
      return 1;
    default:
      return 1;
  }
}

void IosOptionPages::Publish(CIOSOutput& out) const {
  const IosOptionSwitches& o = s.options;
  for (size_t i = 0; i < kIosOptionEntries; ++i) {
    out.optionSwitchesA[i] = o.switchA[i].state ? 1 : 0;
    out.optionSwitchesB[i] = o.switchB[i].state ? 1 : 0;
  }
  // optionStatesB and optionStateB8 together carry the first nine entries; later ones appear only
  // in optionSwitchesB.
  if (countB > 0) {
    for (size_t i = 0; i < 8; ++i) out.optionStatesB[i] = out.optionSwitchesB[i];
    out.optionStateB8 = out.optionSwitchesB[8];
  }
  out.optionCountA = countA;
  out.optionCountB = countB;
  // Copies raw bytes by the size of the source, so the output's tables must match these in size
  // and layout.
  std::memcpy(out.optionTableA, tableA, sizeof tableA);
  std::memcpy(out.optionTableB, tableB, sizeof tableB);
  if (countB == 0) out.displaySwitch = o.singleB.IsOn() ? 1 : 0;
}

std::string IosOptionPages::WriteList(int table) const {
  const IosOptionEntry* entries = table == 0 ? tableA : tableB;
  const int32_t count = table == 0 ? countA : countB;
  if (count == 0) return {};
  const char* title = table == 0 ? "Options" : "Commands";
  std::string text = std::string(title) + " the instructor may change\n";
  text += std::string(std::string(title).size() + 29, '=') + "\n";
  for (int32_t i = 0; i < count; ++i) {
    const IosOptionEntry& e = entries[i];
    // Skipped entries leave gaps in the numbering, since the number printed is the entry's place
    // in the table. If none qualifies, the file is still written with its heading.
    if (!e.enabled || !e.secondFlag) continue;
    // LoadTable does not fill label, so entries as loaded are listed by longText.
    const std::string name = e.label[0] ? std::string(TextView(e.label)) : std::string(TextView(e.longText));
    text += TextFormat("%2d  %s\n", static_cast<int>(i + 1), name.c_str());
  }
  const std::string path = folder + "/" + kIosOptionListFile[table];
  return WriteFileReplacing(path, text) == FileWriteResult::kOk ? path : std::string();
}
