/*
 * Runs the panel host frame by frame against fake windows and checks what a frame puts in its
 * output block, hands to its clients and does to the panels. A test fills the host's requests, its
 * lesson fields or the mouse queue, calls Run and then reads CYRDoutput, the client log and the
 * panels. Request fields stay as the test set them, so a request meant for one frame has to be
 * cleared before the next Run. The lesson's callbacks are plain functions that keep their answers
 * and records in globals. The start-up tests build their own host and run it through
 * XEQ_INITIALIZE and XEQ_TERMINATE.
 */
#include "windows/cyrd/cyrd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../../ios/fake_panels.h"
#include "../yrda/fake_panel_windows.h"
#include "../yrda/panel_screen_fixture.h"
#include "exec/config_file.h"
#include "exec/text_format.h"
#include "ios/ios_names.h"
#include "ios/ios_station.h"
#include "lesson/keystroke_filter.h"
#include "lesson/keystroke_playback.h"
#include "lesson/lesson_player.h"
#include "support/executive_harness.h"
#include "support/message_capture.h"
#include "support/temp_dir.h"
#include "windows/yrda/config/config_apply.h"
#include "windows/yrda/config/config_file.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/hotspots/hit_test.h"
#include "windows/yrda/layout/panel_open.h"
#include "windows/yrda/layout/panel_place.h"
#include "windows/yrda/layout/panel_scale.h"
#include "windows/yrda/layout/panel_view.h"
#include "windows/yrda/window/mouse_queue.h"
#include "windows/yrda/window/window_rect.h"
#include "windows/yrda/window/window_state.h"

namespace {

// Logs every event it is given; recognises no hotspot unless told to.
class Client : public CYRDCONT {
 public:
  // The panel name limits which events arrive and is matched without case: "cdul" receives those
  // of CDUL. With a null name the client gets events of different panels. The log belongs to the
  // test and must outlive the client.
  Client(const char* panel, std::vector<std::string>* log, bool take = false)
      : CYRDCONT(panel), m_log(log), m_take(take) {}
  bool Dispatch(const YRDA_EVENT* e) override {
    // The host publishes the event it is delivering, with the mouse point.
    EXPECT_EQ(CYRDcurrentEvent(), e);
    // A press on CDUL at 25,35 is logged as "CDUL 4 25,35": panel, event kind, then x and y. A
    // wheel event has its notches in the place of x.
    m_log->push_back(std::string(TextView(e->panelName)) + " " + std::to_string(e->kind) + " " +
                     std::to_string(e->x) + "," + std::to_string(e->y));
    CYRDCONT::Dispatch(e);
    return m_take;
  }

 private:
  std::vector<std::string>* m_log;
  bool m_take;
};

// Keeps copies of the names, so a record does not depend on the recorder's pointers after the
// call.
struct Recorded {
  std::string panel, hotspot;
  int32_t kind, count;
};
// The callback is a plain function pointer and cannot reach the fixture, so the records live in a
// static. SetUp clears it, as it outlasts each test.
std::vector<Recorded>& Recordings() {
  static std::vector<Recorded> r;
  return r;
}
void Record(const char* panel, const char* hotspot, int32_t kind, int32_t count) {
  Recordings().push_back({panel, hotspot, kind, count});
}
// What the lesson answers when asked about an input: 0 refuses it, 1 lets it pass. SetUp puts it
// back to 1.
int32_t g_filterAnswer = 1;
int32_t Filter(int32_t, int32_t, int32_t) { return g_filterAnswer; }
// Counts the questions, to tell an input that the lesson let pass from one it was not asked about.
int g_filterCalls = 0;
int32_t CountingFilter(int32_t, int32_t, int32_t) {
  ++g_filterCalls;
  return 1;
}

class PanelHost : public PanelScreenTest {
 protected:
  void SetUp() override {
    PanelScreenTest::SetUp();
    Recordings().clear();
    g_filterAnswer = 1;
    host = std::make_unique<CYRD>("CYRD@cYRD", nullptr, 1, 0);
    ASSERT_EQ(YRDAnew(cdu, 0, 0, 0, 0), 1);
    // Drops what opening the panel left in the queue, so a client's log holds only the events of
    // the test itself.
    TakeEvents();
  }
  void TearDown() override {
    // The host goes before the base class takes down the panels and the library state that it
    // works on.
    host.reset();
    PanelScreenTest::TearDown();
  }
  // The main window has the 1280x1024 that the layout files below name as their screen, so their
  // pixel values come out unscaled.
  void* MainWindow() override {
    windows.deleteImages = true;
    windows.Place(FakeWindow(1), {0, 0, 1280, 1024});
    return FakeWindow(1);
  }
  void Mouse(uint32_t message, int32_t x, int32_t y) {
    ASSERT_EQ(YRDAmouseQueue(cdu->window, message, 0, PlatformPanelPoint(x, y)), 1);
  }

