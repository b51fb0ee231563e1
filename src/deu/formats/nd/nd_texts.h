#pragma once
// Texts of the navigation display's data blocks.
#include <string>

// A distance in NM: whole miles when long, else tenths. The waypoint block
// counts 100 NM as long (`longFrom100`); the DME lines only what lies above.
std::string NDdistanceText(double nm, bool longFrom100);
// A time of arrival given as hhmm with the fraction of a minute, shown as
// hhmm and tenths of a minute ("1234.5").
std::string NDetaText(double eta);
