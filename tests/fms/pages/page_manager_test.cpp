// The page manager: start-up events, key events into page events, function
// keys by keyboard layout, EXEC and its lamp, the broadcast order, the route
// bookkeeping and the frame after a snapshot restore.
#include <gtest/gtest.h>

#include "blocks/sim/csnviru_output.h"
#include "fms/function_keys.h"
#include "fms/guidance/fmc_messages.h"
#include "fms/route_update.h"
#include "pages_fixture.h"
#include "snap/csnap.h"

namespace {

using Calls = std::vector<PageCall>;

TEST_F(PagesTest, StartUpSendsResetThenInitialiseOncePerCdu) {
  // A handler that draws on the CDU it is given at start-up.
  fmc->pageManager.Bind(1, &recorder, [this](CduPageEvent e, const PageContext& c) {
    calls.push_back({1, e, c.cduIndex});
    c.cdu.SetLamps(kLampOffset, true);
    c.cdu.WriteText("X", 1, 1, 0, true, false);
    c.cdu.SetTag(100, 2, "X", 1);
  });
  Record({41, 24});
  ASSERT_EQ(harness.Initialise(), 1);
  EXPECT_EQ(calls, (Calls{{41, 11, 0},
                          {24, 11, 0},
                          {1, 11, 0},
                          {41, 1, 0},
                          {24, 1, 0},
                          {1, 1, 0},
                          {41, 1, 1},
                          {24, 1, 1},
                          {1, 1, 1}}));
  EXPECT_EQ(+fmc->pageManager.leftState.currentPageId, kPageMgrStartPage);
  EXPECT_EQ(+fmc->pageManager.rightState.currentPageId, kPageMgrStartPage);
  EXPECT_EQ(fmc->pageManager.pageValues[1], kFplNone999);
  // The right CDU is not fitted: nothing reached its engine.
  EXPECT_EQ(+fmc->rightCdu.lamps, 0);
  EXPECT_EQ(fmc->rightCdu.writeIndex, 1);
  EXPECT_EQ(fmc->rightCdu.TagEntry(100), nullptr);

  // A later initialisation (database change, reset) sends no reset event.
  ASSERT_EQ(harness.RunFrames(1), 1);
  calls.clear();
  fmc->Init();
  EXPECT_TRUE(CallsOf(kPageReset).empty());
  EXPECT_EQ(CallsOf(kPageInitialise).size(), 6u);
}

TEST_F(PagesTest, BroadcastReachesEveryHandlerOnceInItsOrder) {
  ASSERT_EQ(harness.Initialise(), 1);
  for (int id = 0; id < kCduPageIds; ++id) Record({id});
  fmc->pageManager.Dispatch(kAllPages, kPageErase);
  std::vector<int> order;
  for (const PageCall& c : calls) order.push_back(c.page);
  EXPECT_EQ(order,
            (std::vector<int>{41, 24, 1,  19, 0,  29, 63, 28, 3,  21, 30, 20, 25, 18, 22, 23, 27, 32, 4,  13,
                              14, 2,  11, 5,  6,  26, 64, 16, 33, 8,  9,  7,  17, 10, 37, 40, 31, 34, 36, 38,
                              39, 35, 42, 48, 51, 52, 53, 54, 55, 56, 57, 58, 59, 61, 60, 62, 15, 65}));
}

TEST_F(PagesTest, PagesWithoutAHandlerDropTheirEvents) {
  StartUp();
  for (int id : {12, 45, 46, 47, 49, 50, 300, -1}) {
    EXPECT_FALSE(fmc->pageManager.HasHandler(id)) << id;
    fmc->pageManager.Dispatch(id, kPageShown);
  }
  EXPECT_TRUE(fmc->pageManager.HasHandler(kAltnPage));
}

TEST_F(PagesTest, KeyEventsBecomePageEventsOfTheCurrentPage) {
  Record({0, 7, kAltnPage});
  StartUp();
  Show(kAltnPage);
  // The page change: event 10 to the page left, then event 2.
  EXPECT_EQ(CallsOf(kPageLeft), (Calls{{0, kPageLeft, 0}}));
  EXPECT_EQ(CallsOf(kPageShown).back(), (PageCall{kAltnPage, kPageShown, 0}));
  EXPECT_EQ(+fmc->pageManager.leftState.previousPageId, 0);
  EXPECT_STREQ(fmc->pageManager.leftState.currentPageName, "ALTN");

  struct Case {
    const char* what;
    std::vector<int> keys;
    int event;
  };
  const Case cases[] = {
      {"line key, empty scratchpad", {LineKey(7)}, kPageLineKey},
      {"accepted entry", {40 + ('K' - 'A'), 40 + ('S' - 'A'), LineKey(1)}, kPageEntry},
      {"DELETE", {69, 69, 69, 69, kDelete, LineKey(1)}, kPageDelete},
  };
  for (const Case& c : cases) {
    for (int key : c.keys) Press(key, 0);
    calls.clear();
    ASSERT_EQ(harness.RunFrames(1), 1);
    EXPECT_EQ(calls, (Calls{{kAltnPage, c.event, 0}})) << c.what;
  }

  // Selecting the page shown again: event 2, no event 10.
  calls.clear();
  Show(kAltnPage);
  EXPECT_EQ(CallsOf(kPageShown), (Calls{{kAltnPage, kPageShown, 0}}));
  EXPECT_TRUE(CallsOf(kPageLeft).empty());

  // A function key reaches the page shown in the frame the manager acts on
  // it; the page it opens is shown in the next.
  Press(Function(7), 0);
  calls.clear();
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(calls, (Calls{{kAltnPage, kPageFunctionKey, 0}}));
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(calls, (Calls{{kAltnPage, kPageFunctionKey, 0}, {kAltnPage, kPageLeft, 0}, {7, kPageShown, 0}}));
}

// One key of the function-key table: the page it opens or the message it posts.
struct KeyCase {
  int layout;
  int function;
  bool ground;
  int expectPage;  // -1: no page change
  int message;     // 0: none
  bool iruWaits = false;
  int8_t phase = 0;
  int level = 0;
  uint8_t routeStatus = 0;
};

TEST_F(PagesTest, FunctionKeysOpenTheirPagesByKeyboardLayout) {
  CSNVIRUOutput iru{};
  harness.SetSlot<kSlotCSNVIRU1>(&iru);
  StartUp();
  const KeyCase cases[] = {
      {0, 1, false, 4, 0},
      {0, 1, true, 2, 0},
      {1, 1, true, 3, 0, true},
      {0, 3, true, 13, 0},
      {1, 3, true, 11, 0},
      {2, 3, true, 11, 0},
      {0, 4, true, -1, 42},
      {1, 4, true, 5, 0},
      {2, 4, true, 5, 0},
      {0, 5, true, 11, 0, false, 3},
      {0, 5, true, 5, 0, false, 4},
      {0, 5, true, 6, 0, false, 7},
      {1, 5, true, 6, 0},
      {2, 5, true, 6, 0},
      {0, 6, true, 18, 0},
      {1, 6, true, -1, 36},
      {1, 6, true, 7, 0, false, 0, 0, 2},
      {2, 6, true, 41, 0},
      {0, 7, true, 7, 0},
      {0, 8, true, 17, 0},
      {1, 8, true, 13, 0},
      {0, 9, true, -1, 42},
      {2, 9, true, 17, 0},
      {0, 12, true, 41, 0},
      {1, 12, false, 31, 0, false, 0, 95},
      {1, 12, true, 42, 0, false, 0, 95},
      {2, 12, true, 31, 0, false, 0, 60},
      {0, 13, true, 42, 0, false, 0, 90},
      {1, 13, true, 18, 0},
      {0, 2, true, 8, 0},
      {0, 2, false, 9, 0},
      {0, 14, true, -1, 0},
      {7, 4, true, -1, 42},  // an unknown layout works as layout 0
  };
  fmc->options.optionSetD[6] = 1;  // INIT REF's page 2 stays (not its long form, 43)
  for (const KeyCase& c : cases) {
    const std::string what = "layout " + std::to_string(c.layout) + " function " + std::to_string(c.function);
    fmc->options.pageModeA = c.layout;
    fmc->options.programLevel = static_cast<uint8_t>(c.level);
    guidance.flightPhase = c.phase;
    fmc->planSet.plans[1].status = c.routeStatus;
    env.onGround = c.ground;
    iru.alignFlashRequest = c.iruWaits;
    fmc->pageManager.leftState.routeIndex = 1;
    fmc->pageManager.leftState.directMode = 0;
    fmc->pageManager.leftState.holdSelect = 1;
    for (int m : {36, 42}) fmc->leftCdu.ClearFmcMessage(m);
    // A page without a handler, so that no page key moves on from it.
    constexpr int kQuietPage = 12;
    // The route and hold pages' own handlers move on from an empty route;
    // only the page manager's choice is tested here.
    fmc->pageManager.Unbind(8);
    fmc->pageManager.Unbind(9);
    fmc->pageManager.Unbind(17);
    Show(kQuietPage);
    Press(Function(c.function));
    EXPECT_EQ(fmc->leftCdu.currentPage, c.expectPage < 0 ? kQuietPage : c.expectPage) << what;
    for (int m : {36, 42})
      EXPECT_EQ(fmc->leftCdu.IsMessageQueued(m), m == c.message) << what << " message " << m;
    const CduPageState& state = fmc->pageManager.leftState;
    if (c.function == 6 && c.expectPage == 7) {
      EXPECT_EQ(+state.directMode, 1) << what;
    }
    if (c.expectPage == 7 || c.expectPage == 17) {
      EXPECT_EQ(+state.holdSelect, 0) << what;
    }
    if (c.function == 2) {
      EXPECT_EQ(+state.routePage[0], c.ground ? 1 : 2) << what;
    }
    EXPECT_EQ(fmc->cduActivity, kCduActivityServed);
  }
}

// What a trainee reads on a key is what it does, in every layout: the
// legends the on-screen CDU draws come from the table the page manager acts
// on. A negative number is the message the key posts instead of a page.
TEST_F(PagesTest, EveryFunctionKeyDoesWhatItsLegendSays) {
  constexpr int kStays = 0;
  const std::map<std::string, int> pageOf = {
      {"INIT\nREF", kPerfInitPage},
      {"RTE", kRoutePage},
      {"CLB", kClimbPage},
      {"CRZ", kCruisePage},
      {"DES", kDescentPage},
      {"VNAV", kClimbPage},
      {"DIR\nINTC", -kMsgNoActiveRoute},
      {"LEGS", kLegsPage},
      {"DEP\nARR", kDepArrIndexPage},
      {"HOLD", kHoldPage},
      {"FIX", kFixPage},
      {"MENU", kMenuPage},
      {"N1\nLIMIT", kThrustLimitPage},
      {"ATC", -kMsgKeyNotActive},
      {"FMC\nCOMM", -kMsgKeyNotActive},
      {"PROG", 64},
      {"EXEC", kStays},
      {"PREV\nPAGE", kStays},
      {"NEXT\nPAGE", kStays},
  };
  StartUp();
  fmc->options.optionSetD[6] = 1;  // INIT REF's page 2 stays (not its long form, 43)
  constexpr int kQuietPage = 12;   // a page without a handler
  fmc->pageManager.Unbind(8);
  fmc->pageManager.Unbind(9);
  fmc->pageManager.Unbind(17);  // it moves on to the legs without a hold
  for (int layout = 0; layout < kKeyboardLayouts; ++layout) {
    fmc->options.pageModeA = layout;
    std::set<std::string> legends;
    for (int f = 1; f <= kFunctionKeyCount; ++f) {
      const std::string legend = FunctionKeyOf(layout, f)->legend;
      const std::string what = "layout " + std::to_string(layout) + " key " + legend;
      ASSERT_TRUE(pageOf.count(legend)) << what;
      EXPECT_TRUE(legends.insert(legend).second || legend == "ATC" || legend == "FMC\nCOMM") << what;
      const int expected = pageOf.at(legend);
      for (int m : {kMsgNoActiveRoute, kMsgKeyNotActive}) fmc->leftCdu.ClearFmcMessage(m);
      Show(kQuietPage);
      Press(Function(f));
      EXPECT_EQ(Page(), expected > 0 ? expected : kQuietPage) << what;
      for (int m : {kMsgNoActiveRoute, kMsgKeyNotActive})
        EXPECT_EQ(fmc->leftCdu.IsMessageQueued(m), m == -expected) << what << " message " << m;
    }
  }
}

class DualCduTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    OptionsDat.SetValue(kFmcOptionsSection, "DUAL_CDU", "1");
  }
};

