// The menu and the identification pages: the start page on both CDUs, the
// texts of page 0, the switch of the effective-date range, the page keys
// between the identification pages, and the reading of range texts.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <tuple>

#include "exec/config_file.h"
#include "exec/shell_settings.h"
#include "fms/pages/ident_pages.h"
#include "fms/route_update.h"
#include "ndb/finders.h"
#include "ndb/store.h"
#include "pages_fixture.h"

namespace {

// Drives the menu and identification pages through a running FMC: a test calls StartUp(), shows a
// page, enters text or presses keys, then compares tags, rows and page ids. Settings given with
// SetOption are written before StartUp(), and where a test changes them between cases it starts
// the FMC again. Fields of fmc->options are changed on the running object instead, and the page
// picks them up when it is next drawn or shown. The fixture also swaps the shell's model, engine
// and program texts for known ones, which the expected screens rely on.
class IdentPagesTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    // The copy must be taken before the three texts below are overwritten, because TearDown writes
    // it back whole.
    saved_ = ShellOptions;
    TextCopy(ShellOptions.acModel, "TORV-20");
    TextCopy(ShellOptions.acEngine, "24K");
    TextCopy(ShellOptions.fmsOpProgram, "TORV-OP-01");
  }
  void TearDown() override {
    // ShellOptions outlives the fixture, so without this the test texts would leak into whatever
    // test runs next.
    ShellOptions = saved_;
    PagesTest::TearDown();
  }
  // The result of Find is dereferenced unchecked, so the page manager must already hold page 0.
  CPAGE00& Ident() { return *fmc->pageManager.Find<CPAGE00>(); }
  // A leg for each of plans 0-2, and plan 0 active.
  void BuildRoutes() {
    CFPLMGR& mgr = fmc->planManager;
    for (int k : {0, 1, 2}) {
      // Inserting before the end leg appends to the route, so a plan that holds just its head leg
      // counts one leg in Legs() afterwards.
      FlightPlanLeg* leg = mgr.InsertLegBefore(mgr.FindEndLeg(&fmc->planSet.plans[k]));
      // A failed ASSERT here returns from this helper but not from the calling test, which goes on
      // with incomplete routes.
      ASSERT_NE(leg, nullptr);
      leg->kind = kLegDirect;
      leg->fix = mgr.FixRef(NDBfindWaypoint("ARVOS", nullptr));
      leg->fixKind = 'E';
      // The change flags start from zero, so bits found later come from the action under test and
      // not from building the route.
      fmc->planSet.plans[k].routeChange = 0;
    }
    // The active status gives a test something to see disappear when the routes are cleared.
    fmc->planSet.plans[0].status = kRouteActive;
  }
  // Legs of a plan, its head leg not counted.
  int Legs(int plan) { return fmc->planManager.CountLegs(&fmc->planSet.plans[plan]) - 1; }

  ShellOptionTable saved_{};
};

class DualIdentTest : public IdentPagesTest {
 protected:
  void SetUp() override {
    IdentPagesTest::SetUp();
    // Has to be in place before a test calls StartUp(); the tests then address the second CDU as
    // index 1.
    SetOption("DUAL_CDU", "1");
  }
};

TEST_F(DualIdentTest, BothCdusShowTheStartPageOfTheProgramLevel) {
  struct Case {
    const char* level;
    const char* identFirst;
    int page;
  };
  // Level 0 starts on the identification page although the option is 0, level 90 with the same
  // option starts on the menu, and at level 120 the option set to 1 selects the identification
  // page.
  for (const Case& c :
       {Case{"0", "0", kIdentPage}, Case{"90", "0", kMenuPage}, Case{"120", "1", kIdentPage}}) {
    SetOption("MODEL_NUMBER", c.level);
    SetOption("START_ON_IDENT_PAGE", c.identFirst);
    // The old FMC is destroyed before the new one is built; assigning make_unique directly would
    // have both alive for a moment. The harness slot must then be pointed at the new object's
    // output, since the old address is gone.
    fmc.reset();
    fmc = std::make_unique<CSFMFMC>();
    harness.SetSlot<kSlotCSFMFMC>(&fmc->output);
    StartUp();
    for (int cdu : {0, 1}) {
      EXPECT_EQ(Page(cdu), c.page) << c.level << " cdu " << cdu;
      const CduPageState& state = cdu ? fmc->pageManager.rightState : fmc->pageManager.leftState;
      // Both the page shown and the id kept in the CDU's state are checked. The unary plus
      // promotes a small integer type, so a failure prints a number and not a character.
      EXPECT_EQ(+state.currentPageId, c.page) << c.level << " cdu " << cdu;
    }
  }
}

