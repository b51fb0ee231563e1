// Page 30: the position sources compared with the FMC position, the choice
// of one for EXEC to hand to the position computation, and the actual
// navigation performance.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "exec/fixed_text.h"
#include "fms/csfmfmc.h"
#include "fms/page_ids.h"
#include "fms/pages/legs_page.h"
#include "fms/pages/page_record_transfer.h"
#include "fms/pages/pos_init_page.h"
#include "fms/pages/pos_ref_pages.h"
#include "lib/great_circle.h"
#include "ndb/store.h"

namespace {

// One of the marks PosRefPresent refuses, so a cleared positionUpdate can't be taken for a place
// on earth.
constexpr double kNone = -999.0;
constexpr int kLineBytes = 25;
constexpr int kTextBytes = 16;

bool Present(double lat, double lon) { return PosRefPresent(lat, lon); }

bool FmcPresent(const CSFMFMC& fmc) { return Present(fmc.output.fmcLat, fmc.output.fmcLon); }
bool FmcExactPresent(const CSFMFMC& fmc) { return Present(fmc.output.fmcLatD, fmc.output.fmcLonD); }

// Exact comparison of floats works here because an absent pair is a plain copy of kPosRefNoPair,
// and a computed distance is not negative.
bool SamePair(const PosRefPair& a, const PosRefPair& b) {
  return a.distance == b.distance && a.bearing == b.bearing;
}

int Model(const CSFMFMC& fmc) { return fmc.options.programLevel; }

// The source a line key chooses, by program level; 0 none.
int SourceOfKey(const CSFMFMC& fmc, int key) {
  // Key 5 chooses nothing here, just as keys 2 and 7 to 10 choose nothing at the lower levels. The
  // key table gives all of them Choose, so the 0 returned here is what disables a key.
  if (Model(fmc) >= kModel50) {
    switch (key) {
      case 1:
        return kPosRefSourceFmc1;
      case 7:
        return kPosRefSourceFmc2;
      case 2:
        return kPosRefSourceGps1;
      case 8:
        return kPosRefSourceGps2;
      case 3:
        return kPosRefSourceIru1;
      case 9:
        return kPosRefSourceIru2;
      case 10:
        return kPosRefSourceRadio;
      default:
        return 0;
    }
  }
  switch (key) {
    case 1:
      return kPosRefSourceIru1;
    case 3:
      return kPosRefSourceIru2;
    case 5:
      return kPosRefSourceRadio;
    default:
      return 0;
  }
}

// bytes must not exceed kLineBytes, the size of the buffer. The buffer starts zeroed, because the
// whole field is sent and not just the length of the text.
void SetText(SMcdu& cdu, int tag, uint8_t variant, const char* text, int bytes) {
  char data[kLineBytes] = {};
  TextCopy(data, static_cast<size_t>(bytes), text);
  cdu.SetTag(tag, variant, data, bytes);
}

}  // namespace

// One table serves both key layouts. Choose asks SourceOfKey what the key means at the present
// program level.
constexpr PageKeyTable<CPAGE30> CPAGE30::kLineKeys = {
    page_keys::kPosRef,
    {{.onSelect = &CPAGE30::Choose},
     {.onSelect = &CPAGE30::Choose},
     {.onSelect = &CPAGE30::Choose},
     {.onEntry = &CPAGE30::EnterLimit, .onDelete = &CPAGE30::DeleteLimit},
     {.onSelect = &CPAGE30::Choose},
     {.onSelect = &CPAGE30::ShowIndex},
     {.onSelect = &CPAGE30::Choose},
     {.onSelect = &CPAGE30::Choose},
     {.onSelect = &CPAGE30::Choose},
     {.onSelect = &CPAGE30::Choose},
     {},
     {.onSelect = &CPAGE30::Cancel}}};
static_assert(FollowsPlan(CPAGE30::kLineKeys));

