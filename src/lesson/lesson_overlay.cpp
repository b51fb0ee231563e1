/*
 * Shows parts of a lesson in overlay windows during play, and opens edit windows in which such
 * parts are moved and sized with the mouse. Both sides build their window through SpecOf: play
 * gives it a copy of the part, editing the working record itself, so that placement is kept there.
 * Play windows are found by event in one map, edit windows by handle in another. Timers, graphics
 * and animations in play are passed on to their own modules. LessonOverlayWindowsInstall has to
 * run first, as it stores the host handed to all of these windows.
 */
#include "lesson/lesson_overlay.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

#include "lesson/lesson_effects.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_graphics.h"
#include "lesson/lesson_media.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_paths.h"
#include "lesson/lesson_picture.h"
#include "lesson/lesson_startup.h"
#include "lesson/lesson_text_window.h"
#include "lesson/lesson_timer.h"
#include "platform/effect_window.h"
#include "platform/overlay_window.h"

namespace {

// Indexed by the same direction number as QLPE_Start.pointerPictures, so the two must keep one
// order.
constexpr const char* kPointerMissing[kPointerDirections] = {
    "North pointer bitmap has not been found",     "South pointer bitmap has not been found",
    "East pointer bitmap has not been found",      "West pointer bitmap has not been found",
    "NorthEast pointer bitmap has not been found", "NorthWest pointer bitmap has not been found",
    "SouthEast pointer bitmap has not been found", "SouthWest pointer bitmap has not been found",
};

void* g_host = nullptr;

// The keys are bare event addresses. An event has to be closed before its memory is freed, or a
// new event at the same address would be taken for the old one.
std::map<const QLPE_Event*, void*>& Windows() {
  static std::map<const QLPE_Event*, void*> windows;
  return windows;
}

// An entry can outlast its window on screen. Such an entry is closed and dropped here, which lets
// the event be shown again.
void* WindowOf(const QLPE_Event* e) {
  auto it = Windows().find(e);
  if (it == Windows().end()) return nullptr;
  if (!PlatformOverlayShown(it->second)) {
    PlatformOverlayClose(it->second);
    Windows().erase(it);
    return nullptr;
  }
  return it->second;
}

// strnlen stops at the field's size, so a field filled to its last byte needs no terminator.
std::string FieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// Right and bottom lie one past the last pixel: x 10 and dx 100 give right 110.
PlatformRect RectOf(const LessonPlace& p) { return {p.x, p.y, p.x + p.dx, p.y + p.dy}; }

// The window's spec for a record; y (and for pointers dx, dy; for areas
// dx, dy) may be written back as placement decides. False after a message.
bool SpecOf(int kind, QLPE_EventUnion* u, bool editing, PlatformOverlaySpec* spec) {
  spec->host = g_host;
  const int32_t caption = QLPE_Engine.host.captionHeight;
  switch (kind) {
    case kKindBitmap: {
      QLPE_BitmapPart& b = u->bitmap;
      const std::string file = FieldText(b.file, sizeof b.file);
      if (file.empty()) {
        QLPE_MessageBox(kMsgNoBitmap);
        return false;
      }
      int32_t w = 0, h = 0;
      if (!LessonReadPicture(file, &spec->picture, &w, &h)) {
        QLPE_MessageBoxF(kMsgCantLoadBitmap, file.c_str());
        return false;
      }
      // The record is packed, so y passes through a local instead of having its own address taken,
      // and is written back once placed.
      int32_t y = b.y;
      spec->client = RectOf(LessonPlaceWindow(b.x, &y, b.dx, b.dy, w, h, editing, caption));
      b.y = y;
      spec->frame = b.frame != 0;
      return true;
    }
    case kKindPointer: {
      QLPE_PointerPart& p = u->pointer;
      int32_t w = 0, h = 0;
      const std::string file = LessonPointerPicture(p.style);
      LessonReadPicture(file, &spec->picture, &w, &h);
      // A missing picture is no failure for a pointer: the window opens with a text instead. The
      // size decides this, not the result of the read.
      if (w == 0 || h == 0) {
        spec->picture.clear();
        spec->message = LessonPointerMissingText(p.style);
      }
      // The pointer is always the size of its picture.
      int32_t y = p.y;
      // A zero size marks a pointer not yet placed, and only such a one at 0,0 is moved below the
      // caption. Once the picture's size is stored below, a pointer dragged to 0,0 stays there.
      if ((p.dx == 0 || p.dy == 0) && editing && p.x == 0 && p.y == 0) y = caption;
      p.y = y;
      p.dx = w, p.dy = h;
      // Without a picture the window still holds its message.
      const int32_t shownW = w ? w : (spec->message.empty() ? 1 : 240);
      // A missing picture leaves room for the message, 240 by 40. A style out of range has no
      // message either, and then each side falls back to 1 so the rectangle still has an area.
      const int32_t shownH = h ? h : (spec->message.empty() ? 1 : 40);
      spec->client = {p.x, p.y, p.x + shownW, p.y + shownH};
      spec->shapeFromCorner = true;
      return true;
    }
    case kKindHighlightedArea: {
      QLPE_HighlightPart& a = u->highlight;
      // One zero side is enough to replace both with the default size. Unlike the picture kinds,
      // the area stores that size in the record.
      if (a.dx == 0 || a.dy == 0) {
        if (editing && a.x == 0 && a.y == 0) a.y = caption;
        a.dx = a.dy = kAreaDefaultSize;
      }
      spec->client = {a.x, a.y, a.x + a.dx, a.y + a.dy};
      spec->outline = true;
      spec->outlineColour = LessonColour(a.colour);
      spec->lineWidth = a.lineWidth;
      return true;
    }
    case kKindVideo: {
      // The edit window of a video is an empty frame of the video's place.
      QLPE_VideoPart& v = u->video;
      if (!v.file[0]) {
        QLPE_MessageBox(kMsgNoVideoFile);
        return false;
      }
      // The video is not opened to learn its size, so a fixed default stands in as the natural
      // width and height.
      int32_t y = v.y;
      spec->client = RectOf(
          LessonPlaceWindow(v.x, &y, v.dx, v.dy, kVideoDefaultSize, kVideoDefaultSize, editing, caption));
      v.y = y;
      spec->frame = true;
      return true;
    }
    case kKindGraphics:
    case kKindAnimation: {
      const bool graphics = kind == kKindGraphics;
      const std::string file =
          graphics ? FieldText(u->graphics.file, sizeof u->graphics.file) : FieldText(u->animation.file, 255);
      if (file.empty()) {
        QLPE_MessageBox(kMsgNoImage);
        return false;
      }
      std::string data;
      if (LessonReadFile(file, &data, kLessonPictureMaxBytes) != WholeFileResult::kOk) {
        QLPE_MessageBoxF(kMsgCantOpenImage, file.c_str());
        return false;
      }
      // The whole file goes into the spec, not just one image, because EditSpec later counts the
      // animation's frames from it.
      spec->picture.assign(data.begin(), data.end());
      int32_t w = 0, h = 0;
      if (!PlatformPictureSize(spec->picture, &w, &h)) {
        QLPE_MessageBox(kMsgCantLoadImage);
        return false;
      }
      LessonPlace place;
      if (graphics) {
        QLPE_GraphicsPart& g = u->graphics;
        int32_t y = g.y;
        place = LessonPlaceWindow(g.x, &y, g.dx, g.dy, w, h, editing, caption);
        g.y = y;
        spec->frame = g.frame != 0;
      } else {
        QLPE_AnimationPart& a = u->animation;
        int32_t y = a.y;
        place = LessonPlaceWindow(a.x, &y, a.dx, a.dy, w, h, editing, caption);
        a.y = y;
        spec->frame = a.frame != 0;
      }
      spec->client = RectOf(place);
      return true;
    }
    case kKindTimer: {
      // The clock's place without its clock: the target time it starts from.
      QLPE_TimerPart& t = u->timer;
      int32_t w = 0, h = 0;
      LessonTimerNaturalSize(t, &w, &h);
      int32_t y = t.y;
      spec->client = RectOf(LessonPlaceWindow(t.x, &y, t.dx, t.dy, w, h, editing, caption));
      t.y = y;
      spec->message = LessonTimerShow(t, 0).text;
      return true;
    }
    // Other kinds fail without a message.
    default:
      return false;
  }
}

// Compares the stored values, not the final rectangles. Two bitmaps at the same x and y with dx
// and dy of 0 match even if their pictures differ in size.
bool SamePlace(const QLPE_BitmapPart& a, const QLPE_BitmapPart& b) {
  return a.x == b.x && a.y == b.y && a.dx == b.dx && a.dy == b.dy && a.frame == b.frame;
}

// --- edit windows

struct EditWindow {
  int kind = 0;
  // Belongs to the caller and must outlive the window, since every mouse event reads it and drags
  // write to it.
  QLPE_EventUnion* work = nullptr;
  // Called once on opening and again after each drag step that changed the rectangle.
  void (*moved)(void*) = nullptr;
  void* context = nullptr;
  void* window = nullptr;
  // The part of the rectangle held since the press; with kZoneNone, mouse moves are ignored.
  int zone = kZoneNone;
  int32_t lastX = 0, lastY = 0;
  // An animation plays in its edit window as it will in the lesson.
  PlatformOverlaySpec shown;
  // active is the running state of LessonAnimationTick, frame the picture now shown.
  int32_t frameCount = 0, active = 0, frame = 0;
  bool playing = false;
};
// Held by pointer so that an EditWindow keeps its address when it enters the map; the window's
// mouse and tick handlers hold that address.
std::map<void*, std::unique_ptr<EditWindow>>& EditWindows() {
  static std::map<void*, std::unique_ptr<EditWindow>> windows;
  return windows;
}

// The edit window's rectangle as the drag rules see it.
LessonAreaRect EditRect(const EditWindow& w, const PlatformOverlaySpec& spec) {
  if (w.kind == kKindHighlightedArea) return LessonAreaRectOf(w.work->highlight);
  // The drag rules count the last pixel as inside, so an exclusive right of 110 becomes 109.
  return {spec.client.left, spec.client.top, spec.client.right - 1, spec.client.bottom - 1};
}

// Declared early because the calls form a ring: EditMouse calls Refresh, which calls EditSpec,
// whose handler calls EditMouse.
void Refresh(EditWindow* w);

// The rectangle is worked out from the record on each event, so there is no second copy to keep in
// step. For kinds with a picture this reads the file again.
void EditMouse(EditWindow* w, PlatformOverlayMouse what, int32_t px, int32_t py) {
  PlatformOverlaySpec spec;
  if (!SpecOf(w->kind, w->work, true, &spec)) return;
  LessonAreaRect r = EditRect(*w, spec);
  switch (what) {
    case PlatformOverlayMouse::kPress:
      w->zone = LessonAreaHit(r, px, py);
      // A pointer only moves; so does a bitmap dragged by its inside.
      if (w->kind == kKindPointer && w->zone != kZoneNone) w->zone = kZoneInside;
      w->lastX = px, w->lastY = py;
      return;
    case PlatformOverlayMouse::kRelease:
      w->zone = kZoneNone;
      return;
    case PlatformOverlayMouse::kDoubleClick:
      // Destroys w, so nothing may touch it after this call.
      LessonOverlayEditClose(w->window);
      return;
    case PlatformOverlayMouse::kMove:
      break;
  }
  if (w->zone == kZoneNone || !LessonAreaDrag(w->zone, &r, &w->lastX, &w->lastY, px, py)) return;
  switch (w->kind) {
    case kKindHighlightedArea:
      LessonAreaStore(r, &w->work->highlight);
      break;
    case kKindPointer:
      w->work->pointer.x = r.left, w->work->pointer.y = r.top;
      break;
    case kKindBitmap: {
      QLPE_BitmapPart& b = w->work->bitmap;
      b.x = r.left, b.y = r.top;
      // Only a border drag stores a size. A bitmap with dx and dy of 0 that is merely moved keeps
      // them and still follows its picture's size; a border drag ending at left 10 and right 259
      // stores 250.
      if (w->zone != kZoneInside) b.dx = r.right - r.left + 1, b.dy = r.bottom - r.top + 1;
      break;
    }
    case kKindVideo: {
      QLPE_VideoPart& v = w->work->video;
      v.x = r.left, v.y = r.top;
      if (w->zone != kZoneInside) v.dx = r.right - r.left + 1, v.dy = r.bottom - r.top + 1;
      break;
    }
    case kKindGraphics: {
      QLPE_GraphicsPart& g = w->work->graphics;
      g.x = r.left, g.y = r.top;
      if (w->zone != kZoneInside) g.dx = r.right - r.left + 1, g.dy = r.bottom - r.top + 1;
      break;
    }
    case kKindAnimation: {
      QLPE_AnimationPart& a = w->work->animation;
      a.x = r.left, a.y = r.top;
      if (w->zone != kZoneInside) a.dx = r.right - r.left + 1, a.dy = r.bottom - r.top + 1;
      break;
    }
    case kKindTimer: {
      QLPE_TimerPart& t = w->work->timer;
      t.x = r.left, t.y = r.top;
      if (w->zone != kZoneInside) t.dx = r.right - r.left + 1, t.dy = r.bottom - r.top + 1;
      break;
    }
    default:
      return;
  }
  // Comes before the callback because building the spec can still change y in the record.
  Refresh(w);
  if (w->moved) w->moved(w->context);
}

// One tick of an animation's edit window: its next frame, or the last one
// kept once a single run is over.
void EditTick(EditWindow* w) {
  // A negative result means the single run is over; frame is then left alone, so the last picture
  // stays.
  const int32_t frame = LessonAnimationTick(&w->active, w->frameCount, w->work->animation.loop != 0);
  if (frame < 0) {
    w->playing = false;
  } else {
    w->frame = frame;
  }
  // Reuses the spec kept by EditSpec, which saves reading the picture file for every frame.
  w->shown.pictureFrame = w->frame;
  if (!w->playing) w->shown.tickMs = 0;
  if (w->window) PlatformOverlayUpdate(w->window, w->shown);
}

// The handlers hold w itself, so w must live as long as the window does. The spec may be used only
// if ok comes back true.
PlatformOverlaySpec EditSpec(EditWindow* w, bool* ok) {
  PlatformOverlaySpec spec;
  *ok = SpecOf(w->kind, w->work, true, &spec);
  spec.mouse = [w](PlatformOverlayMouse what, int32_t x, int32_t y) { EditMouse(w, what, x, y); };
  if (*ok && w->kind == kKindAnimation) {
    w->frameCount = PlatformPictureFrames(spec.picture);
    // Carries the current frame over, so a rebuild in the middle of a drag does not restart the
    // animation.
    spec.pictureFrame = w->frame;
    spec.tickMs = w->playing ? LessonAnimationFrameMs(w->work->animation.frameTime) : 0;
    spec.tick = [w] { EditTick(w); };
  }
  w->shown = spec;
  return spec;
}

// If the record can no longer be shown, for example because its file is gone, the window keeps its
// last look.
void Refresh(EditWindow* w) {
  bool ok = false;
  const PlatformOverlaySpec spec = EditSpec(w, &ok);
  if (ok) PlatformOverlayUpdate(w->window, spec);
}

// The timers advance first, then windows are raised, effects after overlays. The order of the two
// raises settles which group is raised last.
void Tick() {
  LessonTimerTick();
  if (!Windows().empty() || !EditWindows().empty()) PlatformOverlayRaiseAll();
  PlatformEffectRaiseAll();
}

bool GraphicsKind(const QLPE_Event* event) {
  return event && (event->kind == kKindGraphics || event->kind == kKindAnimation);
}

// Acts on graphics and animations alone; for other kinds it returns false and their windows stay
// open.
bool RemoveEvent(QLPE_Event* event) { return GraphicsKind(event) && LessonGraphicsStop(event); }

void PauseEffects(bool paused) {
  LessonGraphicsPause(kKindGraphics, paused);
  LessonGraphicsPause(kKindAnimation, paused);
}

bool ShowEvent(QLPE_Event* event, const QLPE_EventUnion* part) {
  return LessonOverlayShow(event, part, true);
}

}  // namespace