  FakePanelWindows windows;
  ExecutiveHarness exec;
  std::unique_ptr<CYRD> host;
  std::vector<std::string> log;
};

// Both messages wait in the queue, yet a frame takes one: after the first Run one is left, and the
// release arrives with the second. A click within one frame is thus still seen as a press and then
// a release.
TEST_F(PanelHost, EachFrameTakesOneMouseEntryAndDeliversItsEventsToTheClientsOfThePanel) {
  Client client("cdul", &log);
  Mouse(PANEL_MSG_LBUTTON_DOWN, 25, 35);
  Mouse(PANEL_MSG_LBUTTON_UP, 26, 36);

  ASSERT_EQ(host->Run(XEQ_RUN, 0.1), 1);
  // The reference stays on the host's own block, so later frames show through it without fetching
  // it again.
  const CYRD_OUTPUT& out = *CYRDoutput();
  EXPECT_EQ(out.mouseAction, kYrdaActionPress);
  EXPECT_EQ(out.mouseX, 25);
  EXPECT_EQ(out.mouseWindow, 1u);
  EXPECT_EQ(CYRDmouseWindow(), cdu->window);
  EXPECT_EQ(YRDAmouseCount(), 1);
  EXPECT_EQ(log, std::vector<std::string>{"CDUL 4 25,35"});

  host->Run(XEQ_RUN, 0.1);
  EXPECT_EQ(out.mouseAction, kYrdaActionRelease);
  EXPECT_EQ(out.mouseY, 36);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1], "CDUL 5 26,36");

  // Nothing queued: the last point again, with no action.
  host->Run(XEQ_RUN, 0.1);
  EXPECT_EQ(out.mouseAction, 0);
  EXPECT_EQ(out.mouseX, 26);
  EXPECT_EQ(out.currentEvent, 0u);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(PanelHost, TheWheelReachesTheClientWithItsNotchesUnlessALessonHoldsTheInput) {
  Client client("cdul", &log);
  auto wheel = [this](intptr_t notches) {
    ASSERT_EQ(YRDAmouseQueue(cdu->window, PANEL_MSG_MOUSE_WHEEL, static_cast<uintptr_t>(notches),
                             PlatformPanelPoint(25, 35)),
              1);
  };
  // The press and release set the button to 0 first, so that the wheel entry can be seen to leave
  // it alone. They also make the first two log lines.
  Mouse(PANEL_MSG_LBUTTON_DOWN, 25, 35);
  Mouse(PANEL_MSG_LBUTTON_UP, 25, 35);
  host->Run(XEQ_RUN, 0.1);
  host->Run(XEQ_RUN, 0.1);
  wheel(-2);
  host->Run(XEQ_RUN, 0.1);
  const CYRD_OUTPUT& out = *CYRDoutput();
  EXPECT_EQ(out.mouseAction, kYrdaActionWheel);
  EXPECT_EQ(out.mouseButton, 0) << "the button of the presses stays";
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[2], "CDUL 6 -2,35");

  // A lesson that filters the input, or a locked panel, takes no wheel.
  host->requests.inputFilter = 1;
  // The filter would answer 1 here and let a press pass. The wheel is dropped all the same, so it
  // is the filter being on that stops it and not the lesson's answer.
  host->lesson.filterPanelInput = Filter;
  wheel(1);
  host->Run(XEQ_RUN, 0.1);
  host->requests.inputFilter = 0;
  host->requests.panelLock = 1;
  wheel(1);
  host->Run(XEQ_RUN, 0.1);
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(PanelHost, TheInputFilterRefusesWhatTheLessonRefusesBeforeTheHitTest) {
  Client client("CDUL", &log);
  host->requests.inputFilter = 1;
  host->lesson.filterPanelInput = Filter;
  g_filterAnswer = 0;
  Mouse(PANEL_MSG_LBUTTON_DOWN, 25, 35);
  host->Run(XEQ_RUN, 0.1);
  EXPECT_TRUE(log.empty());

  g_filterAnswer = 1;
  Mouse(PANEL_MSG_LBUTTON_DOWN, 25, 35);
  host->Run(XEQ_RUN, 0.1);
  EXPECT_EQ(log, std::vector<std::string>{"CDUL 4 25,35"});
}

