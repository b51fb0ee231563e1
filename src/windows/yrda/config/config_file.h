#pragma once
// The panel-set configuration file (docs/formats/panel-sets.md): loading a
// set of layouts, the set's tables and default name, and the texts the
// reader shows.
#include <cstdint>

#include "windows/yrda/config/config_set.h"

// Tables of a set made by YRDAcfgInit (the layout editor's working copies),
// and the most any file may declare: configuration numbers run 0-99.
constexpr int32_t kYrdaCfgCapacity = 100;
constexpr int32_t kYrdaCfgEntryCapacity = 160;
constexpr int kYrdaCfgLineChars = 254;  // characters of one line read; the rest is dropped

// Texts of the reader. %s is the file path or a panel name.
constexpr const char* kYrdaMsgCfgHeader = "YRDA Config: invalid header format";
constexpr const char* kYrdaMsgCfgCorrupted = "YRDA config file: probably corrupted taskbar cfg";
constexpr const char* kYrdaMsgCfgNoPanel = "YRDA config file: unable to find %s panel";
constexpr const char* kYrdaMsgCfgNoCount =
    "YRDA config file: %s line %d: a configuration line comes before the count line \"@CONFIG:@CONFIG_nnn\"";
constexpr const char* kYrdaMsgCfgLongLine =
    "YRDA config file: %s line %d is longer than 254 characters; the rest of it is ignored";

// Empties the set's tables and gives it fixed ones: 100 zeroed
// configurations of 160 zeroed entries each (capacity 100, count 0); the
// path is copied and the current configuration becomes -1. 0, or 1 when
// memory runs out (reported; the set is then empty).
int32_t YRDAcfgInit(const char* path, YRDA_CFGSET* set);

// Reads the configuration file at path into set, replacing its tables;
// fixedTables: the set gets YRDAcfgInit's tables. Entries find their panels
// under the library's top panel. 0 when the whole file was read, 1 otherwise
// (reported, except for an empty path and for more configuration lines than
// declared). The file is read into a set of its own first: only a file read
// whole replaces the set and gives its virtual entries' panels their view
// sizes; a refused one leaves the set and every panel as they were.
int32_t YRDAcfgLoad(const char* path, YRDA_CFGSET* set, int32_t fixedTables);

// The set's default configuration name (never null for a set).
const char* YRDAcfgDefaultName(YRDA_CFGSET* set);
void YRDAcfgSetDefaultName(const char* name, YRDA_CFGSET* set);

// The configuration bar's frame update: no operation creates its window, so
// there is nothing to update while it does not exist.
void YRDAcfgBarUpdate();