// The stored size counts only if both sides are set: dx 300 with dy 0 and a natural size of 640 by
// 480 gives 640 by 480. While editing, an unsized window at 0,0 is moved down by the caption
// height, and the caller gets that back through y.
LessonPlace LessonPlaceWindow(int32_t x, int32_t* y, int32_t dx, int32_t dy, int32_t naturalWidth,
                              int32_t naturalHeight, bool editing, int32_t captionHeight) {
  if (dx != 0 && dy != 0) return {x, *y, dx, dy};
  if (editing && x == 0 && *y == 0) *y = captionHeight;
  return {x, *y, naturalWidth, naturalHeight};
}

// An unknown direction gives an empty name, which SpecOf turns into a window without a picture.
std::string LessonPointerPicture(int direction) {
  if (direction < 0 || direction >= kPointerDirections) return {};
  return QLPE_Start.pointerPictures[direction][0];
}

const char* LessonPointerMissingText(int direction) {
  if (direction < 0 || direction >= kPointerDirections) return "";
  return kPointerMissing[direction];
}

// Both corners are inside the area: x 10 and dx 50 give left 10 and right 59. LessonAreaStore
// reverses this.
LessonAreaRect LessonAreaRectOf(const QLPE_HighlightPart& area) {
  const int32_t x = area.x, y = area.y, dx = area.dx, dy = area.dy;  // packed: copied
  return {x, y, x + dx - 1, y + dy - 1};
}