// The instructor's lesson HOLD frees the cockpit from the lesson's input
// filter: with the hold on, a press the lesson would refuse reaches the
// panel; with it off again, the lesson refuses it again.
TEST_F(PanelHost, TheInstructorsLessonHoldLetsPressesPastTheLessonsFilter) {
  Client client("CDUL", &log);
  TempDir dir("station");
  FakePanels panels;
  // The slot holds a bare pointer to this block, so the slot is set back to null at the end,
  // before the block is destroyed.
  auto block = std::make_unique<CIOSOutput>();
  IosStation station(*block);
  ConfigFile options("options.dat");
  options.Parse("");
  station.LoadSettings(options, {dir.Str(), dir.Str(), dir.Str()});
  station.Init(panels);
  exec.SetSlot<kSlotCIOS>(block.get());
  LessonPlayerBlock lessonBlock{};
  lessonBlock.running = 1;
  const auto stationFrames = [&] {
    for (int i = 0; i < 2; ++i) {
      IosReadLessonBlock(&lessonBlock, &station.in);
      station.Frame(panels, 0.1);
    }
  };
  // The hotspot works as a toggle: the first press and release turn the hold on, the next turn it
  // off.
  const auto pressHold = [&] {
    ASSERT_TRUE(station.OnHotspotPressed(kIosLessonHoldHotspot));
    station.OnHotspotReleased(kIosLessonHoldHotspot);
    stationFrames();
  };
  host->requests.inputFilter = 1;
  host->lesson.filterPanelInput = Filter;
  g_filterAnswer = 0;
  const auto press = [&] {
    log.clear();
    // The host picks up the station's hold switch in ReadInputs, so this has to come before Run,
    // where the press is filtered.
    host->ReadInputs();
    Mouse(PANEL_MSG_LBUTTON_DOWN, 25, 35);
    host->Run(XEQ_RUN, 0.1);
  };
  stationFrames();
  press();
  EXPECT_TRUE(log.empty()) << "the lesson refuses it";
  pressHold();
  // The unary plus makes a plain int of the field, which prints as a number and binds no reference
  // to the block.
  ASSERT_EQ(+block->lessonHoldSwitch, 1);
  press();
  EXPECT_EQ(log, std::vector<std::string>{"CDUL 4 25,35"});
  pressHold();
  ASSERT_EQ(+block->lessonHoldSwitch, 0);
  press();
  EXPECT_TRUE(log.empty()) << "refused again";
  exec.SetSlot<kSlotCIOS>(nullptr);
}

// A right press is not put to the lesson with the filter off or on. Without the filter it goes to
// the clients; with it the press is dropped, though the output block still reports button 1.
TEST_F(PanelHost, WithTheInputFilterOnARightPressReachesNeitherTheLessonNorTheClients) {
  Client client("CDUL", &log);
  host->lesson.filterPanelInput = CountingFilter;
  struct Case {
    uint8_t filter;
    std::vector<std::string> delivered;
  };
  for (const Case& c : {Case{0, {"CDUL 4 25,35"}}, Case{1, {}}}) {
    SCOPED_TRACE(+c.filter);
    log.clear();
    g_filterCalls = 0;
    host->requests.inputFilter = c.filter;
    Mouse(PANEL_MSG_RBUTTON_DOWN, 25, 35);
    host->Run(XEQ_RUN, 0.1);
    EXPECT_EQ(CYRDoutput()->mouseButton, 1);
    EXPECT_EQ(log, c.delivered);
    EXPECT_EQ(g_filterCalls, 0);
    // The release is run in a frame of its own, so the next case starts with the button up and an
    // empty queue.
    Mouse(PANEL_MSG_RBUTTON_UP, 25, 35);
    host->Run(XEQ_RUN, 0.1);
  }
}

TEST_F(PanelHost, ALockedLessonDropsCockpitEventsAndDeliversThoseOfItsOwnPanels) {
  Client client(nullptr, &log);
  // The panel's name decides whose event it is: under this name the panel counts as one of the
  // lesson's own, while CDUL belongs to the cockpit.
  TextCopy(left->name, "TIREPS");
  host->lesson.lessonRunning = 1;
  YRDApostEvent(cdu, kYrdaEventPressed, 0);
  YRDApostEvent(left, kYrdaEventOpened);
  host->Run(XEQ_RUN, 0.1);
  ASSERT_EQ(log.size(), 1u);
  // Only the name and the event kind are compared, since the point in the log line does not matter
  // here.
  EXPECT_EQ(log[0].substr(0, 8), "TIREPS 1");

  // The freed cockpit gets its events again although the lesson is still running, so the log grows
  // from one line to two.
  host->lesson.cockpitFreed = 1;
  YRDApostEvent(cdu, kYrdaEventPressed, 0);
  host->Run(XEQ_RUN, 0.1);
  EXPECT_EQ(log.size(), 2u);
}

