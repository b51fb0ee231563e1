/*
 * Runs one layout window at a time, its whole state held in g_layout. QLPE_MenuEvEdit fills that
 * state and opens the platform window, whose hooks lead back to LessonMenuLayoutPointer and
 * LessonMenuLayoutPlaced; these write straight into the caller's menu and report through the
 * changed callback. The menu is not copied, so it has to outlive the window or
 * LessonMenuLayoutClose must run first.
 */
#include "lesson/lesson_menu_layout_window.h"

#include <cstring>
#include <string>
#include <utility>

#include "lesson/lesson_choice_window.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_menu.h"
#include "lesson/lesson_text_window.h"
#include "platform/pixel_window.h"

namespace {

struct Layout {
  QLPE_MenuPart* menu = nullptr;
  void* window = nullptr;
  LessonMenuView view;
  LessonMenuImage picture;
  LessonMenuDrag drag;
  PlatformRect last;  // the window's client rectangle as last seen
  std::function<void()> changed;
};
Layout g_layout;

void Changed() {
  if (g_layout.changed) g_layout.changed();
}

void ShowBand() {
  const LessonMenuRect& f = g_layout.drag.frame;
  const PlatformRect band{f.left, f.top, f.right, f.bottom};
  PlatformPixelWindowBand(g_layout.window, &band);
}

}  // namespace

bool QLPE_MenuEvEdit(QLPE_MenuPart* menu, std::function<void()> changed) {
  // Comes before the null check, so a call with a null menu still closes the open window.
  LessonMenuLayoutClose();
  if (!menu) return false;
  Layout& l = g_layout;
  if (menu->fillType == 1) {
    // The name may fill the whole array with no terminator, so strnlen bounds it.
    const std::string file(menu->file, strnlen(menu->file, sizeof menu->file));
    if (!LessonMenuLoadPicture(file.c_str(), &l.picture)) {
      QLPE_MessageBoxF(kMsgCantLoad, file.c_str());
      return false;
    }
  }
  QLPE_MenuEvAutoLayout(menu, &LessonMenuMeasureFont, 0);
  l.menu = menu;
  l.changed = std::move(changed);
  l.view = LessonMenuView();
  l.view.clientWidth = menu->dx, l.view.clientHeight = menu->dy;
  l.last = {menu->x, menu->y, menu->x + menu->dx, menu->y + menu->dy};
  PlatformPixelWindowHooks hooks;
  hooks.paint = [](int32_t width, int32_t height, std::vector<uint32_t>* pixels) {
    if (g_layout.menu)
      LessonMenuPaintPixels(g_layout.menu, &g_layout.view, &g_layout.picture, width, height, pixels);
  };
  hooks.move = [](int32_t x, int32_t y) { LessonMenuLayoutPointer(0, x, y); };
  hooks.press = [](int32_t x, int32_t y) { LessonMenuLayoutPointer(1, x, y); };
  hooks.release = [](int32_t x, int32_t y) { LessonMenuLayoutPointer(2, x, y); };
  hooks.placed = &LessonMenuLayoutPlaced;
  l.window = PlatformPixelWindowOpenFramed(LessonChoiceHost(), l.last, kMenuLayoutCaption, hooks);
  if (!l.window) {
    g_layout = Layout();
    QLPE_MessageBox(kMsgCantCreateText);
    return false;
  }
  Changed();  // the sizes computed at opening
  return true;
}

void LessonMenuLayoutClose() {
  if (g_layout.window) PlatformPixelWindowClose(g_layout.window);
  g_layout = Layout();
}

bool LessonMenuLayoutShown() { return g_layout.window && PlatformPixelWindowShown(g_layout.window); }

void LessonMenuLayoutPointer(int what, int32_t x, int32_t y) {
  Layout& l = g_layout;
  if (!l.menu || !l.window) return;
  if (what == 0) {
    if (l.drag.dragging) {
      if (LessonMenuDragMove(l.menu, &l.drag, x, y)) {
        ShowBand();
        Changed();
      }
      return;
    }
    LessonMenuLayoutHover(*l.menu, l.view, &LessonMenuMeasureFont, x, y, &l.drag);
    PlatformPixelWindowCursor(l.window, LessonMenuDragCursor(l.drag.mode));
    return;
  }
  if (what == 1) {
    // The drag starts from the mode that the last hover left in l.drag, so a press depends on the
    // move before it.
    if (!LessonMenuDragBegin(&l.drag, x, y)) {
      LessonMenuLayoutClose();
      return;
    }
    ShowBand();
    return;
  }
  // The moves have already reported their changes, so the release only clears the band and cursor
  // and repaints.
  if (!l.drag.dragging) return;
  LessonMenuDragEnd(&l.drag);
  PlatformPixelWindowBand(l.window, nullptr);
  PlatformPixelWindowCursor(l.window, 0);
  PlatformPixelWindowRepaint(l.window);
}

void LessonMenuLayoutPlaced(const PlatformRect& client) {
  Layout& l = g_layout;
  if (!l.menu) return;
  const PlatformRect& o = l.last;
  if (client.left == o.left && client.top == o.top && client.right == o.right && client.bottom == o.bottom)
    return;
  // Has to be worked out before l.last is assigned, because o refers to l.last. A window going
  // from 100..400 to 120..420 keeps its width of 300, so with the height also unchanged the menu
  // gets x = 120 and no repaint.
  const bool resized = client.Width() != o.Width() || client.Height() != o.Height();
  l.last = client;
  l.menu->x = client.left, l.menu->y = client.top;
  l.menu->dx = client.Width(), l.menu->dy = client.Height();
  if (resized && l.window) PlatformPixelWindowRepaint(l.window);
  Changed();
}
