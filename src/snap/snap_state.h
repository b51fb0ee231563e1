#pragma once
// State of the snapshot file component, shared by its source files and the
// navigation links that plug into it (ndb/nav_links.cpp).
// One snapshot file is open at a time; every operation runs on the main thread.
#include <cstdint>
#include <cstdio>
#include <string>

#include "exec/text_format.h"
#include "snap/snap_file.h"
#include "snap/snap_format.h"

struct SnapState {
  FILE* file = nullptr;        // the open snapshot file, null between operations
  bool restoring = false;      // mode: false save, true restore
  uint8_t error = 0;           // sticky: a failed read or an unresolved link
  uint8_t reportMode = 0;      // 0 interactive, 1-10 report mode (no boxes)
  uint8_t unresolvedLink = 0;  // a link could not be resolved
  uint8_t writeFailed = 0;     // a write, seek or close of the save failed
  uint8_t linkRefused = 0;     // a save met a link this build cannot store
  long fileLength = 0;         // length of the file being restored
  FILE* reportFile = nullptr;
  std::string reportPath;
  std::string path;         // full path of the file being saved or loaded
  SnapFileHeader header{};  // header of the last file written or read
  uint8_t key[kSnapLinkKeySize]{};
  SnapGlobals globals{};
  SnapHooks hooks{};
  std::string scratchFolder;  // empty: the default
};

SnapState& SnapComponent();

// Shows a snapshot error box (no owner window, error icon) unless in report mode.
void SnapError(const std::string& text);
