#pragma once
// The heading/map dial with block fields a script sets ("mapdial.FIELD
// VALUE"): after the unit's mapping each frame the scripted fields are
// written over the block, so a picture can show what the rig's blocks
// cannot produce.
#include <functional>
#include <map>
#include <string>

#include "deu/formats/map_dial/map_dial_format.h"

class ScriptedMapDial : public CDEUFMT_MAPDIAL {
 public:
  void Prepare(const DeuPreparedRecords& records) override;
  // False for a name or value the block does not take.
  bool Set(const std::string& field, const std::string& value);
  std::map<std::string, std::function<void(MapDialBlock&)>> fields;
};

// The names a script may set.
std::string MapDialScriptFields();
