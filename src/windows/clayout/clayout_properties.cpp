// The layout editor's dialogs on layouts and panels: drops, choices, properties, the layout
// manager, offsets and sizes.
#include "windows/clayout/clayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <system_error>

#include "blocks/windows/cyrd_output.h"
#include "exec/app_settings.h"
#include "exec/config_file.h"
#include "exec/fixed_text.h"
#include "exec/main_window.h"
#include "exec/shell_settings.h"
#include "exec/text_format.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/panel_windows.h"
#include "windows/clayout/clayout_shared.h"
#include "windows/clayout/layout_thumbnail.h"
#include "windows/cyrd/cyrd.h"
#include "windows/yrda/core/panel_record.h"

extern ConfigFile OptionsDat;

using namespace clayout_shared;

// The drop point replaces the position carried in the block; name and size stay as sent.
void CLAYOUT::DropPanel(int x, int y, const std::string& bytes) {
  LayoutPanelRecord r{};
  // Only a block of the editor's own form is taken.
  if (!edit.editable || DialogOpen() || !LayoutRecordFromTransfer(bytes.data(), bytes.size(), &r)) return;
  r.x = x;
  r.y = y;
  // The checkpoint must come before the change it is to undo. When AddPanel refuses, nothing has
  // changed and the checkpoint is dropped again.
  edit.CheckpointUndo();
  if (!edit.AddPanel(r)) edit.ClearUndo();
}

// The index counts only catalogue entries that are listed and have a panel. With A listed, B
// unlisted and C listed, index 1 is C: A uses up number 0 and B is passed over without being
// counted.
void CLAYOUT::OnThumbnailActivated(int index) {
  // A dialog may hold another file's layouts in the working set.
  if (!edit.editable || DialogOpen()) return;
  int listed = 0;
  for (const LayoutCatalogEntry& e : edit.catalogue) {
    if (!e.listed || !e.panel) continue;
    if (listed++ != index) continue;
    LayoutPanelRecord r{};
    TextCopy(r.name, e.name);
    r.width = e.sizeCount > 0 ? e.widths[0] : 0;
    r.height = e.sizeCount > 0 ? e.heights[0] : 0;
    edit.CheckpointUndo();
    if (!edit.AddPanel(r)) edit.ClearUndo();
    return;
  }
}

void CLAYOUT::OnLayoutChosen(int index) {
  if (!edit.editable || DialogOpen()) return;
  edit.SelectLayout(index);
}

// Lets the user edit a layout's name and flags. The changes are made inside the callback, by
// SetLayoutProperties, so after the dialog only the undo state and the shown list remain to be
// dealt with.
void CLAYOUT::EditLayoutProperties() {
  const int32_t index = edit.CurrentIndex();
  if (index < 0) return;
  const YRDA_CFG& c = edit.set.configs[index];
  PlatformLayoutProperties p;
  p.name = std::string(TextView(c.name));
  p.scaled = c.scaleToScreen != 0;
  p.isVirtual = c.navigation != 0;
  // The default is kept by name and not by index, so it is found by comparing names without regard
  // to case.
  p.isDefault = TextEqualNoCase(TextView(edit.set.defaultName), TextView(c.name));
  edit.CheckpointUndo();
  ++m_modal;
  const bool ok =
      PlatformEditLayoutProperties(m_view->Handle(), &p, [this, index](const PlatformLayoutProperties& q) {
        // False means the name was refused, and the layout is then unchanged. True also covers the
        // case where nothing differed.
        return edit.SetLayoutProperties(index, q.name, q.scaled, q.isVirtual, q.isDefault);
      });
  --m_modal;
  if (!ok) {
    edit.ClearUndo();
    return;
  }
  RefreshLayouts();
}

