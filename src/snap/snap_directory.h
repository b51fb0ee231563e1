#pragma once
// The participant walk over the snapshot being saved or restored and the
// directory in front of the participants' data: per participant in list order its class name,
// instance name and data offset, then 0 and the end-of-data offset.
#include <cstdint>
#include <string>
#include <vector>

struct SnapDirectoryEntry {
  std::string className;
  std::string instanceName;
  int32_t dataOffset = 0;
};

enum SnapDirectoryMode : int {
  SNAP_DIR_READ = 0,   // read into entries; size or -1 for a bad directory
  SNAP_DIR_WRITE = 1,  // write for the current list; size or -1 when a write failed
  SNAP_DIR_SIZE = 2,   // size the directory of the current list takes
};

// See SnapDirectoryMode, at the position of the snapshot being restored
// (read) or at the end of the one being saved (write); any other mode
// returns 0.
int SNAPdirectory(int mode, int32_t* endOffset, std::vector<SnapDirectoryEntry>* entries = nullptr);

// Saves or restores (as the open snapshot is) every participant at its
// current position. Restoring calls Snap of the first live participant whose
// class and instance names equal an entry's, in file order, and skips entries
// without one. 0 on success, 1 for a bad directory or an offset outside the
// file (and, saving, for data beyond what 32-bit offsets reach).
int SNAPsaveRestore();