TEST_F(DualIdentTest, MenuOpensTheIdentificationPageOnEitherCdu) {
  SetOption("MODEL_NUMBER", "90");
  StartUp();
  ASSERT_EQ(Page(1), kMenuPage);
  Frames(1);
  EXPECT_EQ(Row(2, 1), "<FMC");
  Press(LineKey(1), 2, 1);
  EXPECT_EQ(Page(1), kIdentPage);
  EXPECT_EQ(Page(0), kMenuPage);  // the other CDU keeps its page
  EXPECT_EQ(TagText(kIdentTagModel, 1), "TORV-20");
  EXPECT_EQ(Variant(kIdentTagModel, 1), 2);
  // The rows draw on several sources: TORV-20, 24K and TORV-OP-01 are the fixture's shell texts,
  // level 90 is the MODEL_NUMBER set above, and the two date ranges belong to the navigation
  // database.
  EXPECT_EQ(Screen(1),
            "          IDENT      1/2\n"
            " MODEL            ENGINE\n"
            "TORV-20              24K\n"
            "FMC LEVEL 90      ACTIVE\n"
            "           NOV26DEC23/26\n"
            " REF DATE\n"
            "-------    DEC24JAN20/27\n"
            " NAV DATA\n"
            "TVSAMPLE2612         22K\n"
            " OP PROGRAM\n"
            "TORV-OP-01\n"
            "------------------------\n"
            "<INDEX         POS INIT>\n"
            "\n");
}

TEST_F(IdentPagesTest, MenuLinesFollowTheFmcOptions) {
  SetOption("MODEL_NUMBER", "90");
  StartUp();
  struct Case {
    const char* a;  // OPTION_D7
    const char* c;  // OPTION_C2
    const char* d;  // OPTION_D32
    int fmcLine, dataLink, satcom;
  };
  // D7 alone changes the FMC line to variant 3 and shows the data link, while C2 gives variant 4.
  // D32 is set in the second and fourth rows, but satcom appears just in the fourth, where C2 is
  // set as well.
  const Case cases[] = {
      {"0", "0", "0", 2, 0, 0},
      {"1", "0", "1", 3, 2, 0},
      {"0", "1", "0", 4, 0, 0},
      {"0", "1", "1", 4, 0, 2},
  };
  for (const Case& c : cases) {
    // The option arrays count from zero, so OPTION_D7 is index 6, C2 is index 1 and D32 is index
    // 31.
    fmc->options.optionSetD[6] = c.a[0] == '1';
    fmc->options.optionSetC[1] = c.c[0] == '1';
    fmc->options.optionSetD[31] = c.d[0] == '1';
    Frames(1);
    EXPECT_EQ(Variant(kMenuTagFmc), c.fmcLine) << c.a << c.c << c.d;
    EXPECT_EQ(Variant(kMenuTagDataLink), c.dataLink) << c.a << c.c << c.d;
    EXPECT_EQ(Variant(kMenuTagSatcom), c.satcom) << c.a << c.c << c.d;
  }
}

