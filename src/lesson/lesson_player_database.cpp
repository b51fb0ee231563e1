// The player's side of a database switch: the frames of the switch and the
// notes the trainee sees. Apart from the request, so that what only writes
// lessons needs no player.
#include <strings.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "lesson/lesson_database.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_player.h"

namespace {

bool FileExists(const std::string& folder, const char* name) {
  std::error_code ec;
  return std::filesystem::is_regular_file(std::filesystem::path(folder) / name, ec);
}

// The same folder, named alike or otherwise.
bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code ec;
  return strcasecmp(a.c_str(), b.c_str()) == 0 || std::filesystem::equivalent(a, b, ec);
}

// A folder as the trainee reads it: without "." steps and doubled slashes.
std::string Shown(const std::string& folder) {
  return std::filesystem::path(folder).lexically_normal().string();
}

bool CanEnter(const std::string& folder) {
  std::error_code ec;
  return std::filesystem::is_directory(folder, ec) && ::access(folder.c_str(), X_OK) == 0;
}

}  // namespace

void LessonPlayer::CloseDatabaseNote() {
  if (m_databaseNote && windows.closeDatabaseWindow) windows.closeDatabaseWindow(m_databaseNote);
  m_databaseNote = nullptr;
}

// One call per frame while a request is pending; true while the switch holds
// the frame. Five frames: the restore is asked for, the snapshot module
// restores, the database is switched and the save asked for, the snapshot
// module saves, and the switch finishes.
bool LessonPlayer::SwitchDatabase() {
  LessonEngine& e = QLPE_Engine;
  if (!e.databasePending) return false;
  if (!switchDatabase) {
    e.databasePending = false;
    m_switchPhase = 0;
    return false;
  }
  if (m_switchPhase == 2) {
    if (block.snapSave > 1) {
      --block.snapSave;
      return true;
    }
    block.snapSave = 0;
    e.databasePending = false;
    m_switchPhase = 0;
    return false;
  }
  if (m_switchPhase == 1) {
    if (block.snapRestore > 1) {
      --block.snapRestore;
      return true;
    }
    block.snapRestore = 0;
    block.snapKeepPanels = 0;
    const std::string before = e.databaseFolder;
    CloseDatabaseNote();
    if (switchDatabase(m_switchFolder.c_str()) == 0) {
      // The database before stays in use; its state is no switched state.
      e.databaseFolder = before;
      e.databasePending = false;
      m_switchPhase = 0;
      QLPE_MessageBoxF(kMsgDatabaseNotLoaded, m_switchFolder.c_str(), before.c_str());
      Log("navigation database %s not loaded", m_switchFolder.c_str());
      return true;
    }
    e.databaseFolder = m_switchFolder;
    const std::string took = LessonDurationText(static_cast<double>(Now() - m_switchBegin) / 1000.0);
    Log("navigation database %s loaded in %s", m_switchFolder.c_str(), took.c_str());
    if (windows.showDatabaseWindow) {
      char text[1024];
      std::snprintf(text, sizeof text, kDatabaseLoadedText, Shown(m_switchFolder).c_str(), took.c_str());
      m_databaseNote = windows.showDatabaseWindow(text, true);
    }
    RequestSnapshotSave(kLessonSwitchedSnapshot, e.scratchFolder.c_str());
    m_switchPhase = 2;
    return true;
  }

  // Another snapshot request still under way goes first: the switch's own
  // requests use the same block rows.
  if (block.snapSave > 0 || block.snapRestore > 0 || !m_pending.empty()) return false;
  const std::string requested = e.databaseRequest;
  if (!requested.empty() && !CanEnter(requested)) {
    e.databasePending = false;
    QLPE_MessageBoxF(kMsgDatabaseFolder, requested.c_str());
    return false;
  }
  if (!e.firstDatabaseKnown) {
    e.firstDatabaseFolder = e.databaseFolder;
    e.firstDatabaseKnown = true;
  }
  const std::string folder = requested.empty() ? e.firstDatabaseFolder : requested;
  if (SameFolder(folder, e.databaseFolder) ||
      (sameDatabase && sameDatabase(folder.c_str(), e.databaseFolder.c_str()))) {
    e.databasePending = false;
    return false;
  }
  m_switchFolder = folder;
  m_switchBegin = Now();
  CloseDatabaseNote();
  if (windows.showDatabaseWindow) {
    char text[1024];
    std::snprintf(text, sizeof text, kDatabaseLoadingText, Shown(folder).c_str());
    m_databaseNote = windows.showDatabaseWindow(text, false);
  }
  const char* restore = "";
  if (SameFolder(e.databaseFolder, e.firstDatabaseFolder)) {
    if (FileExists(e.scratchFolder, kLessonReferenceSnapshot)) restore = kLessonReferenceSnapshot;
  } else if (FileExists(e.scratchFolder, kLessonSwitchedSnapshot)) {
    restore = kLessonSwitchedSnapshot;
  }
  RequestSnapshotRestore(restore, e.scratchFolder.c_str(), false);
  m_switchPhase = 1;
  return true;
}
