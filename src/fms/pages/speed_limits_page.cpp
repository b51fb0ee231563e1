// Page 34, the speed limits.
#include "fms/pages/speed_limits_page.h"

#include <cstring>

#include "fms/cdu/cdu_markers.h"
#include "fms/csfmfmc.h"
#include "fms/page_ids.h"
#include "fms/pages/page_record_transfer.h"

namespace {

// Moves edits between two copies of the limits: an entry or deletion goes through Editing into
// modifiedSet and raises modified, EXEC copies that set over activeSet, and erase copies activeSet
// back. Draw shows whichever set Shown picks, while Limits hands out activeSet alone, so a pending
// edit is seen on the page before the predictions can read it. HandleEvent takes the page events
// itself and passes the rest to the line key table.
constexpr int kMsgInvalidEntry = 11;

// The row and side of line keys 2-4 (left) and 8-10 (right).
int RowOf(int key) { return (key <= kLeftKeys ? key : key - kLeftKeys) - 2; }
bool RightSide(int key) { return key > kLeftKeys; }

}  // namespace

using Limits34 = CPAGE34;
// Entries stand by position, 1L to 6L and then 1R to 6R, so an empty one has to stay as a
// placeholder. Six keys share EnterPair and DeletePair, which find the row and side from the key
// number.
constexpr PageKeyTable<CPAGE34> CPAGE34::kLineKeys = {
    page_keys::kSpeedLimits,
    {
        {.onEntry = &Limits34::EnterSetting, .onDelete = &Limits34::DeleteSetting},  // 1L
        {.onEntry = &Limits34::EnterPair, .onDelete = &Limits34::DeletePair},        // 2L
        {.onEntry = &Limits34::EnterPair, .onDelete = &Limits34::DeletePair},        // 3L
        {.onEntry = &Limits34::EnterPair, .onDelete = &Limits34::DeletePair},        // 4L
        {},                                                                          // 5L
        {.onSelect = &Limits34::SelectLeftSix},                                      // 6L
        {},                                                                          // 1R
        {.onEntry = &Limits34::EnterPair, .onDelete = &Limits34::DeletePair},        // 2R
        {.onEntry = &Limits34::EnterPair, .onDelete = &Limits34::DeletePair},        // 3R
        {.onEntry = &Limits34::EnterPair, .onDelete = &Limits34::DeletePair},        // 4R
        {},                                                                          // 5R
        {.onSelect = &Limits34::SelectRightSix},                                     // 6R
    }};
static_assert(FollowsPlan(CPAGE34::kLineKeys));

void CPAGE34::HandleEvent(CduPageEvent event, const PageContext& c) {
  switch (event) {
    case kPageInitialise:
    case kPageReset:
      Reset(c);
      break;
    case kPageShown:
    case kPageIdle:
      Draw(c);
      break;
    case kPageFunctionKey: {
      const int f = c.cdu.block.functionNumber;
      if (f == kFunctionPrevPage || f == kFunctionNextPage) c.cdu.ShowPage(kPerfInitPage);
      break;
    }
    // Reset, EXEC and erase each leave the two sets equal, so an EXEC with no edit pending copies
    // the same values and needs no test.
    case kPageExec:
      activeSet = modifiedSet;
      modified = 0;
      break;
    case kPageErase:
      modifiedSet = activeSet;
      modified = 0;
      break;
    default:
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
  }
}

// Flattens each active row to left speed, left Mach, right speed, right Mach; after a reset a row
// reads 210, 0.40, 340, 0.82. The setting is not part of the result.
CduSpeedLimits CPAGE34::Limits() const {
  CduSpeedLimits l;
  for (int r = 0; r < 3; ++r) {
    const SpeedLimitRow& row = activeSet.rows[r];
    l.rows[r][0] = row.left.speed, l.rows[r][1] = row.left.mach;
    l.rows[r][2] = row.right.speed, l.rows[r][3] = row.right.mach;
  }
  return l;
}

