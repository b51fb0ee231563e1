// The station's page controls and their hotspot bindings: what a press and
// a release of each kind yield, and how each frame mirrors the control onto
// its hotspot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ios/ios_control.h"

namespace {

// Writes the calls in order as text, so one comparison checks which commands were sent, their
// values and their sequence.
class Recorder : public IosHotspotSink {
 public:
  void HotspotCommand(const char* hotspot, int32_t command, int32_t a, int32_t b) override {
    log.push_back(std::string(hotspot) + " " + std::to_string(command) + " " + std::to_string(a) + " " +
                  std::to_string(b));
  }
  void HotspotHide(const char* hotspot, bool hide) override {
    log.push_back(std::string(hotspot) + (hide ? " hide" : " show"));
  }
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    // The swap empties the log, so each Take returns only what was sent since the one before.
    out.swap(log);
    return out;
  }
  std::vector<std::string> log;
};

TEST(IosBinding, EachKindYieldsItsCommandOnPressAndRelease) {
  struct Case {
    int32_t kind;
    int32_t press, release;
  };
  // 48 is the command given to the binding, and 0 means that nothing is yielded. Only the command
  // button yields it on release as well; the pulse and the two toggles do not yield it at all.
  const Case cases[] = {
      {kIosPulse, 0, 0},         {kIosCommandButton, 48, 48}, {kIosToggle, 0, 0},   {kIosLampToggle, 0, 0},
      {kIosPulseCommand, 48, 0}, {kIosSwitchCommand, 48, 0},  {kIosCommand, 48, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    IosControl control;
    // Building the binding writes its kind and name into the control. The control is declared
    // first, so it outlives the binding that points to it.
    IosBinding b("HOT", c.kind, &control, 48);
    EXPECT_EQ(control.kind, c.kind);
    EXPECT_STREQ(control.name, "HOT");
    EXPECT_EQ(b.Press(1), c.press);
    EXPECT_EQ(b.Release(1), c.release);
  }
}

TEST(IosBinding, APulseIsOnForItsLengthInTheFramesAfterThePress) {
  Recorder sink;
  IosControl control;
  IosBinding b("PULSE", kIosPulse, &control, 0);
  b.Update(sink);
  EXPECT_EQ(control.state, 0);
  // The argument is the pulse length in frames. The press does not show in the state yet; each
  // Update works off one frame, so a length of 2 reads 1, 1, 0, 0.
  b.Press(2);
  std::vector<int32_t> states;
  for (int i = 0; i < 4; ++i) {
    b.Update(sink);
    states.push_back(control.state);
  }
  EXPECT_EQ(states, (std::vector<int32_t>{1, 1, 0, 0}));
}

// No Update is called here: the state inverts in Press itself, unlike a pulse, which waits for the
// next frame.
TEST(IosBinding, TogglesAndSwitchesInvertOnEachPress) {
  IosControl toggle, lamp, sw;
  IosBinding t("T", kIosToggle, &toggle, -1), l("L", kIosLampToggle, &lamp, -1),
      s("S", kIosSwitchCommand, &sw, 6);
  t.Press(1);
  l.Press(1);
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_TRUE(lamp.IsOn());
  t.Press(1);
  EXPECT_FALSE(toggle.IsOn());
  // A switch's state other than 0 turns it off.
  sw.state = 5;
  s.Press(1);
  EXPECT_EQ(sw.state, 0);
  s.Press(1);
  EXPECT_EQ(sw.state, 1);
}

TEST(IosBinding, ALampFlashesWhileItsToggleIsOn) {
  Recorder sink;
  IosControl lamp;
  IosBinding b("FREEZE", kIosLampToggle, &lamp, -1);
  b.Update(sink);
  // Drops the look that a first Update sends, so that the next Take holds only what the press
  // causes.
  sink.Take();
  b.Press(1);
  b.Update(sink);
  EXPECT_EQ(sink.Take(), (std::vector<std::string>{"FREEZE 2 0 1"}));
  // Nothing has changed since the last frame, so nothing may be sent; otherwise the hotspot would
  // get the same command in each frame.
  b.Update(sink);
  EXPECT_TRUE(sink.Take().empty());
  b.Press(1);
  b.Update(sink);
  EXPECT_EQ(sink.Take(), (std::vector<std::string>{"FREEZE 3 0 0"}));
}

// In the expected lines, command 1 enables and 0 disables, 2 carries the display and flash values,
// 3 ends the flashing and 4 carries the display value alone.
TEST(IosBinding, TheDisplayAndFlashValuesReachTheHotspotWhenTheyChange) {
  Recorder sink;
  IosControl c;
  IosBinding b("GUIDANCE", kIosPulseCommand, &c, -1);
  b.Update(sink);
  EXPECT_EQ(sink.Take(), (std::vector<std::string>{"GUIDANCE show", "GUIDANCE 1 0 0"}));
  c.displayValue = 3;
  c.flashValue = 12;
  b.Update(sink);
  // Display 3 and flash 12 go out together in command 2, then the display value again in 4, and
  // the enabling comes last.
  EXPECT_EQ(sink.Take(), (std::vector<std::string>{"GUIDANCE 2 3 12", "GUIDANCE 4 3 0", "GUIDANCE 1 0 0"}));
  b.Update(sink);
  EXPECT_TRUE(sink.Take().empty());
  c.flashValue = 0;
  b.Update(sink);
  // Ending the flash takes command 3 alone for this kind; the switch below also gets a 4.
  EXPECT_EQ(sink.Take(), (std::vector<std::string>{"GUIDANCE 3 0 0"}));
  // A switch also shows its picture again when the flashing stops.
  IosControl s;
  IosBinding sw("SW", kIosSwitchCommand, &s, 0);
  s.flashValue = 2;
  sw.Update(sink);
  sink.Take();
  s.flashValue = 0;
  sw.Update(sink);
  EXPECT_EQ(sink.Take(), (std::vector<std::string>{"SW 3 0 0", "SW 4 0 0"}));
}

TEST(IosBinding, DisablingStopsTheFlashingAndReEnablingSendsTheLookAgain) {
  Recorder sink;
  IosControl c;
  IosBinding b("GUIDANCE", kIosPulseCommand, &c, -1);
  c.displayValue = 2;
  c.flashValue = 5;
  b.Update(sink);
  sink.Take();
  c.enabled = 0;
  b.Update(sink);
  // The flashing ends and the steady look is sent before the disabling, so the hotspot is left
  // disabled with display value 2.
  EXPECT_EQ(sink.Take(), (std::vector<std::string>{"GUIDANCE 3 0 0", "GUIDANCE 4 2 0", "GUIDANCE 0 0 0"}));
  c.enabled = 1;
  b.Update(sink);
  // Coming back takes two frames: the first only enables, and the second sends display 2 and flash
  // 5 again although neither value has changed.
  EXPECT_EQ(sink.Take(), (std::vector<std::string>{"GUIDANCE 1 0 0"}));
  b.Update(sink);
  EXPECT_EQ(sink.Take(), (std::vector<std::string>{"GUIDANCE 2 2 5", "GUIDANCE 4 2 0", "GUIDANCE 1 0 0"}));
}

TEST(IosBinding, AHiddenControlIsNotEnabledAndComesBackDisabledWhenItWasDisabled) {
  Recorder sink;
  IosControl c;
  IosBinding b("EXIT", kIosPulse, &c, 0);
  c.enabled = 0;
  b.Update(sink);
  EXPECT_EQ(sink.Take(),
            (std::vector<std::string>{"EXIT show", "EXIT 1 0 0", "EXIT 3 0 0", "EXIT 4 0 0", "EXIT 0 0 0"}));
  c.visible = 0;
  b.Update(sink);
  // Hiding also sends a disable, whatever the enabled flag says.
  EXPECT_EQ(sink.Take(), (std::vector<std::string>{"EXIT hide", "EXIT 0 0 0"}));
  // Hidden, the enabled rule leaves it alone.
  c.enabled = 1;
  // The flag may change either way while hidden without a command going out; its value counts
  // again when the control is shown.
  b.Update(sink);
  EXPECT_TRUE(sink.Take().empty());
  c.enabled = 0;
  b.Update(sink);
  EXPECT_TRUE(sink.Take().empty());
  // Shown again while disabled: showing enabled the hotspot, so it is
  // disabled again at once.
  c.visible = 1;
  b.Update(sink);
  // The order matters: the 1 that comes with showing would leave the hotspot enabled if the
  // closing 0 were sent before it.
  EXPECT_EQ(sink.Take(),
            (std::vector<std::string>{"EXIT show", "EXIT 1 0 0", "EXIT 3 0 0", "EXIT 4 0 0", "EXIT 0 0 0"}));
}

// The control pointer may be null. The press and release values come from the binding's own
// command, here 33, and Update has no state to mirror, so the sink gets no call.
TEST(IosBinding, ABindingWithoutAControlYieldsItsValueAndTouchesNoHotspot) {
  Recorder sink;
  IosBinding b("RWY_TAKE", kIosCommandButton, nullptr, 33);
  EXPECT_EQ(b.Press(1), 33);
  EXPECT_EQ(b.Release(1), 33);
  b.Update(sink);
  EXPECT_TRUE(sink.Take().empty());
}

}  // namespace
