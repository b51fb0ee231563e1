#pragma once
// Page 3, the position initialisation: the reference airport and gate, the
// hour of the FMC clock, and the present position or heading the inertial
// reference units wait for. Its frame step watches the units whether the
// page is shown or not: it asks for a position on every CDU when a unit
// starts to wait, and withdraws what the pilot handed over after a while.
#include <cstdint>

#include "exec/ref32.h"
#include "fms/cdu_page.h"
#include "fms/page_context.h"
#include "fms/page_events.h"
#include "fms/page_ids.h"
#include "fms/page_manager.h"
#include "fms/pages/page_key_table.h"
#include "ndb/records.h"

// Tags of page 3.
constexpr int kPosInitTagLastPosition = 26;
constexpr int kPosInitTagAirport = 27;
constexpr int kPosInitTagAirportPosition = 28;
constexpr int kPosInitTagGate = 29;
constexpr int kPosInitTagGatePosition = 82;
constexpr int kPosInitTagTime = 31;
constexpr int kPosInitTagDate = 418;
constexpr int kPosInitTagHeadingLabel = 32;
constexpr int kPosInitTagPosition = 34;
constexpr int kPosInitTagHeading = 35;
// Messages.
constexpr int kPosInitMsgInvalid = 11;
constexpr int kPosInitMsgNotFound = 14;
constexpr int kPosInitMsgEnterPosition = 20;
constexpr int kPosInitMsgVerifyPosition = 44;

// Mode codes of an inertial unit as the page reads them.
constexpr uint16_t kIruModeOff = 0;
constexpr uint16_t kIruModeAligning = 1;
constexpr uint16_t kIruModeHeading = 3;
constexpr uint16_t kIruModeAligned = 4;

// How long an entered position or heading is offered to the units (frames),
// and how long the page waits after a position entry before it posts or
// withdraws the units' messages again (frames).
constexpr int32_t kPosInitPublishFrames = 30;
constexpr int32_t kPosInitMessageDelay = 4;
// The first initialisations that copy the aircraft position into the last
// position.
constexpr int32_t kPosInitCopyCount = 100;
// With the reminder option, the request message is posted again this often
// while a unit waits, s.
constexpr float kPosInitReminderInterval = 60.0f;
// The clock hour an entry may set.
constexpr int32_t kPosInitLastHour = 23;
// The date text of tag 418: month and day.
constexpr const char* kPosInitDateFormat = "%02d/%02d";
// The position code of the position fields.
constexpr uint8_t kPosInitPositionCode = 1;
// The time sub-kind of tag 31 (hours, minutes and tenths, Z).
constexpr uint8_t kPosInitTimeForm = 4;

class CPAGE03 : public CduPage {
 public:
  int Snap() override;
  void HandleEvent(CduPageEvent event, const PageContext& c);
  // Applies a record chosen for the line of the last entry.
  void SelectRecord(const PageContext& c, const NdbRecord* record, char kind);
  // 1 when the airport's own gate list holds a gate of exactly that name.
  static int AirportHasGate(const char* gate, const NdbAirport* airport);
  // The reference airport, or null.
  const NdbAirport* ReferenceAirport() const;
  static const PageKeyTable<CPAGE03> kLineKeys;

  int32_t messageDelay = 0;               // frames
  int32_t initCount = kPosInitCopyCount;  // initialisations that copy the aircraft position
  Ref32<NdbAirport> referenceAirport;
  Ref32<NdbGate> gate;
  float lastPosition[2] = {-999.0f, -999.0f};  // deg
  int16_t entryCode = 0;                       // line-key code of the last entry
  uint8_t messageRequest = 0;                  // a message waits for a CDU
  uint8_t prevIruRequest[2] = {};
  int32_t positionPublishTimer = 0;  // frames
  int32_t headingPublishTimer = 0;   // frames
  uint8_t positionEntered = 0;
  // The position was entered while a unit asked for it: a unit that had
  // not seen it yet may be given it without asking the crew.
  uint8_t positionAnswered = 0;
  // The units (bit 0 unit 1, bit 1 unit 2) that took a position while the
  // entered one was offered: each has checked it.
  uint8_t offeredUnits = 0;
  float enteredPosition[2] = {-999.0f, -999.0f};  // deg
  float messageRepeatTimer = -1.0f;               // s; -1 idle
  // Per CDU: the request message still to be posted there (a CDU showing
  // the menu gets it once it leaves the menu).
  uint8_t messagePending[2] = {};

 private:
  void Initialise(const PageContext& c);
  void Shown(const PageContext& c);
  void Draw(const PageContext& c);
  void DrawIdents(const PageContext& c);
  void DrawAirport(const PageContext& c, uint8_t variant);
  void DrawGate(const PageContext& c, uint8_t variant);
  void WatchUnits(const PageContext& c);
  void OfferPosition(const PageContext& c, float lat, float lon);
  // The line keys (kLineKeys).
  void EnterAirport(const PageContext& c, int key);
  void EnterGate(const PageContext& c, int key);
  void EnterHour(const PageContext& c, int key);
  void EnterPosition(const PageContext& c, int key);
  void EnterHeading(const PageContext& c, int key);
  void ShowIndex(const PageContext& c, int key);
  void ShowRoute(const PageContext& c, int key);
  // A tag set on every fitted CDU; a message posted or withdrawn there.
  void SetTagOnBoth(const PageContext& c, int tag, uint8_t variant, const void* data, int length);
  void WithdrawMessages(const PageContext& c);
};

// The page-3 object of an FMC, or null.
CPAGE03* PosInitPage(CSFMFMC& fmc);