// The order of the tests matters. A side counts only further than kAreaGrip from both its corners,
// which leaves the ends to the corner tests; the inside comes last. The grip also reaches
// kAreaGrip pixels outside the rectangle. If the rectangle is too small to have a middle stretch,
// only corners are left to grip, and right wins over left.
int LessonAreaHit(const LessonAreaRect& r, int32_t px, int32_t py) {
  const auto near = [](int32_t a, int32_t b) { return std::abs(a - b) <= kAreaGrip; };
  const bool alongY = r.top + kAreaGrip < py && py < r.bottom - kAreaGrip;
  const bool alongX = r.left + kAreaGrip < px && px < r.right - kAreaGrip;
  if (near(r.right, px) && alongY) return kZoneRight;
  if (near(r.left, px) && alongY) return kZoneLeft;
  if (near(r.top, py) && alongX) return kZoneTop;
  if (near(r.bottom, py) && alongX) return kZoneBottom;
  if (near(r.right, px) && near(r.top, py)) return kZoneTopRight;
  if (near(r.left, px) && near(r.top, py)) return kZoneTopLeft;
  if (near(r.right, px) && near(r.bottom, py)) return kZoneBottomRight;
  if (near(r.left, px) && near(r.bottom, py)) return kZoneBottomLeft;
  if (r.left <= px && px <= r.right && r.top <= py && py <= r.bottom) return kZoneInside;
  return kZoneNone;
}

