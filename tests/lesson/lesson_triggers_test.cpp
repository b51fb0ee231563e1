// Triggers and Monitors played frame by frame, their components, and the
// trigger configuration file.
#include "lesson/lesson_triggers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/fms/fmc_output.h"
#include "blocks/io/cshwgear_output.h"
#include "blocks/io/cshwmcp_output.h"
#include "blocks/sim/cseng_output.h"
#include "blocks/sim/csnvlrra_output.h"
#include "build_paths.h"
#include "exec/fixed_text.h"
#include "io/cio_levers.h"
#include "io/cshwlevers.h"
#include "io/csplevers.h"
#include "lesson/editor/lesson_dialogs.h"
#include "lesson/editor/lesson_monitor_dialog.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_player.h"
#include "lesson/lesson_test_files.h"
#include "scripted_dialog.h"
#include "support/executive_harness.h"
#include "windows/cyrd/cyrdcont.h"

namespace {

// Time in milliseconds, moved by hand. The player takes the clock as a plain function, so the
// value is kept outside it.
int64_t g_now = 0;
int64_t FakeClock() { return g_now; }

// Gives the tests a player on a fake clock and a lesson with two parameters. The helpers below
// append segments and events, and the player then runs them one frame per Step.
class LessonTriggers : public LessonTest {
 protected:
  LessonTriggers() {
    // Shared by the tests, so each one starts from the same time again.
    g_now = 100000;
    player_.clock = &FakeClock;
    NewLesson(&lesson_);
    QLPE_LessonParam* params = LessonPtr(lesson_.params);
    TextCopy(params[0].name, "FLAPS"), TextCopy(params[0].value, "5");
    TextCopy(params[1].name, "CALLSIGN"), TextCopy(params[1].value, "TVR12"), params[1].type = 1;
    lesson_.paramCount = 2;
  }
  // The player ends its lesson first, then a lesson still held here is freed. The trigger
  // definitions are shared by the process and would carry over into the next test.
  ~LessonTriggers() override {
    player_.EndLesson();
    if (LessonPtr(lesson_.firstSegment)) QLPE_LessonFree(&lesson_);
    QLPE_TrigCompListFree();
  }
  // n counts from 0 and must be less than the number of segments, as the walk does not check for
  // the end of the chain.
  QLPE_Segment* Segment(int n) {
    QLPE_Segment* s = LessonPtr(lesson_.firstSegment);
    for (int i = 0; i < n; ++i) s = LessonPtr(s->next);
    return s;
  }
  QLPE_Segment* AddSegment(const char* label) {
    QLPE_Segment* last = LessonPtr(lesson_.lastSegment);
    QLPE_Segment* s = QLPE_SegmentAlloc();
    QLPE_SegmentInsert(last, s, 1);
    // The insertion is given segments and no lesson, so the lesson's last segment is moved on
    // here. Otherwise the next call would insert behind the old one.
    lesson_.lastSegment = LessonRef(s);
    TextCopy(s->label, label);
    return s;
  }
  // A Trigger or Monitor with the expression and the components given.
  QLPE_Event* Add(QLPE_Segment* s, int kind, const char* expression,
                  std::initializer_list<QLPE_TrigComp> comps) {
    // Throws when there is no event: ASSERT cannot be used in a method that returns a value.
    QLPE_Event* e = NewEvent(kind);
    QLPE_TriggerPart& t = QLPE_Part(e)->trigger;
    TextCopy(t.expression, expression);
    int i = 0;
    // Copies into the array that came with the event, so the list must fit in it. Its order gives
    // the letters: the first component is A, the second B.
    for (const QLPE_TrigComp& c : comps) LessonPtr(t.components)[i++] = c;
    t.count = i;
    QLPE_SegmentAppendEvent(s, e);
    return e;
  }
  // Lasts 100000 seconds of the fake clock, nearly 28 hours, while the tests move it by about two
  // seconds, so the pause stays current once reached.
  QLPE_Event* AddHold(QLPE_Segment* s) {
    QLPE_Event* e = QLPE_EventAlloc(kKindPause);
    QLPE_Part(e)->pause.milliseconds = 100000000;
    QLPE_SegmentAppendEvent(s, e);
    return e;
  }
  // A new lesson: a Monitor that jumps to the segment "FIX" once FLAPS (5)
  // is 15, then the events given (appended in order), and "FIX" holding.
  struct MonitorLesson {
    // The Monitor itself, and the pause in "FIX" that becomes current once its jump is made. Both
    // belong to the lesson.
    QLPE_Event *monitor, *remedy;
  };
  // The events passed in are already allocated and go over to the lesson here. The Monitor is
  // appended ahead of them, so it is armed before the first of them starts.
  MonitorLesson NewMonitorLesson(std::initializer_list<QLPE_Event*> after) {
    // On the first call this is the constructor's lesson; after a round that emptied lesson_ there
    // is nothing to free.
    if (LessonPtr(lesson_.firstSegment)) QLPE_LessonFree(&lesson_);
    NewLesson(&lesson_);
    QLPE_LessonParam* params = LessonPtr(lesson_.params);
    TextCopy(params[0].name, "FLAPS"), TextCopy(params[0].value, "5");
    lesson_.paramCount = 1;
    QLPE_Segment* s = Segment(0);
    QLPE_Event* monitor = AddFlapsMonitor(s);
    for (QLPE_Event* e : after) QLPE_SegmentAppendEvent(s, e);
    return {monitor, AddHold(AddSegment("FIX"))};
  }
  // A Monitor appended to s that jumps to "FIX", to come back, once FLAPS is 15.
  QLPE_Event* AddFlapsMonitor(QLPE_Segment* s) {
    // Index -1 with a name reads a lesson parameter, and with an empty name it means the time-out.
    // Relation 0 asks for equality and 1 for greater.
    QLPE_Event* monitor = Add(s, kKindMonitor, "A", {Comp(-1, "FLAPS", "15", 0)});
    QLPE_Event* jump = NewEvent(kKindJump);
    TextCopy(QLPE_Part(jump)->jump.label, "FIX");
    QLPE_Part(jump)->jump.isReturn = 1;
    // The jump hangs from the Monitor and is not in the segment, so it is not played as an event
    // of its own.
    QLPE_Part(monitor)->trigger.jump = LessonRef(jump);
    return monitor;
  }
  // An index from 0 up is a position in the loaded definitions and not the id written in the file:
  // index 14 is the fifteenth entry.
  static QLPE_TrigComp Comp(int32_t index, const char* name, const char* value, uint8_t relation,
                            double tolerance = 0) {
    QLPE_TrigComp c{};
    c.index = index;
    TextCopy(c.name, name);
    TextCopy(c.value, value);
    c.relation = relation;
    c.tolerance = tolerance;
    c.set = 1;
    return c;
  }
  // Frames until the run's current event is e (and not yet started), at most limit.
  int FramesUntil(const QLPE_Event* e, int limit = 20) {
    // Looks once before the first step, so 0 means that e is current already. After limit frames
    // without it the result is -1, which the callers' comparisons turn into a failure.
    for (int n = 0; n <= limit; ++n) {
      if (n > 0) player_.Step();
      // There may be no run once a lesson is over. Asking for an event not yet started picks out
      // the frame that moved on to it, before the one that runs it.
      if (player_.CurrentRun() && player_.CurrentRun()->event == e && !player_.CurrentRun()->started)
        return n;
    }
    return -1;
  }

