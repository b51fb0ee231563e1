// A lesson's events: allocation with the kinds' defaults, links, removal, freeing and copies.
#include "lesson/lesson_model.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "exec/fixed_text.h"
#include "lesson/lesson_choice_window.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_messages.h"
#include "lesson/lesson_model_trees.h"
#include "lesson/lesson_snapshots.h"

using namespace lesson_model_trees;

namespace {

// Null has two meanings: with a capacity of 0 or less nothing is needed and no message appears,
// otherwise the allocation failed and was reported. The caller tells them apart by asking for the
// capacity again.
QLPE_TrigComp* AllocComponents(const char* message) {
  const int32_t capacity = QLPE_TriggerCapacity();
  if (capacity <= 0) return nullptr;
  auto* comps = LessonNew<QLPE_TrigComp>(static_cast<size_t>(capacity));
  if (!comps) QLPE_MessageBox(message);
  return comps;
}

// Fills in starting values by event->kind, so the kind has to be stored before the call. Kinds
// without a case keep what allocation and QLPE_EventAlloc gave them.
void SetEventDefaults(QLPE_Event* event, QLPE_EventUnion* u) {
  const LessonEventDefaults& d = QLPE_Engine.defaults;
  switch (event->kind) {
    case kKindText:
      u->text.font = d.textFont;
      u->text.textColour = d.textColour;
      u->text.backColour = d.textBackColour;
      u->text.x = d.textX, u->text.y = d.textY, u->text.dx = d.textDx, u->text.dy = d.textDy;
      u->text.display = 1;
      u->text.alignment = 1;
      break;
    case kKindHighlightedArea:
      u->highlight.lineWidth = 3;
      break;
    case kKindPointer:
      u->pointer.style = 4;
      break;
    case kKindJump:
      u->jump.isReturn = 1;
      break;
    case kKindKeySequence:
      u->keys.speed = 3;
      u->keys.highlightWidth = 3;
      u->keys.highlightInflateWidth = 5;
      u->keys.highlightColour = 0xFFFFFF;
      break;
    case kKindRichText:
      u->rich.mode = 1;
      u->rich.alignment = 1;
      u->rich.font = d.textFont;
      u->rich.textColour = d.textColour;
      u->rich.backColour = d.textBackColour;
      u->rich.x = d.textX, u->rich.y = d.textY, u->rich.dx = d.textDx, u->rich.dy = d.textDy;
      break;
    case kKindRichTextDisplay:
      u->richDisplay.page = 0;
      // A new segment numbers its events from 1 up, so -1 matches none of the numbers handed out
      // there.
      u->richDisplay.eventNumber = -1;
      break;
    case kKindTimer:
      u->timer.font = d.timerFont;
      for (int i = 0; i < 4; ++i) u->timer.colours[i] = d.timerColours[i];
      u->timer.x = d.timerX, u->timer.y = d.timerY, u->timer.dx = d.timerDx, u->timer.dy = d.timerDy;
      u->timer.frame = d.timerFrame;
      break;
    case kKindWpdPanning:
      u->wpd.autoscroll = 1;
      break;
    case kKindGraphics: {
      QLPE_GraphicsPart& g = u->graphics;
      g.wait = d.graphicsWait;
      g.transparent = d.graphicsTransparent;
      g.transparentColour = d.graphicsTransparentColour;
      g.showEffect = d.showEffect, g.hideEffect = d.hideEffect;
      g.showSpeed = d.showSpeed, g.hideSpeed = d.hideSpeed;
      g.x = d.graphicsX, g.y = d.graphicsY, g.dx = d.graphicsDx, g.dy = d.graphicsDy;
      break;
    }
    case kKindPanel:
      u->panel.action = 0;
      // Starts the panel down by the host's caption height.
      u->panel.y = QLPE_Engine.host.captionHeight;
      u->panel.keepAspect = 1;
      u->panel.removeAtEnd = 1;
      break;
    case kKindAnimation: {
      QLPE_AnimationPart& a = u->animation;
      a.wait = d.animationWait;
      a.transparent = d.animationTransparent;
      a.loop = d.animationLoop;
      a.transparentColour = d.animationTransparentColour;
      a.x = d.animationX, a.y = d.animationY, a.dx = d.animationDx, a.dy = d.animationDy;
      a.frameTime = 50;
      break;
    }
    default:
      break;
  }
}

}  // namespace