bool LessonAreaDrag(int zone, LessonAreaRect* r, int32_t* lastX, int32_t* lastY, int32_t px, int32_t py) {
  if (zone == kZoneNone) return false;
  const LessonAreaRect before = *r;
  if (zone == kZoneInside) {
    // An inside drag moves by the step since the last event: from 50,50 to 53,48 shifts every edge
    // by 3 and -2, so the size is unchanged.
    const int32_t mx = px - *lastX, my = py - *lastY;
    r->left += mx, r->right += mx, r->top += my, r->bottom += my;
  }
  const bool left = zone == kZoneLeft || zone == kZoneTopLeft || zone == kZoneBottomLeft;
  const bool right = zone == kZoneRight || zone == kZoneTopRight || zone == kZoneBottomRight;
  const bool top = zone == kZoneTop || zone == kZoneTopLeft || zone == kZoneTopRight;
  const bool bottom = zone == kZoneBottom || zone == kZoneBottomLeft || zone == kZoneBottomRight;
  // A held edge jumps to the cursor, but only while more than kAreaMinGap remains to the opposite
  // edge; otherwise it stays put. In a corner drag each of the two edges is judged by itself, so
  // one can move while the other is stopped.
  if (left && px < r->right - kAreaMinGap) r->left = px;
  if (right && r->left + kAreaMinGap < px) r->right = px;
  if (top && py < r->bottom - kAreaMinGap) r->top = py;
  if (bottom && r->top + kAreaMinGap < py) r->bottom = py;
  *lastX = px, *lastY = py;
  // The last position has been updated even when this is false, so the next step is measured from
  // here.
  return std::memcmp(&before, r, sizeof before) != 0;
}

