// Saved route files: the reader and writers of the file forms, the file
// store (list, save, load, delete) on a folder of its own, the route page's
// saving dialogue and name look-up, and pages 15 and 62.
#include "fms/pages/saved_routes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "build_paths.h"
#include "exec/shell_settings.h"
#include "fms/pages/route_file.h"
#include "fms/pages/route_page.h"
#include "ndb/finders.h"
#include "ndb/store.h"
#include "pages_fixture.h"
#include "support/temp_dir.h"

namespace {

std::string Company(const std::string& name, const std::vector<std::string>& elements,
                    const std::string& count = "") {
  std::string s = "TRVROUTE2\n" + name + ",LSXC,LS,-1,LSXA,LS,-1,0," +
                  (count.empty() ? std::to_string(elements.size()) : count) + "\n";
  for (const std::string& e : elements) s += e + "\n";
  return s;
}

const std::vector<std::string> kXcxa = {"R0,d,_,D,XCV", "R1,a,UN2,E,XAV", "R2,g,BELM1B,_,_", "R3,j,I14,_,_"};
// The elements of kXcxa under another route name.
std::vector<std::string> Named(const std::string& name) {
  std::vector<std::string> out;
  for (const std::string& e : kXcxa) out.push_back(name + e.substr(1));
  return out;
}
int32_t IntAt(const uint8_t* p) {
  int32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

TEST(RouteFiles, TheThreeFormsRead) {
  RouteFileContents f;
  std::string problem;
  ASSERT_EQ(ParseRouteFile(Company("R", kXcxa), &f, &problem), RouteFileParse::kOk) << problem;
  EXPECT_EQ(f.form, RouteFileForm::kCompany);
  EXPECT_EQ(f.name, "R");
  EXPECT_EQ(f.origin.ident, "LSXC");
  EXPECT_EQ(f.destination.region, "LS");
  ASSERT_EQ(f.elements.size(), 4u);
  EXPECT_EQ(f.elements[1].kind, 'a');
  EXPECT_STREQ(f.elements[1].text1, "UN2");
  EXPECT_EQ(f.elements[1].letter, 'E');
  EXPECT_STREQ(f.elements[1].text2, "XAV");
  EXPECT_STREQ(f.elements[0].text1, "_");

  ASSERT_EQ(ParseRouteFile("TRVPOINTS2 P1 LSXA,A,47.5,8.5 LSXB,A,47.0,7.9 WPT1,47.2,8.1 XCV,LS,46.9,8.9", &f,
                           &problem),
            RouteFileParse::kOk)
      << problem;
  EXPECT_EQ(f.form, RouteFileForm::kPosition);
  EXPECT_EQ(f.destination.ident, "LSXB");
  EXPECT_FLOAT_EQ(f.origin.latitude, 47.5f);
  EXPECT_EQ(f.pointCount, 2);

  ASSERT_EQ(ParseRouteFile("TRVROUTE1\nOLD LSXA LSXB\n", &f, &problem), RouteFileParse::kOk) << problem;
  EXPECT_EQ(f.form, RouteFileForm::kOld);
  EXPECT_EQ(f.origin.ident, "LSXA");

  EXPECT_EQ(ParseRouteFile("just some notes", &f, &problem), RouteFileParse::kNotRouteFile);
  EXPECT_EQ(ParseRouteFile("", &f, &problem), RouteFileParse::kNotRouteFile);
}

// Every damaged file is refused whole: nothing of it reaches the staging
// copy, and the reason names the fault.
TEST(RouteFiles, DamagedFilesAreRefusedWhole) {
  const std::string longToken(70, 'A');
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  };
  const Case cases[] = {
      {"huge count", Company("R", {}, "4000000000"), "element count"},
      {"count above the limit", Company("R", {}, "201"), "element count"},
      {"negative count", Company("R", {}, "-3"), "element count"},
      {"count not a number", Company("R", {}, "3x"), "element count"},
      {"early end", Company("R", {"R0,d,_,D,XCV"}, "3"), "ends before element 2"},
      {"no header", "TRVROUTE2", "ends before the route header"},
      {"long identifier", Company("R", {"R0,d,_,D,ABCDEFGHIJ"}), "identifier longer"},
      {"long first identifier", Company("R", {"R0,a,UN2345678,E,XAV"}), "identifier longer"},
      {"long kind", Company("R", {"R0,dd,_,D,XCV"}), "kind"},
      {"missing field", Company("R", {"R0,d,_,D"}), "5 fields"},
      {"wrong element name", Company("R", {"Q0,d,_,D,XCV"}), "name and number"},
      {"element after the last", Company("R", {"R0,d,_,D,XCV"}, "0"), "goes on"},
      {"long route name", Company("ELEVENCHARS", {}), "route name"},
      {"long airport", "TRVROUTE2 R,LSXCXX,LS,-1,LSXA,LS,-1,0,0", "airport or region"},
      {"header fields", "TRVROUTE2 R,LSXC,LS,-1,LSXA,LS,-1,0", "9 fields"},
      {"fixed fields", "TRVROUTE2 R,LSXC,LS,5,LSXA,LS,-1,0,0", "fixed fields"},
      {"long token", "TRVROUTE2 " + longToken, "longer than 64"},
      {"point without position", "TRVPOINTS2 P WPT1,47.2", "point 1"},
      {"point off the globe", "TRVPOINTS2 P WPT1,95.0,8.0", "point 1"},
      {"point not a number", "TRVPOINTS2 P WPT1,4x,8.0", "point 1"},
      {"old form short", "TRVROUTE1 OLD LSXA", "ends before the destination"},
      {"too long a file", "TRVROUTE1 OLD LSXA LSXB" + std::string(kRouteFileMaxBytes, ' '), "longer than"},
  };
  for (const Case& c : cases) {
    RouteFileContents f;
    f.name = "KEPT";
    std::string problem;
    EXPECT_EQ(ParseRouteFile(c.text, &f, &problem), RouteFileParse::kDamaged) << c.what;
    EXPECT_NE(problem.find(c.reason), std::string::npos) << c.what << ": " << problem;
    EXPECT_EQ(f.name, "KEPT") << c.what;
    EXPECT_TRUE(f.elements.empty()) << c.what;
  }
}

TEST(RouteFiles, WrittenFilesReadBackAndNamesAreChecked) {
  RouteFileEnd from{"LSXC", "LS"};
  RouteFileEnd to{"LSXA", "LS"};
  const std::vector<NdbRouteElement> elements = {RouteFileElement('k', "ARVO1A", 'D', "ARVOS"),
                                                 RouteFileElement('e', "ARVOS", 0, ""),
                                                 RouteFileElement(0, "", 0, "")};
  RouteFileContents f;
  ASSERT_EQ(ParseRouteFile(WriteCompanyRouteFile("MYRTE", from, to, elements), &f, nullptr),
            RouteFileParse::kOk);
  ASSERT_EQ(f.elements.size(), 3u);
  EXPECT_STREQ(f.elements[0].text2, "ARVOS");
  EXPECT_EQ(f.elements[2].kind, '_');

  RouteFileEnd origin{"LSXA", "", 'A', 47.5f, 8.5f};
  RouteFileEnd destination{"LSXB", "", 'A', 47.0f, 7.9f};
  const std::string points = WritePositionRouteFile(
      "PTS", origin, destination, {{"WPT1", "", 47.25f, 8.125f}, {"XCV", "LS", 46.9f, 8.9f}});
  ASSERT_EQ(ParseRouteFile(points, &f, nullptr), RouteFileParse::kOk) << points;
  EXPECT_EQ(f.pointCount, 2);
  EXPECT_FLOAT_EQ(f.destination.longitude, 7.9f);

  for (const char* good : {"A", "MY-ROUTE", "0123456789"}) EXPECT_TRUE(RouteNameSavable(good)) << good;
  for (const char* bad : {"", "ELEVENCHARS", "MY ROUTE", "A,B", "_", "MY_RTE", "A\tB"})
    EXPECT_FALSE(RouteNameSavable(bad)) << bad;
}

// The FMC with saved route files fitted, its route folder a folder of the test.
class SavedRoutesTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    std::snprintf(UserPaths.routes, sizeof UserPaths.routes, "%s", folder.Str().c_str());
    SetOption("OPTION_D28", "1");
    SetOption("OPTION_D30", "1");
    SetOption("MODEL_NUMBER", "100");
    StartUp();
    ASSERT_TRUE(fmc->options.RouteFilesOption());
    ASSERT_TRUE(fmc->options.RouteFileFormatOption());
  }
  void TearDown() override {
    UserPaths.routes[0] = '\0';
    PagesTest::TearDown();
  }
  CPAGEMGR& Pages() { return fmc->pageManager; }
  void List() { Pages().ListSavedRoutes(folder.Str()); }
  std::vector<std::string> ListedNames() {
    std::vector<std::string> out;
    for (int i = 0; i < Pages().savedRouteCount; ++i) out.emplace_back(Pages().savedRoutes[i].routeName);
    return out;
  }
  FlightPlan& Plan(int k) { return fmc->planSet.plans[k]; }
  std::vector<std::string> Fixes(int k) {
    std::vector<std::string> out;
    const CFPLMGR& mgr = fmc->planManager;
    for (const FlightPlanLeg* l = mgr.Head(&Plan(k)); l && l->kind != kLegEnd; l = mgr.Next(l)) {
      const NdbRecord* f = mgr.FixOf(l);
      out.emplace_back(l->kind == kLegGap ? "--" : f ? std::string(TextView(f->ident)) : "?");
    }
    return out;
  }
  void Route() { Press(Function(kFunctionRoute)); }
  // The bundled sample route files, in the test's folder.
  void CopySamples() {
    for (const char* name : {"route000.rte", "route001.rte"})
      std::filesystem::copy_file(std::string(TARVEN_DATA) + "/routes/" + name, folder / name);
    List();
  }
  TempDir folder{"routes"};
};

