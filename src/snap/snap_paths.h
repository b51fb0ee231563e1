#pragma once
// Paths of snapshot files: the join of a folder and a file name, and the
// confinement of requested files to the folders snapshots may live in.
#include <string>
#include <string_view>
#include <vector>

// folder, "/" and name.
std::string SNAPjoinPath(std::string_view folder, std::string_view name);
// The same path as a person reads it: absolute, without "." or ".." steps.
std::string SNAPdisplayPath(std::string_view folder, std::string_view name);

// True when name is a plain file name (no path separator, no "..") that is
// not a symbolic link, and folder is one of roots or lies below one, symbolic
// links followed. Otherwise shows why in a snapshot error box and returns
// false. Empty roots are ignored.
bool SNAPconfinedPath(const char* name, const char* folder, const std::vector<std::string>& roots);