TEST_F(DualCduTest, DirectInterceptWithoutARouteTellsBothCdus) {
  StartUp();
  ASSERT_TRUE(fmc->rightCdu.loaded);
  fmc->options.pageModeA = 1;
  Press(Function(6));
  EXPECT_TRUE(fmc->leftCdu.IsMessageQueued(kMsgNoActiveRoute));
  EXPECT_TRUE(fmc->rightCdu.IsMessageQueued(kMsgNoActiveRoute));
  // The option that keeps it quiet.
  fmc->leftCdu.ClearFmcMessage(kMsgNoActiveRoute);
  fmc->rightCdu.ClearFmcMessage(kMsgNoActiveRoute);
  fmc->options.optionSetG[kDirectMessageOff] = 1;
  Press(Function(6));
  EXPECT_FALSE(fmc->leftCdu.IsMessageQueued(kMsgNoActiveRoute));
  EXPECT_FALSE(fmc->rightCdu.IsMessageQueued(kMsgNoActiveRoute));
}

TEST_F(DualCduTest, AnUnknownKeyLetterIsAFrameWithoutAKey) {
  ignored = {kPagePerFrame};
  Record({kAltnPage});
  StartUp();
  fmc->leftCdu.ShowPage(kAltnPage);
  fmc->rightCdu.ShowPage(kAltnPage);
  ASSERT_EQ(harness.RunFrames(2), 1);
  // The left CDU reports a line key, the right one a letter the manager
  // does not know: the right page gets an idle frame, not the left's key.
  calls.clear();
  fmc->leftCdu.block.keyEvent = 'L';
  fmc->leftCdu.block.lineKey = 7;
  fmc->rightCdu.block.keyEvent = 'E';
  fmc->pageManager.Poll();
  EXPECT_EQ(calls[0], (PageCall{kAltnPage, kPageLineKey, 0}));
  EXPECT_EQ(calls[1], (PageCall{kAltnPage, kPageIdle, 1}));
}

