#pragma once
// The names the on-screen client of the display units
// binds: its panels and the names of their records. Written by
// tools/panelart (panelart --names du_names.h) from the panels'
// descriptions: change a name there and write this file again.

namespace du_names {

// Panels.
constexpr const char* kPanel_DU_CO = "DU_CO";
constexpr const char* kPanel_DU_CI = "DU_CI";

// Draw regions.
constexpr const char* kdrawregion = "drawregion";

}  // namespace du_names
