// The scratchpad line: typing, DEL and CLR, its drawing with the shown
// message, and what may be typed into an in-place entry.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "exec/fixed_text.h"
#include "fms/cdu/cdu_markers.h"
#include "fms/cdu/smcdu.h"

namespace {

// Keeps the typed text as a zero-terminated string of at most 24 characters, edits it by numbered
// commands and draws either it or a queued message into the screen planes. A command changes
// scratchText, redraws through ScreenCommand and then refreshes the output block. DrawScratchpad
// chooses between message and text and leaves its choice in shownMessage and messageBlocksEntry,
// which later commands read; while entryOverMessage is set, the typed text hides the queues. For
// in-field types a typed character must first pass CheckEntryComplete, and LayIntoMask spreads a
// text over a field's mask.
int Length(const char* s) { return static_cast<int>(strnlen(s, 24)); }

// Letter of a letter key code (40-65), else a blank.
char KeyLetter(int code) { return code >= 40 && code <= 65 ? static_cast<char>('A' + code - 40) : ' '; }

}  // namespace

void SMcdu::ResetScratchpadAttributes() {
  // 80 is 16 + 64, the same two bits FillAttributes adds for its style 3.
  const uint8_t a = static_cast<uint8_t>(ChosenColour(messageColour) + (inField ? 80 : 16));
  std::fill(scratchAttributes, scratchAttributes + sizeof scratchAttributes, a);
}

void SMcdu::UpdateScratchpadOutput() {
  block.scratchpadLength = Length(scratchText);
  if (Traits().inField) {
    TextCopy(block.entryText, scratchText);
    if (Is(CduType::MaskedZeros)) TextCopy(block.entryRaw, scratchText);
  }
}

void SMcdu::ScratchpadCommand(int command, const char* text) {
  // With the scratchpad hidden a command neither edits the text nor refreshes the output block.
  if (!scratchShown) return;
  // Queue flags 3 and 4 together: the shown message cannot be typed over.
  const int shownQueue = ShownQueue();
  const bool locked = shownQueue >= 0 && (queueFlags[shownQueue] & 24) == 24;
  int n = Length(scratchText);
  switch (command) {
    case 1: {
      const char ch = text ? text[0] : '\0';
      if (!ch) break;
      if (Is(CduType::MessageRow) && shownMessage) EditMessages(2, 4, nullptr);
      if (!CheckEntryComplete(ch)) break;
      // Measured again because CheckEntryComplete empties scratchText when the new character
      // replaces an entry in error.
      n = Length(scratchText);
      // scratchText has 25 bytes, so 24 characters is the ceiling whatever entryLength says; the
      // last byte is for the closing zero.
      if (locked || n >= entryLength || n >= 24) break;
      copiedValue = 0;
      const bool wasShown = shownMessage != 0;
      const bool inserting = insertPosition != 0;
      if (inserting) {
        const int at = std::min<int>(insertPosition - 1, n);
        // The count includes the closing zero. With "ABCD" and insertPosition 3, at is 2, "CD" and
        // its zero move up one place, and typing X gives "ABXCD" with the position now 4.
        std::memmove(scratchText + at + 1, scratchText + at, n - at + 1);
        scratchText[at] = ch;
        ++insertPosition;
      } else {
        scratchText[n] = ch;
        scratchText[n + 1] = '\0';
      }
      if (wasShown || inserting) {
        // Set before the redraw, since DrawScratchpad would otherwise pick the queued message
        // again. The whole line is drawn because message cells or shifted characters are still on
        // the row.
        entryOverMessage = 1;
        shownMessage = 0;
        DrawScratchpad();
      } else if (!Traits().inField) {
        // A plain append touches one new cell only, so the rest of the line needs no redraw.
        ScreenCommand(6, &ch, scratchAttributes, scratchRow, scratchColumn + n, scratchColumn + n + 1);
      } else {
        DrawScratchpad();
      }
      break;
    }
    case 2:
      if (locked) break;
      if (Is(CduType::MessageRow)) scratchText[0] = '\0';
      EditMessages(1, kCduFirstMessageId, nullptr);
      copiedValue = 0;
      break;
    case 3:
      copiedValue = 0;
      // A shown message is dealt with before the text: this branch removes no typed character.
      if (shownMessage) {
        EditMessages(2, 4, nullptr);
      } else if (n > 0) {
        if (!insertPosition) {
          scratchText[n - 1] = '\0';
          if (Traits().inField)
            DrawScratchpad();
          else
            ScreenCommand(5, nullptr, nullptr, scratchRow, scratchColumn + n - 1, scratchColumn + n);
        } else if (n > 1) {
          // Removes the character at the insert position. With "ABCD" and position 2, "CD" and its
          // zero move down over B, leaving "ACD". A single remaining character is not removed
          // while inserting, because of the n > 1 test above.
          const int at = std::min<int>(insertPosition - 1, n - 1);
          std::memmove(scratchText + at, scratchText + at + 1, n - at);
          // Removing the last character leaves nothing under the position, so typing goes back to
          // appending.
          if (insertPosition - 1 >= n - 1) insertPosition = 0;
          DrawScratchpad();
        }
        // Once the typed text is gone it no longer hides the queues, and the redraw brings back a
        // message that is still waiting.
        if (!scratchText[0] && entryOverMessage) {
          entryOverMessage = 0;
          DrawScratchpad();
        }
      }
      break;
    case 4:
      copiedValue = 0;
      scratchText[0] = '\0';
      insertPosition = 0;
      entryOverMessage = 0;
      entryError = 0;
      DrawScratchpad();
      break;
    case 5:
      if (locked) break;
      TextCopy(scratchText, std::min<size_t>(entryLength, 24) + 1, text ? text : "");
      if (shownMessage) {
        entryOverMessage = 1;
        shownMessage = 0;
      }
      // The text is stored even while a message blocks entry; only its drawing is held back.
      if (!messageBlocksEntry) DrawScratchpad();
      break;
    case 6:
      DrawScratchpad();
      break;
    default:
      // An unknown command leaves without refreshing the output block.
      return;
  }
  UpdateScratchpadOutput();
}

