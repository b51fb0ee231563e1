// The committed screens of page states as the FMC's pages draw them
// (data/cdu/screens/scenarios/): each file's first line is the key script
// that leads there from start-up on the sample data set, the rest what the
// left CDU shows then. A change to a page's drawing, its page file or the
// engine that changes one of these screens shows in review. With
// TARVEN_WRITE_SCREENS set the test writes the files instead.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "build_paths.h"
#include "page_screen.h"
#include "page_source.h"
#include "pages_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kScenarioLine = "scenario --keys ";

fs::path ScenarioFolder() { return fs::path(TARVEN_DATA) / "cdu" / "screens" / "scenarios"; }

std::vector<std::string> ScenarioNames() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(ScenarioFolder(), ec))
    if (e.path().extension() == ".txt") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

class ScenarioScreensTest : public PagesTest, public ::testing::WithParamInterface<std::string> {
 protected:
  // The left CDU's screen as the screen files show it.
  std::string Dump() {
    const SMcdu& c = fmc->Engine(0);
    return "page " + std::to_string(c.currentPage) + " " + c.pages[c.currentPage].name + "\n" +
           DumpScreen(c.characters, c.attributes, c.screenRows, c.screenColumns);
  }
};

TEST_P(ScenarioScreensTest, ShowsItsCommittedScreen) {
  const fs::path file = ScenarioFolder() / (GetParam() + ".txt");
  const std::string text = ReadText(file.string());
  const std::string first = text.substr(0, text.find('\n'));
  ASSERT_EQ(first.rfind(kScenarioLine, 0), 0u) << first;
  const std::vector<std::string> words = SplitCommandLine(first.substr(std::string(kScenarioLine).size()));
  ASSERT_EQ(words.size(), 1u) << "one quoted key script";
  std::vector<int> codes;
  std::string error;
  ASSERT_TRUE(KeyScriptCodes(words[0], codes, error)) << error;

  StartUp();
  for (int code : codes) Press(code);
  Frames(2);
  const std::string shown = first + "\n" + Dump();
  if (std::getenv("TARVEN_WRITE_SCREENS")) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << shown;
    return;
  }
  EXPECT_EQ(shown, text);
}

INSTANTIATE_TEST_SUITE_P(Bundled, ScenarioScreensTest, ::testing::ValuesIn(ScenarioNames()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           std::string name;
                           for (char ch : param.param)
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

// The page states the screens keep in view.
TEST(ScenarioScreens, TheFolderHoldsTheStatesReviewersLookAt) {
  const std::vector<std::string> names = ScenarioNames();
  for (const char* wanted : {"LEGS-DISCONTINUITY", "LEGS-MODIFIED", "LEGS-MESSAGE-OVER-ENTRY"})
    EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
}

}  // namespace
