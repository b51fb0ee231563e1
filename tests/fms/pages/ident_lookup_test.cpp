// The identifier lookup and page 19: which records an identifier names by
// the kind asked for, the results for one and two identifiers, the list
// sorted nearest first, the choice handed back to the page that asked, the
// page keys and the kind labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fms/pages/ident_lookup.h"
#include "ndb/finders.h"
#include "ndb/store.h"
#include "ndb/store_builder.h"
#include "pages_fixture.h"
#include "support/ndb_reset.h"

namespace {

// The page that asks for a lookup in these tests (no handler of its own).
constexpr int kAskingPage = 12;

class IdentLookupTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    env.latitude = 47.0;
    env.longitude = 8.0;
    StartUp();
    fmc->options.programLevel = 100;  // every kind label shows
    ResetNdbDatabase();
  }
  void TearDown() override {
    PagesTest::TearDown();
    ResetNdbDatabase();
  }
  // The store: what a test added, and a few records of other identifiers.
  void Build() {
    b.Add(NdbMakeVhf("ABD", "LS", 47.2f, 8.2f, 113.0f, "VD"));
    b.Add(NdbMakeWaypoint("ABCDE", "LS", 47.1f, 8.1f));
    ASSERT_TRUE(b.Build());
  }
  PilotWaypoint* AddPilot(uint8_t kind, const char* ident, float lat, float lon) {
    PilotWaypoint* w = fmc->planManager.AllocPilotWaypoint(kind);
    TextCopy(w->ident, ident);
    w->latitude = lat;
    w->longitude = lon;
    return w;
  }
  CPAGE19& Lookup() { return *IdentLookup(*fmc); }
  CduPageState& State(int cdu = 0) { return cdu ? fmc->pageManager.rightState : fmc->pageManager.leftState; }
  uint8_t Find(const char* ident, char kind, const char* ident2 = nullptr, char kind2 = 0) {
    kindOut = 0;
    recordOut = nullptr;
    return Lookup().FindIdentCandidates(Context(lookupCdu), ident, kind, ident2, kind2, &kindOut, &recordOut);
  }
  // The kind letters and records of a candidate list.
  std::string Kinds(int list) {
    std::string out;
    for (int i = 0; i < kCduIdentCandidates && !State().identCandidates[i][list].IsNull(); ++i)
      out += static_cast<char>(State().identCandidateKinds[i][list]);
    return out;
  }
  const NdbRecord* Candidate(int i, int list = 0) {
    return fmc->planManager.Record(State().identCandidates[i][list]);
  }
  // Fields of a packed record, by value.
  float Frequency(const NdbRecord* r) { return reinterpret_cast<const NdbVhf*>(r)->frequency; }
  uint32_t NearbyDistance(const NdbRecord* r) { return reinterpret_cast<const NdbVhf*>(r)->nearbyDistance; }
  const NdbRecord* Result(int list) { return fmc->planManager.Record(State().identResult[list]); }
  // The asking page shows page 19 as a calling page does.
  void AskOnPage19() {
    State().identReturnPage = kAskingPage;
    fmc->leftCdu.ShowPage(kSelectPage);
    Frames(2);
  }

  NdbStoreBuilder b{NdbDatabase};
  int lookupCdu = 0;  // the CDU Find looks up on
  char kindOut = 0;
  const NdbRecord* recordOut = nullptr;
};

