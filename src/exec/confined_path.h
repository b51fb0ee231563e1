#pragma once
// Names from outside (panel files, lessons, settings) lead to files only
// inside their folder. The test is made on canonical paths, so that neither a
// ".." nor a symbolic link, wherever it stands, leads out of the folder.
#include <string>

// True when path lies inside folder (below it, not the folder itself). Both
// are taken with every symbolic link and ".." of the part that exists
// resolved, the rest as written; a relative path is taken from the current
// folder. False for an empty folder or path.
bool PathInsideFolder(const std::string& path, const std::string& folder);