// Leaves the choice (selectedSource, selected, selectionPending) alone; Cancel, Exec and Left are
// the ones that drop it.
void CPAGE30::Reset() {
  for (PosRefPair& p : pairs) p = kPosRefNoPair;
  positionUpdateValid = 0;
  positionUpdate[0] = positionUpdate[1] = kNone;
  updateMade = 0;
}

// Draw refreshes pairs on the idle event, Choose copies one of them, and Exec turns the choice
// into a position that waits in positionUpdate until TakePositionUpdate collects it. The per-frame
// event feeds the leg page and doesn't depend on a choice. Events without a case of their own go
// to the key table.
void CPAGE30::HandleEvent(CduPageEvent event, const PageContext& c) {
  switch (event) {
    case kPageInitialise:
      Reset();
      break;
    case kPageIdle:
      Draw(c);
      break;
    case kPageFunctionKey:
      if (c.cdu.block.functionNumber == kFunctionPrevPage) c.cdu.ShowPage(kPosSensorsPage);
      if (c.cdu.block.functionNumber == kFunctionNextPage) c.cdu.ShowPage(kPosInitPage);
      break;
    case kPageExec:
      Exec(c);
      break;
    case kPageLeft:
      Left(c);
      break;
    case kPagePerFrame:
      PerFrame(c);
      break;
    default:
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
  }
}

// The outputs are written before they are tested, so after a false result they may hold marker
// values; an unknown source leaves them untouched. Use them only when the result is true.
bool CPAGE30::SourcePosition(const CSFMFMC& fmc, int source, double* lat, double* lon) const {
  const FmcInputs& in = fmc.in;
  switch (source) {
    case kPosRefSourceFmc1:
    case kPosRefSourceFmc2:
      *lat = fmc.output.fmcLatD;
      *lon = fmc.output.fmcLonD;
      break;
    case kPosRefSourceGps1:
      *lat = in.gpsLat1;
      *lon = in.gpsLon1;
      break;
    case kPosRefSourceGps2:
      *lat = in.gpsLat2;
      *lon = in.gpsLon2;
      break;
    // The index relies on the two units having consecutive source numbers: 5 gives 0 and 6 gives
    // 1.
    case kPosRefSourceIru1:
    case kPosRefSourceIru2:
      *lat = in.iruLat[source - kPosRefSourceIru1];
      *lon = in.iruLon[source - kPosRefSourceIru1];
      break;
    case kPosRefSourceRadio:
      *lat = fmc.position.radioLat;
      *lon = fmc.position.radioLon;
      break;
    default:
      return false;
  }
  return Present(*lat, *lon);
}

// Hands an executed position over once: the flag drops with the call, so the next call returns
// false until another EXEC. On false the outputs are not written.
bool CPAGE30::TakePositionUpdate(double* lat, double* lon) {
  if (!positionUpdateValid) return false;
  positionUpdateValid = 0;
  *lat = positionUpdate[0];
  *lon = positionUpdate[1];
  return true;
}

// Measures from the FMC position to the source, so the bearing points from the FMC position
// towards it. If either position is missing the result is kPosRefNoPair, which the rest of the
// page reads as "nothing to show or choose".
PosRefPair CPAGE30::PairTo(const CSFMFMC& fmc, int source) const {
  double lat, lon;
  if (!FmcExactPresent(fmc) || !SourcePosition(fmc, source, &lat, &lon)) return kPosRefNoPair;
  float course1 = 0, course2 = 0;
  const float distance = AVMgcCourses(fmc.output.fmcLatD, fmc.output.fmcLonD, lat, lon, &course1, &course2);
  float bearing = 0;
  // The course between two nearly equal points swings wildly, so a source within 0.05 NM reads
  // bearing 0. The FMC lines, at distance 0 from themselves, fall under this too.
  if (distance >= kPosRefMinimumDistance) {
    bearing = course1 + kPosRefBearingOffset;
    // Brings the sum back into 0 to below 360. One turn each way is enough for an offset of up to
    // 360 degrees: a course of 350 with an offset of 20 would give 370 and then 10.
    if (bearing < 0) bearing += 360.0f;
    if (bearing >= 360.0f) bearing -= 360.0f;
  }
  return {distance, bearing};
}

