// The folders of src/ in the layer order docs/architecture.md gives: no
// include runs against it, no library links back to one that links it, and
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

#include "build_paths.h"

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

const fs::path kLayerTable = fs::path(TARVEN_SOURCE_ROOT) / "docs" / "architecture.md";

// Published blocks live in one folder below the modules.
bool IsBlockHeader(const std::string& include) { return include.rfind("blocks/", 0) == 0; }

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

// Folder (relative to src/) -> its layer, read from the table that follows
// the "layer order" marker: rows "| n | `src/a`, `src/b` | ... |".
using Layers = std::map<std::string, int>;

Layers ParseLayers(const std::string& page) {
  Layers layers;
  const size_t marker = page.find("<!-- layer order");
  if (marker == std::string::npos) return layers;
  std::istringstream lines(page.substr(marker));
  std::string line;
  std::getline(lines, line);  // the marker
  const std::regex row(R"(^\|\s*(\d+)\s*\|([^|]*)\|)");
  const std::regex folder("`src/([^`]+)`");
  bool table = false;
  while (std::getline(lines, line)) {
    if (line.rfind('|', 0) != 0) {
      if (table) break;
      continue;
    }
    table = true;
    std::smatch m;
    if (!std::regex_search(line, m, row)) continue;
    const int layer = std::stoi(m[1].str());
    const std::string cells = m[2].str();
    for (auto it = std::sregex_iterator(cells.begin(), cells.end(), folder); it != std::sregex_iterator();
         ++it)
      layers[(*it)[1].str()] = layer;
  }
  return layers;
}

// The listed folder a path (relative to src/, no file name) belongs to: the
// longest listed prefix, or empty.
std::string ListedFolder(const Layers& layers, const std::string& path) {
  std::string best;
  for (const auto& [folder, layer] : layers)
    if ((path == folder || path.rfind(folder + "/", 0) == 0) && folder.size() > best.size()) best = folder;
  return best;
}

struct Include {
  std::string file;    // relative to src/
  std::string header;  // as written
};

// The includes that run against the layers, as "file includes header (a on
// layer n, b on layer m)"; includes of folders the table does not list (the
// standard library, Qt) are not the table's.
std::vector<std::string> IncludesAgainstLayers(const Layers& layers, const std::vector<Include>& includes) {
  std::vector<std::string> wrong;
  for (const Include& inc : includes) {
    const size_t slash = inc.header.rfind('/');
    if (slash == std::string::npos) continue;
    const std::string to = ListedFolder(layers, inc.header.substr(0, slash));
    const std::string from = ListedFolder(layers, fs::path(inc.file).parent_path().generic_string());
    if (to.empty() || from.empty() || to == from) continue;
    if (layers.at(to) < layers.at(from)) continue;
    wrong.push_back(inc.file + " includes " + inc.header + " (" + from + " on layer " +
                    std::to_string(layers.at(from)) + ", " + to + " on layer " +
                    std::to_string(layers.at(to)) + ")");
  }
  return wrong;
}

std::vector<Include> SourceIncludes() {
  std::vector<Include> includes;
  EachInclude(kSource, [&](const fs::path& file, const std::string& header) {
    includes.push_back({fs::relative(file, kSource).generic_string(), header});
  });
  return includes;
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

TEST(Layering, EveryIncludeFollowsTheLayerTable) {
  const Layers layers = ParseLayers(ReadAll(kLayerTable));
  ASSERT_TRUE(layers.count("fms") && layers.count("blocks")) << "no layer table in " << kLayerTable;
  std::string wrong;
  for (const std::string& w : IncludesAgainstLayers(layers, SourceIncludes())) wrong += "\n  " + w;
  EXPECT_EQ(wrong, "");
}

TEST(Layering, EverySourceFolderIsOnALayer) {
  const Layers layers = ParseLayers(ReadAll(kLayerTable));
  for (const auto& entry : fs::recursive_directory_iterator(kSource)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string folder = fs::relative(entry.path().parent_path(), kSource).generic_string();
    EXPECT_NE(ListedFolder(layers, folder), "") << folder << " is on no layer of " << kLayerTable;
  }
}

// The check itself, on a small table: a block header in a module's folder
// read by another module is the arrow it must find.
TEST(Layering, TheLayerCheckFindsAnArrowAgainstTheTable) {
  const Layers layers = ParseLayers(
      "<!-- layer order -->\n| layer | folders | holds |\n|---|---|---|\n| 1 | `src/exec` | x |\n"
      "| 2 | `src/blocks` | x |\n| 3 | `src/fms`, `src/autoflight` | x |\n| 4 | `src/fms/pages` | x |\n\n"
      "| 9 | `src/ignored` | after the table |\n");
  EXPECT_EQ(layers, (Layers{{"exec", 1}, {"blocks", 2}, {"fms", 3}, {"autoflight", 3}, {"fms/pages", 4}}));
  const std::vector<Include> includes = {
      {"autoflight/fcc.cpp", "blocks/fms/fmc_output.h"},  // down: fine
      {"autoflight/fcc.cpp", "autoflight/fcc.h"},         // its own folder
      {"autoflight/sub/x.cpp", "autoflight/fcc.h"},       // an unlisted sub-folder is its folder
      {"fms/pages/page.cpp", "fms/fmc.h"},                // down
      {"autoflight/fcc.cpp", "fms/fmc_output.h"},         // a block left beside its module
      {"exec/cxeq.cpp", "blocks/fms/fmc_output.h"},       // up
      {"fms/fmc.cpp", "fms/pages/page.h"},                // up into a listed sub-folder
      {"fms/fmc.cpp", "QtCore/QString"},                  // not the table's
  };
  EXPECT_EQ(IncludesAgainstLayers(layers, includes),
            (std::vector<std::string>{
                "autoflight/fcc.cpp includes fms/fmc_output.h (autoflight on layer 3, fms on layer 3)",
                "exec/cxeq.cpp includes blocks/fms/fmc_output.h (exec on layer 1, blocks on layer 2)",
                "fms/fmc.cpp includes fms/pages/page.h (fms on layer 3, fms/pages on layer 4)"}));
}

TEST(Layering, NoLibraryLinksALibraryThatLinksIt) {
  const Graph graph = LibraryGraph();
  ASSERT_TRUE(graph.count("lib") && graph.count("snap_module"));
  EXPECT_EQ(FindCycle(graph), "");
}

TEST(Layering, TheSupportLibraryStandsOnTheSnapshotTransferAndTheBlocksAlone) {
  EachInclude(kSource / "lib", [](const fs::path& file, const std::string& header) {
    EXPECT_TRUE(header.rfind("lib/", 0) == 0 || IsBlockHeader(header) || header == "snap/snap_transfer.h")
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
    const bool block = IsBlockHeader(header) && header.ends_with("_output.h");
    EXPECT_FALSE(block && header.rfind("blocks/fms/", 0) != 0) << file.filename() << " includes " << header;
  });
}

TEST(Layering, TheCycleSearchFindsACycle) {
  EXPECT_EQ(FindCycle({{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}}), "a -> b -> c -> a");
  EXPECT_EQ(FindCycle({{"a", {"b", "c"}}, {"b", {"c"}}, {"c", {}}}), "");
}

}  // namespace
