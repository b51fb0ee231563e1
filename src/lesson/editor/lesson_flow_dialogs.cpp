// The per-kind dialogs of the lesson's flow: jumps and values, test
// questions, monitors, reports, menus, lesson controls.
#include "lesson/editor/lesson_dialog_kit.h"
#include "lesson/editor/lesson_jump_dialog.h"

bool LessonFlowDialog(QLPE_Event* event, LessonDialogContext* context, bool* ok) {
  return LessonJumpKindDialog(event, context, ok) || LessonTestKindDialog(event, context, ok) ||
         LessonMonitorKindDialog(event, context, ok) || LessonReportKindDialog(event, context, ok) ||
         LessonMenuKindDialog(event, context, ok) || LessonControlKindDialog(event, context, ok) ||
         LessonSnapKindDialog(event, context, ok);
}
