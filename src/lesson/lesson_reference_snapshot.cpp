/*
 * Asks the player for a fresh snapshot file, then is polled until that file exists or no save is
 * pending any more.
 */
#include "lesson/lesson_reference_snapshot.h"

#include <filesystem>
#include <system_error>

#include "lesson/lesson_database.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_player.h"

void LessonReferenceSnapshot::Request(LessonPlayer* player, const std::string& scratchFolder) {
  m_ready = false;
  m_requested = !scratchFolder.empty();
  if (!m_requested) return;
  m_path = (std::filesystem::path(scratchFolder) / kLessonReferenceSnapshot).string();
  std::error_code ec;
  // Removal comes before the request, as Ready takes any regular file at this path for the new
  // snapshot; the error code keeps a failed removal from throwing.
  std::filesystem::remove(m_path, ec);
  player->RequestSnapshotSave(kLessonReferenceSnapshot, scratchFolder.c_str());
}

bool LessonReferenceSnapshot::Ready(const LessonPlayer& player) {
  if (m_ready) return true;
  std::error_code ec;
  if (m_requested && std::filesystem::is_regular_file(m_path, ec)) return m_ready = true;
  // Still waiting for the snapshot module to act on the request.
  if (m_requested && player.SnapshotPending()) return false;
  QLPE_MessageBoxF(kMsgReferenceNotWritten, m_path.empty() ? kLessonReferenceSnapshot : m_path.c_str());
  return m_ready = true;
}
