// Pages 38 and 39: the radio status and the navaid slots.
#include "fms/pages/nav_radio_pages.h"

#include <cstring>
#include <string_view>

#include "exec/fixed_text.h"
#include "fms/csfmfmc.h"
#include "fms/page_constants.h"
#include "fms/page_ids.h"
#include "fms/pages/ident_lookup.h"
#include "fms/pages/nav_data_page.h"
#include "ndb/store.h"
#include "snap/snap_transfer.h"

namespace {

// The slot a line key of page 39 edits: 1L, 1R, 2L, 2R; -1 for another key.
int SlotOfKey(int key) {
  // Keys are numbered down the left side and then the right, but slots run row by row. That is why
  // key 7 gives slot 1 while key 2 gives slot 2.
  switch (key) {
    case 1:
      return 0;
    case 7:
      return 1;
    case 2:
      return 2;
    case 8:
      return 3;
    default:
      return -1;
  }
}

bool DmeClass(char second) { return second == 'D' || second == 'T'; }

void SetIdent(SMcdu* cdu, int tag, uint8_t variant, std::string_view ident) {
  // The view need not end in a zero, so the ident is copied into a zeroed buffer before its length
  // is measured.
  char text[9] = {};
  TextCopy(text, ident);
  cdu->SetTag(tag, variant, text, static_cast<int>(std::strlen(text)) + 1);
}

}  // namespace

bool NavaidFitsSlot(const CSFMFMC& fmc, const NdbRecord* record, char kind, int slot) {
  // The kind test has to come before the cast below, since only a 'D' record may be read as an
  // NdbVhf. Pilot-defined navaids are refused even though they can have that kind.
  if (!record || kind != 'D' || fmc.planManager.IsPilotWaypoint(record)) return false;
  const auto* vhf = reinterpret_cast<const NdbVhf*>(record);
  // The first class letter decides the VOR slots and the second the DME slots. A class of "VD"
  // fits all four, "V" with a blank second letter only slots 2 and 3, and a blank followed by "D"
  // only slots 0 and 1.
  if (slot == 0 || slot == 1) return vhf->classText[0] && DmeClass(vhf->classText[1]);
  if (slot == 2 || slot == 3) return vhf->classText[0] == 'V';
  return false;
}

// --- page 38 ---

constexpr PageKeyTable<CPAGE38> CPAGE38::kLineKeys = {
    page_keys::kNavRadio,
    {{.onSelect = &CPAGE38::Refuse, .onDelete = &CPAGE38::RefuseDelete},
     {.onSelect = &CPAGE38::Refuse, .onDelete = &CPAGE38::RefuseDelete},
     {.onSelect = &CPAGE38::Refuse, .onDelete = &CPAGE38::RefuseDelete},
     {.onSelect = &CPAGE38::Refuse, .onDelete = &CPAGE38::RefuseDelete},
     {.onSelect = &CPAGE38::Refuse, .onDelete = &CPAGE38::RefuseDelete},
     {.onSelect = &CPAGE38::Refuse, .onDelete = &CPAGE38::RefuseDelete},
     {.onSelect = &CPAGE38::Refuse, .onDelete = &CPAGE38::RefuseDelete},
     {.onSelect = &CPAGE38::Refuse, .onDelete = &CPAGE38::RefuseDelete},
     {.onSelect = &CPAGE38::Refuse, .onDelete = &CPAGE38::RefuseDelete},
     {.onSelect = &CPAGE38::Refuse, .onDelete = &CPAGE38::RefuseDelete},
     {.onSelect = &CPAGE38::Refuse, .onDelete = &CPAGE38::RefuseDelete},
     {.onSelect = &CPAGE38::Refuse, .onDelete = &CPAGE38::RefuseDelete}}};
static_assert(FollowsPlan(CPAGE38::kLineKeys));

// The page takes nothing: typed text on a line key is refused.
void CPAGE38::Refuse(const PageContext& c, int) {
  // The handler is reached by a plain key press, so it looks at the scratchpad itself; with an
  // empty one the press has no effect.
  if (c.cdu.scratchText[0]) c.cdu.PostFmcMessage(kRadioMsgInvalidEntry);
}

void CPAGE38::RefuseDelete(const PageContext& c, int) {
  c.cdu.ClearMessage10();
  c.cdu.PostFmcMessage(kRadioMsgInvalidDelete);
}

void CPAGE38::HandleEvent(CduPageEvent event, const PageContext& c) {
  switch (event) {
    case kPageShown:
    case kPageIdle:
      Draw(c);
      break;
    case kPageFunctionKey:
      // Pages 38 and 39 form a pair, so both function keys lead to the same place.
      if (c.cdu.block.functionNumber == kFunctionNextPage || c.cdu.block.functionNumber == kFunctionPrevPage)
        c.cdu.ShowPage(kNavaidsPage);
      break;
    default:
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
  }
}

