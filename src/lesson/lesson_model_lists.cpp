// The lists a part owns: keystrokes, Windows keystrokes, menu selections and rich text blocks.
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

// Gathers every node reachable through next and right before releasing any, so no link is read
// from released memory. The explicit stack keeps a long chain from using up call depth. Each node
// must be reachable by one link only, or it would be released twice.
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

}  // namespace

// On failure the message is shown here, so a caller needs only to test for null.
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

// The kinds of c and n choose the link. Kind 0 takes anything as next, and so does kind 1 before a
// kind 0 or 1. A kind 2 after a kind 1, or a kind 0 or 1 after a kind 2, opens the right branch.
// Two of kind 2 are chained by next. Any other pair, or a null, links nothing.
void QLPE_KeystrokeLink(QLPE_Keystroke* c, QLPE_Keystroke* n) {
  if (!c || !n) return;
  // Puts n between c and its old next. The next that n had before is overwritten, so n must be a
  // single keystroke and not the head of a chain.
  auto asNext = [&] {
    n->previous = LessonRef(c);
    n->next = c->next;
    if (QLPE_Keystroke* old = LessonPtr(c->next)) old->previous = LessonRef(n);
    c->next = LessonRef(n);
  };
  // The head of a right branch has a parent and no previous; those behind it have a previous
  // instead. With c->right at A, linking n gives c->right = n, n->next = A and A->previous = n,
  // and A gives up its parent.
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
    // Levels count along the chain of kind 2: the one hung on a kind 1 gets 1, and a kind 2 linked
    // after that one gets 2.
    n->branchLevel = 1;
  } else if (c->kind == 2 && n->kind <= 1) {
    asRight();
  } else if (c->kind == 2 && n->kind == 2) {
    asNext();
    n->branchLevel = c->branchLevel + 1;
  }
}

// The struct assignment would overwrite the four links, so they are saved and put back, and dst
// keeps its place in its own tree.
void QLPE_KeystrokeCopy(QLPE_Keystroke* dst, const QLPE_Keystroke* src) {
  const auto right = dst->right, parent = dst->parent, next = dst->next, previous = dst->previous;
  *dst = *src;
  dst->right = right, dst->parent = parent, dst->next = next, dst->previous = previous;
}

// Works in two passes, because links run both forwards and backwards and a copy must exist before
// another can point to it. dst and src must differ, since dst is freed before src is read. On
// failure dst is left with no keystrokes and 0 is returned.
uint8_t QLPE_KeySequenceCopy(QLPE_KeySequence* dst, const QLPE_KeySequence* src) {
  QLPE_KeySequenceFree(dst);
  *dst = *src;
  // The assignment brought over src's own links. Left in place, they would make a later free of
  // dst release src's keystrokes.
  dst->first = dst->current = {};
  // Copies in walk order (right branch before next), then the links mapped.
  std::vector<const QLPE_Keystroke*> order, stack;
  if (const QLPE_Keystroke* first = LessonPtr(src->first)) stack.push_back(first);
  while (!stack.empty()) {
    const QLPE_Keystroke* k = stack.back();
    stack.pop_back();
    order.push_back(k);
    // The stack hands back the last one pushed, so next goes in first. A with right B and next C
    // is visited as A, B, C.
    if (const QLPE_Keystroke* next = LessonPtr(k->next)) stack.push_back(next);
    if (const QLPE_Keystroke* right = LessonPtr(k->right)) stack.push_back(right);
  }
  std::unordered_map<const QLPE_Keystroke*, QLPE_Keystroke*> copies;
  for (const QLPE_Keystroke* k : order) {
    QLPE_Keystroke* copy = QLPE_KeystrokeAlloc(k->kind);
    if (!copy) {
      // Nothing hangs on dst yet, so the copies made so far can only be reached through the map.
      for (auto& [from, to] : copies) QLPE_Release(to);
      QLPE_MessageBox(kMsgCopyKeysMemory);
      return 0;
    }
    QLPE_KeystrokeCopy(copy, k);
    copies[k] = copy;
  }
  // A null link, or one to a keystroke outside the walk, is not in the map and becomes empty
  // rather than pointing into src.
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
    // current is set to the last copy in walk order, not to the counterpart of src->current.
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

// Keeps dst's links, as QLPE_KeystrokeCopy does, so a linked keystroke can be overwritten in
// place.
void QLPE_WinKeystrokeCopy(QLPE_WinKeystroke* dst, const QLPE_WinKeystroke* src) {
  const auto next = dst->next, previous = dst->previous;
  *dst = *src;
  dst->next = next, dst->previous = previous;
}

void QLPE_WinKeySequenceAppend(QLPE_WinKeySequence* keys, QLPE_WinKeystroke* keystroke) {
  QLPE_WinKeystroke* last = LessonPtr(keys->last);
  if (!last) {
    // last can be empty while the list is not; the tail is then found by walking. With A, B and no
    // last, the loop stops at B.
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

// A failure part way returns 0 but leaves dst a well-formed shorter list that it still owns,
// unlike QLPE_KeySequenceCopy, which drops its partial copies.
uint8_t QLPE_WinKeySequenceCopy(QLPE_WinKeySequence* dst, const QLPE_WinKeySequence* src) {
  QLPE_WinKeySequenceFree(dst);
  *dst = *src;
  // Must come before the first append, which would otherwise follow the copied last and hang the
  // new keystrokes on src's list.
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

// Frees the selection as well, so the caller's pointer is dead afterwards. Without a menu the
// neighbours are joined but no head is updated.
void QLPE_MenuSelectionUnlink(QLPE_MenuPart* menu, QLPE_MenuSelection* selection) {
  if (!selection) return;
  QLPE_MenuSelection* previous = LessonPtr(selection->previous);
  QLPE_MenuSelection* next = LessonPtr(selection->next);
  if (previous) previous->next = selection->next;
  if (next) next->previous = selection->previous;
  if (menu && LessonPtr(menu->first) == selection) menu->first = selection->next;
  QLPE_MenuSelectionFree(selection);
}

// Needs an existing neighbour, so it cannot fill an empty menu. Only an insertion before the head
// changes menu->first.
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

// The links of dst are left alone. The jump is copied deeply, so each selection frees its own; the
// result is that of this last step, with text and value already copied.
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

// The old text is released first, so text must not point into the block's own buffer. A length of
// 5 takes 6 bytes, with the terminator at index 5. A length of 0 or less empties the block and
// counts as success; a failed allocation also leaves it empty but returns 0.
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

// Copies only the rectangle and the text, so dst stays where it is in its chain.
uint8_t QLPE_RichTextBlockCopy(QLPE_RichTextBlock* dst, const QLPE_RichTextBlock* src) {
  dst->left = src->left, dst->top = src->top, dst->right = src->right, dst->bottom = src->bottom;
  return QLPE_RichTextBlockSetText(dst, LessonPtr(src->text), src->length);
}