TEST_F(SavedRoutesTest, TheListSortsByNameSkipsOtherFilesAndTellsOfDamagedOnes) {
  folder.Write("route005.rte", Company("ZULU", {}));
  folder.Write("route003.rte", Company("ALPHA", {}));
  folder.Write("notes.rte", "nothing of ours");
  folder.Write("other.txt", Company("OTHER", {}));
  folder.Write("longer-name-than-twelve.rte", Company("LONG", {}));
  folder.Write("route007.rte", Company("BROKEN", {}, "99999999"));
  messages.Clear();
  List();
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"ALPHA", "ZULU"}));
  EXPECT_STREQ(Pages().savedRoutes[0].fileName, "route003.rte");
  ASSERT_EQ(messages.Texts().size(), 1u);
  EXPECT_NE(messages.Texts()[0].find("route007.rte is damaged"), std::string::npos) << messages.Texts()[0];

  // At most ten are listed.
  for (int n = 10; n < 22; ++n)
    folder.Write("route0" + std::to_string(n) + ".rte", Company("R" + std::to_string(n), {}));
  List();
  EXPECT_EQ(Pages().savedRouteCount, 10);
}

// Files that cannot be listed are each told once when the trainer starts,
// though the list is built for both CDUs and again at power-up; a file that
// goes bad later is told when the list is next built.
class SavedRoutesAtStartTest : public SavedRoutesTest {
 protected:
  void SetUp() override {
    folder.Write("route001.rte", Company("BROKEN", {}, "99999999"));
    folder.Write("route002.rte", Company("ALSO", {}, "99999999"));
    std::filesystem::create_directories(folder / "route003.rte");
    ASSERT_EQ(mkfifo((folder / "route004.rte").c_str(), 0600), 0);
    folder.Write("route005.rte", Company("GOOD", {}));
    SavedRoutesTest::SetUp();
  }
};

