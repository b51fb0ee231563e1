/*
 * Runs three modal dialogs: a page editor for Rich Text events, a page chooser for Rich Text
 * Display events, and a list that picks a Rich Text event. The two event dialogs work on a scratch
 * copy, test that copy, and copy it back to the event on OK, so Cancel needs no undo. Each dialog
 * procedure reaches its state through a file-level pointer set just before the run. The page
 * editor holds one page at a time, so it must be saved into its page before another is loaded. The
 * scratch copy may be freed only after the edit window and any test using it have ended.
 */
#include "lesson/editor/lesson_rich_text_dialogs.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "exec/fixed_text.h"
#include "lesson/editor/lesson_dialog_kit.h"
#include "lesson/editor/lesson_event_test.h"
#include "lesson/editor/lesson_fields.h"
#include "lesson/editor/lesson_overlay_dialogs.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_rich_text.h"
#include "lesson/lesson_rtf.h"
#include "platform/dialog.h"

namespace {

using Item = PlatformDialogItem;

// State of one page editor run. The tabs, the edit window and the test share the scratch record;
// the event itself is written only on OK.
struct RichState {
  QLPE_Event* event;    // the edited event
  QLPE_Event* scratch;  // the dialog's deep copy; its record is the working record
  LessonDialogContext* context;
  PlatformDialog* dialog = nullptr;
  void* editWindow = nullptr;
  int32_t page = 0;  // index of the page in the editor
  // True while code fills the fields, so that RichProc ignores the change messages this raises.
  bool loading = false;
};
// Set for the length of the run; both RichProc and OkPressed, which get no state of their own, use
// it.
RichState* g_rich = nullptr;

std::string Number(int32_t v) { return std::to_string(v); }

// A reference into the scratch event, not a copy: writing through it changes the working record.
// It holds while scratch lives.
QLPE_RichTextPart& Work(RichState& s) { return QLPE_Part(s.scratch)->rich; }

// Typed margins are brought into range without a message: -5 becomes 0, and a value above
// kRichMarginMax becomes kRichMarginMax.
int32_t Margin(PlatformDialog* d, int id) {
  return std::clamp(LessonParseInt(d->ItemText(id).substr(0, 255)), 0, kRichMarginMax);
}

// The editor's page into the given page, with the margins typed.
bool SavePage(PlatformDialog* d, int editor, QLPE_RichTextBlock* page, bool margins) {
  if (!page) return false;
  const PlatformRichText text = d->RichText(editor);
  // Only text in a run counts, so an editor holding nothing but empty paragraphs is also stored as
  // a page without text.
  bool any = false;
  for (const PlatformRichParagraph& p : text)
    for (const PlatformRichRun& r : p.runs) any |= !r.text.empty();
  // An editor with nothing typed leaves the page without text.
  const std::string rtf = any ? LessonRtfWrite(text) : std::string();
  // The text goes first; if it cannot be stored, the page's margins stay as they were.
  if (!QLPE_RichTextBlockSetText(page, rtf.data(), static_cast<int32_t>(rtf.size()))) return false;
  if (margins) {
    page->left = Margin(d, kRichMarginLeft), page->right = Margin(d, kRichMarginRight);
    page->top = Margin(d, kRichMarginTop), page->bottom = Margin(d, kRichMarginBottom);
  }
  return true;
}

// Fills an editor from a page; the display dialog uses it too. Text that cannot be read as RTF is
// treated like an empty page.
void LoadPage(PlatformDialog* d, int editor, const QLPE_RichTextBlock* page) {
  if (!page) return;
  d->SetRichMargins(editor, page->left, page->top, page->right, page->bottom);
  PlatformRichText text;
  const std::string rtf = LessonRichPageText(page);
  if (!rtf.empty() && LessonRtfRead(rtf, &text)) {
    d->SetRichText(editor, text);
    return;
  }
  // A new page opens centred.
  d->SetRichText(editor, {});
  // Alignment 1 is centre, the same number that the kRichCentre button sets.
  d->SetRichAlignment(editor, 1);
  d->FocusItem(editor);
}

// Without the loading flag, a change message from the first field would make RichProc save the
// page while the other three fields still hold the previous page's margins.
void ShowPageMargins(RichState& s) {
  const QLPE_RichTextBlock* page = LessonRichPageAt(Work(s), s.page);
  if (!page) return;
  s.loading = true;
  s.dialog->SetItemText(kRichMarginLeft, Number(page->left).c_str());
  s.dialog->SetItemText(kRichMarginRight, Number(page->right).c_str());
  s.dialog->SetItemText(kRichMarginTop, Number(page->top).c_str());
  s.dialog->SetItemText(kRichMarginBottom, Number(page->bottom).c_str());
  s.loading = false;
}

// Pages count from 0 in the state and from 1 on screen, so index 2 shows as 3.
void ShowPageNumbers(RichState& s) {
  s.loading = true;
  s.dialog->SetItemText(kRichPageNumber, Number(s.page + 1).c_str());
  s.dialog->SetItemText(kRichPageCount, Number(LessonRichPageCount(Work(s))).c_str());
  s.loading = false;
}

// Replaces the editor's content without saving it. Callers that want to keep what was typed must
// call SavePage for the old page first.
void GoToPage(RichState& s, int32_t index) {
  s.page = index;
  ShowPageMargins(s);
  LoadPage(s.dialog, kRichEditor, LessonRichPageAt(Work(s), s.page));
  ShowPageNumbers(s);
}

// Relies on the four place fields having consecutive item numbers from kRichX, in the order x, y,
// dx, dy.
void ShowPlace(PlatformDialog* d, const QLPE_RichTextPart& r) {
  const int32_t values[] = {r.x, r.y, r.dx, r.dy};
  for (int i = 0; i < 4; ++i) d->SetItemText(kRichX + i, Number(values[i]).c_str());
}

// A mode other than 2 or 3 shows as coloured, and only then can the frame be chosen. The tick is
// the reverse of the stored noFrame.
void ShowType(PlatformDialog* d, const QLPE_RichTextPart& r) {
  d->CheckItem(kRichColored, r.mode != 2 && r.mode != 3);
  d->CheckItem(kRichTransparent, r.mode == 2);
  d->CheckItem(kRichSemitransparent, r.mode == 3);
  d->EnableItem(kRichFrame, r.mode != 2 && r.mode != 3);
  d->CheckItem(kRichFrame, r.noFrame == 0);
}

// The tabs into the working record and the current page; false after a
// message when a field cannot be kept as typed.
bool ReadTabs(RichState& s) {
  PlatformDialog* d = s.dialog;
  QLPE_RichTextPart& r = Work(s);
  const std::string file = d->ItemText(kRichPicture);
  // A name as long as the field is refused too, since the closing zero needs a place. The check
  // comes before the first write, so a refused name leaves the working record untouched.
  if (file.size() >= sizeof r.file) {
    QLPE_MessageBox(kMsgFileNameTooLong);
    return false;
  }
  TextCopy(r.file, file);
  // Ten characters are read at most, which bounds the number: "12345678901" is read as 1234567890.
  const auto number = [&](int id) { return LessonParseInt(d->ItemText(id).substr(0, 10)); };
  r.x = number(kRichX), r.y = number(kRichX + 1), r.dx = number(kRichX + 2), r.dy = number(kRichX + 3);
  return SavePage(d, kRichEditor, LessonRichPageAt(r, s.page), true);
}

// The edit window works directly on the working record, so after a move only the four fields need
// to be filled again.
void EditMoved(void* context) {
  auto* s = static_cast<RichState*>(context);
  if (s->dialog) ShowPlace(s->dialog, Work(*s));
}
// Clearing the handle lets OK, Cancel and Test work again and keeps CloseEditWindow from closing
// the window a second time.
void EditClosed(void* context) { static_cast<RichState*>(context)->editWindow = nullptr; }

void CloseEditWindow(RichState& s) {
  if (s.editWindow) LessonRichTextEditClose(s.editWindow);
  s.editWindow = nullptr;
}

// The shown page's "OK" button stops the test as the Stop button does.
void OkPressed(QLPE_Event*) {
  // The handler is installed through a global hook, so it checks that this dialog is open and that
  // a test is running before it ends one.
  if (g_rich && g_rich->dialog && QLPE_EventTest.underTest) {
    QLPE_TerminateEvent(g_rich->scratch, g_rich->context->windows);
    g_rich->dialog->SetItemText(1102, "Test");
  }
}

// The colour chosen starting at colour; false when the author cancelled.
bool ChooseColour(RichState& s, int32_t colour, int32_t* chosen) {
  // The value starts as the current colour and goes to chosen only after a choice; on cancel
  // chosen is not written.
  auto c = static_cast<uint32_t>(colour);
  if (!PlatformChooseColour(s.context->owner, &c, s.context->customColours)) return false;
  *chosen = static_cast<int32_t>(c);
  return true;
}

// Sizes are half points in the editor and pixels at 96 per inch in the font dialog. 24 half points
// are 12 points, 12 * 96 / 72 = 16 pixels, passed as -16; the way back gives 16 * 72 / 96 * 2 =
// 24. The negative sign asks for character height rather than cell height.
void ChooseFont(RichState& s) {
  PlatformDialog* d = s.dialog;
  PlatformRichRun run = d->RichSelectionFormat(kRichEditor);
  PlatformFontChoice font;
  font.face = run.font;
  font.height = -static_cast<int32_t>(std::lround(run.halfPoints / 2.0 * 96 / 72));
  font.weight = run.bold ? 700 : 400;
  font.italic = run.italic, font.underline = run.underline;
  font.colour = run.colour;
  if (!PlatformChooseFont(s.context->owner, &font)) return;
  run.font = font.face;
  // The sign is dropped because either form may come back, and the lower bound of 1 keeps the size
  // from becoming zero.
  run.halfPoints =
      std::max<int32_t>(1, static_cast<int32_t>(std::lround(std::abs(font.height) * 72.0 / 96 * 2)));
  // Weights in between are reduced to two: 600 counts as not bold, 700 and above as bold.
  run.bold = font.weight >= 700;
  run.italic = font.italic, run.underline = font.underline;
  d->SetRichSelectionFont(kRichEditor, run);
  d->FocusItem(kRichEditor);
}

intptr_t RichProc(PlatformDialog* d, unsigned message, intptr_t w, intptr_t) {
  RichState& s = *g_rich;
  // Stored on each message so that the callbacks, which get no dialog, can reach it.
  s.dialog = d;
  QLPE_RichTextPart& r = Work(s);
  const bool testing = QLPE_EventTest.underTest;
  if (message == PLATFORM_DLG_INIT) {
    d->SetItemText(kRichPicture, std::string(TextView(r.file)).c_str());
    ShowType(d, r);
    ShowPlace(d, r);
    if (r.mode == 1) d->SetRichBackground(kRichEditor, static_cast<uint32_t>(r.backColour));
    d->CheckItem(kRichLeft, r.alignment == 0);
    d->CheckItem(kRichCentre, r.alignment == 1);
    d->CheckItem(kRichRight, r.alignment == 2);
    d->SetItemColour(kRichTextSwatch, static_cast<uint32_t>(r.textColour));
    d->SetItemColour(kRichBackSwatch, static_cast<uint32_t>(r.backColour));
    // Score and description are shown from the event itself; OK writes them back there separately
    // from the scratch copy.
    d->SetItemText(113, Number(s.event->score).c_str());
    d->SetItemText(177, std::string(TextView(s.event->description)).c_str());
    GoToPage(s, 0);
    return 1;
  }
  if (message == PLATFORM_DLG_CHANGE) {
    if (s.loading) return 1;
    if (w == kRichPageNumber) {
      const int32_t n = LessonParseInt(d->ItemText(kRichPageNumber));
      // The field reports changes while the author types, so a number that names no page is
      // ignored. With 3 pages, 0 and 4 do nothing; the number of the current page does nothing
      // either, which avoids a needless reload.
      if (n == s.page + 1 || n < 1 || n > LessonRichPageCount(r)) return 1;
      // The page being left is saved first, because GoToPage overwrites the editor.
      SavePage(d, kRichEditor, LessonRichPageAt(r, s.page), true);
      GoToPage(s, n - 1);
    } else if (w == kRichMarginLeft || w == kRichMarginRight || w == kRichMarginTop ||
               w == kRichMarginBottom) {
      // The margins apply at once: the page is saved and loaded again.
      QLPE_RichTextBlock* page = LessonRichPageAt(r, s.page);
      SavePage(d, kRichEditor, page, true);
      LoadPage(d, kRichEditor, page);
    }
    return 1;
  }
  if (message != PLATFORM_DLG_COMMAND) return 0;
  switch (w) {
    case kRichColored:
      d->EnableItem(kRichFrame, true);
      // Coming from another mode, the frame tick is set again from the record, which kept noFrame
      // meanwhile.
      if (r.mode != 1) d->CheckItem(kRichFrame, r.noFrame == 0);
      r.mode = 1;
      return 1;
    case kRichTransparent:
    case kRichSemitransparent:
      r.mode = w == kRichTransparent ? 2 : 3;
      d->EnableItem(kRichFrame, false);
      return 1;
    case kRichFrame:
      // The record is toggled rather than read from the check box, so the two agree only because
      // ShowType set the box from the record at the start.
      r.noFrame = r.noFrame ? 0 : 1;
      return 1;
    case kRichBrowse: {
      PlatformFileQuestion q;
      q.title = "Background Bitmap";
      q.folder = QLPE_Engine.currentFolder;
      q.filters = {{"Bitmap files(*.bmp,*.jpg)", "*.bmp *.jpg"}};
      q.save = false;
      if (const std::string path = PlatformChooseFile(s.context->owner, q); !path.empty())
        d->SetItemText(kRichPicture, path.c_str());  // a path too long is refused when read
      return 1;
    }
    case kRichLeft:
    case kRichCentre:
    case kRichRight:
      // Kept in the record for the event and applied to the editor's text in the next step.
      r.alignment = w == kRichLeft ? 0 : w == kRichCentre ? 1 : 2;
      d->SetRichAlignment(kRichEditor, r.alignment);
      d->FocusItem(kRichEditor);
      return 1;
    case kRichTextColour:
      if (int32_t c = 0; ChooseColour(s, r.textColour, &c)) {
        // The colour becomes the event's text colour as well as that of the selected text.
        r.textColour = c;
        d->SetRichSelectionColour(kRichEditor, static_cast<uint32_t>(c));
        d->SetItemColour(kRichTextSwatch, static_cast<uint32_t>(c));
      }
      d->FocusItem(kRichEditor);
      return 1;
    case kRichBackColour:
      if (int32_t c = 0; ChooseColour(s, r.backColour, &c)) {
        r.backColour = c;
        d->SetRichBackground(kRichEditor, static_cast<uint32_t>(c));
        d->SetItemColour(kRichBackSwatch, static_cast<uint32_t>(c));
      }
      return 1;
    case kRichFont:
      ChooseFont(s);
      return 1;
    case kRichInsertPage: {
      SavePage(d, kRichEditor, LessonRichPageAt(r, s.page), true);
      const int32_t index = LessonRichInsertPage(&r, s.page);
      // A negative index means that no page was added; the editor then stays on the page just
      // saved.
      if (index >= 0) GoToPage(s, index);
      return 1;
    }
    case kRichDeletePage:
      // The last page cannot be deleted, so the editor keeps a page to show.
      if (LessonRichPageCount(r) <= 1) return 1;
      SavePage(d, kRichEditor, LessonRichPageAt(r, s.page), true);
      // The delete call returns the index of the page to show next.
      GoToPage(s, LessonRichDeletePage(&r, s.page));
      return 1;
    case 101:
      // The window and a test both use the scratch record, so they exclude each other. The tabs
      // are read first so that the window starts from the values typed.
      if (testing || s.editWindow || !ReadTabs(s)) return 1;
      s.editWindow = LessonRichTextEditOpen(&r, s.page, s.context->lesson, &EditMoved, &EditClosed, &s);
      return 1;
    // One button starts and stops the test. While the edit window is open it does nothing.
    case 1102:
      if (s.editWindow) return 1;
      if (testing) {
        lesson_kit::StopTest(d, s.scratch, s.context);
        return 1;
      }
      if (!ReadTabs(s)) return 1;
      s.scratch->score = LessonParseInt(d->ItemText(113));
      // The test opens at the page in the editor; LessonRichTextDialog sets this back to 0 when
      // the dialog ends.
      QLPE_RichTextCurrentPage = s.page;
      lesson_kit::StartTest(d, s.scratch, s.context);
      ShowPlace(d, r);  // a window given no size stored its own
      return 1;
    case 1: {
      // OK waits until the test and the edit window are closed, since both still work on the
      // scratch record.
      if (testing || s.editWindow) return 1;
      if (!lesson_kit::OkNumbers(d, {kRichX, kRichX + 1, kRichX + 2, kRichX + 3, kRichMarginLeft,
                                     kRichMarginTop, kRichMarginRight, kRichMarginBottom}))
        return 1;
      if (!ReadTabs(s)) return 1;
      // The look and place accepted here become the engine's defaults for text. They are set
      // before the copy, so they stay set even if the copy fails.
      LessonEventDefaults& defaults = QLPE_Engine.defaults;
      defaults.textFont = r.font;
      defaults.textColour = r.textColour, defaults.textBackColour = r.backColour;
      defaults.textX = r.x, defaults.textY = r.y, defaults.textDx = r.dx, defaults.textDy = r.dy;
      // Cleared so that values left in the working record by a test do not pass into the event.
      std::memset(r.windows, 0, sizeof r.windows);
      r.libraryControl = 0;
      // When the copy fails the dialog stays open with everything as typed.
      if (!QLPE_EventCopy(s.event, s.scratch)) return 1;
      // Written after the copy, so the typed score and description stand whatever the scratch
      // event held.
      s.event->score = LessonParseInt(d->ItemText(113).substr(0, 255));
      TextCopy(s.event->description, d->ItemText(177).substr(0, 254));
      d->End(1);
      return 1;
    }
    case 2:
      if (testing || s.editWindow) return 1;
      d->End(0);
      return 1;
    default:
      return 0;
  }
}

PlatformDialogTemplate RichTemplate() { return BuiltInDialog("event-rich-text"); }

// --- display dialog

struct DisplayState {
  QLPE_Event* event;
  QLPE_Event* scratch;  // kind 28: its record is the display record's copy
  QLPE_Event* rich;     // the Rich Text event named
  LessonDialogContext* context;
  bool loading = false;
};
DisplayState* g_display = nullptr;

// The pages come from the named Rich Text event, but the page index from the display event's
// scratch record. If no page is found at that index, the editor keeps its content while the number
// is still shown.
void ShowDisplayPage(PlatformDialog* d, DisplayState& s) {
  const QLPE_RichTextPart& r = QLPE_Part(s.rich)->rich;
  const int32_t page = QLPE_Part(s.scratch)->richDisplay.page;
  s.loading = true;
  d->SetItemText(kDisplayPageNumber, Number(page + 1).c_str());
  d->SetItemText(kDisplayPageCount, Number(LessonRichPageCount(r)).c_str());
  s.loading = false;
  const QLPE_RichTextBlock* shown = LessonRichPageAt(r, page);
  if (r.mode == 1) d->SetRichBackground(kDisplayEditor, static_cast<uint32_t>(r.backColour));
  if (shown) LoadPage(d, kDisplayEditor, shown);
}

// The editor is read-only here: the only value the author can change is the page index.
intptr_t DisplayProc(PlatformDialog* d, unsigned message, intptr_t w, intptr_t) {
  DisplayState& s = *g_display;
  const bool testing = QLPE_EventTest.underTest;
  QLPE_RichTextDisplayPart& display = QLPE_Part(s.scratch)->richDisplay;
  if (message == PLATFORM_DLG_INIT) {
    d->SetItemReadOnly(kDisplayEditor, true);
    ShowDisplayPage(d, s);
    return 1;
  }
  if (message == PLATFORM_DLG_CHANGE && w == kDisplayPageNumber && !s.loading) {
    const int32_t n = LessonParseInt(d->ItemText(kDisplayPageNumber));
    // As in the page editor, numbers outside 1 to the page count and the current number are
    // ignored, so display.page changes only to an existing page.
    if (n == display.page + 1 || n < 1 || n > LessonRichPageCount(QLPE_Part(s.rich)->rich)) return 1;
    display.page = n - 1;
    ShowDisplayPage(d, s);
    return 1;
  }
  if (message != PLATFORM_DLG_COMMAND) return 0;
  switch (w) {
    case 1102:
      if (testing) {
        lesson_kit::StopTest(d, s.scratch, s.context);
        return 1;
      }
      lesson_kit::StartTest(d, s.scratch, s.context);
      return 1;
    case 1:
      // Neither OK nor Cancel ends the dialog during a test, which runs on the scratch event.
      if (testing) return 1;
      // The dialog has no score or description: the event keeps its own.
      if (!QLPE_EventCopy(s.event, s.scratch)) return 1;
      d->End(1);
      return 1;
    case 2:
      if (testing) return 1;
      d->End(0);
      return 1;
    default:
      return 0;
  }
}

PlatformDialogTemplate DisplayTemplate() { return BuiltInDialog("event-rich-text-display"); }

// --- selection

struct SelectState {
  QLPE_Event* position;
  QLPE_Event* chosen = nullptr;
};
SelectState* g_select = nullptr;

// The Rich Text event of the number going back from the position.
QLPE_Event* RichNumbered(QLPE_Event* position, int32_t number) {
  // The position itself is included, and if two events share a number, the one nearest to the
  // position wins.
  for (QLPE_Event* e = position; e; e = LessonPtr(e->previous))
    if (e->kind == kKindRichText && e->eventNumber == number) return e;
  return nullptr;
}

// Lists the Rich Text events from the position backwards, so the first line, selected at the
// start, is the nearest one.
intptr_t SelectProc(PlatformDialog* d, unsigned message, intptr_t w, intptr_t) {
  SelectState& s = *g_select;
  if (message == PLATFORM_DLG_INIT) {
    for (QLPE_Event* e = s.position; e; e = LessonPtr(e->previous)) {
      if (e->kind != kKindRichText) continue;
      const std::string line = "#" + Number(e->eventNumber) + " " + std::string(TextView(e->description));
      d->AddListText(kRichSelectList, line.c_str());
    }
    d->SelectListItem(kRichSelectList, 0);
    return 1;
  }
  if (message != PLATFORM_DLG_COMMAND) return 0;
  if (w == 2) {
    d->End(0);
    return 1;
  }
  // A command from the list itself is taken like OK.
  if (w != 1 && w != kRichSelectList) return 0;
  const int line = d->SelectedListItem(kRichSelectList);
  if (line < 0) {
    QLPE_MessageBox(kMsgRichSelect);
    return 1;
  }
  // The line's number: after "#", up to the blank before the description.
  int index = 0;
  for (QLPE_Event* e = s.position; e; e = LessonPtr(e->previous)) {
    if (e->kind != kKindRichText || index++ != line) continue;
    s.chosen = RichNumbered(s.position, e->eventNumber);
    break;
  }
  if (s.chosen) d->End(1);
  return 1;
}

PlatformDialogTemplate SelectTemplate() { return BuiltInDialog("rich-text-select"); }

}  // namespace