// The manager works on a copy of the set: moves, the default and the design size reach the working
// set only through TakeManagedSet after OK. Cancel just frees the copy. The previews do act on the
// editor at once, which is why the current layout is noted beforehand and selected again.
void CLAYOUT::RunLayoutManager() {
  if (edit.set.count <= 0) return;
  YRDA_CFGSET copy{};
  if (!LayoutCopySet(copy, edit.set)) {
    // A failed copy may have allocated part of its tables, so it is freed here as well.
    YRDAcfgFree(&copy);
    return;
  }
  PlatformLayoutManagerForm form;
  form.caption = "Layout Manager";
  for (int32_t i = 0; i < copy.count; ++i) form.names.emplace_back(TextView(copy.configs[i].name));
  form.chosen = edit.FindLayout(std::string(TextView(copy.defaultName)));
  form.designWidth = copy.designWidth;
  form.designHeight = copy.designHeight;
  auto name = [&copy](int i) {
    return i >= 0 && i < copy.count ? std::string(TextView(copy.configs[i].name)) : std::string();
  };
  form.onChoose = [&](int i) {
    if (i < 0 || i >= copy.count) return;
    TextCopy(copy.defaultName, copy.configs[i].name);
    // Shown by name, because after a move the copy's order differs from the working set's and an
    // index would point to another layout.
    edit.RaiseLayout(name(i));
  };
  // A preview only shows the layout; onChoose also makes it the copy's default.
  form.onPreview = [&](int i) {
    if (i >= 0 && i < copy.count) edit.RaiseLayout(name(i));
  };
  form.onMove = [&](int from, int to) { LayoutMoveIn(copy, from, to); };
  form.onDesignSize = [&](int w, int h) {
    // A side that is zero or negative leaves the former design size in place.
    if (w > 0) copy.designWidth = w;
    if (h > 0) copy.designHeight = h;
  };
  // The host makes every layout it shows current: the previews change it.
  const std::string before(TextView(edit.set.currentName));
  ++m_modal;
  EnableCommands();
  const bool ok = PlatformRunLayoutManager(XEQMainWindow, form);
  --m_modal;
  if (ok) edit.TakeManagedSet(copy);
  YRDAcfgFree(&copy);
  // OK shows the default layout, Cancel the one shown before.
  int32_t shown = ok ? edit.FindLayout(std::string(TextView(edit.set.defaultName))) : -1;
  // Falls back in steps: the default after OK, then the layout current before, then layout 0.
  // SelectLayout also clears the panel selection and the undo buffers, which the managed set may
  // have outdated.
  if (shown < 0) shown = edit.FindLayout(before);
  edit.SelectLayout(std::max(shown, 0));
  RefreshLayouts();
}

void CLAYOUT::OffsetLayout() {
  if (!edit.Current()) return;
  int dx = 0, dy = 0;
  ++m_modal;
  const bool ok = PlatformAskOffset(m_panelView ? m_panelView->Handle() : XEQMainWindow, &dx, &dy);
  --m_modal;
  // The new layout stays in the list so it can be chosen; the current one stays current.
  if (ok && edit.OffsetLayout(dx, dy) >= 0) RefreshLayouts();
}

// Takes a percentage of the panel's first catalogue size, rounded to the nearest pixel: 50 percent
// of 333 x 200 is 167 x 100. It refuses 100 and anything not above zero. The outputs may have been
// written even when it returns false, so a caller must look at the result first.
bool CLAYOUT::PercentSize(const std::string& panel, int percent, int32_t* w, int32_t* h) const {
  const LayoutCatalogEntry* cat = edit.CatalogueEntry(panel);
  if (percent <= 0 || percent == 100 || !cat || cat->sizeCount <= 0) return false;
  const double factor = percent / 100.0;
  *w = static_cast<int32_t>(std::floor(cat->widths[0] * factor + 0.5));
  *h = static_cast<int32_t>(std::floor(cat->heights[0] * factor + 0.5));
  return *w > 0 && *h > 0;
}

void CLAYOUT::PercentOfSelected() {
  YRDA_CFGENTRY* e = edit.FindPlacement(edit.selected);
  if (!e) return;
  std::string text = kClayoutPercentStart;
  ++m_modal;
  const bool ok = PlatformAskPercent(XEQMainWindow, &text);
  --m_modal;
  e = edit.FindPlacement(edit.selected);  // the table may have changed meanwhile
  if (!ok || !e) return;
  edit.CheckpointUndo();
  // Text that is not a number becomes 0 through atoi. ApplyPercent refuses that, and the
  // checkpoint is dropped.
  if (!edit.ApplyPercent(*e, std::atoi(text.c_str()))) edit.ClearUndo();
}

