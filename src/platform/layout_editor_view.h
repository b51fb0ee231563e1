#pragma once
// The layout editor's window as the layout module sees it: a tool window
// with a menu, two tool bars, the layout list, a status bar and the panel
// thumbnails that are dragged onto the main window. Also the few desktop
// services the editor needs: modifier keys, a text question, file names,
// the clipboard and a drop target on the main window.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct PlatformLayoutThumb {
  std::string name;              // text under the picture
  std::string tip;               // description, or the name
  int width = 0, height = 0;     // px of the picture
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, rows from the top
  std::string block;             // what a drag carries
};

// A menu or tool-bar command; the id is the command's number.
struct PlatformLayoutCommand {
  int id = 0;
  std::string menu;        // menu title ("&File"), or empty for the tool bar only
  std::string text;        // item text; "-" a separator
  std::string tip;         // tool-bar tip; empty: not on a tool bar
  bool layoutBar = false;  // on the layout tool bar
  int icon = 0;            // the tool-bar button's picture, a PlatformLayoutIcon
};

enum PlatformLayoutIcon {
  kIconNone,
  kIconNew,
  kIconOpen,
  kIconSave,
  kIconUndo,
  kIconRedo,
  kIconDelete,
  kIconList,
  kIconAdd,
  kIconProperties
};

class PlatformLayoutEditorEvents {
 public:
  virtual ~PlatformLayoutEditorEvents() = default;
  virtual void OnCommand(int id) = 0;
  virtual void OnLayoutChosen(int index) = 0;
  virtual void OnThumbnailActivated(int index) = 0;
  // The user closes the window; true lets it close.
  virtual bool OnCloseRequest() = 0;
  virtual void OnTimer() = 0;
};

class PlatformLayoutEditorView {
 public:
  virtual ~PlatformLayoutEditorView() = default;
  virtual void* Handle() = 0;
  virtual void SetTitle(const std::string& title) = 0;
  virtual void SetStatus(int part, const std::string& text) = 0;
  virtual void SetLayouts(const std::vector<std::string>& names, int current) = 0;
  virtual void SetThumbnails(const std::vector<PlatformLayoutThumb>& thumbs) = 0;
  virtual void ShowThumbnails(bool show) = 0;
  virtual void EnableCommand(int id, bool on) = 0;
  virtual void EnableLayouts(bool on) = 0;
  virtual void SetResizable(bool on) = 0;
  virtual void ShowMainToolBar(bool show) = 0;
  virtual void ShowNormal() = 0;
  // Closes the window as the user would (the close request is asked).
  virtual void Close() = 0;
  // Runs OnCommand(id) from the event loop, after the frame in progress.
  virtual void PostCommand(int id) = 0;
};

// The window at x, y (screen px), width x height, owned by owner (the main
// window); the commands make its menus and tool bars. Null when it cannot be made.
std::unique_ptr<PlatformLayoutEditorView> PlatformCreateLayoutEditor(
    void* owner, PlatformLayoutEditorEvents* events, const std::vector<PlatformLayoutCommand>& commands,
    int x, int y, int width, int height, int thumbWidth, int thumbHeight);

// The private format drags and the clipboard carry panels under.
constexpr const char* kPlatformLayoutMime = "LAYOUTEDITOR_VELKORA";

// Makes window take drops of kPlatformLayoutMime: onDrop gets the point in
// the window's client pixels and the bytes. A null onDrop stops it.
void PlatformSetLayoutDropTarget(void* window,
                                 std::function<void(int x, int y, const std::string& bytes)> onDrop);

// Reports a right click on window itself, not on one of its children (the
// background between the panels). A null onRightClick stops it.
void PlatformSetLayoutRightClick(void* window, std::function<void()> onRightClick);

// The modifier keys held now or with any key pressed since the last call
// (a key and its modifier may come and go between two frames).
constexpr unsigned kPlatformShift = 1, kPlatformCtrl = 2;
unsigned PlatformTakeKeyModifiers();

// A line of text asked for in a modal box; false when cancelled.
bool PlatformAskText(void* owner, const std::string& caption, const std::string& label, std::string* text);
// Puts bytes on the clipboard under mime; false when it cannot.
bool PlatformClipboardPut(const char* mime, const std::string& bytes);
// The cursor in window's client pixels.
void PlatformCursorInWindow(void* window, int* x, int* y);