TEST_F(SavedRoutesAtStartTest, EachRefusedFileIsToldOnce) {
  EXPECT_EQ(ListedNames(), std::vector<std::string>{"GOOD"});
  const std::vector<std::string> texts = messages.Texts();
  ASSERT_EQ(texts.size(), 4u) << ::testing::PrintToString(texts);
  for (int n = 1; n <= 4; ++n) {
    const std::string name = "route00" + std::to_string(n) + ".rte";
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [&](const std::string& t) { return t.find(name) != std::string::npos; }),
              1)
        << name;
  }
  messages.Clear();
  List();
  EXPECT_TRUE(messages.Texts().empty());
  folder.Write("route005.rte", Company("GOOD", {}, "99999999"));
  List();
  ASSERT_EQ(messages.Texts().size(), 1u);
  EXPECT_NE(messages.Texts()[0].find("route005.rte is damaged"), std::string::npos);
}

// A new file takes the first number no list entry and no file in the folder
// has: files for 0, 1 and 3 give 2; a file the list does not show (not one
// of ours) keeps its number and its bytes.
TEST_F(SavedRoutesTest, ANewFileTakesTheFirstFreeNumberAndReplacesNothing) {
  folder.Write("route000.rte", Company("A", {}));
  folder.Write("route001.rte", Company("B", {}));
  folder.Write("route003.rte", Company("C", {}));
  List();
  Route();
  Enter("LSXA", 1);
  Enter("LSXB", 7);
  fmc->planManager.SetRouteName(&Plan(1), "NEW");
  Pages().savedRouteTarget = -1;
  ASSERT_TRUE(Pages().SaveRoute(&Plan(1)));
  RouteFileContents f;
  ASSERT_EQ(ParseRouteFile(folder.Read("route002.rte"), &f, nullptr), RouteFileParse::kOk)
      << folder.Read("route002.rte");
  EXPECT_EQ(f.name, "NEW");
  EXPECT_EQ(f.origin.ident, "LSXA");
  EXPECT_EQ(Pages().savedRouteCount, 4);

  // route004.rte is on disk but is no route file: the list does not have it.
  folder.Write("route004.rte", "a note someone kept");
  List();
  fmc->planManager.SetRouteName(&Plan(1), "NEWER");
  ASSERT_TRUE(Pages().SaveRoute(&Plan(1)));
  EXPECT_EQ(folder.Read("route004.rte"), "a note someone kept");
  ASSERT_EQ(ParseRouteFile(folder.Read("route005.rte"), &f, nullptr), RouteFileParse::kOk);
  EXPECT_EQ(f.name, "NEWER");
  // No temporary file stays behind.
  for (const auto& e : std::filesystem::directory_iterator(folder.Path()))
    EXPECT_NE(e.path().filename().string().substr(0, 2), ".~") << e.path();
}