// Only queues tag 2; the text is cleared when ProcessTagChanges applies it as command 4.
void SMcdu::ClearScratchpad() { SetTag(2, 1, nullptr, 0); }

void SMcdu::SetScratchpad(const char* text) {
  char data[kCduTagDataSize] = {};
  TextCopy(data, sizeof data, text ? text : "");
  // The length counts the closing zero, so a shorter text also ends correctly over the bytes of a
  // longer one left in the tag entry.
  SetTag(2, 3, data, static_cast<int>(std::strlen(data)) + 1);
}

void SMcdu::DrawScratchpad() {
  if (!scratchShown) return;
  const int row = scratchRow, first = scratchColumn, width = std::min<int>(scratchWidth, 24);
  // The old contents are erased first, as the text below covers only its own length. In-field
  // types get blanks with attributes, so that an empty field still shows; the other types get
  // zeroed cells.
  if (Traits().narrowScratchpad) {
    ScreenCommand(5, nullptr, nullptr, row, first, scratchEnd);
  } else if (Traits().inField) {
    char blanks[kCduPlaneColumns];
    std::memset(blanks, ' ', sizeof blanks);
    ScreenCommand(6, blanks, scratchAttributes, row, first, first + width);
  } else if (Is(CduType::MessageRow)) {
    ScreenCommand(3, nullptr, nullptr, row, 0, 0);
    const uint8_t bracket = static_cast<uint8_t>(ChosenColour(1) + kCduLarge);
    ScreenCommand(6, "[", &bracket, row, 0, 1);
    ScreenCommand(6, "]", &bracket, row, 23, 24);
    ResetScratchpadAttributes();
  } else {
    ScreenCommand(3, nullptr, nullptr, row, 0, 0);
  }
  if (!scratchDisplay) {
    ScreenCommand(3, nullptr, nullptr, row, 0, 0);
    return;
  }

  // The first queue that holds anything wins, and its newest text is shown. Queue 3 is not looked
  // at here, as DrawMessageLine shows it on its own row.
  for (int q = 0; q < 3; ++q) {
    const CduMessageQueue& queue = queues[q];
    if (!queue.count || entryOverMessage) continue;
    const int newest = queue.count - 1;
    const int n = std::min(Length(queue.texts[newest]), width);
    ScreenCommand(6, queue.texts[newest], scratchAttributes, row, first, first + n);
    messageBlocksEntry = (queueFlags[q] & 8) ? 1 : 0;
    shownMessage = queue.ids[newest];
    SetLamps(1, shownMessage >= kCduFirstMessageId && (queueFlags[q] & 32));
    ResetScratchpadAttributes();
    return;
  }

  // Marks the insert position for this one drawing, position 3 being index 2; the reset at the end
  // takes the mark off again.
  if (insertPosition >= 1 && insertPosition <= 24) scratchAttributes[insertPosition - 1] |= kCduHighlight;
  char text[64] = {};
  if (Traits().inField) {
    // In blink phase 2 the text stays empty, so only the blanks drawn above are seen, unless
    // blinking is suppressed.
    if (entryError != 2 || blinkSuppress) ApplyEntryMask(text);
  } else {
    TextCopy(text, scratchText);
  }
  const int n = std::min(static_cast<int>(strnlen(text, sizeof text)), width);
  ScreenCommand(6, text, scratchAttributes, row, first, first + n);
  messageBlocksEntry = 0;
  shownMessage = 0;
  SetLamps(1, false);
  ResetScratchpadAttributes();
}