void CPAGE38::Draw(const PageContext& c) {
  const CSFMFMC& f = c.fmc;
  SMcdu* cdu = &c.cdu;
  const bool colour = f.options.LegStateOption();
  // The radio update's two stations.
  const NdbVhf* update[2] = {NdbDatabase.Get(f.position.dmeA.station),
                             NdbDatabase.Get(f.position.dmeB.station)};
  // Zero stands for "no station". The show lambda ignores a zero frequency, so a missing station
  // never takes up a row.
  const float updateFrequency[2] = {update[0] ? update[0]->frequency : 0.0f,
                                    update[1] ? update[1]->frequency : 0.0f};
  const NdbNearbySets& near = NdbDatabase.nearby;
  const uint32_t nearCount = near.count[kNdbNearVhfs];
  uint32_t walk = 0;  // the nearby walk carries over from side 0 to side 1
  for (int side = 0; side < 2; ++side) {
    const bool receiving = f.in.receiverAvailable[side] != 0;
    const float reference = receiving ? f.in.vorBearing[side] : kNoValue;
    cdu->SetTag(kRadioTagReceiver[side], receiving ? 3 : 2, nullptr, 0);
    cdu->SetTag(kRadioTagReceiverLabel[side], 3, nullptr, 0);
    const float panel = f.in.navPanelFrequency[side];
    // The variant tells three cases apart: 1 when no frequency is set on the panel, 2 when a
    // bearing is received, 3 when there is a frequency but no bearing.
    cdu->SetTag(kRadioTagPanelFrequency[side], panel == 0 ? 1 : reference != kNoValue ? 2 : 3, &panel, 4);
    cdu->SetTag(kRadioTagReceiverSpare[side], 0, nullptr, 0);

    const FmcStationRecord& tuned = f.output.tunedDme[side];
    const bool tunedDme = DmeClass(tuned.classText[1]) && tuned.frequency > 0;
    // A tuned station without a known latitude is still listed, but its frequency is drawn in the
    // other variant.
    const bool tunedValid = tunedDme && tuned.latitude != kNoValue;
    const float tunedFrequency = tunedDme ? tuned.frequency : 0.0f;
    int row = 0;
    // Fills the next free row of this side. A call with a zero frequency, or with the side already
    // full, leaves the row count alone; an empty ident blanks its own tag but still uses the row.
    auto show = [&](float frequency, std::string_view ident, bool valid) {
      if (frequency == 0 || row >= kNavRadioRows) return;
      cdu->SetTag(kRadioTagDmeFrequency[side][row], valid ? 2 : 3, &frequency, 4);
      // The match is by frequency against both update stations, so a station is marked on either
      // side of the page, not just on the side it belongs to.
      const bool updating = frequency == updateFrequency[0] || frequency == updateFrequency[1];
      if (ident.empty())
        cdu->SetTag(kRadioTagDmeIdent[side][row], 0, nullptr, 0);
      else
        SetIdent(cdu, kRadioTagDmeIdent[side][row], updating ? (colour ? 4 : 3) : 2, ident);
      ++row;
    };
    bool updateShown = false;
    // Each pass tries to add one station, in the order tuned DME, this side's update station,
    // nearby stations. With 110.30 tuned and 112.50 updating, those fill the first two rows. If
    // both are 110.30, the second pass goes on to a nearby station, so the frequency isn't listed
    // twice.
    for (int attempt = 0; attempt < kNavRadioRows; ++attempt) {
      if (attempt == 0 && tunedDme) {
        show(tuned.frequency, std::string_view(tuned.ident, strnlen(tuned.ident, sizeof tuned.ident)),
             tunedValid);
        continue;
      }
      // The update station gets one try, in the first pass or, behind a tuned DME, in the second.
      // The flag is set before the station is looked at, so a missing one isn't tried again.
      if (!updateShown && (attempt == 0 || (attempt == 1 && tunedDme))) {
        updateShown = true;
        const NdbVhf* station = update[side];
        if (station && station->frequency != tunedFrequency) {
          show(station->frequency, TextView(station->ident), true);
          continue;
        }
      }
      while (walk < nearCount) {
        // The index moves on for skipped entries too and isn't reset for the second side, so no
        // nearby entry is taken twice. Stations already covered by the tuned or update frequencies
        // are passed over.
        const NdbVhf* v = near.vhfs.entry[walk++];
        if (!v || v->frequency == tunedFrequency || !DmeClass(v->classText[1]) ||
            v->frequency == updateFrequency[0] || v->frequency == updateFrequency[1])
          continue;
        show(v->frequency, TextView(v->ident), true);
        break;
      }
    }
    // Rows left unfilled are blanked, otherwise stations from an earlier draw would remain.
    for (; row < kNavRadioRows; ++row) {
      cdu->SetTag(kRadioTagDmeFrequency[side][row], 0, nullptr, 0);
      cdu->SetTag(kRadioTagDmeIdent[side][row], 0, nullptr, 0);
    }
  }
  const bool model70 = f.options.programLevel >= kNavRadioModel70 && f.options.Model70Option();
  cdu->SetTag(kRadioTagModelLine, model70 ? 2 : 1, nullptr, 0);
  cdu->SetTag(kRadioTagDmeLabel, 2, nullptr, 0);
}