TEST_F(IdentPagesTest, OnTheGroundTheSecondRangeBecomesActiveAndClearsTheRoutes) {
  StartUp();
  BuildRoutes();
  Show(kIdentPage);
  EXPECT_EQ(TagText(kIdentTagActiveRange), "NOV26DEC23/26");
  EXPECT_EQ(TagText(kIdentTagOtherRange), "DEC24JAN20/27");

  // Entering the range shown as the other one swaps the two: activeCycle goes from 0 to 1, the
  // tags trade places and the scratchpad is emptied.
  Enter("DEC24JAN20/27", kIdentRangeKey);
  EXPECT_EQ(Ident().activeCycle, 1);
  EXPECT_EQ(TagText(kIdentTagActiveRange), "DEC24JAN20/27");
  EXPECT_EQ(TagText(kIdentTagOtherRange), "NOV26DEC23/26");
  EXPECT_EQ(Scratchpad(), "");
  for (int k : {0, 1, 2}) {
    EXPECT_EQ(Legs(k), 0) << k;
    // 255, less this frame's bit and the map bit the route update took back
    EXPECT_EQ(fmc->planSet.plans[k].routeChange & 0xFF, 0xFE & ~kMapChangeBit) << k;
  }
  EXPECT_EQ(fmc->planSet.plans[0].status, 0);
  EXPECT_EQ(Row(4), "           DEC24JAN20/27");

  // The first range again: the routes stay.
  BuildRoutes();
  Enter("NOV26DEC23/26", kIdentRangeKey);
  EXPECT_EQ(Ident().activeCycle, 0);
  EXPECT_EQ(TagText(kIdentTagActiveRange), "NOV26DEC23/26");
  EXPECT_EQ(TagText(kIdentTagOtherRange), "DEC24JAN20/27");
  for (int k : {0, 1, 2}) EXPECT_EQ(Legs(k), 1) << k;
  EXPECT_EQ(fmc->planSet.plans[0].status, kRouteActive);
  // The second range when it is active already still clears them.
  Enter("DEC24JAN20/27", kIdentRangeKey);
  // The routes are rebuilt after the switch, so their removal below can come only from the
  // repeated entry, which leaves the active range as it was.
  BuildRoutes();
  Enter("DEC24JAN20/27", kIdentRangeKey);
  for (int k : {0, 1, 2}) EXPECT_EQ(Legs(k), 0) << k;
}

TEST_F(IdentPagesTest, RangeEntriesThatDoNotApply) {
  StartUp();
  BuildRoutes();
  Show(kIdentPage);
  struct Case {
    const char* what;
    const char* text;
    int key;
    bool ground;
    bool refused;
  };
  // The second row names the same dates as the database's second range but in the stored day-first
  // form, and is refused: the entry has to match the form shown on the page. In the air a matching
  // range is neither applied nor answered with a message.
  const Case cases[] = {
      {"not a range of the database", "JAN01FEB01/27", kIdentRangeKey, true, true},
      {"the database's own form", "24DEC20JAN27", kIdentRangeKey, true, true},
      {"in the air", "DEC24JAN20/27", kIdentRangeKey, false, false},
  };
  for (const Case& c : cases) {
    env.onGround = c.ground;
    Enter(c.text, c.key);
    EXPECT_EQ(Posted(kIdentMsgInvalidEntry), c.refused) << c.what;
    EXPECT_EQ(Scratchpad(), c.text) << c.what;  // kept for a correction
    EXPECT_EQ(Ident().activeCycle, 0) << c.what;
    for (int k : {0, 1, 2}) EXPECT_EQ(Legs(k), 1) << c.what;
    // The message and scratchpad are cleared between cases; a message left from a refused entry
    // would make the in-air case, which expects none, fail.
    fmc->leftCdu.ClearFmcMessage(kIdentMsgInvalidEntry);
    ClearScratchpad();
  }
}

TEST_F(IdentPagesTest, DeleteOnTheRangeLinesIsRefused) {
  StartUp();
  Show(kIdentPage);
  for (int key : {kIdentRangeKey, kIdentOtherRangeKey}) {
    Press(kDelete, 1);
    Press(LineKey(key));
    EXPECT_TRUE(Posted(kIdentMsgInvalidDelete)) << key;
    // Without this the second key would pass on the message posted for the first.
    fmc->leftCdu.ClearFmcMessage(kIdentMsgInvalidDelete);
    ClearScratchpad();
  }
  EXPECT_EQ(TagText(kIdentTagActiveRange), "NOV26DEC23/26");
}