// The EXEC lamp of the current page: its own flag, page 30's, or the edited route.
TEST_F(PagesTest, ExecLampFollowsThePageAndTheEditedRoute) {
  TestPage page2, page27, page30;
  CduPageServices& services = fmc->pageManager.services;
  services.perfInitChange = &page2;
  services.takeoffChange = &page27;
  services.positionChange = &page30;
  StartUp();
  struct Case {
    int page;
    uint8_t status;
    bool flag;  // the page's own flag (page 20: its armed flag in the state)
    bool lit;
    bool modified;
  };
  const Case cases[] = {
      {7, 2, false, true, true},   {7, 3, false, true, false},   {7, 1, false, false, false},
      {16, 2, false, true, true},  {27, 2, false, false, false}, {27, 0, true, true, false},
      {44, 0, true, true, false},  {2, 0, true, true, false},    {2, 3, false, true, false},
      {43, 2, false, true, true},  {20, 0, true, true, false},   {20, 2, false, true, true},
      {0, 2, false, false, false}, {0, 0, true, true, false},    {41, 3, false, false, false},
  };
  for (const Case& c : cases) {
    CduPageState& state = fmc->pageManager.leftState;
    state.currentPageId = static_cast<int16_t>(c.page);
    state.routeIndex = 1;
    state.page20ExecArmed = c.page == 20 && c.flag;
    fmc->planSet.plans[1].status = c.status;
    page2.modified = (c.page == 2 || c.page == 43) && c.flag;
    page27.modified = (c.page == 27 || c.page == 44) && c.flag;
    page30.modified = c.page == 0 && c.flag;
    fmc->pageManager.lampChangeMarker = 0;
    const bool before = state.execLamp;
    ASSERT_EQ(harness.RunFrames(1), 1);
    EXPECT_EQ(+state.execLamp, c.lit) << c.page << " status " << +c.status;
    EXPECT_EQ((fmc->leftCdu.lamps & kLampExec) != 0, c.lit) << c.page;
    EXPECT_EQ(fmc->pageManager.execModified, c.modified) << c.page;
    EXPECT_EQ(fmc->pageManager.lampChangeMarker, before != c.lit ? kLampChanged : 0) << c.page;
  }
}