// The sample files load into the sample database's routes: by name on 2L,
// and through page 15 when a company route has the same name.
TEST_F(SavedRoutesTest, ASavedRouteLoadsByNameAndANameClashOpensPage15) {
  CopySamples();
  ASSERT_EQ(ListedNames(), (std::vector<std::string>{"XAXB01", "XCXA02"}));
  Route();
  Enter("XCXA02", 2);
  EXPECT_EQ(Scratchpad(), "");
  EXPECT_EQ(NdbDatabase.Get(Plan(1).origin), NDBfindAirport("LSXC", nullptr));
  EXPECT_EQ(NdbDatabase.Get(Plan(1).destination), NDBfindAirport("LSXA", nullptr));
  EXPECT_STREQ(fmc->planManager.RouteName(&Plan(1)), "XCXA02");
  const std::vector<std::string> fixes = Fixes(1);
  ASSERT_GE(fixes.size(), 3u);
  EXPECT_EQ(fixes[1], "XCV");
  EXPECT_NE(std::find(fixes.begin(), fixes.end(), "XAV"), fixes.end());

  // XAXB01 is a company route and a saved route.
  Enter("XAXB01", 2);
  EXPECT_EQ(Page(), kRouteSourcePage);
  EXPECT_EQ(Scratchpad(), "");
  Frames(1);
  EXPECT_EQ(TagText(kSourceTagCompany), "XAXB01");
  EXPECT_EQ(TagText(kSourceTagSaved), "XAXB01");
  Press(LineKey(3));
  Frames(1);
  EXPECT_EQ(Page(), kRoutePage);
  EXPECT_EQ(NdbDatabase.Get(Plan(1).origin), NDBfindAirport("LSXA", nullptr));
  EXPECT_STREQ(fmc->planManager.RouteName(&Plan(1)), "XAXB01");
  CPAGE15* source = Pages().Find<CPAGE15>();
  EXPECT_TRUE(source->loadedElements.empty()) << "the loaded route is released once built";

  // A name neither has: NOT IN DATA BASE, the route stays.
  Enter("NOSUCH", 2);
  EXPECT_TRUE(Posted(kRouteMsgNotInDatabase));
  EXPECT_STREQ(fmc->planManager.RouteName(&Plan(1)), "XAXB01");
}