TEST_F(IdentPagesTest, PageKeysStepThroughTheIdentificationPages) {
  StartUp();
  struct Case {
    bool routeFiles;
    bool single;
    int from;
    int function;
    int to;
  };
  // Function key 15 goes forward and 14 back, both wrapping round. With route files the ring is 0,
  // 29, 63; without them it is 0 and 29, so both keys lead to the same page; with the single-page
  // option either key stays on page 0.
  const Case cases[] = {
      {true, false, 0, 15, 29},  {true, false, 29, 15, 63}, {true, false, 63, 15, 0},
      {true, false, 0, 14, 63},  {true, false, 63, 14, 29}, {true, false, 29, 14, 0},
      {false, false, 0, 15, 29}, {false, false, 0, 14, 29}, {false, false, 29, 15, 0},
      {false, false, 29, 14, 0}, {false, true, 0, 15, 0},   {false, true, 0, 14, 0},
  };
  for (const Case& c : cases) {
    fmc->options.optionSetD[27] = c.routeFiles;
    fmc->options.optionSetD[17] = c.single;
    Show(c.from);
    Press(Function(c.function));
    EXPECT_EQ(Page(), c.to) << c.from << " by " << c.function << " files " << c.routeFiles;
    if (c.to == kIdentPage || c.to == kIdent2Page) {
      // The variant follows the number of pages in the ring: 4 for three pages, 3 for two, 2 for
      // one.
      EXPECT_EQ(Variant(kIdentTagPageNumber), c.routeFiles ? 4 : c.single ? 2 : 3) << c.to;
    }
  }
  // Relies on the last case above having left the single-page option set and page 0 on display.
  EXPECT_EQ(Row(0), "          IDENT");  // one identification page: no page number
}

TEST_F(IdentPagesTest, SecondPageShowsTheIdentificationTexts) {
  SetOption("IDENT_TEXT_1", "TV-FMC-0100");
  SetOption("IDENT_TEXT_3", "PD-03");
  StartUp();
  Show(kIdent2Page);
  // Texts 1 and 3 were set, so entries 0 and 2 show variant 2, and the unset ones show variant 0
  // for label and value alike. Text n has its label on row 2n-1 and its value on row 2n, which
  // puts text 3 on row 6.
  const int shown[4] = {2, 0, 2, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Variant(kIdent2Labels[i]), shown[i]) << i;
    EXPECT_EQ(Variant(kIdent2Values[i]), shown[i]) << i;
  }
  EXPECT_EQ(TagText(kIdent2Values[0]), "TV-FMC-0100");
  EXPECT_EQ(Row(1), "FMC PART NO");
  EXPECT_EQ(Row(2), "TV-FMC-0100");
  EXPECT_EQ(Row(3), "");
  EXPECT_EQ(Row(6), "PD-03");
  // Its prompts; the third page has the same.
  for (int page : {kIdent2Page, kIdent3Page}) {
    for (const auto& [key, to] : {std::pair{6, kIndexPage}, std::pair{12, kPosInitPage}}) {
      // The page is shown afresh for each prompt because the previous key press left it.
      Show(page);
      Press(LineKey(key));
      EXPECT_EQ(Page(), to) << page << " key " << key;
    }
  }
}

// The fifth text: its own option, else the engine text of options.dat cut to
// the text's 14 characters, else dashes; never the shell's engine text.
TEST_F(IdentPagesTest, SecondPageShowsTheFifthTextOrTheEngineText) {
  char kept[64] = "";
  // GetString returns 0 when the key was found. The old value is kept because OptionsDat is not
  // part of the fixture's own save and restore.
  const bool had = OptionsDat.GetString(kEngineSection, kKeyEngineText, kept, sizeof kept) == 0;
  TextCopy(ShellOptions.acEngine, "SHELL-ENGINE");
  struct Case {
    const char* fifth;   // IDENT_TEXT_5
    const char* engine;  // AC_ENG
    int variant;
    const char* row;
  };
  // ENGINE-RATING-24K has 17 characters, so the cut at 14 drops "24K" and leaves the trailing
  // dash.
  const Case cases[] = {
      {"FIFTH-TEXT", "CFM 24K", 2, "FIFTH-TEXT"},
      {"", "CFM 24K", 2, "CFM 24K"},
      {"", "ENGINE-RATING-24K", 2, "ENGINE-RATING-"},
      {"", "", 0, "--------"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fifth) + " / " + c.engine);
    SetOption("IDENT_TEXT_5", c.fifth);
    OptionsDat.SetValue(kEngineSection, kKeyEngineText, c.engine);
    fmc.reset();
    fmc = std::make_unique<CSFMFMC>();
    harness.SetSlot<kSlotCSFMFMC>(&fmc->output);
    StartUp();
    Show(kIdent2Page);
    EXPECT_EQ(Variant(kIdent2FifthValue), c.variant);
    EXPECT_EQ(Row(10), c.row);
  }
  OptionsDat.SetValue(kEngineSection, kKeyEngineText, had ? kept : "");
}

