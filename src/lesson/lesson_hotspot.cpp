/*
 * Keeps linked lists of active hotspots, finds the one under a point, switches its indicators and
 * edits hotspot shapes with the mouse. A list node holds its event's heap handle, and the points
 * are read from the event each time, so an edited shape counts at the next hit test. Effects on
 * the screen go through QLPE_HotspotHooks, whose null members are skipped. In the editor, mouse
 * down chooses what is grabbed, mouse moves apply the drag and mouse up lets go; LessonHotspotEdit
 * carries the state between them.
 */
#include "lesson/lesson_hotspot.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "lesson/lesson_heap.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_player.h"

LessonHotspotIndicators QLPE_HotspotHooks;
Ref32<QLPE_HotspotNode> QLPE_HotspotTests{};

namespace {

const QLPE_HotspotPart* PartOf(const QLPE_Event* e) {
  const QLPE_EventUnion* u = e ? LessonPtr(e->kindPart) : nullptr;
  return u ? &u->hotspot : nullptr;
}

QLPE_HotspotPoint* Points(const QLPE_HotspotPart& p) { return LessonPtr(p.points); }

// A stored count below 0 or above kHotspotMaxPoints is clamped, and a part without a point block
// counts 0, so loops over the points need no further check.
int32_t Count(const QLPE_HotspotPart& p) {
  return Points(p) ? std::clamp(p.pointCount, 0, kHotspotMaxPoints) : 0;
}

bool OnSegment(QLPE_HotspotPoint a, QLPE_HotspotPoint b, int64_t x, int64_t y) {
  // A zero cross product puts the point on the line through a and b; the range tests then keep it
  // between the ends. For (0,0)-(10,0) the point (12,0) gives 0 but lies past 10, so it is off the
  // segment.
  const int64_t cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
  return cross == 0 && x >= std::min(a.x, b.x) && x <= std::max(a.x, b.x) && y >= std::min(a.y, b.y) &&
         y <= std::max(a.y, b.y);
}

// The attached Graphics event, when there is one and windows to show it.
QLPE_Event* Graphic(const QLPE_HotspotPart& part) {
  QLPE_Event* g = LessonPtr(part.graphics);
  return g && g->kind == kKindGraphics && LessonPtr(g->kindPart) && QLPE_HotspotHooks.windows ? g : nullptr;
}

// Takes what Graphic returned: a non-null g means the windows hook is set.
bool GraphicShown(const QLPE_Event* g) {
  const LessonWindows* w = QLPE_HotspotHooks.windows;
  return g && w->overlayShown && w->overlayShown(g);
}

// Leaves node->shown alone; a caller that keeps the node updates the flag itself.
void Indicators(QLPE_HotspotNode* node, bool on) {
  QLPE_Event* e = LessonPtr(node->event);
  const QLPE_HotspotPart* part = PartOf(e);
  if (!part || !(part->highlightType & (kHotspotOutline | kHotspotComment | kHotspotGraphic))) return;
  const LessonRect bounds = QLPE_HotspotEvBounds(*part, true);
  if (on && QLPE_HotspotHooks.on) QLPE_HotspotHooks.on(e, bounds);
  if (!on && QLPE_HotspotHooks.off) QLPE_HotspotHooks.off(e, bounds);
  QLPE_Event* g = (part->highlightType & kHotspotGraphic) ? Graphic(*part) : nullptr;
  // A graphic already in the wanted state is left as it is, so it is neither opened twice nor
  // removed twice.
  if (!g || on == GraphicShown(g)) return;
  const LessonWindows& w = *QLPE_HotspotHooks.windows;
  if (on && w.showOverlay) w.showOverlay(g, LessonPtr(g->kindPart));
  // Off goes with the graphic's own hide effect.
  if (!on && w.removeOverlay) w.removeOverlay(g);
}

// A hotspot that goes takes its graphic's window with it at once.
void CloseGraphic(const QLPE_HotspotNode* node) {
  const QLPE_HotspotPart* part = PartOf(LessonPtr(node->event));
  QLPE_Event* g = part ? Graphic(*part) : nullptr;
  if (GraphicShown(g) && QLPE_HotspotHooks.windows->closeOverlay) QLPE_HotspotHooks.windows->closeOverlay(g);
}

// The corners run clockwise from the top left, which makes p[0] and p[2] opposite corners; BoxOf
// and QLPE_HotspotContains read the shape from those two. The part must have a point block.
void SetRectangle(QLPE_HotspotPart* part, int32_t l, int32_t t, int32_t r, int32_t b) {
  QLPE_HotspotPoint* p = Points(*part);
  p[0] = {l, t}, p[1] = {r, t}, p[2] = {r, b}, p[3] = {l, b};
  part->pointCount = 4;
}

}  // namespace