TEST_F(IdentLookupTest, APilotWaypointAndAVorOfOneNameAreChosenOnPage19) {
  b.Add(NdbMakeVhf("ABC", "LS", 47.1f, 8.1f, 116.8f, "VD"));
  Build();
  const PilotWaypoint* pilot = AddPilot('E', "ABC", 48.0f, 9.0f);
  const NdbVhf* vor = NDBfindVhf("ABC", nullptr);
  // The asking page sees the choice when it is shown again.
  const NdbRecord* seen = nullptr;
  fmc->pageManager.Bind(kAskingPage, &recorder, [&](CduPageEvent e, const PageContext& c) {
    if (e == kPageShown) seen = c.fmc.planManager.Record(c.state.identResult[0]);
  });
  Show(kAskingPage);

  EXPECT_EQ(Find("ABC", kIdentAnyKind), kIdentSeveral);
  EXPECT_EQ(Kinds(0), "ED");  // the pilot waypoint first, before sorting
  EXPECT_EQ(Candidate(0), reinterpret_cast<const NdbRecord*>(pilot));
  EXPECT_EQ(State().identStatus[0], kIdentStatusSeveral);
  EXPECT_EQ(recordOut, nullptr);

  AskOnPage19();
  ASSERT_EQ(Page(), kSelectPage);
  EXPECT_EQ(State().identCount, 2);
  EXPECT_EQ(Kinds(0), "DE");  // nearest first
  EXPECT_EQ(Row(0), " SELECT DESIRED WPT  1/1");
  EXPECT_EQ(Row(1), "VOR/DME           116.80");
  EXPECT_EQ(Row(2), "ABC    N47'06.0E008'06.0");
  EXPECT_EQ(Row(3), "FIX");
  EXPECT_EQ(Row(4), "ABC    N48'00.0E009'00.0");
  EXPECT_EQ(Row(5), "");

  seen = nullptr;
  Press(LineKey(1));
  EXPECT_EQ(Page(), kAskingPage);
  EXPECT_EQ(seen, reinterpret_cast<const NdbRecord*>(vor));
  EXPECT_EQ(State().identResultKind[0], 'D');
  EXPECT_EQ(Result(1), nullptr);
  // Leaving page 19 empties the lists; the result stays for the page.
  EXPECT_EQ(Kinds(0), "");
  EXPECT_EQ(Result(0), reinterpret_cast<const NdbRecord*>(vor));
}

TEST_F(IdentLookupTest, TheKindAskedForChoosesWhereToLook) {
  b.Add(NdbMakeVhf("ABC", "LS", 47.1f, 8.1f, 116.8f, "VD"));
  b.Add(NdbMakeAdf("ABC", "LS", 47.2f, 8.1f, 375.0f));
  b.Add(NdbMakeWaypoint("ABC", "LS", 47.3f, 8.1f));
  b.Add(NdbMakeAirport("ABC", "LS", 47.4f, 8.1f));
  b.Add(NdbMakeAirport("LSXZ", "LS", 47.0f, 8.0f));
  Build();
  // An ILS of the same name at the nearest airport.
  NdbAirport* airport = NDBfindAirport("LSXZ", nullptr);
  NdbIls ils[2] = {NdbMakeIls("ABC", "RW14", 110.5f, 47.0f, 8.0f),
                   NdbMakeIls("IZZ", "RW32", 111.1f, 47.0f, 8.0f)};
  for (NdbIls& i : ils) i.airport = NdbDatabase.arena.RefOf(airport);
  const auto placed = NdbPlaceList(NdbDatabase, ils, 2);
  airport->ils = placed.ref;
  airport->ilsCount = placed.count;
  NdbDatabase.nearby.nearestAirport = airport;
  AddPilot('E', "ABC", 46.0f, 7.0f);
  AddPilot('L', "ABC", 46.5f, 7.0f);
  AddPilot('L', "ABX", 46.5f, 7.0f);

  struct Case {
    char kind;
    uint8_t result;
    const char* kinds;  // of the list when several, of the result when one
  };
  const Case cases[] = {
      {kIdentAnyKind, kIdentSeveral, "ELIDEBA"},
      {kIdentPilotOnly, kIdentSeveral, "EL"},
      {'E', kIdentSeveral, "EE"},
      {'D', kIdentSeveral, "ID"},
      {'I', kIdentSeveral, "ID"},
      {'B', kIdentUnique, "B"},
      {'A', kIdentUnique, "A"},
      {'L', kIdentUnique, "L"},
      {'X', kIdentNotFound, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Find("ABC", c.kind), c.result) << c.kind;
    if (c.result == kIdentSeveral) {
      EXPECT_EQ(Kinds(0), c.kinds) << c.kind;
      continue;
    }
    // Settled at once: the lists are empty, the answer in the out arguments.
    EXPECT_EQ(Kinds(0), "") << c.kind;
    EXPECT_EQ(std::string(kindOut ? 1 : 0, kindOut), c.kinds) << c.kind;
    EXPECT_EQ(recordOut != nullptr, c.result == kIdentUnique) << c.kind;
    if (recordOut) {
      EXPECT_STREQ(recordOut->ident, "ABC") << c.kind;
    }
  }
  EXPECT_EQ(recordOut, nullptr);
}

