#pragma once
// An INI-style configuration file: sections and keys in file order, looked up
// ignoring case, first match wins.
#include <string>
#include <string_view>
#include <vector>

#include "exec/config_reader.h"
#include "exec/whole_file.h"

struct ConfigKey {
  std::string name;
  std::string value;
};

struct ConfigSection {
  std::string name;
  std::vector<ConfigKey> keys;
};

// Name, folder and full path are limited to this many characters.
constexpr size_t kConfigMaxPath = 259;
// Section names longer than this are cut.
constexpr size_t kConfigMaxSectionName = 259;
// A configuration file longer than this is refused (kTooLarge): settings are a
// few kilobytes, and a runaway file must not take the memory.
constexpr size_t kConfigMaxFileBytes = 4u << 20;
// Characters that split a key line into key and value.
constexpr const char* kConfigKeySeparators = "=";

class ConfigFile : public ConfigReader {
 public:
  explicit ConfigFile(const char* fileName);
  ~ConfigFile();

  ConfigFile(const ConfigFile&) = delete;
  ConfigFile& operator=(const ConfigFile&) = delete;
  ConfigFile(ConfigFile&&) = default;
  ConfigFile& operator=(ConfigFile&&) = default;

  // Loads the file of this object's name from folder and appends its sections
  // and keys behind those already held. 0 on success, 1 on failure; why it
  // failed is kept in LoadResult. The file must lie inside folder (a name
  // with "..", or a symbolic link out of it, is refused: kOutsideFolder).
  int Load(const char* folder);
  // What the last Load found: kOk, kMissing also for a missing name or folder.
  WholeFileResult LoadResult() const { return m_loadResult; }
  int Lookup(const char* section, const char* key, char* value, int length) override;
  // Sets key in section, creating either when missing. 0, or 1 for a null argument.
  int SetValue(const char* section, const char* key, const char* value);
  // folder + "/" + file name; null before the first Load.
  const char* GetPath() const;

  // Appends the sections and keys of configuration text (already expanded).
  void Parse(std::string_view text);
  void ParseLine(std::string_view line);

  // Expands the single-byte codes of stored configuration text: 1-6 into one
  // character each (kConfigCodeTable), 8 into CR LF, 0x90 dropped.
  static std::string ExpandTokens(std::string_view raw);

  const std::vector<ConfigSection>& Sections() const { return m_sections; }

 private:
  ConfigSection* FindSection(std::string_view name);

  std::string m_fileName;
  bool m_haveFileName = false;
  std::string m_folder;
  std::string m_path;
  bool m_havePath = false;
  WholeFileResult m_loadResult = WholeFileResult::kMissing;
  std::vector<ConfigSection> m_sections;
};

// The characters that stored bytes 1 to 6 stand for.
constexpr char kConfigCodeTable[6] = {'[', ']', '=', '.', '/', '_'};

// The two configuration files of the system: "user.cfg" beside the program and
// "options.dat" in the data folder. Defined by the program's registration file.
extern ConfigFile UserCfg;
extern ConfigFile OptionsDat;