LessonRect QLPE_HotspotEvBounds(const QLPE_HotspotPart& part, bool screen) {
  const int32_t n = Count(part);
  LessonRect r{};
  for (int32_t i = 0; i < n; ++i) {
    QLPE_HotspotPoint p = Points(part)[i];
    if (screen && QLPE_HotspotHooks.toScreen) {
      const LessonPoint s = QLPE_HotspotHooks.toScreen({p.x, p.y});
      p = {s.x, s.y};
    }
    // Seeded from the first point: no coordinate range is assumed.
    if (i == 0) {
      r = {p.x, p.y, p.x, p.y};
      continue;
    }
    r.left = std::min(r.left, p.x), r.top = std::min(r.top, p.y);
    r.right = std::max(r.right, p.x), r.bottom = std::max(r.bottom, p.y);
  }
  // The square (10,10)-(60,60) with width 0 gives 9, 9, 61, 61. Without points the result is the
  // small box -1, -1, 1, 1 rather than an empty one, so callers that care check the count first.
  const int32_t grow = part.highlightWidth == 0 ? 1 : part.highlightWidth;
  return {r.left - grow, r.top - grow, r.right + grow, r.bottom + grow};
}

bool QLPE_HotspotContains(const QLPE_HotspotPart& part, int32_t x, int32_t y) {
  const int32_t n = Count(part);
  const QLPE_HotspotPoint* p = Points(part);
  if (n == 0) return false;
  if (part.type == kHotspotPolygon) {
    for (int32_t i = 0; i < n; ++i)
      if (OnSegment(p[i], p[(i + 1) % n], x, y)) return true;
    // Alternate rule: a ray to the right crosses the border an odd number of times.
    bool inside = false;
    for (int32_t i = 0, j = n - 1; i < n; j = i++) {
      // An end with y equal to the ray's counts as not below it, so a vertex shared by two edges
      // is not crossed twice. A horizontal edge never passes this test, which also keeps the
      // division below from a zero divisor.
      if ((p[i].y > y) != (p[j].y > y)) {
        // The x where the edge meets the ray's height: from (0,0) to (10,10) at y = 5 it is 5, so
        // x = 3 flips the state and x = 7 does not.
        const double cx = p[j].x + static_cast<double>(p[i].x - p[j].x) * (y - p[j].y) / (p[i].y - p[j].y);
        if (x < cx) inside = !inside;
      }
    }
    return inside;
  }
  // The box is read from p[2], so fewer than three points hold nothing. The min and max below
  // accept corners stored in either order.
  if (n < 3) return false;
  const int32_t l = std::min(p[0].x, p[2].x), r = std::max(p[0].x, p[2].x);
  const int32_t t = std::min(p[0].y, p[2].y), b = std::max(p[0].y, p[2].y);
  if (part.type == kHotspotEllipse) {
    const double a = (r - l) / 2.0, c = (b - t) / 2.0;
    if (a <= 0 || c <= 0) return false;
    // Offsets from the centre in units of the half axes. In the box 10..60 both ways, (60,35)
    // gives 1 + 0 and is inside, while the corner (60,60) gives 1 + 1 and is outside.
    const double dx = (x - (l + r) / 2.0) / a, dy = (y - (t + b) / 2.0) / c;
    return dx * dx + dy * dy <= 1.0;
  }
  return x >= l && x <= r && y >= t && y <= b;
}

// The node goes to the end of the list, and the hit test takes the first match, so where hotspots
// overlap the one added earlier wins. An event added twice gets two nodes, and one removal takes
// out only the first.
int32_t QLPE_HotspotEvAdd(Ref32<QLPE_HotspotNode>* list, QLPE_Event* event) {
  const QLPE_HotspotPart* part = PartOf(event);
  if (!part || Count(*part) == 0) return 1;
  auto* node = LessonNew<QLPE_HotspotNode>();
  if (!node) return 2;
  node->active = 1;
  node->eventNumber = event->eventNumber;
  node->event = LessonRef(event);
  Ref32<QLPE_HotspotNode>* link = list;
  while (QLPE_HotspotNode* n = LessonPtr(*link)) link = &n->next;
  *link = LessonRef(node);
  return 0;
}

