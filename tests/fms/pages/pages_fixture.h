#pragma once
// The FMC on the bundled page list and page files, with a CDU key block and
// a recorder of page events.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "exec/config_file.h"
#include "fmc_fixture.h"
#include "fms/pages/altn_page.h"
#include "io/cshwcdu_output.h"

// One page event as a handler received it.
struct PageCall {
  int page;
  int event;
  int cdu;  // served CDU
  bool operator==(const PageCall&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const PageCall& c) {
  return os << "{" << c.page << ", " << c.event << ", " << c.cdu << "}";
}

// A page object with the values the page manager reads, set by the test.
class TestPage : public CduPage {
 public:
  bool ExecModified() const override { return modified; }
  float SelectedPerformanceValue() const override { return performance; }
  float RouteOffsetValue() const override { return offset; }
  bool LegCourseContinues(const FlightPlanLeg&) const override { return continues; }

  bool modified = false;
  float performance = kPageNoPerformanceValue;
  float offset = kPageNoOffset;
  bool continues = false;
};

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class PagesTest : public FmcTest {
 protected:
  void SetUp() override {
    FmcTest::SetUp();
    // The bundled page list over the bundled page files; pages without a
    // source are empty.
    const std::string list = ReadText(std::string(TARVEN_DATA) + "/cdu/pages.lst");
    const std::regex page(R"(^page\s+\d+\s+([A-Z0-9-]+))");
    std::istringstream lines(list);
    for (std::string line; std::getline(lines, line);) {
      std::smatch m;
      if (!std::regex_search(line, m, page)) continue;
      const std::string source = ReadText(std::string(TARVEN_DATA) + "/cdu/" + m[1].str() + ".page");
      folder.AddPage(m[1].str(), source.empty() ? "version 1.3\nrows 14\ncolumns 24\n" : source);
    }
    folder.AddList(list);
    harness.SetSlot<kSlotCSHWCDU>(&keys);
  }
  void TearDown() override {
    OptionsDat.SetValue(kFmcOptionsSection, "DUAL_CDU", "");
    FmcTest::TearDown();
  }

  // Powered up, with the start page reported to the page manager.
  void StartUp() {
    FmcTest::StartUp();
    ASSERT_EQ(harness.RunFrames(2), 1);
  }

  // One key in one frame, then frames for the page manager and the engine.
  void Press(int code, int after = 2) {
    keys.key = static_cast<uint8_t>(code);
    ASSERT_EQ(harness.RunFrames(1), 1);
    keys.key = 0;
    ASSERT_EQ(harness.RunFrames(after), 1);
  }
  // Types letters and digits, one key per frame.
  void Type(const std::string& text) {
    for (char c : text) {
      const int code = c >= 'A' && c <= 'Z' ? 40 + (c - 'A') : c == '0' ? 38 : 28 + (c - '1');
      Press(code, 1);
    }
  }
  static int Function(int f) { return 12 + f; }
  static int LineKey(int k) { return k; }
  static constexpr int kDelete = 67;

  // Shows a page on the left CDU and lets the page manager report it.
  void Show(int page) {
    fmc->leftCdu.ShowPage(page);
    ASSERT_EQ(harness.RunFrames(2), 1);
    ASSERT_EQ(fmc->leftCdu.currentPage, page);
  }

  // Binds a recorder to page ids; its calls go to `calls`.
  void Record(std::initializer_list<int> pages, CduPage* object = nullptr) {
    for (int id : pages)
      fmc->pageManager.Bind(id, object ? object : &recorder, [this, id](CduPageEvent e, CSFMFMC& f) {
        if (!ignored.count(e)) calls.push_back({id, e, f.pageManager.servedCduIndex});
      });
  }
  std::vector<PageCall> CallsOf(int event) const {
    std::vector<PageCall> out;
    for (const PageCall& c : calls)
      if (c.event == event) out.push_back(c);
    return out;
  }
  const uint8_t* Tag(int tag, int cdu = 0) { return fmc->Engine(cdu).TagEntry(tag); }

  CSHWCDUOutput keys{};
  TestPage recorder;
  std::vector<PageCall> calls;
  std::set<int> ignored = {kPageIdle, kPagePerFrame};  // events the recorder leaves out
};