  QLPE_Lesson lesson_{};
  LessonPlayer player_;
};

TEST_F(LessonTriggers, ATriggerHoldsUntilItsConditionAndATimeOutIsNeverMissed) {
  QLPE_Segment* s = Segment(0);
  // A: flaps parameter above 4; B: the time-out at 2 s; C: callsign equal.
  QLPE_Event* wait = Add(s, kKindTrigger, "A & B & C",
                         {Comp(-1, "FLAPS", "4", 1), Comp(-1, "", "2", 0), Comp(-1, "CALLSIGN", "TVR12", 0)});
  QLPE_Event* after = AddHold(s);
  ASSERT_TRUE(player_.StartLesson(&lesson_));
  // The first frame starts the Trigger, and the time-out is counted from here.
  player_.Step();
  EXPECT_FALSE(player_.CurrentRun()->done);
  g_now += 1999;
  player_.Step();
  EXPECT_FALSE(player_.CurrentRun()->done);
  // 2150 ms have passed. The time-out is compared for equality with 2, and it still holds although
  // no frame fell on exactly 2000 ms.
  g_now += 151;  // past the time by most of a frame: still holds
  player_.Step();
  EXPECT_TRUE(player_.CurrentRun()->done);
  EXPECT_EQ(player_.CurrentRun()->event, wait);
  // The frame that finishes an event leaves it current, and the next one moves on.
  EXPECT_EQ(FramesUntil(after), 1);
  EXPECT_TRUE(messages_.Texts().empty());
}

// "1" is a condition without components. In "B!A" the sign stands after an operand, and "C" names
// a third component where there is one. Both errors are reported once and let the lesson go on.
TEST_F(LessonTriggers, ANumberFinishesATriggerAndAnErrorEndsItWithItsMessage) {
  QLPE_Segment* s = Segment(0);
  Add(s, kKindTrigger, "1", {});
  QLPE_Event* bad = Add(s, kKindTrigger, "B!A", {Comp(-1, "", "1", 0), Comp(-1, "", "1", 0)});
  QLPE_Event* outOfRange = Add(s, kKindTrigger, "C", {Comp(-1, "", "1", 0)});
  QLPE_Event* hold = AddHold(s);
  ASSERT_TRUE(player_.StartLesson(&lesson_));
  player_.Step();
  EXPECT_TRUE(player_.CurrentRun()->done);
  EXPECT_EQ(FramesUntil(bad), 1);
  // One frame evaluates the faulty condition and ends the event, and one moves on.
  EXPECT_EQ(FramesUntil(outOfRange), 2);
  EXPECT_EQ(FramesUntil(hold), 2);
  EXPECT_EQ(messages_.Texts(), (std::vector<std::string>{"Improper use of ! operator",
                                                         "Not allowed index occurred in the trigger"}));
}

TEST_F(LessonTriggers, AMonitorJumpsWhenItHoldsAndItsCallerGoesOnWaiting) {
  QLPE_Segment* s = Segment(0);
  QLPE_Event* monitor = AddFlapsMonitor(s);
  QLPE_Event* waiting = AddHold(s);
  QLPE_Segment* fix = AddSegment("FIX");
  QLPE_Event* remedy = AddHold(fix);
  QLPE_SegmentAppendEvent(fix, QLPE_EventAlloc(kKindReturn));
  ASSERT_TRUE(player_.StartLesson(&lesson_));

  // One frame arms the Monitor and finishes it, the next moves on to the pause. Its condition is
  // watched from then on although it is no longer the current event.
  EXPECT_EQ(FramesUntil(waiting), 2);
  EXPECT_TRUE(QLPE_Part(monitor)->trigger.armed);
  player_.Step();
  player_.Step();
  EXPECT_EQ(player_.CurrentRun()->event, waiting);
  // The flaps become wrong: the monitor fires and is disarmed.
  TextCopy(LessonPtr(player_.CurrentRun()->lesson.params)[0].value, "15");
  player_.Step();
  // There is a caller because the jump is marked to return. The waiting pause is kept there, not
  // done, to be taken up again.
  ASSERT_NE(player_.CurrentRun()->caller, nullptr);
  EXPECT_EQ(player_.CurrentRun()->event, remedy);
  EXPECT_EQ(player_.CurrentRun()->caller->event, waiting);
  EXPECT_FALSE(player_.CurrentRun()->caller->done);
  EXPECT_FALSE(QLPE_Part(monitor)->trigger.armed);
}

TEST_F(LessonTriggers, AMonitorIsWatchedInEveryFrameAlsoThoseThatOnlyMoveOn) {
  // The event after the Monitor, and the frames played before the flaps go
  // wrong: the next frame moves on to that event, or runs one that ends its
  // frame early.
  struct Case {
    int between;
    int framesBefore;
  } const cases[] = {{kKindFlightAction, 1}, {kKindLayout, 2}};
  for (const Case& c : cases) {
    QLPE_Event* hold = QLPE_EventAlloc(kKindPause);
    QLPE_Part(hold)->pause.milliseconds = 100000000;
    const auto [monitor, remedy] = NewMonitorLesson({QLPE_EventAlloc(c.between), hold});
    ASSERT_TRUE(player_.StartLesson(&lesson_));
    // With one frame the Monitor is armed and the next frame just moves on; with two the Layout is
    // current and the next frame runs it.
    for (int n = 0; n < c.framesBefore; ++n) player_.Step();
    ASSERT_TRUE(QLPE_Part(monitor)->trigger.armed);
    TextCopy(LessonPtr(player_.CurrentRun()->lesson.params)[0].value, "15");
    player_.Step();
    EXPECT_EQ(player_.CurrentRun()->event, remedy) << "between: kind " << c.between;
    player_.EndLesson();
    // Emptied without QLPE_LessonFree, because ending the lesson has released it. With no first
    // segment, NewMonitorLesson goes straight on to build the next one.
    lesson_ = {};
  }
}

TEST_F(LessonTriggers, AMonitorIsWatchedInEveryFrameTheEventAfterItWaits) {
  // Windows that stay up and a sound that never ends: their events wait.
  player_.windows.showText = [](QLPE_Event*, const QLPE_TextPart*, const QLPE_Lesson*) { return true; };
  player_.windows.textShown = [](const QLPE_Event*) { return true; };
  player_.windows.showChoice = [](QLPE_Event*) { return true; };
  player_.windows.startMedia = [](QLPE_Event*, const QLPE_EventUnion*) { return true; };
  player_.windows.mediaFinished = [](const QLPE_Event*) { return false; };
  struct Case {
    const char* what;
    int kind;
    // A plain function pointer is enough, as the lambdas below capture nothing.
    void (*fill)(QLPE_EventUnion* part);
  } const cases[] = {
      {"Pause", kKindPause, [](QLPE_EventUnion* p) { p->pause.milliseconds = 100000000; }},
      {"Trigger", kKindTrigger, [](QLPE_EventUnion* p) { TextCopy(p->trigger.expression, "0"); }},
      {"Text with OK", kKindText,
       [](QLPE_EventUnion* p) {
         TextCopy(p->text.text, "Set the flaps");
         p->text.display = 1;
         p->text.okButton = 1;
       }},
      {"Menu", kKindMenu, [](QLPE_EventUnion*) {}},
      {"Audio that waits", kKindAudio, [](QLPE_EventUnion* p) { p->audio.wait = 1; }},
      {"Windows Keystrokes", kKindWinKeys, [](QLPE_EventUnion*) {}},
  };
  for (const Case& c : cases) {
    QLPE_Event* waiting = QLPE_EventAlloc(c.kind);
    c.fill(QLPE_Part(waiting));
    const QLPE_Event* remedy = NewMonitorLesson({waiting}).remedy;
    ASSERT_TRUE(player_.StartLesson(&lesson_));
    // Enough frames to arm the Monitor, move on and start the event. The two assertions after it
    // make sure that it is started and still waiting, or the round would test a different frame.
    for (int n = 0; n < 5; ++n) player_.Step();
    ASSERT_EQ(player_.CurrentRun()->event, waiting) << c.what;
    ASSERT_TRUE(player_.CurrentRun()->started) << c.what;
    TextCopy(LessonPtr(player_.CurrentRun()->lesson.params)[0].value, "15");
    player_.Step();
    EXPECT_EQ(player_.CurrentRun()->event, remedy) << c.what;
    player_.EndLesson();
    lesson_ = {};
  }
}

// The time-out of 1000 seconds cannot come, since the clock stands still here. So nothing but the
// end of the segment can disarm the Monitor, and it stays armed in the round with the flag set.
TEST_F(LessonTriggers, AMonitorIsDisarmedByTheEndOfItsSegmentUnlessMaintained) {
  for (uint8_t maintain : {0, 1}) {
    if (LessonPtr(lesson_.firstSegment)) QLPE_LessonFree(&lesson_);
    NewLesson(&lesson_);
    QLPE_Event* monitor = Add(Segment(0), kKindMonitor, "A", {Comp(-1, "", "1000", 0)});
    QLPE_Part(monitor)->trigger.isMaintain = maintain;
    QLPE_Event* next = AddHold(AddSegment("NEXT"));
    ASSERT_TRUE(player_.StartLesson(&lesson_));
    // Fails on -1, the sign that the second segment was not reached.
    ASSERT_GE(FramesUntil(next), 0);
    EXPECT_EQ(QLPE_Part(monitor)->trigger.armed, maintain);
    player_.EndLesson();
    lesson_ = {};
  }
}

TEST_F(LessonTriggers, ATriggerAuthoredOnTheFlapLeverHoldsUntilTheLeverReachesFive) {
  // The flap lever panel and its model publish the detent the trigger reads.
  ExecutiveHarness harness;
  CYRDCONT clients;
  CIO_FLP flp{"CIO_FLP@cioFLP"};
  CSHWFLP model{&flp, "CSHWFLP@cSHWFLP", CSHWFLPreadInputs, XEQ_RATE_EVERY_FRAME, 0};
  CSPFLP lever{&flp, kFlapPanelName, XEQ_RATE_EVERY_FRAME, 0};
  // Publishes the model's output where the trigger value is read from.
  harness.SetSlot<kSlotCSHWFLP>(&model.output);
  ASSERT_EQ(harness.Initialise(), 1);
  // The cockpit runs first, so the player sees the detent published in the same frame.
  auto frame = [&] {
    ASSERT_EQ(harness.RunFrames(1), 1);
    player_.Step();
  };
  // The flap entry is second in the file but has id 4, so a mix-up of position and id would show.
  std::ofstream(Path("lpe_trig.cfg")) << "@1, ADC1, double, 1, kt, Indicated airspeed\n"
                                         "@4, FLAP, int, 1, deg, Flap lever detent\n";
  ASSERT_EQ(QLPE_TrigCompListLoad(Path("lpe_trig.cfg")), 0);
  lever.OnHotspotDown("FLAP_1");
  lever.OnHotspotUp("FLAP_1");
  // One frame brings the lever's detent 1 into the published output, from which the dialog below
  // takes its preset.
  ASSERT_EQ(harness.RunFrames(1), 1);

  ScriptedDialogs dialogs;
  LessonDialogContext context;
  context.lesson = &lesson_;
  QLPE_Event* trigger = QLPE_EventAlloc(kKindTrigger);
  // The scripts are queued before the dialog opens and are used in turn: this one for the Trigger,
  // the next for the component dialog that opens from within it.
  g_script.push_back([](ScriptedDialog& d) {
    EXPECT_EQ(g_captions.back(), "Trigger Event");
    EXPECT_EQ(d.lists[101],
              (std::vector<std::string>{"Time Out", "Indicated airspeed", "Flap lever detent"}));
    d.Press(104);  // nothing chosen
    // Row 0 is the time-out, which is not in the file, so the flap entry is row 2.
    d.selection[101] = 2;
    // Opens the component dialog and runs the second script to its end before the checks below go
    // on.
    d.Press(104);
    EXPECT_EQ(d.ItemText(102), "A");
    ASSERT_EQ(d.lists[103].size(), 1u);
    EXPECT_EQ(d.lists[103][0], "A: Flap lever detent = 5 (deg)");
    d.texts[102] = "A &";
    d.Press(1);
    EXPECT_FALSE(d.ended) << "a condition that does not evaluate is refused";
    d.texts[102] = "A";
    d.Press(1);
  });
  g_script.push_back([](ScriptedDialog& d) {
    EXPECT_EQ(g_captions.back(), "Trigger Component Parameters");
    EXPECT_EQ(d.ItemText(1002), "Flap lever detent");
    EXPECT_EQ(d.ItemText(1003), "deg");
    EXPECT_EQ(d.ItemText(1005), "1") << "preset to the lever's detent now";
    d.texts[1005] = "5";
    d.Press(1);
  });
  ASSERT_TRUE(LessonEventDialog(trigger, &context, false));
  // One message for the press with nothing chosen and one for the condition "A &".
  EXPECT_EQ(messages_.Texts().size(), 2u);
  EXPECT_EQ(messages_.Texts().front(), kMsgTriggerNoParameter);
  EXPECT_EQ(TextView(QLPE_Part(trigger)->trigger.expression), "A");

  QLPE_SegmentAppendEvent(Segment(0), trigger);
  QLPE_Event* after = AddHold(Segment(0));
  ASSERT_TRUE(player_.StartLesson(&lesson_));
  struct Step {
    const char* hotspot;
    // True while the Trigger is still the current event. Detent 10 keeps it waiting as well, since
    // the component asks for equality with 5 and not for at least 5.
    bool holds;
  } const steps[] = {{nullptr, true}, {"FLAP_2", true}, {"FLAP_10", true}, {"FLAP_5", false}};
  for (const Step& step : steps) {
    if (step.hotspot) {
      lever.OnHotspotDown(step.hotspot);
      lever.OnHotspotUp(step.hotspot);
    }
    // Leaves time for the new detent to be published, for the Trigger to finish and for the player
    // to move on.
    for (int n = 0; n < 3; ++n) frame();
    EXPECT_EQ(player_.CurrentRun()->event == trigger, step.holds) << (step.hotspot ? step.hotspot : "FLAP_1");
  }
  EXPECT_EQ(player_.CurrentRun()->event, after);
}

TEST_F(LessonTriggers, EveryIdReadsItsCockpitValue) {
  ExecutiveHarness harness;
  auto mcp = std::make_unique<CSHWMCPOutput>();
  mcp->selectedSpeed = 150, mcp->selectedHeading = 320, mcp->selectedAltitude = 12000;
  mcp->selectedVerticalSpeed = -700, mcp->atArmSwitch = 1, mcp->fdSwitchA = 1;
  auto fcc = std::make_unique<CSAPFCCOutput>();
  fcc->pitchMode = 7, fcc->rollMode = 3, fcc->apEngaged = 1;
  auto fmc = std::make_unique<FmcOutputBlock>();
  fmc->vnavPhaseOut = 2;
  // Copies the five letters without a closing zero.
  std::memcpy(fmc->activeWaypointName, "ARVOS", 5);
  CSHWGEAROutput gear{};
  gear.leverPosition = 2, gear.gearUp = 1;
  CSENGOutput engines{};
  engines.fanSpeed[0] = 88.5, engines.fanSpeed[1] = 87.5;
  CSNVLRRAOutput radio{};
  radio.radioAltitude = 420;
  harness.SetSlot<kSlotCSHWMCP>(mcp.get());
  harness.SetSlot<kSlotCSAPFCC1>(fcc.get());
  harness.SetSlot<kSlotCSFMFMC>(fmc.get());
  harness.SetSlot<kSlotCSHWGEAR>(&gear);
  harness.SetSlot<kSlotCSENG>(&engines);
  harness.SetSlot<kSlotCSNVLRRA1>(&radio);
  // Indexed by id - 5, from id 5 to id 20. The 0 in the eleventh place keeps the positions right
  // for id 15, which is a text and is checked apart.
  const double expected[] = {150, 320, 12000, -700, 1, 1, 7, 3, 1, 2, 0, 2, 1, 88.5, 87.5, 420};
  for (int32_t id = 5; id <= 20; ++id) {
    double value = -1;
    std::string text;
    if (id == 15) {
      // A text has no number: the numeric read refuses the id, and the text read gives it.
      EXPECT_FALSE(LessonTriggerValue(id, &value));
      ASSERT_TRUE(LessonTriggerText(id, &text));
      EXPECT_EQ(text, "ARVOS");
      continue;
    }
    ASSERT_TRUE(LessonTriggerValue(id, &value)) << id;
    EXPECT_EQ(value, expected[id - 5]) << id;
  }
  // The shipped configuration names them all, and a text compares as a text.
  std::filesystem::copy_file(std::string(TARVEN_FIXTURES) + "/../../data/lpe_trig.cfg", Path("lpe_trig.cfg"));
  ASSERT_EQ(QLPE_TrigCompListLoad(Path("lpe_trig.cfg")), 0);
  ASSERT_EQ(QLPE_TrigCompList.size(), 20u);
  for (const QLPE_TrigDef& d : QLPE_TrigCompList) EXPECT_TRUE(d.known) << d.name;
  // Index 14 is the waypoint name. The result is 1.0 when the comparison holds and 0.0 when it
  // does not.
  EXPECT_EQ(LessonTriggerComponent(Comp(14, "", "ARVOS", 0), nullptr, 0), 1.0);
  EXPECT_EQ(LessonTriggerComponent(Comp(14, "", "TABIR", 0), nullptr, 0), 0.0);
}

TEST_F(LessonTriggers, TheConfigurationNamesTheValuesAndRefusesBadTypesAndLengths) {
  const std::string path = Path("lpe_trig.cfg");
  QLPE_Engine.configFolder = dir_.Str();
  {
    // The inner block closes the file, so its lines are written out before it is loaded. The first
    // entry ends in a carriage return and line feed, the second in a line feed alone.
    std::ofstream f(path);
    f << "; comment line\n@1, x, double, 1, kt, Indicated airspeed\r\n@77,,long,1,, Unknown here\n";
  }
  ASSERT_EQ(QLPE_TrigCompListLoad(path), 0);
  ASSERT_EQ(QLPE_TrigCompList.size(), 2u);
  EXPECT_EQ(QLPE_TrigCompList[0].name, "Indicated airspeed");
  EXPECT_EQ(QLPE_TrigCompList[0].unit, "kt");
  EXPECT_EQ(QLPE_TrigCompList[0].type, 4);
  EXPECT_TRUE(QLPE_TrigCompList[0].known);
  // An id without a value behind it stays in the list, so the positions of the others do not
  // shift, but it is marked as not known.
  EXPECT_FALSE(QLPE_TrigCompList[1].known);
  EXPECT_EQ(QLPE_Engine.triggerDefinitions, 2);
  // A value the system does not know never holds; no block: 0.
  EXPECT_EQ(LessonTriggerComponent(Comp(0, "", "0", 0), nullptr, 0), 1.0);
  EXPECT_EQ(LessonTriggerComponent(Comp(0, "", "100", 1), nullptr, 0), 0.0);
  // Even a comparison with 0 fails for the unknown value, unlike the known airspeed above, which
  // reads as 0 without its block.
  EXPECT_EQ(LessonTriggerComponent(Comp(1, "", "0", 0), nullptr, 0), 0.0);
  // Index 2 is one past the end of the two definitions and does not hold either.
  EXPECT_EQ(LessonTriggerComponent(Comp(2, "", "0", 0), nullptr, 0), 0.0);

  // In the first case the entry before the faulty one is valid, and yet the list ends up empty: a
  // refused file leaves no part of itself behind.
  struct Bad {
    const char* text;
    int code;
    const char* message;
  } const bad[] = {
      {"@1,,double,1,kt,A\n@12,,quad,1,,B\n", 2, "12.  Undefined Variable type>  quad"},
      {"@3,,int,0,,C\n", 3, "3.  Invalid Variable length>  0"},
  };
  for (const Bad& b : bad) {
    messages_.Clear();
    // The temporary stream is closed at the end of the statement, so the text is on disk for the
    // load. Opening it has cut off what the file held before.
    std::ofstream(path) << b.text;
    EXPECT_EQ(QLPE_TrigCompListLoad(path), b.code);
    EXPECT_TRUE(QLPE_TrigCompList.empty());
    EXPECT_EQ(QLPE_Engine.triggerDefinitions, 0);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{b.message});
  }
  // A missing file has a code of its own, apart from those for a bad type (2) and a bad length
  // (3).
  EXPECT_EQ(QLPE_TrigCompListLoad(Path("none.cfg")), 1);
}

}  // namespace
