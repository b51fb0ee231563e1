#pragma once
// The page test harness: the FMC on the sample navigation database and the
// bundled page list and page files (both CDUs when DUAL_CDU is set), a CDU
// key block, keys for either CDU, the tags, messages and screen text of
// either engine, values guidance sets before it exists, and a recorder of
// page events (alone, or in front of a page's own handler).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "blocks/io/cshwcdu_output.h"
#include "exec/config_file.h"
#include "fmc_fixture.h"
#include "fms/pages/altn_page.h"
#include "support/source_paths.h"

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
class TestPage : public CduPage, public PendingChange, public PerformanceSelection, public RouteOffset {
 public:
  bool Modified() const override { return modified; }
  float SelectedPerformance() const override { return performance; }
  float Offset() const override { return offset; }
  bool CourseContinues(const CSFMFMC&, const FlightPlanLeg&) const override { return continues; }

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
    // A day inside the sample database's first effective period, so that no
    // out-of-date alert stands in the scratchpad of a page under test.
    g_pcTime.tm_year = 126;
    g_pcTime.tm_mon = 11;
    g_pcTime.tm_mday = 1;
    // The bundled page list over the bundled page files; pages without a
    // source are empty.
    const std::string list = ReadText(std::string(SampleDataFolder()) + "/cdu/pages.lst");
    const std::regex page(R"(^page\s+\d+\s+([A-Z0-9-]+))");
    std::istringstream lines(list);
    for (std::string line; std::getline(lines, line);) {
      std::smatch m;
      if (!std::regex_search(line, m, page)) continue;
      const std::string source = ReadText(std::string(SampleDataFolder()) + "/cdu/" + m[1].str() + ".page");
      folder.AddPage(m[1].str(), source.empty() ? "version 1.3\nrows 14\ncolumns 24\n" : source);
    }
    folder.AddList(list);
    harness.SetSlot<kSlotCSHWCDU>(&keys);
  }
  void TearDown() override {
    OptionsDat.SetValue(kFmcOptionsSection, "DUAL_CDU", "");
    for (const auto& [key, value] : options_) OptionsDat.SetValue(kFmcOptionsSection, key.c_str(), "");
    FmcTest::TearDown();
  }

  // An FMC option of "options.dat" for this test (read at initialisation).
  void SetOption(const std::string& key, const std::string& value) {
    options_[key] = value;
    OptionsDat.SetValue(kFmcOptionsSection, key.c_str(), value.c_str());
  }

  // Powered up, with the start page reported to the page manager.
  void StartUp() {
    FmcTest::StartUp();
    ASSERT_EQ(harness.RunFrames(2), 1);
  }

  // Values that guidance computes once it exists, put into the FMC before
  // every frame of Frames.
  struct Guidance {
    int8_t flightPhase = 0;
  } guidance;
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      fmc->flightPhase = guidance.flightPhase;
      ASSERT_EQ(harness.RunFrames(1), 1);
    }
  }

  // One key in one frame, then frames for the page manager and the engine.
  // The left CDU's key comes through its key block; the right CDU's is handed
  // to its engine as the FMC hands over a key.
  void Press(int code, int after = 2, int cdu = 0) {
    if (cdu == 0) {
      keys.keyCode = static_cast<int32_t>(code);
    } else {
      const uint8_t key = static_cast<uint8_t>(code);
      fmc->rightCdu.SetTag(9, 0, &key, 1);
    }
    Frames(1);
    keys.keyCode = 0;
    Frames(after);
  }
  // Types a text, one key per frame.
  void Type(const std::string& text, int cdu = 0) {
    for (char c : text) Press(KeyCode(c), 1, cdu);
  }
  // Clears the scratchpad, one CLR a frame.
  void ClearScratchpad(int cdu = 0) {
    for (int i = 0; i < 30 && !std::string(fmc->Engine(cdu).scratchText).empty(); ++i) Press(kKeyClr, 1, cdu);
  }
  // Types a text and presses a line key with it.
  void Enter(const std::string& text, int key, int cdu = 0) {
    Type(text, cdu);
    Press(LineKey(key), 2, cdu);
  }
  static int Function(int f) { return 12 + f; }
  static int LineKey(int k) { return k; }
  static constexpr int kDelete = 67;
  static constexpr int kClear = 69;

  // Shows a page on a CDU and lets the page manager report it.
  void Show(int page, int cdu = 0) {
    fmc->Engine(cdu).ShowPage(page);
    ASSERT_EQ(harness.RunFrames(2), 1);
    ASSERT_EQ(fmc->Engine(cdu).currentPage, page);
  }

  // The context of a call on a CDU, as the page manager gives it.
  PageContext Context(int cdu = 0) { return fmc->pageManager.Context(cdu); }

  // Binds a recorder to page ids; its calls go to `calls`.
  void Record(std::initializer_list<int> pages, CduPage* object = nullptr) {
    for (int id : pages)
      fmc->pageManager.Bind(id, object ? object : &recorder,
                            [this, id](CduPageEvent e, const PageContext& c) {
                              if (!ignored.count(e)) calls.push_back({id, e, c.cduIndex});
                            });
  }
  std::vector<PageCall> CallsOf(int event) const {
    std::vector<PageCall> out;
    for (const PageCall& c : calls)
      if (c.event == event) out.push_back(c);
    return out;
  }
  // Records the events of a page and passes them on to its own handler.
  template <class T>
  void Spy(int page) {
    T* object = dynamic_cast<T*>(fmc->pageManager.ObjectOf(page));
    ASSERT_NE(object, nullptr) << page;
    fmc->pageManager.Bind(page, object, [this, page, object](CduPageEvent e, const PageContext& c) {
      if (!ignored.count(e)) calls.push_back({page, e, c.cduIndex});
      object->HandleEvent(e, c);
    });
  }

  // A tag's entry: its variant byte, then its data.
  const uint8_t* Tag(int tag, int cdu = 0) { return fmc->Engine(cdu).TagEntry(tag); }
  int Variant(int tag, int cdu = 0) { return Tag(tag, cdu)[0]; }
  std::string TagText(int tag, int cdu = 0) {
    const char* data = reinterpret_cast<const char*>(Tag(tag, cdu) + 1);
    return std::string(data, strnlen(data, 24));
  }
  float TagFloat(int tag, int at = 0, int cdu = 0) {
    float v;
    std::memcpy(&v, Tag(tag, cdu) + 1 + at, 4);
    return v;
  }
  // Screen text: one row, or the whole screen with rows joined by new lines.
  std::string Row(int row, int cdu = 0) { return RowText(fmc->Engine(cdu), row); }
  std::string Screen(int cdu = 0) {
    std::string out;
    for (int r = 0; r < 14; ++r) out += Row(r, cdu) + "\n";
    return out;
  }
  std::string Scratchpad(int cdu = 0) { return fmc->Engine(cdu).scratchText; }
  bool Posted(int message, int cdu = 0) { return fmc->Engine(cdu).IsMessageQueued(message); }

  CSHWCDUOutput keys{};
  TestPage recorder;
  std::vector<PageCall> calls;
  std::set<int> ignored = {kPageIdle, kPagePerFrame};  // events the recorder leaves out

 private:
  std::map<std::string, std::string> options_;
};