void SMcdu::DrawMessageLine() {
  if (!Is(CduType::MessageRow) || !scratchShown || !scratchDisplay) return;
  const int row = screenRows > 0 ? screenRows - 1 : 0;
  const CduMessageQueue& q = queues[3];
  if (q.count) {
    const int newest = q.count - 1;
    TextCopy(block.messageText, q.texts[newest]);
    block.messageId = q.ids[newest];
    const int colour = ValidMessage(q.ids[newest]) ? messages[q.ids[newest]].colour : messageColour;
    uint8_t attrs[24];
    std::fill(attrs, attrs + 24, static_cast<uint8_t>(ChosenColour(colour) + kCduLarge));
    // The zero padding wipes what a longer earlier message left on the row.
    char cells[24] = {};
    std::memcpy(cells, q.texts[newest], Length(q.texts[newest]));
    ScreenCommand(6, cells, attrs, row, 0, 24);
    ResetScratchpadAttributes();
  } else {
    block.messageText[0] = '\0';
    block.messageId = 0;
    ScreenCommand(5, nullptr, nullptr, row, 0, 24);
  }
  // Drawn after the message, and columns 20 to 23 are overwritten in both cases, so at most 20
  // characters of a message are seen.
  if (execIndicator)
    ScreenCommand(6, "EXEC", scratchAttributes, row, 20, 24);
  else
    ScreenCommand(5, nullptr, nullptr, row, 20, 24);
}

// State 1 takes the first key, any other state the second; a code outside 40-65 gives a blank.
char SMcdu::SlashCharacter() const { return KeyLetter(slashKeys[toggleState[0] == 1 ? 0 : 1]); }

CduFormatKind SMcdu::EntryKind() const {
  if (activeField && activeVariant >= 0 && activeVariant < kCduVariants)
    return FormatKindOf(activeField->formatKind[activeVariant]);
  return FormatKindOf(static_cast<uint8_t>(freeEntryKind));
}

