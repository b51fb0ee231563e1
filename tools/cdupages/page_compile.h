#pragma once
// Compiling a source folder (pages.lst and <NAME>.page files) into a display
// folder, and the names of its files.
#include <filesystem>
#include <string>

constexpr const char* kCduListSource = "pages.lst";
constexpr const char* kCduPageSuffix = ".page";
constexpr const char* kCduDefaultListFile = "cdu.gcl";
constexpr const char* kCduScreensFolder = "screens";
constexpr const char* kCduScreenSuffix = ".txt";

bool ReadTextFile(const std::filesystem::path& path, std::string& text);

// Writes the page list and every page that has a source. report: one line
// on what was written; error: the first file that failed and why.
bool CompileFolder(const std::filesystem::path& source, const std::filesystem::path& output,
                   const std::string& listFile, std::string& report, std::string& error);

// A folder of its own under the system's temporary folder, removed with
// everything in it when the object goes.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};