TEST_F(IdentLookupTest, RecordsOfOneNameApartInTheirBucketAreAllFound) {
  b.Add(NdbMakeVhf("ABC", "K1", 47.1f, 8.1f, 116.8f));
  b.Add(NdbMakeVhf("ABE", "K1", 47.2f, 8.1f, 116.9f));
  b.Add(NdbMakeVhf("ABC", "K2", 30.0f, 8.1f, 117.0f));
  Build();
  EXPECT_EQ(Find("ABC", 'D'), kIdentSeveral);
  EXPECT_EQ(Kinds(0), "DD");
  EXPECT_EQ(Frequency(Candidate(1)), 117.0f);
}

TEST_F(IdentLookupTest, ResultsForOneAndTwoIdentifiers) {
  b.Add(NdbMakeVhf("ABC", "LS", 47.1f, 8.1f, 116.8f));
  b.Add(NdbMakeWaypoint("ABC", "LS", 47.3f, 8.1f));
  b.Add(NdbMakeWaypoint("ONE", "LS", 47.3f, 8.1f));
  Build();
  struct Case {
    const char* first;
    const char* second;
    uint8_t result;
    uint8_t status0, status1;
  };
  const Case cases[] = {
      {"ONE", nullptr, kIdentUnique, 0, 0},  {"ONE", "", kIdentUnique, 0, 0},
      {"ONE", "ONE", kIdentUnique, 0, 0},    {"NONE", nullptr, kIdentNotFound, 1, 0},
      {"ONE", "NONE", kIdentNotFound, 0, 1}, {"ONE", "ABC", kIdentSeveral, 0, 2},
      {"NONE", "ABC", kIdentSeveral, 1, 2},  {"ABC", "ONE", kIdentSeveral, 2, 0},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.first) + "/" + (c.second ? c.second : "-");
    EXPECT_EQ(Find(c.first, 0, c.second, 0), c.result) << what;
    EXPECT_EQ(State().identStatus[0], c.status0) << what;
    EXPECT_EQ(State().identStatus[1], c.status1) << what;
    // A unique identifier has its result whatever the other one's status.
    const NdbRecord* one = reinterpret_cast<const NdbRecord*>(NDBfindWaypoint("ONE", nullptr));
    if (c.status0 == 0) {
      EXPECT_EQ(Result(0), one) << what;
    }
    if (c.second && *c.second && c.status1 == 0) {
      EXPECT_EQ(Result(1), one) << what;
    }
    if (c.result == kIdentUnique) {
      EXPECT_EQ(recordOut, one) << what;
    }
    if (c.result != kIdentSeveral) {
      EXPECT_EQ(Kinds(0) + Kinds(1), "") << what;
    }
  }

  // No identifier, or nowhere to put the answer: nothing is searched and
  // nothing changes.
  ASSERT_EQ(Find("ABC", 0), kIdentSeveral);
  const NdbRecord* out = nullptr;
  char kind = 0;
  EXPECT_EQ(Lookup().FindIdentCandidates(Context(), nullptr, 0, nullptr, 0, &kind, &out), kIdentNoRequest);
  EXPECT_EQ(Lookup().FindIdentCandidates(Context(), "", 0, nullptr, 0, &kind, &out), kIdentNoRequest);
  EXPECT_EQ(Lookup().FindIdentCandidates(Context(), "ONE", 0, nullptr, 0, nullptr, &out), kIdentNoRequest);
  EXPECT_EQ(Lookup().FindIdentCandidates(Context(), "ONE", 0, nullptr, 0, &kind, nullptr), kIdentNoRequest);
  EXPECT_EQ(Kinds(0), "DE");
}

