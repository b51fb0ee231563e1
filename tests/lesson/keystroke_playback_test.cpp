// Demonstration playback of keystroke sequences over a stand-in panel
// library, with the sequence clock driven by the test.
#include "lesson/keystroke_playback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_panel_services.h"
#include "lesson/keystroke_fields.h"
#include "lesson/lesson_test_files.h"

namespace {

class KeystrokePlayback : public LessonTest {
 protected:
  void SetUp() override {
    panels.Install();
    panels.hotspots["CDU/A"] = {100, 100, 120, 120};
    panels.hotspots["CDU/B"] = {200, 100, 220, 120};
    panels.hotspots["CDU/C"] = {300, 100, 320, 120};
  }
  void TearDown() override {
    QLPE_KeySequenceFree(&seq);
    panels.Uninstall();
  }
  void Chain(std::vector<QLPE_Keystroke*> keys) {
    seq.first = LessonRef(keys[0]);
    for (size_t i = 1; i < keys.size(); ++i) QLPE_KeystrokeLink(keys[i - 1], keys[i]);
  }
  // Steps until the playback ends (at most limit frames, 100 ms each);
  // the number of steps taken.
  int PlayToEnd(int limit = 500) {
    QLPE_KeyseqEvPlay(&seq, 1);
    for (int i = 0; i < limit; ++i) {
      panels.nowMs += 100;
      if (QLPE_KeyseqEvPlay(&seq, 0) == 0) return i + 1;
    }
    return limit;
  }

  FakePanels panels;
  QLPE_KeySequence seq{};
};

TEST_F(KeystrokePlayback, ARepeatOfFourIsFedAsOneTwoOnePressesThenARelease) {
  Chain({PanelKey("CDU", "A", 4, 4)});
  seq.speed = static_cast<uint8_t>(-1);  // immediate selection
  QLPE_KeyseqEvPlay(&seq, 1);
  EXPECT_EQ(QLPE_KeyseqEvPlay(&seq, 0), 1);
  std::vector<size_t> fedPerFrame;
  while (QLPE_KeyseqEvPlay(&seq, 0) == 255) {
    fedPerFrame.push_back(panels.fed.size());
    panels.fed.clear();
    ASSERT_LT(fedPerFrame.size(), 10u);
  }
  EXPECT_EQ(fedPerFrame, (std::vector<size_t>{1, 2, 1, 1}));
  QLPE_KeySequenceFree(&seq);
  Chain({PanelKey("CDU", "A", 4, 4)});
  seq.speed = static_cast<uint8_t>(-1);
  panels.fed.clear();
  PlayToEnd();
  EXPECT_EQ(panels.fed, (std::vector<std::string>{"press 110,110", "press 110,110", "press 110,110",
                                                  "press 110,110", "release 110,110"}));
}

TEST_F(KeystrokePlayback, ADemonstrationPlaysTheFirstArmOfABranchAndMovesAtItsSpeed) {
  QLPE_Keystroke* b = QLPE_KeystrokeAlloc(kKeystrokeBranch);
  QLPE_Keystroke* arm1 = QLPE_KeystrokeAlloc(kKeystrokeArm);
  QLPE_Keystroke* arm2 = QLPE_KeystrokeAlloc(kKeystrokeArm);
  QLPE_KeystrokeLink(b, arm1);
  QLPE_KeystrokeLink(arm1, arm2);
  QLPE_KeystrokeLink(arm1, PanelKey("CDU", "A"));
  QLPE_KeystrokeLink(arm2, PanelKey("CDU", "B"));
  Chain({b, PanelKey("CDU", "C")});
  // The released half of a key is not played: its press's release is.
  QLPE_KeystrokeLink(LessonPtr(b->next), PanelKey("CDU", "C", kPanelActionReleased));
  seq.speed = 5;
  const int steps = PlayToEnd();
  EXPECT_EQ(panels.fed, (std::vector<std::string>{"press 110,110", "release 110,110", "press 310,110",
                                                  "release 310,110"}));
  // From the screen's centre: 7 sub-steps of up to 5 pixels each frame.
  EXPECT_GT(steps, 20);
  EXPECT_FALSE(QLPE_Keyseq.playing);
}

TEST_F(KeystrokePlayback, AMissingHotspotEndsThePlaybackWithItsMessage) {
  Chain({PanelKey("CDU", "A"), PanelKey("CDU", "GONE")});
  seq.speed = static_cast<uint8_t>(-1);
  PlayToEnd();
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"The keystroke GONE on the panel CDU was not found"});
  EXPECT_EQ(panels.fed.size(), 2u);
}

