#pragma once
// The navigation display's map inputs set by name from a picture script, one
// comma-separated record a line: "nd.map.station2 50.2,8.4,ABC,7". Laid over
// a copy of the unit's map lists after the preparation, with the present
// position, the fix page's fixes and the sensors' positions of the record.
#include <string>

#include "deu/common/deu_map_lists.h"
#include "deu/common/nd_inputs.h"

// Whether a name and value make a map field this rig knows.
bool NdMapFieldKnown(const std::string& name, const std::string& value);
// Sets one map field; false for a name or value it cannot use.
bool NdSetMapField(NDInputs* in, DeuMapInputs* maps, const std::string& name, const std::string& value);
std::string NdMapFieldNames();
