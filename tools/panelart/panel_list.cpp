/*
 * Gathers the panel descriptions into one list and finds a record by panel name. Cockpit panels
 * sit in a table of names and functions, so a record is built only when asked for; the instructor
 * station's panels are looked up separately, after the table.
 */
#include "panel_list.h"

#include "adf_panel.h"
#include "cdu_panel.h"
#include "du_panel.h"
#include "ecp_panel.h"
#include "highlight_panel.h"
#include "ios_panels.h"
#include "lever_panels.h"
#include "mcp_panel.h"
#include "nav_panel.h"
#include "wrp_panel.h"

namespace panelart {

const std::vector<CockpitPanel>& CockpitPanels() {
  // Built once, on the first call, and shared by all later ones.
  static const std::vector<CockpitPanel> panels = [] {
    std::vector<CockpitPanel> list = {
        {cdu::kPanelName, [](int layout) { return cdu::Record(layout); }},
        {mcp::kPanelName, [](int) { return mcp::Record(); }},
        {nav::kPanelNames[0], [](int) { return nav::Record(0); }},
        {nav::kPanelNames[1], [](int) { return nav::Record(1); }},
        {adf::kPanelName, [](int) { return adf::Record(); }},
        {ecp::kPanelName, [](int) { return ecp::Record(); }},
        {du::kPanelNames[0], [](int) { return du::Record(0); }},
        {du::kPanelNames[1], [](int) { return du::Record(1); }},
    };
    // The entry keeps a pointer to the lever's name and a reference to the lever itself, so the
    // list from Levers() must outlive this table and stay unchanged.
    for (const levers::Lever& l : levers::Levers())
      list.push_back({l.panel.c_str(), [&l](int) { return levers::Record(l); }});
    list.push_back({levers::throttle::kPanelName, [](int) { return levers::ThrottleRecord(); }});
    list.push_back({wrp::kPanelName, [](int) { return wrp::Record(); }});
    list.push_back({hilite::kPanelName, [](int) { return hilite::Record(); }});
    return list;
  }();
  return panels;
}

std::optional<PanelRecord> DescribePanel(const std::string& name, int layout) {
  for (const CockpitPanel& p : CockpitPanels())
    if (name == p.name) return p.record(layout);
  // The layout plays no part for these panels.
  if (const ios::Panel* p = ios::Find(name)) return ios::Record(*p);
  return std::nullopt;
}

std::vector<std::string> DescribedPanelNames() {
  std::vector<std::string> names;
  for (const CockpitPanel& p : CockpitPanels()) names.push_back(p.name);
  for (const ios::Panel& p : ios::Panels()) names.push_back(p.name);
  return names;
}

}  // namespace panelart