// An FMC message shown on a CDU lights its MSG lamp, and the FMC publishes
// it for the displays' FMC MESSAGE until the pilot clears it.
TEST_F(PagesTest, AnFmcMessageLightsMsgAndTheDisplaysFlag) {
  StartUp();
  const FmcOutputBlock& o = *ModuleData<kSlotCSFMFMC>();
  EXPECT_EQ(o.fmcMessage, 0);
  fmc->PostOnEveryCdu(kFmcMsgDragRequired);
  ASSERT_EQ(harness.RunFrames(2), 1);
  EXPECT_NE(fmc->leftCdu.lamps & kLampMessage, 0);
  EXPECT_EQ(o.fmcMessage, 1);
  Press(kClear);
  ASSERT_EQ(harness.RunFrames(2), 1);
  EXPECT_EQ(fmc->leftCdu.lamps & kLampMessage, 0);
  EXPECT_EQ(o.fmcMessage, 0);
}

TEST_F(PagesTest, ExecWithTheLampLitReachesEveryPage) {
  Record({41, 0, 7});
  StartUp();
  fmc->pageManager.Unbind(8);  // its EXEC would settle the route under test
  CduPageState& state = fmc->pageManager.leftState;
  state.routeIndex = 1;
  fmc->planSet.plans[1].status = kRouteModified;
  Show(7);
  ASSERT_TRUE(+state.execLamp);
  calls.clear();
  Press(Function(kFunctionExec), 1);
  EXPECT_EQ(CallsOf(kPageExec), (Calls{{41, kPageExec, 0}, {0, kPageExec, 0}, {7, kPageExec, 0}}));
  // The route update takes the map-change bit back at the end of the frame.
  EXPECT_EQ(+fmc->planSet.plans[1].mapChange2, 255 & ~kMapChangeBit);

  // With the lamp out EXEC only reaches the page shown, as a function key.
  fmc->planSet.plans[1].status = kRouteActive;
  ASSERT_EQ(harness.RunFrames(1), 1);
  ASSERT_FALSE(+state.execLamp);
  calls.clear();
  Press(Function(kFunctionExec), 1);
  EXPECT_TRUE(CallsOf(kPageExec).empty());
  EXPECT_EQ(CallsOf(kPageFunctionKey), (Calls{{7, kPageFunctionKey, 0}}));
}

