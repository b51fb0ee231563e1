/*
 * Puts pictures and animations on screen, one effect window per event, and drives their fades,
 * moves and frame changes from timer ticks. Showing an event copies its settings, loads the
 * frames, opens the window and enters it in a map keyed by the event's address; ticks, stop
 * requests and queries then find it there. Each tick changes the stored state, and a redraw turns
 * that state into a new window spec, including the timer interval. Stopping may only start a fade
 * out, in which case later ticks close the window.
 */
#include "lesson/lesson_graphics.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "exec/fixed_text.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_overlay.h"
#include "lesson/lesson_paths.h"
#include "platform/effect_window.h"

namespace {

// 32 * 1,048,576 = 33,554,432 bytes, the limit passed for each image file read here.
constexpr size_t kImageMaxBytes = size_t{32} << 20;

struct GraphicsWindow {
  int kind = 0;
  // A copy taken when the window is shown, so ticks keep to these settings even if the event is
  // edited meanwhile.
  QLPE_EventUnion part;
  void* host = nullptr;
  void* window = nullptr;
  // Shared pointers let each spec refer to a frame without copying its pixels on every redraw.
  std::vector<std::shared_ptr<const PlatformArgbImage>> frames;  // keyed
  LessonImageEffects fx;
  LessonGraphicsView view;
  int32_t active = 0;  // the animation's next frame
  bool removing = false;
};

bool g_manual = false;
bool g_paused[2] = {false, false};  // Graphics, Animation

std::map<const QLPE_Event*, std::unique_ptr<GraphicsWindow>>& Windows() {
  static std::map<const QLPE_Event*, std::unique_ptr<GraphicsWindow>> windows;
  return windows;
}

// A window the platform no longer shows is closed and dropped here, so a lookup can destroy an
// entry. Don't keep a GraphicsWindow pointer from before another lookup of the same event.
GraphicsWindow* Find(const QLPE_Event* event) {
  auto it = Windows().find(event);
  if (it == Windows().end()) return nullptr;
  if (!PlatformEffectShown(it->second->window)) {
    PlatformEffectClose(it->second->window);
    Windows().erase(it);
    return nullptr;
  }
  return it->second.get();
}

// Every kind other than animation shares the first flag. The reference lets the same function
// serve reading and setting.
bool& PausedFlag(int kind) { return g_paused[kind == kKindAnimation ? 1 : 0]; }

void Close(const QLPE_Event* event) {
  auto it = Windows().find(event);
  if (it == Windows().end()) return;
  PlatformEffectClose(it->second->window);
  Windows().erase(it);
}

PlatformEffectSpec SpecOf(GraphicsWindow* g, const QLPE_Event* event) {
  PlatformEffectSpec spec;
  spec.host = g->host;
  const LessonSpan& w = g->view.window;
  spec.client = {w.x, w.y, w.x + w.dx, w.y + w.dy};
  spec.frame = (g->kind == kKindGraphics ? g->part.graphics.frame : g->part.animation.frame) != 0;
  const int32_t frame = g->view.frame;
  // A frame index outside the list, such as the -1 an animation starts with, leaves the spec
  // without an image from this list.
  if (frame >= 0 && frame < static_cast<int32_t>(g->frames.size())) spec.image = g->frames[frame];
  spec.imageX = g->view.imageX, spec.imageY = g->view.imageY;
  spec.opacity = g->view.alpha;
  // With manual ticks the spec carries 0, while the view keeps its real interval, so
  // LessonGraphicsTick still does its work when called directly.
  spec.tickMs = g_manual ? 0 : g->view.tickMs;
  // Captures the event's address, not the window state: a tick that comes after the entry is
  // erased finds nothing and returns false.
  spec.tick = [event] { LessonGraphicsTick(event); };
  return spec;
}

void Redraw(GraphicsWindow* g, const QLPE_Event* event) {
  g->view.alpha = g->fx.alpha;
  g->view.removing = g->removing;
  if (g->kind == kKindGraphics && g->part.graphics.move) {
    // The effect position and the window origin share coordinates, while the image is placed
    // within the window: position 130 in a window at 100 gives imageX 30.
    g->view.imageX = g->fx.x - g->view.window.x;
    g->view.imageY = g->fx.y - g->view.window.y;
  }
  if (g->window) PlatformEffectUpdate(g->window, SpecOf(g, event));
}

// The frames of the file, keyed by the transparency settings; false after
// the message.
bool LoadFrames(const std::string& file, bool transparent, int32_t colour, int32_t tolerance,
                std::vector<std::shared_ptr<const PlatformArgbImage>>* out) {
  if (file.empty()) {
    QLPE_MessageBox(kMsgNoImage);
    return false;
  }
  std::string data;
  if (LessonReadFile(file, &data, kImageMaxBytes) != WholeFileResult::kOk) {
    QLPE_MessageBoxF(kMsgCantOpenImage, file.c_str());
    return false;
  }
  std::vector<PlatformArgbImage> frames;
  if (!PlatformDecodeFrames(std::vector<unsigned char>(data.begin(), data.end()), &frames)) {
    QLPE_MessageBox(kMsgCantLoadImage);
    return false;
  }
  for (PlatformArgbImage& f : frames) {
    if (transparent) LessonKeyOut(&f.pixels, colour, tolerance);
    out->push_back(std::make_shared<const PlatformArgbImage>(std::move(f)));
  }
  return true;
}

}  // namespace

