// The Hotspot event's dialog: the shape's type and points, the indicators
// (outline, comment box, graphic), the jump, and Test.
#include "lesson/editor/lesson_hotspot_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "lesson/editor/lesson_dialog_kit.h"
#include "lesson/editor/lesson_event_test.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_hotspot.h"
#include "lesson/lesson_model.h"
#include "platform/lesson_overlays.h"

using namespace lesson_kit;

namespace {

// Edits go into scratch, a working copy that LessonHotspotKindDialog makes and frees; event takes
// them over only on OK. The current point is counted from 0 here but shown from 1.
struct HotspotDialogState {
  QLPE_Event* event = nullptr;
  QLPE_Event* scratch = nullptr;
  LessonDialogContext* context = nullptr;
  int32_t current = 0;   // 0-based current point
  bool filling = false;  // the dialog writes its fields: no change handling
  LessonHotspotEdit edit;
  PlatformDialog* dialog = nullptr;
};
// Null while no Hotspot dialog runs. EditorMouse checks for that; the other helpers here rely on
// it being set.
HotspotDialogState* g_hot = nullptr;

// Needs a scratch event that has a part, which LessonHotspotKindDialog makes sure of before it
// runs the dialog.
QLPE_HotspotPart& Work() { return QLPE_Part(g_hot->scratch)->hotspot; }
QLPE_HotspotPoint* Points() { return LessonPtr(Work().points); }
// Use this and not pointCount for loops: it is 0 when there is no point array and never exceeds
// kHotspotMaxPoints, whatever the record holds.
int32_t Count() { return Points() ? std::clamp(Work().pointCount, 0, kHotspotMaxPoints) : 0; }
bool Boxed() { return Work().type == kHotspotRectangle || Work().type == kHotspotEllipse; }

// The shape on the author's drawing surface: open while a polygon is drawn,
// with a ring around every point while it is edited.
void ShowShape() {
  HotspotDialogState& s = *g_hot;
  if (!PlatformHotspotEditorOpen()) return;
  std::vector<int32_t> xy;
  // Coordinates are laid out in pairs, so points (3,4) and (5,6) become 3, 4, 5, 6; the count
  // passed on is that of points, here 2.
  for (int32_t i = 0; i < Count(); ++i) xy.push_back(Points()[i].x), xy.push_back(Points()[i].y);
  const QLPE_HotspotPart& h = Work();
  PlatformHotspotEditorShape(xy.data(), Count(), h.type == kHotspotEllipse, !s.edit.drawing, s.edit.editing,
                             h.highlightWidth, static_cast<uint32_t>(h.highlightColour));
}

// Opposite sides share a cursor look, and so do opposite corners: top left and bottom right both
// give 4. Without a grab the result is 0.
int32_t LookOf(int32_t grab) {
  switch (grab) {
    case kGrabMove:
      return 1;
    case kGrabLeft:
    case kGrabRight:
      return 2;
    case kGrabTop:
    case kGrabBottom:
      return 3;
    case kGrabTopLeft:
    case kGrabBottomRight:
      return 4;
    case kGrabTopRight:
    case kGrabBottomLeft:
      return 5;
    default:
      return 0;
  }
}

void Refresh(PlatformDialog* d);

// Called by the drawing surface. Kinds 1, 2 and 3 are press, move and release, and 4 is a double
// click; x and y go to the routines that change the working copy's points.
void EditorMouse(int32_t kind, int32_t x, int32_t y) {
  if (!g_hot || !g_hot->dialog) return;
  HotspotDialogState& s = *g_hot;
  QLPE_HotspotPart& h = Work();
  switch (kind) {
    case 1:
      QLPE_HotspotDlgMouseDown(&h, &s.edit, x, y, &s.current);
      break;
    case 2:
      if (!QLPE_HotspotDlgMouseMove(&h, &s.edit, x, y)) {
        // The move changed no point, so only the cursor is updated, and only over a whole
        // rectangle or ellipse that is not being dragged. Points 0 and 2 are its opposite corners,
        // as Rebuild lays them out.
        if (h.type != kHotspotPolygon && s.edit.grab == kGrabNone && Count() >= 4)
          PlatformHotspotEditorCursor(
              LookOf(QLPE_HotspotGrabAt({Points()[0].x, Points()[0].y, Points()[2].x, Points()[2].y}, x, y)));
        return;
      }
      break;
    case 3:
      QLPE_HotspotDlgMouseUp(&h, &s.edit, x, y, &s.current);
      break;
    case 4:
      if (!s.edit.drawing) return;
      // A double click ends the drawing and starts editing.
      s.edit.drawing = false;
      s.edit.editing = true;
      s.dialog->SetItemText(11235, "New ");
      s.dialog->SetItemText(101, "Stop");
      break;
    default:
      return;
  }
  // Drawn here as well, because Refresh returns at once during a test and would then leave the old
  // shape on the surface.
  ShowShape();
  Refresh(s.dialog);
}

void StopEditing(PlatformDialog* d) {
  HotspotDialogState& s = *g_hot;
  // Resets drawing, editing and the grab together. The points stay in the working copy, so
  // stopping keeps what has been drawn so far.
  s.edit = LessonHotspotEdit{};
  PlatformCloseHotspotEditor();
  d->SetItemText(101, "Edit");
  d->SetItemText(11235, "New ");
}

void ShowJump(PlatformDialog* d) {
  const QLPE_Event* jump = LessonPtr(Work().jump);
  const QLPE_EventUnion* u = jump ? QLPE_Part(jump) : nullptr;
  // Covers both an empty slot and a jump event that has no part.
  if (!u) {
    d->SetItemText(108, "Not set");
    return;
  }
  const std::string text = std::string(TextView(u->jump.fname)) + "," + std::string(TextView(u->jump.label));
  d->SetItemText(108, text.c_str());
}

void Refresh(PlatformDialog* d) {
  if (QLPE_EventTest.underTest) return;
  HotspotDialogState& s = *g_hot;
  QLPE_HotspotPart& h = Work();
  const bool comment = (h.highlightType & kHotspotComment) != 0;
  d->EnableItem(12345, (h.highlightType & kHotspotGraphic) != 0);
  d->EnableItem(1055, (h.highlightType & kHotspotOutline) != 0);
  d->EnableItem(1050, comment);
  d->EnableItem(1062, comment);
  // The offsets can be typed only while they are not calculated; with commentValue set, they are
  // worked out further down.
  d->EnableItem(115, comment && !h.commentValue);
  d->EnableItem(116, comment && !h.commentValue);
  for (int id : {111, 112}) d->EnableItem(id, Boxed());
  for (int id : {11102, 1047, 1048}) d->EnableItem(id, h.type == kHotspotPolygon);
  d->EnableItem(11235, h.type == kHotspotPolygon && !s.edit.editing);
  d->EnableItem(101, !s.edit.drawing);
  // Writing a field can come back as a change message. The flag makes Changed ignore it, which
  // would otherwise store half-updated values and call this function again.
  s.filling = true;
  const int32_t n = Count();
  // Points may have been removed since the last call: with 3 left, an index of 5 becomes 2.
  s.current = n > 0 ? std::clamp(s.current, 0, n - 1) : 0;
  if (n > 0) {
    const QLPE_HotspotPoint p = Points()[s.current];
    d->SetItemText(109, std::to_string(p.x).c_str());
    d->SetItemText(110, std::to_string(p.y).c_str());
  }
  // The inverse of Rebuild: the width lies between points 0 and 1, the height between points 0 and
  // 2.
  if (Boxed() && n >= 4) {
    d->SetItemText(111, std::to_string(Points()[1].x - Points()[0].x).c_str());
    d->SetItemText(112, std::to_string(Points()[2].y - Points()[0].y).c_str());
  }
  d->SetItemText(11102, std::to_string(s.current + 1).c_str());
  if (h.commentValue && n > 0) {
    const LessonRect b = QLPE_HotspotEvBounds(h, false);
    // These are half the width and height, not a position: bounds from 10 to 210 give 100, not
    // 110. They are stored in the working copy as well as shown.
    h.commentX = (b.right - b.left) / 2;
    h.commentY = (b.bottom - b.top) / 2;
  }
  d->SetItemText(115, std::to_string(h.commentX).c_str());
  d->SetItemText(116, std::to_string(h.commentY).c_str());
  s.filling = false;
  ShowShape();
}

// A rectangle or an ellipse: its four points from the first point, the
// width and the height.
void Rebuild(PlatformDialog* d) {
  if (!Boxed() || Count() < 4) return;
  QLPE_HotspotPoint* p = Points();
  // Nine characters keep a typed value below 1000000000, so adding two typed values still fits in
  // 32 bits.
  const int32_t w = LessonParseInt(d->ItemText(111).substr(0, 9));
  const int32_t h = LessonParseInt(d->ItemText(112).substr(0, 9));
  const int32_t l = p[0].x, t = p[0].y;
  // The order runs round the shape from the first point. From (10,20) with width 30 and height 40
  // come (40,20), (40,60) and (10,60).
  p[1] = {l + w, t}, p[2] = {l + w, t + h}, p[3] = {l, t + h};
}

void Changed(PlatformDialog* d, int id) {
  HotspotDialogState& s = *g_hot;
  if (s.filling) return;
  QLPE_HotspotPart& h = Work();
  const auto number = [d](int item) { return LessonParseInt(d->ItemText(item).substr(0, 9)); };
  switch (id) {
    case 109:
    case 110:
      if (Count() > 0) {
        QLPE_HotspotPoint& p = Points()[s.current];
        (id == 109 ? p.x : p.y) = number(id);
      }
      // A rectangle or ellipse follows its first point, keeping the width and height in the
      // fields; for a polygon this does nothing.
      Rebuild(d);
      break;
    case 111:
    case 112:
      Rebuild(d);
      break;
    case 11102: {
      const int32_t n = number(11102);
      // A number outside the points, or an empty field read as 0, is ignored, and Refresh then
      // writes the current number back.
      if (n >= 1 && n <= Count()) s.current = n - 1;
      break;
    }
    case 1055:
      h.highlightWidth = number(1055);
      break;
    case 1050:
      TextCopy(h.comment, d->ItemText(1050).substr(0, 254));
      return;
    case 115:
      h.commentX = number(115);
      // Returns without Refresh, as nothing else in the dialog depends on this offset.
      return;
    case 116:
      h.commentY = number(116);
      return;
    default:
      return;
  }
  Refresh(d);
}

// The number fields that show something now: the point's only when there is
// one, the size's only for a whole rectangle or ellipse.
std::vector<int> NumberFields() {
  // OK checks only these fields, so an empty field that is not in use cannot block it. A polygon
  // without points checks three, a whole rectangle all seven.
  std::vector<int> ids;
  if (Count() > 0) ids.insert(ids.end(), {109, 110});
  if (Boxed() && Count() >= 4) ids.insert(ids.end(), {111, 112});
  ids.insert(ids.end(), {115, 116, 1055});
  return ids;
}

void Init(PlatformDialog* d) {
  QLPE_HotspotPart& h = Work();
  d->CheckItem(1044, h.type == kHotspotRectangle);
  d->CheckItem(1045, h.type == kHotspotPolygon);
  d->CheckItem(1051, h.type == kHotspotEllipse);
  d->CheckItem(1058, (h.highlightType & kHotspotOutline) != 0);
  d->CheckItem(1059, (h.highlightType & kHotspotComment) != 0);
  d->CheckItem(1060, (h.highlightType & kHotspotGraphic) != 0);
  SetText(d, 1050, h.comment, sizeof h.comment);
  d->CheckItem(1062, h.commentValue != 0);
  d->CheckItem(114, h.maintain != 0);
  d->SetItemColour(117, static_cast<uint32_t>(h.highlightColour));
  d->SetItemText(1055, std::to_string(h.highlightWidth).c_str());
  ShowJump(d);
  g_hot->current = 0;
  // Taken from the event itself and not from the working copy; GetCommon puts them back there on
  // OK.
  SetCommon(d, g_hot->event);
  Refresh(d);
}

// Edits the attached Graphics event, or a new one placed at the hotspot,
// kept on OK.
void EditGraphic(PlatformDialog* d) {
  HotspotDialogState& s = *g_hot;
  QLPE_HotspotPart& h = Work();
  d->SetShown(false, false);
  // An attached graphic is handed over directly, while a new one is attached only after its dialog
  // returns true.
  if (QLPE_Event* g = LessonPtr(h.graphics)) {
    LessonSubEventDialog(g, s.context);
  } else if (QLPE_Event* made = QLPE_EventAlloc(kKindGraphics)) {
    const LessonRect b = QLPE_HotspotEvBounds(h, false);
    QLPE_Part(made)->graphics.x = b.left;
    QLPE_Part(made)->graphics.y = b.top;
    if (LessonSubEventDialog(made, s.context)) {
      // From here the hotspot part refers to the new event; on Cancel nothing does, so it is freed
      // instead.
      h.graphics = LessonRef(made);
    } else {
      QLPE_EventFree(made);
    }
  }
  // Set again because this dialog goes on after the inner one has ended.
  QLPE_Engine.dialogOpen = true;
  d->SetShown(true, true);
}

void ToggleBit(PlatformDialog* d, int32_t bit) {
  // Flips the bit without reading the check box. The two agree because Init sets the box from the
  // same bit.
  Work().highlightType ^= bit;
  Refresh(d);
}

intptr_t HotspotProc(PlatformDialog* d, unsigned message, intptr_t w, intptr_t) {
  HotspotDialogState& s = *g_hot;
  QLPE_HotspotPart& h = Work();
  const bool testing = QLPE_EventTest.underTest;
  if (message == PLATFORM_DLG_INIT) {
    s.dialog = d;
    Init(d);
    return 1;
  }
  if (message == PLATFORM_DLG_CHANGE) {
    Changed(d, static_cast<int>(w));
    ShowShape();
    return 1;
  }
  if (message != PLATFORM_DLG_COMMAND) return 0;
  switch (w) {
    case 1044:
    case 1051:
      QLPE_HotspotSetType(&h, w == 1044 ? kHotspotRectangle : kHotspotEllipse, &s.current);
      Refresh(d);
      return 1;
    case 1045:
      QLPE_HotspotSetType(&h, kHotspotPolygon, &s.current);
      Refresh(d);
      return 1;
    case 1047:
      QLPE_HotspotInsertPoint(&h, &s.current);
      Refresh(d);
      return 1;
    case 1048:
      QLPE_HotspotRemovePoint(&h, &s.current);
      Refresh(d);
      return 1;
    case 1057: {
      // The chooser starts from the present colour, and its answer is stored only when it returns
      // true.
      auto colour = static_cast<uint32_t>(h.highlightColour);
      if (PlatformChooseColour(s.context->owner, &colour, s.context->customColours)) {
        h.highlightColour = static_cast<int32_t>(colour);
        d->SetItemColour(117, colour);
      }
      return 1;
    }
    case 1058:
      ToggleBit(d, kHotspotOutline);
      return 1;
    case 1059:
      ToggleBit(d, kHotspotComment);
      return 1;
    case 1060:
      ToggleBit(d, kHotspotGraphic);
      return 1;
    case 1062:
      h.commentValue = h.commentValue ? 0 : 1;
      Refresh(d);
      return 1;
    case 114:
      h.maintain = h.maintain ? 0 : 1;
      return 1;
    case 107:
      LessonEditJumpSlot(&h.jump, s.context);
      ShowJump(d);
      return 1;
    case 12345:
      // The graphic's own Test and OK would take the hotspot's test for theirs.
      if (!testing) EditGraphic(d);
      return 1;
    case 101:
      if (testing) return 1;
      if (s.edit.editing) {
        StopEditing(d);
      } else {
        s.edit = LessonHotspotEdit{};
        // Editing is on only if the surface opened; otherwise the button keeps its "Edit" label
        // and the next press tries again.
        s.edit.editing = PlatformOpenHotspotEditor(QLPE_Engine.hostWindow, EditorMouse);
        if (s.edit.editing) d->SetItemText(101, "Stop");
        ShowShape();
      }
      Refresh(d);
      return 1;
    case 11235:
      if (testing || h.type != kHotspotPolygon) return 1;
      if (s.edit.drawing) {
        // A second press ends the drawing, and the points placed so far stay.
        StopEditing(d);
      } else {
        s.edit = LessonHotspotEdit{};
        s.edit.drawing = PlatformOpenHotspotEditor(QLPE_Engine.hostWindow, EditorMouse);
        if (s.edit.drawing) {
          // The old points are dropped only once the surface is open, so a failed start leaves the
          // shape intact.
          h.pointCount = 0;
          s.current = 0;
          d->SetItemText(11235, "Stop");
        }
        ShowShape();
      }
      Refresh(d);
      return 1;
    case 1102:
      if (testing) {
        lesson_kit::StopTest(d, s.scratch, s.context);
        return 1;
      }
      // The working copy does not follow the score field while it is typed, so the test needs it
      // read now.
      s.scratch->score = LessonParseInt(d->ItemText(113).substr(0, 255));
      lesson_kit::StartTest(d, s.scratch, s.context);
      return 1;
    case 1:
      if (testing || !lesson_kit::OkNumbers(d, NumberFields())) return 1;
      StopEditing(d);
      // A failed copy keeps the dialog open. GetCommon comes after the copy so that the typed
      // common fields have the last word.
      if (!QLPE_EventCopy(s.event, s.scratch)) return 1;
      GetCommon(d, s.event);
      d->End(1);
      return 1;
    case 2:
      if (testing) return 1;
      StopEditing(d);
      d->End(0);
      return 1;
    default:
      return 0;
  }
}

PlatformDialogTemplate Template() { return BuiltInDialog("event-hotspot"); }

}  // namespace