// Besides drawing, this stores the fresh pair in pairs, which Choose and the label of both units
// read. A source that is not drawn must therefore have its pair cleared by the caller, or its key
// would still accept the old value.
void CPAGE30::DrawSource(const PageContext& c, int source, int tag) {
  PosRefPair& pair = pairs[source - 1];
  pair = PairTo(c.fmc, source);
  if (SamePair(pair, kPosRefNoPair)) {
    c.cdu.SetTag(tag, 1, nullptr, 0);
    return;
  }
  const bool chosen = selectedSource == source;
  // The chosen line stays frozen at the values it had when the key was pressed, while pairs goes
  // on being refreshed underneath.
  const PosRefPair& shown = chosen ? selected : pair;
  char text[kLineBytes] = {};
  // The bearing is cut to whole degrees, not rounded. Bearing 45.7 at 12.34 NM gives 045'/12.3NM,
  // and at 150.4 NM it gives 045'/150NM.
  std::snprintf(text, sizeof text,
                shown.distance < kPosRefFarDistance ? kPosRefLineFormat : kPosRefLineFormatFar,
                static_cast<int>(shown.bearing), static_cast<double>(shown.distance));
  SetText(c.cdu, tag, chosen ? 3 : 2, text, kLineBytes);
}

// Recomputes the pairs of the sources it draws and clears those it hides, so that the keys accept
// just what the page shows. The parts that read pairs come after the DrawSource calls that fill
// them.
void CPAGE30::Draw(const PageContext& c) {
  const CSFMFMC& fmc = c.fmc;
  SMcdu& cdu = c.cdu;
  const int m = Model(fmc);
  const bool gpsLines = m > 40 && fmc.options.Model70Option();
  // 1. The FMC position twice, compared with itself.
  if (m > 40) {
    if (!fmc.options.FmcPositionLinesOption()) {
      // Clearing the pairs as well as the tags is what makes Choose refuse the FMC sources while
      // their lines are off.
      pairs[0] = pairs[1] = kPosRefNoPair;
      for (int tag : {kPosRefTagLine1, kPosRefTagLine2, kPosRefLabelFmc1, kPosRefLabelFmc2})
        cdu.SetTag(tag, 1, nullptr, 0);
    } else {
      cdu.SetTag(kPosRefLabelFmc1, 2, nullptr, 0);
      cdu.SetTag(kPosRefLabelFmc2, 2, nullptr, 0);
      DrawSource(c, kPosRefSourceFmc1, kPosRefTagLine1);
      DrawSource(c, kPosRefSourceFmc2, kPosRefTagLine2);
    }
  }
  // 2-4. The GPS receivers.
  const int gpsTags[2][2] = {{kPosRefTagGps1, kPosRefLabelGps1}, {kPosRefTagGps2, kPosRefLabelGps2}};
  // Both receivers follow the same option. With the lines off their pairs are cleared too, so
  // their keys choose nothing; with the lines on a label stays even if its receiver has no
  // position.
  for (int g = 0; g < 2; ++g) {
    if (!gpsLines) {
      pairs[kPosRefSourceGps1 - 1 + g] = kPosRefNoPair;
      cdu.SetTag(gpsTags[g][0], 1, nullptr, 0);
      cdu.SetTag(gpsTags[g][1], 1, nullptr, 0);
    } else {
      cdu.SetTag(gpsTags[g][1], 2, nullptr, 0);
      DrawSource(c, kPosRefSourceGps1 + g, gpsTags[g][0]);
    }
  }
  if (!gpsLines)
    cdu.SetTag(kPosRefLabelRadio, 1, nullptr, 0);
  else if (Present(fmc.in.latitude, fmc.in.longitude))
    cdu.SetTag(kPosRefLabelRadio, 2, nullptr, 0);
  // 5-6. The inertial units.
  DrawSource(c, kPosRefSourceIru1, m <= 40 ? kPosRefTagLine1 : kPosRefTagIru1);
  if (m <= 40) cdu.SetTag(kPosRefLabelFmc1, 3, nullptr, 0);
  DrawSource(c, kPosRefSourceIru2, m <= 40 ? kPosRefTagIru1 : kPosRefTagIru2);
  // 7-8. Their labels.
  cdu.SetTag(kPosRefLabelIru1, m < kModel50 ? 4 : 2, nullptr, 0);
  cdu.SetTag(kPosRefLabelIru2, m < kModel50 ? 1 : 2, nullptr, 0);
  // Must follow the two DrawSource calls above, which have just refreshed these pairs.
  const bool bothIru = !SamePair(pairs[kPosRefSourceIru1 - 1], kPosRefNoPair) &&
                       !SamePair(pairs[kPosRefSourceIru2 - 1], kPosRefNoPair);
  cdu.SetTag(kPosRefLabelBothIru, m < kModel50 && bothIru ? 4 : 0, nullptr, 0);
  // 9-10. The navigation performance.
  const CPAGE07* legs = fmc.pageManager.Find<CPAGE07>();
  // The limit and the actual value are kept by the leg page, so without that page there is nothing
  // to show.
  if (m < kModel50 || !legs) {
    for (int tag : {kPosRefLabelNav, kPosRefTagNavLimit, kPosRefTagNavActual}) cdu.SetTag(tag, 0, nullptr, 0);
  } else {
    cdu.SetTag(kPosRefLabelNav, 2, nullptr, 0);
    // Without an FMC position the label stays and just the two values go blank.
    if (!FmcPresent(fmc)) {
      cdu.SetTag(kPosRefTagNavLimit, 0, nullptr, 0);
      cdu.SetTag(kPosRefTagNavActual, 0, nullptr, 0);
    } else {
      char text[kTextBytes];
      std::snprintf(text, sizeof text, kPosRefNavLimitFormat, static_cast<double>(legs->navLimit));
      // An entered limit is drawn in variant 3, any other in variant 2.
      SetText(cdu, kPosRefTagNavLimit, legs->navLimitEntered ? 3 : 2, text, kTextBytes);
      std::snprintf(text, sizeof text, kPosRefNavActualFormat, static_cast<double>(legs->navActual));
      SetText(cdu, kPosRefTagNavActual, 2, text, kTextBytes);
    }
  }
  cdu.SetTag(kPosRefTagTitle, 2, nullptr, 0);
  // 11. The radio position, in the air while the radio update runs.
  const int radioTag = m < kModel50 ? kPosRefTagRadioOld : kPosRefTagRadio;
  const int mode = fmc.position.navMode;
  // On the ground, or in another navigation mode, the radio pair is cleared as well as its line,
  // so the key can't choose a radio position that is not on show.
  if (!fmc.in.onGround && (mode == kNavModeDmeDme || mode == kNavModeDme)) {
    DrawSource(c, kPosRefSourceRadio, radioTag);
  } else {
    pairs[kPosRefSourceRadio - 1] = kPosRefNoPair;
    cdu.SetTag(radioTag, 0, nullptr, 0);
  }
  // 12. The update and radio status lines.
  if (m >= kModel50) {
    // Variant 3 marks an executed update. It lasts until the page is left or initialised again.
    cdu.SetTag(kPosRefTagUpdate, updateMade ? 3 : 2, nullptr, 0);
    cdu.SetTag(kPosRefTagStation1, updateMade ? 3 : 2, nullptr, 0);
    cdu.SetTag(kPosRefTagStations, 2, nullptr, 0);
    cdu.SetTag(kPosRefTagStation2, 2, nullptr, 0);
  } else {
    // On the ground the text is IRS whatever the mode says; in the air the mode decides, and a
    // mode other than the two radio ones also gives IRS.
    const char* update = fmc.in.onGround          ? kPosRefUpdateNone
                         : mode == kNavModeDmeDme ? kPosRefUpdateDmeDme
                         : mode == kNavModeDme    ? kPosRefUpdateDme
                                                  : kPosRefUpdateNone;
    SetText(cdu, kPosRefTagUpdate, 4, update, kTextBytes);
    // Zeroed so that a station the database doesn't know leaves an empty name, which turns its tag
    // off below.
    char idents[2][9] = {};
    if (fmc.options.StationLinesOption()) {
      const FmcNavaidEntry* stations[2] = {&fmc.position.dmeA, &fmc.position.dmeB};
      for (int i = 0; i < 2; ++i)
        if (const NdbVhf* v = NdbDatabase.Get(stations[i]->station)) TextCopy(idents[i], v->ident);
    } else {
      TextCopy(idents[0], fmc.in.vorIdent1);
      TextCopy(idents[1], fmc.in.vorIdent2);
    }
    const int stationTags[2] = {kPosRefTagStation1, kPosRefTagStation2};
    for (int i = 0; i < 2; ++i) {
      // The receiver inputs can carry a "no station" text instead of an empty name, so both count
      // as none.
      const bool none = !idents[i][0] || std::strcmp(idents[i], kFmcNoStation) == 0;
      if (none)
        cdu.SetTag(stationTags[i], 0, nullptr, 0);
      else
        SetText(cdu, stationTags[i], 4, idents[i], 9);
    }
    cdu.SetTag(kPosRefTagStations, 3, nullptr, 0);
  }
  // 13. The cancel prompt of a pending choice.
  cdu.SetTag(kPosRefTagCancel, selectionPending ? 2 : 0, nullptr, 0);
}

