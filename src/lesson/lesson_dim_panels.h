#pragma once
// The Dim panels event's list of panel names as its dialog edits it.
#include <string>
#include <vector>

#include "lesson/lesson_records.h"

// The panel's name from a line of the available list ("name [title]").
std::string QLPE_DimpanelsName(const std::string& line);
// Appends each name not there yet (ignoring case); false when memory is short.
bool QLPE_DimpanelsAdd(QLPE_DimPanelsPart* part, const std::vector<std::string>& names);
// Removes the names at the given positions; the others keep their order.
void QLPE_DimpanelsDelete(QLPE_DimPanelsPart* part, const std::vector<int>& selected);
bool QLPE_DimpanelsAddAll(QLPE_DimPanelsPart* part, const std::vector<std::string>& names);
void QLPE_DimpanelsDeleteAll(QLPE_DimPanelsPart* part);
std::vector<std::string> QLPE_DimpanelsNames(const QLPE_DimPanelsPart& part);
