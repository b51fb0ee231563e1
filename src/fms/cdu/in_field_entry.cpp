// The in-place entry of the types that edit values in their fields: starting
// and ending it, accepting it, the free entry area and the entry options.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "exec/fixed_text.h"
#include "fms/cdu/cdu_markers.h"
#include "fms/cdu/smcdu.h"

// Lets a value be typed directly at its place on the display: starting an entry gives the
// scratchpad a row, column and width, and accepting one passes the typed text to ValidateEntry. A
// non-null activeField selects the field's own format, mask and signs; without it the kind and
// mask given to StartFreeEntry apply. The outcome leaves through block.validation and the key
// event letter. Starting a field entry clears the stored values, so SetEntryValues has to come
// after it for DrawFieldEntry to alternate between them. The option setters hold state that
// accepting and the key rules read later.
void SMcdu::StartFieldEntry(CduTagRecord* field, int variant) {
  if (variant < 0 || variant >= kCduVariants) variant = 0;
  if (field) {
    scratchRow = field->row;
    scratchColumn = field->entryColumn[variant];
    scratchWidth = std::min<uint8_t>(field->entryWidth[variant], 24);
    scratchEnd = static_cast<uint8_t>(std::min(scratchColumn + scratchWidth, kCduPlaneColumns));
    entryLength = scratchWidth;
    scratchShown = 1;
  } else if (activeField) {
    // The command runs while the old field and its position are still set; zeroing them first
    // would leave it nothing to work on.
    ScratchpadCommand(4, nullptr);
    scratchRow = scratchColumn = scratchWidth = scratchEnd = 0;
    scratchShown = 0;
    UpdateScratchpadOutput();
  }
  entryError = 0;
  activeField = field;
  activeVariant = activeVariantCopy = variant;
  freeEntryKind = 0;
  freeEntryMask[0] = '\0';
  pulseLatch = 0;
  values[0] = values[1] = 0;
  valuesPresent = 0;
  toggleState[1] = 0;
}

// Restarting the timer gives the new state a full blink period before Update toggles it.
void SMcdu::SetEntryError(int state) {
  entryError = state;
  blinkTimer = 0;
  DrawScratchpad();
}

// Number and text pairs are both stored, and the field's format kind decides in DrawFieldEntry
// which pair is shown. Null texts become empty ones.
void SMcdu::SetEntryValues(int first, int second, const char* firstText, const char* secondText) {
  values[0] = first;
  values[1] = second;
  TextCopy(valueTexts[0], firstText ? firstText : "");
  TextCopy(valueTexts[1], secondText ? secondText : "");
  valuesPresent = 1;
}

// There is one event slot, so a later letter in the same frame replaces an earlier one. Callers
// rely on this to turn an 'F' or 'L' into another result.
void SMcdu::PostKey(char letter) { block.keyEvent = letter; }

// Turns the typed characters into the text ValidateEntry expects, adding the sign that was chosen
// by toggle and not typed. Without a shown scratchpad and an active field it does nothing.
void SMcdu::AcceptFieldEntry() {
  if (!scratchShown || !activeField) return;
  const CduFormatKind fk = EntryKind();
  // The field's kind names the entry it takes: a text any text, the others
  // the entry kind of the same number.
  CduLineKeyRecord entryRecord{};
  const int number = KindByte(fk);
  entryRecord.entryKind = fk == CduFormatKind::Text ? KindByte(CduEntryKind::Text)
                          : number >= KindByte(CduFormatKind::SmallInteger) && number < kCduFormatKinds
                              ? static_cast<uint8_t>(number)
                              : 0;
  char text[64] = {};
  const bool negativeToggle = slashToggleOn && toggleState[0] == 1;
  if (fk == CduFormatKind::Text && slashToggleOn) {
    text[0] = SlashCharacter();
  } else if (fk == CduFormatKind::Integer) {
    // With sign option 3 the number is negative unless the toggle stands at 1, so an undecided
    // sign also counts as minus here.
    const bool negative =
        (Is(CduType::MaskedZeros) && signOption == 3 && signToggle[0] != 1) || negativeToggle;
    std::snprintf(text, sizeof text, "%s%s", negative ? "-" : "", scratchText);
  } else if (fk == CduFormatKind::Real) {
    char masked[32];
    // The mask is applied and the result trimmed before the sign goes in front, so the sign takes
    // no position of the mask.
    FormatEntryMask(activeField->mask[activeVariant], fk, masked);
    TrimEntryText(masked);
    std::snprintf(text, sizeof text, "%s%s", signToggle[1] == -1 || negativeToggle ? "-" : "", masked);
  } else {
    TextCopy(text, scratchText);
  }
  const uint8_t result = ValidateEntry(&entryRecord, text, reinterpret_cast<uint8_t*>(block.entryText));
  block.validation = result;
  // Results 0 and 99 mean that the entry was not taken; other values post 'S'.
  if (result != 0 && result != 99) {
    PostKey('S');
    toggleState[1] = 0;
  } else if (Traits().maskedEntry) {
    PostKey('E');
    // InFieldRules14 looks at this flag: the next CLR then drops the typed text and posts function
    // 18.
    acceptedPending = 1;
    entryError = 0;
  } else {
    PostKey('N');
    SetEntryError(1);
  }
}

