// The navigation display's frame: geometry by mode, range and centring, the
// reference directions, its timers under the unit's two kinds of dispatch,
// the palette, an unpowered display, and its snapshot record.
#include <gmock/gmock.h>

#include <algorithm>

#include "nd_test_support.h"
#include "snap/snap_transfer.h"

using ::testing::Contains;
using ::testing::Not;

namespace {

using NdFrame = NdFixture;

TEST_F(NdFrame, GeometryFollowsModeCentringAndRange) {
  struct Case {
    int mode;
    bool centred;
    int range;
    QSD_POINT centre;
    double radius;
  };
  const Case cases[] = {
      {kNdModeMap, true, 40, {275, 298}, 197},      {kNdModeMap, false, 640, {275, 442}, 386},
      {kNdModeApproach, true, 10, {275, 298}, 197}, {kNdModeApproach, false, 5, {275, 442}, 386},
      {kNdModeVor, false, 160, {275, 442}, 386},    {kNdModePlan, true, 80, {275, 285}, 464},
      {kNdModePlan, false, 320, {275, 285}, 464},
  };
  for (const Case& c : cases) {
    nd.inputs.mode = static_cast<int16_t>(c.mode);
    nd.inputs.centred = c.centred;
    nd.inputs.rangeNm.value = c.range;
    ASSERT_EQ(nd.Update(0.1), 1);
    EXPECT_EQ(nd.centre.x, c.centre.x) << c.mode << c.centred;
    EXPECT_EQ(nd.centre.y, c.centre.y) << c.mode << c.centred;
    EXPECT_EQ(nd.compassRadius, c.radius) << c.mode << c.centred;
    EXPECT_DOUBLE_EQ(nd.unitsPerNm, c.radius / c.range) << c.mode << c.centred;
  }
  // A range that is not positive (a record never prepared) keeps the scale finite.
  nd.inputs.rangeNm.value = 0;
  ASSERT_EQ(nd.Update(0.1), 1);
  EXPECT_DOUBLE_EQ(nd.unitsPerNm, 464.0 / 320);
  // A mode word out of range keeps the geometry and draws nothing but the cleared view.
  nd.inputs.mode = 7;
  nd.inputs.rangeNm.value = 80;
  ASSERT_EQ(nd.Update(0.1), 1);
  EXPECT_EQ(nd.centre.y, 285);
  EXPECT_EQ(nd.compassRadius, 464);
  const auto calls = Frame();
  EXPECT_EQ(
      std::count_if(calls.begin(), calls.end(), [](const std::string& s) { return StartsWith(s, "poly"); }),
      0);
  EXPECT_TRUE(nd.texts.empty());
}

TEST_F(NdFrame, TheMapTurnsWithHeadingOrTrackAndPlanIsNorthUp) {
  NDInputs& in = nd.inputs;
  in.mode = kNdModeMap;
  nd.Update(0.1);
  EXPECT_EQ(nd.mapUpHeading, 92.0);  // true heading
  EXPECT_EQ(nd.mapUpTrack, 90.0);    // magnetic while it is valid
  in.magneticHeading.ssm = SSM_FW;
  nd.Update(0.1);
  EXPECT_EQ(nd.mapUpTrack, 92.0);
  in.headingUp = 0;
  in.trackUp = 1;
  nd.Update(0.1);
  EXPECT_EQ(nd.mapUpHeading, 97.0);
  EXPECT_EQ(nd.mapUpTrack, 95.0);
  in.trackUp = 0;
  nd.Update(0.1);
  EXPECT_EQ(nd.mapUpHeading, 0.0);
  EXPECT_EQ(nd.mapUpTrack, 0.0);
  in.headingUp = 1;
  in.mode = kNdModePlan;
  nd.Update(0.1);
  EXPECT_EQ(nd.mapUpHeading, 0.0);
  EXPECT_EQ(nd.mapUpTrack, 0.0);
}

TEST_F(NdFrame, TheTimersCountUpdatePassesOnlyNotTheDrawsOfEachDisplayUnit) {
  // 5 s at 0.1 s a frame is 50 frames, however many units draw the display.
  nd.trailer = 1;
  for (int frame = 0; frame < 49; ++frame) {
    nd.Update(0.1);
    nd.Update(0.0);  // display unit 2
    nd.Update(0.0);  // display unit 4
  }
  EXPECT_EQ(nd.monochrome, 0);
  nd.Update(0.1);
  nd.Update(0.1);  // the ramp's sum of float steps may need one more
  EXPECT_EQ(nd.monochrome, 1);
  nd.trailer = 0;
  nd.Update(0.1);
  EXPECT_EQ(nd.monochrome, 0);

  // A change of the reference source is boxed at once, for 10 s of frames.
  nd.inputs.refSourceFlag = 1;
  nd.Update(0.1);
  EXPECT_EQ(nd.refChanged, 1);
  for (int frame = 1; frame < 99; ++frame) {
    nd.Update(0.0);
    nd.Update(0.1);
    ASSERT_EQ(nd.refChanged, 1) << frame;
  }
  nd.Update(0.1);
  nd.Update(0.1);
  nd.Update(0.1);
  EXPECT_EQ(nd.refChanged, 0);
}

TEST_F(NdFrame, PensComeFromTheColourSetOrWhileMonochromeTheGreySet) {
  auto pens = [](const std::vector<std::string>& calls) {
    std::vector<std::string> v;
    for (const auto& c : calls)
      if (StartsWith(c, "createPen")) v.push_back(c);
    return v;
  };
  const auto colour = pens(Frame());
  ASSERT_EQ(colour.size(), 13u);
  EXPECT_EQ(colour.front(), "createPen(2, 0, 255, 0)");
  EXPECT_EQ(colour[10], "createPen(12, 216, 156, 46)");
  EXPECT_EQ(colour.back(), "createPen(15, 255, 255, 255)");
  nd.monochrome = 1;
  nd.trailer = 1;
  nd.Dispatch(2, 0.0);
  const auto grey = pens(rec.Calls());
  ASSERT_EQ(grey.size(), 13u);
  EXPECT_EQ(grey.front(), "createPen(2, 153, 153, 153)");
  EXPECT_THAT(grey, Contains("createPen(14, 204, 204, 204)"));
}

TEST_F(NdFrame, AnUnpoweredDisplayIsOnlyClearedAndAnUnknownViewNotDrawnAtAll) {
  nd.inputs.displayPowered = 0;
  const auto calls = Frame();
  EXPECT_THAT(calls, Contains("drawView()"));
  EXPECT_THAT(calls, Contains(::testing::StartsWith("rectFill(")));
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                          [](const std::string& s) { return StartsWith(s, "poly") || StartsWith(s, "arc"); }),
            0);
  nd.inputs.displayPowered = 1;
  nd.channel.SetName("NOWHERE");
  rec.Calls();
  nd.Dispatch(2, 0.0);
  EXPECT_THAT(rec.Calls(), Not(Contains("drawView()")));
}

