/*
 * Runs one dialog for two event kinds, which share most item numbers and a single procedure that
 * branches on the kind. Check boxes, effect lists and the picked colour go into a working copy at
 * once, while most typed fields are read into it only for placing, testing or OK. A test plays a
 * separate scratch event filled from that copy, and the caller's event is written only on OK. The
 * procedure finds its state through a global pointer, set before the run and put back afterwards,
 * so that runs can nest.
 */
#include "lesson/editor/lesson_graphics_dialogs.h"

#include <algorithm>
#include <string>
#include <vector>

#include "exec/fixed_text.h"
#include "lesson/editor/lesson_dialog_kit.h"
#include "lesson/editor/lesson_event_test.h"
#include "lesson/editor/lesson_fields.h"
#include "lesson/editor/lesson_overlay_dialogs.h"
#include "lesson/lesson_effects.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_graphics.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_overlay.h"
#include "platform/dialog.h"
#include "platform/effect_window.h"

namespace {

using Item = PlatformDialogItem;

// Item numbers of both dialogs.
enum : int {
  kFile = 1022,
  kBrowse = 103,
  kFrame = 1020,
  kTransparent = 105,
  kPickColour = 1023,
  kSwatch = 1024,
  kTolerance = 11102,
  kShowList = 1018,
  kHideList = 1019,
  kShowSpeed = 1028,
  kHideSpeed = 1029,
  kWait = 1021,
  kMoveOrLoop = 1025,  // "Move to" (Graphics), "Loop animation" (Animation)
  kMoveX = 114,
  kMoveY = 115,
  kMoveTime = 1064,
  kFrameCount = 1063,
  kFrameTime = 11104,
  kPreview = 1031,
  kFrameNumber = 11103,  // Animation: the frame the preview shows, from 1
};

// The caller owns event, which stays unchanged until OK. LessonGraphicsDialog allocates and frees
// scratch, the event a test plays. The edit window is given pointers to work and to this state, so
// it must be closed before the state goes out of scope.
struct GraphicsState {
  QLPE_Event* event = nullptr;
  QLPE_EventUnion work{};
  QLPE_Event* scratch = nullptr;
  LessonDialogContext* context = nullptr;
  PlatformDialog* dialog = nullptr;
  void* editWindow = nullptr;
  // The preview: the frames of the file named last, and the frame shown.
  std::string previewFile;
  std::vector<PlatformArgbImage> previewFrames;
  int32_t previewFrame = 0;
};
// Belongs to the innermost running dialog. GraphicsProc uses it without a null check, so it must
// be set before the dialog runs.
GraphicsState* g_state = nullptr;

std::string Number(int32_t v) { return std::to_string(v); }

// The fields both kinds share, copied out of the packed record.
struct Common {
  std::string file;
  int32_t x, y, dx, dy, colour, tolerance;
  uint8_t frame, transparent, wait;
};
// Both lists fill Common by position: a field added to the struct needs its value at the same
// place in each of them.
Common CommonOf(int kind, const QLPE_EventUnion& u) {
  if (kind == kKindGraphics) {
    const QLPE_GraphicsPart& g = u.graphics;
    return {std::string(TextView(g.file)), g.x,         g.y,     g.dx,          g.dy,
            g.transparentColour,           g.tolerance, g.frame, g.transparent, g.wait};
  }
  const QLPE_AnimationPart& a = u.animation;
  return {std::string(TextView(a.file)), a.x,         a.y,     a.dx,          a.dy,
          a.transparentColour,           a.tolerance, a.frame, a.transparent, a.wait};
}

void ShowPlace(PlatformDialog* d, const Common& c) {
  d->SetItemText(109, Number(c.x).c_str());
  d->SetItemText(110, Number(c.y).c_str());
  d->SetItemText(111, Number(c.dx).c_str());
  d->SetItemText(112, Number(c.dy).c_str());
}

// Works from the record and not from the controls, so a handler must store its change in the
// working copy before calling this.
void Enable(PlatformDialog* d, int kind, const QLPE_EventUnion& u) {
  if (kind == kKindGraphics) {
    const QLPE_GraphicsPart& g = u.graphics;
    const bool move = g.move != 0;
    for (int id : {kMoveX, kMoveY, kMoveTime}) d->EnableItem(id, move);
    // The mirror of the rule below: while a move is set, the effects, their speeds and the frame
    // cannot be chosen.
    for (int id : {kShowList, kHideList, kShowSpeed, kHideSpeed, kFrame}) d->EnableItem(id, !move);
    // A move runs alone; a move already set can always be turned off.
    d->EnableItem(kMoveOrLoop, move || (g.showEffect == 0 && g.hideEffect == 0 && g.frame == 0));
    d->EnableItem(kPickColour, g.transparent != 0);
    return;
  }
  const QLPE_AnimationPart& a = u.animation;
  // Waiting and looping exclude each other: setting either one disables the other's check box.
  d->EnableItem(kWait, a.loop == 0);
  d->EnableItem(kMoveOrLoop, a.wait == 0);
  d->EnableItem(kPickColour, a.transparent != 0);
}

// The preview shows the file named in the dialog, read again only when the
// name changes; an animation's frame count and Frame# range follow it.
void ShowPreview(PlatformDialog* d, GraphicsState& s) {
  const std::string file = d->ItemText(kFile);
  if (file != s.previewFile) {
    s.previewFile = file;
    LessonImageFrames(file, &s.previewFrames);
  }
  // The remembered name starts empty, so a dialog without a file reads nothing and the count stays
  // 0.
  const auto count = static_cast<int32_t>(s.previewFrames.size());
  if (s.event->kind == kKindAnimation) {
    d->SetItemText(kFrameCount, file.empty() ? "" : Number(count).c_str());
    // With no frames the range is still 1 to 1, never the reversed 1 to 0.
    d->SetSpinRange(kFrameNumber, 1, std::max(count, 1));
  }
  // The inner max keeps the upper bound from falling below the lower one when there are no frames,
  // which std::clamp requires. With 5 frames, a typed 9 arrives as index 8 and shows index 4, the
  // last frame.
  const int32_t frame = std::clamp(s.previewFrame, 0, std::max(count - 1, 0));
  d->SetItemPicture(kPreview, count > 0 ? &s.previewFrames[static_cast<size_t>(frame)] : nullptr);
}

// Only the first ten characters count: "12345678901" reads as 1234567890. Ten digits can still
// pass the 32-bit maximum, and LessonParseInt clamps those.
int32_t Field(PlatformDialog* d, int id) { return LessonParseInt(d->ItemText(id).substr(0, 10)); }

// Reads the controls into the working copy; false after a message when the
// file name cannot be kept as typed.
bool ReadControls(PlatformDialog* d, int kind, QLPE_EventUnion* u) {
  const std::string file = d->ItemText(kFile);
  // The length is checked before anything is written, so a refused name leaves the working copy as
  // it was.
  if (file.size() >= sizeof u->graphics.file) {
    QLPE_MessageBox(kMsgFileNameTooLong);
    return false;
  }
  // Typed text is limited here whatever the spin range says: 300 becomes 255 and -4 becomes 0.
  const int32_t tolerance = std::clamp(Field(d, kTolerance), 0, 255);
  if (kind == kKindGraphics) {
    // The check boxes, the effect lists and the colour are not read here, because their handlers
    // have already stored them in the working copy.
    QLPE_GraphicsPart& g = u->graphics;
    TextCopy(g.file, file);
    g.x = Field(d, 109), g.y = Field(d, 110), g.dx = Field(d, 111), g.dy = Field(d, 112);
    g.showSpeed = LessonFadeSpeed(Field(d, kShowSpeed));
    g.hideSpeed = LessonFadeSpeed(Field(d, kHideSpeed));
    g.tolerance = tolerance;
    g.moveX = Field(d, kMoveX), g.moveY = Field(d, kMoveY), g.moveTime = Field(d, kMoveTime);
    return true;
  }
  QLPE_AnimationPart& a = u->animation;
  TextCopy(a.file, file);
  a.x = Field(d, 109), a.y = Field(d, 110), a.dx = Field(d, 111), a.dy = Field(d, 112);
  a.tolerance = tolerance;
  a.frameTime = Field(d, kFrameTime);
  return true;
}

// Called on a part about to be tested, and on the working copy just before it is saved, so that
// neither the scratch event nor the saved one carries over a window value.
void ClearWindowField(int kind, QLPE_EventUnion* u) {
  if (kind == kKindGraphics) u->graphics.window = 0;
  if (kind == kKindAnimation) u->animation.window = 0;
}

// The edit window calls this with the state it was opened with. Writing the place back into the
// fields matters because ReadControls reads them again later, and old text there would undo the
// drag.
void EditMoved(void* context) {
  auto* s = static_cast<GraphicsState*>(context);
  if (!s->dialog) return;
  ShowPlace(s->dialog, CommonOf(s->event->kind, s->work));
  Enable(s->dialog, s->event->kind, s->work);
}

// Clearing the pointer makes a second call harmless; placing, testing and the end of the dialog
// each call this without knowing whether a window is open.
void CloseEditWindow(GraphicsState& s) {
  if (s.editWindow) LessonOverlayEditClose(s.editWindow);
  s.editWindow = nullptr;
}

void Init(PlatformDialog* d, GraphicsState& s, int kind, const QLPE_EventUnion& u) {
  const Common c = CommonOf(kind, u);
  d->SetItemText(kFile, c.file.c_str());
  ShowPlace(d, c);
  d->CheckItem(kFrame, c.frame != 0);
  d->CheckItem(kTransparent, c.transparent != 0);
  d->SetItemColour(kSwatch, static_cast<uint32_t>(c.colour));
  d->SetSpinRange(kTolerance, 0, 255);
  d->SetItemText(kTolerance, Number(c.tolerance).c_str());
  d->CheckItem(kWait, c.wait != 0);
  if (kind == kKindGraphics) {
    const QLPE_GraphicsPart& g = u.graphics;
    for (const char* line : {"None", "Fade in"}) d->AddListText(kShowList, line);
    for (const char* line : {"None", "Fade out"}) d->AddListText(kHideList, line);
    // Only kEffectFadeIn selects the second row here, whereas the hide list shows its second row
    // for whatever effect is not kEffectNone.
    d->SelectListItem(kShowList, g.showEffect == kEffectFadeIn ? 1 : 0);
    d->SelectListItem(kHideList, g.hideEffect != kEffectNone ? 1 : 0);
    d->SetSpinRange(kShowSpeed, 1, 255);
    d->SetSpinRange(kHideSpeed, 1, 255);
    d->SetItemText(kShowSpeed, Number(g.showSpeed).c_str());
    d->SetItemText(kHideSpeed, Number(g.hideSpeed).c_str());
    d->CheckItem(kMoveOrLoop, g.move != 0);
    d->SetItemText(kMoveX, Number(g.moveX).c_str());
    d->SetItemText(kMoveY, Number(g.moveY).c_str());
    d->SetItemText(kMoveTime, Number(g.moveTime).c_str());
  } else {
    const QLPE_AnimationPart& a = u.animation;
    d->CheckItem(kMoveOrLoop, a.loop != 0);
    d->SetItemText(kFrameTime, Number(a.frameTime).c_str());
    d->SetItemText(kFrameNumber, "1");
  }
  // Index 0 matches the "1" written into the frame number field, which counts from 1.
  s.previewFrame = 0;
  ShowPreview(d, s);
  d->SetItemText(113, Number(s.event->score).c_str());
  d->SetItemText(177, std::string(TextView(s.event->description)).c_str());
  Enable(d, kind, u);
}

// Returns 1 for a message it has dealt with and 0 for one it leaves alone.
intptr_t GraphicsProc(PlatformDialog* d, unsigned message, intptr_t w, intptr_t l) {
  GraphicsState& s = *g_state;
  s.dialog = d;
  const int kind = s.event->kind;
  QLPE_EventUnion& u = s.work;
  // This flag is shared with the Hotspot dialog. While it is set, placing, OK and Cancel do
  // nothing, and the Test button stops the test.
  const bool testing = QLPE_EventTest.underTest;
  if (message == PLATFORM_DLG_INIT) {
    Init(d, s, kind, u);
    return 1;
  }
  if (message == PLATFORM_DLG_CHANGE) {
    if (kind == kKindGraphics && (w == kShowList || w == kHideList)) {
      const int index = d->FindListText(static_cast<int>(w), d->ItemText(static_cast<int>(w)).c_str());
      // Text that matches no row leaves the stored effect as it is.
      if (index < 0) return 1;
      // The row number itself is stored as the effect, so the rows must keep the order of the
      // effect values; the hide list maps its rows by name instead.
      if (w == kShowList) u.graphics.showEffect = index;
      if (w == kHideList) u.graphics.hideEffect = index == 1 ? kEffectFadeOut : kEffectNone;
      Enable(d, kind, u);
    } else if (w == kFile) {
      if (kind == kKindAnimation)
        TextCopy(u.animation.file, d->ItemText(kFile).substr(0, sizeof u.animation.file - 1));
      ShowPreview(d, s);
    } else if (kind == kKindAnimation && w == kFrameNumber) {
      // The field counts from 1 and the index from 0: "4" gives 3. An empty field gives -1, which
      // ShowPreview raises to 0.
      s.previewFrame = LessonParseInt(d->ItemText(kFrameNumber).substr(0, 10)) - 1;
      ShowPreview(d, s);
    }
    return 1;
  }
  if (message == PLATFORM_DLG_PICKED && w == kPreview) {
    // The picked colour arrives in l, after the kPickColour command has asked the preview for one.
    const auto colour = static_cast<uint32_t>(l);
    if (kind == kKindGraphics) {
      u.graphics.transparentColour = static_cast<int32_t>(colour);
    } else {
      u.animation.transparentColour = static_cast<int32_t>(colour);
    }
    d->SetItemColour(kSwatch, colour);
    return 1;
  }
  if (message != PLATFORM_DLG_COMMAND) return 0;
  const auto flag = [&](int id) -> uint8_t { return d->IsChecked(id) ? 1 : 0; };
  switch (w) {
    case kBrowse: {
      PlatformFileQuestion q;
      q.title = kind == kKindGraphics ? "Image" : "Animation";
      q.folder = QLPE_Engine.currentFolder;
      if (kind == kKindGraphics) {
        q.filters = {{"Image files(*.bmp,*.jpg,*.gif)", "*.bmp *.jpg *.gif"}};
      } else {
        q.filters = {{"Animation files(*.gif)", "*.gif"}};
      }
      q.save = false;
      // An empty path means that no file was chosen, and the present name stays.
      if (const std::string path = PlatformChooseFile(s.context->owner, q); !path.empty()) {
        d->SetItemText(kFile, path.c_str());  // a path too long is refused when read
        if (kind == kKindAnimation && path.size() < sizeof u.animation.file) TextCopy(u.animation.file, path);
        ShowPreview(d, s);
      }
      return 1;
    }
    case kFrame:
      (kind == kKindGraphics ? u.graphics.frame : u.animation.frame) = flag(kFrame);
      // Needed for Graphics, where a frame rules out turning a move on.
      Enable(d, kind, u);
      return 1;
    case kTransparent:
      (kind == kKindGraphics ? u.graphics.transparent : u.animation.transparent) = flag(kTransparent);
      Enable(d, kind, u);
      return 1;
    case kWait:
      (kind == kKindGraphics ? u.graphics.wait : u.animation.wait) = flag(kWait);
      Enable(d, kind, u);
      return 1;
    case kMoveOrLoop:
      if (kind == kKindGraphics) {
        u.graphics.move = flag(kMoveOrLoop);
      } else {
        u.animation.loop = flag(kMoveOrLoop);
      }
      Enable(d, kind, u);
      return 1;
    case kPickColour:
      // The colour comes from the preview, where the author clicks next.
      d->PickItemColour(kPreview);
      return 1;
    case 101:
      // The controls are read first so that the edit window opens at the numbers just typed, not
      // at those of an earlier read.
      if (testing || !ReadControls(d, kind, &u)) return 1;
      // Closing the old window first leaves at most one that works on this copy.
      CloseEditWindow(s);
      s.editWindow = LessonOverlayEditOpen(kind, &u, &EditMoved, &s);
      return 1;
    case 1102:
      // Stopping comes before the controls are read, so a file name that would be refused cannot
      // keep a test running.
      if (testing) {
        lesson_kit::StopTest(d, s.scratch, s.context);
        return 1;
      }
      if (!ReadControls(d, kind, &u)) return 1;
      CloseEditWindow(s);
      // The score lies outside the kind part, so the assignment of the part below does not bring
      // it along.
      s.scratch->score = LessonParseInt(d->ItemText(113));
      *QLPE_Part(s.scratch) = u;
      ClearWindowField(kind, QLPE_Part(s.scratch));
      lesson_kit::StartTest(d, s.scratch, s.context);
      return 1;
    case 1: {
      if (testing) return 1;
      // LessonParseInt turns text that is no number into 0, so the fields are checked before they
      // are read. Each kind lists only the fields its dialog has.
      if (!lesson_kit::OkNumbers(d, kind == kKindGraphics
                                        ? std::vector<int>{109, 110, 111, 112, kTolerance, kShowSpeed,
                                                           kHideSpeed, kMoveX, kMoveY, kMoveTime}
                                        : std::vector<int>{109, 110, 111, 112, kTolerance, kFrameTime}))
        return 1;
      if (!ReadControls(d, kind, &u)) return 1;
      // Reached only after both checks have passed, so a cancelled or refused dialog leaves the
      // defaults alone.
      if (kind == kKindAnimation) {
        // New animations take these choices.
        LessonEventDefaults& def = QLPE_Engine.defaults;
        const QLPE_AnimationPart& a = u.animation;
        def.animationWait = a.wait, def.animationTransparent = a.transparent;
        def.animationTransparentColour = a.transparentColour, def.animationLoop = a.loop;
      }
      s.event->score = LessonParseInt(d->ItemText(113).substr(0, 255));
      TextCopy(s.event->description, d->ItemText(177).substr(0, 254));
      ClearWindowField(kind, &u);
      *QLPE_Part(s.event) = u;
      // An edit window may still be open here; LessonGraphicsDialog closes it once the run has
      // returned.
      d->End(1);
      return 1;
    }
    case 2:
      // A running test has to be stopped first. After that there is nothing to undo, as the edits
      // so far lie in the copies.
      if (testing) return 1;
      d->End(0);
      return 1;
    default:
      return 0;
  }
}

PlatformDialogTemplate Template(int kind) {
  return BuiltInDialog(kind == kKindGraphics ? "event-graphics" : "event-animation");
}

}  // namespace