// The + 1 undoes the inclusive corners: left 10 and right 59 store a dx of 50.
void LessonAreaStore(const LessonAreaRect& r, QLPE_HighlightPart* area) {
  area->x = r.left;
  area->y = r.top;
  area->dx = r.right - r.left + 1;
  area->dy = r.bottom - r.top + 1;
}

// Text without a number reads as 0 and is clamped like any other value. Clamping comes before the
// cast, since 300 put straight into a byte would wrap to 44.
uint8_t LessonAreaLineWidth(const std::string& typed) {
  const long value = std::strtol(typed.c_str(), nullptr, 10);
  return static_cast<uint8_t>(std::clamp<long>(value, kAreaLineMin, kAreaLineMax));
}

void LessonOverlayWindowsInstall(LessonWindows* windows, void* host) {
  g_host = host;
  // ShowEvent stands in for LessonOverlayShow because the table's call has no lessonPlaying
  // argument; it passes true.
  windows->showOverlay = &ShowEvent;
  windows->closeOverlay = &LessonOverlayClose;
  windows->overlayShown = &LessonOverlayShown;
  windows->tickOverlays = &Tick;
  windows->removeOverlay = &RemoveEvent;
  windows->overlayComplete = &LessonGraphicsComplete;
  windows->pauseOverlays = &PauseEffects;
}

