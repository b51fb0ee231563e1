#pragma once
// The navigation display's input record set by name from a picture script,
// after the unit's preparation, so a picture shows exactly the scripted
// values: "nd.heading 90", "nd.heading.status 0", "nd.ident ABC".
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "deu/common/deu_map_lists.h"
#include "deu/formats/nd/nd_format.h"

// One field: false for a name it does not know or a value it cannot use.
bool NdSetField(NDInputs* in, const std::string& name, const std::string& value);
std::string NdScriptFields();

// The navigation display with the scripted fields laid over its prepared record every frame.
class ScriptedNd : public CDEUFMT_ND {
 public:
  void Prepare(const DeuPreparedRecords& records) override;
  std::vector<std::pair<std::string, std::string>> fields;
  // The unit's map lists with the scripted map fields laid over them.
  std::unique_ptr<DeuMapInputs> maps;
};
