/*
 * Runs the lesson editor's modal dialogs and sends each event to the dialog for its kind. Each
 * dialog here keeps its state in a local of the function that opens it and publishes it through a
 * file-level pointer, because the dialog procedure receives no state of its own. The procedure
 * fills the items on the init message and answers commands until one ends the dialog. Text,
 * parameters and the parameter list are edited in copies stored on OK, whereas lesson properties
 * change the lesson directly. The OK, Cancel and Test helpers are shared with the other event
 * dialogs.
 */
#include "lesson/editor/lesson_dialogs.h"

#include <cstring>
#include <string>
#include <vector>

#include "exec/fixed_text.h"
#include "lesson/editor/lesson_dialog_kit.h"
#include "lesson/editor/lesson_event_test.h"
#include "lesson/editor/lesson_fields.h"
#include "lesson/editor/lesson_graphics_dialogs.h"
#include "lesson/editor/lesson_hotspot_dialog.h"
#include "lesson/editor/lesson_keyseq_dialog.h"
#include "lesson/editor/lesson_media_dialogs.h"
#include "lesson/editor/lesson_overlay_dialogs.h"
#include "lesson/editor/lesson_panel_dialogs.h"
#include "lesson/editor/lesson_params.h"
#include "lesson/editor/lesson_print.h"
#include "lesson/editor/lesson_rich_text_dialogs.h"
#include "lesson/editor/lesson_timer_dialog.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_text_window.h"
#include "platform/dialog.h"