// Equal events that follow each other within a frame become one record with a count, here 3. A
// different kind starts a new record, and so does a new frame: the fourth press is of the same
// hotspot but gets a record of its own with count 1.
TEST_F(PanelHost, RecordedPressesOfOneHotspotGoToTheRecorderAsOneRun) {
  host->lesson.recording = 1;
  host->lesson.recordKeys = Record;
  const int32_t lsk = IndexOf("LSK01L");
  for (int i = 0; i < 3; ++i) YRDApostEvent(cdu, kYrdaEventPressed, lsk);
  host->Run(XEQ_RUN, 0.1);
  ASSERT_EQ(Recordings().size(), 1u);
  EXPECT_EQ(Recordings()[0].hotspot, "LSK01L");
  EXPECT_EQ(Recordings()[0].kind, kYrdaEventPressed);
  EXPECT_EQ(Recordings()[0].count, 3);

  YRDApostEvent(cdu, kYrdaEventPressed, lsk);
  YRDApostEvent(cdu, kYrdaEventReleased, lsk);
  host->Run(XEQ_RUN, 0.1);
  ASSERT_EQ(Recordings().size(), 3u);
  EXPECT_EQ(Recordings()[1].count, 1);
  EXPECT_EQ(Recordings()[2].kind, kYrdaEventReleased);
}

TEST_F(PanelHost, PanelRequestsPlaceHideAndCloseTheNamedPanels) {
  cdu->design = cdu->placed = {0, 0, 200, 150};
  YRDAinstallPlacementOps();
  CYRD_REQUESTS& r = host->requests;
  TextCopy(r.panelName, "CDUL");
  r.placePanel = 1;
  r.x = 40;
  r.y = 50;
  r.width = 400;
  r.height = 300;
  host->Run(XEQ_RUN, 0.1);
  // The request gives a position and a size while the panel keeps edges: 40 + 400 = 440.
  EXPECT_EQ(cdu->placed.right, 440);
  EXPECT_TRUE(cdu->shown);

  // The request is still set from the frame before and has to be cleared, or the panel would be
  // placed again in the frame that hides it.
  r.placePanel = 0;
  r.hidePanel = 1;
  host->Run(XEQ_RUN, 0.1);
  EXPECT_FALSE(cdu->shown);
}

TEST_F(PanelHost, TheLessonPlayersBlockPlacesItsPanelAndLocksTheCockpitUnlessFreed) {
  cdu->design = cdu->placed = {0, 0, 200, 150};
  YRDAinstallPlacementOps();
  LessonPlayerBlock b{};
  b.running = 1;
  b.showPanel = 1;
  TextCopy(b.panelName, "CDUL");
  b.panelX = 40, b.panelY = 50, b.panelDx = 400, b.panelDy = 300;
  b.panelScaleX = b.panelScaleY = 1.0;
  // Turns the player's block into the host's own requests: showPanel becomes placePanel and the
  // rectangle goes along. With a scale of 1.0 the width stays 400, so the right edge is again 40 +
  // 400 = 440.
  CYRDtakeLessonBlock(b, &host->requests, &host->lesson);
  host->Run(XEQ_RUN, 0.1);
  EXPECT_EQ(cdu->placed.right, 440);
  EXPECT_TRUE(cdu->shown);
  EXPECT_EQ(host->lesson.lessonRunning, 1);
  EXPECT_EQ(host->lesson.cockpitFreed, 0);

  // The next frame the pulse is gone; a hide pulse hides it.
  b.showPanel = 0;
  b.hidePanel = 1;
  b.freePlay = 1;
  // Taking the block again also resets what it no longer asks for, so placePanel drops to 0
  // without the test clearing it. Free play sets cockpitFreed while the lesson keeps running.
  CYRDtakeLessonBlock(b, &host->requests, &host->lesson);
  EXPECT_EQ(host->requests.placePanel, 0);
  host->Run(XEQ_RUN, 0.1);
  EXPECT_FALSE(cdu->shown);
  EXPECT_EQ(host->lesson.cockpitFreed, 1);
}

