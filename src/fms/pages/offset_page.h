#pragma once
// Page 36, the route offset: the lateral offset of the active route with its
// side, and the fixes where it starts and ends. The offset values themselves
// are the route page's (page 8 makes them active on EXEC and restores them
// on erase); this page edits the pending value and keeps the start and end
// definition, which it hands to the route images and lateral guidance every
// frame. The values this page decides are here, once (docs/cdu-pages.md).
#include <cstdint>

#include "exec/ref32.h"
#include "fms/cdu_page.h"
#include "fms/page_context.h"
#include "fms/page_events.h"
#include "fms/page_ids.h"
#include "fms/page_values.h"
#include "fms/pages/page_key_table.h"
#include "ndb/records.h"

class CPAGE08;

// Tags of page 36.
constexpr int kOffsetTagStatus = 618;
constexpr int kOffsetTagTitle = 436;
constexpr int kOffsetTagErase = 617;
constexpr int kOffsetTagOffset = 614;
constexpr int kOffsetTagStart = 615;
constexpr int kOffsetTagEnd = 616;

// Messages.
constexpr int kOffsetMsgInvalidEntry = 11;
constexpr int kOffsetMsgInvalidDelete = 16;

// Offsets are taken from the lower limit up to, not including, the upper
// (NM); an entry is at most this many characters, a side letter included.
constexpr float kOffsetLowest = 1.0f;
constexpr float kOffsetBelow = 100.0f;
constexpr int kOffsetEntryLongest = 5;
// The offset ends by itself this close to the route-image point (NM).
constexpr float kOffsetEndDistance = 0.5f;
// An active offset without a start fix has settled once lateral guidance
// holds it within this (NM) for more than the frames given.
constexpr float kOffsetSettleDeviation = 0.2f;
constexpr int kOffsetSettleFrames = 15;
// Texts of tag 614: a deleted offset, the sides and the magnitude.
constexpr const char* kOffsetZeroText = "0";
constexpr const char* kOffsetLeftSide = "L";
constexpr const char* kOffsetRightSide = "R";
constexpr const char* kOffsetMagnitudeFormat = "%s%.0f";

// Modification bits.
constexpr uint8_t kOffsetModValue = 1;
constexpr uint8_t kOffsetModStart = 2;
constexpr uint8_t kOffsetModEnd = 4;

// Where an offset starts and ends.
struct OffsetDefinition {
  Ref32<NdbRecord> startFix;  // none: the offset starts at the start point
  Ref32<NdbRecord> endFix;    // none: it runs to the end of the route
  float startLat = -999.0f;   // deg; -999 none
  float startLon = -999.0f;   // deg; -999 none
};

class CPAGE36 : public CduPage {
 public:
  void HandleEvent(CduPageEvent event, const PageContext& c);
  // "L5", "5L", "R5", "5R", "5": the offset (NM, left negative) and the
  // side letter (0 none). Refused: more than five characters, anything but
  // a number with one side letter, or a number outside the limits.
  static bool ParseOffsetEntry(const char* text, float* offset, char* side);
  void Draw(const PageContext& c);
  int Snap() override;

  CPAGE08* routePage = nullptr;  // holds the offset values; saved with this record
  uint8_t settleCounter = 0;
  OffsetDefinition active;
  OffsetDefinition modified;
  uint8_t modificationBits = 0;
  static const PageKeyTable<CPAGE36> kLineKeys;

 private:
  // What Publish last handed over; it writes only what changed.
  FmcOffsetDefinition published_[2];
  uint8_t publishedPending_ = 0;

  OffsetDefinition& InUse(const PageContext& c);
  void Clear();
  void PerFrame(const PageContext& c, CPAGE08& route);
  void Publish(const PageContext& c, const CPAGE08& route);
  void Erase(const PageContext& c, int key);
  void EnterOffset(const PageContext& c, int key);
  void EnterFix(const PageContext& c, int key);
  void DeleteOffset(const PageContext& c, int key);
  void DeleteFix(const PageContext& c, int key);
};