namespace {

using Item = PlatformDialogItem;
using lesson_kit::GetCommon;
using lesson_kit::SetCommon;

using lesson_kit::Make;

std::string Number(int32_t v) { return std::to_string(v); }

// Keeps LessonEventDialog from opening a second top-level dialog. Sub-event dialogs opened from
// within one go through LessonSubEventDialog, which does not look at it.
bool g_dialogOpen = false;

// --- the Text event

struct TextState {
  QLPE_Event* event;     // the edited event
  QLPE_EventUnion work;  // this dialog's own copy of the kind part
  QLPE_Event* scratch;   // what Test shows
  LessonDialogContext* context;
};
// Set only while TextDialog runs its dialog. Both TextProc and the preview's callback go through
// it.
TextState* g_text = nullptr;

// The position is the value of display: 0, 1 or 2.
constexpr int kTypeRadios[] = {128, 104, 108};
// The position is the value of alignment, so 197 stands for 1.
constexpr int kAlignRadios[] = {129, 197, 131};
// Everything that is locked while display is 0. The text itself, Score, Description and the type
// radios are not among them and stay usable.
constexpr int kTypeControls[] = {109,  110, 111, 112, 106, 1001, 1002, 130, 107,
                                 1102, 101, 116, 103, 117, 129,  197,  131};

// The exception for type 2 has to follow the loop, which would otherwise enable the OK-button box
// 116 again.
void EnableForType(PlatformDialog* d, int type) {
  for (int id : kTypeControls) d->EnableItem(id, type != 0);
  if (type == 2) d->EnableItem(116, false);
}

void ShowPlace(PlatformDialog* d, const QLPE_TextPart& t) {
  d->SetItemText(109, Number(t.x).c_str());
  d->SetItemText(110, Number(t.y).c_str());
  d->SetItemText(111, Number(t.dx).c_str());
  d->SetItemText(112, Number(t.dy).c_str());
}

// Brings the typed values into the working part. Type, alignment, colours and font are not read
// here because their commands have already stored them.
void ReadText(PlatformDialog* d, QLPE_TextPart* t) {
  TextCopy(t->text, d->ItemText(102).substr(0, 4999));
  // Nine characters keep the number inside 32 bits: the largest is 999999999.
  t->x = LessonParseInt(d->ItemText(109).substr(0, 9));
  t->y = LessonParseInt(d->ItemText(110).substr(0, 9));
  t->dx = LessonParseInt(d->ItemText(111).substr(0, 9));
  t->dy = LessonParseInt(d->ItemText(112).substr(0, 9));
  t->okButton = d->IsChecked(116) ? 1 : 0;
  TextCopy(t->backBitmap, d->ItemText(117).substr(0, 254));
}

// Font and text colour travel together, since the font question can change both; TakeFont is the
// way back.
PlatformFontChoice FontOf(const QLPE_TextPart& t) {
  PlatformFontChoice f;
  f.face = std::string(TextView(t.font.faceName));
  f.height = t.font.height;
  f.weight = t.font.weight;
  f.italic = t.font.italic, f.underline = t.font.underline, f.strikeOut = t.font.strikeOut;
  f.colour = static_cast<uint32_t>(t.textColour);
  return f;
}

void TakeFont(const PlatformFontChoice& f, QLPE_TextPart* t) {
  TextCopy(t->font.faceName, f.face);
  t->font.height = f.height;
  // FontOf hands over no width, so an earlier one is cleared instead of being combined with the
  // newly chosen height.
  t->font.width = 0;
  t->font.weight = f.weight;
  t->font.italic = f.italic, t->font.underline = f.underline, t->font.strikeOut = f.strikeOut;
  t->textColour = static_cast<int32_t>(f.colour);
}

// Works on the state's copy throughout; the edited event is written only by the OK branch. Returns
// 0 for messages and commands it does not handle.
intptr_t TextProc(PlatformDialog* d, unsigned message, intptr_t w, intptr_t) {
  TextState& s = *g_text;
  QLPE_TextPart& t = s.work.text;
  const bool testing = QLPE_EventTest.underTest;
  if (message == PLATFORM_DLG_INIT) {
    d->SetItemText(102, std::string(TextView(t.text)).c_str());
    d->CheckItem(116, t.okButton != 0);
    SetCommon(d, s.event);
    d->SetItemText(117, std::string(TextView(t.backBitmap)).c_str());
    // An alignment or display above 2 leaves its radio group without a checked button.
    if (t.alignment < 3) d->CheckItem(kAlignRadios[t.alignment], true);
    if (t.display < 3) d->CheckItem(kTypeRadios[t.display], true);
    EnableForType(d, t.display);
    ShowPlace(d, t);
    // Items 1001 and 1002 serve as samples of the text and background colour and are repainted
    // whenever a choice changes one.
    d->SetItemColour(1001, static_cast<uint32_t>(t.textColour));
    d->SetItemColour(1002, static_cast<uint32_t>(t.backColour));
    return 1;
  }
  if (message != PLATFORM_DLG_COMMAND) return 0;
  switch (w) {
    case 128:
    case 104:
    case 108: {
      const uint8_t type = w == 128 ? 0 : w == 104 ? 1 : 2;
      // Clicking the type that is already set changes nothing, so the items are left alone.
      if (type != t.display) {
        t.display = type;
        EnableForType(d, type);
      }
      return 1;
    }
    case 129:
    case 197:
    case 131:
      t.alignment = w == 129 ? 0 : w == 197 ? 1 : 2;
      return 1;
    case 116:
      t.okButton = d->IsChecked(116) ? 1 : 0;
      return 1;
    case 130:
    case 107: {
      // One branch serves both colours: 130 edits the text colour, 107 the background colour. The
      // working copy changes only when the author confirms.
      auto colour = static_cast<uint32_t>(w == 130 ? t.textColour : t.backColour);
      if (PlatformChooseColour(s.context->owner, &colour, s.context->customColours)) {
        (w == 130 ? t.textColour : t.backColour) = static_cast<int32_t>(colour);
        d->SetItemColour(w == 130 ? 1001 : 1002, colour);
      }
      return 1;
    }
    case 106: {
      PlatformFontChoice font = FontOf(t);
      if (PlatformChooseFont(s.context->owner, &font)) {
        TakeFont(font, &t);
        // The font question may have returned another text colour as well, so its sample is
        // repainted.
        d->SetItemColour(1001, static_cast<uint32_t>(t.textColour));
      }
      return 1;
    }
    case 103: {
      PlatformFileQuestion q;
      q.title = "Background Bitmap";
      q.folder = QLPE_Engine.currentFolder;
      q.filters = {{"Bitmap files(*.bmp,*.jpg)", "*.bmp *.jpg"}};
      q.save = false;
      const std::string path = PlatformChooseFile(s.context->owner, q);
      if (!path.empty()) d->SetItemText(117, path.substr(0, 254).c_str());
      return 1;
    }
    case 101:
      if (testing) return 1;
      // The preview has to start from what is in the fields now, not from the values last stored.
      ReadText(d, &t);
      // The author places the text by moving and sizing the preview.
      {
        bool badPicture = false;
        // The preview outlives this command, and its callback uses the dialog and g_text later.
        // That is why TextDialog closes it before clearing the pointer.
        LessonTextPreviewOpen(
            t, s.context->lesson,
            [d](const PlatformRect& r) {
              QLPE_TextPart& work = g_text->work.text;
              // The rectangle becomes a corner and a size: left 100, top 50, right 400, bottom 250
              // gives x 100, y 50, dx 300, dy 200. The fields are updated with it, as OK reads the
              // place from there.
              work.x = r.left, work.y = r.top, work.dx = r.Width(), work.dy = r.Height();
              ShowPlace(d, work);
            },
            &badPicture);
        if (badPicture) std::memset(t.backBitmap, 0, sizeof t.backBitmap);
      }
      return 1;
    case 1102:
      // The same button starts and stops, depending on whether an event is under test.
      if (testing) {
        lesson_kit::StopTest(d, s.scratch, s.context);
      } else {
        LessonTextPreviewClose();
        ReadText(d, &t);
        // Score lies outside the kind part and is therefore copied on its own.
        s.scratch->score = LessonParseInt(d->ItemText(113));
        *QLPE_Part(s.scratch) = s.work;
        // The scratch event must not take over a window value that came along with the edited
        // event's kind part.
        QLPE_Part(s.scratch)->text.window = 0;
        lesson_kit::StartTest(d, s.scratch, s.context);
      }
      return 1;
    case 1:
    case 2:
      // The place fields must hold whole numbers before the lambda runs; it then reads the dialog,
      // and OkOrCancel adds Score and Description and ends it.
      return lesson_kit::OkOrCancel(d, w, s.event, {109, 110, 111, 112}, [&] {
        ReadText(d, &t);
        // Only a confirmed dialog changes the defaults; a test or a cancelled edit leaves them
        // alone.
        LessonEventDefaults& def = QLPE_Engine.defaults;
        def.textFont = t.font;
        def.textColour = t.textColour, def.textBackColour = t.backColour;
        def.textX = t.x, def.textY = t.y, def.textDx = t.dx, def.textDy = t.dy;
        *QLPE_Part(s.event) = s.work;
        return true;
      });
    default:
      return 0;
  }
}

// Opens the Text dialog on a copy of the kind part and owns the scratch event for as long as it
// runs. True only when OK ended it.
bool TextDialog(QLPE_Event* event, LessonDialogContext* context) {
  const PlatformDialogTemplate& t = BuiltInDialog("event-text");

  TextState state{event, *QLPE_Part(event), QLPE_EventAlloc(kKindText), context};
  // Without a scratch event there is nothing to test with, so no dialog opens and the edit counts
  // as not confirmed.
  if (!state.scratch) return false;
  g_text = &state;
  const intptr_t result = PlatformRunDialog(t, context->owner, &TextProc, 0, true);
  // Has to come before g_text is cleared, because moving the preview calls back into the state.
  LessonTextPreviewClose();
  g_text = nullptr;
  // A test still showing ends with its dialog.
  if (QLPE_EventTest.underTest && QLPE_EventTest.started == state.scratch)
    QLPE_TerminateEvent(state.scratch, context->windows);
  // The scratch event may be freed only after its test has ended; until then
  // QLPE_EventTest.started can still point to it.
  QLPE_EventFree(state.scratch);
  return result == 1;
}

}  // namespace