bool LessonGraphicsDialogKind(int kind) { return kind == kKindGraphics || kind == kKindAnimation; }

// The event's kind must be one that LessonGraphicsDialogKind accepts, because the procedure treats
// a kind other than Graphics as Animation. Returns false without showing a dialog when the event
// has no part or the scratch event cannot be allocated.
bool LessonGraphicsDialog(QLPE_Event* event, LessonDialogContext* context) {
  const QLPE_EventUnion* part = QLPE_Part(event);
  if (!part) return false;
  GraphicsState state;
  state.event = event;
  state.work = *part;
  state.scratch = QLPE_EventAlloc(event->kind);
  state.context = context;
  if (!state.scratch) return false;
  GraphicsState* outer = g_state;  // a Hotspot's dialog may open one inside another
  g_state = &state;
  const intptr_t result = PlatformRunDialog(Template(event->kind), context->owner, &GraphicsProc, 0, true);
  // Must come before this function returns: the window still points into the local state.
  CloseEditWindow(state);
  g_state = outer;
  // A test still showing ends with its dialog.
  if (QLPE_EventTest.underTest && QLPE_EventTest.started == state.scratch)
    QLPE_TerminateEvent(state.scratch, context->windows);
  if (context->windows.closeOverlay) context->windows.closeOverlay(state.scratch);  // a fade-out cut short
  // Freed last, since ending the test and closing the overlay both still need the scratch event.
  QLPE_EventFree(state.scratch);
  return result == 1;
}