void QLPE_HotspotEvRemove(Ref32<QLPE_HotspotNode>* list, const QLPE_Event* event) {
  if (!event) return;
  // Walks the links rather than the nodes, so taking out the head needs no special case. The match
  // is by event number, not by handle.
  for (Ref32<QLPE_HotspotNode>* link = list; QLPE_HotspotNode* n = LessonPtr(*link); link = &n->next) {
    if (n->eventNumber != event->eventNumber) continue;
    // Must come before the indicators go off: Indicators removes a graphic still shown with its
    // hide effect, and closing it first avoids that.
    CloseGraphic(n);
    if (n->shown) Indicators(n, false);
    *link = n->next;
    QLPE_Release(n);
    return;
  }
}

void QLPE_HotspotEvRemoveAll(Ref32<QLPE_HotspotNode>* list) {
  while (QLPE_HotspotNode* n = LessonPtr(*list)) {
    // Here a shown graphic goes through its hide effect, unlike in QLPE_HotspotEvRemove.
    if (n->shown) Indicators(n, false);
    *list = n->next;
    QLPE_Release(n);
  }
}

// The copies start with shown at 0 from the zeroed block, so the new list does not switch off
// indicators it never switched on. from must not belong to the same list, or the walk would keep
// reaching the nodes it appends.
bool QLPE_HotspotEvCopyAll(Ref32<QLPE_HotspotNode>* list, const QLPE_HotspotNode* from) {
  Ref32<QLPE_HotspotNode>* link = list;
  while (QLPE_HotspotNode* n = LessonPtr(*link)) link = &n->next;
  for (const QLPE_HotspotNode* n = from; n; n = LessonPtr(n->next)) {
    auto* node = LessonNew<QLPE_HotspotNode>();
    if (!node) return false;
    node->active = n->active;
    node->eventNumber = n->eventNumber;
    node->event = n->event;
    *link = LessonRef(node);
    link = &node->next;
  }
  return true;
}

QLPE_Event* QLPE_HotspotEvHitTest(const QLPE_HotspotNode* first, int32_t x, int32_t y) {
  for (const QLPE_HotspotNode* n = first; n; n = LessonPtr(n->next)) {
    QLPE_Event* e = LessonPtr(n->event);
    const QLPE_HotspotPart* part = PartOf(e);
    if (n->active && part && QLPE_HotspotContains(*part, x, y)) return e;
  }
  return nullptr;
}

// Keeps at most one hotspot of the list with its indicators on. A null event switches all of them
// off, whatever show says.
void QLPE_IndicatorsShow(QLPE_HotspotNode* first, QLPE_Event* event, bool show) {
  if (!event) {
    for (QLPE_HotspotNode* n = first; n; n = LessonPtr(n->next)) {
      if (n->shown) Indicators(n, false);
      n->shown = 0;
    }
    return;
  }
  QLPE_HotspotNode* mine = nullptr;
  for (QLPE_HotspotNode* n = first; n && !mine; n = LessonPtr(n->next))
    if (LessonPtr(n->event) == event) mine = n;
  // An event outside the list, or an inactive one, changes nothing; the hotspot shown before stays
  // on.
  if (!mine || !mine->active) return;
  if (!show) {
    if (mine->shown) Indicators(mine, false);
    mine->shown = 0;
    return;
  }
  if (mine->shown) return;  // already on: nothing flickers
  // The others go off before this one goes on, so two hotspots' indicators are not up together.
  for (QLPE_HotspotNode* n = first; n; n = LessonPtr(n->next)) {
    if (n->shown && n != mine) Indicators(n, false);
    n->shown = 0;
  }
  Indicators(mine, true);
  mine->shown = 1;
}

// Changing to a polygon keeps the points as its first corners. Any other change of type, even
// rectangle to ellipse, starts again from a 50 by 50 square and sets the current point to 0.
void QLPE_HotspotSetType(QLPE_HotspotPart* part, int32_t type, int32_t* current) {
  if (!part || !Points(*part)) return;
  if (type == kHotspotPolygon) {
    part->type = type;
    return;
  }
  if (part->type == type) return;
  part->type = type;
  SetRectangle(part, 10, 10, 60, 60);
  if (current) *current = 0;
}

