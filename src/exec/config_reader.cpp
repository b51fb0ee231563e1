#include "exec/config_reader.h"

#include <climits>
#include <cstdlib>

#include "exec/fixed_text.h"

namespace {
// Numbers are read through a buffer of this size; longer values are cut.
constexpr int kNumberBuffer = 256;

// A number beyond the int range stops at its limit, as strtol does at the
// limits of long, instead of keeping only its low bits.
int ToInt(const char* text) {
  const long v = std::strtol(text, nullptr, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}
char ToByte(const char* text) { return static_cast<char>(ToInt(text) & 0xFF); }
double ToDouble(const char* text) { return std::strtod(text, nullptr); }
// strtof rather than a cast of strtod: a value beyond the float range becomes
// infinity instead of undefined behaviour.
float ToFloat(const char* text) { return std::strtof(text, nullptr); }

// Without default: the destination changes only for a present, non-empty value.
template <class T>
int ReadNumber(ConfigReader& reader, const char* section, const char* key, T* value,
               T (*convert)(const char*)) {
  char buf[kNumberBuffer];
  const int r = reader.Lookup(section, key, buf, kNumberBuffer);
  if (r == 0 && buf[0] && value) *value = convert(buf);
  return r;
}

// With default: absent gives the default, empty converts to 0.
template <class T>
int ReadNumberDef(ConfigReader& reader, const char* section, const char* key, T* value, T def,
                  T (*convert)(const char*)) {
  char buf[kNumberBuffer];
  if (!value) return 0;
  *value = reader.Lookup(section, key, buf, kNumberBuffer) == 0 ? convert(buf) : def;
  return 0;
}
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
  return ReadNumber(*this, section, key, value, ToInt);
}
int ConfigReader::GetIntDef(const char* section, const char* key, int* value, int def) {
  return ReadNumberDef(*this, section, key, value, def, ToInt);
}
int ConfigReader::GetByte(const char* section, const char* key, char* value) {
  return ReadNumber(*this, section, key, value, ToByte);
}
int ConfigReader::GetByteDef(const char* section, const char* key, char* value, char def) {
  return ReadNumberDef(*this, section, key, value, def, ToByte);
}
int ConfigReader::GetDouble(const char* section, const char* key, double* value) {
  return ReadNumber(*this, section, key, value, ToDouble);
}
int ConfigReader::GetDoubleDef(const char* section, const char* key, double* value, double def) {
  return ReadNumberDef(*this, section, key, value, def, ToDouble);
}
int ConfigReader::GetFloat(const char* section, const char* key, float* value) {
  return ReadNumber(*this, section, key, value, ToFloat);
}
int ConfigReader::GetFloatDef(const char* section, const char* key, float* value, float def) {
  return ReadNumberDef(*this, section, key, value, def, ToFloat);
}