// Returns false if the event already has a window, so a second show neither opens another nor
// redraws the first.
bool LessonOverlayShow(QLPE_Event* event, const QLPE_EventUnion* part, bool lessonPlaying) {
  if (event && part && event->kind == kKindTimer) return LessonTimerWindowShow(event, &part->timer, g_host);
  if (part && GraphicsKind(event)) return LessonGraphicsShow(event, part, g_host);
  if (!event || !part || WindowOf(event)) return false;
  // SpecOf writes placement back, so it gets a copy and the lesson's own part stays as stored.
  QLPE_EventUnion u = *part;
  PlatformOverlaySpec spec;
  if (!SpecOf(event->kind, &u, false, &spec)) return false;
  if (event->kind == kKindBitmap && lessonPlaying) {
    // A picture placed as a shown one earlier in the chain replaces it in its
    // window; the earliest such window is the one kept.
    void* reused = nullptr;
    for (QLPE_Event* e = LessonPtr(event->previous); e; e = LessonPtr(e->previous)) {
      const QLPE_EventUnion* other = QLPE_Part(e);
      void* window = e->kind == kKindBitmap ? WindowOf(e) : nullptr;
      if (!other || !window || !SamePlace(other->bitmap, part->bitmap)) continue;
      // The window is about to change owner, so the old event must lose it. With A and B shown in
      // the same place and C following, B's window is picked up first, then A's is found and B's
      // is closed, and C takes over A's.
      Windows().erase(e);
      if (reused) PlatformOverlayClose(reused);
      reused = window;
    }
    if (reused && PlatformOverlayUpdate(reused, spec)) {
      Windows()[event] = reused;
      return true;
    }
  }
  void* window = PlatformOverlayOpen(spec);
  if (!window) {
    QLPE_MessageBox(kMsgCantCreateWindow);
    return false;
  }
  Windows()[event] = window;
  return true;
}