// The return value tells whether this function took on the event's kind, not whether the author
// pressed OK, which goes into ok. A failed working copy therefore also returns true, with ok
// false.
bool LessonHotspotKindDialog(QLPE_Event* event, LessonDialogContext* context, bool* ok) {
  if (event->kind != kKindHotspot) return false;
  HotspotDialogState state;
  state.event = event;
  state.context = context;
  state.scratch = LessonDialogWorkingCopy(event);
  if (!state.scratch || !QLPE_Part(state.scratch)) {
    QLPE_EventFree(state.scratch);
    *ok = false;
    return true;
  }
  HotspotDialogState* outer = g_hot;
  g_hot = &state;
  const intptr_t result = PlatformRunDialog(Template(), context->owner, &HotspotProc, 0, true);
  // Closed before g_hot changes back, because EditorMouse works on whatever dialog g_hot names and
  // would otherwise send clicks to the outer one.
  PlatformCloseHotspotEditor();
  g_hot = outer;
  // Ends only a test of this dialog's own scratch event, and does so before that event is freed.
  if (QLPE_EventTest.underTest && QLPE_EventTest.started == state.scratch)
    QLPE_TerminateEvent(state.scratch, context->windows);
  QLPE_EventFree(state.scratch);
  *ok = result == 1;
  return true;
}