bool QLPE_HotspotInsertPoint(QLPE_HotspotPart* part, int32_t* current) {
  if (!part || !Points(*part) || !current) return false;
  const int32_t n = Count(*part);
  if (n >= kHotspotMaxPoints || *current < 0 || *current >= n) return false;
  QLPE_HotspotPoint* p = Points(*part);
  // Shifts the tail up by one, from the back because the ranges overlap. The new point is a copy
  // of the current one and becomes current: A B C with current 1 turns into A B B C with current
  // 2.
  std::copy_backward(p + *current + 1, p + n, p + n + 1);
  p[*current + 1] = p[*current];
  part->pointCount = n + 1;
  ++*current;
  return true;
}

bool QLPE_HotspotRemovePoint(QLPE_HotspotPart* part, int32_t* current) {
  if (!part || !Points(*part) || !current) return false;
  const int32_t n = Count(*part);
  if (n <= kHotspotMinPolygonPoints || *current < 0 || *current >= n) return false;
  QLPE_HotspotPoint* p = Points(*part);
  std::copy(p + *current + 1, p + n, p + *current);
  part->pointCount = n - 1;
  // Only removing the last point leaves the index past the end: of 4 points with current 3, 3
  // remain and current becomes 2.
  if (*current >= n - 1) *current = n - 2;
  return true;
}

bool QLPE_HotspotAppendPoint(QLPE_HotspotPart* part, int32_t x, int32_t y, int32_t* current) {
  if (!part || !Points(*part)) return false;
  const int32_t n = Count(*part);
  if (n >= kHotspotMaxPoints) return false;
  Points(*part)[n] = {x, y};
  part->pointCount = n + 1;
  if (current) *current = n;
  return true;
}

int32_t QLPE_HotspotEvStart(QLPE_Event* event, bool lessonPlaying) {
  QLPE_EventUnion* u = event ? QLPE_Part(event) : nullptr;
  if (lessonPlaying || !u) return 1;
  u->hotspot.value12 = 1;  // active
  QLPE_HotspotEvAdd(&QLPE_HotspotTests, event);
  return 1;
}

int32_t QLPE_HotspotEvStop(QLPE_Event* event, bool lessonPlaying) {
  QLPE_EventUnion* u = event ? QLPE_Part(event) : nullptr;
  if (lessonPlaying || !u) return 1;
  u->hotspot.value12 = 0;
  QLPE_HotspotEvRemove(&QLPE_HotspotTests, event);
  return 1;
}

int32_t QLPE_HotspotGrabAt(const LessonRect& r, int32_t x, int32_t y) {
  const int32_t t = kHotspotGrabTolerance;
  const bool nearL = std::abs(x - r.left) <= t, nearR = std::abs(x - r.right) <= t;
  const bool nearT = std::abs(y - r.top) <= t, nearB = std::abs(y - r.bottom) <= t;
  // Corners are tested before edges, since a point near a corner is near two edges. In the box
  // 10..60, (61,12) grabs the top right corner, (61,35) the right edge and (35,35) the whole box.
  // In a box so small that both sides are near, right wins over left and top over bottom.
  if (nearT && nearR) return kGrabTopRight;
  if (nearT && nearL) return kGrabTopLeft;
  if (nearB && nearR) return kGrabBottomRight;
  if (nearB && nearL) return kGrabBottomLeft;
  const bool betweenY = y > r.top + t && y<r.bottom - t, betweenX = x> r.left + t && x < r.right - t;
  if (nearR && betweenY) return kGrabRight;
  if (nearL && betweenY) return kGrabLeft;
  if (nearT && betweenX) return kGrabTop;
  if (nearB && betweenX) return kGrabBottom;
  if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom) return kGrabMove;
  return kGrabNone;
}

