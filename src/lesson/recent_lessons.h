#pragma once
// The recent-lessons list: the last ten lessons opened or saved, kept per
// user in a settings file (docs/settings.md), File1 the most recent.
#include <string>
#include <vector>

constexpr int kRecentLessonsMax = 10;
constexpr int kRecentMenuFirstId = 17000;
constexpr const char* kRecentSection = "Recent Files";
constexpr const char* kRecentKeyFormat = "File%d";
constexpr const char* kRecentFileName = "recent-lessons.cfg";

// The settings file of the user: $XDG_CONFIG_HOME/tarven/recent-lessons.cfg,
// else ~/.config/tarven/recent-lessons.cfg; empty when neither is known.
std::string QLPE_RecentFilePath();

// Puts path at the top of the list (moved up when there, added at the
// bottom while the list has room, else at the top with the tenth dropping
// out); false when the settings file cannot be read or written.
bool QLPE_RecentFileAdd(const char* path);
// The path of entry n, or empty; false when the settings file cannot be read.
bool QLPE_RecentFileGet(int n, std::string* out);

struct RecentMenuItem {
  int id;  // kRecentMenuFirstId + n
  std::string text;
};
// The items of the editor's "Recent &Files" submenu, in file order.
bool QLPE_RecentFilesMenu(std::vector<RecentMenuItem>* menu);