// The entry for editing an event. It refuses with false for a null event, during a test, while a
// lesson runs or when a dialog is already open.
bool LessonEventDialog(QLPE_Event* event, LessonDialogContext* context, bool lessonRunning) {
  if (!event || QLPE_EventTest.underTest || lessonRunning || g_dialogOpen) return false;
  const int kind = event->kind;
  // These kinds open no dialog and count as confirmed at once.
  if (kind == kKindReturn || kind == kKindEndLesson || kind == kKindHelp || kind == kKindProgramExit ||
      kind == kKindLogFile)
    return true;
  // The engine's copy of the flag is raised and lowered together with the local one, around the
  // whole blocking call.
  g_dialogOpen = QLPE_Engine.dialogOpen = true;
  const bool ok = LessonSubEventDialog(event, context);
  g_dialogOpen = QLPE_Engine.dialogOpen = false;
  return ok;
}

bool lesson_kit::OkOrCancel(PlatformDialog* d, intptr_t command, QLPE_Event* event,
                            const std::vector<int>& numbers, const std::function<bool()>& confirm) {
  if (command != 1 && command != 2) return false;
  // The command still counts as handled, so the caller does not treat it as one of its own.
  if (QLPE_EventTest.underTest) return true;
  if (command == 2) {
    d->End(0);
  } else if (OkNumbers(d, numbers) && confirm()) {
    // Score and Description are read last, so a refused number or a confirm that returns false
    // leaves them unchanged in the event.
    GetCommon(d, event);
    d->End(1);
  }
  return true;
}

