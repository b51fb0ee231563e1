#pragma once
// References between records as the database files write them: identifier,
// region code and index, resolved through the finders while a file is read.
#include <cstdint>
#include <string_view>

#include "ndb/records.h"

// A reference by the files' rule: index -1 searches by identifier and region
// code, any other index is the position in the identifier's bucket. kind is
// 'A', 'D', 'B', 'E' or 'P'; null when not found.
NdbRecord* NdbResolve(char kind, std::string_view ident, std::string_view region, int32_t index);
NdbAirport* NdbResolveAirport(std::string_view ident, std::string_view region, int32_t index);

// A procedure leg's recommended navaid: the fix itself when the identifiers
// match and the fix is a VHF navaid or ADF station, else a VHF navaid, an ADF
// station and (text form only) a waypoint, and for vendor U an ILS of the
// airport. binaryForm stops after the ADF step.
NdbRecord* NdbResolveNavaid(std::string_view ident, std::string_view region, int32_t index,
                            std::string_view fixIdent, char fixKind, const NdbAirport* airport,
                            bool binaryForm);
