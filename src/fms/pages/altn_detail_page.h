#pragma once
// Page 40, the detail page of one line of the alternate airports (page 37),
// on page 37's object: it keeps nothing of its own.
#include <cstdint>

#include "fms/cdu_page.h"
#include "fms/page_context.h"
#include "fms/page_events.h"
#include "fms/pages/altn_page.h"
#include "fms/pages/page_key_table.h"

// Tags of page 40.
constexpr int kAltnDetailTagTitle = 687;
constexpr int kAltnDetailTagPage = 697;
constexpr int kAltnDetailTagIdent = 690;
constexpr int kAltnDetailTagIdentLabel = 688;
constexpr int kAltnDetailTagOrigin = 689;
constexpr int kAltnDetailTagDistance = 691;
constexpr int kAltnDetailTagTime = 693;
constexpr int kAltnDetailTagFuel = 692;
constexpr int kAltnDetailTagAltitude = 698;
constexpr int kAltnDetailTagWind = 699;
constexpr int kAltnDetailTagWindLabel = 695;
constexpr int kAltnDetailTagOriginPrompt = 694;
constexpr int kAltnDetailTagNearestPrompt = 696;
constexpr int kAltnDetailMsgInvalid = 11;
constexpr int kAltnMsgNotFound = 14;
// The page number: the list is page 1 of six, its lines pages 2-6.
constexpr const char* kAltnDetailPageFormat = "%d/%d";
// A wind entry: direction 0-360 deg, speed 0-999 kt.
constexpr int32_t kAltnDetailMostDirection = 360;
constexpr int32_t kAltnDetailMostWindSpeed = 999;

class CPAGE40 : public CduPage {
 public:
  void HandleEvent(CduPageEvent event, const PageContext& c);
  void Draw(const PageContext& c);
  static const PageKeyTable<CPAGE40> kLineKeys;

 private:
  CPAGE37* Shared(const PageContext& c) const;
  // The record page 40 shows and changes: the chosen line of the list shown.
  Page37Entry* InUse(const PageContext& c) const;
  // The line keys (kLineKeys).
  void EnterAirport(const PageContext& c, int key);
  void EnterDistance(const PageContext& c, int key);
  void EnterAltitude(const PageContext& c, int key);
  void EnterWind(const PageContext& c, int key);
  void DeleteDistance(const PageContext& c, int key);
  void DeleteAltitude(const PageContext& c, int key);
  void DeleteWind(const PageContext& c, int key);
  void ToggleOrigin(const PageContext& c, int key);
  void ShowIndex(const PageContext& c, int key);
  void ShowNearest(const PageContext& c, int key);
};