// Looks for a Rich Text event first, so that an empty list is never shown; null then means the
// same to the caller as Cancel.
QLPE_Event* LessonRichTextSelect(QLPE_Event* position, void* owner) {
  bool any = false;
  for (QLPE_Event* e = position; e && !any; e = LessonPtr(e->previous)) any = e->kind == kKindRichText;
  if (!any) return nullptr;
  SelectState state{position};
  g_select = &state;
  const intptr_t result = PlatformRunDialog(SelectTemplate(), owner, &SelectProc, 0, true);
  g_select = nullptr;
  return result == 1 ? state.chosen : nullptr;
}

// Owns the scratch event for the whole run and frees it on each way out.
bool LessonRichTextDialog(QLPE_Event* event, LessonDialogContext* context) {
  QLPE_Event* scratch = LessonDialogWorkingCopy(event);
  if (!scratch || !QLPE_Part(scratch)) {
    QLPE_EventFree(scratch);
    return false;
  }
  RichState state{event, scratch, context};
  g_rich = &state;
  QLPE_RichTextOkPressed = &OkPressed;
  const intptr_t result = PlatformRunDialog(RichTemplate(), context->owner, &RichProc, 0, true);
  // The edit window holds pointers to state and to the working record, so it must close before
  // either goes away.
  CloseEditWindow(state);
  // A test still showing ends with its dialog.
  if (QLPE_EventTest.underTest && QLPE_EventTest.started == scratch)
    QLPE_TerminateEvent(scratch, context->windows);
  QLPE_RichTextOkPressed = nullptr;
  QLPE_RichTextCurrentPage = 0;
  g_rich = nullptr;
  QLPE_EventFree(scratch);
  return result == 1;
}

bool LessonRichDisplayDialog(QLPE_Event* event, LessonDialogContext* context) {
  QLPE_Event* rich = LessonRichTextOf(event);
  if (!rich || !QLPE_Part(rich)) {
    QLPE_MessageBox(kMsgRichAssign);
    return false;
  }
  QLPE_Event* scratch = LessonDialogWorkingCopy(event);
  if (!scratch || !QLPE_Part(scratch)) {
    QLPE_EventFree(scratch);
    return false;
  }
  // The copy finds the Rich Text event along the same chain.
  scratch->previous = event->previous;
  // Unlike scratch, the rich event is the lesson's own; this dialog only reads it and does not
  // free it.
  DisplayState state{event, scratch, rich, context};
  g_display = &state;
  const intptr_t result = PlatformRunDialog(DisplayTemplate(), context->owner, &DisplayProc, 0, true);
  if (QLPE_EventTest.underTest && QLPE_EventTest.started == scratch)
    QLPE_TerminateEvent(scratch, context->windows);
  g_display = nullptr;
  // The link was borrowed from the event, so it is cleared before the copy is freed.
  scratch->previous = {};
  QLPE_EventFree(scratch);
  return result == 1;
}
