#pragma once
// Reading a saved snapshot file back in tests: the data bytes of each
// participant's record, by class name.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Data bytes of each participant of a saved file, by class name (the last
// instance's where a class has several).
inline std::map<std::string, size_t> RecordSizes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto i32 = [&bytes](size_t at) {
    int32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  };
  std::vector<std::pair<std::string, int32_t>> entries;
  size_t at = 16 + 144;
  for (;;) {
    const int32_t n = i32(at);
    at += 4;
    if (n == 0) break;
    const std::string cls = bytes.substr(at, n);
    at += n;
    at += 4 + i32(at);
    entries.emplace_back(cls, i32(at));
    at += 4;
  }
  entries.emplace_back("", i32(at));
  std::map<std::string, size_t> sizes;
  for (size_t k = 0; k + 1 < entries.size(); ++k)
    sizes[entries[k].first] = entries[k + 1].second - entries[k].second;
  return sizes;
}