// A file damaged after it was listed, or one whose airport the database
// lacks, loads nothing and tells why; a repeated load replaces the last.
TEST_F(SavedRoutesTest, ALoadIsWholeOrNothing) {
  CopySamples();
  CPAGE15* source = Pages().Find<CPAGE15>();
  ASSERT_TRUE(Pages().LoadSavedRoute(folder.Str(), 1));
  EXPECT_EQ(source->loadedElements.size(), 4u);
  ASSERT_TRUE(Pages().LoadSavedRoute(folder.Str(), 0));
  EXPECT_EQ(source->loadedElements.size(), 2u);
  EXPECT_STREQ(source->loadedName, "XAXB01");

  folder.Write("route000.rte", Company("XCXA02", Named("XCXA02"), "9"));
  messages.Clear();
  EXPECT_FALSE(Pages().LoadSavedRoute(folder.Str(), 1));
  EXPECT_STREQ(source->loadedName, "XAXB01");
  ASSERT_EQ(messages.Texts().size(), 1u);
  EXPECT_NE(messages.Texts()[0].find("ends before element 5"), std::string::npos) << messages.Texts()[0];

  folder.Write("route000.rte", "TRVROUTE2 XCXA02,LSZZ,LS,-1,LSXA,LS,-1,0,0");
  messages.Clear();
  EXPECT_FALSE(Pages().LoadSavedRoute(folder.Str(), 1));
  ASSERT_EQ(messages.Texts().size(), 1u);
  EXPECT_NE(messages.Texts()[0].find("names the airport LSZZ"), std::string::npos) << messages.Texts()[0];
}

// The saving dialogue of page 8: 5L offers it, 2L takes a name (refused
// with INVALID ENTRY when the file cannot hold it), 5L saves, a name in use
// gives DUPLICATE ROUTE NAME, 6L cancels.
TEST_F(SavedRoutesTest, TheRoutePageSavesTheRouteUnderAName) {
  CopySamples();
  Route();
  Enter("XCXA02", 2);
  Frames(1);
  Press(LineKey(5));
  Frames(1);
  EXPECT_EQ(Variant(kRouteTagRouteName), 3);
  EXPECT_EQ(Variant(kRouteTagLeftPrompt), 1);
  // A blank would split the file's tokens (the separator and the no-value
  // mark cannot be typed; the reader's tests hold them).
  Enter("MY RTE", 2);
  EXPECT_TRUE(Posted(kRouteMsgInvalidEntry));
  EXPECT_EQ(Scratchpad(), "MY RTE");
  EXPECT_EQ(Variant(kRouteTagRouteName), 3);
  ClearScratchpad();
  Enter("XAXB01", 2);
  Press(LineKey(5));
  EXPECT_TRUE(Posted(kRouteMsgDuplicateName));
  EXPECT_FALSE(std::filesystem::exists(folder / "route002.rte"));
  ClearScratchpad();
  Enter("MINE", 2);
  EXPECT_EQ(TagText(kRouteTagRouteName), "MINE");
  Press(LineKey(5));
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"MINE", "XAXB01", "XCXA02"}));
  RouteFileContents f;
  ASSERT_EQ(ParseRouteFile(folder.Read("route002.rte"), &f, nullptr), RouteFileParse::kOk);
  EXPECT_EQ(f.origin.ident, "LSXC");
  // What was saved loads back into the same route.
  const std::vector<std::string> before = Fixes(1);
  Enter("MINE", 2);
  EXPECT_EQ(Scratchpad(), "");
  EXPECT_EQ(Fixes(1), before);

  Press(LineKey(5));
  Press(LineKey(6));
  Frames(1);
  EXPECT_NE(Variant(kRouteTagLeftPrompt), 1);
  EXPECT_NE(Variant(kRouteTagRouteName), 3);
}