// Unlike LoadFrames it shows no message and applies no transparency key. On any failure, the list
// comes back empty.
bool LessonImageFrames(const std::string& file, std::vector<PlatformArgbImage>* frames) {
  frames->clear();
  std::string data;
  if (file.empty() || LessonReadFile(file, &data, kImageMaxBytes) != WholeFileResult::kOk ||
      !PlatformDecodeFrames(std::vector<unsigned char>(data.begin(), data.end()), frames)) {
    frames->clear();
    return false;
  }
  return !frames->empty();
}

bool LessonGraphicsShow(QLPE_Event* event, const QLPE_EventUnion* part, void* host) {
  // An event already on screen is refused, not restarted; it has to be closed first.
  if (!event || !part || Find(event)) return false;
  auto g = std::make_unique<GraphicsWindow>();
  g->kind = event->kind;
  g->part = *part;
  g->host = host;
  if (g->kind == kKindGraphics) {
    const QLPE_GraphicsPart& p = g->part.graphics;
    if (!LoadFrames(std::string(TextView(p.file)), p.transparent, p.transparentColour, p.tolerance,
                    &g->frames))
      return false;
    const int32_t w = g->frames[0]->width, h = g->frames[0]->height;
    if (p.move) {
      int32_t hostW = 0, hostH = 0;
      // When the host's size can't be had, the largest integers take its place in working out the
      // span.
      if (!PlatformHostSize(host, &hostW, &hostH)) hostW = hostH = INT32_MAX;
      // The window is sized for the whole move, so Redraw shifts the image inside it and the
      // window itself stays put.
      g->view.window = LessonMoveSpan(p.x, p.y, p.moveX, p.moveY, w, h, hostW, hostH);
      LessonMoveBegin(&g->fx, p.x, p.y, p.moveX, p.moveY, p.moveTime, p.moveLoop != 0);
    } else {
      int32_t y = p.y;
      const LessonPlace place = LessonPlaceWindow(p.x, &y, p.dx, p.dy, w, h, false, 0);
      g->view.window = {place.x, place.y, place.dx, place.dy};
    }
    LessonFadeBegin(&g->fx, p.showEffect == kEffectFadeIn ? kEffectFadeIn : kEffectNone);
    if (p.showEffect == kEffectFadeIn || p.move) g->view.tickMs = kGraphicsShowTickMs;
    g->view.frame = 0;
  } else {
    const QLPE_AnimationPart& p = g->part.animation;
    if (!LoadFrames(std::string(TextView(p.file)), p.transparent, p.transparentColour, p.tolerance,
                    &g->frames))
      return false;
    int32_t y = p.y;
    const LessonPlace place =
        LessonPlaceWindow(p.x, &y, p.dx, p.dy, g->frames[0]->width, g->frames[0]->height, false, 0);
    g->view.window = {place.x, place.y, place.dx, place.dy};
    g->view.tickMs = LessonAnimationFrameMs(p.frameTime);
    g->view.frame = -1;  // the first tick draws the first frame
  }
  g->view.frameCount = static_cast<int32_t>(g->frames.size());
  g->view.alpha = g->fx.alpha;
  g->window = PlatformEffectOpen(SpecOf(g.get(), event));
  if (!g->window) {
    QLPE_MessageBox(kMsgCantCreateWindow);
    return false;
  }
  Redraw(g.get(), event);
  // Entered only once the window has opened; every earlier failure return frees the state and
  // leaves the map as it was.
  Windows()[event] = std::move(g);
  return true;
}

