// The small dialogs of the Student Report, CMI Report, Custom and Lesson
// Menu events: a working copy of the kind part, written back on OK.
#include <string>

#include "lesson/editor/lesson_dialog_kit.h"
#include "lesson/editor/lesson_event_test.h"
#include "lesson/editor/lesson_jump_dialog.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_model.h"

using namespace lesson_kit;

namespace {

// State of one dialog run. The work member is a copy of the whole kind part, so Cancel leaves the
// event as it was.
struct ReportState {
  QLPE_Event* event;
  QLPE_EventUnion work;
  LessonDialogContext* context;
};
// ReportProc finds its state here, since it ignores its last argument; ReportDialog sets it around
// the run.
ReportState* g_report = nullptr;

constexpr const char* kReportTypes[] = {"Test results", "Timer results"};

// Returns 1 for a message it handled and 0 otherwise; the last else of each kind chain stands for
// the Lesson Menu.
intptr_t ReportProc(PlatformDialog* d, unsigned message, intptr_t w, intptr_t) {
  ReportState& s = *g_report;
  QLPE_EventUnion& u = s.work;
  const int kind = s.event->kind;
  if (message == PLATFORM_DLG_INIT) {
    SetCommon(d, s.event);
    if (kind == kKindStudentReport) {
      for (const char* t : kReportTypes) d->AddListText(1006, t);
      const int32_t type = u.studentReport.type;
      // A stored type other than 1 shows as the first entry, so a stored 5 reads "Test results".
      d->SelectListItem(1006, type == 1 ? 1 : 0);
      d->SetItemText(1006, kReportTypes[type == 1 ? 1 : 0]);
    } else if (kind == kKindCmiReport) {
      d->CheckItem(101, u.report.aicc != 0);
      d->CheckItem(102, u.report.aicc == 0);
      // The line belongs to the second choice only, so item 104 is filled and enabled just when
      // aicc is 0.
      d->EnableItem(104, u.report.aicc == 0);
      if (u.report.aicc == 0) SetText(d, 104, u.report.line, sizeof u.report.line);
    } else if (kind == kKindCustom) {
      SetText(d, 101, u.custom.name, sizeof u.custom.name);
      SetText(d, 109, u.custom.parameters, sizeof u.custom.parameters);
    } else {
      SetText(d, 102, u.lessonMenu.file, sizeof u.lessonMenu.file);
    }
    return 1;
  }
  if (message == PLATFORM_DLG_CHANGE && w == 1006 && kind == kKindStudentReport) {
    // A text that is not found counts as type 0.
    u.studentReport.type = d->FindListText(1006, d->ItemText(1006).c_str()) == 1 ? 1 : 0;
    return 1;
  }
  if (message != PLATFORM_DLG_COMMAND) return 0;
  if (kind == kKindCmiReport && (w == 101 || w == 102)) {
    d->EnableItem(104, w == 102);
    // The working line changes only on OK, so choosing 102 shows the line the event came with.
    if (w == 102) SetText(d, 104, u.report.line, sizeof u.report.line);
    return 1;
  }
  if (kind == kKindLessonMenu && w == 103) {
    PlatformFileQuestion q;
    q.title = "Lesson Menu";
    q.folder = QLPE_Engine.currentFolder;
    q.filters = {{"Lesson files(*.lpn)", "*.lpn"}};
    q.save = false;
    const std::string path = PlatformChooseFile(s.context->owner, q);
    // The same cut as on OK, so the field shows what will be kept; an empty path keeps the old
    // text.
    if (!path.empty()) d->SetItemText(102, path.substr(0, 249).c_str());
    return 1;
  }
  // The fields go into the working copy first, then the whole part is assigned to the event.
  return OkOrCancel(d, w, s.event, [&] {
    if (kind == kKindStudentReport) {
      u.studentReport.type = d->FindListText(1006, d->ItemText(1006).c_str()) == 1 ? 1 : 0;
    } else if (kind == kKindCmiReport) {
      TextCopy(u.report.line, d->ItemText(104).substr(0, 249));
      u.report.aicc = d->IsChecked(101) ? 1 : 0;
    } else if (kind == kKindCustom) {
      TextCopy(u.custom.name, d->ItemText(101).substr(0, 249));
      TextCopy(u.custom.parameters, d->ItemText(109).substr(0, 249));
    } else {
      TextCopy(u.lessonMenu.file, d->ItemText(102).substr(0, 249));
    }
    *QLPE_Part(s.event) = u;
    return true;
  });
}

bool ReportDialog(QLPE_Event* event, LessonDialogContext* context) {
  const int kind = event->kind;
  const PlatformDialogTemplate& t = BuiltInDialog(kind == kKindStudentReport ? "event-student-report"
                                                  : kind == kKindCmiReport   ? "event-report"
                                                  : kind == kKindCustom      ? "event-custom"
                                                                             : "event-lesson-menu");
  ReportState state{event, *QLPE_Part(event), context};
  // The outer state is put back afterwards, so a nested run does not disturb it.
  ReportState* outer = g_report;
  g_report = &state;
  const intptr_t result = PlatformRunDialog(t, context->owner, &ReportProc, 0, true);
  g_report = outer;
  return result == 1;
}

}  // namespace

// The result tells whether the event was handled here; ok is written only then and says whether
// the author pressed OK.
bool LessonReportKindDialog(QLPE_Event* event, LessonDialogContext* context, bool* ok) {
  const int kind = event->kind;
  if (kind != kKindStudentReport && kind != kKindCmiReport && kind != kKindCustom && kind != kKindLessonMenu)
    return false;
  // ReportDialog copies the part without a check, so an event lacking one must stop here.
  if (!QLPE_Part(event)) return false;
  *ok = ReportDialog(event, context);
  return true;
}
