#pragma once
// Paths of files that panel files name: written on systems whose file names
// ignore letter case, with '\' between folders.
#include <string>

// path with '\' read as '/', and each component that does not exist as
// written but exists in another letter case replaced by the existing name
// (the first in directory order when several match). Components from the
// first that exists in no case on are kept as written.
std::string YRDAresolvePath(const std::string& path);
