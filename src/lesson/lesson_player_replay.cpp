// Replaying a segment's shown events, the background segment, and the panels a lesson shows.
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

namespace {

// Whether a Terminate/Remove after the event, before the current one, took
// it away; a Rich Text Display also goes with its Rich Text event's window.
bool Removed(const QLPE_Event* event, const QLPE_Event* current) {
  const QLPE_Event* rich = event->kind == kKindRichTextDisplay ? LessonRichTextOf(event) : nullptr;
  for (QLPE_Event* t = Next(event); t && t != current; t = Next(t)) {
    const QLPE_EventUnion* part = QLPE_Part(t);
    if (t->kind != kKindTerminate || !part) continue;
    const QLPE_Event* target = FindBack(t, part->terminate.eventNumber);
    if (target && (target == event || target == rich)) return true;
  }
  return false;
}

// Whether a later event before the current one takes a shown panel away: a
// Layout, a removal of all panels, or of the same panel.
bool PanelReplaced(const QLPE_Event* panel, const QLPE_Event* current) {
  const QLPE_PanelPart& p = QLPE_Part(panel)->panel;
  for (QLPE_Event* e = Next(panel); e && e != current; e = Next(e)) {
    const QLPE_EventUnion* part = QLPE_Part(e);
    if (e->kind == kKindLayout) return true;
    if (e->kind != kKindPanel || !part) continue;
    if (part->panel.action == 2) return true;
    if (part->panel.action == 1 && strcasecmp(part->panel.name, p.name) == 0) return true;
  }
  return false;
}

// Whether a later Rich Text Display before the current event turns the same window.
bool DisplayTurnedLater(const QLPE_Event* display, const QLPE_Event* current) {
  const QLPE_Event* rich = LessonRichTextOf(display);
  for (QLPE_Event* e = Next(display); e && e != current; e = Next(e))
    if (e->kind == kKindRichTextDisplay && LessonRichTextOf(e) == rich) return true;
  return false;
}

}  // namespace

// Shows again what the run's events before the current one left on the screen.
void LessonPlayer::ReplaySegment(LessonRun* run, bool withBackground) {
  if (!run || !run->event) return;
  if (withBackground && run->backgroundActive && !IsBackgroundSegment(run->segment)) BackgroundOn(run);
  QLPE_Event* head = run->event;
  while (Previous(head)) head = Previous(head);
  // The layout and the free play in effect are those of the last events that set them.
  const QLPE_Event* layout = nullptr;
  const QLPE_Event* flight = nullptr;
  for (QLPE_Event* e = head; e != run->event; e = Next(e)) {
    if (!QLPE_Part(e) || Removed(e, run->event)) continue;
    if (e->kind == kKindLayout) layout = e;
    if (e->kind == kKindFlightAction) flight = e;
  }
  if (flight) block.freePlay = QLPE_Part(flight)->raw[5];
  if (layout) ApplyPanelEvent(kKindLayout, *QLPE_Part(layout));
  LessonRun* was = m_run;
  m_run = run;
  for (QLPE_Event* e = head; e != run->event; e = Next(e)) {
    if (!QLPE_Part(e) || Removed(e, run->event)) continue;
    if (e->kind == kKindPanel && PanelReplaced(e, run->event)) continue;
    ReplayEvent(run, e);
  }
  m_run = was;
}

void LessonPlayer::ReplayEvent(LessonRun* run, QLPE_Event* e) {
  const QLPE_EventUnion* part = QLPE_Part(e);
  switch (e->kind) {
    case kKindText:
      if (part->text.display != 0 && !part->text.okButton && windows.showText &&
          !(windows.textShown && windows.textShown(e)))
        windows.showText(e, &part->text, &run->lesson);
      break;
    case kKindBitmap:
    case kKindHighlightedArea:
    case kKindPointer:
    case kKindTimer:
    case kKindGraphics:
      if (windows.showOverlay) windows.showOverlay(e, part);
      break;
    case kKindStudentReport:
      LessonStudentReportStart(*run, part->studentReport.type, windows);
      break;
    case kKindRichText:
      if (windows.showRichText) windows.showRichText(e, 0, false, &run->lesson);
      break;
    case kKindRichTextDisplay:
      if (!DisplayTurnedLater(e, run->event)) LessonRichDisplayStart(e, windows, &run->lesson);
      break;
    case kKindPanel:
      // Shown again, it is taken away again at the segment's end unless the
      // cockpit shows it of its own (a jump's stop took the mark).
      if (part->panel.action == 0 && !m_displayed.count(e) && !PanelShown(part->panel.name))
        m_displayed.insert(e);
      ApplyPanelEvent(kKindPanel, *part);
      break;
    default:
      break;
  }
}

bool LessonPlayer::HasBackground(const LessonRun* run) const {
  return m_running && run && run->lesson.backgroundPath[0] &&
         IsBackgroundSegment(LessonPtr(run->lesson.firstSegment));
}

