#pragma once
// The prefetch of a web lesson: a worker thread walks the events of the
// running lesson segment by segment and fetches the files each names into
// the cache, so that the frame never waits on the network. The frame holds
// the lesson (the player's downloading row) while the current segment is not
// fetched yet. The walk reads and changes the lesson only under the player
// lock; it fetches and sleeps without it.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "lesson/lesson_player.h"

class LessonPrefetch {
 public:
  LessonPrefetch(LessonPlayer* player, std::mutex* lock) : m_player(player), m_lock(lock) {}
  ~LessonPrefetch() { Stop(); }
  LessonPrefetch(const LessonPrefetch&) = delete;
  LessonPrefetch& operator=(const LessonPrefetch&) = delete;

  // Called with the player lock held, at start-up and at the start of every
  // frame: sets the engine's web flag from the lesson folder and, with the
  // first web location seen, starts the thread.
  void Check(const std::string& lessonFolder);
  // One pass of the walk; true when it fetched (or tried) an event's files.
  // Takes the lock itself.
  bool Pass();
  // Ends the thread. Never called with the player lock held: the thread may
  // be waiting for it.
  void Stop();
  bool ThreadStarted() const { return m_thread.joinable(); }

 private:
  void Body();
  void Clear();

  LessonPlayer* m_player;
  std::mutex* m_lock;
  std::thread m_thread;
  std::mutex m_stopLock;
  std::condition_variable m_wake;
  bool m_stop = false;
  // The walk: the run it walks (by serial), its segment and event.
  uint64_t m_serial = 0;
  bool m_lastRunning = false;
  QLPE_Segment* m_segment = nullptr;
  QLPE_Event* m_event = nullptr;
};
