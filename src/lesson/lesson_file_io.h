#pragma once
// The byte writer and the bounded reader of the lesson file, shared by the
// container and the kinds' stored parts.
#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "lesson/lesson_records.h"

struct LessonWriter {
  std::string bytes;
  size_t Pos() const { return bytes.size(); }
  void Put(const void* data, size_t n) { bytes.append(static_cast<const char*>(data), n); }
  void I32(int32_t v) { Put(&v, 4); }
  void Byte(uint8_t v) { Put(&v, 1); }
  void Patch(size_t at, int32_t v) { std::memcpy(&bytes[at], &v, 4); }
  // A length-prefixed text of at most fieldSize - 1 characters.
  void Text(const char* field, size_t fieldSize) {
    const int32_t n = static_cast<int32_t>(strnlen(field, fieldSize - 1));
    I32(n);
    Put(field, static_cast<size_t>(n));
  }
};

class LessonReader {
 public:
  LessonReader(const unsigned char* data, size_t size) : m_data(data), m_size(size) {}
  size_t Pos() const { return m_pos; }
  size_t Size() const { return m_size; }
  size_t Left() const { return m_size - m_pos; }
  const unsigned char* At() const { return m_data + m_pos; }
  bool Seek(size_t offset) {
    if (offset > m_size) return false;
    m_pos = offset;
    return true;
  }
  bool Read(void* dst, size_t n) {
    if (n > Left()) return false;
    std::memcpy(dst, m_data + m_pos, n);
    m_pos += n;
    return true;
  }
  bool Skip(size_t n) {
    if (n > Left()) return false;
    m_pos += n;
    return true;
  }
  bool I32(int32_t* v) { return Read(v, 4); }
  // Records lie from here on: nothing points into the header.
  void SetFloor(size_t floor) { m_floor = floor; }
  bool Byte(uint8_t* v) { return Read(v, 1); }
  // A length-prefixed text into its field; false when it cannot be read,
  // *tooLong when its length is beyond the field (then nothing is read).
  bool Text(char* field, size_t fieldSize, bool* tooLong) {
    int32_t n = 0;
    *tooLong = false;
    if (!I32(&n)) return false;
    if (n < 0 || static_cast<size_t>(n) > fieldSize - 1) {
      *tooLong = true;
      return false;
    }
    std::memset(field, 0, fieldSize);
    return Read(field, static_cast<size_t>(n));
  }
  // An offset a record of size bytes is to be read at: inside the file and
  // not visited before. *why names the fault for the message.
  bool Visit(int64_t offset, size_t size, const char** why) {
    if (offset <= 0 || static_cast<uint64_t>(offset) < m_floor || static_cast<uint64_t>(offset) > m_size ||
        size > m_size - static_cast<size_t>(offset)) {
      *why = "outside";
      return false;
    }
    if (!m_visited.insert(static_cast<size_t>(offset)).second) {
      *why = "cycle";
      return false;
    }
    return true;
  }

 private:
  const unsigned char* m_data;
  size_t m_size;
  size_t m_pos = 0;
  size_t m_floor = 0;
  std::set<size_t> m_visited;
};

// Terminates a fixed text field read from a file.
template <size_t N>
void TerminateField(char (&field)[N]) {
  field[N - 1] = '\0';
}
inline void TerminateAt(void* record, size_t offset, size_t length) {
  static_cast<char*>(record)[offset + length - 1] = '\0';
}

// One event's stored part (lesson_kind_io.cpp). The writer appends it after
// the common record; the reader reads it after the common record, with the
// version gates and load adjustments of the engine's last load.
uint8_t QLPE_KindPartWrite(LessonWriter& w, QLPE_Event* event);
uint8_t QLPE_KindPartRead(LessonReader& r, QLPE_Event* event);
// Writes an event (common record and stored part) at the end; its start.
uint8_t QLPE_EventWrite(LessonWriter& w, QLPE_Event* event, size_t* start);
// Reads the event at offset: the new event, or null after a message.
QLPE_Event* QLPE_EventRead(LessonReader& r, int64_t offset);
// Reports an offset that Visit refused.
void LessonReportOffset(const char* why, const char* what);

// Off: a reader skips embedded snapshots (the event keeps no snapshot).
void LessonSetSnapshotExtraction(bool on);
