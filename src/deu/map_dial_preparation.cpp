// The heading/map dial format's data preparation. The dial part takes over
// the attitude dial's fields and the map part the navigation display's, both
// prepared earlier in the frame; the map dial's own rules follow, with the
// navigation display's per-field rules where they share one.
#include <cstring>

#include "deu/common/deu_markers.h"
#include "deu/cseideu.h"
#include "deu/deu_constants.h"
#include "deu/dial_shared_fields.h"
#include "deu/nd_rules.h"

namespace {

bool NoFrequency(double f) { return f == kDeuFreqFail || f == kDeuFreqNoData; }
bool EmptyOrBlank(const char* text) { return text[0] == '\0' || text[0] == ' '; }

template <size_t N>
void SetText(char (&to)[N], const char* from) {
  std::memset(to, 0, N);
  std::memcpy(to, from, strnlen(from, N - 1));
}

// One bearing pointer's fields, worked on outside the packed record.
struct Pointer {
  char label[7];
  int16_t labelStatus;
  char ident[8];
  int16_t identStatus;
  CDWDOUBLE frequency, bearing, distance;
  uint8_t pen;
};

// Own rule 2: the ADF shows no identifier; a VOR's distance status is the
// DME's own. Values a frame does not write stay.
void FillPointer(int16_t selector, const DeuAdf& adf, const DeuVhfNav& vor, const DeuVhfBearing& dme,
                 int side, Pointer* p) {
  if (selector == 1) {
    p->frequency = NDwordF(adf.frequency);
    p->bearing = NDwordS(adf.bearing);
    SetText(p->ident, "");
    SetText(p->label, kNdAdfLabel);
    p->pen = kNdPenAdf;
    p->labelStatus = p->identStatus = SSM_NO;
    p->distance.ssm = p->frequency.ssm;
  } else if (selector == 2) {
    p->frequency = NDwordF(vor.frequency);
    p->distance = NDwordD(dme.value);
    p->bearing = NDwordS(vor.bearing);
    p->pen = kNdPenVor;
    SetText(p->ident, vor.text);
    SetText(p->label, kNdVorLabel);
    p->labelStatus = SSM_NO;
    p->identStatus = EmptyOrBlank(p->ident) || NoFrequency(vor.frequency) ? SSM_NCD : SSM_NO;
  } else {
    p->labelStatus = p->identStatus = SSM_NCD;
    p->frequency.ssm = p->distance.ssm = p->bearing.ssm = SSM_NCD;
  }
  if (p->labelStatus == SSM_NO) std::strncat(p->label, kNdSideSuffix[side], 6 - std::strlen(p->label));
}

#define DEU_POINTER_FIELDS(N)             \
  X(bearing##N##Label, label)             \
  X(bearing##N##LabelStatus, labelStatus) \
  X(bearing##N##Ident, ident)             \
  X(bearing##N##IdentStatus, identStatus) \
  X(bearing##N##Frequency, frequency)     \
  X(bearing##N##Bearing, bearing) X(bearing##N##Distance, distance) X(bearing##N##Pen, pen)

}  // namespace

uint8_t DEUfmcRangeDiffers(int16_t mode, int32_t fmcRange, int32_t rangeNm) {
  return (mode == 0 || mode == 3) && fmcRange != -1 && fmcRange != -2 && fmcRange != rangeNm;
}

void CSEIDEU::PrepareMapDial(double dt) {
  MapDialInputs& m = mapDialInputs;
  const AttDialInputs& att = attDialInputs;
  const NDInputs& nd = ndInputs;
#define DEU_TAKE_ATT(field) DEU_TAKE_FIELD(m, att, field);
#define DEU_TAKE_ND(field) DEU_TAKE_FIELD(m, nd, field);
  DEU_MAP_DIAL_ATT_FIELDS(DEU_TAKE_ATT)
  DEU_MAP_DIAL_ND_FIELDS(DEU_TAKE_ND)
#undef DEU_TAKE_ATT
#undef DEU_TAKE_ND
  // The gain text is cut to the dial's eight characters.
  SetText(m.radarGainText, nd.radarGainText);

  const DeuEcp& ecp = in.ecp[src.ecp];
  const DeuVhfTune& ils = in.vhfTune[src.vhfNav];
  const DeuVhfNav& vor = in.vhfNav[src.vhfNav];
  const DeuFmc& fmc = in.fmc[src.fmc];
  const DeuRadar& radar = in.radar[src.radar];

  // 1: the deviation of the receiver the approach buttons choose.
  m.navDeviation = NDwordV(NDapproachButton(ecp) ? ils.localizer : vor.deviation);

  // 2: the bearing pointers; selector 1 on the right always gives ADF 2.
  Pointer p1, p2;
#define X(field, local) std::memcpy(static_cast<void*>(&p1.local), &m.field, sizeof p1.local);
  DEU_POINTER_FIELDS(1)
#undef X
#define X(field, local) std::memcpy(static_cast<void*>(&p2.local), &m.field, sizeof p2.local);
  DEU_POINTER_FIELDS(2)
#undef X
  FillPointer(ecp.modeA, in.adf[0], in.vhfNav[0], in.vhfBearing[0], 0, &p1);
  FillPointer(ecp.modeB, in.adf[1], in.vhfNav[1], in.vhfBearing[1], 1, &p2);
#define X(field, local)                                                \
  static_assert(sizeof m.field == sizeof p1.local, #field " differs"); \
  std::memcpy(static_cast<void*>(&m.field), &p1.local, sizeof p1.local);
  DEU_POINTER_FIELDS(1)
#undef X
#define X(field, local) std::memcpy(static_cast<void*>(&m.field), &p2.local, sizeof p2.local);
  DEU_POINTER_FIELDS(2)
#undef X

  // 3, 4: the active waypoint as the FMC names it, and its arrival time.
  std::memset(m.waypointIdent, 0, sizeof m.waypointIdent);
  std::memcpy(m.waypointIdent, fmc.activeWaypoint, sizeof m.waypointIdent - 1);
  m.waypointIdentStatus = EmptyOrBlank(m.waypointIdent) ? SSM_NCD : SSM_NO;
  NDwaypointEta(fmc.activeWaypointTime, &m.waypointEta);

  // 5: the range text goes with the traffic display unless the panel shows route data.
  const bool wxSwitch = ecp.switches[2] != 0;
  m.rangeTextFlag = !(!nd.ecpByte53 && ecp.status3 != 0 && !wxSwitch && ecp.status2 == 3);

  // 6: radar mode texts.
  m.radarModeTest = 0;
  m.radarModeStatus = SSM_NCD;
  SetText(m.radarModeText, "");
  if (wxSwitch && radar.mode >= 1 && radar.mode <= 3) {
    SetText(m.radarModeText,
            radar.mode == 1 ? kNdRadarModeTexts[0] : kDeuMapDialRadarModeTexts[radar.mode - 2]);
    m.radarModeStatus = SSM_NO;
  } else if (wxSwitch && radar.mode == 4) {
    m.radarModeTest = 1;
  }

  // 7: the radar's range limit below the selected range, told by a text.
  const int32_t range = m.rangeNm.value;
  m.radarRangeFlag = 0;
  SetText(m.radarRangeText, "");
  if (radar.mode != 0 && wxSwitch) {
    m.radarRangeFlag = NDradarRangeLimited(radar.rangeLimit[src.radar], range, mapDialState.previousRange);
    if (m.radarRangeFlag)
      SetText(m.radarRangeText, kDeuMapDialRangeTexts[NDmapButton(in.ecp[src.radar]) ? 0 : 1]);
  }
  mapDialState.previousRange = range;

  // 8: the selected-heading line on this format's own timer.
  NDheadingLine(m.selectedHeading, NDmapButton(ecp), m.centred, in.fcc[src.fcc].lateralMode, dt,
                &mapDialState, &m.headingLineVisible);

  // 9, 10: the glideslope without the frequency or course checks; the
  // localizer alert and flash as the primary flight display has them.
  m.glideslopeDeviation = NDwordV(ils.glideslope);
  m.locAlert = pfdInputs.locAlert;
  m.locFlashPhase = pfdInputs.locFlashPhase;

  // 11: fix records, the fourth ring and radial of each kept.
  for (int i = 0; i < kNdFixRecords; ++i) {
    NDFixRecord fix, kept;
    std::memcpy(static_cast<void*>(&fix), &nd.fixRecords[i], sizeof fix);
    std::memcpy(static_cast<void*>(&kept), &m.fixRecords[i], sizeof kept);
    fix.distances[3] = kept.distances[3];
    fix.radials[3] = kept.radials[3];
    std::memcpy(static_cast<void*>(&m.fixRecords[i]), &fix, sizeof fix);
  }

  // 12.
  m.fmcRangeDiffers = DEUfmcRangeDiffers(m.mode, kDeuFmcRangeNone, range);
}