bool LessonGraphicsTick(const QLPE_Event* event) {
  GraphicsWindow* g = Find(event);
  if (!g || g->view.tickMs == 0) return false;
  if (PausedFlag(g->kind)) return true;  // the timer runs on, its work waits
  if (g->kind == kKindAnimation) {
    const QLPE_AnimationPart& p = g->part.animation;
    const int32_t frame = LessonAnimationTick(&g->active, g->view.frameCount, p.loop != 0);
    if (frame < 0) {
      // The frame index is left alone, so the redraw below keeps the picture and only passes on
      // the stopped timer.
      g->view.tickMs = 0;  // stops on its last frame
    } else {
      g->view.frame = frame;
    }
    Redraw(g, event);
    return true;
  }
  const QLPE_GraphicsPart& p = g->part.graphics;
  if (g->removing) {
    if (!LessonFadeStep(&g->fx, p.hideSpeed)) {
      // Close frees g, so nothing may touch it after this; hence the immediate return.
      Close(event);
      return true;
    }
    Redraw(g, event);
    return true;
  }
  if (!g->fx.fadeDone) LessonFadeStep(&g->fx, p.showSpeed);
  // Advances by the nominal interval, not measured time, so late ticks make the move take longer.
  if (p.move) LessonMoveStep(&g->fx, kGraphicsShowTickMs);
  // A looping move goes on; anything else rests once it has arrived.
  if (LessonEffectsComplete(g->fx) && !(p.move && p.moveLoop)) g->view.tickMs = 0;
  Redraw(g, event);
  return true;
}

// True means the event had a window, not that it is gone: with a hide effect it stays until its
// fade ends. A repeated call during the fade changes nothing. While graphics are paused the fade
// waits too, as ticks return before reaching it.
bool LessonGraphicsStop(QLPE_Event* event) {
  GraphicsWindow* g = Find(event);
  if (!g) return false;
  if (g->kind == kKindGraphics && g->part.graphics.hideEffect != kEffectNone) {
    if (!g->removing) {
      const int32_t alpha = g->fx.alpha;
      LessonFadeBegin(&g->fx, kEffectFadeOut);
      g->fx.alpha = alpha;  // a fade in cut short fades out from where it got to
      g->fx.moving = false, g->fx.moveDone = true;
      g->removing = true;
      // The timer may have been at rest since the picture arrived; a nonzero interval sets it
      // going again for the fade.
      g->view.tickMs = kGraphicsHideTickMs;
      Redraw(g, event);
    }
    return true;
  }
  Close(event);
  return true;
}

void LessonGraphicsClose(QLPE_Event* event) { Close(event); }

bool LessonGraphicsShown(const QLPE_Event* event) { return Find(event) != nullptr; }

// Tells whether a wait for the event can end. A looping animation counts as complete at once,
// since it would never finish by itself.
bool LessonGraphicsComplete(const QLPE_Event* event, bool appearing) {
  if (!event) return true;
  const QLPE_EventUnion* part = QLPE_Part(event);
  if (event->kind == kKindAnimation) {
    if (!part || part->animation.loop) return true;
    const GraphicsWindow* g = Find(event);
    return !g || LessonAnimationDone(g->active, g->view.frameCount, false);
  }
  if (event->kind != kKindGraphics || !part) return true;
  const QLPE_GraphicsPart& p = part->graphics;
  if (!p.move && (appearing ? p.showEffect : p.hideEffect) == kEffectNone) return true;
  const GraphicsWindow* g = Find(event);
  if (!g) return true;  // nothing left to wait for
  // The fade out hasn't begun, so finished show effects mustn't be taken for a finished hide.
  if (!appearing && !g->removing) return false;
  return LessonEffectsComplete(g->fx);
}

void LessonGraphicsPause(int kind, bool paused) { PausedFlag(kind) = paused; }

bool LessonGraphicsPaused(int kind) { return PausedFlag(kind); }

// Closes at once, without hide effects. The pause flags and the manual setting stay as they are.
void LessonGraphicsCloseAll() {
  for (auto& [event, g] : Windows()) PlatformEffectClose(g->window);
  Windows().clear();
}

bool LessonGraphicsViewOf(const QLPE_Event* event, LessonGraphicsView* view) {
  const GraphicsWindow* g = Find(event);
  if (!g) return false;
  *view = g->view;
  return true;
}

// Open windows take this up at their next redraw, when a new spec is made.
void LessonGraphicsManualTicks(bool manual) { g_manual = manual; }