// Tells whether ch may be added to the entry. After an entry error the old text is set aside and
// ch is judged as the first character of a new entry; if it is refused, the text and its error
// come back.
bool SMcdu::CheckEntryComplete(char ch) {
  if (!Traits().inField) return true;
  bool held = false;
  if (entryError) {
    TextCopy(heldText, scratchText);
    heldError = entryError;
    scratchText[0] = '\0';
    entryError = 0;
    held = true;
  }
  const int n = Length(scratchText);
  const char* mask = activeField ? activeField->mask[activeVariant] : freeEntryMask;
  const int maskLength = static_cast<int>(strnlen(mask, 24));
  bool ok = true;
  switch (EntryKind()) {
    case CduFormatKind::Text:
      if (slashToggleOn)
        ok = scratchWidth > 1;
      else
        ok = !entryOption[2] || (ch >= '0' && ch <= '9');
      break;
    case CduFormatKind::Integer:
      // Without a mask the width of the field is the limit.
      ok = n < (maskLength ? maskLength : scratchWidth);
      break;
    case CduFormatKind::Real:
      // Points stand in the mask and are not typed, so they take no place: "nnn.n" has 5
      // characters and accepts 4.
      ok = n < maskLength - static_cast<int>(std::count(mask, mask + maskLength, '.'));
      break;
    case CduFormatKind::Latitude:
      // The hemisphere letter cannot come first. After that the limit depends only on how many
      // characters are already there.
      if (n == 0)
        ok = ch != 'N' && ch != 'S';
      else
        ok = n < (Traits().maskedEntry                             ? 6
                  : (latitudeDigits == 12 || latitudeDigits == 14) ? 6
                  : latitudeDigits == 13                           ? 4
                                                                   : 5);
      break;
    case CduFormatKind::Longitude:
      if (n == 0)
        ok = ch != 'E' && ch != 'W';
      else
        ok = n < (Traits().maskedEntry                               ? 7
                  : (longitudeDigits == 12 || longitudeDigits == 14) ? 7
                  : longitudeDigits == 13                            ? 5
                                                                     : 6);
      break;
    case CduFormatKind::Time: {
      ok = n < (HoursMinutesOnly(entrySubKind) ? 4 : 6);
      // The first digit is the tens of the hours, so nothing above 2 can start a time.
      if (ok && n == 0 && !Traits().markedEntryFields) ok = ch == '0' || ch == '1' || ch == '2';
      break;
    }
    case CduFormatKind::Toggle:
      ok = n < 3;
      break;
    case CduFormatKind::Date:
      ok = n < 6;
      break;
    default:
      break;
  }
  if (held && !ok) {
    TextCopy(scratchText, heldText);
    entryError = heldError;
  }
  return ok;
}

void SMcdu::FormatEntryMask(const char* mask, CduFormatKind kind, char* output) const {
  LayIntoMask(scratchText, mask, kind, output);
}

// Works from right to left, so typed digits fill the lowest places first. "125" in "nnn.n" gives
// "12.5" behind one filler: a blank, '_' for MaskedCells or '0' for MaskedZeros. Source characters
// that find no place are dropped from the left. The output needs room for the mask's length and a
// zero.
void SMcdu::LayIntoMask(const char* source, const char* mask, CduFormatKind kind, char* output) const {
  const int m = mask ? static_cast<int>(strnlen(mask, 24)) : 0;
  const bool cells = Is(CduType::MaskedCells), zeros = Is(CduType::MaskedZeros);
  int left = Length(source);
  const bool empty = left == 0;
  for (int i = m - 1; i >= 0; --i) {
    const char c = mask[i];
    if ((c == 'n' || c == '0') && left > 0) {
      output[i] = source[--left];
    } else if (left > 0 || c == '.' || c == '-' || c == ':' || c == '\'' || c == '|') {
      output[i] = c;
    } else if (kind == CduFormatKind::Date && cells && (c == 'D' || c == 'M' || c == 'Y' || c == ' ')) {
      output[i] = c;
    } else if (zeros && empty && (c == 'n' || c == '0')) {
      output[i] = '-';
    } else {
      output[i] = cells ? '_' : zeros ? '0' : ' ';
    }
  }
  output[m] = '\0';
}

void SMcdu::TrimEntryText(char* text) const {
  const int n = static_cast<int>(std::strlen(text));
  int s = 0;
  while (s < n - 1 && (text[s] == ' ' || (Is(CduType::MaskedCells) && text[s] == '_'))) ++s;
  std::memmove(text, text + s, n - s + 1);
  // Runs after the leading blanks are gone, so only inner or trailing ones become zeros: " 1 5"
  // ends as "105".
  if (entryOption[3])
    for (char* p = text; *p; ++p)
      if (*p == ' ') *p = '0';
}