// Shows the menu for the selected panel: its catalogue sizes first, then the scaled sizes and the
// commands. ResizeEntry takes its own undo checkpoint, so the size branches take none here.
void CLAYOUT::PanelMenu() {
  const LayoutCatalogEntry* cat = edit.CatalogueEntry(edit.selected);
  if (!cat || !edit.FindPlacement(edit.selected)) return;
  std::vector<PlatformMenuItem> items;
  int ticked = 0;
  for (int32_t k = 0; k < cat->sizeCount; ++k) {
    PlatformMenuItem item;
    // The id carries the index of the size, and the default branch below subtracts kCmdFirstSize
    // to get it back. The command ids must therefore stay outside the range that starts there.
    item.id = kCmdFirstSize + k;
    item.text = TextFormat(kClayoutSizeText, cat->widths[k], cat->heights[k]);
    item.checked = cat->widths[k] == hostWidth && cat->heights[k] == hostHeight;
    // The size that equals the host's present one is ticked, and choosing it again does nothing.
    if (item.checked) ticked = item.id;
    items.push_back(item);
  }
  items.push_back({kCmdDouble, "2X"});
  items.push_back({kCmdHalf, "Half"});
  items.push_back({kCmdPercent, kClayoutPercentText});
  items.push_back({0, "-"});
  items.push_back({kCmdDeletePanel, "&Delete"});
  items.push_back({0, "-"});
  items.push_back({kCmdPanelProperties, "&Properties"});
  ++m_modal;
  const int id = PlatformPopupMenu(XEQMainWindow, items);
  --m_modal;
  // Looked up afresh, since the layout's table may have changed while the menu was open.
  const YRDA_CFGENTRY* e = edit.FindPlacement(edit.selected);
  if (!e) return;
  const YRDA_CFGVALUE* v = e->isVirtual ? e->window : e->placement;
  switch (id) {
    case kCmdPanelProperties:
    case kCmdDeletePanel:
      OnCommand(id);
      return;
    case kCmdPercent:
      PercentOfSelected();
      return;
    case kCmdDouble:
      // Double and half start from the placement's present size and not from the catalogue, so
      // choosing 2X twice gives four times the size.
      edit.ResizeEntry(edit.selected, v[2].pixels * 2, v[3].pixels * 2);
      return;
    case kCmdHalf:
      // Whole-number halves: 101 becomes 50, and 1 becomes 0, which ResizeEntry refuses.
      edit.ResizeEntry(edit.selected, v[2].pixels / 2, v[3].pixels / 2);
      return;
    default:
      if (id >= kCmdFirstSize && id < kCmdFirstSize + cat->sizeCount && id != ticked) {
        const int k = id - kCmdFirstSize;
        edit.ResizeEntry(edit.selected, cat->widths[k], cat->heights[k]);
      }
      return;
  }
}

void CLAYOUT::LayoutMenu() {
  // The same conditions that PasteLayout tests, so the item is greyed when a paste would be
  // refused.
  const bool paste = !edit.copyBuffer.Empty() && edit.set.count < edit.set.capacity;
  const std::vector<PlatformMenuItem> items = {{kCmdSetDefault, "&Set As Default"},
                                               {0, "-"},
                                               {kCmdCopyLayout, "&Copy"},
                                               {kCmdPasteLayout, "Paste", false, paste},
                                               {0, "-"},
                                               {kCmdDeleteLayout, "&Delete"},
                                               {0, "-"},
                                               {kCmdLayoutProperties, "&Properties"}};
  ++m_modal;
  const int id = PlatformPopupMenu(XEQMainWindow, items);
  --m_modal;
  if (id != 0) OnCommand(id);
}