TEST_F(IdentLookupTest, WithTheFirstIdentifierUniquePage19SettlesOnlyTheSecond) {
  b.Add(NdbMakeVhf("ABC", "LS", 47.1f, 8.1f, 116.8f));
  b.Add(NdbMakeWaypoint("ABC", "LS", 47.3f, 8.1f));
  b.Add(NdbMakeWaypoint("ONE", "LS", 47.3f, 8.1f));
  Build();
  Show(kAskingPage);
  ASSERT_EQ(Find("ONE", 0, "ABC", 0), kIdentSeveral);
  AskOnPage19();
  ASSERT_EQ(Page(), kSelectPage);
  EXPECT_EQ(State().identListIndex, 1);
  EXPECT_EQ(Row(2).substr(0, 3), "ABC");
  Press(LineKey(7));  // the right key of the first row
  EXPECT_EQ(Page(), kAskingPage);
  EXPECT_EQ(Result(0), reinterpret_cast<const NdbRecord*>(NDBfindWaypoint("ONE", nullptr)));
  EXPECT_EQ(Result(1), reinterpret_cast<const NdbRecord*>(NDBfindVhf("ABC", nullptr)));
}

TEST_F(IdentLookupTest, SortingKeepsEqualDistancesInOrderAndNeverWritesTheRecords) {
  NdbVhf first = NdbMakeVhf("ABC", "K1", 47.5f, 8.5f, 116.8f);
  NdbVhf second = NdbMakeVhf("ABC", "K2", 47.5f, 8.5f, 117.0f);
  first.nearbyDistance = second.nearbyDistance = 4321;  // the nearby sets' own value
  b.Add(first);
  b.Add(second);
  b.Add(NdbMakeVhf("ABC", "K3", 47.01f, 8.0f, 118.0f));
  Build();
  Show(kAskingPage);
  ASSERT_EQ(Find("ABC", 'D'), kIdentSeveral);
  AskOnPage19();
  std::vector<float> order;
  for (int i = 0; i < 3; ++i) order.push_back(Frequency(Candidate(i)));
  EXPECT_EQ(order, (std::vector<float>{118.0f, 116.8f, 117.0f}));
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(NearbyDistance(Candidate(i)), Frequency(Candidate(i)) == 118.0f ? 0u : 4321u) << i;
}

TEST_F(IdentLookupTest, PageKeysStepThroughMoreThanSixCandidates) {
  for (int i = 0; i < 35; ++i) b.Add(NdbMakeWaypoint("ABC", "LS", 47.0f + 0.05f * i, 8.0f));
  Build();
  Show(kAskingPage);
  ASSERT_EQ(Find("ABC", 'E'), kIdentSeveral);
  EXPECT_EQ(Kinds(0).size(), 30u);  // more are left out
  AskOnPage19();
  EXPECT_EQ(State().identCount, 30);
  EXPECT_EQ(TagText(kSelectTagPageNumber), "1/5");
  struct Case {
    int function;
    int firstRow;
  };
  for (const Case& c : {Case{15, 6}, Case{15, 12}, Case{14, 6}, Case{14, 0}, Case{14, 24}, Case{15, 0}}) {
    Press(Function(c.function));
    EXPECT_EQ(State().identFirstRow, c.firstRow) << c.function;
    EXPECT_EQ(TagText(kSelectTagPageNumber), std::to_string(c.firstRow / 6 + 1) + "/5") << c.function;
  }
  Press(Function(14));  // the last page holds rows 24-29
  Press(LineKey(6));
  EXPECT_EQ(Page(), kAskingPage);
  EXPECT_FLOAT_EQ(Result(0)->latitude, 47.0f + 0.05f * 29);
}