// Stops at the first bad field, so one press of OK gives at most one message.
bool lesson_kit::WholeNumbers(PlatformDialog* d, const std::vector<int>& ids) {
  for (int id : ids) {
    if (LessonIsInt(d->ItemText(id))) continue;
    SayNotANumber(d, id);
    return false;
  }
  return true;
}

void lesson_kit::SayNotANumber(PlatformDialog* d, int id) {
  QLPE_MessageBox(kMsgNotANumber);
  d->FocusItem(id);
}

void lesson_kit::StopTest(PlatformDialog* d, QLPE_Event* scratch, const LessonDialogContext* context) {
  QLPE_TerminateEvent(scratch, context->windows);
  d->SetItemText(1102, "Test");
}

void lesson_kit::StartTest(PlatformDialog* d, QLPE_Event* scratch, const LessonDialogContext* context) {
  // The label changes only after a successful start; when the event cannot be started the button
  // keeps offering Test.
  if (QLPE_StartEvent(scratch, context->windows, context->lesson)) d->SetItemText(1102, "Stop");
}

// Gives a separate event of the same kind that the caller owns and must free. Null for a null
// event, when allocation fails or when the copy fails; in the last case the half-made event is
// freed here.
QLPE_Event* LessonDialogWorkingCopy(const QLPE_Event* event) {
  QLPE_Event* copy = event ? QLPE_EventAlloc(event->kind) : nullptr;
  if (copy && !QLPE_EventCopy(copy, event)) {
    QLPE_EventFree(copy);
    return nullptr;
  }
  return copy;
}

// Passes the event to the dialog for its kind. Some families are asked first whether the kind is
// theirs; the last three calls answer that with their return value and put the author's decision
// in ok. Unlike LessonEventDialog it checks neither for null nor for a running test.
bool LessonSubEventDialog(QLPE_Event* event, LessonDialogContext* context) {
  bool ok = false;
  if (event->kind == kKindText) return TextDialog(event, context);
  if (LessonOverlayDialogKind(event->kind)) return LessonOverlayDialog(event, context);
  if (LessonPanelDialogKind(event->kind)) return LessonPanelDialog(event, context);
  if (LessonMediaDialogKind(event->kind)) return LessonMediaDialog(event, context);
  if (event->kind == kKindTimer) return LessonTimerDialog(event, context);
  if (event->kind == kKindRichText) return LessonRichTextDialog(event, context);
  if (event->kind == kKindRichTextDisplay) return LessonRichDisplayDialog(event, context);
  if (LessonGraphicsDialogKind(event->kind)) return LessonGraphicsDialog(event, context);
  if (LessonKeyseqKindDialog(event, context, &ok)) return ok;
  if (LessonHotspotKindDialog(event, context, &ok)) return ok;
  if (LessonFlowDialog(event, context, &ok)) return ok;
  return false;  // a kind this system does not know
}