// Builds the event in steps: record, union, then the extra blocks that the kind owns, and last the
// defaults and the kind's name. A failing step releases what the earlier ones made, so the caller
// gets either a complete event or null. The new event is not linked or numbered; inserting it does
// that.
QLPE_Event* QLPE_EventAlloc(int kind) {
  auto* event = LessonNew<QLPE_Event>();
  if (!event) {
    QLPE_MessageBox(kMsgNoMemoryEvent);
    return nullptr;
  }
  auto* u = LessonNew<QLPE_EventUnion>();
  if (!u) {
    QLPE_Release(event);
    QLPE_MessageBox(kMsgNoMemoryUnion);
    return nullptr;
  }
  event->kindPart = LessonRef(u);
  event->kind = static_cast<uint8_t>(kind);
  // A monitor uses the trigger part of the union, so both kinds take their components the same
  // way.
  if (kind == kKindTrigger || kind == kKindMonitor) {
    QLPE_TrigComp* comps = AllocComponents(kind == kKindTrigger ? kMsgNoMemoryTrigger : kMsgNoMemoryMonitor);
    // A null block is an error only when the capacity is above 0.
    if (!comps && QLPE_TriggerCapacity() > 0) {
      QLPE_Release(u);
      QLPE_Release(event);
      return nullptr;
    }
    u->trigger.components = LessonRef(comps);
  } else if (kind == kKindMenu) {
    std::memcpy(u->raw, QLPE_Engine.menuTemplate, kMenuTemplateSize);
    // The template's bytes bring its list reference and window value along. Without clearing the
    // list, this event would share the template's selections and free them with its own.
    u->menu.first = {};
    u->menu.window = 0;
  } else if (kind == kKindHotspot) {
    // The block has the full kHotspotMaxPoints from the start, although only 4 points are used;
    // QLPE_EventCopy relies on that size when it copies the whole array.
    auto* points = LessonNew<QLPE_HotspotPoint>(kHotspotMaxPoints);
    if (!points) {
      QLPE_Release(u);
      QLPE_Release(event);
      QLPE_MessageBox(kMsgNoMemoryUnion);
      return nullptr;
    }
    // The corners of a square from (10, 10) to (60, 60), 50 units on a side, in order around its
    // edge.
    const QLPE_HotspotPoint rect[4] = {{10, 10}, {60, 10}, {60, 60}, {10, 60}};
    std::memcpy(points, rect, sizeof rect);
    QLPE_HotspotPart& h = u->hotspot;
    h.points = LessonRef(points);
    h.pointCount = 4;
    h.highlightColour = 0xFFFFFF;
    h.highlightWidth = 1;
    h.commentX = 25;
    h.commentY = 25;
    h.commentValue = 1;
  } else if (kind == kKindRichText) {
    // A new rich text begins with one block; QLPE_EventCopy frees it before building the copied
    // list.
    QLPE_RichTextBlock* block = QLPE_RichTextBlockAlloc();
    if (!block) {
      QLPE_Release(u);
      QLPE_Release(event);
      QLPE_MessageBox(kMsgNoMemoryUnion);
      return nullptr;
    }
    u->rich.first = LessonRef(block);
  }
  SetEventDefaults(event, u);
  TextCopy(event->kindName, QLPE_KindName(kind));
  return event;
}

// Links event beside existing and derives its outline from that neighbour: after "1.2" it becomes
// "1.3", before it "1.1". Other outlines stay as they are. At the top level the segment's
// firstEvent is not updated, since no segment is passed in.
void QLPE_EventInsert(QLPE_Event* existing, QLPE_Event* event, uint8_t after) {
  if (!existing || !event) return;
  if (after) {
    QLPE_Event* next = LessonPtr(existing->next);
    event->previous = LessonRef(existing);
    // Existing's old link is copied here before it is overwritten below.
    event->next = existing->next;
    if (next) next->previous = LessonRef(event);
    existing->next = LessonRef(event);
  } else {
    QLPE_Event* previous = LessonPtr(existing->previous);
    event->next = LessonRef(existing);
    event->previous = existing->previous;
    if (previous) {
      previous->next = LessonRef(event);
    } else if (QLPE_Event* parent = LessonPtr(existing->parent)) {
      parent->firstChild = LessonRef(event);
      event->parent = existing->parent;
      existing->parent = {};
    }
    existing->previous = LessonRef(event);
  }
  TextCopy(event->outline, QLPE_NextNumberedName(existing->outline, after ? 0 : 1));
}

