#pragma once
// What the layout editor's files share: a file's title and the editor's questions.
#include <filesystem>
#include <string>

#include "exec/main_window.h"
#include "platform/message_box.h"
#include "windows/clayout/clayout.h"

namespace clayout_shared {

inline std::string FileTitle(const std::string& path) {
  std::string title = std::filesystem::path(path).filename().string();
  if (title.size() > 100) title.resize(100);
  if (title.find('.') == std::string::npos) title += ".cfg";
  return title;
}

inline int Ask(const std::string& text, unsigned style) {
  return PlatformMessageBox(XEQMainWindow, text.c_str(), kLayoutCaption, style);
}

}  // namespace clayout_shared