// --- keys ---

void CPAGE30::Choose(const PageContext& c, int key) {
  // A key without a source returns 0 and must be refused before the lookup, which would otherwise
  // read pairs[-1]. Choosing again replaces the earlier choice; nothing reaches the position
  // computation before EXEC.
  const int source = SourceOfKey(c.fmc, key);
  if (source == 0 || SamePair(pairs[source - 1], kPosRefNoPair)) return;
  selectedSource = static_cast<uint8_t>(source);
  // A copy and not a reference, so the chosen line doesn't move while the choice waits.
  selected = pairs[source - 1];
  selectionPending = 1;
}

void CPAGE30::ShowIndex(const PageContext& c, int) { c.cdu.ShowPage(kIndexPage); }

// selectionPending and selectedSource go together, as Modified looks at the second and the cancel
// prompt at the first. The old pair may stay in selected, since DrawSource reads it just for the
// chosen source.
void CPAGE30::Cancel(const PageContext&, int) {
  if (!selectionPending) return;
  selectionPending = 0;
  selectedSource = 0;
}

// The leg page owns the limit, so the entry is passed on to it and judged there.
void CPAGE30::EnterLimit(const PageContext& c, int) {
  if (CPAGE07* legs = c.fmc.pageManager.Find<CPAGE07>()) legs->NavLimitEntry(c);
}

