#pragma once
// The names header of a cockpit panel client: the panel names and every
// hotspot and element name of the panel files the client binds, as the panel
// descriptions' records hold them. The client takes its names from the
// header, so a name lives once, in the description; a test checks each
// committed header against the text written here and each name against its
// panel file.
#include <string>
#include <vector>

#include "panel_list.h"

namespace panelart {

// A panel as a description draws it; the CDU's for a keyboard layout.
struct DescribedPanel {
  std::string name;
  int layout = 0;
};

struct PanelNamesHeader {
  const char* file;                    // under src/io/panel_names/
  const char* space;                   // the header's namespace
  const char* what;                    // "the mode control panel", for the header's comment
  std::vector<DescribedPanel> panels;  // the panels the client binds
};

// Every client's header.
const std::vector<PanelNamesHeader>& NamesHeaders();
// The header named by its file name ("mcp_names.h"); null when none is.
const PanelNamesHeader* FindNamesHeader(const std::string& file);

// A panel's file text as its description writes it; empty for a panel no
// description draws.
std::string DescribedPanelFileText(const DescribedPanel& panel);

// The names of a record's hotspots, elements, sliders and draw regions, in
// the record's order.
struct PanelFileNames {
  std::vector<std::string> hotspots, elements, sliders, drawRegions;
};
PanelFileNames NamesInRecord(const PanelRecord& panel);

// The same names read from a panel file's text.
PanelFileNames NamesInPanelFile(const std::string& text);

// The constant a name is given: "k" and the name, any character other than a
// letter, digit or '_' written '_'.
std::string NameConstant(const std::string& name);

// The header's text.
std::string NamesHeaderText(const PanelNamesHeader& header);

}  // namespace panelart
