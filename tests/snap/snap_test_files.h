#pragma once
// Builds snapshot files byte by byte, independently of the writer, so tests
// can hand the reader files of older versions and damaged files.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class SnapFileBuilder {
 public:
  struct Entry {
    std::string cls;
    std::string inst;
    std::string data;
  };

  // The 16-byte magic block, blank-padded.
  SnapFileBuilder& Magic(const std::string& text) {
    std::string m = text;
    m.resize(16, ' ');
    bytes += m;
    return *this;
  }
  SnapFileBuilder& Header(int32_t format = 2, bool marker = true) {
    std::string h(144, '\0');
    std::memcpy(h.data(), "builder", 7);
    if (marker) std::memcpy(h.data() + 112, "NEW", 4);
    Put(h, 116, int32_t{1});
    Put(h, 120, format);
    bytes += h;
    return *this;
  }
  // Directory and data areas in the given order; offsets follow from the bytes.
  SnapFileBuilder& Participants(const std::vector<Entry>& entries) {
    size_t dir = 8;
    for (const Entry& e : entries) dir += 12 + e.cls.size() + e.inst.size();
    size_t offset = bytes.size() + dir;
    for (const Entry& e : entries) {
      I32(static_cast<int32_t>(e.cls.size()));
      bytes += e.cls;
      I32(static_cast<int32_t>(e.inst.size()));
      bytes += e.inst;
      I32(static_cast<int32_t>(offset));
      offset += e.data.size();
    }
    I32(0);
    I32(static_cast<int32_t>(offset));
    for (const Entry& e : entries) bytes += e.data;
    return *this;
  }
  // Trailing block: layout name, records of 91 bytes (panel name in the
  // seventh transfer, at byte 37 of a record), count, reserved byte.
  SnapFileBuilder& Globals(int records, const std::string& layout, int32_t count,
                           const std::string& firstPanel = "") {
    std::string name = layout;
    name.resize(255, '\0');
    bytes += name;
    for (int i = 0; i < records; ++i) {
      std::string rec(91, '\0');
      if (i == 0) std::memcpy(rec.data() + 4 * 5 + 1, firstPanel.data(), firstPanel.size());
      bytes += rec;
    }
    I32(count);
    bytes += '\0';
    return *this;
  }
  SnapFileBuilder& I32(int32_t v) {
    bytes.append(reinterpret_cast<const char*>(&v), 4);
    return *this;
  }

  template <typename T>
  static void Put(std::string& s, size_t at, T v) {
    std::memcpy(s.data() + at, &v, sizeof v);
  }

  std::string bytes;
};

// One MixedParticipant record as a file of the given version holds it.
inline std::string MixedRecord(int version, int32_t count, double speed, const char* label, int16_t mode,
                               uint8_t blockByte, float added) {
  std::string r;
  auto raw = [&r](const void* p, size_t n) { r.append(static_cast<const char*>(p), n); };
  raw(&count, 4);
  raw(&speed, 8);
  char text[16] = {};
  std::strncpy(text, label, sizeof text - 1);
  raw(text, 16);
  raw(&mode, 2);
  r.append(40, static_cast<char>(blockByte));
  if (version > 7) raw(&added, 4);
  if (version < 7) r.append(6, 'S');
  r += static_cast<char>(255);  // no link
  return r;
}
