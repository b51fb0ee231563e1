#pragma once
// A temporary folder owned by the running test process: made with a unique
// name (mkdtemp), removed with everything in it when the object goes, so tests
// that run in parallel, or in several processes at once, never share files.
#include <filesystem>
#include <string>

class TempDir {
 public:
  // tag only makes the folder easier to recognise; the name is unique anyway.
  explicit TempDir(const std::string& tag = "test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string Str() const { return path_.string(); }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  // Writes (replacing) a file below the folder, making its parent folders.
  std::filesystem::path Write(const std::string& name, const std::string& bytes) const;
  // The whole content of a file below the folder; empty when it cannot be read.
  std::string Read(const std::string& name) const;

 private:
  std::filesystem::path path_;
};