// Opens the properties of the selected panel, or moves an open dialog on to it at the same place
// on the screen. The dialog edits m_panelCopy: each change is published for the host to show, but
// the layout itself takes the copy only in OnPanelClosed.
void CLAYOUT::EditPanelProperties() {
  const YRDA_CFGENTRY* e = edit.FindPlacement(edit.selected);
  const LayoutCatalogEntry* cat = edit.CatalogueEntry(edit.selected);
  int rect[4] = {};
  const bool reopen = m_panelView != nullptr;
  if (reopen) {
    PlatformWindowRect(m_panelView->Handle(), rect);
    m_panelView.reset();
  }
  // No panel to edit: an earlier dialog is closed by now, so drops on the main window are accepted
  // again.
  if (!e || !cat) {
    PlatformSetLayoutDropTarget(XEQMainWindow,
                                [this](int x, int y, const std::string& b) { DropPanel(x, y, b); });
    return;
  }
  m_panelCopy = *e;
  if (cat->isVirtual) m_panelCopy.isVirtual = 1;
  m_keepAspect = true;
  // Taken when the dialog opens, so one undo takes back everything changed in it. OnPanelClosed
  // drops it on Cancel.
  edit.CheckpointUndo();
  PlatformPanelPropertiesForm form;
  form.name = std::string(TextView(e->panelName));
  for (int32_t k = 0; k < cat->sizeCount; ++k)
    form.sizes.push_back(TextFormat(kClayoutSizeText, cat->widths[k], cat->heights[k]));
  // Points into the copy, not the layout. A virtual panel is edited through its window, another
  // through its placement.
  const YRDA_CFGVALUE* v = m_panelCopy.isVirtual ? m_panelCopy.window : m_panelCopy.placement;
  // Relies on the field numbers for x, y, width and height following each other in the order of
  // the four values.
  for (int i = 0; i < 4; ++i) form.values[kPanelX + i] = v[i].pixels;
  form.values[kPanelViewX] = m_panelCopy.viewX;
  form.values[kPanelViewY] = m_panelCopy.viewY;
  form.virtualPanel = m_panelCopy.isVirtual != 0;
  form.fullScale = m_panelCopy.viewScaleX == 1.0f && m_panelCopy.viewScaleY == 1.0f;
  m_panelView = PlatformOpenPanelProperties(XEQMainWindow, form, this, reopen ? rect : nullptr);
  if (!m_panelView) {
    edit.ClearUndo();
    return;
  }
  m_panelView->SelectSize(TextFormat(kClayoutSizeText, v[2].pixels, v[3].pixels));
  // No panel can be dropped while the dialog is open; OnPanelClosed sets the drop target again.
  PlatformSetLayoutDropTarget(XEQMainWindow, nullptr);
  EnableCommands();
}

// Stores a size in the copy and brings the dialog's fields and size list into line with it. It
// does not publish, so the caller must call PublishEntry afterwards.
void CLAYOUT::StorePanelSize(int32_t w, int32_t h) {
  YRDA_CFGVALUE* v = m_panelCopy.isVirtual ? m_panelCopy.window : m_panelCopy.placement;
  v[2].pixels = w;
  v[3].pixels = h;
  if (!m_panelView) return;
  m_panelView->SetField(kPanelWidth, w);
  m_panelView->SetField(kPanelHeight, h);
  m_panelView->SelectSize(TextFormat(kClayoutSizeText, w, h));
}