// Fills both sets alike, so a pending edit is lost too. Row flags of 0 mark the limits as defaults
// rather than entries.
void CPAGE34::Reset(const PageContext& c) {
  SpeedLimitSet s{};
  s.settingEntered = 0;
  s.setting = static_cast<float>(c.fmc.options.perfDoubleA);
  for (SpeedLimitRow& r : s.rows)
    r = {0, {kLimitsLowSpeed, kLimitsLowMach}, {kLimitsHighSpeed, kLimitsHighMach}};
  activeSet = modifiedSet = s;
  modified = 0;
}

// Copies the active set for the first edit only; later edits build on the ones before. The caller
// must raise modified afterwards, or the next call would copy over its edit.
SpeedLimitSet& CPAGE34::Editing() {
  if (!modified) modifiedSet = activeSet;
  return modifiedSet;
}

// Ends an edit of a pair and marks the plan concerned: plan 2 for routeIndex 2, plan 1 for any
// other value. The setting's handlers raise modified themselves and leave the change word alone.
void CPAGE34::Changed(const PageContext& c) {
  c.fmc.planSet.plans[c.state.routeIndex == 2 ? 2 : 1].changeWord3 = 255;
  modified = 1;
}

void CPAGE34::Draw(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  const SpeedLimitSet& s = Shown();
  cdu.SetTag(kLimitsTagLeftPrompt, EraseAvailable(c) ? 2 : 3, nullptr, 0);
  const int32_t setting = static_cast<int32_t>(s.setting);
  cdu.SetTag(kLimitsTagSetting, s.settingEntered ? 2 : 3, &setting, sizeof setting);
  for (int r = 0; r < 3; ++r) {
    const SpeedLimitRow& row = s.rows[r];
    for (int side = 0; side < 2; ++side) {
      const SpeedMachPair& p = side ? row.right : row.left;
      const uint8_t speedFlag = side ? kLimitsRightSpeed : kLimitsLeftSpeed;
      const uint8_t machFlag = side ? kLimitsRightMach : kLimitsLeftMach;
      // Layout of the 11 bytes: speed as an int32 at 0, Mach as a float at 4, an attribute for
      // each at 8 and 9 (1 entered, 2 default), then a zero. Row 1, right side goes to tag 590 + 2
      // + 1 = 593.
      uint8_t data[11] = {};
      const int32_t speed = static_cast<int32_t>(p.speed);
      std::memcpy(data, &speed, 4);
      std::memcpy(data + 4, &p.mach, 4);
      data[8] = (row.flags & speedFlag) ? 1 : 2;
      data[9] = (row.flags & machFlag) ? 1 : 2;
      data[10] = 0;
      cdu.SetTag(kLimitsTagPairs + 2 * r + side, 2, data, sizeof data);
    }
  }
  cdu.SetTag(kLimitsTagRightPrompt, c.fmc.options.FmcOptionA() ? 2 : 0, nullptr, 0);
}

void CPAGE34::EnterSetting(const PageContext& c, int) {
  // The whole entered number: 256 is out of range, not 0.
  int32_t value = 0;
  // The entry arrives as a binary int32 in the first four bytes, not as digits. A refused value
  // leaves the scratchpad and both sets untouched.
  std::memcpy(&value, c.cdu.block.entryText, sizeof value);
  if (value < 0 || value > kLimitsSettingMax) {
    c.cdu.PostFmcMessage(kMsgInvalidEntry);
    return;
  }
  SpeedLimitSet& s = Editing();
  s.setting = static_cast<float>(value);
  s.settingEntered = 1;
  modified = 1;
  c.cdu.ClearScratchpad();
}

