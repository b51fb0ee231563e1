#pragma once
// The index page (1) and the small status pages around it: the two sensor
// status pages (22, 23) that the page keys switch between, the sensor index
// (24) that leads to the maintenance index, the sensor values (25) and the
// factors page (28), whose two factors a code word unlocks for entry.
#include <cstdint>

#include "fms/cdu_page.h"
#include "fms/page_context.h"
#include "fms/page_events.h"
#include "fms/page_ids.h"
#include "fms/pages/ident_pages.h"  // kIndexPage
#include "fms/pages/page_key_table.h"
// Pages the index and the sensor index open that have no handler.

// Tags of the index page.
constexpr int kIndexTagStatusPrompt = 773;  // 2R, program levels up to 60
constexpr int kIndexTagRight6 = 498;        // 6R: the sensor index on the ground, the radio status in the air
constexpr int kIndexTagOptionLine = 663;    // the label of 5R
constexpr int kIndexTagOptionMark = 1076;   // the mark beside 5R's label
constexpr int kIndexTagAltnPrompt = 730;    // 3R
constexpr int kIndexTagOffsetPrompt = 633;  // 6L
// Tags of the sensor values page and the factors page.
constexpr int kSensorValuesTags[3] = {37, 38, 39};
constexpr int kFactorsTagTitle = 249;
constexpr int kFactorsTagFactorA = 251;
constexpr int kFactorsTagFactorB = 267;
constexpr int kFactorsTagFixed[4] = {268, 269, 278, 279};
constexpr int kFactorsTagLock = 332;
// Line-key codes of the factors page (page x 100 + line key - 1).
constexpr int kFactorsKeyFactorA = 2801;
constexpr int kFactorsKeyFactorB = 2802;
constexpr int kFactorsKeyCode = 2810;
// Defaults of the two factors with OPTION_D9.
constexpr float kFactorADefault = 1.0f;
constexpr float kFactorBDefault = 1.5f;

class CPAGE01 : public CduPage {
 public:
  void HandleEvent(CduPageEvent event, const PageContext& c);
  static const PageKeyTable<CPAGE01> kLineKeys;

 private:
  void Draw(const PageContext& c);
  void Takeoff(const PageContext& c, int key);
  void Offset(const PageContext& c, int key);
  void NavData(const PageContext& c, int key);
  void NavDataEntry(const PageContext& c, int key);
  void Altn(const PageContext& c, int key);
  void Status3(const PageContext& c, int key);
  void Right6(const PageContext& c, int key);
};

class CPAGE22 : public CduPage {
 public:
  void HandleEvent(CduPageEvent event, const PageContext& c);
};

class CPAGE23 : public CduPage {
 public:
  void HandleEvent(CduPageEvent event, const PageContext& c);
};

class CPAGE24 : public CduPage {
 public:
  void HandleEvent(CduPageEvent event, const PageContext& c);
};

class CPAGE25 : public CduPage {
 public:
  void HandleEvent(CduPageEvent event, const PageContext& c);
  void Init() {}
  void Term() {}
  void ClearValues();
  void Draw(const PageContext& c);

 private:
  int32_t values[3] = {};
};

class CPAGE28 : public CduPage {
 public:
  int Snap() override;
  void HandleEvent(CduPageEvent event, const PageContext& c);
  void ApplyEntry(const PageContext& c);
  void Draw(const PageContext& c);
  bool Unlocked() const { return unlocked != 0; }

 private:
  uint8_t unlocked = 0;
};