// One frame works in a fixed order: read the file, show the layout, then hide the panel. Hiding
// first would be undone by the layout, which places CDUL itself.
TEST_F(PanelHost, ALayoutAndAHideInOneFrameShowTheLayoutFirstThenHide) {
  cdu->design = cdu->placed = {0, 0, 200, 150};
  for (YRDA_PANEL* p : {left, right}) p->design = p->placed = {0, 0, 100, 100};
  YRDAinstallPlacementOps();
  TempDir dir;
  dir.Write("layouts.cfg",
            "@VKTYRDAv1.0\n"
            "@CONFIG:@CONFIG_001\n"
            "@DEFAULT_CONFIG=Desk\n"
            "@COORDSTYLE:0,1280,1024\n"
            "@CONFIG000:{Desk},2,0,NOSCALE\n"
            "@YRDA000:CDUL,10,20,200,150\n"
            "@YRDA001:LEFT,300,20,100,100\n");
  host->panelFolder = dir.Str();
  CYRD_REQUESTS& r = host->requests;
  r.readLayoutFile = 1;
  TextCopy(r.layoutFilePath, "layouts.cfg");
  r.showLayout = 1;
  // The file calls the layout Desk: layout names are found without regard to case.
  TextCopy(r.layoutName, "desk");
  r.hidePanel = 1;
  TextCopy(r.panelName, "CDUL");
  host->Run(XEQ_RUN, 0.1);
  EXPECT_EQ(CYRDoutput()->layoutFileRead, 1);
  EXPECT_TRUE(left->shown);
  EXPECT_EQ(left->placed.left, 300);
  EXPECT_FALSE(cdu->shown);
  EXPECT_EQ(cdu->placed.left, 10);  // placed by the layout before it was hidden
}

TEST_F(PanelHost, AFloatingPanelReportsItsPlacementUntilItsWindowIsGone) {
  cdu->design = cdu->placed = {0, 0, 200, 150};
  YRDAinstallPlacementOps();
  CYRD_REQUESTS& r = host->requests;
  TextCopy(r.panelName, "CDUL");
  r.placePanel = 1;
  r.floating = 1;
  r.placedByLayout = 3;
  r.x = 40;
  r.y = 50;
  r.width = 400;
  r.height = 300;
  host->Run(XEQ_RUN, 0.1);
  EXPECT_EQ(cdu->floating, 1);
  EXPECT_EQ(cdu->placedByLayout, 3);
  const CYRD_OUTPUT& out = *CYRDoutput();
  // Copies: the block is packed.
  auto placement = [&out] {
    return std::vector<int32_t>{out.floatX, out.floatY, out.floatWidth, out.floatHeight};
  };
  ASSERT_NE(cdu->window, nullptr);
  const PlatformRect w = windows.rects.at(cdu->window);
  EXPECT_EQ(placement(), std::vector<int32_t>({w.left, w.top, 400, 300}));
  // The factor is the floating width over the design width: 400 / 200 = 2.0.
  EXPECT_DOUBLE_EQ(out.floatXFactor, 2.0);
  EXPECT_EQ(out.floatingGone, 0);

  // The user drags it: the next frame reports where it is now.
  r.placePanel = 0;
  windows.rects[cdu->window] = {500, 600, 900, 900};
  host->Run(XEQ_RUN, 0.1);
  EXPECT_EQ(placement(), std::vector<int32_t>({500, 600, 400, 300}));

  r.destroyPanel = 1;
  host->Run(XEQ_RUN, 0.1);
  // Once the window is gone the size reads kYrdaNoWindowSize, so a reader can tell it from a
  // placement.
  EXPECT_EQ(out.floatingGone, 1);
  EXPECT_EQ(placement()[2], kYrdaNoWindowSize);
}

// The layout editor compares the report with the panel's placement: in the
// frame that a click selects a panel, the report is already the new floating
// window's, not the one before (which read as a move and marked the file changed).
TEST_F(PanelHost, APanelSelectedInTheEditorIsReportedWhereItFloatsInTheSameFrame) {
  cdu->design = cdu->placed = {0, 0, 200, 150};
  YRDAinstallPlacementOps();
  CYRD_REQUESTS& r = host->requests;
  // With these three set, a click on a panel selects it and lets it float. Until then no panel is
  // reported, so the name is empty.
  r.editMode = r.floating = r.editorActive = 1;
  host->Run(XEQ_RUN, 0.1);
  const CYRD_OUTPUT& out = *CYRDoutput();
  EXPECT_EQ(out.floatingName[0], 0);
  // Copied by value, as selecting the panel changes the window and its entry in the table, and the
  // place from before is needed for the comparison at the end.
  const PlatformRect before = windows.rects.at(cdu->window);
  ASSERT_NE(before.Width(), 0);

  YRDAmouseQueue(cdu->window, PANEL_MSG_MOUSE_ACTIVATE, 0, 0);
  host->Run(XEQ_RUN, 0.1);
  EXPECT_STREQ(out.floatingName, "CDUL");
  ASSERT_EQ(cdu->floating, 1);
  const PlatformRect w = windows.rects.at(cdu->window);
  EXPECT_EQ((std::vector<int32_t>{out.floatX, out.floatY, out.floatWidth, out.floatHeight}),
            (std::vector<int32_t>{w.left, w.top, w.Width(), w.Height()}));
  EXPECT_EQ((std::vector<int32_t>{w.left, w.top, w.Width(), w.Height()}),
            (std::vector<int32_t>{before.left, before.top, before.Width(), before.Height()}))
      << "selecting a panel moved it";
}