void LessonOverlayClose(QLPE_Event* event) {
  if (event && event->kind == kKindTimer) return LessonTimerWindowClose(event);
  if (GraphicsKind(event)) return LessonGraphicsClose(event);
  auto it = Windows().find(event);
  if (it == Windows().end()) return;
  PlatformOverlayClose(it->second);
  Windows().erase(it);
}

// Asking can also close and forget a window that is no longer on screen, through WindowOf.
bool LessonOverlayShown(const QLPE_Event* event) {
  if (event && event->kind == kKindTimer) return LessonTimerWindowShown(event);
  if (GraphicsKind(event)) return LessonGraphicsShown(event);
  return WindowOf(event) != nullptr;
}

// Gives null for timers, graphics and animations even while shown, as their windows are not kept
// in this map.
void* LessonOverlayWindowOf(const QLPE_Event* event) { return WindowOf(event); }

// Covers play windows only; edit windows stay open until closed by their own handle.
void LessonOverlayCloseAll() {
  LessonTimerCloseAll();
  LessonGraphicsCloseAll();
  for (auto& [event, window] : Windows()) PlatformOverlayClose(window);
  Windows().clear();
}

// work and context must stay valid until the window is closed. Null means nothing was opened and
// nothing is kept.
void* LessonOverlayEditOpen(int kind, QLPE_EventUnion* work, void (*moved)(void*), void* context) {
  auto edit = std::make_unique<EditWindow>();
  edit->kind = kind, edit->work = work, edit->moved = moved, edit->context = context;
  bool ok = false;
  PlatformOverlaySpec spec = EditSpec(edit.get(), &ok);
  if (!ok) return nullptr;
  if (kind == kKindAnimation) {
    // It opens on its first frame and plays on from there.
    edit->frame =
        std::max(0, LessonAnimationTick(&edit->active, edit->frameCount, work->animation.loop != 0));
    edit->playing = true;
    // Built a second time because the first pass had to supply the frame count, and the spec now
    // needs the chosen frame and a running tick.
    spec = EditSpec(edit.get(), &ok);
  }
  void* window = PlatformOverlayOpen(spec);
  if (!window) {
    QLPE_MessageBox(kMsgCantCreateWindow);
    return nullptr;
  }
  edit->window = window;
  // Only the owning pointer moves, so the address held by the spec's handlers remains good.
  EditWindows()[window] = std::move(edit);
  if (moved) moved(context);  // the placement may have moved it below the caption
  return window;
}

void LessonOverlayEditClose(void* window) {
  // An unknown or already closed handle is ignored, so closing twice does no harm.
  auto it = EditWindows().find(window);
  if (it == EditWindows().end()) return;
  PlatformOverlayClose(window);
  // A double click closes from inside the window's handler, which returns at once.
  EditWindows().erase(it);
}

// The tick that finds the run finished still returns true; the next call returns false.
bool LessonOverlayEditTick(void* window) {
  auto it = EditWindows().find(window);
  if (it == EditWindows().end() || !it->second->playing) return false;
  EditTick(it->second.get());
  return true;
}