TEST_F(IdentLookupTest, SixCandidatesNeedNoPageKeysAndEmptyRowsChooseNothing) {
  for (int i = 0; i < 6; ++i) b.Add(NdbMakeWaypoint("ABC", "LS", 47.0f + 0.05f * i, 8.0f));
  b.Add(NdbMakeWaypoint("XYZ", "LS", 47.0f, 8.0f));
  Build();
  Show(kAskingPage);
  ASSERT_EQ(Find("ABC", 'E'), kIdentSeveral);
  AskOnPage19();
  Press(Function(15));
  EXPECT_EQ(State().identFirstRow, 0);
  EXPECT_EQ(TagText(kSelectTagPageNumber), "1/1");

  // Two candidates: the rows below them, and a pilot waypoint deleted while
  // the page is shown, choose nothing.
  const PilotWaypoint* pilot = AddPilot('E', "XYZ", 48.0f, 8.0f);
  Show(kAskingPage);
  ASSERT_EQ(Find("XYZ", 'E'), kIdentSeveral);
  AskOnPage19();
  fmc->planManager.FreePilotWaypoint(pilot);
  for (int key : {3, 12, 2}) {
    Press(LineKey(key));
    EXPECT_EQ(Page(), kSelectPage) << key;
    EXPECT_EQ(Result(0), nullptr) << key;
  }
  Frames(1);
  EXPECT_EQ(Row(4), "");  // its row empty in the next frame
}

TEST_F(IdentLookupTest, KindLabelsOfTheCandidates) {
  Build();
  struct Case {
    char kind;
    const char* classText;
    const char* label;
  };
  const Case cases[] = {
      {'A', "", "AIRPORT"},   {'E', "", "WAYPOINT"}, {'B', "", "NDB"},      {'I', "", "ILS"},
      {'D', "VD", "VOR/DME"}, {'D', "VT", "VORTAC"}, {'D', "VM", "VORTAC"}, {'D', "VH", "VOR"},
      {'D', "HD", "DME"},     {'D', "HT", "TACAN"},  {'D', "HM", "TACAN"},  {'D', "HH", "FIX"},
      {'D', "", "FIX"},       {'X', "", "FIX"},
  };
  for (int level : {31, 30}) {
    fmc->options.programLevel = static_cast<uint8_t>(level);
    for (const Case& c : cases) {
      NdbVhf record = NdbMakeVhf("ABC", "LS", 47.0f, 8.0f, 116.8f, c.classText);
      const int label = Lookup().LabelOf(*fmc, reinterpret_cast<const NdbRecord*>(&record), c.kind);
      EXPECT_STREQ(kSelectLabels[label], level > 30 ? c.label : "FIX") << c.kind << c.classText << level;
    }
  }
  // A pilot-defined waypoint of any kind.
  fmc->options.programLevel = 100;
  const PilotWaypoint* pilot = AddPilot('D', "ABC", 47.0f, 8.0f);
  EXPECT_STREQ(kSelectLabels[Lookup().LabelOf(*fmc, reinterpret_cast<const NdbRecord*>(pilot), 'D')], "FIX");
}

TEST_F(IdentLookupTest, EachCduSettlesItsOwnLookup) {
  b.Add(NdbMakeVhf("ABC", "LS", 47.1f, 8.1f, 116.8f));
  b.Add(NdbMakeWaypoint("ABC", "LS", 47.3f, 8.1f));
  Build();
  lookupCdu = 1;
  ASSERT_EQ(Find("ABC", 0), kIdentSeveral);
  EXPECT_EQ(Kinds(0), "");  // the left CDU's lists are untouched
  lookupCdu = 0;
  EXPECT_EQ(State(1).identStatus[0], kIdentStatusSeveral);
  // Initialisation empties lists and results.
  fmc->pageManager.Init(1, fmc.get());
  for (int cdu : {0, 1}) {
    EXPECT_TRUE(State(cdu).identCandidates[0][0].IsNull()) << cdu;
    EXPECT_EQ(+State(cdu).identReturnPage, 0) << cdu;
  }
}

}  // namespace