// Removes the event with everything below it. The segment's first, last and current references are
// out of reach here, so a caller has to move those that point into the removed part.
void QLPE_EventDelete(QLPE_Event* event) {
  if (!event) return;
  // QLPE_EventFree leaves children alone, so they are freed here while the event still leads to
  // them.
  FreeTree(LessonPtr(event->firstChild));
  event->firstChild = {};
  QLPE_Event* previous = LessonPtr(event->previous);
  QLPE_Event* next = LessonPtr(event->next);
  QLPE_Event* parent = LessonPtr(event->parent);
  if (previous) previous->next = event->next;
  if (next) {
    next->previous = event->previous;
    // A parent link means the event was the first child, so its next sibling becomes the first
    // child and inherits the link.
    if (parent) {
      parent->firstChild = LessonRef(next);
      next->parent = LessonRef(parent);
    }
  } else if (parent) {
    // The event was the only child, so the parent is left with none.
    parent->firstChild = {};
  }
  QLPE_EventFree(event);
}

// Frees one event and what its kind part owns, but neither unlinks it nor frees its children or
// siblings; QLPE_EventDelete and FreeTree see to those. Owned jumps and graphics are events
// themselves and come back through here by way of FreeOwnedEvent.
void QLPE_EventFree(QLPE_Event* event) {
  if (!event) return;
  // Called while the event still exists, before any of its blocks is released.
  LessonMenuForget(event);
  QLPE_Release(LessonBlock(event->mediaObject));
  if (QLPE_EventUnion* u = QLPE_Part(event)) {
    // The kind decides how the union is read, so it must match what the part really holds. A kind
    // that owns blocks needs a case both here and in QLPE_EventCopy.
    switch (event->kind) {
      case kKindJump:
        QLPE_Release(LessonPtr(u->jump.lmsSet));
        QLPE_Release(LessonPtr(u->jump.lmsGet));
        break;
      case kKindTrigger:
        QLPE_Release(LessonPtr(u->trigger.components));
        break;
      case kKindKeySequence:
        QLPE_KeySequenceFree(&u->keys);
        break;
      case kKindMonitor:
        QLPE_Release(LessonPtr(u->trigger.components));
        // Only a monitor's jump is freed here; the trigger case leaves that field alone, and
        // QLPE_EventCopy follows the same split.
        FreeOwnedEvent(&u->trigger.jump);
        break;
      case kKindTestQuestion:
        for (auto& jump : u->test.jumps) FreeOwnedEvent(&jump);
        break;
      case kKindMenu:
        QLPE_MenuSelectionListFree(&u->menu);
        break;
      case kKindWinKeys:
        QLPE_WinKeySequenceFree(&u->winKeys);
        break;
      case kKindRichText:
        QLPE_RichTextFree(&u->rich);
        break;
      case kKindHotspot:
        QLPE_Release(LessonPtr(u->hotspot.points));
        FreeOwnedEvent(&u->hotspot.jump);
        FreeOwnedEvent(&u->hotspot.graphics);
        break;
      case kKindDimPanels:
        QLPE_Release(LessonPtr(u->dim.names));
        break;
      default:
        break;
    }
    QLPE_Release(u);
  }
  QLPE_Release(event);
}