// A page 20 whose second-mode date the test sets.
class DatedPage : public CduPage, public NavDataDate {
 public:
  // Hands back whatever the test last stored, so a new date needs no new page object.
  CduPageDate SecondModeDate() const override { return date; }
  CduPageDate date;
};

TEST_F(IdentPagesTest, IdentificationLinesFollowTheOptions) {
  DatedPage page20;
  StartUp();
  fmc->pageManager.services.navDataDate = &page20;
  Show(kIdentPage);
  struct Case {
    int level;
    bool textA, textB, numbers, dateFormat;
    int month;
    const char* modelLine;
    int ratingLabel;
    const char* rating;
    const char* date;  // null: none
  };
  // Months count from zero: 1 is FEB and 11 is DEC, while -1 and 12 are out of range and give no
  // date. The GPS suffix comes from textA at level 90 and from textB at level 110; level 95 reads
  // FMC STANDARD even with both set. The rating label is variant 2 at levels 30 and 60 and 0 from
  // 65 up.
  const Case cases[] = {
      {30, false, false, false, false, -1, "FMC LEVEL 30", 2, "22K", nullptr},
      {60, false, false, true, false, 1, "FMC LEVEL 60", 2, "22.0K", "09FEB26"},
      {65, false, false, false, true, 11, "FMC LEVEL 65", 0, "22K", "DEC09/26"},
      {80, false, false, false, false, 12, "FMC LEVEL 80", 0, "22K", nullptr},
      {90, false, false, false, false, 0, "FMC LEVEL 90", 0, "22K", "09JAN26"},
      {90, true, false, false, false, 0, "FMC LEVEL 90 GPS", 0, "22K", "09JAN26"},
      {100, false, false, false, false, 0, "FMC LEVEL 100", 0, "22K", "09JAN26"},
      {110, false, false, false, false, 0, "FMC LEVEL 110", 0, "22K", "09JAN26"},
      {110, false, true, false, false, 0, "FMC LEVEL 110 GPS", 0, "22K", "09JAN26"},
      {120, false, false, false, false, 0, "FMC LEVEL 120", 0, "22K", "09JAN26"},
      {95, true, true, false, false, 0, "FMC STANDARD", 0, "22K", "09JAN26"},
  };
  for (const Case& c : cases) {
    fmc->options.programLevel = static_cast<uint8_t>(c.level);
    fmc->options.optionSetE[7] = c.textA;
    fmc->options.optionSetF[0] = c.textB;
    fmc->options.optionSetC[3] = c.numbers;
    fmc->options.optionSetC[2] = c.dateFormat;
    // The order is month, day, year; {1, 9, 2026} shows as 09FEB26, and {11, 9, 2026} with the
    // other date format as DEC09/26.
    page20.date = {c.month, 9, 2026};
    Frames(1);
    EXPECT_EQ(TagText(kIdentTagModelLine), c.modelLine) << c.level;
    EXPECT_EQ(Variant(kIdentTagRatingLabel), c.ratingLabel) << c.level;
    EXPECT_EQ(TagText(kIdentTagRating), c.rating) << c.level;
    EXPECT_EQ(Variant(kIdentTagDefinedDate), c.date ? 2 : 1) << c.level;
    if (c.date) {
      EXPECT_EQ(TagText(kIdentTagDefinedDate), c.date) << c.level;
    }
  }
}

