#pragma once
// Scratch copies of the sample database that a test may change file by file,
// each in a folder of the test process's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/source_paths.h"
#include "support/temp_dir.h"

class ScratchDb {
 public:
  // A fresh copy of the sample database; tag only names the folder.
  explicit ScratchDb(const std::string& tag) : dir_("ndb-" + tag) {
    std::filesystem::copy(SampleNdbFolder(), dir_.Path(), std::filesystem::copy_options::recursive);
  }

  std::string Path() const { return dir_.Str(); }
  std::string File(const std::string& name) const { return (dir_ / name).string(); }
  void Write(const std::string& name, const std::string& text) const { dir_.Write(name, text); }
  std::string Read(const std::string& name) const { return dir_.Read(name); }
  // Replaces the first occurrence of from in a file.
  void Replace(const std::string& name, const std::string& from, const std::string& to) const {
    std::string text = Read(name);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    Write(name, text);
  }
  void Remove(const std::string& name) const { std::filesystem::remove(dir_ / name); }

 private:
  TempDir dir_;
};
