#pragma once
// The texts of the instructor station's item catalogue and item list,
// written from a table of failure items.
#include <span>
#include <string>

#include "blocks/ios/failure_items.h"

namespace itemfiles {

// The catalogue: one entry per row, in table order. The rows must pass
// FailureTableFault.
std::string CatalogueText(std::span<const FailureItemRow> rows);
// The list: before each group's rows a heading record, then one record per
// item naming it in the catalogue; the header counts the records.
std::string ListText(std::span<const FailureItemRow> rows);

}  // namespace itemfiles
