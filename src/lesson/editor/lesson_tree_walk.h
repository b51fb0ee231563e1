/*
 * Walks the tree in preorder with a stack of ancestors instead of recursion; the links are read
 * after f returns, so f must leave its event allocated.
 */
#pragma once
#include <vector>

#include "lesson/lesson_heap.h"
#include "lesson/lesson_model.h"

template <class F>
void LessonWalkEvents(QLPE_Event* first, F f) {
  std::vector<QLPE_Event*> stack;
  QLPE_Event* e = first;
  while (e) {
    f(e);
    QLPE_Event* child = LessonPtr(e->firstChild);
    if (child && static_cast<int>(stack.size()) < kLessonMaxDepth) {
      stack.push_back(e);
      e = child;
      continue;
    }
    QLPE_Event* next = LessonPtr(e->next);
    while (!next && !stack.empty()) {
      next = LessonPtr(stack.back()->next);
      stack.pop_back();
    }
    e = next;
  }
}