// The background segment's events all start at once, the run standing where
// it stood. Kinds that move the lesson, set the simulation's state or wait
// on the player's one shared state are left to the segment's own play.
void LessonPlayer::BackgroundOn(LessonRun* run) {
  if (!HasBackground(run)) return;
  LessonRun* was = m_run;
  const LessonRun saved = *run;
  const QLPE_EventUnion work = m_work;
  m_run = run;
  m_backgroundPass = true;
  run->segment = LessonPtr(run->lesson.firstSegment);
  for (QLPE_Event* e = LessonPtr(run->segment->firstEvent); e; e = Next(e)) {
    switch (e->kind) {
      case kKindJump:
      case kKindReturn:
      case kKindEndLesson:
      case kKindHelp:
      case kKindProgramExit:
      case kKindSnapShot:
      case kKindPause:
      case kKindMenu:
      case kKindTestQuestion:
      case kKindKeySequence:
      case kKindWpdPanning:
      case kKindRunExe:
        continue;
      default:
        break;
    }
    run->event = e;
    run->started = run->done = false;
    m_work = QLPE_Part(e) ? *QLPE_Part(e) : QLPE_EventUnion();
    ExecuteEvent();
  }
  m_backgroundPass = false;
  run->segment = saved.segment;
  run->event = saved.event;
  run->segmentNumber = saved.segmentNumber;
  run->eventNumber = saved.eventNumber;
  run->started = saved.started;
  run->done = saved.done;
  m_work = work;
  m_run = was;
  run->backgroundActive = true;
}

void LessonPlayer::BackgroundOff(LessonRun* run) {
  if (!HasBackground(run)) return;
  LessonRun* was = m_run;
  m_run = run;
  StopEventChain(LessonPtr(LessonPtr(run->lesson.firstSegment)->firstEvent));
  m_run = was;
}

// True when the new run may keep the caller's screen: the same lesson, or
// both with the same background up (the new one's is then not started).
bool LessonPlayer::ShareLesson(LessonRun* caller, LessonRun* run) {
  if (!caller || !run) return false;
  if (SameName(caller->lesson.fileName, run->lesson.fileName)) {
    run->backgroundActive = caller->backgroundActive;
    return true;
  }
  const bool sameBackground = strcasecmp(caller->lesson.backgroundPath, run->lesson.backgroundPath) == 0;
  if (HasBackground(caller) && (!run->backgroundActive || !sameBackground)) BackgroundOff(caller);
  return caller->backgroundActive && run->backgroundActive && sameBackground &&
         caller->lesson.backgroundPath[0];
}

void LessonPlayer::ApplyPanelEvent(int32_t kind, const QLPE_EventUnion& part) {
  m_panels.push_back({kind, part});
  IssuePanel();
}

bool LessonPlayer::PanelShown(const char* name) const {
  if (!name[0]) return false;
  // The last request the host has yet to carry out decides; after a layout
  // only the host can tell.
  for (auto it = m_panels.rbegin(); it != m_panels.rend(); ++it) {
    if (it->kind == kKindLayout) return HostShows(name);
    const QLPE_PanelPart& p = it->part.panel;
    if (p.action == 2) return false;
    if (strcasecmp(p.name, name) == 0) return p.action == 0;
  }
  if (block.loadLayout) return HostShows(name);
  if (block.hidePanels) return false;
  if ((block.showPanel || block.hidePanel) && strncasecmp(block.panelName, name, sizeof block.panelName) == 0)
    return block.showPanel != 0;
  return HostShows(name);
}

bool LessonPlayer::HostShows(const char* name) const {
  return QLPE_PanelHost.panelShown && QLPE_PanelHost.panelShown(name);
}

void LessonPlayer::HidePanel(const char* name) {
  QLPE_EventUnion part{};
  TextCopy(part.panel.name, std::string_view(name));
  part.panel.action = 1;
  ApplyPanelEvent(kKindPanel, part);
}

// One Layout or Panel request a frame: the block has one of each.
void LessonPlayer::IssuePanel() {
  if (m_panels.empty() || SnapshotPending()) return;
  if (block.loadLayout || block.showPanel || block.hidePanel || block.hidePanels) return;
  const PanelPublication p = m_panels.front();
  m_panels.erase(m_panels.begin());
  if (p.kind == kKindLayout) {
    TextCopy(block.layoutFile, p.part.layout.file);
    TextCopy(block.layoutName, p.part.layout.layout);
    block.loadLayout = block.layoutRequest = 1;
    return;
  }
  const QLPE_PanelPart& panel = p.part.panel;
  TextCopy(block.panelName, panel.name);
  if (panel.action == 0 && panel.name[0]) block.showPanel = 1;
  if (panel.action == 1 && panel.name[0]) block.hidePanel = 1;
  if (panel.action == 2) block.hidePanels = 1;
  block.panelX = panel.x;
  block.panelY = panel.y;
  block.panelDx = panel.dx;
  block.panelDy = panel.dy;
  block.panelViewX = panel.viewX;
  block.panelViewY = panel.viewY;
  block.panelScaleX = panel.scaleX;
  block.panelScaleY = panel.scaleY;
  block.panelOverlap = panel.overlap == 1;
}