// Copies content but not place: next, previous, parent and firstChild of dst stay as they were.
// The part of dst must have been allocated for the same kind as src, because the cases release or
// reuse what it holds by reading it as that kind. A result of 0 can leave dst partly filled, still
// to be freed by its owner.
uint8_t QLPE_EventCopy(QLPE_Event* dst, const QLPE_Event* src) {
  std::memcpy(dst->outline, src->outline, sizeof dst->outline);
  std::memcpy(dst->kindName, src->kindName, sizeof dst->kindName);
  std::memcpy(dst->description, src->description, sizeof dst->description);
  dst->kind = src->kind;
  dst->score = src->score;
  dst->eventNumber = src->eventNumber;
  QLPE_EventUnion* d = QLPE_Part(dst);
  const QLPE_EventUnion* s = QLPE_Part(src);
  // Without a source part, the texts, kind, score and number are all there is to copy, and that
  // counts as success.
  if (!s) return 1;
  if (!d && src->kind == kKindMenu) {
    QLPE_MessageBox(kMsgCopyMenuNull);
    return 0;
  }
  if (!d) return 0;
  uint8_t ok = 1;
  switch (src->kind) {
    case kKindSnapShot:
      // A snapshot number of 1 or more gets a duplicate of its own, so the two events do not share
      // one; lower values are copied as they are.
      if (s->snap.snapshot >= 1) {
        d->snap.snapshot = QLPE_SnapFileDuplicate(s->snap.snapshot);
      } else {
        d->snap.snapshot = s->snap.snapshot;
      }
      d->snap.simulationOnly = s->snap.simulationOnly;
      break;
    case kKindJump: {
      // Released before the assignment below overwrites the references, otherwise the old blocks
      // would be lost.
      QLPE_Release(LessonPtr(d->jump.lmsSet));
      QLPE_Release(LessonPtr(d->jump.lmsGet));
      *d = *s;
      // The assignment brought in the source's references. Clearing them keeps both events from
      // owning, and later freeing, the same blocks.
      d->jump.lmsSet = {};
      d->jump.lmsGet = {};
      const QLPE_LmsSetValue* set = LessonPtr(s->jump.lmsSet);
      const QLPE_LmsGetValue* get = LessonPtr(s->jump.lmsGet);
      if (set && s->jump.lmsSetCount > 0) {
        auto* copy = LessonNew<QLPE_LmsSetValue>(static_cast<size_t>(s->jump.lmsSetCount));
        if (copy) std::memcpy(copy, set, sizeof(QLPE_LmsSetValue) * static_cast<size_t>(s->jump.lmsSetCount));
        d->jump.lmsSet = LessonRef(copy);
        // The count falls to 0 with the missing block, so nobody reads values that are not there.
        if (!copy) d->jump.lmsSetCount = 0, ok = 0;
      }
      if (get && s->jump.lmsGetCount > 0) {
        auto* copy = LessonNew<QLPE_LmsGetValue>(static_cast<size_t>(s->jump.lmsGetCount));
        if (copy) std::memcpy(copy, get, sizeof(QLPE_LmsGetValue) * static_cast<size_t>(s->jump.lmsGetCount));
        d->jump.lmsGet = LessonRef(copy);
        if (!copy) d->jump.lmsGetCount = 0, ok = 0;
      }
      break;
    }
    case kKindTrigger:
    case kKindMonitor: {
      // The destination's own block and jump are set aside and put back after the assignment, so
      // the block is reused instead of reallocated.
      const Ref32<QLPE_TrigComp> comps = d->trigger.components;
      const Ref32<QLPE_Event> jump = d->trigger.jump;
      *d = *s;
      d->trigger.components = comps;
      d->trigger.jump = jump;
      QLPE_TrigComp* to = LessonPtr(comps);
      const QLPE_TrigComp* from = LessonPtr(s->trigger.components);
      const int32_t room = to ? static_cast<int32_t>(LessonBlockSize(to) / sizeof(QLPE_TrigComp)) : 0;
      // The copy may have less room than the source has components: with room for 10 and a count
      // of 12, the count becomes 10 and the first 10 are copied. Without a block the room is 0.
      if (d->trigger.count > room) d->trigger.count = room;
      if (to && from && d->trigger.count > 0)
        std::memcpy(to, from, sizeof(QLPE_TrigComp) * static_cast<size_t>(d->trigger.count));
      if (src->kind == kKindMonitor) ok = CopyOwnedEvent(&d->trigger.jump, s->trigger.jump, kKindJump);
      break;
    }
    case kKindKeySequence:
      ok = QLPE_KeySequenceCopy(&d->keys, &s->keys);
      break;
    case kKindTestQuestion: {
      Ref32<QLPE_Event> jumps[5];
      // The destination's five jump references are saved over the assignment, so CopyOwnedEvent
      // can reuse or free the events behind them.
      std::memcpy(jumps, d->test.jumps, sizeof jumps);
      *d = *s;
      std::memcpy(d->test.jumps, jumps, sizeof jumps);
      // With &= a failed jump does not stop the later ones, but the result stays 0.
      for (int i = 0; i < 5; ++i) ok &= CopyOwnedEvent(&d->test.jumps[i], s->test.jumps[i], kKindJump);
      break;
    }
    case kKindMenu: {
      QLPE_MenuSelectionListFree(&d->menu);
      *d = *s;
      // Cleared before the loop, because the failure path frees d's list and would otherwise free
      // the source's selections.
      d->menu.first = {};
      QLPE_MenuSelection* last = nullptr;
      for (const QLPE_MenuSelection* sel = LessonPtr(s->menu.first); sel; sel = LessonPtr(sel->next)) {
        QLPE_MenuSelection* copy = QLPE_MenuSelectionAlloc();
        if (!copy || !QLPE_MenuSelectionCopy(copy, sel)) {
          // The failed copy is not in the list yet, so it is freed on its own and the selections
          // linked before it go with the list.
          if (copy) QLPE_MenuSelectionFree(copy);
          QLPE_MenuSelectionListFree(&d->menu);
          return 0;
        }
        if (last) {
          QLPE_MenuSelectionLink(&d->menu, last, copy, 1);
        } else {
          d->menu.first = LessonRef(copy);
        }
        last = copy;
      }
      break;
    }
    case kKindWinKeys:
      ok = QLPE_WinKeySequenceCopy(&d->winKeys, &s->winKeys);
      break;
    case kKindRichText: {
      QLPE_RichTextFree(&d->rich);
      *d = *s;
      // As with the menu, the new list must not start from the source's blocks.
      d->rich.first = {};
      QLPE_RichTextBlock* last = nullptr;
      for (const QLPE_RichTextBlock* b = LessonPtr(s->rich.first); b; b = LessonPtr(b->next)) {
        QLPE_RichTextBlock* copy = QLPE_RichTextBlockAlloc();
        if (!copy || !QLPE_RichTextBlockCopy(copy, b)) {
          QLPE_RichTextBlockFree(copy);
          QLPE_RichTextFree(&d->rich);
          return 0;
        }
        if (last) {
          // Blocks are chained by next alone here, so the last one is remembered to append in
          // order.
          last->next = LessonRef(copy);
        } else {
          d->rich.first = LessonRef(copy);
        }
        last = copy;
      }
      break;
    }
    case kKindHotspot: {
      const Ref32<QLPE_HotspotPoint> points = d->hotspot.points;
      const Ref32<QLPE_Event> jump = d->hotspot.jump, graphics = d->hotspot.graphics;
      *d = *s;
      d->hotspot.points = points;
      d->hotspot.jump = jump;
      d->hotspot.graphics = graphics;
      QLPE_HotspotPoint* to = LessonPtr(points);
      const QLPE_HotspotPoint* from = LessonPtr(s->hotspot.points);
      // A count outside 0 to kHotspotMaxPoints becomes 0, so readers of the copy stay inside the
      // block.
      if (d->hotspot.pointCount < 0 || d->hotspot.pointCount > kHotspotMaxPoints) d->hotspot.pointCount = 0;
      // Copies the full array whatever the count, so both blocks must have kHotspotMaxPoints
      // entries.
      if (to && from) std::memcpy(to, from, sizeof(QLPE_HotspotPoint) * kHotspotMaxPoints);
      ok = CopyOwnedEvent(&d->hotspot.jump, s->hotspot.jump, kKindJump);
      ok &= CopyOwnedEvent(&d->hotspot.graphics, s->hotspot.graphics, kKindGraphics);
      break;
    }
    case kKindDimPanels: {
      QLPE_Release(LessonPtr(d->dim.names));
      *d = *s;
      // Drops the source's reference; the names get a block of their own below, sized by the
      // count.
      d->dim.names = {};
      const QLPE_PanelName* names = LessonPtr(s->dim.names);
      if (names && s->dim.count > 0) {
        auto* copy = LessonNew<QLPE_PanelName>(static_cast<size_t>(s->dim.count));
        if (copy) std::memcpy(copy, names, sizeof(QLPE_PanelName) * static_cast<size_t>(s->dim.count));
        d->dim.names = LessonRef(copy);
        if (!copy) d->dim.count = 0, ok = 0;
      }
      break;
    }
    // A plain assignment is enough for kinds whose part owns no block; these are the ones that
    // QLPE_EventFree also leaves to its default.
    default:
      *d = *s;
      break;
  }
  // The old media block goes first, then the source's is duplicated byte for byte at its own size,
  // as each event releases its own.
  QLPE_Release(LessonBlock(dst->mediaObject));
  dst->mediaObject = 0;
  if (const void* media = LessonBlock(src->mediaObject)) {
    const size_t size = LessonBlockSize(media);
    void* copy = QLPE_Alloc(size);
    if (copy) std::memcpy(copy, media, size);
    dst->mediaObject = LessonHandle(copy);
  }
  return ok;
}

// Counts only the part after the last point: "2.9" becomes "2.10", and "2.3" going down becomes
// "2.2".
const char* QLPE_NextNumberedName(const char* text, uint8_t down) {
  static char buffer[kLessonTextLength + 16];
  const std::string_view t = text ? text : "";
  const size_t point = t.rfind('.');
  // Without a point the whole text is the number, so "3" becomes "4".
  const size_t start = point == std::string_view::npos ? 0 : point + 1;
  // strtol gives 0 when no digits are found, so an empty or null text becomes "1" going up.
  const long number = std::strtol(std::string(t.substr(start)).c_str(), nullptr, 10);
  std::snprintf(buffer, sizeof buffer, "%.*s%ld", static_cast<int>(start), t.data(),
                down ? number - 1 : number + 1);
  return buffer;
}
