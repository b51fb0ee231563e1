/*
 * Keeps one table of named items, each inactive, armed or active, and drives the panel that lists
 * and edits them. Page dispatches by mode, and most changes of state end in a refill of the list.
 * A line number becomes a record only by walking the table with Listed, so filling and lookup must
 * share that rule. The editor works on editBuffer, a copy that replaces the table's record on
 * accept. UpdateArming tests the armed items against the station's inputs on each pass and
 * activates those whose enabled conditions are all met.
 */
#include "ios/ios_failures.h"

#include <cstring>

#include "blocks/ios/named_item_table.h"
#include "exec/config_file.h"
#include "exec/config_reader.h"
#include "exec/fixed_text.h"
#include "exec/text_format.h"
#include "ios/failure_record.h"
#include "ios/ios_names.h"
#include "ios/ios_settings.h"
#include "ios/ios_station.h"
#include "ios/ios_values.h"
#include "ios/item_files.h"

namespace {

constexpr const char* kCaption = "Failures";
constexpr const char* kNoSelection = "Select an item of the failure list first.";
constexpr const char* kAlreadyActive = "This item is active already.";
constexpr const char* kClearQuestion = "Deactivate every failure item?";
constexpr const char* kNoLine = "The failure list has no line %d.";
constexpr const char* kEmptyThreshold[3] = {"Enter the speed at which the item activates.",
                                            "Enter the altitude at which the item activates.",
                                            "Enter the time after which the item activates."};
constexpr const char* kNotANumber[3] = {"The speed must be a number: knots, or a Mach number below 2.",
                                        "The altitude must be a number.", "The time must be a number."};
constexpr const char* kNegativeTime = "The time must not be negative.";
constexpr const char* kItemLineFormat = "%s";
constexpr const char* kEmptyLine = "(no description)";
constexpr const char* kDroppedTrace = "failure items: %lld records beyond the table's %d dropped";
// How long the threshold texts are read.
constexpr size_t kThresholdText = 20;

std::string Trim(std::string text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  // Text made only of blanks comes back empty; without this test npos would go into substr.
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Both directions include the threshold itself: with a threshold of 250, a value of 250 meets the
// condition whether direction is 1 or 0.
bool Met(double value, double threshold, int32_t direction) {
  return direction == 1 ? value >= threshold : value <= threshold;
}

}  // namespace

void IosReadFailureSettings(ConfigReader& options, IosFailures* failures) {
  int wanted = 0, doubleClick = 1, flash = 0;
  options.GetIntDef(kIosSection, kIosKeyFailureItems, &wanted, 0);
  options.GetIntDef(kIosSection, kIosKeyArmedDoubleClick, &doubleClick, 1);
  options.GetIntDef(kIosSection, kIosKeyFailureFlash, &flash, 0);
  failures->itemsWanted = wanted != 0 ? 1 : 0;
  // Kept as the raw number because Page tells three cases apart: 1 activates an armed item, 2
  // opens the editor, any other value deactivates it.
  failures->armedDoubleClick = doubleClick;
  failures->flashOption = flash != 0 ? 1 : 0;
}

IosFailures::IosFailures(IosStation& station)
    : items(std::make_unique<NamedItemRecord[]>(kIosNamedItems)), s(station) {}

// Replaces the whole table. Records beyond kIosMaxNamedItems are cut off, and itemsWanted ends up
// 1 only when at least one record came in.
bool IosFailures::Install(const NamedItemLoad& load) {
  if (load.dropped > 0) {
    char text[120];
    std::snprintf(text, sizeof text, kDroppedTrace, static_cast<long long>(load.dropped), kIosMaxNamedItems);
    NamedItemTable::TraceText(text);
  }
  const size_t n =
      load.records.size() < static_cast<size_t>(kIosMaxNamedItems) ? load.records.size() : kIosMaxNamedItems;
  // Cleared over its full length first, so a shorter load leaves no records of the previous one
  // behind count.
  std::memset(items.get(), 0, sizeof(NamedItemRecord) * kIosNamedItems);
  // An empty load skips the copy, since its data() may be null.
  if (n) std::memcpy(items.get(), load.records.data(), n * sizeof(NamedItemRecord));
  count = static_cast<int32_t>(n);
  listMode = load.listMode;
  // The map's values are indices into items, so it has to change together with the table.
  nameMap = load.nameMap;
  // Line numbers of the old list mean nothing for the new one.
  selection = firstVisible = -1;
  itemsWanted = count != 0 ? 1 : 0;
  return true;
}

bool IosFailures::LoadFiles(const std::string& folder) {
  if (!itemsWanted) return false;
  // Cleared before reading, so a failed read is not tried again by the next call; Install sets it
  // back to 1 when records arrive.
  itemsWanted = 0;
  ConfigFile catalogue(kItemCatalogueFile), list(kItemListFile);
  // A file that cannot be read leaves the table as it was.
  if (catalogue.Load(folder.c_str()) != 0 || list.Load(folder.c_str()) != 0) return false;
  NamedItemLoad load;
  LoadNamedItems(catalogue, list, &load);
  return Install(load);
}

void IosFailures::Publish(CIOSOutput& out) const {
  // Just the first count records are copied. Whatever the block holds behind them stays, so a
  // reader must go by itemCount.
  std::memcpy(out.itemTable, items.get(), sizeof(NamedItemRecord) * static_cast<size_t>(count));
  out.itemCount = count;
}

void IosFailures::BindControls() {
  // These first four buttons pass a control because UpdatePage switches their enabled flags to
  // suit the selected item and the table.
  s.Bind(kIosFailActivateHotspot, kIosCommand, &activateItemControl, kIosCmdFailActivate);
  s.Bind(kIosFailDeactivateHotspot, kIosCommand, &deactivateItemControl, kIosCmdFailDeactivate);
  s.Bind(kIosFailClearHotspot, kIosCommand, &clearItemsControl, kIosCmdFailClear);
  s.Bind(kIosFailEditorHotspot, kIosCommand, &itemConditionsControl, kIosCmdFailEditor);
  s.Bind(kIosFailAlertHotspot, kIosCommand, nullptr, kIosCmdFailPage);
  s.Bind(kIosFailEditorOkHotspot, kIosCommand, nullptr, kIosCmdFailEditorAccept);
  s.Bind(kIosFailEditorCancelHotspot, kIosCommand, nullptr, kIosCmdFailEditorCancel);
  // The editor's buttons are pulses: the editor looks at them in the frame
  // of the press.
  const struct {
    const char* hotspot;
    IosControl* control;
  } editor[] = {
      {kIosSpeedCondition.toggle, &speedCondControl},    {kIosSpeedCondition.above, &speedAboveControl},
      {kIosSpeedCondition.below, &speedBelowControl},    {kIosAltitudeCondition.toggle, &altCondControl},
      {kIosAltitudeCondition.above, &altAboveControl},   {kIosAltitudeCondition.below, &altBelowControl},
      {kIosAltitudeCondition.unitA, &altRawUnitControl}, {kIosAltitudeCondition.unitB, &altMetricControl},
      {kIosTimeCondition.toggle, &timeCondControl},      {kIosTimeCondition.above, &timeAtLeastControl},
      {kIosTimeCondition.unitA, &timeMinutesControl},    {kIosTimeCondition.unitB, &timeSecondsControl}};
  for (const auto& e : editor) s.Bind(e.hotspot, kIosPulse, e.control, 0);
}

// Checks the text for condition k: 0 speed, 1 altitude, 2 time. A speed of 0.8 passes as a Mach
// number, -0.5 is refused with the number message, and 250 is held to the speed limits. Time has
// no upper limit here.
bool IosFailures::ThresholdTaken(int k, const FailureCondition& c, const std::string& text) const {
  // The digit test is needed beside IosIsNumberText so that a text without a single digit, such as
  // a lone sign or point, cannot pass.
  if (!IosIsNumberText(text) || text.find_first_of("0123456789") == std::string::npos) {
    Box(kNotANumber[k], kIosBoxError);
    return false;
  }
  const double v = IosLeadingReal(text);
  const auto within = [&](IosLimit l, double x) {
    const IosRange& r = s.settings.limits[l];
    return s.CheckRealRange(x, r.minimum, r.maximum, kIosLimitInfo[l].label) != 0;
  };
  // A speed below 2 is a Mach number; knots are held to the speed limits.
  if (k == 0)
    return v < 2.0 ? v >= 0.0 || (Box(kNotANumber[k], kIosBoxError), false) : within(kIosLimitSpeed, v);
  // The limits are in feet, so a metric value is converted for this check alone: 1000 becomes
  // about 3280.8. The stored text stays as typed, and UpdateArming converts the measured altitude
  // instead.
  if (k == 1) return within(kIosLimitAltitude, c.altitudeUnit == 0 ? v / kIosFeetToMetres : v);
  if (v < 0.0) {
    Box(kNegativeTime, kIosBoxError);
    return false;
  }
  return true;
}

void IosFailures::Box(const char* text, unsigned style) const {
  if (s.panels) s.panels->MessageBox(text, kCaption, style);
}

bool IosFailures::EditorShown() const { return s.panels && s.panels->PanelShown(kIosFailEditorPanel); }

// Whether record i is on the list; open carries the running group state.
bool IosFailures::Listed(int32_t i, bool* open) const {
  const FailureItemData d = FailureDataOf(items[i]);
  if (d.kind == kItemHeading) {
    // In list mode 1 a heading always shows and opens its group, whatever its listed and groupOpen
    // fields say.
    if (listMode == 1) {
      *open = true;
      return true;
    }
    // An unlisted heading also closes its group, so its entries vanish with it up to the next
    // heading.
    if (d.listed == 0) {
      *open = false;
      return false;
    }
    *open = d.groupOpen == 1;
    return true;
  }
  // Outside mode 1 an entry needs an open heading before it. Callers start with open false, so
  // entries ahead of the first heading stay hidden.
  if (listMode == 1) *open = true;
  return *open && d.listed != 0;
}

int32_t IosFailures::LineToItem(int32_t line) {
  bool open = false;
  int32_t n = 0;
  for (int32_t i = 0; i < count && line >= 0; ++i) {
    // Listed must see the records in order from 0, since the open flag carries over from a heading
    // to its entries.
    if (!Listed(i, &open)) continue;
    if (n++ == line) return i;
  }
  Box(TextFormat(kNoLine, line).c_str(), kIosBoxError | 0x1000);
  return -1;
}

int32_t IosFailures::FindOpenGroupAbove(int32_t item) const {
  // An index past the end starts at the last record; a negative one skips the loop and gives -1.
  for (int32_t i = item < count ? item : count - 1; i >= 0; --i) {
    const FailureItemData d = FailureDataOf(items[i]);
    if (d.kind == kItemHeading && d.listed != 0 && d.groupOpen == 1) return i;
  }
  return -1;
}

int32_t IosFailures::FindItemNumber(const std::string& name) const {
  const auto it = nameMap.find(name);
  return it == nameMap.end() ? kIosNoNamedItem : items[it->second].number;
}

// Ends a change of an item's state: sets the station's item pulse to one frame, then redraws the
// list so that its pictures match.
void IosFailures::Commit() {
  s.itemPulseFrames = 1;
  Page(kFailFill);
}

// Runs one mode. Apart from release, a mode does nothing and returns 1 unless the failure panel is
// shown. 0 marks a request that was not carried out, such as one on a heading or with a refused
// threshold, but some refusals return 1 as well, so the result is no full success flag.
int32_t IosFailures::Page(int32_t mode) {
  IosPanelPort* p = s.panels;
  // Release comes before the panel test because the edit copy and the pictures must be dropped
  // even when the page is hidden.
  if (mode == kFailRelease) {
    editBuffer = NamedItemRecord{};
    if (p && picturesLoaded) p->ReleasePictures();
    picturesLoaded = false;
    return 1;
  }
  if (!p || !p->PanelShown(kIosFailurePanel)) return 1;
  const auto selected = [&]() -> int32_t {
    if (selection < 0) return -1;
    return LineToItem(selection);
  };
  switch (mode) {
    case kFailOpen:
      // Opening forgets the selection but keeps firstVisible, so the fill goes back to the last
      // remembered scroll position.
      selection = -1;
      if (!picturesLoaded)
        picturesLoaded = p->LoadPictures(kIosFailurePanel, kIosFailPictures, kFailurePictures);
      return Page(kFailFill);
    case kFailFill: {
      p->ListClear(kIosFailurePanel, kIosFailureList);
      bool open = false;
      int32_t line = 0;
      for (int32_t i = 0; i < count; ++i) {
        if (!Listed(i, &open)) continue;
        NamedItemRecord& r = items[i];
        const std::string description = Trim(std::string(TextView(r.description)));
        // The trimmed text goes back into the record, so the table that Publish copies loses the
        // outer blanks too.
        TextCopy(r.description, description);
        FailureItemData d = FailureDataOf(r);
        std::string text =
            d.kind == kItemHeading ? description : TextFormat(kItemLineFormat, description.c_str());
        if (text.empty()) text = kEmptyLine;
        p->ListAdd(kIosFailurePanel, kIosFailureList, text.c_str());
        IosListLook look;
        look.kind = d.kind == kItemEntry && r.state == kItemActive ? 1 : 0;
        look.indent = d.kind;
        if (d.kind == kItemEntry) {
          look.picture = r.state == kItemActive  ? kPictureActive
                         : r.state == kItemArmed ? kPictureArmed
                                                 : kPictureInactive;
          look.alertLevel = 0;
        } else {
          look.picture = d.groupOpen == 1 ? kPictureGroupOpen : kPictureGroupClosed;
          int32_t summary = 0;
          // A heading sums up its entries as far as the next heading, whether they are shown or
          // not. An active entry settles the result at 1 and ends the search, while an armed one
          // gives 2 and the search goes on. Inactive, armed, active therefore yields 1: red wins
          // over amber.
          for (int32_t k = i + 1; k < count && FailureDataOf(items[k]).kind != kItemHeading; ++k) {
            if (items[k].state == kItemActive) {
              summary = 1;
              break;
            }
            if (items[k].state == kItemArmed) summary = 2;
          }
          look.alertLevel = summary;
          r.loaderData1 = summary;
        }
        // The picture stays with the list's line; the record keeps no handle.
        r.loaderData2 = 0;
        // Looks are stored by record index, while the panel is addressed by line; the two differ
        // as soon as one record is skipped.
        lineLooks[i] = look;
        p->ListSetLook(kIosFailurePanel, kIosFailureList, line, lineLooks[i]);
        ++line;
      }
      // Scroll position and selection are put back last, because the list was cleared above and
      // its lines must exist first.
      if (firstVisible >= 0) p->ListSetTop(kIosFailurePanel, kIosFailureList, firstVisible);
      if (selection >= 0) p->ListSetCurrent(kIosFailurePanel, kIosFailureList, selection);
      p->FocusList(kIosFailurePanel, kIosFailureList);
      return 1;
    }
    case kFailActivate:
    case kFailDeactivate: {
      if (selection < 0) {
        Box(kNoSelection, kIosBoxError | 0x1000);
        return 1;
      }
      const int32_t i = selected();
      if (i < 0 || FailureDataOf(items[i]).kind == kItemHeading) return 0;
      if (mode == kFailActivate) {
        if (items[i].state == kItemActive) {
          Box(kAlreadyActive, kIosBoxWarning | 0x1000);
          return 1;
        }
        // Activating here leaves the conditions in the record, unlike deactivating, which resets
        // them.
        items[i].state = kItemActive;
      } else {
        items[i].state = kItemInactive;
        ResetFailureConditions(items[i]);
      }
      // Read before Commit, as the refill clears the list and scrolls it back to firstVisible.
      firstVisible = p->ListTop(kIosFailurePanel, kIosFailureList);
      Commit();
      return 1;
    }
    case kFailDeactivateAll: {
      if (p->MessageBox(kClearQuestion, kCaption, kIosBoxWarning | kIosBoxYesNo) != kIosAnswerYes) return 1;
      // Headings are closed and entries reset. Outside list mode 1 this takes lines away, so the
      // old selection and scroll position are dropped afterwards.
      for (int32_t i = 0; i < count; ++i) {
        FailureItemData d = FailureDataOf(items[i]);
        if (d.kind == kItemHeading) {
          d.groupOpen = 0;
          SetFailureData(items[i], d);
        } else {
          items[i].state = kItemInactive;
          ResetFailureConditions(items[i]);
        }
      }
      selection = firstVisible = -1;
      s.itemPulseFrames = 1;
      return Page(kFailFill);
    }
    case kFailEditor:
      if (selection < 0) {
        Box(kNoSelection, kIosBoxError | 0x1000);
        return 1;
      }
      // One mode both opens the editor and serves it: UpdatePage sends it again while the editor
      // is shown, and it then polls the buttons.
      if (!EditorShown())
        ShowEditor();
      else
        PollEditor();
      return 1;
    case kFailEditorAccept: {
      if (!EditorShown()) return 1;
      // A working copy: a refused threshold returns before SetFailureData, so the buffer and the
      // table keep their former conditions and the editor stays open.
      FailureItemData d = FailureDataOf(editBuffer);
      FailureCondition* conditions[3] = {&d.speed, &d.altitude, &d.time};
      const IosConditionNames* names[3] = {&kIosSpeedCondition, &kIosAltitudeCondition, &kIosTimeCondition};
      bool any = false;
      for (int k = 0; k < 3; ++k) {
        FailureCondition& c = *conditions[k];
        if (!c.enabled) continue;
        any = true;
        const std::string text = Trim(p->EditText(kIosFailEditorPanel, names[k]->field, kThresholdText));
        if (text.empty()) {
          Box(kEmptyThreshold[k], kIosBoxError);
          p->FocusEdit(kIosFailEditorPanel, names[k]->field, true);
          return 0;
        }
        if (!ThresholdTaken(k, c, text)) {
          p->FocusEdit(kIosFailEditorPanel, names[k]->field, true);
          return 0;
        }
        TextCopy(c.threshold, text);
        // The whole part decides what UpdateArming compares: 0.85 gives 0 and selects Mach, 250
        // selects the airspeed.
        if (k == 0) c.speedKind = IosLeadingInt(text) >= 2 ? 1 : 0;
        // Accepting starts the count anew, even for an item that was armed already.
        if (k == 2) c.elapsed = 0.0;
      }
      if (selection < 0) {
        Box(kNoSelection, kIosBoxError);
        return 0;
      }
      const int32_t i = selected();
      if (i < 0) return 0;
      // With no condition on, the item must not be armed: UpdateArming starts from met being true
      // and would activate it at once.
      editBuffer.state = any ? kItemArmed : kItemInactive;
      SetFailureData(editBuffer, d);
      // The whole record is replaced, state included. UpdateArming returns early while the editor
      // is shown, so no progress of its own is overwritten here.
      items[i] = editBuffer;
      editBuffer = NamedItemRecord{};
      p->ListEnable(kIosFailurePanel, kIosFailureList, true);
      firstVisible = p->ListTop(kIosFailurePanel, kIosFailureList);
      Page(kFailFill);
      s.SetPagesModal(true);
      s.SetPanelModal(kIosFailEditorPanel, false);
      p->Close(kIosFailEditorPanel);
      return 1;
    }
    case kFailEditorCancel:
      // Cancelling drops just the copy; the item in the table keeps its state and conditions.
      editBuffer = NamedItemRecord{};
      p->ListEnable(kIosFailurePanel, kIosFailureList, true);
      s.entryValid = 1;
      s.SetPagesModal(true);
      s.SetPanelModal(kIosFailEditorPanel, false);
      p->Close(kIosFailEditorPanel);
      return 1;
    case kFailSelectionChanged: {
      selection = p->ListCurrent(kIosFailurePanel, kIosFailureList);
      const int32_t i = selection >= 0 ? LineToItem(selection) : -1;
      if (i < 0) return 1;
      FailureItemData d = FailureDataOf(items[i]);
      // Selecting a heading opens or closes its group. Only lines after the heading can come or
      // go, so selection still points at it after the refill.
      if (d.kind == kItemHeading) {
        d.groupOpen = d.groupOpen == 1 ? 0 : 1;
        SetFailureData(items[i], d);
        firstVisible = p->ListTop(kIosFailurePanel, kIosFailureList);
        Page(kFailFill);
      } else if (items[i].state == kItemInactive) {
        deactivateItemControl.enabled = 0;
      }
      return 1;
    }
    case kFailDoubleClick: {
      if (selection < 0) {
        Box(kNoSelection, kIosBoxError | 0x1000);
        return 0;
      }
      const int32_t i = selected();
      if (i < 0 || FailureDataOf(items[i]).kind == kItemHeading) return 0;
      NamedItemRecord& r = items[i];
      if (r.state == kItemArmed) {
        // Leaves before the reset below, which would wipe the conditions that the editor is about
        // to show.
        if (armedDoubleClick == 2) return Page(kFailEditor);
        r.state = armedDoubleClick == 1 ? kItemActive : kItemInactive;
      } else {
        r.state = r.state == kItemActive ? kItemInactive : kItemActive;
      }
      ResetFailureConditions(r);
      firstVisible = p->ListTop(kIosFailurePanel, kIosFailureList);
      Commit();
      return 1;
    }
    default:
      return 1;
  }
}

void IosFailures::ShowEditor() {
  IosPanelPort* p = s.panels;
  const int32_t i = LineToItem(selection);
  if (i < 0) return;
  editBuffer = items[i];
  const FailureItemData d = FailureDataOf(editBuffer);
  const FailureCondition* conditions[3] = {&d.speed, &d.altitude, &d.time};
  const IosConditionNames* names[3] = {&kIosSpeedCondition, &kIosAltitudeCondition, &kIosTimeCondition};
  // When the panel does not open, the list and the modal settings stay as they were.
  if (!s.OpenInArea(kIosFailEditorPanel)) return;
  for (int k = 0; k < 3; ++k) {
    const FailureCondition& c = *conditions[k];
    const IosConditionNames& n = *names[k];
    p->ShowEdit(kIosFailEditorPanel, n.field, c.enabled != 0);
    // A condition that is off opens empty: typing then starts a new value.
    p->SetEditText(kIosFailEditorPanel, n.field, c.enabled ? std::string(TextView(c.threshold)).c_str() : "");
    p->SetHotspotState(kIosFailEditorPanel, n.toggle, c.enabled ? 1 : 0, -1);
    if (n.above) p->SetHotspotState(kIosFailEditorPanel, n.above, c.direction == 1 ? 1 : 0, -1);
    if (n.below) p->SetHotspotState(kIosFailEditorPanel, n.below, c.direction == 1 ? 0 : 1, -1);
    // Unit 1 lights unitA, which is the raw altitude or minutes; any other value lights unitB,
    // metres or seconds.
    const int32_t unit = k == 1 ? c.altitudeUnit : k == 2 ? c.timeUnit : -1;
    if (n.unitA) p->SetHotspotState(kIosFailEditorPanel, n.unitA, unit == 1 ? 1 : 0, -1);
    if (n.unitB) p->SetHotspotState(kIosFailEditorPanel, n.unitB, unit == 1 ? 0 : 1, -1);
  }
  p->SetText(kIosFailEditorPanel, kIosFailEditorPanel, std::string(TextView(editBuffer.description)).c_str());
  // The first condition that is on takes the keys, its value selected so
  // that what is typed replaces it.
  for (int k = 0; k < 3; ++k)
    if (conditions[k]->enabled) {
      p->FocusEdit(kIosFailEditorPanel, names[k]->field, true);
      break;
    }
  // The editor becomes modal in place of the pages, and the list behind it is switched off. Accept
  // and cancel both reverse these three settings.
  s.SetPanelModal(kIosFailEditorPanel, true);
  s.SetPagesModal(false);
  p->ListEnable(kIosFailurePanel, kIosFailureList, false);
  s.currentPage = kIosFailEditorPage;
}

// Applies the button presses to the conditions and stores them in editBuffer at the end, so the
// next call and accept go on from there. The typed text is not read here; accept does that.
void IosFailures::PollEditor() {
  IosPanelPort* p = s.panels;
  FailureItemData d = FailureDataOf(editBuffer);
  struct Row {
    FailureCondition* c;
    const IosConditionNames* n;
    IosControl *toggle, *above, *below, *unitA, *unitB;
  };
  const Row rows[3] = {{&d.speed, &kIosSpeedCondition, &speedCondControl, &speedAboveControl,
                        &speedBelowControl, nullptr, nullptr},
                       {&d.altitude, &kIosAltitudeCondition, &altCondControl, &altAboveControl,
                        &altBelowControl, &altRawUnitControl, &altMetricControl},
                       {&d.time, &kIosTimeCondition, &timeCondControl, &timeAtLeastControl, nullptr,
                        &timeMinutesControl, &timeSecondsControl}};
  for (int k = 0; k < 3; ++k) {
    const Row& r = rows[k];
    FailureCondition& c = *r.c;
    bool chose = false;
    if (r.toggle->IsOn()) {
      c.enabled = c.enabled ? 0 : 1;
      p->ShowEdit(kIosFailEditorPanel, r.n->field, c.enabled != 0);
      // Switching a condition off empties its field, so switching it on again starts from a blank
      // text.
      if (!c.enabled) p->SetEditText(kIosFailEditorPanel, r.n->field, "");
      p->SetHotspotState(kIosFailEditorPanel, r.n->toggle, c.enabled, -1);
      chose = c.enabled != 0;
    }
    // A choice sets one of a pair of buttons and clears the other.
    const auto pick = [&](IosControl* control, const char* on, const char* off) {
      // A row without such a button, like the units of the speed, counts as not pressed.
      if (!control || !control->IsOn()) return false;
      if (on) p->SetHotspotState(kIosFailEditorPanel, on, 1, -1);
      if (off) p->SetHotspotState(kIosFailEditorPanel, off, 0, -1);
      chose = true;
      return true;
    };
    // If both buttons of the pair are on in one call, the second test wins and direction ends as
    // 0. For the units below it is the other way round, since unitA is tried first.
    if (pick(r.above, r.n->above, r.n->below)) c.direction = 1;
    if (pick(r.below, r.n->below, r.n->above)) c.direction = 0;
    const int32_t unit = pick(r.unitA, r.n->unitA, r.n->unitB)   ? 1
                         : pick(r.unitB, r.n->unitB, r.n->unitA) ? 0
                                                                 : -1;
    if (unit >= 0 && k == 1) c.altitudeUnit = unit;
    if (unit >= 0 && k == 2) c.timeUnit = unit;
    // A direction or unit pressed while the condition is off is still stored, but the focus stays
    // where it is because the field is hidden.
    if (chose && c.enabled) p->FocusEdit(kIosFailEditorPanel, r.n->field, true);
  }
  SetFailureData(editBuffer, d);
}

// Handles at most one event per call, in the order opening, double click, selection change. Each
// of them returns early, so button states and the editor are served in calls without an event.
void IosFailures::UpdatePage() {
  IosPanelPort* p = s.panels;
  const bool shown = p && s.FindShownPage() == kIosFailurePanel;
  const bool opened = shown && !pageShown;
  pageShown = shown;
  if (!shown) return;
  if (opened) {
    Page(kFailOpen);
    return;
  }
  if (p->TakeDoubleClick(kIosFailurePanel, kIosFailureList)) {
    Page(kFailDoubleClick);
    return;
  }
  if (p->TakeSelectionChange(kIosFailurePanel, kIosFailureList)) {
    Page(kFailSelectionChanged);
    return;
  }
  // The test of selection keeps LineToItem from raising its error box on each call while nothing
  // is selected.
  const int32_t i = selection >= 0 ? LineToItem(selection) : -1;
  if (i < 0 || FailureDataOf(items[i]).kind == kItemHeading) {
    activateItemControl.enabled = deactivateItemControl.enabled = itemConditionsControl.enabled = 0;
  } else {
    activateItemControl.enabled = itemConditionsControl.enabled = 1;
    if (items[i].state == kItemActive) {
      activateItemControl.enabled = 0;
      deactivateItemControl.enabled = 1;
    } else {
      deactivateItemControl.enabled = items[i].state == kItemArmed ? 1 : 0;
    }
  }
  bool any = false;
  for (int32_t k = 0; k < count && !any; ++k)
    any = items[k].state == kItemActive || items[k].state == kItemArmed;
  clearItemsControl.enabled = any ? 1 : 0;
  if (EditorShown()) Page(kFailEditor);
}

// Checks the armed items whether or not the failure page is shown, as long as its panel exists.
// While the editor is open nothing is done, so elapsed times stand still as well.
void IosFailures::UpdateArming() {
  IosPanelPort* p = s.panels;
  if (!p || !p->PanelExists(kIosFailurePanel) || EditorShown()) return;
  bool wasActive = false;
  bool refill = false;
  if (restored && p->PanelShown(kIosFailurePanel)) {
    firstVisible = p->ListTop(kIosFailurePanel, kIosFailureList);
    refill = true;
  }
  // Cleared even when the page is hidden, as opening the page fills the list anyway.
  restored = false;
  for (int32_t i = 0; i < count; ++i) {
    NamedItemRecord& r = items[i];
    // Looked at before the item's own check, so an item activated in this pass counts for the
    // flashing from the next pass on.
    if (r.state == kItemActive) wasActive = true;
    if (r.state != kItemArmed) continue;
    FailureItemData d = FailureDataOf(r);
    bool met = true;
    if (d.speed.enabled) {
      const double value = d.speed.speedKind == 1 ? s.in.aeroAirspeed : s.in.aeroMach;
      met = met && Met(value, IosLeadingReal(std::string(TextView(d.speed.threshold))), d.speed.direction);
    }
    if (d.altitude.enabled) {
      // The measured altitude is brought to the threshold's unit: 10000 with altitudeUnit 0
      // becomes about 3048.04, so a threshold of 3000 with direction 1 is met.
      const double value = s.in.adcAltitude * (d.altitude.altitudeUnit == 0 ? kIosFeetToMetres : 1.0);
      met = met &&
            Met(value, IosLeadingReal(std::string(TextView(d.altitude.threshold))), d.altitude.direction);
    }
    if (d.time.enabled) {
      // Simulated time: a frozen simulation does not count.
      if (!s.out.freeze) d.time.elapsed += s.frameDt;
      // A threshold of 2 means 120.0 with timeUnit 1 and 2.0 otherwise, in the unit in which
      // elapsed is summed.
      const double threshold =
          IosLeadingReal(std::string(TextView(d.time.threshold))) * (d.time.timeUnit == 1 ? 60.0 : 1.0);
      met = met && Met(d.time.elapsed, threshold, d.time.direction);
    }
    // Written back even when the conditions are not met: d is a copy, and elapsed would otherwise
    // start from the same value on each pass.
    SetFailureData(r, d);
    if (met) {
      r.state = kItemActive;
      s.itemPulseFrames = 1;
      refill = true;
    }
  }
  // One refill after the loop serves all items that changed; with the page hidden it returns at
  // once.
  if (refill) Page(kFailFill);
  int32_t state = 0;
  if (flashOption && wasActive) {
    // The flag keeps Init from running again on later passes.
    if (!flasherMade) {
      flasher.Init(1.0f, 1.0f, 2, 0.2f, 0.0f);
      flasherMade = true;
    }
    // With the page in view the lamp is held at 0 and the flasher is not advanced.
    if (!p->PanelShown(kIosFailurePanel)) state = flasher.Update(1);
  }
  // The hotspot is set on a change only. elementState begins at -1, so the first pass that gets
  // here sends a state in any case.
  if (state != elementState) {
    elementState = state;
    p->SetHotspotState(kIosToolbarPanel, kIosFailAlertHotspot, state, -1);
  }
}
