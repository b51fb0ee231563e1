// What the player watches each frame: the hotspots' presses and the armed monitors.
#include "lesson/lesson_player.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "exec/fixed_text.h"
#include "lesson/keystroke_filter.h"
#include "lesson/keystroke_playback.h"
#include "lesson/lesson_database.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_expression.h"
#include "lesson/lesson_file.h"
#include "lesson/lesson_menu.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_panel_requests.h"
#include "lesson/lesson_panning.h"
#include "lesson/lesson_paths.h"
#include "lesson/lesson_player_shared.h"
#include "lesson/lesson_rich_text.h"
#include "lesson/lesson_snapshots.h"
#include "lesson/lesson_timer.h"
#include "lesson/lesson_triggers.h"
#include "lesson/lesson_values.h"
#include "lesson/lesson_web.h"
#include "platform/child_process.h"

using namespace lesson_player_shared;

// Decides on each pass whether something other than the current event should make the lesson jump.
// HotspotClicks looks at the cursor and button, WatchMonitors at the armed conditions, which it
// evaluates through EvaluateTrigger, as Trigger events also do. Both lend m_work and the run's
// started flag to ExecuteJump and put them back if the jump fails, so the interrupted event can go
// on. They return true only after a jump, when m_run is already another run.
std::string LessonPlayer::EvaluateTrigger(const QLPE_TriggerPart& t, int32_t since, double* value) {
  const int32_t stored = t.count;
  const int32_t count = std::clamp(stored, 0, QLPE_TriggerCapacity());
  const QLPE_TrigComp* components = LessonPtr(t.components);
  const QLPE_Lesson* lesson = m_run ? &m_run->lesson : nullptr;
  // The clock's low 32 bits, as the start and arm times keep it.
  const double elapsed = static_cast<int32_t>(static_cast<int32_t>(Now()) - since) / 1000.0;
  LessonExpressionContext context;
  context.componentCount = components ? count : 0;
  context.component = [&](int32_t i) { return LessonTriggerComponent(components[i], lesson, elapsed); };
  return QLPE_Evaluate(t.expression, context, value);
}

// The run's hotspots under the cursor: a rollover shows the indicators, a
// press runs the hotspot's jump.
bool LessonPlayer::HotspotClicks() {
  const bool pressed = inputs.buttonDown && !m_buttonWas;
  // Updated before any return, so a button pressed elsewhere and held while the cursor moves onto
  // a hotspot doesn't count as a press there.
  m_buttonWas = inputs.buttonDown;
  QLPE_HotspotNode* first = LessonPtr(m_run->hotspots);
  if (!first) return false;
  QLPE_Event* hit = QLPE_HotspotEvHitTest(first, inputs.cursorX, inputs.cursorY);
  if (!hit) {
    QLPE_IndicatorsShow(first, nullptr, false);
    return false;
  }
  if (!pressed) {
    QLPE_IndicatorsShow(first, hit, true);
    return false;
  }
  QLPE_HotspotPart& h = QLPE_Part(hit)->hotspot;
  QLPE_Event* jump = LessonPtr(h.jump);
  if (!jump || !QLPE_Part(jump)) return false;
  QLPE_IndicatorsShow(first, hit, false);
  // A hotspot that isn't maintained works once. It leaves the list before the jump, because a jump
  // within the same place copies the list to the new run.
  if (!h.maintain) {
    QLPE_HotspotEvRemove(&m_run->hotspots, hit);
    h.value12 = 0;
  }
  // The current event may still be waiting and reads m_work on each pass, so its copy is saved
  // before the jump's part replaces it.
  const QLPE_EventUnion saved = m_work;
  const bool started = m_run->started;
  m_work = *QLPE_Part(jump);
  m_run->started = false;
  if (ExecuteJump(hit)) return true;
  m_work = saved;
  m_run->started = started;
  return false;
}

// The armed Monitors from the current event back; the first that holds runs
// its jump. True when it jumped.
bool LessonPlayer::WatchMonitors() {
  m_watched = true;
  for (QLPE_Event* e = m_run->event; e; e = Previous(e)) {
    QLPE_EventUnion* part = QLPE_Part(e);
    if (e->kind != kKindMonitor || !part || !part->trigger.armed) continue;
    QLPE_TriggerPart& t = part->trigger;
    // Disarmed before the test, so it gets a single evaluation whatever the result.
    if (t.isCheckOnce) t.armed = 0;
    double value = 0;
    const std::string error = EvaluateTrigger(t, t.armTime, &value);
    if (!error.empty()) {
      QLPE_MessageBox(error.c_str());
      // Without this the same message would come up again on the next pass.
      t.armed = 0;
      t.armTime = 0;
      return false;
    }
    if (value != 1.0) continue;
    t.armTime = 0;
    QLPE_Event* jump = LessonPtr(t.jump);
    if (!jump || !QLPE_Part(jump)) return false;
    // Disarmed before the jump is tried, so a monitor that isn't maintained stays off even if the
    // jump fails.
    if (!t.isMaintain) t.armed = 0;
    const QLPE_EventUnion saved = m_work;
    const bool started = m_run->started;
    m_work = *QLPE_Part(jump);
    m_run->started = false;
    if (ExecuteJump(e)) return true;
    m_work = saved;
    m_run->started = started;
    return false;
  }
  return false;
}
