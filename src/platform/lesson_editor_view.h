#pragma once
// The lesson plan editor's window as the editor sees it: a main window with
// a menu, a tool bar, a status bar with a clock and the lesson tree, whose
// items are dragged onto each other to copy them.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct PlatformTreeNode {
  uint32_t key = 0;  // the editor's handle of the item
  std::string text;
  int level = 0;  // 0 the root, 1 a segment, 2 an event
  std::vector<PlatformTreeNode> children;
};

struct PlatformMenuEntry {
  int id = 0;        // 0 a separator; the first Recent Files entry marks where they go
  std::string menu;  // "&Insert/&Multimedia"
  std::string text;
};

struct PlatformToolEntry {
  int id = 0;  // 0 a separator
  std::string tip;
};

// Key numbers the view reports.
constexpr int kPlatformKeyDelete = 46;
constexpr int kPlatformKeyF3 = 114;

class PlatformLessonEditorEvents {
 public:
  virtual ~PlatformLessonEditorEvents() = default;
  virtual void OnCommand(int id) = 0;
  virtual void OnSelect(uint32_t key) = 0;
  virtual void OnDoubleClick(uint32_t key) = 0;
  // A key pressed in the tree (letters upper case); true when used.
  virtual bool OnTreeKey(int key, bool control, bool autoRepeat) = 0;
  // F3 released in the window.
  virtual void OnToggleKey() = 0;
  virtual void OnDrop(uint32_t from, uint32_t to) = 0;
  // The user closes the window; true lets it close.
  virtual bool OnCloseRequest() = 0;
  virtual void OnTimer() = 0;
};

class PlatformLessonEditorView {
 public:
  virtual ~PlatformLessonEditorView() = default;
  virtual void* Handle() = 0;
  virtual void SetTree(const PlatformTreeNode& root, uint32_t selected) = 0;
  virtual void SetRecentFiles(const std::vector<std::pair<int, std::string>>& files) = 0;
  virtual void SetStatus(int part, const std::string& text) = 0;
  virtual void SetTitle(const std::string& title) = 0;
  virtual void ShowWindow(bool show) = 0;
  virtual bool Visible() = 0;
  // Closes the window as the user would (the close request is asked).
  virtual void Close() = 0;
};

std::unique_ptr<PlatformLessonEditorView> PlatformCreateLessonEditor(
    void* owner, PlatformLessonEditorEvents* events, const std::vector<PlatformMenuEntry>& menu,
    const std::vector<PlatformToolEntry>& tools, int x, int y, int width, int height);