bool QLPE_HotspotDrag(LessonRect* r, int32_t grab, int32_t fromX, int32_t fromY, int32_t x, int32_t y) {
  const LessonRect before = *r;
  const int32_t m = kHotspotMinSize;
  if (grab == kGrabMove) {
    const int32_t dx = x - fromX, dy = y - fromY;
    r->left += dx, r->right += dx, r->top += dy, r->bottom += dy;
  }
  const bool left = grab == kGrabLeft || grab == kGrabTopLeft || grab == kGrabBottomLeft;
  const bool right = grab == kGrabRight || grab == kGrabTopRight || grab == kGrabBottomRight;
  const bool top = grab == kGrabTop || grab == kGrabTopLeft || grab == kGrabTopRight;
  const bool bottom = grab == kGrabBottom || grab == kGrabBottomLeft || grab == kGrabBottomRight;
  // A grabbed edge jumps to the mouse position, while a move adds the offset. With right at 60 and
  // a minimum of 5, left follows x up to 54 and ignores 55. A corner's two edges are tested apart,
  // so one may follow while the other stays.
  if (left && x < r->right - m) r->left = x;
  if (right && x > r->left + m) r->right = x;
  if (top && y < r->bottom - m) r->top = y;
  if (bottom && y > r->top + m) r->bottom = y;
  return r->left != before.left || r->right != before.right || r->top != before.top ||
         r->bottom != before.bottom;
}

namespace {

// Reads p[2], so callers check for four points first.
LessonRect BoxOf(const QLPE_HotspotPart& part) {
  const QLPE_HotspotPoint* p = Points(part);
  return {p[0].x, p[0].y, p[2].x, p[2].y};
}

}  // namespace

void QLPE_HotspotDlgMouseDown(QLPE_HotspotPart* part, LessonHotspotEdit* edit, int32_t x, int32_t y,
                              int32_t* current) {
  if (!part || !edit || !Points(*part) || !(edit->editing || edit->drawing)) return;
  edit->lastX = x, edit->lastY = y;
  const int32_t n = Count(*part);
  if (part->type == kHotspotPolygon) {
    if (!edit->editing) return;
    // The nearest point within the grab distance.
    const int64_t reach =
        std::min<int64_t>(3000, int64_t{part->highlightWidth + 3} * (part->highlightWidth + 3));
    // Distances are compared squared: a highlight width of 2 gives 25, so a point must be less
    // than 5 px away. The cap of 3000 is a little under 55 px.
    int64_t best = reach;
    edit->selected = -1;
    for (int32_t i = 0; i < n; ++i) {
      const int64_t dx = Points(*part)[i].x - x, dy = Points(*part)[i].y - y;
      if (dx * dx + dy * dy < best) best = dx * dx + dy * dy, edit->selected = i;
    }
    if (edit->selected >= 0) {
      if (current) *current = edit->selected;
    } else {
      // The whole polygon moves only when no point was near enough, so a press near a corner
      // always takes the corner.
      edit->moving = QLPE_HotspotContains(*part, x, y);
    }
    return;
  }
  if (n >= 4) edit->grab = QLPE_HotspotGrabAt(BoxOf(*part), x, y);
}

bool QLPE_HotspotDlgMouseMove(QLPE_HotspotPart* part, LessonHotspotEdit* edit, int32_t x, int32_t y) {
  if (!part || !edit || !Points(*part) || (x == edit->lastX && y == edit->lastY)) return false;
  // The old position is taken before it is overwritten, as each move is an offset from the
  // previous call and not from the press.
  const int32_t fromX = edit->lastX, fromY = edit->lastY;
  edit->lastX = x, edit->lastY = y;
  const int32_t n = Count(*part);
  QLPE_HotspotPoint* p = Points(*part);
  if (part->type == kHotspotPolygon) {
    if (!edit->editing) return false;
    if (edit->selected >= 0 && edit->selected < n) {
      p[edit->selected] = {x, y};
      return true;
    }
    if (!edit->moving) return false;
    for (int32_t i = 0; i < n; ++i) p[i].x += x - fromX, p[i].y += y - fromY;
    return true;
  }
  if (edit->grab == kGrabNone || n < 4) return false;
  LessonRect r = BoxOf(*part);
  if (!QLPE_HotspotDrag(&r, edit->grab, fromX, fromY, x, y)) return false;
  SetRectangle(part, r.left, r.top, r.right, r.bottom);
  return true;
}

void QLPE_HotspotDlgMouseUp(QLPE_HotspotPart* part, LessonHotspotEdit* edit, int32_t x, int32_t y,
                            int32_t* current) {
  if (!part || !edit) return;
  if (part->type != kHotspotPolygon) {
    edit->grab = kGrabNone;
    return;
  }
  // While drawing, each release adds a point and makes it current; otherwise the release only ends
  // the drag.
  if (edit->drawing) {
    QLPE_HotspotAppendPoint(part, x, y, current);
  } else {
    edit->selected = -1;
    edit->moving = false;
  }
}
