#pragma once
// The layout editor's dialogs: the Layout Manager (also in its "insert from
// file" form), the Overwrite/New question, Percent, WPD Offset, Layout
// Properties, Panel Properties and the right-click menus. Each reports what
// the user does through callbacks; the layout module decides what it means.
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The Layout Manager, modal. In the insert form only the layouts are shown
// and a choice in either list goes to onChoose.
struct PlatformLayoutManagerForm {
  std::string caption;
  bool insertForm = false;
  std::vector<std::string> names;
  int chosen = -1;  // the default layout's index
  int designWidth = 0, designHeight = 0;
  std::function<void(int index)> onChoose;   // the default (or the layout to insert)
  std::function<void(int index)> onPreview;  // a layout picked in the order list
  std::function<void(int from, int to)> onMove;
  std::function<void(int width, int height)> onDesignSize;
};
// True for OK.
bool PlatformRunLayoutManager(void* owner, PlatformLayoutManagerForm& form);

// The Overwrite/New question about a layout that exists already.
enum class PlatformOverwriteAnswer { kCancel, kOverwrite, kNew };
PlatformOverwriteAnswer PlatformAskOverwrite(void* owner, const std::string& text);

// The Percent dialog: text is shown and, at OK, holds what was typed (9
// characters at most). False when the window was closed.
bool PlatformAskPercent(void* owner, std::string* text);

// The WPD Offset dialog: the numbers typed for X and Y (a text that is no
// number gives 0). False when the window was closed.
bool PlatformAskOffset(void* owner, int* dx, int* dy);

// Layout Properties, modal: accept is asked at OK and keeps the dialog open
// by answering false.
struct PlatformLayoutProperties {
  std::string name;
  bool scaled = false, isVirtual = false, isDefault = false;
};
bool PlatformEditLayoutProperties(void* owner, PlatformLayoutProperties* properties,
                                  const std::function<bool(const PlatformLayoutProperties&)>& accept);

// Panel Properties, modeless: every change is reported as it is made.
enum PlatformPanelField {
  kPanelX,
  kPanelY,
  kPanelWidth,
  kPanelHeight,
  kPanelViewX,
  kPanelViewY,
  kPanelFields
};
struct PlatformPanelPropertiesForm {
  std::string name;
  std::vector<std::string> sizes;  // "w X h" items; "Percent..." is added
  int values[kPanelFields] = {};
  bool virtualPanel = false;  // the panel can be shown virtual
  bool fullScale = true;      // "100%", else "50%"
};
class PlatformPanelPropertiesEvents {
 public:
  virtual ~PlatformPanelPropertiesEvents() = default;
  virtual void OnPanelField(int field, int value, bool typed) = 0;
  virtual void OnPanelSize(const std::string& text) = 0;  // a size item or "Percent..."
  virtual void OnPanelKeepAspect(bool keep) = 0;
  virtual void OnPanelVirtual(bool on) = 0;
  virtual void OnPanelScale(bool full) = 0;
  virtual void OnPanelClosed(bool ok) = 0;
};
class PlatformPanelPropertiesView {
 public:
  virtual ~PlatformPanelPropertiesView() = default;
  virtual void* Handle() = 0;
  // Shows value unless the user is typing in that field.
  virtual void SetField(int field, int value) = 0;
  // Selects the size item of that text, none when there is none.
  virtual void SelectSize(const std::string& text) = 0;
  virtual void SetScale(bool full) = 0;
  virtual void SetVirtual(bool on) = 0;
};
// The dialog over owner's client area; at rect when one is given (x, y, w, h of a former one).
std::unique_ptr<PlatformPanelPropertiesView> PlatformOpenPanelProperties(
    void* owner, const PlatformPanelPropertiesForm& form, PlatformPanelPropertiesEvents* events,
    const int* rect);
// The dialog's place on the screen (x, y, w, h).
void PlatformWindowRect(void* window, int rect[4]);

// A right-click menu at the cursor; the chosen item's id, 0 for none.
struct PlatformMenuItem {
  int id = 0;
  std::string text;  // "-" a separator
  bool checked = false;
  bool enabled = true;
};
int PlatformPopupMenu(void* owner, const std::vector<PlatformMenuItem>& items);