// The top panel is left out, which makes three entries: CDUL, LEFT and RIGHT. An entry holds a
// handle and not a pointer, and CYRDtablePanel turns it back into the panel.
TEST_F(PanelHost, ThePanelTableListsThePanelsBelowTheTopSortedByName) {
  host->Run(XEQ_RUN, 0.1);
  const CYRD_OUTPUT& out = *CYRDoutput();
  ASSERT_EQ(out.panelCount, 3);
  const CYRD_PANELENTRY* t = CYRDpanelTable();
  ASSERT_NE(t, nullptr);
  EXPECT_STREQ(t[0].name, "CDUL");
  EXPECT_STREQ(t[1].name, "LEFT");
  EXPECT_EQ(+t[1].sizeCount, 1);
  EXPECT_EQ(+t[1].widths[0], 100);
  EXPECT_EQ(CYRDtablePanel(t[2].panel), right);
}

// The path would lead to the folder above the panels. No such file exists, yet the message is the
// one for a path outside, so the place is checked before the file is opened.
TEST_F(PanelHost, ALayoutFileOutsideThePanelAndLessonFoldersIsRefused) {
  TempDir dir;
  std::filesystem::create_directories(dir / "panels");
  host->panelFolder = (dir / "panels").string();
  host->requests.readLayoutFile = 1;
  TextCopy(host->requests.layoutFilePath, "../secret.cfg");
  MessageCapture messages;
  host->Run(XEQ_RUN, 0.1);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{TextFormat(kCyrdMsgLayoutOutside, "../secret.cfg")});
  EXPECT_EQ(CYRDoutput()->layoutFileRead, 0);
}

TEST_F(PanelHost, ARefusedLayoutFileIsNotReportedAsReadAndTheLayoutsBeforeItStay) {
  for (YRDA_PANEL* p : {left, right}) p->design = p->placed = {0, 0, 100, 100};
  YRDAinstallPlacementOps();
  TempDir dir;
  dir.Write("lesson.cfg",
            "@VKTYRDAv1.0\n@CONFIG:@CONFIG_002\n@COORDSTYLE:0,1280,1024\n"
            "@CONFIG000:{Desk},1,0\n@YRDA000:CDUL,10,20,200,150\n"
            "@CONFIG001:{Side},1,0\n@YRDA000:LEFT,300,20,100,100\n");
  // The file is well formed but places a panel the library does not have, which is enough to
  // refuse it as a whole.
  dir.Write("bad.cfg",
            "@VKTYRDAv1.0\n@CONFIG:@CONFIG_001\n@COORDSTYLE:0,1280,1024\n"
            "@CONFIG000:{Other},1,0\n@YRDA000:GONE,1,2,3,4\n");
  host->panelFolder = dir.Str();
  CYRD_REQUESTS& r = host->requests;
  r.readLayoutFile = 1;
  TextCopy(r.layoutFilePath, "lesson.cfg");
  host->Run(XEQ_RUN, 0.1);
  ASSERT_EQ(CYRDoutput()->layoutFileRead, 1);
  ASSERT_EQ(host->layouts.count, 2);

  MessageCapture messages;
  for (const char* refused : {"bad.cfg", "missing.cfg"}) {
    SCOPED_TRACE(refused);
    messages.Clear();
    TextCopy(r.layoutFilePath, refused);
    // readLayoutFile is still 1, so each Run reads the file named at that moment. A failed read
    // must set layoutFileRead back to 0 but leave the two layouts alone, so the new file has to be
    // read aside before it replaces anything.
    host->Run(XEQ_RUN, 0.1);
    EXPECT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(CYRDoutput()->layoutFileRead, 0);
    EXPECT_EQ(host->layouts.count, 2);
  }
  // The lesson's layouts still show.
  r.readLayoutFile = 0;
  r.showLayout = 1;
  TextCopy(r.layoutName, "Side");
  host->Run(XEQ_RUN, 0.1);
  EXPECT_TRUE(left->shown);
}