void CPAGE34::EnterPair(const PageContext& c, int key) {
  const char* v = c.cdu.block.entryText;
  int32_t speed = 0;
  float mach = 0;
  std::memcpy(&speed, v, 4);
  std::memcpy(&mach, v + 4, 4);
  // Tested before Editing is called, so a refused entry starts no modification.
  const uint8_t faulty = static_cast<uint8_t>(v[8]);
  if (faulty) {
    c.cdu.PostFmcMessage(kMsgInvalidEntry);
    return;
  }
  SpeedLimitSet& s = Editing();
  SpeedLimitRow& row = s.rows[RowOf(key)];
  SpeedMachPair& p = RightSide(key) ? row.right : row.left;
  // A part that was not entered holds its marker value and keeps the stored number and flag. Speed
  // 250 alone on 2L after a reset gives 250 with flag 1 set, and the Mach stays at the default
  // 0.40.
  if (mach != kCduNoReal) {
    p.mach = mach;
    row.flags |= RightSide(key) ? kLimitsRightMach : kLimitsLeftMach;
    c.cdu.ClearScratchpad();
  }
  if (speed != kCduNoPart) {
    p.speed = static_cast<float>(speed);
    row.flags |= RightSide(key) ? kLimitsRightSpeed : kLimitsLeftSpeed;
    c.cdu.ClearScratchpad();
  }
  Changed(c);
}

void CPAGE34::DeleteSetting(const PageContext& c, int) {
  c.cdu.ClearMessage10();
  SpeedLimitSet& s = Editing();
  s.settingEntered = 0;
  s.setting = static_cast<float>(c.fmc.options.perfDoubleA);
  modified = 1;
}

// Speed and Mach go back to their defaults together, and only the flags of that side fall: 15
// becomes 3 after a deletion on the right.
void CPAGE34::DeletePair(const PageContext& c, int key) {
  c.cdu.ClearMessage10();
  SpeedLimitSet& s = Editing();
  SpeedLimitRow& row = s.rows[RowOf(key)];
  if (RightSide(key)) {
    row.right = {kLimitsHighSpeed, kLimitsHighMach};
    row.flags &= static_cast<uint8_t>(~(kLimitsRightSpeed | kLimitsRightMach));
  } else {
    row.left = {kLimitsLowSpeed, kLimitsLowMach};
    row.flags &= static_cast<uint8_t>(~(kLimitsLeftSpeed | kLimitsLeftMach));
  }
  Changed(c);
}

bool CPAGE34::EraseAvailable(const PageContext& c) const {
  // A modification of this page is erased as the route's is.
  return c.fmc.pageManager.execModified || modified;
}

// Uses the same test as the prompt in Draw, so key and prompt agree. The erase goes out to all
// pages and reaches this one as kPageErase in HandleEvent.
void CPAGE34::SelectLeftSix(const PageContext& c, int) {
  if (EraseAvailable(c))
    c.fmc.pageManager.Dispatch(kAllPages, kPageErase);
  else
    c.cdu.ShowPage(kIndexPage);
}

void CPAGE34::SelectRightSix(const PageContext& c, int) { c.cdu.ShowPage(kRequiredTimePage); }

namespace {

void SnapPair(SpeedMachPair& p) {
  PAGE_SNAP(p.speed, SNAP_FLOAT);
  PAGE_SNAP(p.mach, SNAP_FLOAT);
}

void SnapLimitSet(SpeedLimitSet& s) {
  // Each row: its right pair, its left pair, its flags; then the setting.
  for (SpeedLimitRow& row : s.rows) {
    SnapPair(row.right);
    SnapPair(row.left);
    PAGE_SNAP(row.flags, SNAP_BYTES);
  }
  PAGE_SNAP(s.setting, SNAP_FLOAT);
  PAGE_SNAP(s.settingEntered, SNAP_BYTES);
}

}  // namespace

// Both sets go in with modified, so a pending edit is kept together with the flag that makes Shown
// pick it.
int CPAGE34::Snap() {
  SnapLimitSet(activeSet);
  SnapLimitSet(modifiedSet);
  PAGE_SNAP(modified, SNAP_BYTES);
  return 1;
}
