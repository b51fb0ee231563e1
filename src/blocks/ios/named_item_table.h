#pragma once
// The instructor station's named failure items as the modules' input stages
// see them: a lookup by name once at start-up, then a state test every frame.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "blocks/ios/cios_output.h"

struct NamedItemTable {
  // The records the lookups see: the published count, within 0 and
  // kIosMaxNamedItems. The table holds at most 999 items, so the absent
  // number 999 is never a record's.
  static int32_t Count(const CIOSOutput* ios) {
    if (!ios || ios->itemCount < 0) return 0;
    return ios->itemCount < kIosMaxNamedItems ? ios->itemCount : kIosMaxNamedItems;
  }

  // The record number of the item of this name (case-insensitive), or
  // kIosNoNamedItem (999) when the table has none.
  static int32_t FindByName(const CIOSOutput* ios, const char* name) {
    if (!ios || !name) return kIosNoNamedItem;
    const size_t length = std::strlen(name);
    const int32_t count = Count(ios);
    for (int32_t i = 0; i < count; ++i) {
      const NamedItemRecord& r = ios->itemTable[i];
      if (length < sizeof r.name && SameName(r.name, name, length)) return r.number;
    }
    return kIosNoNamedItem;
  }

  // True when record n is active (state 1); an item that was not found
  // (999) is never one of the records. A bad number is traced once until
  // another bad number is asked for, so a module asking every frame traces once.
  static bool IsActive(const CIOSOutput* ios, int32_t n) {
    if (n < 0 || n >= Count(ios)) {
      if (n != lastBadItem) {
        lastBadItem = n;
        Trace("named item %d asked for: not in the table", n);
      }
      return false;
    }
    return ios->itemTable[n].state == 1;
  }

  // True when record n is in its second state (2, armed on the station's
  // failure page); a bad number is false without a trace.
  static bool IsState2(const CIOSOutput* ios, int32_t n) {
    if (n < 0 || n >= Count(ios)) return false;
    return ios->itemTable[n].state == 2;
  }

  // The index of the first entry of option table A or B whose name (its
  // label, or its long text when the label is empty) matches without regard
  // to case; kIosNoNamedItem when none does.
  static int32_t FindOptionA(const CIOSOutput* ios, const char* name) {
    return ios ? FindOption(ios->optionTableA, ios->optionCountA, name) : kIosNoNamedItem;
  }
  static int32_t FindOptionB(const CIOSOutput* ios, const char* name) {
    return ios ? FindOption(ios->optionTableB, ios->optionCountB, name) : kIosNoNamedItem;
  }

  // True when entry i of option table A exists and its switch is off.
  static bool IsOptionAOff(const CIOSOutput* ios, int32_t i) {
    if (!ios || i < 0 || i >= OptionCount(ios->optionCountA)) return false;
    return ios->optionSwitchesA[i] == 0;
  }

  // The switch of entry i of option table B; 0 for a bad index, traced once
  // until another bad index is asked for.
  static uint8_t OptionBState(const CIOSOutput* ios, int32_t i) {
    if (ios && i >= 0 && i < OptionCount(ios->optionCountB)) return ios->optionSwitchesB[i];
    if (i != lastBadOption) {
      lastBadOption = i;
      if (i < 0)
        Trace("option B %d asked for: a negative index", i);
      else
        Trace("option B %d asked for: past the table's entries", i);
    }
    return 0;
  }

  // Where the traces go: the standard error stream unless a test listens.
  static inline void (*traceSink)(const char* text) = nullptr;
  // The last bad numbers traced.
  static inline int32_t lastBadItem = -999;
  static inline int32_t lastBadOption = -1;

 private:
  static constexpr char Fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

  // Letters A-Z and a-z are equal; every other byte must match exactly.
  static bool SameName(const char* stored, const char* name, size_t length) {
    for (size_t i = 0; i < length; ++i)
      if (Fold(stored[i]) != Fold(name[i])) return false;
    return stored[length] == '\0';
  }

  static int32_t OptionCount(int32_t published) {
    if (published < 0) return 0;
    return published < static_cast<int32_t>(kIosOptionEntries) ? published
                                                               : static_cast<int32_t>(kIosOptionEntries);
  }

  static int32_t FindOption(const IosOptionEntry* table, int32_t published, const char* name) {
    if (!name) return kIosNoNamedItem;
    const size_t length = std::strlen(name);
    for (int32_t i = 0; i < OptionCount(published); ++i) {
      const IosOptionEntry& e = table[i];
      const char* key = e.label[0] ? e.label : e.longText;
      const size_t field = e.label[0] ? sizeof e.label : sizeof e.longText;
      if (length < field && SameName(key, name, length)) return i;
    }
    return kIosNoNamedItem;
  }

  static void Trace(const char* format, int32_t n) {
    char text[96];
    std::snprintf(text, sizeof text, format, n);
    TraceText(text);
  }

 public:
  // One line on the debug channel.
  static void TraceText(const char* text) {
    if (traceSink)
      traceSink(text);
    else
      std::fprintf(stderr, "%s\n", text);
  }
};

// The lookups on the live station block, as the sensors and computers use them.
// The number of the first valid item of that name (letters compared without
// case), or kIosNoNamedItem when the station has none.
inline int32_t SensorFindItem(const char* name) {
  return NamedItemTable::FindByName(ModuleData<kSlotCIOS>(), name);
}

// True when item n exists and is active; the lookup's "not found" never is.
inline bool SensorItemActive(int32_t n) { return NamedItemTable::IsActive(ModuleData<kSlotCIOS>(), n); }
