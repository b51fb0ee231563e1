// The folders of src/ as libraries: none reaches back to a folder that
// depends on it, neither through its includes nor through its libraries, and
// the support library stands on nothing above it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Graph = std::map<std::string, std::set<std::string>>;

const fs::path kSource = fs::path(TARVEN_SOURCE_ROOT) / "src";

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A contract header (<module>_output.h) holds one module's published block
// and stands on the executive alone: any module may read it, so it makes no
// dependency between folders.
bool IsContractHeader(const std::string& include) {
  const std::string suffix = "_output.h";
  return include.size() > suffix.size() &&
         include.compare(include.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The quoted header of an include line ("exec/cxeq.h"), or empty.
std::string IncludedHeader(const std::string& line) {
  const size_t hash = line.find_first_not_of(" \t");
  if (hash == std::string::npos || line.compare(hash, 8, "#include") != 0) return {};
  const size_t open = line.find('"', hash);
  const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
  return close == std::string::npos ? std::string() : line.substr(open + 1, close - open - 1);
}

// Calls f(file, header) for every quoted include of the sources below folder.
template <class F>
void EachInclude(const fs::path& folder, F f) {
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      const std::string header = IncludedHeader(line);
      if (!header.empty()) f(entry.path(), header);
    }
  }
}

// The panel library's sub-folders are areas of one library, not layers: they
// count as the library's folder.
std::string LibraryFolder(const std::string& folder) {
  const std::string panels = "windows/yrda";
  return folder.rfind(panels + "/", 0) == 0 ? panels : folder;
}

// Folder -> folders its sources include, each edge with a file that makes it.
Graph IncludeGraph(std::map<std::pair<std::string, std::string>, std::string>* why) {
  Graph graph;
  EachInclude(kSource, [&](const fs::path& file, const std::string& header) {
    const size_t slash = header.rfind('/');
    if (slash == std::string::npos || IsContractHeader(header)) return;
    const std::string folder = LibraryFolder(fs::relative(file.parent_path(), kSource).generic_string());
    const std::string target = LibraryFolder(header.substr(0, slash));
    if (target == folder || !fs::is_directory(kSource / target)) return;  // its own, or a system header
    graph[folder].insert(target);
    (*why)[{folder, target}] = fs::relative(file, kSource).generic_string();
  });
  return graph;
}

// Library -> the libraries of src/ it links, from tarven_add_library's DEPS.
Graph LibraryGraph() {
  Graph graph;
  const std::regex call(R"(tarven_add_library\(\s*(\w+)([^)]*)\))");
  for (const auto& entry : fs::recursive_directory_iterator(kSource)) {
    if (entry.path().filename() != "CMakeLists.txt") continue;
    const std::string text = ReadAll(entry.path());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
      std::istringstream words((*it)[2].str());
      bool deps = false;
      std::set<std::string>& edges = graph[(*it)[1].str()];
      for (std::string word; words >> word;) {
        if (word == "DEPS") {
          deps = true;
        } else if (deps) {
          edges.insert(word);
        }
      }
    }
  }
  // Only the libraries built here; Qt and system libraries are leaves.
  for (auto& [library, edges] : graph)
    std::erase_if(edges, [&](const std::string& d) { return !graph.count(d); });
  return graph;
}

// One cycle of the graph as "a -> b -> a", or empty when it has none.
std::string FindCycle(const Graph& graph) {
  std::map<std::string, int> state;  // 1 on the path, 2 done
  std::vector<std::string> path;
  std::string cycle;
  std::function<bool(const std::string&)> visit = [&](const std::string& node) {
    state[node] = 1;
    path.push_back(node);
    if (auto it = graph.find(node); it != graph.end()) {
      for (const std::string& next : it->second) {
        if (state[next] == 1) {
          for (auto p = std::find(path.begin(), path.end(), next); p != path.end(); ++p) cycle += *p + " -> ";
          cycle += next;
          return true;
        }
        if (state[next] == 0 && visit(next)) return true;
      }
    }
    path.pop_back();
    state[node] = 2;
    return false;
  };
  for (const auto& [node, edges] : graph)
    if (state[node] == 0 && visit(node)) return cycle;
  return {};
}

TEST(Layering, NoFolderIncludesAFolderThatIncludesIt) {
  std::map<std::pair<std::string, std::string>, std::string> why;
  const Graph graph = IncludeGraph(&why);
  ASSERT_TRUE(graph.count("fms")) << "the source tree is not where the test looks: " << kSource;
  const std::string cycle = FindCycle(graph);
  std::string files;
  if (!cycle.empty()) {
    std::vector<std::string> steps;
    std::stringstream split(cycle);
    for (std::string step; std::getline(split, step, ' ');)
      if (step != "->") steps.push_back(step);
    for (size_t i = 0; i + 1 < steps.size(); ++i) files += "\n  " + why[{steps[i], steps[i + 1]}];
  }
  EXPECT_EQ(cycle, "") << "made by" << files;
}

TEST(Layering, NoLibraryLinksALibraryThatLinksIt) {
  const Graph graph = LibraryGraph();
  ASSERT_TRUE(graph.count("lib") && graph.count("snap_module"));
  EXPECT_EQ(FindCycle(graph), "");
}

TEST(Layering, TheSupportLibraryStandsOnTheSnapshotTransferAlone) {
  EachInclude(kSource / "lib", [](const fs::path& file, const std::string& header) {
    EXPECT_TRUE(header.rfind("lib/", 0) == 0 || header == "snap/snap_transfer.h")
        << file.filename() << " includes " << header;
  });
  EXPECT_EQ(LibraryGraph().at("lib"), std::set<std::string>{"snap"});
}

// The FMC reads the other modules' blocks in its input stage alone; its
// pages and guidance read the named fields that stage fills.
TEST(Layering, TheFmcReadsOtherModulesOnlyInItsInputStage) {
  const std::set<std::string> stage = {"fmc_inputs.cpp", "fmc_input_sources.h"};
  for (const auto& entry : fs::recursive_directory_iterator(kSource / "fms")) {
    if (!entry.is_regular_file() || stage.count(entry.path().filename().string())) continue;
    const std::string text = ReadAll(entry.path());
    EXPECT_EQ(text.find("ModuleData<"), std::string::npos) << entry.path().filename() << " reads a block";
  }
  EachInclude(kSource / "fms", [&](const fs::path& file, const std::string& header) {
    if (stage.count(file.filename().string())) return;
    EXPECT_FALSE(IsContractHeader(header) && header.rfind("fms/", 0) != 0)
        << file.filename() << " includes " << header;
  });
}

TEST(Layering, TheCycleSearchFindsACycle) {
  EXPECT_EQ(FindCycle({{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}}), "a -> b -> c -> a");
  EXPECT_EQ(FindCycle({{"a", {"b", "c"}}, {"b", {"c"}}, {"c", {}}}), "");
}

}  // namespace