// --- segment label

namespace {

// Holds no copy: the label and description stay in the dialog's fields until OK passes them on.
struct SegmentState {
  QLPE_Lesson* lesson;
  QLPE_Segment* segment;
};
SegmentState* g_segment = nullptr;

intptr_t SegmentProc(PlatformDialog* d, unsigned message, intptr_t w, intptr_t) {
  SegmentState& s = *g_segment;
  if (message == PLATFORM_DLG_INIT) {
    d->SetItemText(125, std::string(TextView(s.segment->label)).c_str());
    d->SetItemText(102, std::string(TextView(s.segment->description)).c_str());
    return 1;
  }
  if (message != PLATFORM_DLG_COMMAND) return 0;
  if (w == 1) {
    // LessonSegmentSetLabel can turn the texts down; the dialog then stays open with what was
    // typed. Both are cut to 254 characters.
    if (LessonSegmentSetLabel(s.lesson, s.segment, d->ItemText(125).substr(0, 254),
                              d->ItemText(102).substr(0, 254)))
      d->End(1);
  } else if (w == 2) {
    d->End(0);
  }
  return 1;
}

}  // namespace

bool LessonSegmentDialog(QLPE_Lesson* lesson, QLPE_Segment* segment, void* owner) {
  const PlatformDialogTemplate& t = BuiltInDialog("segment");
  SegmentState state{lesson, segment};
  g_segment = &state;
  const intptr_t result = PlatformRunDialog(t, owner, &SegmentProc, 0, true);
  g_segment = nullptr;
  return result == 1;
}

// --- lesson parameters

namespace {

// The param member is edited and kept is the value from before the dialog, which Cancel puts back.
struct ParamState {
  QLPE_LessonParam param;
  QLPE_LessonParam kept;
};
ParamState* g_param = nullptr;

intptr_t ParamProc(PlatformDialog* d, unsigned message, intptr_t w, intptr_t) {
  ParamState& s = *g_param;
  if (message == PLATFORM_DLG_INIT) {
    d->SetItemText(11102, std::string(TextView(s.param.name)).c_str());
    d->SetItemText(11103, std::string(TextView(s.param.description)).c_str());
    d->SetItemText(11104, std::string(TextView(s.param.value)).c_str());
    for (const char* type : kParamTypeNames) d->AddListText(1068, type);
    // The list's rows are in the order of the type values. A type other than 1 is shown as row 0.
    d->SelectListItem(1068, s.param.type == 1 ? 1 : 0);
    return 1;
  }
  if (message != PLATFORM_DLG_COMMAND) return 0;
  if (w == 1) {
    TextCopy(s.param.name, d->ItemText(11102).substr(0, 254));
    TextCopy(s.param.description, d->ItemText(11103).substr(0, 254));
    TextCopy(s.param.value, d->ItemText(11104).substr(0, 254));
    // The type is found from the text shown in the list; anything but a match at row 1 is stored
    // as 0.
    s.param.type = d->FindListText(1068, d->ItemText(1068).c_str()) == 1 ? 1 : 0;
    d->End(1);
  } else if (w == 2) {
    s.param = s.kept;
    d->End(0);
  }
  return 1;
}

// Writes the result back whatever ended the dialog; after Cancel that is the unchanged original.
// The return value tells callers whether to use it.
bool ParamDialog(QLPE_LessonParam* param, void* owner) {
  const PlatformDialogTemplate& t = BuiltInDialog("lesson-parameter");
  ParamState state{*param, *param};
  g_param = &state;
  const intptr_t result = PlatformRunDialog(t, owner, &ParamProc, 0, true);
  g_param = nullptr;
  *param = state.param;
  return result == 1;
}

// The parameters are a working list. Adding, deleting and replacing stay in it until
// LessonParametersDialog stores it.
struct ListState {
  std::vector<QLPE_LessonParam> params;
  void* owner;
};
ListState* g_list = nullptr;

// Rebuilds all rows in the order of the vector, so that a row index is also the index of its
// parameter.
void FillList(PlatformDialog* d) {
  d->ClearList(1072);
  for (const QLPE_LessonParam& p : g_list->params) d->AddListText(1072, LessonParamLine(p).c_str());
}

intptr_t ListProc(PlatformDialog* d, unsigned message, intptr_t w, intptr_t) {
  ListState& s = *g_list;
  if (message == PLATFORM_DLG_INIT) {
    FillList(d);
    return 1;
  }
  if (message != PLATFORM_DLG_COMMAND) return 0;
  // Read before the command is handled, because a refill rebuilds the list.
  const int selected = d->SelectedListItem(1072);
  switch (w) {
    case 1073: {
      QLPE_LessonParam p{};
      // The row is added only when the author confirmed and LessonParamAdd accepted it; otherwise
      // the list on screen is still right.
      if (ParamDialog(&p, s.owner) && LessonParamAdd(&s.params, p)) FillList(d);
      return 1;
    }
    case 1074:
      if (LessonParamDelete(&s.params, selected)) FillList(d);
      return 1;
    // A command from the list itself edits the selected row just as 1075 does.
    case 1072:
    case 1075:
      if (selected >= 0 && selected < static_cast<int>(s.params.size())) {
        // A copy is edited, so the vector changes only if LessonParamReplace accepts the result.
        QLPE_LessonParam p = s.params[selected];
        if (ParamDialog(&p, s.owner) && LessonParamReplace(&s.params, selected, p)) FillList(d);
      }
      return 1;
    case 1:
      d->End(1);
      return 1;
    case 2:
      d->End(0);
      return 1;
    default:
      return 0;
  }
}

}  // namespace

