#pragma once
// Snapshot files: save the state of every snapshot participant, restore it,
// restore with a fallback copy, and check a file without changing the state.
// Participants move their fields with SNAPtransfer (snap/snap_transfer.h).
#include <cstddef>
#include <cstdint>

#include "snap/snap_format.h"

// Writes folder/name with the current state. 0 when the whole file was
// written; 1 for a null or empty argument, a file that could not be created or
// written, or a state that cannot be saved.
uint8_t SNAPsaveFile(const char* name, const char* folder);

// Restores the state from folder/name. 0 when everything was read; 1 for a
// null or empty argument, a failed transfer or (interactive) left-over data;
// 2 when the file could not be opened, is not a snapshot file, has an obsolete
// header, a bad directory, or (report mode) left-over data. A failed load may
// leave the state partly restored: use the guarded restores below.
int SNAPloadFile(const char* name, const char* folder);

// Restores folder/name all or nothing: the current state is first saved to
// "snap.tmp" in the scratch folder and put back when anything fails. 0 on
// success, 1 on failure (the state is then the one before the call, unless
// putting it back failed too, which the box then says).
int SNAPloadWithFallback(const char* name, const char* folder);
// Whether the last SNAPloadWithFallback took its file (false: it fell back,
// or none ran yet).
bool SNAPlastRestoreTaken();

// Checks that folder/name can be restored, writing what it cannot resolve to
// "snap.err" beside it; the state is the same before and after. 0 when good.
int SNAPloadWithReport(const char* name, const char* folder);

// Transfers the trailing global block (layout name, shown panels, count).
void SNAPtransferGlobals();

// The scratch folder that holds "snap.tmp". Null or empty selects the default,
// the folder "scratch" in the program's folder. It is created when missing.
void SNAPsetScratchFolder(const char* folder);
const char* SNAPscratchFolder();

// What other subsystems supply to a save and read after a restore.
struct SnapHooks {
  // Fills the layout name and shown-panel table just before a save. Without
  // it a save stores an empty layout name and no shown panels.
  void (*captureShownPanels)(SnapGlobals* globals) = nullptr;
  // Copies the identity and folder of the navigation database in use into the
  // header fields (zero-filled beforehand). Without it both stay empty.
  void (*databaseIdentity)(char* ident, size_t identSize, char* folder, size_t folderSize) = nullptr;
  // Navigation links (kind 76). makeLinkKey fills the key buffer, whose kind
  // byte holds the caller's hint, for the record that ref designates; false
  // when ref names no record (the link is then stored as none).
  // resolveLink finds the record of the key buffer and reports a failure;
  // its reference, or 0. Without them a live link fails the save and a stored
  // key makes the restore fail.
  bool (*makeLinkKey)(uint32_t ref) = nullptr;
  uint32_t (*resolveLink)() = nullptr;
};
void SNAPsetHooks(const SnapHooks& hooks);
const SnapHooks& SNAPhooks();

// The trailing global block of the last save or restore.
const SnapGlobals& SNAPglobals();
// The header of the last file written or read.
const SnapFileHeader& SNAPheader();
