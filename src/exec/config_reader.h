#pragma once
// Typed reading of configuration values over one raw lookup.

class ConfigReader {
 public:
  // The raw lookup: copies the value of key in section into value (cut to
  // length - 1 characters and terminated). Returns 0 when found, non-zero
  // otherwise, leaving the buffer untouched.
  virtual int Lookup(const char* section, const char* key, char* value, int length) = 0;

  // Each getter without default leaves the destination unchanged when the key
  // is absent (and, for numbers, when its value is empty) and returns the
  // lookup's result. Each getter with default stores the default when the key
  // is absent and returns 0. Numbers come from the value's leading number;
  // an int beyond the int range reads as its nearest limit, a byte keeps the
  // low 8 bits of that int.
  int GetString(const char* section, const char* key, char* value, int length);
  int GetStringDef(const char* section, const char* key, char* value, int length, const char* def);
  int GetInt(const char* section, const char* key, int* value);
  int GetIntDef(const char* section, const char* key, int* value, int def);
  int GetByte(const char* section, const char* key, char* value);
  int GetByteDef(const char* section, const char* key, char* value, char def);
  int GetDouble(const char* section, const char* key, double* value);
  int GetDoubleDef(const char* section, const char* key, double* value, double def);
  int GetFloat(const char* section, const char* key, float* value);
  int GetFloatDef(const char* section, const char* key, float* value, float def);

 protected:
  ConfigReader() = default;
  ~ConfigReader() = default;
  ConfigReader(const ConfigReader&) = default;
  ConfigReader& operator=(const ConfigReader&) = default;
};