void CPAGE30::DeleteLimit(const PageContext& c, int) {
  CPAGE07* legs = c.fmc.pageManager.Find<CPAGE07>();
  // A missing leg page counts as a refused delete and gives the same message.
  const bool deleted = legs && legs->ClearNavLimit();
  c.cdu.ClearMessage10();
  if (!deleted) c.cdu.PostFmcMessage(kNavLimitMsgInvalidDelete);
}

// Hands over the position the source has now, not the one it had when it was chosen; the frozen
// pair served the display alone.
void CPAGE30::Exec(const PageContext& c) {
  if (selectedSource == 0) return;
  double lat, lon;
  // A source that lost its position since it was chosen hands nothing over.
  const bool present = SourcePosition(c.fmc, selectedSource, &lat, &lon);
  // The choice ends even if the source has lost its position, so EXEC goes dark in both cases.
  selectionPending = 0;
  selectedSource = 0;
  if (!present) return;
  positionUpdate[0] = lat;
  positionUpdate[1] = lon;
  positionUpdateValid = 1;
  updateMade = 1;
}

// Also discards an executed position that has not been collected yet, so TakePositionUpdate must
// be called before the page is left.
void CPAGE30::Left(const PageContext&) {
  updateMade = 0;
  selectionPending = 0;
  selectedSource = 0;
  positionUpdateValid = 0;
  positionUpdate[0] = positionUpdate[1] = kNone;
}