// --- page 39 ---

constexpr PageKeyTable<CPAGE39> CPAGE39::kLineKeys = {
    page_keys::kNavaids,
    {{.onEntry = &CPAGE39::Enter, .onDelete = &CPAGE39::Delete},
     {.onEntry = &CPAGE39::Enter, .onDelete = &CPAGE39::Delete},
     {.onSelect = &CPAGE39::Flip},
     {.onSelect = &CPAGE39::Flip},
     {},
     {.onSelect = &CPAGE39::ShowIndex},
     {.onEntry = &CPAGE39::Enter, .onDelete = &CPAGE39::Delete},
     {.onEntry = &CPAGE39::Enter, .onDelete = &CPAGE39::Delete},
     {.onSelect = &CPAGE39::Flip},
     {},
     {},
     {}}};
static_assert(FollowsPlan(CPAGE39::kLineKeys));

void CPAGE39::HandleEvent(CduPageEvent event, const PageContext& c) {
  CduPageState& s = c.state;
  switch (event) {
    case kPageInitialise:
    case kPageReset:
      // Only the toggles start over here; the navaid slots are kept by the page 20 object.
      toggles[0] = toggles[1] = toggles[2] = 1;
      break;
    case kPageShown:
      // Completes an entry that Enter had to send to the selection page. The chosen record goes to
      // the line key remembered at that time, and only if this page was the one that asked.
      if (!s.identResult[0].IsNull() && s.identReturnPage == kNavaidsPage) {
        const NdbRecord* record = c.fmc.planManager.Record(s.identResult[0]);
        Put(c, NavLastKey(s), record, static_cast<char>(s.identResultKind[0]));
      }
      // The choice is dropped once it has been handled, so showing the page again doesn't store it
      // a second time.
      for (int n = 0; n < 2; ++n) {
        s.identResult[n] = {};
        s.identResultKind[n] = 0;
      }
      s.identReturnPage = 0;
      Draw(c);
      break;
    case kPageIdle:
      Draw(c);
      break;
    case kPagePerFrame: {
      // The DME slots, whichever page filled them, are the navaids the
      // position solution leaves out of its DME candidates.
      const CPAGE20* navData = NavDataPage(c.fmc);
      // Both references start out null in each frame, so clearing a slot, or putting in a record
      // that isn't a database VHF navaid, lifts the exclusion at the next frame. The VOR slots
      // have no part in this.
      Ref32<NdbVhf> excluded[2] = {};
      for (int i = 0; i < 2 && navData; ++i) {
        const NdbRecord* r = navData->Slot(c.fmc, i);
        if (r && r->kind == 'D' && !c.fmc.planManager.IsPilotWaypoint(r))
          excluded[i] = NdbDatabase.arena.RefOf(reinterpret_cast<const NdbVhf*>(r));
      }
      c.fmc.excludedNavaidA = excluded[0];
      c.fmc.excludedNavaidB = excluded[1];
      break;
    }
    case kPageFunctionKey:
      if (c.cdu.block.functionNumber == kFunctionNextPage || c.cdu.block.functionNumber == kFunctionPrevPage)
        c.cdu.ShowPage(kNavRadioPage);
      break;
    case kPageLeft:
      // A change to the selection page keeps the search results, because that page needs them and
      // the answer comes back through them. Leaving for another page discards them.
      if (s.currentPageId != kSelectPage) {
        for (int n = 0; n < 2; ++n) {
          s.identResult[n] = {};
          s.identResultKind[n] = 0;
        }
      }
      break;
    default:
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
  }
}