// The layout editor saved the panel set the host reads: its layouts (the
// navigator's) are read again in the same frame; a save of another file
// leaves them.
TEST_F(PanelHost, TheLayoutsAreReadAgainWhenTheEditorSavedTheirFile) {
  for (YRDA_PANEL* p : {left, right}) p->design = p->placed = {0, 0, 100, 100};
  YRDAinstallPlacementOps();
  TempDir dir;
  const auto file = [](int x) {
    return "@VKTYRDAv1.0\n@CONFIG:@CONFIG_001\n@COORDSTYLE:0,1280,1024\n@CONFIG000:{Desk},1,0\n@YRDA000:"
           "LEFT," +
           std::to_string(x) + ",20,100,100\n";
  };
  dir.Write("set.cfg", file(300));
  dir.Write("other.cfg", file(700));
  YRDA_STATE& s = YRDAstate();
  ASSERT_EQ(YRDAcfgLoad((dir / "set.cfg").c_str(), &s.configLoad, 0), 0);
  // The two sets share their tables after this plain copy. When the file is read again both must
  // get the new ones, or configSet would go on pointing at tables already freed; the comparison of
  // the configs pointers below checks that.
  s.configSet = s.configLoad;
  ASSERT_EQ(YRDAcfgSelect("Desk"), 1);
  CYRD_REQUESTS& r = host->requests;
  const struct {
    const char* saved;
    int32_t x;  // of LEFT in the host's layouts afterwards
  } cases[] = {{"other.cfg", 300}, {"set.cfg", 500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    // The file on disk holds 500 in both cases. After a save of other.cfg the host must still show
    // 300, which proves that it did not read its own file again; after a save of set.cfg it shows
    // 500.
    dir.Write("set.cfg", file(500));
    r.editorSaved = 1;
    TextCopy(r.savedSetPath, (dir / c.saved).string());
    host->Run(XEQ_RUN, 0.1);
    ASSERT_EQ(s.configSet.count, 1);
    EXPECT_EQ(s.configSet.configs, s.configLoad.configs);
    EXPECT_EQ(s.configSet.configs[0].entries[0].placement[0].pixels, c.x);
    EXPECT_STREQ(s.configSet.currentName, "Desk");
  }
  r.editorSaved = 0;
  ASSERT_EQ(YRDAcfgSelect("Desk"), 1);
  EXPECT_EQ(left->placed.left, 500);
}

// The link lies in the panel folder but leads out of it, so the check has to follow links and not
// look at the name alone. Start-up still succeeds, only without layouts.
TEST(PanelHostStart, APanelSetFileLinkedFromOutsideThePanelFolderIsNotRead) {
  ExecutiveHarness exec;
  TempDir outside("cyrd-outside");
  outside.Write("set.cfg", "@VKTYRDAv1.0\n@CONFIG:@CONFIG_001\n@CONFIG000:{Desk},0,0\n");
  TempDir dir("cyrd");
  dir.Write("main.yrd", "@VKTYRDAv1.0\n@YRDA:@RECT_001\n\n@RECT_000:RED,RED,0,0,10,10\n");
  std::filesystem::create_symlink(outside / "set.cfg", dir / "set.cfg");
  CYRD host("CYRD@cYRD", nullptr, 1, 0);
  host.panelFolder = dir.Str();
  host.panelFile = "main.yrd";
  host.layoutFile = "set.cfg";
  MessageCapture messages;
  ASSERT_EQ(host.Run(XEQ_INITIALIZE, 0.1), 1);
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{"YRDA: Unable to open set.cfg: it is not a file of the panel folder"});
  EXPECT_EQ(YRDAstate().configSet.count, 0);
  EXPECT_EQ(host.Run(XEQ_TERMINATE, 0.1), 1);
}

TEST(PanelHostStart, AMissingMainPanelFileEndsStartUpWithAMessage) {
  ExecutiveHarness exec;
  TempDir dir;
  CYRD host("CYRD@cYRD", nullptr, 1, 0);
  host.panelFolder = dir.Str();
  host.panelFile = "missing.yrd";
  MessageCapture messages;
  // A missing main panel file makes start-up answer 0, unlike a refused layout file. Terminate
  // must still work after that and answers 1.
  EXPECT_EQ(host.Run(XEQ_INITIALIZE, 0.1), 0);
  const std::vector<std::string> texts = messages.Texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), kCyrdMsgLoadFailed);
  EXPECT_EQ(host.Run(XEQ_TERMINATE, 0.1), 1);
}

}  // namespace

