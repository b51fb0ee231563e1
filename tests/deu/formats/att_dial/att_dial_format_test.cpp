// The attitude-dial format's frame and update: which views it draws into and
// how, its palette, the positions by layout, the ILS and flash flags, the
// radio-altitude readout, and inputs that are not numbers.
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

#include "att_dial_support.h"
#include "deu/formats/att_dial/dial_set_format.h"

namespace {

bool Has(const std::vector<std::string>& calls, const std::string& text) {
  for (const std::string& c : calls)
    if (c.find(text) != std::string::npos) return true;
  return false;
}

// The unit's display-unit channels name their view and leave the enabled
// flag and pixel size unset; the view itself knows its size.
TEST(AttDialFrame, DrawsIntoAnyNamedViewScaledByTheViewsOwnSize) {
  RecordingDriver rec;
  rec.LoadWithView();
  QSDcreateView(nullptr, "W", 0, 0, 600, 450);
  QSDcreateView(nullptr, "Z", 0, 0, 0, 0);
  struct Case {
    const char* name;
    uint8_t configured, instruments;
    bool presented, drawn;
  } cases[] = {
      {"W", 1, 1, true, true},       // a named view: drawn whatever the channel's size says
      {"W", 0, 1, true, false},      // unpowered: cleared and presented
      {"W", 1, 0, true, false},      // instruments off: the same
      {"", 1, 1, false, false},      // no name: untouched
      {"NONE", 1, 1, false, false},  // no such view
      {"Z", 1, 1, false, false},     // a view of no size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " configured " + std::to_string(c.configured));
    CDEUFMT_ATTDIAL f;
    AttShowOnRecordedView(f);
    f.channel.SetName(c.name);
    f.channel.enabled = 0;
    f.channel.width = f.channel.height = 0;
    f.channel.configured = c.configured;
    f.inputs.instrumentsEnabled = c.instruments;
    rec.Calls();
    EXPECT_EQ(f.Dispatch(2, 0.0), 1);
    const std::vector<std::string> calls = rec.Calls();
    EXPECT_EQ(Has(calls, "drawView()"), c.presented);
    EXPECT_EQ(Has(calls, "poly"), c.drawn);
    if (c.presented) {
      // Cleared in pen 0 before anything else is drawn.
      std::vector<AttDrawn> drawn = AttDrawnCalls(calls);
      std::erase_if(drawn, [](const AttDrawn& d) { return d.points.empty(); });
      ASSERT_FALSE(drawn.empty());
      EXPECT_EQ(drawn.front().kind, "rectFill");
      EXPECT_EQ(drawn.front().pen, 0);
      QSD_POINT corner{300, 300}, device{};
      QSDtoDevicePoint(&corner, &device);
      EXPECT_DOUBLE_EQ(device.x, 600.0);
      EXPECT_DOUBLE_EQ(device.y, 450.0);
    }
  }
}

// No other format defines the pens in dial mode: every draw sets them.
TEST(AttDialFrame, EveryDrawSetsThePalette) {
  RecordingDriver rec;
  rec.LoadWithView();
  CDEUFMT_ATTDIAL f;
  AttShowOnRecordedView(f);
  for (int draw = 0; draw < 2; ++draw) {
    rec.Calls();
    f.Dispatch(2, 0.0);
    const std::vector<std::string> calls = rec.Calls();
    for (const char* pen :
         {"createPen(2, 0, 255, 0)", "createPen(3, 1, 96, 247)", "createPen(4, 255, 0, 0)",
          "createPen(5, 255, 62, 139)", "createPen(6, 105, 44, 0)", "createPen(8, 80, 80, 80)",
          "createPen(10, 0, 128, 0)", "createPen(11, 3, 178, 247)", "createPen(12, 216, 156, 46)",
          "createPen(13, 255, 62, 139)", "createPen(14, 237, 219, 20)", "createPen(15, 255, 255, 255)"})
      EXPECT_TRUE(Has(calls, pen)) << pen << " in draw " << draw;
  }
}

TEST(AttDialUpdate, TheSideOptionPlacesTheAttitudeIndicatorAndHeadingDisplay) {
  CDEUFMT_ATTDIAL f;
  f.Dispatch(1, 0.1);
  struct Case {
    uint8_t airspeedLayout;
    QSD_POINT attitude, heading, label, anchor;
  } cases[] = {{1, {203, 113}, {203, 278}, {251, 219}, {151, 3}},
               {0, {75, 113}, {75, 278}, {124, 219}, {129, 3}}};
  for (const Case& c : cases) {
    f.inputs.airspeedLayout = c.airspeedLayout;
    f.inputs.altimeterLayout = !c.airspeedLayout;
    f.Update(0.0);
    const AttDialLayout& l = f.layout;
    EXPECT_EQ(l.attitudeCentre.x, c.attitude.x);
    EXPECT_EQ(l.attitudeCentre.y, c.attitude.y);
    EXPECT_EQ(l.headingCentre.x, c.heading.x);
    EXPECT_EQ(l.headingCentre.y, c.heading.y);
    EXPECT_EQ(l.courseLabel.x, c.label.x);
    EXPECT_EQ(l.modeAnchor.x, c.anchor.x);
    EXPECT_EQ(l.localizerScaleCentre.x, c.attitude.x);
    EXPECT_GT(l.localizerScaleCentre.y, c.attitude.y);
    EXPECT_GT(l.glideslopeScaleCentre.x, c.attitude.x);
    // The side instruments never move.
    EXPECT_EQ(l.airspeedCentre.x, 56);
    EXPECT_EQ(l.airspeedCentre.y, 106);
    EXPECT_EQ(l.bearingCentre.y, 247);
    EXPECT_EQ(l.altimeterCentre.x, 243);
    EXPECT_EQ(l.verticalSpeedCentre.y, 226);
  }
}

TEST(AttDialUpdate, TheRadioAltitudeReadoutRoundsByBand) {
  struct Case {
    double feet;
    int16_t status;
    bool shown;
    int32_t readout;
  } cases[] = {
      {437, 3, true, 440}, {435, 3, true, 430},   {100, 3, true, 100},   {57, 3, true, 56},
      {57.5, 3, true, 58}, {1234, 3, true, 1240}, {2500, 3, true, 2500}, {-3, 3, true, -2},
      {500, 3, true, 500}, {2500.5, 3, false, 0}, {437, 1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.feet);
    CDEUFMT_ATTDIAL f;
    f.Dispatch(1, 0.1);
    f.inputs.radioAltitude = c.feet;
    f.inputs.radioAltitudeStatus = c.status;
    f.Update(0.1);
    EXPECT_EQ(f.raReadoutShown != 0, c.shown);
    if (c.shown) {
      EXPECT_EQ(f.raReadoutValue, c.readout);
    }
  }
}

TEST(AttDialUpdate, IlsFlagsFollowTheStatusAndTheGates) {
  struct Case {
    int16_t status;
    uint8_t locA, locB, gsA, gsB;
    uint8_t valid, locPointer, gsScale, gsPointer;
  } cases[] = {
      {3, 0, 0, 0, 0, 1, 1, 1, 1}, {3, 1, 0, 1, 0, 1, 0, 1, 0}, {3, 1, 1, 1, 1, 1, 1, 1, 1},
      {1, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    CDEUFMT_ATTDIAL f;
    f.Dispatch(1, 0.1);
    f.inputs.ilsStatus = c.status;
    f.inputs.locGateA = c.locA, f.inputs.locGateB = c.locB;
    f.inputs.gsGateA = c.gsA, f.inputs.gsGateB = c.gsB;
    f.Update(0.0);
    EXPECT_EQ(f.ilsValid, c.valid);
    EXPECT_EQ(f.locPointerShown, c.locPointer);
    EXPECT_EQ(f.gsScaleShown, c.gsScale);
    EXPECT_EQ(f.gsPointerShown, c.gsPointer);
  }
}

// The warning label and the radio minimums: steady, flashing with the
// update pass's time only, or off.
TEST(AttDialUpdate, FlashersAdvanceOnlyWithTheFrameTime) {
  CDEUFMT_ATTDIAL f;
  f.Dispatch(1, 0.1);
  AttDialBlock& b = f.inputs;
  b.warningSteady = b.warningFlash = 1;
  f.Update(0.1);
  EXPECT_EQ(f.warningOn, 1);  // steady wins

  b.warningSteady = 0;
  b.minimumsSelected = b.minimumsAlert = b.minimumsAlertFlash = 1;
  b.minimums = 200;
  f.warningOn = f.minimumsShown = 1;
  for (int i = 0; i < 10; ++i) f.Update(0.0);  // routed draws: nothing moves
  EXPECT_EQ(f.warningOn, 1);
  EXPECT_EQ(f.minimumsShown, 1);
  int toggles = 0;
  uint8_t last = f.warningOn;
  for (int i = 0; i < 30; ++i) {
    f.Update(0.1);
    if (f.warningOn != last) ++toggles, last = f.warningOn;
    EXPECT_EQ(f.minimumsShown, f.warningOn);  // one half-period for both
  }
  EXPECT_GE(toggles, 4);

  b.warningFlash = 0;
  b.minimumsAlert = 0;
  b.minimums = 0;
  f.Update(0.1);
  EXPECT_EQ(f.warningOn, 0);
  EXPECT_EQ(f.minimumsShown, 0);  // selected but no value
  b.minimums = 200;
  f.Update(0.1);
  EXPECT_EQ(f.minimumsShown, 1);
  b.minimumsSelected = 0;
  f.Update(0.1);
  EXPECT_EQ(f.minimumsShown, 0);
}

// Every numeric input not a number or infinite, one at a time and all at
// once: the frame draws only finite points near the view and the sanitizer
// sees no conversion out of range.
TEST(AttDialFrame, InputsThatAreNotNumbersDrawNoGarbage) {
  const size_t doubles[] = {
      offsetof(AttDialBlock, pitch),          offsetof(AttDialBlock, roll),
      offsetof(AttDialBlock, fdPitch),        offsetof(AttDialBlock, fdRoll),
      offsetof(AttDialBlock, glideslopeDev),  offsetof(AttDialBlock, localizerDev),
      offsetof(AttDialBlock, radioAltitude),  offsetof(AttDialBlock, heading),
      offsetof(AttDialBlock, track),          offsetof(AttDialBlock, courseDev),
      offsetof(AttDialBlock, selectedCourse), offsetof(AttDialBlock, selectedHeading),
      offsetof(AttDialBlock, airspeed),       offsetof(AttDialBlock, altitude),
      offsetof(AttDialBlock, verticalSpeed),
  };
  const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity(), 1e300, -1e300};
  RecordingDriver rec;
  rec.LoadWithView();
  auto check = [&](CDEUFMT_ATTDIAL& f) {
    rec.Calls();
    EXPECT_EQ(f.Dispatch(2, 0.1), 1);
    for (const AttDrawn& d : AttDrawnCalls(rec.Calls()))
      for (const QSD_POINT& p : d.points) {
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << d.kind;
        ASSERT_LT(std::fabs(p.x) + std::fabs(p.y), 5000.0) << d.kind;
      }
  };
  auto valid = [](CDEUFMT_ATTDIAL& f) {
    AttShowOnRecordedView(f);
    AttDialBlock& b = f.inputs;
    b.fdPitchStatus = b.fdRollStatus = b.radioAltitudeStatus = b.trackStatus = b.courseDevStatus = 3;
    b.selectedCourseStatus = b.selectedHeadingStatus = b.ilsStatus = b.minimumsStatus = 3;
    b.raDialOption = b.minimumsSelected = 1;
    b.radioAltitude = 500;
  };
  for (double v : bad) {
    CDEUFMT_ATTDIAL all;
    valid(all);
    for (size_t offset : doubles) {
      SCOPED_TRACE(offset);
      CDEUFMT_ATTDIAL one;
      valid(one);
      std::memcpy(reinterpret_cast<char*>(&one.inputs) + offset, &v, sizeof v);
      std::memcpy(reinterpret_cast<char*>(&all.inputs) + offset, &v, sizeof v);
      check(one);
    }
    all.inputs.minimums = std::numeric_limits<int32_t>::min();
    check(all);
  }
}

}  // namespace

