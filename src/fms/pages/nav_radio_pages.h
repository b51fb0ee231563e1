#pragma once
// Pages 38 and 39, the navigation radio pages, which PREV PAGE and NEXT
// PAGE switch between. Page 38 shows, per side, the navigation receiver's
// frequency and up to four DME stations: the tuned DME, the radio update's
// station and the nearest further DME stations. Page 39 edits the four
// navaid slots of page 20 (1L and 1R DME stations, 2L and 2R VOR stations)
// and three option toggles. The DME stations of the slots are kept out of
// the radio update: page 39 hands them to the position solution every frame.
#include <cstdint>

#include "fms/cdu_page.h"
#include "fms/page_context.h"
#include "fms/page_events.h"
#include "fms/page_ids.h"
#include "fms/pages/page_key_table.h"

class CSFMFMC;
struct NdbRecord;
constexpr int kNavRadioRows = 4;  // DME rows per side
// Program level from which page 39 shows its third toggle (with OPTION_D14).
constexpr int kNavRadioModel70 = 70;

// Tags of page 38, side 0 then side 1.
constexpr int kRadioTagReceiver[2] = {800, 801};
constexpr int kRadioTagReceiverSpare[2] = {802, 803};
constexpr int kRadioTagReceiverLabel[2] = {804, 805};
constexpr int kRadioTagPanelFrequency[2] = {806, 807};
constexpr int kRadioTagDmeFrequency[2][kNavRadioRows] = {{808, 809, 810, 822}, {814, 815, 816, 826}};
constexpr int kRadioTagDmeIdent[2][kNavRadioRows] = {{811, 812, 813, 821}, {817, 818, 819, 825}};
constexpr int kRadioTagModelLine = 766;
constexpr int kRadioTagDmeLabel = 767;
// Tags of page 39: the four slots, the three toggles.
constexpr int kNavaidsTagSlot = 622;
constexpr int kNavaidsTagToggle = 626;

// Messages of both pages.
constexpr int kRadioMsgInvalidEntry = 11;
constexpr int kRadioMsgNotInDatabase = 14;
constexpr int kRadioMsgInvalidDelete = 16;

// Whether a record may go into a navaid slot (0-3): slots 0 and 1 take
// database VHF navaids whose second class letter is T or D, slots 2 and 3
// those whose first letter is V. A pilot record has no class and fits none.
bool NavaidFitsSlot(const CSFMFMC& fmc, const NdbRecord* record, char kind, int slot);

class CPAGE38 : public CduPage {
 public:
  void HandleEvent(CduPageEvent event, const PageContext& c);
  static const PageKeyTable<CPAGE38> kLineKeys;

 private:
  void Draw(const PageContext& c);
  void Refuse(const PageContext& c, int key);
  void RefuseDelete(const PageContext& c, int key);
};

class CPAGE39 : public CduPage {
 public:
  void HandleEvent(CduPageEvent event, const PageContext& c);
  int Snap() override;
  uint8_t toggles[3] = {1, 1, 1};  // the take-off reference page reads the third
  static const PageKeyTable<CPAGE39> kLineKeys;

 private:
  void Draw(const PageContext& c);
  void Put(const PageContext& c, int key, const NdbRecord* record, char kind);
  void Enter(const PageContext& c, int key);
  void Delete(const PageContext& c, int key);
  void Flip(const PageContext& c, int key);
  void ShowIndex(const PageContext& c, int key);
};