TEST_F(KeystrokePlayback, StoppingWhileAKeyIsHeldReleasesIt) {
  Chain({PanelKey("CDU", "A", 4, 9)});
  seq.speed = static_cast<uint8_t>(-1);
  QLPE_KeyseqEvPlay(&seq, 1);
  QLPE_KeyseqEvPlay(&seq, 0);
  QLPE_KeyseqEvPlay(&seq, 0);
  ASSERT_EQ(panels.fed, std::vector<std::string>{"press 110,110"});
  EXPECT_EQ(QLPE_KeyseqEvPlay(&seq, -1), 0);
  EXPECT_EQ(panels.fed.back(), "release 110,110");
}

TEST_F(KeystrokePlayback, RealTimePlaysTheRecordedGapsBetweenActs) {
  // Recorded 1.0 s, 2.5 s and 2.8 s after the recording began.
  std::vector<QLPE_Keystroke*> keys{PanelKey("CDU", "A"), PanelKey("CDU", "B"), PanelKey("CDU", "C")};
  const double stamps[] = {1000, 2500, 2800};
  for (size_t i = 0; i < keys.size(); ++i) SetKeystrokeStamp(*keys[i], stamps[i]);
  Chain(keys);
  seq.speed = 3;
  seq.realtime = 1;
  std::vector<int64_t> pressedAt;
  QLPE_KeyseqEvPlay(&seq, 1);
  for (int i = 0; i < 200; ++i) {
    panels.nowMs += 100;
    const size_t before = panels.fed.size();
    if (QLPE_KeyseqEvPlay(&seq, 0) == 0) break;
    for (size_t j = before; j < panels.fed.size(); ++j)
      if (panels.fed[j].rfind("press", 0) == 0) pressedAt.push_back(panels.nowMs);
  }
  ASSERT_EQ(pressedAt.size(), 3u);
  // Each act follows the one before by the recorded gap, to within the
  // frame of the release that comes between.
  EXPECT_NEAR(pressedAt[0], 1000, 100);
  EXPECT_NEAR(pressedAt[1] - pressedAt[0], 1500, 200);
  EXPECT_NEAR(pressedAt[2] - pressedAt[1], 300, 200);
}

// Recorded with frame numbers and played in real time, a sequence acts in
// its recorded frames: the recorded number of presses in each recorded
// frame, and a release played, not skipped; the pointer reaches each
// target in the act's frame.
TEST_F(KeystrokePlayback, AFrameTimedSequenceActsInItsRecordedFrames) {
  struct Recorded {
    const char* hotspot;
    uint8_t action;
    int32_t first, perFrame, frames;
  };
  const Recorded recorded[] = {{"A", 4, 5, 2, 2}, {"A", 5, 8, 1, 1}, {"C", 4, 12, 1, 1}};
  std::vector<QLPE_Keystroke*> keys;
  for (const Recorded& r : recorded) {
    QLPE_Keystroke* k = PanelKey("CDU", r.hotspot, r.action);
    k->firstFrame = k->lastFrame = r.first;
    k->numberPerFrame = r.perFrame;
    k->numberOfFrames = r.frames;
    keys.push_back(k);
  }
  Chain(keys);
  seq.speed = 3;
  seq.realtime = 1;
  std::vector<std::string> fedAt;  // "frame:what"
  QLPE_KeyseqEvPlay(&seq, 1);
  int frame = 0;
  for (; frame < 40; ++frame) {
    panels.fed.clear();
    const uint8_t result = QLPE_KeyseqEvPlay(&seq, 0);
    for (const std::string& f : panels.fed) fedAt.push_back(std::to_string(frame) + ":" + f);
    if (result == 0) break;
    QLPE_KeyseqEvFrameTick();
  }
  EXPECT_EQ(fedAt, (std::vector<std::string>{"5:press 110,110", "5:press 110,110", "6:press 110,110",
                                             "6:press 110,110", "8:release 110,110", "12:press 310,110"}));
  EXPECT_LT(frame, 40) << "the playback did not end";
  EXPECT_FALSE(QLPE_Keyseq.playing);
}

TEST_F(KeystrokePlayback, TheSpeedIsHeldToItsRange) {
  struct Case {
    int8_t typed;
    int32_t speed;
  };
  for (const Case& c : {Case{0, 1}, Case{3, 3}, Case{9, 5}, Case{-1, -1}, Case{-7, -1}}) {
    QLPE_KeySequence s{};
    s.speed = static_cast<uint8_t>(c.typed);
    EXPECT_EQ(QLPE_KeyseqEvSpeed(s), c.speed) << +c.typed;
  }
}

}  // namespace
