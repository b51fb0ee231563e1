#pragma once
// The layout editor's writer of the panel-set configuration file
// (docs/formats/panel-sets.md), and the backup name of its Backup command.
#include <cstdint>
#include <functional>
#include <string>

#include "windows/yrda/config/config_set.h"

// The whole size of a panel shown through a viewport (the first size the
// panel host lists for it); false when the host does not list the panel.
using LayoutFullSize = std::function<bool(const char* panel, int32_t* width, int32_t* height)>;

// The file's text for set: header, count line, default line, coordinate
// style, then every layout with its placements, each followed by an empty
// line. Numbers are written in the C locale whatever the desktop's.
std::string LayoutComposeConfiguration(const YRDA_CFGSET& set, const LayoutFullSize& fullSize);

// composed with the comment lines of the file before (before) where they
// stood: those at the top after the first line, those before a layout or a
// placement before the same layout or placement (names without regard to
// case), the rest (and those of layouts and placements gone) at the end.
std::string LayoutKeepComments(const std::string& before, const std::string& composed);

enum class LayoutWriteResult {
  kOk = 0,
  kNoPath,       // the path is empty
  kReadOnly,     // the file or its folder may not be written
  kWriteFailed,  // the backup or the file could not be written; the file is as it was
};

// Writes set to the file at path (kYrdaPathSize characters; a name without a
// folder is joined to folder, and the joined path is written back into
// path). The file there before is kept as path + ".bak"; the file is written
// whole into a temporary file and only then takes its name.
LayoutWriteResult LayoutWriteConfiguration(char* path, const char* folder, const YRDA_CFGSET& set,
                                           const LayoutFullSize& fullSize);

// The Backup command's copy of path: the file name's extension dot becomes
// "_" and ".bak" is added ("main.cfg" gives "main_cfg.bak"); folders keep
// their dots. Empty when the file name has no dot.
std::string LayoutBackupName(const std::string& path);

enum class LayoutProfileResult { kOk = 0, kReadOnly, kFailed };
// Sets key = value in [section] of the settings file at path (section and
// key found without regard to case; added when missing), keeping every other
// line. A file nobody may write is left alone (kReadOnly).
LayoutProfileResult LayoutSetProfileValue(const std::string& path, const char* section, const char* key,
                                          const std::string& value);
