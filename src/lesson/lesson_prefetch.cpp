/*
 * Downloads the web files a lesson's events name before they are played, and rewrites the events
 * to name the cached copies. Check starts the worker, Body repeats Pass until Stop, and Pass
 * chooses an event under the player lock, fetches with the lock released, then locks again to
 * store the results. As the lesson may change in between, the run's serial and the event are
 * compared before anything is written.
 */
#include "lesson/lesson_prefetch.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "exec/fixed_text.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_web.h"

void LessonPrefetch::Clear() {
  m_serial = 0;
  m_segment = nullptr;
  m_event = nullptr;
}

void LessonPrefetch::Check(const std::string& lessonFolder) {
  LessonEngine& e = QLPE_Engine;
  if (!LessonIsWebLocation(lessonFolder)) {
    e.webLesson = false;
    e.webBase.clear();
    return;
  }
  if (e.webLesson) return;
  Clear();
  e.webLesson = true;
  e.webBase = lessonFolder;
  if (!m_thread.joinable()) {
    m_stop = false;
    m_thread = std::thread([this] { Body(); });
  }
}

bool LessonPrefetch::Pass() {
  QLPE_Event* event = nullptr;
  std::vector<std::string> addresses;
  std::string base, scratch;
  {
    std::lock_guard<std::mutex> hold(*m_lock);
    LessonRun* run = m_player->CurrentRun();
    const bool running = m_player->Running();
    if (!running || !run || !QLPE_Engine.webLesson) {
      Clear();
      m_lastRunning = running;
      return false;
    }
    // Another run (a jump, a new lesson) or a start or end: the walk starts
    // again from the run's first segment not fetched yet.
    if (run->serial != m_serial || running != m_lastRunning) {
      m_serial = run->serial;
      // Segments numbered below prefetchedSegment are skipped. With 3 stored there, the walk
      // resumes at segment 3, whose names already replaced are no longer web addresses.
      m_segment = LessonPtr(run->lesson.firstSegment);
      while (m_segment && m_segment->number < run->prefetchedSegment) m_segment = LessonPtr(m_segment->next);
      m_event = m_segment ? LessonPtr(m_segment->firstEvent) : nullptr;
    }
    m_lastRunning = running;
    // No event left means the segment is finished, or had none. It is recorded as fetched, and
    // this pass only steps to the next segment.
    if (!m_event && m_segment) {
      run->prefetchedSegment = m_segment->number;
      m_segment = LessonPtr(m_segment->next);
      m_event = m_segment ? LessonPtr(m_segment->firstEvent) : nullptr;
      return m_segment != nullptr;
    }
    if (!m_segment) return false;
    event = m_event;
    base = QLPE_Engine.webBase;
    scratch = QLPE_Engine.scratchFolder;
    for (const LessonWebField& field : LessonWebFields(event)) {
      // strnlen bounds the read for a name that fills its field without a terminator.
      const std::string name(field.name, strnlen(field.name, kLessonNameSize));
      if (!name.empty() && LessonIsWebLocation(name)) addresses.push_back(name);
    }
  }
  // The fetches wait on the network: never under the lock.
  std::vector<std::pair<std::string, std::string>> fetched;
  for (const std::string& address : addresses) {
    std::string error;
    const std::string local = LessonWebFetchFrom(address, base, scratch, &error);
    // A failed fetch leaves the address in the event, and the walk still moves on.
    if (local.empty()) {
      std::fprintf(stderr, "lesson: %s not fetched: %s\n", address.c_str(), error.c_str());
    } else {
      fetched.emplace_back(address, local);
    }
  }
  std::lock_guard<std::mutex> hold(*m_lock);
  LessonRun* run = m_player->CurrentRun();
  if (!run || run->serial != m_serial || m_event != event) return true;  // the walk has started again
  // The event now names the cached files.
  for (const LessonWebField& field : LessonWebFields(event)) {
    if (field.keepAddress) continue;
    const std::string name(field.name, strnlen(field.name, kLessonNameSize));
    // A local path must be shorter than the field to leave room for its terminator; a longer one
    // is not stored.
    for (const auto& [address, local] : fetched)
      if (name == address && local.size() < kLessonNameSize) TextCopy(field.name, kLessonNameSize, local);
  }
  m_event = LessonPtr(event->next);
  return true;
}

void LessonPrefetch::Body() {
  for (;;) {
    const bool worked = Pass();
    std::unique_lock<std::mutex> wait(m_stopLock);
    // Waits 1 ms after work and 10 ms when idle; m_stop ends either wait early.
    if (m_wake.wait_for(wait, std::chrono::milliseconds(worked ? 1 : 10), [this] { return m_stop; })) return;
  }
}

void LessonPrefetch::Stop() {
  if (!m_thread.joinable()) return;
  {
    std::lock_guard<std::mutex> hold(m_stopLock);
    m_stop = true;
  }
  m_wake.notify_all();
  m_thread.join();
}
