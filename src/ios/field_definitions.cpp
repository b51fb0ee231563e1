/*
 * Reads the numbered sections of a ConfigReader into a table of option entries; a reader result of
 * 0 means the key was found. Generic sections are packed from the front of the table, while role
 * sections keep their own number as index, because the station looks them up by it. The table is
 * zeroed first, so what a generic section leaves out stays 0 or empty.
 */
#include "ios/field_definitions.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "exec/config_reader.h"
#include "exec/fixed_text.h"
#include "exec/text_format.h"
#include "ios/ios_values.h"

namespace {

constexpr int32_t kQuickPanelField = 288;
constexpr int32_t kNavigatorField = 287;
constexpr double kDefaultDelay = 5.0;

std::string Section(int n) { return TextFormat(kIosFieldSectionFormat, n); }

// Without blanks and tabs at either end, cut at a line end.
std::string Trimmed(const char* text) {
  std::string t(text);
  const size_t end = t.find_first_of("\r\n");
  if (end != std::string::npos) t.erase(end);
  // Text of blanks only finds no position, and erasing up to npos then leaves it empty.
  t.erase(0, t.find_first_not_of(" \t"));
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
  return t;
}

// A missing key leaves the flag as it was, so the caller can put its default there; any non-zero
// number is stored as 1.
bool Flag(ConfigReader& c, const char* section, const char* key, uint8_t* flag) {
  int v = 0;
  if (c.GetInt(section, key, &v) != 0) return false;
  *flag = v != 0 ? 1 : 0;
  return true;
}

}  // namespace

int32_t IosReadOptionEntry(ConfigReader& c, const char* section, uint8_t defaultSecond, IosOptionEntry* e) {
  if (!e || !section) return 0;
  char text[260] = {};
  if (c.GetString(section, kIosFieldLabelKey, text, sizeof text) == 0)
    TextCopy(e->label, text);
  else
    TextCopy(e->label, kIosFieldDefaultLabel);
  if (!Flag(c, section, kIosFieldEnabledKey, &e->enabled)) return 0;
  if (!Flag(c, section, kIosFieldSecondKey, &e->secondFlag)) e->secondFlag = defaultSecond;
  char value[50] = {};
  if (c.GetString(section, kIosFieldValueKey, value, sizeof value) == 0)
    TextCopy(e->valueText, value);
  else
    TextCopy(e->valueText, TextFormat("%d", kIosFieldNone));
  int n = kIosFieldNone;
  c.GetIntDef(section, kIosFieldNumber1Key, &n, kIosFieldNone);
  e->firstNumber = n;
  c.GetIntDef(section, kIosFieldNumber2Key, &n, kIosFieldNone);
  e->secondNumber = n;
  // The buffer still holds the label, so it is cleared before its second use.
  std::memset(text, 0, sizeof text);
  if (c.GetString(section, kIosFieldTextKey, text, sizeof text) == 0) TextCopy(e->longText, text);
  return 1;
}

void IosLoadFieldDefinitions(ConfigReader& c, IosFieldDefinitionTable* table) {
  IosFieldDefinitionTable& t = *table;
  std::memset(t.data(), 0, sizeof(IosOptionEntry) * t.size());
  // Generic: packed from entry 0 in section order; a section without a
  // label is skipped.
  int32_t next = 0;
  for (int n = 0; n < kIosGenericFields; ++n) {
    const std::string section = Section(n);
    char text[260] = {};
    if (c.GetString(section.c_str(), kIosFieldLabelKey, text, sizeof text) != 0) continue;
    // next advances only for labelled sections: with labels in sections 0 and 2 alone, section 2
    // lands in entry 1.
    IosOptionEntry& e = t[next++];
    TextCopy(e.label, Trimmed(text));
    Flag(c, section.c_str(), kIosFieldEnabledKey, &e.enabled);
    Flag(c, section.c_str(), kIosFieldSecondKey, &e.secondFlag);
    std::memset(text, 0, sizeof text);
    if (c.GetString(section.c_str(), kIosFieldTextKey, text, 51) == 0) TextCopy(e.longText, Trimmed(text));
    c.GetString(section.c_str(), kIosFieldValueKey, e.valueText, sizeof e.valueText);
    int v = 0;
    c.GetIntDef(section.c_str(), kIosFieldNumber1Key, &v, 0);
    e.firstNumber = v;
    c.GetIntDef(section.c_str(), kIosFieldNumber2Key, &v, 0);
    e.secondNumber = v;
  }
  for (int n = kIosGenericFields; n < kIosFieldDefinitions; ++n) {
    IosOptionEntry& e = t[n];
    // Field 283 counts as usable when its section leaves that key out; the other roles do not.
    const bool defined = IosReadOptionEntry(c, Section(n).c_str(), n == 283 ? 1 : 0, &e) != 0;
    if (n == 269 && !defined) e.enabled = 1, e.secondFlag = 0;
    if ((n == kNavigatorField || n == kQuickPanelField) && defined && e.secondNumber == kIosFieldDefaultDelay)
      e.secondNumber = kDefaultDelay;
    // enabled stays 0 from the clearing above, so IosFieldUsable is still false although
    // secondFlag is set.
    if (n == kQuickPanelField && !defined) e.secondFlag = 1, e.secondNumber = kDefaultDelay;
    if (n == 289 && !defined) e.enabled = 1, e.secondFlag = 1;
  }
}

bool IosStartsOn(const IosOptionEntry& e) {
  // A role's missing VALUE was stored as the text -9999, which reads back as kIosFieldNone and is
  // refused; a VALUE of 1 passes if the entry is enabled.
  const int32_t v = IosLeadingInt(std::string(TextView(e.valueText)));
  return e.enabled != 0 && v != 0 && v != kIosFieldNone;
}
