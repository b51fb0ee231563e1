#pragma once
// CDU types (the type byte of the page list) and what each one does
// differently. The type sets the scratchpad's place and length and many
// key, entry and format rules; every rule shared by several types is one
// column of the traits table, so code asks for the rule, not for numbers.
#include <cstdint>

// Named for what sets each apart; the number is the type byte of the page
// list. Types above 19 behave as the plain ones.
enum class CduType : uint8_t {
  // Texts coloured by their codes, flight levels of their own, a part
  // without a slash on its key's side; Fahrenheit stays Fahrenheit.
  CodedTexts = 0,
  // As CodedTexts; altitudes round up to the hundred, Fahrenheit converts.
  CodedTextsRoundUp = 1,
  // Constraints with suffix letters and windows (the bundled page list).
  Constraints = 2,
  // As Constraints, altitudes up to 45100 ft; Fahrenheit stays Fahrenheit.
  ConstraintsHigh = 3,
  // ECON and LRC speeds, constraints with 'S', altitudes up to 60000 ft.
  EconomySpeeds = 4,
  // None of the other types' rules.
  Plain5 = 5,
  Plain6 = 6,
  Plain7 = 7,
  Plain8 = 8,
  Plain9 = 9,
  // A 22-cell scratchpad with 24-character entries and messages of its own.
  NarrowLongEntries = 10,
  // A 22-cell scratchpad and entries (11 and 16 behave alike).
  Narrow11 = 11,
  // Entries typed into the page's marked fields; no blanking.
  MarkedFields = 12,
  // Entries typed into fields through their masks, missing places as zeros.
  MaskedZeros = 13,
  // Entries typed into fields through their masks with '_' places; 16 characters.
  MaskedCells = 14,
  // CLR on an empty scratchpad posts DELETE; flight levels of its own.
  ClearDeletes = 15,
  Narrow16 = 16,
  // As MarkedFields, with blanking.
  MarkedFieldsBlanking = 17,
  // The scratchpad above a last row of its own for messages.
  MessageRow = 18,
  // An insert position in the scratchpad.
  InsertCursor = 19,
};

struct CduTypeTraits {
  // Scratchpad after load: its row counted up from the last screen row (0 for
  // the types without a scratchpad line), first and end column, width, whether
  // it is shown, and the most characters an entry has.
  uint8_t scratchRowsUp;
  uint8_t scratchColumn;
  uint8_t scratchWidth;
  uint8_t scratchEnd;
  bool scratchShown;
  uint8_t entryLength;
  bool blanking;                   // blanking intervals after load
  float minAltitude, maxAltitude;  // ft, of altitude entries

  // 17 12 14 13: entries are typed into the page's own fields.
  bool inField;
  // 17 12: entry fields are highlighted, show "*" and blank markers, and
  // offer the L/R choice of two-state fields.
  bool markedEntryFields;
  // 14 13: in-field entries laid into their mask with '_' or '0' places.
  bool maskedEntry;
  // 10 16 11: a 22-cell scratchpad; a key without entry and an out-of-range
  // entry get messages of their own; '+' and '-' lead altitude constraints.
  bool narrowScratchpad;
  // 10 15 16 11: CLR on an empty scratchpad posts DELETE.
  bool clrDeletes;
  // 15 3 2 4 0 1 18: plus/minus flips a trailing sign instead of typing '-'.
  bool flipsSign;
  // 10 16 4 0 1 2 3 18 11: altitudes in feet in the plain integer format.
  bool plainAltitudes;
  // 2 1 0 3 4 15: altitude constraints with suffix letters and windows;
  // speed/altitude pairs with a blank-padded altitude.
  bool constraintSuffixes;
  // 0 4 1: texts coloured by their attribute code; right-justified fields
  // mark the cells before the text.
  bool codedTexts;
  // 10 16 4 0 3 11: a temperature entered in Fahrenheit stays Fahrenheit.
  bool keepsFahrenheit;
  // 4 0 18 3 1 2 10: a number after the slash of a speed/Mach entry is the
  // speed and sets its flag.
  bool speedAfterSlash;
  // 15 18 17 12 14 13: position minutes take two decimals.
  bool twoMinuteDecimals;
  // 0 1: a part without slash goes to the side of its line key.
  bool partBySide;
  // 19 10 16 11: an entry of fewer than 4 characters is a speed.
  bool shortEntryIsSpeed;
  // 15 0 1: flight levels in their own level format.
  bool ownLevelFormat;
};

// The traits of a type byte; bytes above 19 behave as the ordinary types.
const CduTypeTraits& CduTraits(uint8_t type);