bool LessonParametersDialog(QLPE_Lesson* lesson, void* owner) {
  const PlatformDialogTemplate& t = BuiltInDialog("lesson-parameters");
  ListState state{LessonParamsCopy(lesson), owner};
  g_list = &state;
  const intptr_t result = PlatformRunDialog(t, owner, &ListProc, 0, true);
  g_list = nullptr;
  // Anything but OK drops the working list and leaves the lesson's parameters as they were.
  if (result != 1) return false;
  LessonParamsStore(lesson, state.params);
  return true;
}

// --- lesson properties

namespace {

// Points to the lesson itself, not to a copy, so edits in this dialog take effect at once and
// cannot be cancelled.
struct PropertiesState {
  QLPE_Lesson* lesson;
  void* owner;
};
PropertiesState* g_properties = nullptr;

intptr_t PropertiesProc(PlatformDialog* d, unsigned message, intptr_t w, intptr_t) {
  PropertiesState& s = *g_properties;
  QLPE_Lesson* l = s.lesson;
  if (message == PLATFORM_DLG_INIT) {
    d->SetItemText(102, std::string(TextView(l->databasePath)).c_str());
    d->SetItemText(105, std::string(TextView(l->backgroundPath)).c_str());
    d->CheckItem(104, l->dontReloadDatabase != 0);
    return 1;
  }
  // Each change of a path field goes straight into the lesson, cut to 254 characters.
  if (message == PLATFORM_DLG_CHANGE) {
    if (w == 102) TextCopy(l->databasePath, d->ItemText(102).substr(0, 254));
    if (w == 105) TextCopy(l->backgroundPath, d->ItemText(105).substr(0, 254));
    return 1;
  }
  if (message != PLATFORM_DLG_COMMAND) return 0;
  PlatformFileQuestion q;
  q.save = false;
  switch (w) {
    case 103:
      q.title = "Database";
      q.filters = {{"NDB files(*.ndb)", "*.ndb"}};
      // The question starts in the folder the lesson uses now.
      q.folder = std::string(TextView(l->databasePath));
      if (const std::string path = PlatformChooseFile(s.owner, q); !path.empty()) {
        // The author picks a file, but its folder is what gets stored: /data/nav/world.ndb becomes
        // /data/nav. A path without a slash is kept whole.
        const size_t slash = path.find_last_of('/');
        TextCopy(l->databasePath, slash == std::string::npos ? path : path.substr(0, slash));
        d->SetItemText(102, std::string(TextView(l->databasePath)).c_str());
      }
      return 1;
    case 106:
      q.title = "Background lesson";
      q.filters = {{"Lesson files(*.lpn)", "*.lpn"}};
      q.folder = QLPE_Engine.lessonFolder;
      if (const std::string path = PlatformChooseFile(s.owner, q); !path.empty()) {
        // Unlike the database, the background lesson keeps its file name.
        TextCopy(l->backgroundPath, path);
        // The field shows what the lesson now holds, not the raw answer, so the two cannot differ.
        d->SetItemText(105, std::string(TextView(l->backgroundPath)).c_str());
      }
      return 1;
    case 104:
      l->dontReloadDatabase = d->IsChecked(104) ? 1 : 0;
      return 1;
    case 107:
      // The parameter list has its own OK and Cancel, so its edits can still be dropped although
      // the other properties cannot.
      LessonParametersDialog(l, s.owner);
      return 1;
    case 1:
      d->End(1);
      return 1;
    default:
      return 1;  // Esc does not close it
  }
}

}  // namespace