// An active field takes precedence over the free area. Unlike AcceptFieldEntry, the free path
// posts 'N' on a refusal without starting the error blink.
void SMcdu::AcceptFreeEntry() {
  if (!scratchShown) return;
  if (activeField) {
    AcceptFieldEntry();
    return;
  }
  CduLineKeyRecord entryRecord{};
  entryRecord.entryKind = static_cast<uint8_t>(freeEntryKind);
  char text[64] = {};
  if (EntryKind() == CduFormatKind::Real) {
    FormatEntryMask(freeEntryMask, CduFormatKind::Real, text);
    TrimEntryText(text);
  } else {
    TextCopy(text, scratchText);
  }
  const uint8_t result = ValidateEntry(&entryRecord, text, reinterpret_cast<uint8_t*>(block.entryText));
  block.validation = result;
  PostKey(result != 0 && result != 99 ? 'S' : 'N');
}

void SMcdu::AcceptEntryOnKey() {
  if (scratchShown && activeField) AcceptFieldEntry();
}

// Draws one of the two stored values while Update alternates cursorPhase: phase 1 shows the first,
// other phases the second. Kinds other than text and integer draw nothing.
void SMcdu::DrawFieldEntry() {
  if (!Is(CduType::MaskedCells) || !activeField) return;
  const CduTagRecord& f = *activeField;
  const int v = activeVariant;
  const int width = std::min<int>(f.width, kCduPlaneColumns);
  if (width <= 0) return;
  uint8_t attrs[kCduPlaneColumns];
  std::fill(attrs, attrs + kCduPlaneColumns,
            static_cast<uint8_t>(ChosenColour(f.colour[v]) + (f.attributes[v] & kCduLarge)));
  char text[64] = {};
  const int which = cursorPhase == 1 ? 0 : 1;
  if (FormatKindOf(f.formatKind[v]) == CduFormatKind::Text) {
    TextCopy(text, valueTexts[which]);
    LowerToSmallFont(text, attrs, width);
  } else if (FormatKindOf(f.formatKind[v]) == CduFormatKind::Integer) {
    if (values[which] == kCduNoValue) {
      // A missing number fills the field with underscores. The width was limited to the plane's
      // columns above, which bounds this write.
      std::memset(text, '_', width);
      text[width] = '\0';
    } else {
      std::snprintf(text, sizeof text, "%d", values[which]);
    }
    // The mask's fixed characters are laid over after alignment, because their columns must match
    // the aligned digits; justification then moves the combined text.
    AlignOnDecimalPoint(text, f.mask[v], width, f.flags[v]);
    OverlayMaskText(text, f.staticText[v], width);
  } else {
    return;
  }
  ApplyJustification(text, attrs, f.justification[v], width);
  char cells[kCduPlaneColumns] = {};
  std::copy_n(text, std::min<size_t>(std::strlen(text), width), cells);
  ScreenCommand(6, cells, attrs, f.row, f.column, f.column + width);
}

// Kind 0 closes the area and other kinds open it. Opening stores the geometry after clamping it to
// the plane, so callers may pass values outside it.
void SMcdu::StartFreeEntry(int kind, int row, int column, int width, int value, const char* mask) {
  freeEntryKind = kind;
  freeEntryValue = static_cast<uint8_t>(value);
  TextCopy(freeEntryMask, mask ? mask : "");
  if (kind == 0) {
    // The test for activeField keeps closing a free area from ending an entry that belongs to a
    // field.
    if (scratchShown && Traits().inField && !activeField) {
      ScratchpadCommand(4, nullptr);
      scratchShown = 0;
    }
    return;
  }
  scratchRow = static_cast<uint8_t>(std::clamp(row, 0, kCduPlaneRows - 1));
  scratchColumn = static_cast<uint8_t>(std::clamp(column, 0, kCduPlaneColumns - 1));
  // The limit depends on the already clamped column, so the area cannot run past the last column.
  scratchWidth = static_cast<uint8_t>(std::clamp(width, 0, std::min(24, kCduPlaneColumns - scratchColumn)));
  scratchEnd = static_cast<uint8_t>(scratchColumn + scratchWidth);
  entryLength = scratchWidth;
  scratchShown = 1;
}

// The value given to StartFreeEntry is read as a justification here; anything but centre or right
// counts as left.
int SMcdu::FreeEntryJustification() const {
  const int j = freeEntryValue;
  return j == kCduJustifyCentre || j == kCduJustifyRight ? j : kCduJustifyLeft;
}

void SMcdu::SetEntryOption1(bool on) { entryOption[0] = on; }
void SMcdu::SetEntryOption2(bool on) { entryOption[1] = on; }
void SMcdu::SetEntryOption3(bool on) { entryOption[2] = on; }
void SMcdu::SetEntryOption4(bool on) { entryOption[3] = on; }
void SMcdu::SetBlinkSuppress(bool on) { blinkSuppress = on; }

// State 1 belongs to the first key and 2 to the second. InFieldRules17 switches between them while
// the scratchpad is empty.
void SMcdu::SetSlashToggle(bool on, uint8_t firstKey, uint8_t secondKey, int reference, int state) {
  slashToggleOn = on;
  slashKeys[0] = firstKey;
  slashKeys[1] = secondKey;
  slashReference = reference;
  toggleState[0] = state;
}

void SMcdu::SetSignToggle(int option) { signOption = static_cast<uint8_t>(std::clamp(option, 0, 3)); }

void SMcdu::SetLabelledEntry(bool on, const char* label, int reference, int gap) {
  labelledEntry = on;
  TextCopy(labelText, label ? label : "");
  labelReference = reference;
  labelGap = gap;
}

void SMcdu::SetToggleText(int state, int number) {
  toggleState[2] = state;
  toggleNumber = number;
}

bool SMcdu::GetSlashToggle() const { return slashToggleOn != 0; }

int SMcdu::GetToggleState() const { return toggleState[0]; }
