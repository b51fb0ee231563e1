#pragma once
// The windows of one kind that are still alive (Qt side of the platform
// only). A handle is looked up here before it is followed, so one already
// destroyed is ignored.
#include <set>

template <class Window>
class QtLiveWindows {
 public:
  void Add(Window* w) { m_live.insert(w); }
  void Remove(Window* w) { m_live.erase(w); }
  Window* Find(void* handle) const {
    auto* w = static_cast<Window*>(handle);
    return m_live.count(w) ? w : nullptr;
  }
  bool Shown(void* handle) const {
    const Window* w = Find(handle);
    return w && w->isVisible();
  }
  // Hides the window at once and destroys it when control is back in the
  // event loop (the caller may be inside one of its handlers).
  void Close(void* handle) {
    if (Window* w = Find(handle)) {
      m_live.erase(w);
      w->hide();
      w->deleteLater();
    }
  }
  const std::set<Window*>& All() const { return m_live; }

 private:
  std::set<Window*> m_live;
};
