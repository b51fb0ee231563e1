/*
 * Writes the constants headers that tie each panel client to the names in the panel descriptions,
 * and reads such names back out of panel file text. A fixed table says which panels go into which
 * header. From a table entry, NamesHeaderText fetches each panel's record through DescribePanel,
 * lets NamesInRecord collect its names, merges them without repeats and prints one constant for
 * each. NamesInPanelFile fills the same four lists from text, so the two results can be compared.
 */
#include "panel_names.h"

#include <algorithm>
#include <cctype>

#include "adf_panel.h"
#include "cdu_panel.h"
#include "du_panel.h"
#include "ecp_panel.h"
#include "lever_panels.h"
#include "mcp_panel.h"
#include "nav_panel.h"
#include "wrp_panel.h"

namespace panelart {

// The table is built at the first call and lives until the program ends, so pointers into it, as
// FindNamesHeader returns, stay valid. The CDU stands in it once for each keyboard layout, because
// its names are gathered from all three.
const std::vector<PanelNamesHeader>& NamesHeaders() {
  static const std::vector<PanelNamesHeader> headers = {
      {"cdu_names.h",
       "cdu_names",
       "the CDU (every keyboard layout)",
       {{cdu::kPanelName, 0}, {cdu::kPanelName, 1}, {cdu::kPanelName, 2}}},
      {"mcp_names.h", "mcp_names", "the mode control panel", {{mcp::kPanelName}}},
      {"nav_names.h",
       "nav_names",
       "the navigation radio panels",
       {{nav::kPanelNames[0]}, {nav::kPanelNames[1]}}},
      {"adf_names.h", "adf_names", "the ADF radio panel", {{adf::kPanelName}}},
      {"ecp_names.h", "ecp_names", "the EFIS control panel", {{ecp::kPanelName}}},
      {"du_names.h", "du_names", "the display units", {{du::kPanelNames[0]}, {du::kPanelNames[1]}}},
      {"lever_names.h",
       "lever_names",
       "the levers and the throttle",
       {{"SMFLP"}, {"SMGEAR"}, {"SMSBK"}, {levers::throttle::kPanelName}}},
      {"wrp_names.h", "wrp_names", "the weather radar panel", {{wrp::kPanelName}}},
  };
  return headers;
}

const PanelNamesHeader* FindNamesHeader(const std::string& file) {
  for (const PanelNamesHeader& h : NamesHeaders())
    if (file == h.file) return &h;
  return nullptr;
}

std::string DescribedPanelFileText(const DescribedPanel& panel) {
  const std::optional<PanelRecord> record = DescribePanel(panel.name, panel.layout);
  return record ? PanelFileText(*record) : "";
}

PanelFileNames NamesInRecord(const PanelRecord& panel) {
  PanelFileNames names;
  for (const Hotspot& h : panel.hotspots) names.hotspots.push_back(h.name);
  for (const Element& e : panel.elements) names.elements.push_back(e.name);
  for (const Slider& s : panel.sliders) names.sliders.push_back(s.name);
  for (const DrawRegion& r : panel.drawRegions) names.drawRegions.push_back(r.name);
  return names;
}

// Text is taken line by line; a line that starts with none of the four record marks, or has no
// complete {name}, adds nothing.
PanelFileNames NamesInPanelFile(const std::string& text) {
  PanelFileNames names;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    // A last line without a newline still counts: end becomes the text's size, and at then passes
    // it, which ends the loop.
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    // "@HOTS_nnn:{name}...", and so on for the other records.
    std::vector<std::string>* list = nullptr;
    if (line.rfind("@HOTS_", 0) == 0) list = &names.hotspots;
    if (line.rfind("@ELEM_", 0) == 0) list = &names.elements;
    if (line.rfind("@SLDR_", 0) == 0) list = &names.sliders;
    if (line.rfind("@DRAWREGION_", 0) == 0) list = &names.drawRegions;
    const size_t open = line.find(":{"), close = line.find('}');
    if (!list || open == std::string::npos || close == std::string::npos || close < open) continue;
    // For "@HOTS_001:{TestBtn}" open is 9 and close 18, so 7 characters are taken from position
    // 11. The check above that close is not before open keeps this length from wrapping below
    // zero.
    list->push_back(line.substr(open + 2, close - open - 2));
  }
  return names;
}

std::string NameConstant(const std::string& name) {
  std::string constant = "k";
  // The cast is needed because isalnum is undefined for a negative char. The name "A-1" becomes
  // kA_1.
  for (const char c : name) constant += std::isalnum(static_cast<unsigned char>(c)) || c == '_' ? c : '_';
  return constant;
}

std::string NamesHeaderText(const PanelNamesHeader& header) {
  // Names in their first panel file's order, each once; a name of two kinds
  // (a switch's hotspot and element) is listed with the first kind.
  std::vector<std::string> panels, hotspots, elements, sliders, regions;
  auto add = [](std::vector<std::string>& list, const std::string& name) {
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
  };
  for (const DescribedPanel& p : header.panels) {
    add(panels, p.name);
    const std::optional<PanelRecord> record = DescribePanel(p.name, p.layout);
    // A panel without a record keeps its panel constant but brings no record names.
    if (!record) continue;
    const PanelFileNames names = NamesInRecord(*record);
    for (const std::string& n : names.hotspots) add(hotspots, n);
    for (const std::string& n : names.elements) add(elements, n);
    for (const std::string& n : names.sliders) add(sliders, n);
    for (const std::string& n : names.drawRegions) add(regions, n);
  }
  std::vector<std::string>* kinds[] = {&hotspots, &elements, &sliders, &regions};
  // Each kind is compared with all those before it, so a name gets one constant: a name in
  // hotspots, elements and sliders stays in hotspots alone.
  for (size_t k = 1; k < 4; ++k) {
    for (size_t before = 0; before < k; ++before) {
      std::erase_if(*kinds[k], [&](const std::string& n) {
        return std::find(kinds[before]->begin(), kinds[before]->end(), n) != kinds[before]->end();
      });
    }
  }

  std::string out = "#pragma once\n// The names the on-screen client of ";
  out += header.what;
  out +=
      "\n// binds: its panels and the names of their records. Written by\n"
      "// tools/panelart (panelart --names ";
  out += header.file;
  out +=
      ") from the panels'\n"
      "// descriptions: change a name there and write this file again.\n\n"
      "namespace ";
  out += header.space;
  out += " {\n\n// Panels.\n";
  // For WRP_VUSK with the prefix Panel_ this gives kPanel_WRP_VUSK; record names take no prefix.
  auto constant = [&](const std::string& name, const std::string& prefix) {
    out += "constexpr const char* " + NameConstant(prefix + name) + " = \"" + name + "\";\n";
  };
  for (const std::string& p : panels) constant(p, "Panel_");
  const char* titles[] = {"Hotspots", "Elements", "Sliders", "Draw regions"};
  for (size_t k = 0; k < 4; ++k) {
    if (!kinds[k]->empty()) out += std::string("\n// ") + titles[k] + ".\n";
    for (const std::string& n : *kinds[k]) constant(n, "");
  }
  out += "\n}  // namespace ";
  out += header.space;
  out += "\n";
  return out;
}

}  // namespace panelart
