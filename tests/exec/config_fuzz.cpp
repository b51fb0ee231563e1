// Fuzz entry of the configuration reader: any bytes, expanded and parsed, then
// looked up through every getter.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "exec/config_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ConfigFile file("fuzz.cfg");
  file.Parse(ConfigFile::ExpandTokens(std::string_view(reinterpret_cast<const char*>(data), size)));
  // Room for three characters and the terminator, so longer values go through the cutting in
  // GetString.
  char small[4];
  char big[300];
  int i = 0;
  char c = 0;
  double d = 0;
  float f = 0;
  // The names come from the parse itself, so the lookups can hit and reach the number conversions.
  // A name with a zero byte inside arrives cut there, since c_str() is read as a C string.
  for (const ConfigSection& s : file.Sections()) {
    for (const ConfigKey& k : s.keys) {
      file.GetString(s.name.c_str(), k.name.c_str(), small, sizeof small);
      file.GetStringDef(s.name.c_str(), k.name.c_str(), big, sizeof big, "default");
      file.GetInt(s.name.c_str(), k.name.c_str(), &i);
      file.GetByte(s.name.c_str(), k.name.c_str(), &c);
      file.GetDouble(s.name.c_str(), k.name.c_str(), &d);
      file.GetFloat(s.name.c_str(), k.name.c_str(), &f);
    }
  }
  return 0;
}
