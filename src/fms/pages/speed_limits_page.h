#pragma once
// Page 34, the speed limits: a whole-number setting and three rows of two
// speed/Mach pairs that the predictions read from the active set. The pilot
// edits a modified copy; EXEC makes it active and erase drops it.
#include <cstddef>
#include <cstdint>

#include "fms/cdu_page.h"
#include "fms/page_context.h"
#include "fms/page_events.h"
#include "fms/page_ids.h"
#include "fms/page_services.h"
#include "fms/pages/page_key_table.h"

// Tags.
constexpr int kLimitsTagLeftPrompt = 613;
constexpr int kLimitsTagSetting = 589;
constexpr int kLimitsTagPairs = 590;  // row r (0-2), side s (0 left): 590 + 2r + s
constexpr int kLimitsTagRightPrompt = 1046;
// Values.
constexpr int kLimitsSettingMax = 30;
constexpr float kLimitsLowSpeed = 210.0f;  // kt, left pairs
constexpr float kLimitsLowMach = 0.40f;
constexpr float kLimitsHighSpeed = 340.0f;  // kt, right pairs
constexpr float kLimitsHighMach = 0.82f;
// Flags of a row: which parts the pilot entered.
constexpr uint8_t kLimitsLeftSpeed = 1;
constexpr uint8_t kLimitsLeftMach = 2;
constexpr uint8_t kLimitsRightSpeed = 4;
constexpr uint8_t kLimitsRightMach = 8;

#pragma pack(push, 1)
struct SpeedMachPair {
  float speed;  // kt
  float mach;
};
struct SpeedLimitRow {
  uint8_t flags;  // kLimits* bits
  SpeedMachPair left;
  SpeedMachPair right;
};
struct SpeedLimitSet {
  uint8_t settingEntered;
  float setting;  // whole numbers 0-30
  SpeedLimitRow rows[3];
};
#pragma pack(pop)
static_assert(sizeof(SpeedLimitSet) == 56);
static_assert(offsetof(SpeedLimitSet, rows) == 5);
static_assert(offsetof(SpeedLimitSet, rows[1]) == 22);
static_assert(offsetof(SpeedLimitSet, rows[2]) == 39);

class CPAGE34 : public CduPage, public PendingChange, public SpeedLimitsSource {
 public:
  // The active set's rows as the predictions read them.
  CduSpeedLimits Limits() const override;
  int Snap() override;
  void HandleEvent(CduPageEvent event, const PageContext& c);
  bool Modified() const override { return modified != 0; }
  // The set the page shows: the modified one while there is one.
  const SpeedLimitSet& Shown() const { return modified ? modifiedSet : activeSet; }

  SpeedLimitSet activeSet{};  // read by the predictions
  SpeedLimitSet modifiedSet{};
  uint8_t modified = 0;
  static const PageKeyTable<CPAGE34> kLineKeys;

 private:
  void Reset(const PageContext& c);
  void Draw(const PageContext& c);
  // The set an entry or a deletion changes: the modified copy, made first.
  SpeedLimitSet& Editing();
  void Changed(const PageContext& c);
  bool EraseAvailable(const PageContext& c) const;
  void EnterSetting(const PageContext& c, int key);
  void EnterPair(const PageContext& c, int key);
  void DeleteSetting(const PageContext& c, int key);
  void DeletePair(const PageContext& c, int key);
  void SelectLeftSix(const PageContext& c, int key);
  void SelectRightSix(const PageContext& c, int key);
};
