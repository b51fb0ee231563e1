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
#include "lesson/lesson_snapshots.h"

namespace {

const char* const kKindNames[kLessonKindCount + 1] = {
    "",
    "Text",
    "Bitmap",
    "Audio",
    "Video",
    "Snap Shot",
    "Pause",
    "Windows Message",
    "Highlighted Area",
    "Pointer",
    "Flight Action",
    "Run EXE",
    "Disable/Enable Icons",
    "Jump",
    "Return",
    "Trigger",
    "Keystroke Sequence",
    "Monitor",
    "Test Question",
    "Terminate/Remove",
    "End Lesson",
    "Help",
    "Menu",
    "Windows Keystrokes",
    "Program Exit",
    "Lesson Menu",
    "Custom Event",
    "Rich Text Event",
    "Rich Text Display Event",
    "CMI Report Event",
    "Log File",
    "Student Report",
    "Timer",
    "WPD Panning",
    "Graphics",
    "Layout",
    "Panel",
    "Hotspot",
    "Animation",
    "SetValue",
    "LMS Set Value",
    "LMS Get Value",
    "Parameter value",
    "Dim panels",
};

// Every event of the sub-tree below first (first and its siblings included),
// children after their parent.
void CollectTree(QLPE_Event* first, std::vector<QLPE_Event*>* out) {
  std::vector<QLPE_Event*> stack;
  if (first) stack.push_back(first);
  while (!stack.empty()) {
    QLPE_Event* e = stack.back();
    stack.pop_back();
    out->push_back(e);
    if (QLPE_Event* next = LessonPtr(e->next)) stack.push_back(next);
    if (QLPE_Event* child = LessonPtr(e->firstChild)) stack.push_back(child);
  }
}

void FreeTree(QLPE_Event* first) {
  std::vector<QLPE_Event*> events;
  CollectTree(first, &events);
  for (auto it = events.rbegin(); it != events.rend(); ++it) QLPE_EventFree(*it);
}

void FreeKeystrokeTree(QLPE_Keystroke* first) {
  std::vector<QLPE_Keystroke*> stack, all;
  if (first) stack.push_back(first);
  while (!stack.empty()) {
    QLPE_Keystroke* k = stack.back();
    stack.pop_back();
    all.push_back(k);
    if (auto* next = LessonPtr(k->next)) stack.push_back(next);
    if (auto* right = LessonPtr(k->right)) stack.push_back(right);
  }
  for (QLPE_Keystroke* k : all) QLPE_Release(k);
}

// Deep copy of an optional owned event (a Jump or Graphics) into *dst.
uint8_t CopyOwnedEvent(Ref32<QLPE_Event>* dst, Ref32<QLPE_Event> src, int kind) {
  const QLPE_Event* from = LessonPtr(src);
  QLPE_Event* to = LessonPtr(*dst);
  if (!from) {
    QLPE_EventFree(to);
    *dst = {};
    return 1;
  }
  if (!to) {
    to = QLPE_EventAlloc(kind);
    if (!to) return 0;
    *dst = LessonRef(to);
  }
  return QLPE_EventCopy(to, from);
}

void FreeOwnedEvent(Ref32<QLPE_Event>* ref) {
  QLPE_EventFree(LessonPtr(*ref));
  *ref = {};
}

QLPE_TrigComp* AllocComponents(const char* message) {
  const int32_t capacity = QLPE_TriggerCapacity();
  if (capacity <= 0) return nullptr;
  auto* comps = LessonNew<QLPE_TrigComp>(static_cast<size_t>(capacity));
  if (!comps) QLPE_MessageBox(message);
  return comps;
}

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

const char* QLPE_KindName(int kind) {
  return kind >= 1 && kind <= kLessonKindCount ? kKindNames[kind] : kKindNames[0];
}

uint8_t QLPE_LessonNew(QLPE_Lesson* lesson) {
  *lesson = QLPE_Lesson{};
  std::memcpy(lesson->magic, kLessonMagic, kLessonMagicSize);
  lesson->version = QLPE_Engine.version;
  TextCopy(lesson->aircraft, QLPE_Engine.aircraftId1);
  QLPE_Segment* segment = QLPE_SegmentAlloc();
  if (!segment) return 0;
  segment->number = 1;
  lesson->currentSegment = lesson->firstSegment = lesson->lastSegment = LessonRef(segment);
  auto* params = LessonNew<QLPE_LessonParam>(kLessonMaxParams);
  if (!params) {
    QLPE_Release(segment);
    lesson->currentSegment = lesson->firstSegment = lesson->lastSegment = {};
    QLPE_MessageBox(kMsgNoMemorySegment);
    return 0;
  }
  lesson->params = LessonRef(params);
  return 1;
}

void QLPE_LessonFree(QLPE_Lesson* lesson) {
  QLPE_Segment* s = LessonPtr(lesson->firstSegment);
  while (s) {
    QLPE_Segment* next = LessonPtr(s->next);
    QLPE_SegmentFree(s);
    s = next;
  }
  lesson->firstSegment = lesson->lastSegment = lesson->currentSegment = {};
  QLPE_Release(LessonPtr(lesson->params));
  lesson->params = {};
  lesson->paramCount = 0;
}

QLPE_Segment* QLPE_SegmentAlloc() {
  auto* s = LessonNew<QLPE_Segment>();
  if (!s) {
    QLPE_MessageBox(kMsgNoMemorySegment);
    return nullptr;
  }
  s->nextEventNumber = 1;
  return s;
}

void QLPE_SegmentInsert(QLPE_Segment* existing, QLPE_Segment* segment, uint8_t after) {
  if (!existing || !segment) return;
  if (after) {
    QLPE_Segment* next = LessonPtr(existing->next);
    segment->previous = LessonRef(existing);
    segment->next = existing->next;
    if (next) next->previous = LessonRef(segment);
    existing->next = LessonRef(segment);
    segment->number = existing->number + 1;
  } else {
    QLPE_Segment* previous = LessonPtr(existing->previous);
    segment->next = LessonRef(existing);
    segment->previous = existing->previous;
    if (previous) previous->next = LessonRef(segment);
    existing->previous = LessonRef(segment);
    segment->number = existing->number - 1;
  }
}

void QLPE_SegmentDelete(QLPE_Segment* segment) {
  if (!segment) return;
  QLPE_Segment* previous = LessonPtr(segment->previous);
  QLPE_Segment* next = LessonPtr(segment->next);
  if (previous) previous->next = segment->next;
  if (next) next->previous = segment->previous;
  QLPE_SegmentFree(segment);
}

void QLPE_SegmentFree(QLPE_Segment* segment) {
  if (!segment) return;
  FreeTree(LessonPtr(segment->firstEvent));
  QLPE_Release(segment);
}

uint8_t QLPE_SegmentCopy(QLPE_Segment* dst, const QLPE_Segment* src) {
  FreeTree(LessonPtr(dst->firstEvent));
  dst->previous = dst->next = {};
  dst->currentEvent = dst->firstEvent = dst->lastEvent = {};
  dst->nextEventNumber = src->nextEventNumber;
  dst->number = src->number;
  std::memcpy(dst->description, src->description, sizeof dst->description);
  std::memcpy(dst->label, src->label, sizeof dst->label);
  struct Pair {
    const QLPE_Event* source;
    QLPE_Event* copy;
  };
  std::vector<Pair> stack;
  const QLPE_Event* source = LessonPtr(src->firstEvent);
  QLPE_Event* cursor = nullptr;
  bool asChild = false;
  while (source || !stack.empty()) {
    if (!source) {
      const Pair pair = stack.back();
      stack.pop_back();
      cursor = pair.copy;
      asChild = false;
      source = LessonPtr(pair.source->next);
      continue;
    }
    QLPE_Event* copy = QLPE_EventAlloc(source->kind);
    if (!copy) {
      QLPE_MessageBox(kMsgCopySegmentMemory);
      return 0;
    }
    if (!QLPE_EventCopy(copy, source)) {
      QLPE_EventFree(copy);
      return 0;
    }
    if (!cursor) {
      dst->firstEvent = LessonRef(copy);
    } else if (asChild) {
      cursor->firstChild = LessonRef(copy);
      copy->parent = LessonRef(cursor);
    } else {
      cursor->next = LessonRef(copy);
      copy->previous = LessonRef(cursor);
    }
    dst->lastEvent = dst->currentEvent = LessonRef(copy);
    cursor = copy;
    if (const QLPE_Event* child = LessonPtr(source->firstChild)) {
      stack.push_back({source, copy});
      source = child;
      asChild = true;
    } else {
      source = LessonPtr(source->next);
      asChild = false;
    }
  }
  return 1;
}

void QLPE_SegmentNumberEvent(QLPE_Segment* segment, QLPE_Event* event) {
  bool used = false;
  std::vector<QLPE_Event*> events;
  CollectTree(LessonPtr(segment->firstEvent), &events);
  for (const QLPE_Event* e : events) {
    if (e != event && e->eventNumber == event->eventNumber) used = true;
  }
  if (event->eventNumber == 0 || used || event->eventNumber >= segment->nextEventNumber) {
    event->eventNumber = segment->nextEventNumber++;
  }
}

void QLPE_SegmentAppendEvent(QLPE_Segment* segment, QLPE_Event* event) {
  QLPE_SegmentNumberEvent(segment, event);
  QLPE_Event* last = LessonPtr(segment->firstEvent);
  while (last && LessonPtr(last->next)) last = LessonPtr(last->next);
  if (!last) {
    segment->firstEvent = LessonRef(event);
    std::snprintf(event->outline, sizeof event->outline, "1");
  } else {
    QLPE_EventInsert(last, event, 1);
  }
  segment->lastEvent = segment->currentEvent = LessonRef(event);
}

void QLPE_EventAppendChild(QLPE_Segment* segment, QLPE_Event* parent, QLPE_Event* child) {
  QLPE_SegmentNumberEvent(segment, child);
  QLPE_Event* last = LessonPtr(parent->firstChild);
  while (last && LessonPtr(last->next)) last = LessonPtr(last->next);
  if (!last) {
    parent->firstChild = LessonRef(child);
    child->parent = LessonRef(parent);
    TextCopy(child->outline, std::string(TextView(parent->outline)) + ".1");
  } else {
    QLPE_EventInsert(last, child, 1);
  }
  segment->lastEvent = segment->currentEvent = LessonRef(child);
}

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
  if (kind == kKindTrigger || kind == kKindMonitor) {
    QLPE_TrigComp* comps = AllocComponents(kind == kKindTrigger ? kMsgNoMemoryTrigger : kMsgNoMemoryMonitor);
    if (!comps && QLPE_TriggerCapacity() > 0) {
      QLPE_Release(u);
      QLPE_Release(event);
      return nullptr;
    }
    u->trigger.components = LessonRef(comps);
  } else if (kind == kKindMenu) {
    std::memcpy(u->raw, QLPE_Engine.menuTemplate, kMenuTemplateSize);
    u->menu.first = {};
    u->menu.window = 0;
  } else if (kind == kKindHotspot) {
    auto* points = LessonNew<QLPE_HotspotPoint>(kHotspotMaxPoints);
    if (!points) {
      QLPE_Release(u);
      QLPE_Release(event);
      QLPE_MessageBox(kMsgNoMemoryUnion);
      return nullptr;
    }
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

void QLPE_EventInsert(QLPE_Event* existing, QLPE_Event* event, uint8_t after) {
  if (!existing || !event) return;
  if (after) {
    QLPE_Event* next = LessonPtr(existing->next);
    event->previous = LessonRef(existing);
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

void QLPE_EventDelete(QLPE_Event* event) {
  if (!event) return;
  FreeTree(LessonPtr(event->firstChild));
  event->firstChild = {};
  QLPE_Event* previous = LessonPtr(event->previous);
  QLPE_Event* next = LessonPtr(event->next);
  QLPE_Event* parent = LessonPtr(event->parent);
  if (previous) previous->next = event->next;
  if (next) {
    next->previous = event->previous;
    if (parent) {
      parent->firstChild = LessonRef(next);
      next->parent = LessonRef(parent);
    }
  } else if (parent) {
    parent->firstChild = {};
  }
  QLPE_EventFree(event);
}

void QLPE_EventFree(QLPE_Event* event) {
  if (!event) return;
  LessonMenuForget(event);
  QLPE_Release(LessonBlock(event->mediaObject));
  if (QLPE_EventUnion* u = QLPE_Part(event)) {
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

uint8_t QLPE_EventCopy(QLPE_Event* dst, const QLPE_Event* src) {
  std::memcpy(dst->outline, src->outline, sizeof dst->outline);
  std::memcpy(dst->kindName, src->kindName, sizeof dst->kindName);
  std::memcpy(dst->description, src->description, sizeof dst->description);
  dst->kind = src->kind;
  dst->score = src->score;
  dst->eventNumber = src->eventNumber;
  QLPE_EventUnion* d = QLPE_Part(dst);
  const QLPE_EventUnion* s = QLPE_Part(src);
  if (!s) return 1;
  if (!d && src->kind == kKindMenu) {
    QLPE_MessageBox(kMsgCopyMenuNull);
    return 0;
  }
  if (!d) return 0;
  uint8_t ok = 1;
  switch (src->kind) {
    case kKindSnapShot:
      if (s->snap.snapshot >= 1) {
        d->snap.snapshot = QLPE_SnapFileDuplicate(s->snap.snapshot);
      } else {
        d->snap.snapshot = s->snap.snapshot;
      }
      d->snap.simulationOnly = s->snap.simulationOnly;
      break;
    case kKindJump: {
      QLPE_Release(LessonPtr(d->jump.lmsSet));
      QLPE_Release(LessonPtr(d->jump.lmsGet));
      *d = *s;
      d->jump.lmsSet = {};
      d->jump.lmsGet = {};
      const QLPE_LmsSetValue* set = LessonPtr(s->jump.lmsSet);
      const QLPE_LmsGetValue* get = LessonPtr(s->jump.lmsGet);
      if (set && s->jump.lmsSetCount > 0) {
        auto* copy = LessonNew<QLPE_LmsSetValue>(static_cast<size_t>(s->jump.lmsSetCount));
        if (copy) std::memcpy(copy, set, sizeof(QLPE_LmsSetValue) * static_cast<size_t>(s->jump.lmsSetCount));
        d->jump.lmsSet = LessonRef(copy);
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
      const Ref32<QLPE_TrigComp> comps = d->trigger.components;
      const Ref32<QLPE_Event> jump = d->trigger.jump;
      *d = *s;
      d->trigger.components = comps;
      d->trigger.jump = jump;
      QLPE_TrigComp* to = LessonPtr(comps);
      const QLPE_TrigComp* from = LessonPtr(s->trigger.components);
      const int32_t room = to ? static_cast<int32_t>(LessonBlockSize(to) / sizeof(QLPE_TrigComp)) : 0;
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
      std::memcpy(jumps, d->test.jumps, sizeof jumps);
      *d = *s;
      std::memcpy(d->test.jumps, jumps, sizeof jumps);
      for (int i = 0; i < 5; ++i) ok &= CopyOwnedEvent(&d->test.jumps[i], s->test.jumps[i], kKindJump);
      break;
    }
    case kKindMenu: {
      QLPE_MenuSelectionListFree(&d->menu);
      *d = *s;
      d->menu.first = {};
      QLPE_MenuSelection* last = nullptr;
      for (const QLPE_MenuSelection* sel = LessonPtr(s->menu.first); sel; sel = LessonPtr(sel->next)) {
        QLPE_MenuSelection* copy = QLPE_MenuSelectionAlloc();
        if (!copy || !QLPE_MenuSelectionCopy(copy, sel)) {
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
      if (d->hotspot.pointCount < 0 || d->hotspot.pointCount > kHotspotMaxPoints) d->hotspot.pointCount = 0;
      if (to && from) std::memcpy(to, from, sizeof(QLPE_HotspotPoint) * kHotspotMaxPoints);
      ok = CopyOwnedEvent(&d->hotspot.jump, s->hotspot.jump, kKindJump);
      ok &= CopyOwnedEvent(&d->hotspot.graphics, s->hotspot.graphics, kKindGraphics);
      break;
    }
    case kKindDimPanels: {
      QLPE_Release(LessonPtr(d->dim.names));
      *d = *s;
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
    default:
      *d = *s;
      break;
  }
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

const char* QLPE_NextNumberedName(const char* text, uint8_t down) {
  static char buffer[kLessonTextLength + 16];
  const std::string_view t = text ? text : "";
  const size_t point = t.rfind('.');
  const size_t start = point == std::string_view::npos ? 0 : point + 1;
  const long number = std::strtol(std::string(t.substr(start)).c_str(), nullptr, 10);
  std::snprintf(buffer, sizeof buffer, "%.*s%ld", static_cast<int>(start), t.data(),
                down ? number - 1 : number + 1);
  return buffer;
}

QLPE_Keystroke* QLPE_KeystrokeAlloc(uint8_t kind) {
  auto* k = LessonNew<QLPE_Keystroke>();
  if (!k) {
    QLPE_MessageBox(kMsgNoMemoryKeystroke);
    return nullptr;
  }
  k->kind = kind;
  k->snapshot = -1;
  k->panelIndex = -1;
  k->hotspotIndex = -1;
  k->byte277 = 255;
  return k;
}

void QLPE_KeystrokeLink(QLPE_Keystroke* c, QLPE_Keystroke* n) {
  if (!c || !n) return;
  auto asNext = [&] {
    n->previous = LessonRef(c);
    n->next = c->next;
    if (QLPE_Keystroke* old = LessonPtr(c->next)) old->previous = LessonRef(n);
    c->next = LessonRef(n);
  };
  auto asRight = [&] {
    // A right branch already there stays behind the new keystroke.
    if (QLPE_Keystroke* old = LessonPtr(c->right)) {
      old->parent = {};
      old->previous = LessonRef(n);
      n->next = LessonRef(old);
    } else {
      n->next = {};
    }
    n->parent = LessonRef(c);
    n->previous = {};
    c->right = LessonRef(n);
  };
  if (c->kind == 0 || (c->kind == 1 && n->kind <= 1)) {
    asNext();
  } else if (c->kind == 1 && n->kind == 2) {
    asRight();
    n->branchLevel = 1;
  } else if (c->kind == 2 && n->kind <= 1) {
    asRight();
  } else if (c->kind == 2 && n->kind == 2) {
    asNext();
    n->branchLevel = c->branchLevel + 1;
  }
}

void QLPE_KeystrokeCopy(QLPE_Keystroke* dst, const QLPE_Keystroke* src) {
  const auto right = dst->right, parent = dst->parent, next = dst->next, previous = dst->previous;
  *dst = *src;
  dst->right = right, dst->parent = parent, dst->next = next, dst->previous = previous;
}

uint8_t QLPE_KeySequenceCopy(QLPE_KeySequence* dst, const QLPE_KeySequence* src) {
  QLPE_KeySequenceFree(dst);
  *dst = *src;
  dst->first = dst->current = {};
  // Copies in walk order (right branch before next), then the links mapped.
  std::vector<const QLPE_Keystroke*> order, stack;
  if (const QLPE_Keystroke* first = LessonPtr(src->first)) stack.push_back(first);
  while (!stack.empty()) {
    const QLPE_Keystroke* k = stack.back();
    stack.pop_back();
    order.push_back(k);
    if (const QLPE_Keystroke* next = LessonPtr(k->next)) stack.push_back(next);
    if (const QLPE_Keystroke* right = LessonPtr(k->right)) stack.push_back(right);
  }
  std::unordered_map<const QLPE_Keystroke*, QLPE_Keystroke*> copies;
  for (const QLPE_Keystroke* k : order) {
    QLPE_Keystroke* copy = QLPE_KeystrokeAlloc(k->kind);
    if (!copy) {
      for (auto& [from, to] : copies) QLPE_Release(to);
      QLPE_MessageBox(kMsgCopyKeysMemory);
      return 0;
    }
    QLPE_KeystrokeCopy(copy, k);
    copies[k] = copy;
  }
  auto mapped = [&](Ref32<QLPE_Keystroke> ref) {
    auto it = copies.find(LessonPtr(ref));
    return it == copies.end() ? Ref32<QLPE_Keystroke>{} : LessonRef(it->second);
  };
  for (const QLPE_Keystroke* k : order) {
    QLPE_Keystroke* copy = copies[k];
    copy->right = mapped(k->right);
    copy->parent = mapped(k->parent);
    copy->next = mapped(k->next);
    copy->previous = mapped(k->previous);
  }
  if (!order.empty()) {
    dst->first = LessonRef(copies[order.front()]);
    dst->current = LessonRef(copies[order.back()]);
  }
  return 1;
}

void QLPE_KeySequenceFree(QLPE_KeySequence* keys) {
  FreeKeystrokeTree(LessonPtr(keys->first));
  keys->first = keys->current = {};
}

QLPE_WinKeystroke* QLPE_WinKeystrokeAlloc() { return LessonNew<QLPE_WinKeystroke>(); }
void QLPE_WinKeystrokeFree(QLPE_WinKeystroke* keystroke) { QLPE_Release(keystroke); }

void QLPE_WinKeystrokeCopy(QLPE_WinKeystroke* dst, const QLPE_WinKeystroke* src) {
  const auto next = dst->next, previous = dst->previous;
  *dst = *src;
  dst->next = next, dst->previous = previous;
}

void QLPE_WinKeySequenceAppend(QLPE_WinKeySequence* keys, QLPE_WinKeystroke* keystroke) {
  QLPE_WinKeystroke* last = LessonPtr(keys->last);
  if (!last) {
    last = LessonPtr(keys->first);
    while (last && LessonPtr(last->next)) last = LessonPtr(last->next);
  }
  keystroke->next = {};
  keystroke->previous = LessonRef(last);
  if (last) {
    last->next = LessonRef(keystroke);
  } else {
    keys->first = LessonRef(keystroke);
  }
  keys->last = keys->current = LessonRef(keystroke);
}

uint8_t QLPE_WinKeySequenceCopy(QLPE_WinKeySequence* dst, const QLPE_WinKeySequence* src) {
  QLPE_WinKeySequenceFree(dst);
  *dst = *src;
  dst->first = dst->current = dst->last = {};
  for (const QLPE_WinKeystroke* k = LessonPtr(src->first); k; k = LessonPtr(k->next)) {
    QLPE_WinKeystroke* copy = QLPE_WinKeystrokeAlloc();
    if (!copy) {
      QLPE_MessageBox(kMsgCopyWinKeysMemory);
      return 0;
    }
    QLPE_WinKeystrokeCopy(copy, k);
    QLPE_WinKeySequenceAppend(dst, copy);
  }
  return 1;
}

void QLPE_WinKeySequenceFree(QLPE_WinKeySequence* keys) {
  QLPE_WinKeystroke* k = LessonPtr(keys->first);
  while (k) {
    QLPE_WinKeystroke* next = LessonPtr(k->next);
    QLPE_Release(k);
    k = next;
  }
  keys->first = keys->current = keys->last = {};
}

QLPE_MenuSelection* QLPE_MenuSelectionAlloc() {
  auto* s = LessonNew<QLPE_MenuSelection>();
  if (!s) {
    QLPE_MessageBox(kMsgNoMemorySelection);
    return nullptr;
  }
  TextCopy(s->text, "New Selection");
  return s;
}

void QLPE_MenuSelectionFree(QLPE_MenuSelection* selection) {
  if (!selection) return;
  FreeOwnedEvent(&selection->jump);
  QLPE_Release(selection);
}

void QLPE_MenuSelectionUnlink(QLPE_MenuPart* menu, QLPE_MenuSelection* selection) {
  if (!selection) return;
  QLPE_MenuSelection* previous = LessonPtr(selection->previous);
  QLPE_MenuSelection* next = LessonPtr(selection->next);
  if (previous) previous->next = selection->next;
  if (next) next->previous = selection->previous;
  if (menu && LessonPtr(menu->first) == selection) menu->first = selection->next;
  QLPE_MenuSelectionFree(selection);
}

void QLPE_MenuSelectionLink(QLPE_MenuPart* menu, QLPE_MenuSelection* existing, QLPE_MenuSelection* selection,
                            uint8_t after) {
  if (!existing || !selection) return;
  if (after) {
    QLPE_MenuSelection* next = LessonPtr(existing->next);
    selection->previous = LessonRef(existing);
    selection->next = existing->next;
    if (next) next->previous = LessonRef(selection);
    existing->next = LessonRef(selection);
  } else {
    QLPE_MenuSelection* previous = LessonPtr(existing->previous);
    selection->next = LessonRef(existing);
    selection->previous = existing->previous;
    if (previous) previous->next = LessonRef(selection);
    existing->previous = LessonRef(selection);
    if (menu && LessonPtr(menu->first) == existing) menu->first = LessonRef(selection);
  }
}

uint8_t QLPE_MenuSelectionCopy(QLPE_MenuSelection* dst, const QLPE_MenuSelection* src) {
  std::memcpy(dst->text, src->text, sizeof dst->text);
  dst->value = src->value;
  return CopyOwnedEvent(&dst->jump, src->jump, kKindJump);
}

void QLPE_MenuSelectionListFree(QLPE_MenuPart* menu) {
  QLPE_MenuSelection* s = LessonPtr(menu->first);
  while (s) {
    QLPE_MenuSelection* next = LessonPtr(s->next);
    QLPE_MenuSelectionFree(s);
    s = next;
  }
  menu->first = {};
}

QLPE_RichTextBlock* QLPE_RichTextBlockAlloc() { return LessonNew<QLPE_RichTextBlock>(); }

void QLPE_RichTextBlockFree(QLPE_RichTextBlock* block) {
  if (!block) return;
  QLPE_Release(LessonPtr(block->text));
  QLPE_Release(block);
}

void QLPE_RichTextFree(QLPE_RichTextPart* rich) {
  QLPE_RichTextBlock* b = LessonPtr(rich->first);
  while (b) {
    QLPE_RichTextBlock* next = LessonPtr(b->next);
    QLPE_RichTextBlockFree(b);
    b = next;
  }
  rich->first = {};
}

uint8_t QLPE_RichTextBlockSetText(QLPE_RichTextBlock* block, const char* text, int32_t length) {
  QLPE_Release(LessonPtr(block->text));
  block->text = {};
  block->length = 0;
  if (length <= 0) return 1;
  auto* copy = static_cast<char*>(QLPE_Alloc(static_cast<size_t>(length) + 1));
  if (!copy) return 0;
  std::memcpy(copy, text, static_cast<size_t>(length));
  copy[length] = '\0';
  block->text = LessonRef(copy);
  block->length = length;
  return 1;
}

uint8_t QLPE_RichTextBlockCopy(QLPE_RichTextBlock* dst, const QLPE_RichTextBlock* src) {
  dst->left = src->left, dst->top = src->top, dst->right = src->right, dst->bottom = src->bottom;
  return QLPE_RichTextBlockSetText(dst, LessonPtr(src->text), src->length);
}
