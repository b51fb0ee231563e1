#pragma once
// Markup texts as streams: a string read as a file, and what a writer wrote.
#include <cstdio>
#include <cstdlib>
#include <string>

// A read-only stream over a copy of text.
class MemoryFile {
 public:
  explicit MemoryFile(std::string text) : m_text(std::move(text)) {
    m_file = fmemopen(m_text.data(), m_text.size(), "r");
  }
  ~MemoryFile() {
    if (m_file) std::fclose(m_file);
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  FILE* get() const { return m_file; }

 private:
  std::string m_text;
  FILE* m_file = nullptr;
};

// What write(FILE*) writes.
template <class Write>
std::string Written(Write write) {
  char* buffer = nullptr;
  size_t size = 0;
  FILE* f = open_memstream(&buffer, &size);
  write(f);
  std::fclose(f);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}