TEST_F(PagesTest, ChangeWordsAreKeptFrameByFrame) {
  StartUp();
  fmc->pageManager.leftState.routeIndex = 1;
  FlightPlan* plans = fmc->planSet.plans;
  plans[1].status = kRouteActive;
  plans[1].changeWord3 = 0x0001;
  for (int k : {0, 1, 2}) {
    plans[k].routeChange = plans[k].changeWord4 = 0x0021;
    plans[k].mapChange1 = plans[k].mapChange3 = plans[k].mapChange4 = 0x0001;
  }
  plans[1].mapChange2 = 0x0003;
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(+plans[1].status, kRouteModified);
  for (int k : {0, 1, 2}) {
    EXPECT_EQ(+plans[k].routeChange, 0) << k;  // the map bit went to the route update
    EXPECT_EQ(+plans[k].changeWord3, 0) << k;
    EXPECT_EQ(+plans[k].changeWord4, 0x0020) << k;
    EXPECT_EQ(+plans[k].mapChange1, kChangeSeen) << k;
    EXPECT_EQ(+plans[k].mapChange3, kChangeSeen) << k;
    EXPECT_EQ(+plans[k].mapChange4, kChangeSeen) << k;
  }
  EXPECT_EQ(+plans[1].mapChange2, 0x0002);
}