class NdSnapshot : public NdFixture {
 protected:
  void TearDown() override { SnapVersion = saved; }
  int16_t saved = SnapVersion;
};

TEST_F(NdSnapshot, TheRecordHasItsSizeByVersionAndOlderFilesKeepWhatTheyLack) {
  struct Case {
    int16_t version;
    size_t bytes;
  };
  for (const Case c : {Case{1, 121}, Case{7, 120}, Case{8, 139}}) {
    std::vector<uint8_t> image;
    SnapVersion = c.version;
    // Only files of this program's version are written; older ones are read.
    image.assign(c.bytes, 0);
    ASSERT_TRUE(SNAPrestoreFromMemory(image, [&] {
      SnapVersion = c.version;
      nd.Snap();
    })) << c.version;
  }
  SnapVersion = SnapWriterVersion();
  nd.monochrome = 1;
  nd.refChanged = 1;
  nd.lastRange = 80.0;
  nd.monoTimer.ramp = 0.5f;
  std::vector<uint8_t> image;
  ASSERT_TRUE(SNAPsaveToMemory([this] { nd.Snap(); }, &image));
  EXPECT_EQ(image.size(), 139u);

  nd.monochrome = 0;
  nd.refChanged = 0;
  nd.lastRange = 0.0;
  nd.monoTimer.ramp = 0.0f;
  ASSERT_TRUE(SNAPrestoreFromMemory(image, [this] { nd.Snap(); }));
  EXPECT_EQ(nd.monochrome, 1);
  EXPECT_EQ(nd.refChanged, 1);
  EXPECT_EQ(nd.lastRange, 80.0);
  EXPECT_EQ(+nd.monoTimer.ramp, 0.5f);

  // A version 7 file holds neither the monochrome flag nor its timer.
  std::vector<uint8_t> old(image.begin() + 2, image.end() - 34);
  old.insert(old.end(), image.end() - 17, image.end());
  nd.monochrome = 0;
  nd.monoTimer.ramp = 0.25f;
  ASSERT_TRUE(SNAPrestoreFromMemory(old, [this] {
    SnapVersion = 7;
    nd.Snap();
  }));
  EXPECT_EQ(nd.monochrome, 0);
  EXPECT_EQ(+nd.monoTimer.ramp, 0.25f);
  EXPECT_EQ(nd.lastRange, 80.0);
}

TEST_F(NdSnapshot, ARestoreNeverMarksTheFontsSetUp) {
  // A file written after the fonts were set up, restored into a display
  // that has not drawn yet: its first frame still sets them up.
  ASSERT_EQ(nd.setupDone, 0);
  SnapVersion = SnapWriterVersion();
  std::vector<uint8_t> image(139, 1);
  ASSERT_TRUE(SNAPrestoreFromMemory(image, [this] { nd.Snap(); }));
  EXPECT_EQ(nd.setupDone, 0);
  Frame();
  EXPECT_EQ(nd.setupDone, 1);
  EXPECT_GT(nd.FontWidth(2), 0.0);
}

}  // namespace
