// The navigation sensors against values that are no numbers and against
// frequencies below zero: nothing of them is published or spreads into the
// distances, bearings and fixes.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "exec/fixed_text.h"
#include "nav_sensor_fixture.h"
#include "sim/csnvadf.h"
#include "sim/csnvdme.h"
#include "sim/csnvgps.h"
#include "sim/csnvlrra.h"
#include "sim/csnvvhf.h"

namespace {

// NaN compares unequal to everything, itself included, so a range check such as x < lo || x > hi
// lets it through.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kXmdLat = 47.0 + 15.0 / 60 + 35.99 / 3600, kXmdLon = 8.3;

// Values() flattens the outputs of five sensors into one list, so a test can take it before and
// after a disturbance and compare the two.
class SensorHostileTest : public NavSensorTest {
 protected:
  // The published values of every sensor here, by name.
  std::vector<std::pair<std::string, double>> Values() const {
    const CSNVVHFOutput& v = vhf->output;
    const CSNVDMEOutput& d = dme->output;
    const CSNVADFOutput& a = adf->output;
    const CSNVGPSOutput& g = gps->output;
    // The order is fixed: the same index names the same quantity in two calls, which the
    // comparison by index relies on. Float fields widen to double exactly, so equality still
    // holds.
    return {{"vhf.frequency", +v.frequency},
            {"vhf.bearing", +v.bearing},
            {"vhf.deviation", +v.deviation},
            {"vhf.dmeDistance", +v.dmeDistance},
            {"vhf.stationDistance", +v.stationDistance},
            {"vhf.fixLatitude", +v.fixLatitude},
            {"vhf.fixLongitude", +v.fixLongitude},
            {"dme.distance", +d.distance},
            {"dme.timeToStation", +d.timeToStation},
            {"dme.channel.frequency", +d.channels[0].frequency},
            {"dme.channel.distance", +d.channels[0].distance},
            {"adf.frequency", +a.frequency},
            {"adf.bearing", +a.bearing},
            {"adf.distance", +a.distance},
            {"gps.latitude", +g.latitude},
            {"gps.longitude", +g.longitude},
            {"gps.northVelocity", +g.northVelocity},
            {"lrra.radioAltitude", +lrra->output.radioAltitude}};
  }

  std::unique_ptr<CSNVVHF> vhf = std::make_unique<CSNVVHF>("CSNVVHF@cSNVVHF1", 0);
  std::unique_ptr<CSNVDME> dme = std::make_unique<CSNVDME>("CSNVDME@cSNVDME1", 0);
  std::unique_ptr<CSNVADF> adf = std::make_unique<CSNVADF>("CSNVADF@cSNVADF1", 0);
  std::unique_ptr<CSNVGPS> gps = std::make_unique<CSNVGPS>("CSNVGPS@cSGPS1", 0);
  std::unique_ptr<CSNVLRRA> lrra = std::make_unique<CSNVLRRA>("CSNVLRRA@cSLRRA1", 0);
};

TEST_F(SensorHostileTest, ValuesThatAreNoNumbersAreNeverPublished) {
  double lat = 0, lon = 0;
  // 10 NM due east of XMD, within reach of the station, so the baseline holds real readings.
  Move(kXmdLat, kXmdLon, 90.0, 10.0, &lat, &lon);
  At(lat, lon, 7576, 2000);
  aero.groundSpeed = 250;
  aero.trueHeading = 270;
  Start();
  nav1.frequency = 112.70;
  adfPanel.adf1Frequency = 375.0;
  adfPanel.adf1Mode = 2;
  // One second at 10 Hz, longer than the seven frames the VHF search needs to find a station.
  Frames(10);
  const auto good = Values();
  struct Case {
    const char* what;
    std::function<void()> poison;
  } cases[] = {
      {"position NaN",
       [this] {
         // NaN in one coordinate and infinity in the other put both kinds through the position at
         // once.
         env.latitude = kNaN;
         env.longitude = kInf;
       }},
      {"altitudes and speed infinite",
       [this] {
         env.sensorAltitude = kInf;
         env.heightAboveGround = -kInf;
         aero.groundSpeed = kNaN;
         aero.trueHeading = kInf;
       }},
      {"frequencies NaN",
       [this] {
         // A plain "has the frequency changed" comparison is true on every frame with NaN, so this
         // case would show a receiver that keeps retuning.
         nav1.frequency = kNaN;
         adfPanel.adf1Frequency = kNaN;
       }},
      {"ADF frequency infinite", [this] { adfPanel.adf1Frequency = kInf; }},
  };
  for (const Case& c : cases) {
    // The cases share the fixture's input blocks and one baseline, so each must leave the inputs
    // as it found them.
    const CSENVOutput envBefore = env;
    const CSAEROOutput aeroBefore = aero;
    const CSHWNAVOutput navBefore = nav1;
    const CSHWADF_PELNOROutput adfBefore = adfPanel;
    c.poison();
    Frames(3);
    // The last good values stand: what is published is what was published.
    const auto now = Values();
    for (size_t i = 0; i < now.size(); ++i) {
      // Needed beside the equality: an infinity already in the baseline would equal itself and
      // pass.
      EXPECT_TRUE(std::isfinite(now[i].second)) << c.what << ": " << now[i].first;
      EXPECT_EQ(now[i].second, good[i].second) << c.what << ": " << now[i].first;
    }
    env = envBefore;
    aero = aeroBefore;
    nav1 = navBefore;
    adfPanel = adfBefore;
    // One frame on the restored inputs before the next case. It is too short for a new search, so
    // a dropped station would still show there.
    Frames(1);
  }
}

TEST_F(SensorHostileTest, AFrequencyBelowZeroTunesNothing) {
  double lat = 0, lon = 0;
  Move(kXmdLat, kXmdLon, 90.0, 10.0, &lat, &lon);
  At(lat, lon, 7576, 2000);
  Start();
  // The first test's frequencies with the sign turned, at the same place: a receiver that lost the
  // sign would find the stations.
  nav1.frequency = -112.70;
  adfPanel.adf1Frequency = -375.0;
  adfPanel.adf1Mode = 2;
  Frames(10);
  EXPECT_EQ(+vhf->output.frequency, 0.0f);
  EXPECT_EQ(+vhf->output.navStatus, 1);
  EXPECT_EQ(std::string(TextView(vhf->output.ident)), "");
  EXPECT_EQ(+dme->output.channels[0].frequency, 0.0);
  // -1 here and -999 for the bearing lie outside real readings, so no station cannot be taken for
  // a distance or bearing of zero.
  EXPECT_EQ(+dme->output.distance, -1.0);
  EXPECT_EQ(+adf->output.frequency, 0.0f);
  EXPECT_EQ(+adf->output.distance, -1.0);
  EXPECT_EQ(+adf->output.bearing, -999.0f);
}

}  // namespace
