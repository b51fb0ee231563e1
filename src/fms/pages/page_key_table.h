#pragma once
// A page's line-key handlers: one row per line key with what the page does
// on an entry, on a select and on DELETE there. The table names the page's
// plan (page_line_keys.h) and the compiler checks that it follows it: a
// handler exactly where the plan says the page takes the key.
#include "fms/cdu/smcdu.h"
#include "fms/page_context.h"
#include "fms/page_events.h"
#include "fms/pages/page_line_keys.h"

// One handler of a key, or none. A handler records that it was given, so
// that the plan check compares flags rather than member pointers (which
// the sanitising build cannot compare at compile time).
template <class Page>
struct LineKeyHandler {
  using Fn = void (Page::*)(const PageContext& c, int key);
  constexpr LineKeyHandler() = default;
  constexpr LineKeyHandler(Fn f) : fn(f), given(true) {}  // implicit: a table names member functions
  Fn fn = nullptr;
  bool given = false;
};

template <class Page>
struct LineKeyHandlers {
  LineKeyHandler<Page> onEntry{};
  LineKeyHandler<Page> onSelect{};
  LineKeyHandler<Page> onDelete{};
};

template <class Page>
struct PageKeyTable {
  const PageKeyPlan& plan;
  LineKeyHandlers<Page> keys[kPageKeyCount];
};

template <class Page>
constexpr bool FollowsPlan(const PageKeyTable<Page>& table) {
  for (int k = 0; k < kPageKeyCount; ++k) {
    const LineKeyPlan& p = table.plan.keys[k];
    const LineKeyHandlers<Page>& h = table.keys[k];
    if (h.onEntry.given != (p.entry != CduEntryKind::None)) return false;
    if (h.onSelect.given != p.select) return false;
    if (h.onDelete.given != p.del) return false;
  }
  return true;
}

// Hands a line-key event (entry, select, DELETE) to the key's handler; a key
// the page does not take that way gets nothing. False for any other event.
template <class Page>
bool DispatchLineKey(Page& page, const PageKeyTable<Page>& table, CduPageEvent event, const PageContext& c) {
  if (event != kPageEntry && event != kPageLineKey && event != kPageDelete) return false;
  const int key = c.cdu.block.lineKey;
  if (key < 1 || key > kPageKeyCount) return true;
  const LineKeyHandlers<Page>& h = table.keys[key - 1];
  const LineKeyHandler<Page>& handler = event == kPageEntry     ? h.onEntry
                                        : event == kPageLineKey ? h.onSelect
                                                                : h.onDelete;
  if (!handler.given) return true;
  const typename LineKeyHandler<Page>::Fn fn = handler.fn;
  (page.*fn)(c, key);
  return true;
}
