// Page 21: the FMC position beside the positions of the inertial units and
// the GPS receivers.
#include <cmath>
#include <cstring>

#include "fms/csfmfmc.h"
#include "fms/page_ids.h"
#include "fms/pages/page_record_transfer.h"
#include "fms/pages/pos_init_page.h"
#include "fms/pages/pos_ref_pages.h"

namespace {

constexpr uint8_t kPositionCode = 1;

bool Present(double lat, double lon) { return PosRefPresent(lat, lon); }

// Sends nine bytes: latitude, longitude and the code. The narrowing to float costs little, as near
// 180 degrees its steps are about 0.000015 degrees, under 2 m. Presence is not tested here; that
// is left to the caller.
void SetPosition(SMcdu& cdu, int tag, uint8_t variant, double lat, double lon) {
  uint8_t data[9];
  const float la = static_cast<float>(lat), lo = static_cast<float>(lon);
  std::memcpy(data, &la, 4);
  std::memcpy(data + 4, &lo, 4);
  data[8] = kPositionCode;
  cdu.SetTag(tag, variant, data, sizeof data);
}

void SetInteger(SMcdu& cdu, int tag, uint8_t variant, int32_t value) { cdu.SetTag(tag, variant, &value, 4); }

}  // namespace

// The presence test of both position pages. The limits are inclusive, so the poles and the 180
// degree meridian pass, and so does 0/0. A NaN fails, because its comparisons with the limits are
// false.
bool PosRefPresent(double lat, double lon) {
  for (double marker : {-999.0, static_cast<double>(kFmcIruNoValue), static_cast<double>(kPosRefIruAligning)})
    if (lat == marker || lon == marker) return false;
  return std::fabs(lat) <= 90.0 && std::fabs(lon) <= 180.0;
}

// Initialisation must come before the first Draw, because the label tags are 0 until then. The
// function keys lead back to the position initialisation and on to page 30; other events, line
// keys included, do nothing.
void CPAGE21::HandleEvent(CduPageEvent event, const PageContext& c) {
  switch (event) {
    case kPageInitialise:
      iru1Tag = kPosSensorsTagIru1;
      iru2Tag = kPosSensorsTagIru2;
      iru1ValueTag = kPosSensorsTagIru1Value;
      iru2ValueTag = kPosSensorsTagIru2Value;
      for (int i = 0; i < 5; ++i) labelTags[i] = kPosSensorsLabelTags[i];
      break;
    case kPageIdle:
      Draw(c);
      break;
    case kPageFunctionKey:
      if (c.cdu.block.functionNumber == kFunctionPrevPage) c.cdu.ShowPage(kPosInitPage);
      if (c.cdu.block.functionNumber == kFunctionNextPage) c.cdu.ShowPage(kPosRefPage);
      break;
    default:
      break;
  }
}

// The GPS option sets the layout: it picks the variant used for most values, and it decides
// whether the second unit keeps its own line or takes that of the first receiver.
void CPAGE21::Draw(const PageContext& c) {
  const CSFMFMC& fmc = c.fmc;
  const FmcInputs& in = fmc.in;
  SMcdu& cdu = c.cdu;
  const bool withGps = fmc.options.Model70Option();
  const uint8_t v = withGps ? 2 : 3;
  // Without the GPS lines the second unit takes the first GPS line.
  if (!withGps) iru2Tag = kPosSensorsTagIru2Alone;
  // The second unit's changed tag has the same number as the first receiver's, 383. They don't
  // collide because the receivers are drawn only with the option on. The change lasts until the
  // next initialisation.
  for (int32_t tag : labelTags) cdu.SetTag(tag, v, nullptr, 0);

  // Program level 30 shows the FMC position and speed only while the unit
  // in use navigates.
  const bool navigating = fmc.options.programLevel != kModel30 || in.iruAlignState[0] == 2;
  const FmcOutputBlock& out = fmc.output;
  if (Present(out.fmcLat, out.fmcLon) && navigating)
    SetPosition(cdu, kPosSensorsTagFmc, 2, out.fmcLat, out.fmcLon);
  else
    cdu.SetTag(kPosSensorsTagFmc, 1, nullptr, 0);
  const float speed = in.groundSpeed;
  // A negative speed means no value. Others are cut to whole knots, so 449.9 shows 449.
  if (speed >= 0 && navigating)
    SetInteger(cdu, kPosSensorsTagSpeed, v, static_cast<int32_t>(speed));
  else
    cdu.SetTag(kPosSensorsTagSpeed, 1, nullptr, 0);

  const int32_t positionTags[2] = {iru1Tag, iru2Tag};
  const int32_t valueTags[2] = {iru1ValueTag, iru2ValueTag};
  // Position and ground speed are tested separately, so a unit can show one without the other.
  for (int u = 0; u < 2; ++u) {
    if (Present(in.iruLat[u], in.iruLon[u]))
      SetPosition(cdu, positionTags[u], v, in.iruLat[u], in.iruLon[u]);
    else
      cdu.SetTag(positionTags[u], 1, nullptr, 0);
    // The second unit has a no-value variant of its own when it stands on the receiver's line.
    if (in.iruGroundSpeed[u] < 0.0f)
      cdu.SetTag(valueTags[u], u == 1 && !withGps ? kPosSensorsIru2AloneNoValue : 1, nullptr, 0);
    else
      SetInteger(cdu, valueTags[u], v, static_cast<int32_t>(in.iruGroundSpeed[u]));
  }

  if (withGps) {
    const struct {
      int tag;
      int32_t valid;
      double lat, lon;
    } gps[2] = {{kPosSensorsTagGps1, in.gpsValid1, in.gpsLat1, in.gpsLon1},
                {kPosSensorsTagGps2, in.gpsValid2, in.gpsLat2, in.gpsLon2}};
    for (const auto& g : gps) {
      // A valid receiver shows its own position. One that is not valid but still has coordinates
      // shows the aircraft's position instead, provided that is present; otherwise the line goes
      // blank.
      if (g.valid)
        SetPosition(cdu, g.tag, v, g.lat, g.lon);
      else if (!Present(g.lat, g.lon) || !Present(in.latitude, in.longitude))
        cdu.SetTag(g.tag, 1, nullptr, 0);
      else
        SetPosition(cdu, g.tag, v, in.latitude, in.longitude);
    }
  }
  if (!in.onGround)
    SetPosition(cdu, kPosSensorsTagAircraft, v, in.latitude, in.longitude);
  else
    cdu.SetTag(kPosSensorsTagAircraft, 1, nullptr, 0);
}

// Transfers no member of the page, just filler that keeps the record's length.
int CPAGE21::Snap() {
  // Its tag numbers are set when the FMC starts; the record's places stay.
  PageSnapSpare(SNAP_FLOAT, 8);                              // #1-2
  PageSnapSpare(SNAP_FLOAT, 4);                              // #5
  // Three rounds of 8 bytes make 24, the six floats of #3-4.
  for (int i = 0; i < 3; ++i) PageSnapSpare(SNAP_FLOAT, 8);  // #3-4, three floats each
  PageSnapSpare(SNAP_INT32, 4);                              // #6
  return 1;
}