// Takes one field of the dialog into the copy and publishes it. The other side follows the panel's
// proportions only when the number was typed and the aspect is kept; otherwise it stays as it is.
void CLAYOUT::OnPanelField(int field, int value, bool typed) {
  if (!m_panelView) return;
  YRDA_CFGVALUE* v = m_panelCopy.isVirtual ? m_panelCopy.window : m_panelCopy.placement;
  const LayoutCatalogEntry* cat = edit.CatalogueEntry(std::string(TextView(m_panelCopy.panelName)));
  const int32_t fullW = cat && cat->sizeCount > 0 ? cat->widths[0] : 0;
  const int32_t fullH = cat && cat->sizeCount > 0 ? cat->heights[0] : 0;
  switch (field) {
    case kPanelX:
    case kPanelY:
      v[field - kPanelX].pixels = value;
      break;
    case kPanelWidth:
      if (value <= 0) return;  // on the way to a number: the panel keeps a size
      // The full size is passed as width then height here and the other way round for a typed
      // height. With a full size of 640 x 480, a typed width of 320 sets the height to 240, and a
      // typed height of 240 sets the width to 320.
      StorePanelSize(value, typed && m_keepAspect ? LayoutAspectSide(value, fullW, fullH) : v[3].pixels);
      break;
    case kPanelHeight:
      if (value <= 0) return;
      StorePanelSize(typed && m_keepAspect ? LayoutAspectSide(value, fullH, fullW) : v[2].pixels, value);
      break;
    case kPanelViewX:
      m_panelCopy.viewX = value;
      break;
    case kPanelViewY:
      m_panelCopy.viewY = value;
      break;
    default:
      // An unknown field has changed nothing, so nothing is published.
      return;
  }
  edit.PublishEntry(m_panelCopy);
}

// Takes an item of the size list: either the percent entry, which asks for a number, or a size
// with a capital X between its sides.
void CLAYOUT::OnPanelSize(const std::string& text) {
  if (!m_panelView) return;
  int32_t w = 0, h = 0;
  if (TextEqualNoCase(std::string_view(text).substr(0, 7), "Percent")) {
    std::string typed = kClayoutPercentStart;
    ++m_modal;
    const bool ok = PlatformAskPercent(m_panelView->Handle(), &typed);
    --m_modal;
    // The dialog is tested again because it may have closed while the percent question was open.
    if (!m_panelView || !ok ||
        !PercentSize(std::string(TextView(m_panelCopy.panelName)), std::atoi(typed.c_str()), &w, &h))
      return;
  } else {
    const size_t x = text.find('X');
    if (x == std::string::npos) return;
    // atoi skips leading blanks and stops at the first character that is no digit, so "640X480"
    // and "640 X 480" both give 640 and 480.
    w = std::atoi(text.substr(0, x).c_str());
    h = std::atoi(text.substr(x + 1).c_str());
    if (w <= 0 || h <= 0) return;
  }
  StorePanelSize(w, h);
  edit.PublishEntry(m_panelCopy);
}

void CLAYOUT::OnPanelKeepAspect(bool keep) { m_keepAspect = keep; }

void CLAYOUT::OnPanelVirtual(bool on) {
  // From now on the field handlers write the window instead of the placement, or the reverse.
  // Nothing is published until another value changes.
  m_panelCopy.isVirtual = on ? 1 : 0;
  if (m_panelView) m_panelView->SetVirtual(on);
}

void CLAYOUT::OnPanelScale(bool full) {
  if (!m_panelView) return;
  LayoutSetViewScale(m_panelCopy, full);
  // LayoutSetViewScale also changes the viewport's position, so both fields are filled in again.
  m_panelView->SetField(kPanelViewX, m_panelCopy.viewX);
  m_panelView->SetField(kPanelViewY, m_panelCopy.viewY);
  edit.PublishEntry(m_panelCopy);
}

void CLAYOUT::OnPanelClosed(bool ok) {
  if (ok) {
    // Only now does the layout change. The checkpoint from the opening stays, so the edit can be
    // undone.
    edit.TakePlacement(m_panelCopy);
  } else {
    // The panel goes back to where it was.
    edit.ClearUndo();
    if (const YRDA_CFGENTRY* e = edit.FindPlacement(std::string(TextView(m_panelCopy.panelName))))
      edit.PublishEntry(*e);
  }
  // Cleared before EnableCommands, so the commands are worked out with the dialog gone.
  m_panelView.reset();
  m_keepAspect = false;
  if (m_view)
    PlatformSetLayoutDropTarget(XEQMainWindow,
                                [this](int x, int y, const std::string& b) { DropPanel(x, y, b); });
  EnableCommands();
}
