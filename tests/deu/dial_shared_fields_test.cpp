// Every dial record field that bears the name of a primary flight display or
// navigation display field, and takes that field's rule, holds the same
// value and status as its namesake after the frame's preparations, whatever
// the inputs.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "deu/dial_shared_fields.h"
#include "deu_fixture.h"

namespace {

// Compares dial record fields with their namesakes in the display records, byte for byte, under
// several input scenarios. Each scenario edits the unit's input area, Prepare reruns the frame's
// preparations, and Pairs then lists the address and size of both fields for memcmp. The field
// lists come from the macros in dial_shared_fields.h, so a field added there is compared here
// without further code.
struct Pair {
  std::string name;
  const void* dial;
  const void* other;
  size_t size;
};

// The records are packed: fields are taken by address, never bound to references.
#define DEU_ADD_PAIR(label, a, b, f)         \
  static_assert(sizeof(a.f) == sizeof(b.f)); \
  pairs.push_back({label #f, static_cast<const void*>(&a.f), static_cast<const void*>(&b.f), sizeof(a.f)});

class DeuDialPairs : public DeuTest {
 protected:
  // This override replaces the base SetUp, so it has to call it before using the unit. The two
  // frames give the preparations a running unit before a scenario changes its inputs.
  void SetUp() override {
    DeuTest::SetUp();
    Start();
    Frames(2);
  }
  // The frame's preparations, in Run's order.
  void Prepare(int frames) {
    // Only the preparations are called here, not whole frames, so a scenario's edits go straight
    // to them.
    for (int i = 0; i < frames; ++i) {
      unit->PreparePfd(kFrame);
      unit->PrepareNd(kFrame);
      unit->PrepareEngine2(kFrame);
      unit->PrepareEngine1(kFrame);
      unit->PrepareAttDial(kFrame);
      unit->PrepareMapDial(kFrame);
    }
  }
  std::vector<Pair> Pairs() {
    std::vector<Pair> pairs;
    const AttDialInputs& att = unit->attDialInputs;
    const MapDialInputs& map = unit->mapDialInputs;
    const PFDInputs& pfd = unit->pfdInputs;
    const NDInputs& nd = unit->ndInputs;
// Each list macro applies the macro it is given to its fields. These three adapters fix the label
// and the two records, leaving the field name as the one argument.
#define DEU_PAIR_PFD(f) DEU_ADD_PAIR("attitude dial / primary display ", att, pfd, f)
#define DEU_PAIR_ATT(f) DEU_ADD_PAIR("map dial / attitude dial ", map, att, f)
#define DEU_PAIR_ND(f) DEU_ADD_PAIR("map dial / navigation display ", map, nd, f)
    DEU_ATT_DIAL_PFD_FIELDS(DEU_PAIR_PFD)
    DEU_MAP_DIAL_ATT_FIELDS(DEU_PAIR_ATT)
    DEU_MAP_DIAL_ND_FIELDS(DEU_PAIR_ND)
#undef DEU_PAIR_PFD
#undef DEU_PAIR_ATT
#undef DEU_PAIR_ND
    return pairs;
  }
  static constexpr double kFrame = ExecutiveHarness::kFrame;
};

TEST_F(DeuDialPairs, EverySharedFieldEqualsItsNamesakeWhateverTheInputs) {
  struct Scenario {
    const char* name;
    std::function<void(DeuInputArea&)> set;
    int frames = 3;
    // Runs before the comparison and does nothing by default. A scenario uses it to prove that its
    // condition really arose, since two fields that both stayed at zero would also match.
    std::function<void(const AttDialInputs&)> check = [](const AttDialInputs&) {};
  };
  // Inputs are not reset between scenarios, so each starts from what the earlier ones left. The
  // radar scenario, for instance, still has the failed airspeeds and pitches. Reordering the
  // entries changes what they test.
  const Scenario scenarios[] = {
      {"cruise", [](DeuInputArea&) {}},
      {"ILS approach with a marker",
       [](DeuInputArea& in) {
         for (DeuEcp& e : in.ecp) {
           e.buttons[2] = 1;
           e.buttons[0] = 0;
           e.status1 = e.status2 = 3;
           e.status3 = 3;
         }
         in.vhfTune[0] = {"IABC", 109.3f, 0.4f, -0.2f, 75.0f};
         in.vhfNav[0].frequency = 113.9f;
         in.marker.lamps[1] = 1;
         in.radioAlt[0] = 900.0f;
         in.airData[0].mach = 0.25f;
       }},
      {"the sides disagree in airspeed and pitch for 6 s",
       [](DeuInputArea& in) {
         // Side 2 is set relative to side 1, so the gaps are 20 in airspeed and 8 in pitch
         // whatever the values were before.
         in.airData[1].airspeed = in.airData[0].airspeed + 20.0f;
         in.inertial[1].pitch = in.inertial[0].pitch + 8.0f;
       },
       60,
       [](const AttDialInputs& att) {
         EXPECT_EQ(+att.airspeedDisagree, 1);
         EXPECT_EQ(+att.pitchDisagree, 1);
         EXPECT_EQ(+att.pitchDisagreeFlashing, 1);
       }},
      {"failed sources",
       [](DeuInputArea& in) {
         // Both sides get the same values, so switching sides would not find a good source.
         // Failure is expressed by the values alone; no status is written.
         for (int s = 0; s < 2; ++s) {
           in.airData[s].airspeed = in.airData[s].mach = -999.0f;
           in.airData[s].altitude = -10000.0f;
           in.inertial[s].pitch = in.inertial[s].roll = in.inertial[s].groundSpeed = -999.0f;
           in.inertial[s].magneticHeading = in.inertial[s].magneticTrack = -888.0f;
           in.inertial[s].windSpeed = -888.0f;
           in.inertial[s].verticalSpeed = -99999.0f;
           in.fmc[s].magneticTrack = in.fmc[s].trueTrack = -999.0f;
           in.fmc[s].transitionAltitude = -20000.0f;
         }
       }},
      {"pointers, range and radar",
       [](DeuInputArea& in) {
         for (DeuEcp& e : in.ecp) {
           e.modeA = 1;
           e.modeB = 2;
           e.bytes[6 + 4] = 1;
           e.switches[2] = 1;
           e.status3 = 3;
         }
         for (DeuRadar& r : in.radar) {
           r.mode = 2;
           r.gain = -5;
           r.rangeLimit[0] = r.rangeLimit[1] = 40.0f;
         }
         in.adf[0] = {230, 350, 0, "ABC", 1};
         in.vhfBearing[1].value = 22.0f;
         in.inertial[0].windSpeed = in.inertial[1].windSpeed = 30.0f;
       }},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    s.set(unit->in);
    Prepare(s.frames);
    s.check(unit->attDialInputs);
    // Comparing bytes covers value and status together and needs no aligned access to the packed
    // records. It is stricter than ==: 0.0 and -0.0 would count as different, while identical NaN
    // patterns match.
    for (const Pair& p : Pairs()) EXPECT_EQ(std::memcmp(p.dial, p.other, p.size), 0) << p.name;
  }
}

}  // namespace
