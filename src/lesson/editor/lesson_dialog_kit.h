#pragma once
// What the event dialogs share: items placed in px, the common
// Score and Description fields, and the nested insert dialog of a sub-event.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "exec/dialog_file.h"
#include "exec/fixed_text.h"
#include "lesson/editor/lesson_dialogs.h"
#include "lesson/editor/lesson_fields.h"
#include "platform/dialog.h"

namespace lesson_kit {

using Item = PlatformDialogItem;

inline Item Make(Item::Kind kind, int id, const char* text, int x, int y, int w, int h) {
  return PlatformDialogItemAt(kind, id, text, x, y, w, h);
}

inline void Add(PlatformDialogTemplate* t, Item::Kind kind, int id, const char* text, int x, int y, int w,
                int h, int maxLength = 0) {
  Item item = Make(kind, id, text, x, y, w, h);
  item.maxLength = maxLength;
  t->items.push_back(item);
}

// Score (113) and Description (177) in one row at y; OK and Cancel below it.
inline void AddCommonAndButtons(PlatformDialogTemplate* t, int y) {
  Add(t, Item::LABEL, 0, "Score:", 10, y + 3, 60, 20);
  Add(t, Item::EDIT, 113, "", 70, y, 70, 22, 9);
  Add(t, Item::LABEL, 0, "Description:", 155, y + 3, 90, 20);
  Add(t, Item::EDIT, 177, "", 245, y, t->width - 255, 22, 254);
  Add(t, Item::BUTTON, 1, "OK", t->width - 190, y + 35, 85, 28);
  t->items.back().isDefault = true;
  Add(t, Item::BUTTON, 2, "Cancel", t->width - 95, y + 35, 85, 28);
  t->height = y + 75;
}

inline void SetCommon(PlatformDialog* d, const QLPE_Event* e) {
  d->SetItemText(113, std::to_string(e->score).c_str());
  d->SetItemText(177, std::string(TextView(e->description)).c_str());
}

inline void GetCommon(PlatformDialog* d, QLPE_Event* e) {
  e->score = LessonParseInt(d->ItemText(113).substr(0, 255));
  TextCopy(e->description, d->ItemText(177).substr(0, 254));
}

inline void SetText(PlatformDialog* d, int id, const char* field, size_t size) {
  d->SetItemText(id, std::string(field, strnlen(field, size)).c_str());
}

// True when every field of ids holds a whole number; else says so, puts the
// focus on the first that does not and is false, so nothing is stored.
bool WholeNumbers(PlatformDialog* d, const std::vector<int>& ids);
// Says a field holds no number and puts the focus on it.
void SayNotANumber(PlatformDialog* d, int id);

// OK (1) and Cancel (2) of an event dialog; neither acts while an event is
// under test. Cancel ends with 0. OK calls confirm, which reads the dialog and
// writes the working copy back into the event (false: the dialog stays open),
// when the number fields and Score hold whole numbers, then reads Score and
// Description into the event and ends with 1. False for any other command.
bool OkOrCancel(PlatformDialog* d, intptr_t command, QLPE_Event* event, const std::vector<int>& numbers,
                const std::function<bool()>& confirm);
inline bool OkOrCancel(PlatformDialog* d, intptr_t command, QLPE_Event* event,
                       const std::function<bool()>& confirm) {
  return OkOrCancel(d, command, event, {}, confirm);
}
// OK's check of an event dialog that ends itself: the number fields, then
// Score, hold whole numbers (else says so as WholeNumbers does).
inline bool OkNumbers(PlatformDialog* d, std::vector<int> numbers) {
  numbers.push_back(113);
  return WholeNumbers(d, numbers);
}

// The Test button (1102): StopTest ends the event under test and offers Test
// again; StartTest starts the dialog's working event and offers Stop when it
// started.
void StopTest(PlatformDialog* d, QLPE_Event* scratch, const LessonDialogContext* context);
void StartTest(PlatformDialog* d, QLPE_Event* scratch, const LessonDialogContext* context);

}  // namespace lesson_kit

// The insert dialog of a sub-event (an answer's, a selection's or a
// Monitor's jump) opened from within another event's dialog.
bool LessonSubEventDialog(QLPE_Event* event, LessonDialogContext* context);
// Edits the jump a slot links to: an existing one in place; for an empty slot
// a new Jump event kept on OK and freed otherwise. True when the slot owns a
// jump afterwards.
bool LessonEditJumpSlot(Ref32<QLPE_Event>* slot, LessonDialogContext* context);
// The kinds whose dialogs live outside lesson_dialogs.cpp: true when the kind
// has one here; ok tells whether the author confirmed.
bool LessonFlowDialog(QLPE_Event* event, LessonDialogContext* context, bool* ok);
