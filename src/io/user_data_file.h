#pragma once
// The user data file: the ports of the cockpit hardware, named by "USER_DATA"
// of section "OPTION FILES" of "options.dat" and read from the data folder
// (the folder of "options.dat"). Every hardware link reads it at start-up.
#include "exec/config_file.h"

// The file's contents, or a file of no name when "options.dat" names none.
// A file that is named but cannot be taken (outside the data folder, not a
// regular file, too large, empty, without the HARDWARE section) is told in a
// box naming it and why, once a run however many links read it; a file that
// is not there at all leaves the links off silently.
ConfigFile ReadUserDataFile();

constexpr const char* kUserDataCaption = "Cockpit hardware";
constexpr const char* kUserDataRefusedText =
    "The user data file %s (USER_DATA of options.dat) is not read: %s. Every hardware link stays off.";