TEST_F(SavedRoutesTest, TenSavedRoutesOfferNoFurtherSave) {
  for (int n = 0; n < 10; ++n)
    folder.Write("route00" + std::to_string(n) + ".rte", Company("R" + std::to_string(n), {}));
  List();
  Route();
  Enter("LSXA", 1);
  Enter("LSXB", 7);
  Enter("XAV", 10);
  Frames(1);
  Press(LineKey(5));
  Frames(1);
  EXPECT_NE(Variant(kRouteTagRouteName), 3);
}

// Page 62: five names a page, page counts, DELETE removes the entry of its
// line on the page shown.
TEST_F(SavedRoutesTest, TheListPageShowsFiveAPageAndDeletes) {
  Show(kRouteFilesPage);
  Frames(1);
  EXPECT_EQ(IntAt(Tag(kFilesTagPageCount) + 1), 1);
  EXPECT_EQ(Variant(kFilesTagMarker), 2);
  EXPECT_EQ(Variant(kFilesTagMarker + 1), 3);
  for (int n = 0; n < 6; ++n)
    folder.Write("route00" + std::to_string(n) + ".rte", Company("R" + std::to_string(n), {}));
  List();
  Show(kRouteFilesPage);
  Frames(1);
  EXPECT_EQ(IntAt(Tag(kFilesTagPageCount) + 1), 2);
  EXPECT_EQ(TagText(kFilesTagName + 4), "R4");
  Press(Function(kFunctionNextPage));
  Frames(1);
  EXPECT_EQ(IntAt(Tag(kFilesTagPage) + 1), 2);
  EXPECT_EQ(TagText(kFilesTagName), "R5");
  EXPECT_EQ(Variant(kFilesTagName + 1), 0);
  EXPECT_EQ(Variant(kFilesTagMarker + 1), 3);
  Press(kDelete);
  Press(LineKey(1));
  EXPECT_FALSE(std::filesystem::exists(folder / "route005.rte"));
  EXPECT_EQ(Pages().savedRouteCount, 5);
  Frames(1);
  EXPECT_EQ(IntAt(Tag(kFilesTagPage) + 1), 1);
  EXPECT_EQ(IntAt(Tag(kFilesTagPageCount) + 1), 1);
}

// A list that changed after page 62 read it (a save on the other CDU):
// DELETE removes only the route shown on the line, never another one.
TEST_F(SavedRoutesTest, DeleteNeverRemovesARouteTheLineDoesNotShow) {
  folder.Write("route001.rte", Company("R1", {}));
  List();
  Show(kRouteFilesPage);
  Frames(1);
  ASSERT_EQ(TagText(kFilesTagName), "R1");
  folder.Write("route000.rte", Company("A0", {}));
  List();  // A0 now sorts first
  Press(kDelete);
  Press(LineKey(1));
  EXPECT_TRUE(std::filesystem::exists(folder / "route000.rte")) << "A0 was not on the line";
  EXPECT_TRUE(std::filesystem::exists(folder / "route001.rte")) << "the line's route waits for a fresh look";
  Frames(1);
  EXPECT_EQ(TagText(kFilesTagName), "A0");
}

}  // namespace
