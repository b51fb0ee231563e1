/*
 * Makes a uniquely named folder under the system's temporary path, writes and reads whole files
 * below it in binary, and deletes the tree on destruction.
 */
#include "support/temp_dir.h"

#include <stdlib.h>

#include <cctype>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

TempDir::TempDir(const std::string& tag) {
  std::string safe;
  // A slash in the tag would otherwise add a path level; "a/b" becomes "a_b".
  for (char c : tag) safe += (std::isalnum(static_cast<unsigned char>(c)) || c == '-') ? c : '_';
  std::string templ = (fs::temp_directory_path() / ("tarven-" + safe + "-XXXXXX")).string();
  // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy.
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) throw std::runtime_error("TempDir: cannot make a folder from " + templ);
  path_ = buf.data();
}

TempDir::~TempDir() {
  // Taking an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

fs::path TempDir::Write(const std::string& name, const std::string& bytes) const {
  const fs::path p = path_ / name;
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return p;
}

std::string TempDir::Read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