namespace {

// The dial set, which the unit holds and routes but never gives a unit:
// routed to a view it clears it in pen 0 and presents it with nothing on it;
// a view of no size, or no view, stays untouched; every kind answers 1.
TEST(DialSetFrame, ARoutedViewIsClearedAndPresentedEmpty) {
  RecordingDriver rec;
  rec.LoadWithView();
  QSDcreateView(nullptr, "W", 0, 0, 600, 450);
  QSDcreateView(nullptr, "Z", 0, 0, 0, 0);
  CDEUFMT_DIALSET f;
  for (uint8_t kind : {uint8_t{1}, uint8_t{0}, uint8_t{3}}) EXPECT_EQ(f.Dispatch(kind, 0.1), 1) << +kind;
  EXPECT_EQ(f.Dispatch(1, 0.1), 1);
  struct Case {
    const char* view;
    bool presented;
  } cases[] = {{"W", true}, {"Z", false}, {"", false}, {"NONE", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    f.channel.SetName(c.view);
    f.channel.configured = f.channel.enabled = 1;
    f.channel.width = f.channel.height = 0;
    rec.Calls();
    EXPECT_EQ(f.Dispatch(2, 0.0), 1);
    const std::vector<std::string> calls = rec.Calls();
    EXPECT_EQ(Has(calls, "drawView()"), c.presented);
    std::vector<AttDrawn> drawn = AttDrawnCalls(calls);
    std::erase_if(drawn, [](const AttDrawn& d) { return d.points.empty(); });
    if (!c.presented) {
      EXPECT_TRUE(drawn.empty());
      continue;
    }
    ASSERT_EQ(drawn.size(), 1u);  // the clear, and nothing else
    EXPECT_EQ(drawn.front().kind, "rectFill");
    EXPECT_EQ(drawn.front().pen, 0);
  }
}

}  // namespace