// Puts a record into the slot of a key; false with INVALID ENTRY when it
// does not fit there.
void CPAGE39::Put(const PageContext& c, int key, const NdbRecord* record, char kind) {
  CPAGE20* navData = NavDataPage(c.fmc);
  const int slot = SlotOfKey(key);
  // The outcome is reported by message only. A record that doesn't fit leaves the slot's previous
  // navaid in place.
  if (!navData || slot < 0 || !NavaidFitsSlot(c.fmc, record, kind, slot)) {
    c.cdu.PostFmcMessage(kRadioMsgInvalidEntry);
    return;
  }
  // The slot keeps a reference, not a pointer; it is turned back into a record through Slot, which
  // page 39's drawing and its per-frame step both use.
  navData->navaidSlots[slot] = c.fmc.planManager.FixRef(record);
  c.cdu.ClearScratchpad();
}

void CPAGE39::Enter(const PageContext& c, int key) {
  CPAGE19* lookup = IdentLookup(c.fmc);
  char kind = 0;
  const NdbRecord* record = nullptr;
  // The search accepts records of every kind, so an ident that belongs to something other than a
  // VHF navaid is found and then refused by Put. Without the lookup page the entry ends as
  // invalid.
  const int result = lookup ? lookup->FindIdentCandidates(c, c.cdu.block.entryText, kIdentAnyKind, nullptr, 0,
                                                          &kind, &record)
                            : kIdentNoRequest;
  switch (result) {
    case kIdentUnique:
      // An earlier choice is cleared so that the next page-shown event has nothing left to store.
      c.state.identResult[0] = {};
      Put(c, key, record, kind);
      break;
    case kIdentNotFound:
      c.cdu.PostFmcMessage(kRadioMsgNotInDatabase);
      break;
    case kIdentSeveral:
      // The key must be remembered because the record arrives only later, in the page-shown event,
      // where Put needs it to find the slot.
      NavLastKey(c.state) = static_cast<uint8_t>(key);
      c.state.identReturnPage = kNavaidsPage;
      c.cdu.ClearScratchpad();
      c.cdu.ShowPage(kSelectPage);
      break;
    default:
      c.cdu.PostFmcMessage(kRadioMsgInvalidEntry);
      break;
  }
}

void CPAGE39::Delete(const PageContext& c, int key) {
  CPAGE20* navData = NavDataPage(c.fmc);
  const int slot = SlotOfKey(key);
  c.cdu.ClearMessage10();
  if (!navData || slot < 0 || navData->navaidSlots[slot].IsNull()) {
    c.cdu.PostFmcMessage(kRadioMsgInvalidDelete);
    return;
  }
  // A null reference marks the slot as empty. Page 20 shares these slots, so the navaid is gone
  // there as well.
  navData->navaidSlots[slot] = {};
}

void CPAGE39::Flip(const PageContext&, int key) {
  // The flip keys are 3, 4 and 9, and they map to toggles 0, 1 and 2.
  const int t = key == 3 ? 0 : key == 4 ? 1 : 2;
  toggles[t] = toggles[t] ? 0 : 1;
}

void CPAGE39::ShowIndex(const PageContext& c, int) { c.cdu.ShowPage(kIndexPage); }

void CPAGE39::Draw(const PageContext& c) {
  const CSFMFMC& f = c.fmc;
  SMcdu* cdu = &c.cdu;
  const CPAGE20* navData = NavDataPage(f);
  for (int i = 0; i < kNavaidSlots; ++i) {
    const NdbRecord* r = navData ? navData->Slot(f, i) : nullptr;
    if (r)
      SetIdent(cdu, kNavaidsTagSlot + i, 2, TextView(r->ident));
    else
      cdu->SetTag(kNavaidsTagSlot + i, 1, nullptr, 0);
  }
  const uint8_t colour = f.options.LegStateOption() ? 2 : 0;
  const bool third = f.options.programLevel >= kNavRadioModel70 && f.options.Model70Option();
  for (int t = 0; t < 3; ++t) {
    // A set toggle gives 2 and a cleared one 3; the option adds 2, giving 4 and 5. The third
    // toggle gets variant 0 unless both the program level and the model option allow it.
    const uint8_t variant = static_cast<uint8_t>((toggles[t] ? 2 : 3) + colour);
    cdu->SetTag(kNavaidsTagToggle + t, t == 2 && !third ? 0 : variant, nullptr, 0);
  }
}

int CPAGE39::Snap() {
  // The pending line key is kept per CDU in the page state; its place in
  // the record stays.
  int32_t pendingKey = 0;
  // The record's order is toggle 0, toggle 2, the four-byte key, toggle 1. The key is written as
  // zero and ignored on loading, but leaving it out would shift toggle 1 onto the wrong byte.
  SNAPtransfer(&toggles[0], SNAP_BYTES, 1);
  SNAPtransfer(&toggles[2], SNAP_BYTES, 1);
  SNAPtransfer(&pendingKey, SNAP_INT32, 4);
  SNAPtransfer(&toggles[1], SNAP_BYTES, 1);
  return 1;
}