// Returns nothing because the lesson has already been changed by the time the dialog ends.
void LessonPropertiesDialog(QLPE_Lesson* lesson, void* owner) {
  const PlatformDialogTemplate& t = BuiltInDialog("lesson-properties");
  PropertiesState state{lesson, owner};
  g_properties = &state;
  PlatformRunDialog(t, owner, &PropertiesProc, 0, true);
  g_properties = nullptr;
}

// --- resources

namespace {

// The lesson is only read here. An empty print function is allowed and makes the print command do
// nothing.
struct ResourcesState {
  const QLPE_Lesson* lesson;
  std::function<void()> print;
};
ResourcesState* g_resources = nullptr;
int g_resourceTab = 0;  // kept while the program runs

void FillResources(PlatformDialog* d) {
  d->ClearList(103);
  for (const std::string& name : LessonResources(g_resources->lesson, g_resourceTab))
    d->AddListText(103, name.c_str());
}

intptr_t ResourcesProc(PlatformDialog* d, unsigned message, intptr_t w, intptr_t) {
  if (message == PLATFORM_DLG_INIT) {
    for (const char* tab : kResourceTabs) d->AddListText(1102, tab);
    // Opens on the tab used last, and the list below is filled to match.
    d->SelectListItem(1102, g_resourceTab);
    FillResources(d);
    return 1;
  }
  if (message == PLATFORM_DLG_CHANGE && w == 1102) {
    // The tab's index is recovered from its text. A text that is not found, or the tab already
    // shown, leaves the list alone.
    const int tab = d->FindListText(1102, d->ItemText(1102).c_str());
    if (tab >= 0 && tab < 3 && tab != g_resourceTab) {
      g_resourceTab = tab;
      FillResources(d);
    }
    return 1;
  }
  if (message != PLATFORM_DLG_COMMAND) return 0;
  if (w == 1 || w == 2) d->End(w);
  // Printing does not end the dialog.
  if (w == 101 && g_resources->print) g_resources->print();
  return 1;
}

}  // namespace

// The state lives on this function's stack, which is enough because the call returns only after
// the dialog has ended.
void LessonResourcesDialog(const QLPE_Lesson* lesson, void* owner, const std::function<void()>& print) {
  const PlatformDialogTemplate& t = BuiltInDialog("lesson-resources");
  ResourcesState state{lesson, print};
  g_resources = &state;
  PlatformRunDialog(t, owner, &ResourcesProc, 0, true);
  g_resources = nullptr;
}
