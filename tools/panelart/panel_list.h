#pragma once
// Every panel the tool describes: the cockpit's panels and the instructor
// station's, each as its record.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "panel_data.h"

namespace panelart {

// A cockpit panel: its name and its record for a keyboard layout (only the
// CDU's depends on it).
struct CockpitPanel {
  const char* name;
  std::function<PanelRecord(int layout)> record;
};
const std::vector<CockpitPanel>& CockpitPanels();

// The panel named so (as the main panel file names it, letter case as
// written), drawn for a keyboard layout; none when no description has it.
std::optional<PanelRecord> DescribePanel(const std::string& name, int layout);
// Every described panel's name, the cockpit's first.
std::vector<std::string> DescribedPanelNames();

}  // namespace panelart