namespace {

// The mouse queue's navigator request opens the navigator unless a panel
// floats or the layout editor is at work, and is cleared either way; the
// instructor's opens it while no panel floats. It never starts collapsed.
TEST_F(PanelHost, NavigatorRequestsOpenTheNavigatorUnlessAPanelFloats) {
  // The order is mouse, instructor, floating, editor, then whether the navigator opens. The editor
  // stops only the mouse's request: with the editor at work the instructor's still opens it, and a
  // floating panel stops both.
  const struct {
    bool mouse, instructor, floating, editor, opens;
  } cases[] = {
      {true, false, false, false, true},   {true, false, true, false, false},
      {true, false, false, true, false},   {false, true, false, false, true},
      {false, true, true, false, false},   {false, true, false, true, true},
      {false, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mouse << c.instructor << c.floating << c.editor);
    YRDA_NAVIGATOR& n = YRDAstate().navigator;
    n.shown = 0;
    // Set to 0 before each run, so the 1 expected below must come from the host, also in the cases
    // where nothing opens.
    n.expandedRequest = 0;
    YRDAwindowState().navigatorRequest = c.mouse ? 1 : 0;
    host->navigatorRequest = c.instructor ? 1 : 0;
    host->requests.floating = c.floating ? 1 : 0;
    host->requests.editorActive = c.editor ? 1 : 0;
    host->Run(XEQ_RUN, 0.1);
    EXPECT_EQ(n.shown, c.opens ? 1 : 0);
    EXPECT_EQ(n.window != nullptr && windows.IsVisible(n.window), c.opens);
    // Hides the window again, so a case that must not open it does not find it visible from the
    // case before.
    if (n.window) windows.ShowWindow(n.window, false);
    EXPECT_EQ(YRDAwindowState().navigatorRequest, 0);
    EXPECT_EQ(n.expandedRequest, 1);
  }
  host->requests.floating = host->requests.editorActive = 0;
  host->navigatorRequest = 0;
}

// A restored snapshot's panels come up over a shown navigator, which the
// host then raises; a hidden one stays hidden.
TEST_F(PanelHost, ARestoreRaisesAShownNavigator) {
  host->navigatorRequest = 1;
  host->Run(XEQ_RUN, 0.1);
  // The navigator stays open without the request, and with it off only the restore can be what
  // raises the window.
  host->navigatorRequest = 0;
  YRDA_NAVIGATOR& n = YRDAstate().navigator;
  ASSERT_NE(n.window, nullptr);
  windows.raised.clear();
  host->snapRestored = 1;
  host->Run(XEQ_RUN, 0.1);
  EXPECT_EQ(std::count(windows.raised.begin(), windows.raised.end(), n.window), 1);
  windows.ShowWindow(n.window, false);
  windows.raised.clear();
  // The restore flag is still 1, so this frame is a second restore, now with the window hidden. It
  // must be neither raised nor shown.
  host->Run(XEQ_RUN, 0.1);
  host->snapRestored = 0;
  EXPECT_EQ(std::count(windows.raised.begin(), windows.raised.end(), n.window), 0);
  EXPECT_FALSE(windows.IsVisible(n.window));
}

// The lesson's cursor mode is copied with its block every frame.
TEST(PanelHostLesson, TheCursorModeComesWithTheLessonsBlock) {
  LessonPlayerBlock b{};
  CYRD_REQUESTS r{};
  CYRD_LESSON l{};
  for (int32_t mode : {1, 2}) {
    // The mode comes from the playback's global and not from the block, which is the same in both
    // rounds.
    QLPE_KeyseqPlay.cursorMode = mode;
    CYRDtakeLessonBlock(b, &r, &l);
    EXPECT_EQ(l.cursorMode, mode);
  }
}

}  // namespace

namespace {

// The content is 400x300 and the view 200x150, so y can go no further than 300 - 150 = 150 and the
// step of 500 ends there. The step of 30 in x fits and is taken whole.
TEST_F(PanelHost, TheLessonsScrollTargetPansItsVirtualPanelOnceWithinItsContent) {
  Pictures lessonPictures;
  right->bitmapSets = YRDAbmpSetArrayAlloc(1);
  right->bitmapSetCount = 1;
  BmpSpec spec;
  spec.width = 400;
  spec.height = 300;
  spec.palette = {0x102030};
  spec.pixel = [](int32_t, int32_t) { return 0u; };
  lessonPictures.MakeSet(&right->bitmapSets[0], {spec});
  right->design = right->placed = {0, 0, 400, 300};
  YRDAsetVirtual(right, 1);
  windows.Create(FakeWindow(7), {100, 100, 300, 250}, right);
  right->window = FakeWindow(7);
  right->shown = 1;
  YRDAsetView(right, 0, 0, 200, 150, 0);

  QLPE_Keyseq.scrollTarget = right->window;
  QLPE_Keyseq.scrollStep[0] = 30;
  QLPE_Keyseq.scrollStep[1] = 500;  // past the content: held at its edge
  host->Run(XEQ_RUN, 0.1);
  EXPECT_EQ(right->view.x, 30);
  EXPECT_EQ(right->view.y, 150);
  EXPECT_EQ(QLPE_Keyseq.scrollTarget, nullptr) << "the target is taken";
  // The steps are still set in this frame. Only the cleared target keeps the view from moving on
  // to 60.
  host->Run(XEQ_RUN, 0.1);
  EXPECT_EQ(right->view.x, 30) << "once per request";
  // The global outlives the test, so the steps are set back to zero for those that run after it.
  QLPE_Keyseq.scrollStep[0] = QLPE_Keyseq.scrollStep[1] = 0;
}

}  // namespace