TEST_F(PagesTest, OptionFlagsPerformanceValueAndOffsetLamp) {
  TestPage page27, page31, page34;
  CduPageServices& services = fmc->pageManager.services;
  services.takeoffPerformance = &page27;
  services.limitPerformance = &page31;
  services.offsetLamp = &page34;
  StartUp();
  CPAGEMGR& mgr = fmc->pageManager;
  fmc->options.programLevel = kModel120;
  fmc->options.optionByteC = 1;
  mgr.SetOptionFlags();
  for (uint8_t f : mgr.optionFlags) EXPECT_EQ(f, 1);
  fmc->options.optionByteC = 0;
  mgr.SetOptionFlags();
  EXPECT_EQ(mgr.optionFlags[3], 1);
  EXPECT_EQ(mgr.optionFlags[4], 0);
  fmc->options.programLevel = 110;
  mgr.SetOptionFlags();
  for (uint8_t f : mgr.optionFlags) EXPECT_EQ(f, 0);

  page27.performance = 120.0f;
  page31.performance = 95.5f;
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(mgr.selectedPerfValue, 120.0f);
  fmc->options.optionSetG[kPerfOptionFirst] = 1;
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(mgr.selectedPerfValue, 95.5f);
  fmc->options.optionSetG[kPerfOptionFirst] = 0;
  fmc->options.optionSetG[kPerfOptionSecond] = 1;
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(mgr.selectedPerfValue, kPageNoPerformanceValue);

  page34.offset = 2.0f;
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_TRUE(fmc->leftCdu.lamps & kLampOffset);
  page34.offset = kPageNoOffset;
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_FALSE(fmc->leftCdu.lamps & kLampOffset);
}

TEST_F(PagesTest, AfterARestoreTheSavedPageIsShownAgainWithoutEvents) {
  CSNAP::Output snap{};
  harness.SetSlot<kSlotCSNAP>(&snap);
  Record({0, kAltnPage});
  StartUp();
  CduPageState& state = fmc->pageManager.leftState;
  struct Case {
    int16_t saved;
    int shown;
  };
  // A page id the page list does not hold shows the start page.
  for (const Case c : {Case{kAltnPage, kAltnPage}, Case{200, 0}, Case{-3, 0}, Case{255, 0}}) {
    state.currentPageId = c.saved;
    fmc->leftCdu.lamps = kLampExec;
    snap.restored = 1;
    calls.clear();
    ASSERT_EQ(harness.RunFrames(1), 1);
    snap.restored = 0;
    EXPECT_EQ(fmc->leftCdu.currentPage, c.shown) << c.saved;
    EXPECT_TRUE(calls.empty()) << c.saved;
    const auto records = StreamRecords(fmc->leftCdu.block);
    bool lamps = false;
    for (const auto& r : records) lamps = lamps || (r[0] == kCduRecordLamps && r[2] == kLampExec);
    EXPECT_TRUE(lamps) << c.saved;
    ASSERT_EQ(harness.RunFrames(1), 1);
  }
}

}  // namespace