// Works out the actual navigation performance as the distance between the FMC position and one
// independent source, and stores it in the leg page, where Draw reads it back.
void CPAGE30::PerFrame(const PageContext& c) {
  CSFMFMC& fmc = c.fmc;
  CPAGE07* legs = fmc.pageManager.Find<CPAGE07>();
  if (!legs) return;
  float actual;
  // The value -1 asks for the computed figure; any other option value is used as it stands,
  // without the lower bound.
  if (fmc.options.page30Value == -1.0) {
    actual = kNavActualNoSource;
    double lat, lon;
    if (FmcExactPresent(fmc)) {
      // The first source with a position wins: radio, then unit 1, then unit 2. If none has one,
      // the value stays at kNavActualNoSource, 0.21.
      for (int source : {kPosRefSourceRadio, kPosRefSourceIru1, kPosRefSourceIru2}) {
        if (!SourcePosition(fmc, source, &lat, &lon)) continue;
        actual = AVMgcDistance(fmc.output.fmcLatD, fmc.output.fmcLonD, lat, lon);
        break;
      }
    }
    // With unit 1 only 0.01 NM away and this flag set, the value becomes 0.02.
    if (fmc.pageManager.optionFlags[2] && actual < kNavActualSmall) actual = kNavActualSmall;
  } else {
    actual = static_cast<float>(fmc.options.page30Value);
  }
  // Stays last so that a failure overrides the fixed option value as well as the computed one.
  if (fmc.in.pageFailureActive) actual = kNavActualFailed;
  legs->navActual = actual;
}

// The bearing goes before the distance here, the reverse of their order in PosRefPair, so a pair
// can't be transferred as one block. The numbers at the ends of the lines don't rise from line to
// line; keep the order of the lines.
int CPAGE30::Snap() {
  PAGE_SNAP(selected.bearing, SNAP_FLOAT);   // #18
  PAGE_SNAP(selectionPending, SNAP_BYTES);   // #2
  PAGE_SNAP(selected.distance, SNAP_FLOAT);  // #17
  // Sources 1-6 (#3-14), each bearing first; source 7 comes later.
  for (int i = 0; i < kPosRefSources - 1; ++i) {
    PAGE_SNAP(pairs[i].bearing, SNAP_FLOAT);
    PAGE_SNAP(pairs[i].distance, SNAP_FLOAT);
  }
  PAGE_SNAP(positionUpdate, SNAP_DOUBLE);                     // #21-22
  PAGE_SNAP(positionUpdateValid, SNAP_INT32);                 // #20
  PAGE_SNAP(pairs[kPosRefSources - 1].bearing, SNAP_FLOAT);   // #16
  PAGE_SNAP(pairs[kPosRefSources - 1].distance, SNAP_FLOAT);  // #15
  PAGE_SNAP(selectedSource, SNAP_BYTES);                      // #1
  PAGE_SNAP(updateMade, SNAP_INT32);                          // #19
  return 1;
}