TEST_F(IdentPagesTest, ARangeThatDoesNotReadIsNotShown) {
  StartUp();
  TextCopy(NdbDatabase.cycle1Date, "**");
  Show(kIdentPage);
  EXPECT_EQ(Variant(kIdentTagActiveRange), 0);
  // The second range still reads, yet it is hidden too: an unreadable active range blanks both
  // lines.
  EXPECT_EQ(Variant(kIdentTagOtherRange), 0);
  // Only the other one unreadable: the active one shows alone.
  TextCopy(NdbDatabase.cycle1Date, "26NOV23DEC26");
  TextCopy(NdbDatabase.cycle2Date, "XYZ");
  Frames(1);
  EXPECT_EQ(TagText(kIdentTagActiveRange), "NOV26DEC23/26");
  EXPECT_EQ(Variant(kIdentTagOtherRange), 0);
}

TEST(DateRangeText, ReadsBothFormsAndPutsOneInPlaceOfWhatDoesNotFit) {
  // Needed just for its month names, so no FMC is started.
  CPAGEMGR manager;
  struct Case {
    const char* text;
    const char* shown;  // null: does not read
  };
  // A part that is missing or out of range becomes 1 or JAN: in "00NOV32DEC26" days 0 and 32 both
  // turn into 01, and "12" is taken as the first day with the rest filled in. The year takes two
  // digits, so "126" gives 12. An empty text reads as all ones, but blanks, asterisks or an
  // unknown month name at the start do not read.
  const Case cases[] = {
      {"26NOV23DEC26", "NOV26DEC23/26"},
      {"NOV26DEC23/26", "NOV26DEC23/26"},
      {"nov26dec23/26", "NOV26DEC23/26"},
      {"26 11 23 12 26", "NOV26DEC23/26"},
      {"", "JAN01JAN01/01"},
      {"12", "JAN12JAN01/01"},
      {"00NOV32DEC26", "NOV01DEC01/26"},
      {"26XYZ23DEC26", "JAN26DEC23/26"},
      {"26NOV23DEC126", "NOV26DEC23/12"},
      {"XYZ26DEC23/26", nullptr},
      {"**", nullptr},
      {"  ", nullptr},
  };
  for (const Case& c : cases) {
    // Filled beforehand to show that a failed call empties the buffer and does not leave the old
    // text in it.
    char out[25] = "unchanged";
    EXPECT_EQ(NormaliseDateRange(c.text, manager.monthNames, out, sizeof out), c.shown != nullptr) << c.text;
    EXPECT_STREQ(out, c.shown ? c.shown : "") << c.text;
    if (!c.shown) continue;
    // The shown form reads back to the same five numbers.
    DateRange first, again;
    ASSERT_TRUE(ReadDateRange(c.text, manager.monthNames, &first));
    ASSERT_TRUE(ReadDateRange(out, manager.monthNames, &again));
    // The numbers are compared and not the texts, so a day-first and a month-first spelling of one
    // range count as equal.
    EXPECT_EQ(std::tie(first.firstDay, first.firstMonth, first.secondDay, first.secondMonth, first.year),
              std::tie(again.firstDay, again.firstMonth, again.secondDay, again.secondMonth, again.year))
        << c.text;
  }
}

TEST_F(IdentPagesTest, AFunctionKeyReachesThePageInItsFrameAndThePageItOpensInTheNext) {
  StartUp();
  Show(kIdentPage);
  Spy<CPAGE00>(kIdentPage);
  Spy<CPAGE29>(kIdent2Page);
  // The key code is set by hand, not through Press, so that the test decides which frame sees the
  // key and can look at the calls between frames.
  keys.keyCode = static_cast<int32_t>(Function(15));
  Frames(1);
  keys.keyCode = 0;
  Frames(1);
  // After two frames just the key event has arrived. The third frame brings the page change, with
  // the old page told it is left before the new one is told it is shown.
  EXPECT_EQ(calls, (std::vector<PageCall>{{kIdentPage, kPageFunctionKey, 0}}));
  Frames(1);
  EXPECT_EQ(calls, (std::vector<PageCall>{{kIdentPage, kPageFunctionKey, 0},
                                          {kIdentPage, kPageLeft, 0},
                                          {kIdent2Page, kPageShown, 0}}));
  EXPECT_EQ(Page(), kIdent2Page);
  EXPECT_EQ(Variant(kIdentTagPageNumber), 3);  // drawn as it is shown
}

}  // namespace
