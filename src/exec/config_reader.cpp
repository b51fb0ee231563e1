#include "exec/config_reader.h"

#include <cstdlib>

#include "exec/fixed_text.h"

namespace {
// Numbers are read through a buffer of this size; longer values are cut.
constexpr int kNumberBuffer = 256;

int ToInt(const char* text) { return static_cast<int>(std::strtol(text, nullptr, 10)); }
}  // namespace

int ConfigReader::GetString(const char* section, const char* key, char* value, int length) {
  return Lookup(section, key, value, length);
}

int ConfigReader::GetStringDef(const char* section, const char* key, char* value, int length,
                               const char* def) {
  if (!value || length < 1) return 1;
  if (Lookup(section, key, value, length) != 0) TextCopy(value, static_cast<size_t>(length), def);
  return 0;
}

int ConfigReader::GetInt(const char* section, const char* key, int* value) {
  char buf[kNumberBuffer];
  const int r = Lookup(section, key, buf, kNumberBuffer);
  if (r == 0 && buf[0] && value) *value = ToInt(buf);
  return r;
}

int ConfigReader::GetIntDef(const char* section, const char* key, int* value, int def) {
  char buf[kNumberBuffer];
  if (!value) return 0;
  *value = Lookup(section, key, buf, kNumberBuffer) == 0 ? ToInt(buf) : def;
  return 0;
}

int ConfigReader::GetByte(const char* section, const char* key, char* value) {
  char buf[kNumberBuffer];
  const int r = Lookup(section, key, buf, kNumberBuffer);
  if (r == 0 && buf[0] && value) *value = static_cast<char>(ToInt(buf) & 0xFF);
  return r;
}

int ConfigReader::GetByteDef(const char* section, const char* key, char* value, char def) {
  char buf[kNumberBuffer];
  if (!value) return 0;
  *value = Lookup(section, key, buf, kNumberBuffer) == 0 ? static_cast<char>(ToInt(buf) & 0xFF) : def;
  return 0;
}

int ConfigReader::GetDouble(const char* section, const char* key, double* value) {
  char buf[kNumberBuffer];
  const int r = Lookup(section, key, buf, kNumberBuffer);
  if (r == 0 && buf[0] && value) *value = std::strtod(buf, nullptr);
  return r;
}

int ConfigReader::GetDoubleDef(const char* section, const char* key, double* value, double def) {
  char buf[kNumberBuffer];
  if (!value) return 0;
  *value = Lookup(section, key, buf, kNumberBuffer) == 0 ? std::strtod(buf, nullptr) : def;
  return 0;
}

// strtof rather than a cast of strtod: a value beyond the float range becomes
// infinity instead of undefined behaviour.
int ConfigReader::GetFloat(const char* section, const char* key, float* value) {
  char buf[kNumberBuffer];
  const int r = Lookup(section, key, buf, kNumberBuffer);
  if (r == 0 && buf[0] && value) *value = std::strtof(buf, nullptr);
  return r;
}

int ConfigReader::GetFloatDef(const char* section, const char* key, float* value, float def) {
  char buf[kNumberBuffer];
  if (!value) return 0;
  *value = Lookup(section, key, buf, kNumberBuffer) == 0 ? std::strtof(buf, nullptr) : def;
  return 0;
}
