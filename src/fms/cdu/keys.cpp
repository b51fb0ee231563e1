// The frame step and the interpretation of key codes.
#include <cmath>
#include <cstring>

#include "exec/fixed_text.h"
#include "fms/cdu/smcdu.h"

namespace {

// Periods of the entry-error blink and of the type-14 cursor, and how close to
// 0 the type-18 message timer counts as run out (see docs/formats/cdu-pages.md).
constexpr float kBlinkPeriod = 0.5f;       // s
constexpr float kCursorPeriod = 0.5f;      // s
constexpr float kTimerTolerance = 0.001f;  // s
// Fixed entry texts of the N, Y and S shortcuts (entry options 1 and 2).
constexpr const char* kShortcutNo = "N";
constexpr const char* kShortcutYes = "Y";
constexpr const char* kShortcutSouth = "S";

constexpr int kCodeClr = 69;
constexpr int kCodeClearAll = 70;

// Letters are code minus 39 counted from A, so 40 is A, 53 is N and 65 is Z.
bool IsLetter(int code) { return code >= 40 && code <= 65; }
// Leaves out 67, 69 and 70, which edit or clear and do not add a character.
bool IsTypingKey(int code) { return (code >= 28 && code <= 66) || code == 68 || code == 71; }
// Codes that name a key: 1-71 and 75-104.
bool IsKeyCode(int code) { return (code >= 1 && code <= 71) || (code >= 75 && code <= 104); }

}  // namespace

// Runs once per frame: it advances the blink timers, resets the key event, then handles the start
// page, the message timer and the tag changes. Nothing happens before loading is done.
void SMcdu::Update() {
  if (!loaded) return;
  blinkTimer += frameTime;
  if (blinkTimer > kBlinkPeriod) {
    blinkTimer = 0;
    if (scratchShown && entryError) {
      // The error alternates between 1 and 2 and stays non-zero, so the blink does not end the
      // error state.
      entryError = entryError == 1 ? 2 : 1;
      DrawScratchpad();
    }
  }
  if (Is(CduType::MaskedCells)) {
    cursorTimer += frameTime;
    if (cursorTimer > kCursorPeriod) {
      cursorTimer = 0;
      // The stored values alternate just while nothing is typed; the first character stops the
      // exchange and returns the phase to 0.
      if (scratchShown && activeField && valuesPresent && !scratchText[0]) {
        cursorPhase = cursorPhase == 1 ? 2 : 1;
        DrawFieldEntry();
      } else {
        cursorPhase = 0;
      }
    }
  }
  // A key event posted after this line lasts until the next frame's Update, so a reader has to
  // fetch it before then.
  block.keyEvent = 'N';
  block.functionNumber = 0;
  if (entryLength == 0) entryLength = 24;
  if (startPending) {
    SelectPage(startPage);
    startPending = 0;
    // The frame that selects the start page ends here, so messages and tag changes wait for the
    // next one.
    return;
  }
  if (Is(CduType::MessageRow)) {
    // While time is left it counts down and is held at 0. A later frame then finds it within the
    // tolerance and issues the message command, except for the first message id.
    if (std::fabs(messageTimer) > kTimerTolerance) {
      messageTimer -= frameTime;
      if (messageTimer < 0) messageTimer = 0;
    } else if (shownMessage && shownMessage != kCduFirstMessageId) {
      EditMessages(2, 4, nullptr);
    }
  }
  ProcessTagChanges();
}

void SMcdu::HandleKeyIfAny(int code) {
  if (code != 0) HandleKey(code);
}

// Handles a key in three stages: message queues react first, the in-field rules may swallow or
// translate the code, and what remains is sent to its handler.
void SMcdu::HandleKey(int code) {
  if (!IsKeyCode(code)) return;
  const int q = ShownQueue();
  if (q >= 0 && IsTypingKey(code)) {
    // Flag 2 of the shown queue clears the scratchpad before typing. The loop then looks at all
    // three queues, not just the shown one, and acts on the non-empty ones with flag 1.
    if (queueFlags[q] & 2) ScratchpadCommand(4, nullptr);
    for (int i = 0; i < 3; ++i)
      if ((queueFlags[i] & 1) && queues[i].count) EditMessages(4 + i, 0, nullptr);
  }
  // Flag 4 does the same for line and function keys, but for the shown queue alone.
  if (q >= 0 && code <= 27 && (queueFlags[q] & 4)) EditMessages(4 + q, 0, nullptr);
  // The rules receive the code by reference: they may rewrite it and return false, and the
  // dispatch below then sees the new key.
  if (Traits().inField && InFieldRules(code)) return;

  // The ranges can be tested by upper bound because IsKeyCode already dropped 72 to 74. Code 13
  // becomes function 1, 28 becomes digit 1, 71 becomes 44 for '+', and 75 becomes function 16, or
  // 1 on types with a message row.
  if (code >= 1 && code <= 12)
    HandleLineKey(code);
  else if (code <= 27)
    HandleFunctionKey(code - 12);
  else if (code <= 39 || code == 71)
    HandleDigitKey(code - 27);
  else if (code <= 70)
    HandleLetterKey(code - 39);
  else if (code >= 75 && code <= 104)
    HandleFunctionKey(Is(CduType::MessageRow) ? code - 74 : code - 59);
}

namespace {

// Sign-toggle options 1 and 2 of types 14 and 13: digit keys stand for the
// letters of a two-way choice (7 L, 9 R; 4 W, 6 E). Option 1 lets only those
// and the function keys and CLR through; true ends the key.
bool ChoiceKey(int option, int& code) {
  if (option == 1) {
    const bool passes = code == kCodeClr || (code >= 13 && code <= 27) || (code >= 75 && code <= 105);
    // Digits are code minus 27 and letters code minus 39: 34 is 7 and becomes 51, the twelfth
    // letter L, while 36 is 9 and becomes 57, R.
    if (code == 34)
      code = 51;
    else if (code == 36)
      code = 57;
    else if (!passes)
      return true;
  } else {
    // Here 31 is 4 and becomes 62, W, and 33 is 6 and becomes 44, E. Other keys go on unchanged.
    if (code == 31)
      code = 62;
    else if (code == 33)
      code = 44;
  }
  return false;
}

}  // namespace

// At most one rule set applies, taken in this order. True means that the key is finished; false
// lets HandleKey dispatch the possibly changed code.
bool SMcdu::InFieldRules(int& code) {
  if (Traits().markedEntryFields) return InFieldRules17(code);
  if (Is(CduType::MaskedCells)) return InFieldRules14(code);
  if (Is(CduType::MaskedZeros)) return InFieldRules13(code);
  return false;
}

// Order matters here: shortcuts and the enter key come first, then the rules by format kind, then
// the slash toggle, and last CLR on an empty scratchpad.
bool SMcdu::InFieldRules17(int& code) {
  const CduFormatKind kind = EntryKind();
  const bool empty = !scratchText[0];
  // A shortcut writes its fixed text straight into the block and posts 'S' without going through
  // ValidateEntry.
  auto shortcut = [&](const char* text) {
    TextCopy(block.entryText, text);
    PostKey('S');
    return true;
  };
  if (entryOption[0] && code == 53) return shortcut(kShortcutNo);
  if (entryOption[0] && code == 64) return shortcut(kShortcutYes);
  if (entryOption[1] && code == 58) return shortcut(kShortcutSouth);
  // From here on code 75 acts as CLR while an entry is open without an error; otherwise it keeps
  // its function number.
  if (code == 75 && scratchShown && !entryError) code = kCodeClr;
  if (code == 27 && scratchShown) {
    // An accepted entry keeps its 'S'; only an empty scratchpad posts the key.
    if (!empty) {
      AcceptFieldEntry();
      return true;
    }
    // A one-character text field also delivers its toggle as text, '-' for state 1 and a blank
    // otherwise, although nothing was typed.
    if (activeField && kind == CduFormatKind::Text && activeField->entryWidth[activeVariant] == 1)
      TextCopy(block.entryText, slashToggleOn && toggleState[0] == 1 ? "-" : " ");
    PostKey('F');
    block.functionNumber = 15;
    return true;
  }
  if (activeField && kind == CduFormatKind::Toggle && (empty || entryError)) {
    // A choice key after a refused entry first clears the error and the old text, so the steps
    // below treat it as a fresh choice.
    if (Is(CduType::MarkedFieldsBlanking) && entryError &&
        (code == 51 || code == 57 || (code == 76 && toggleState[1] == 0 && toggleState[2] == 0))) {
      entryError = 0;
      scratchText[0] = '\0';
      toggleState[1] = toggleState[2] = 0;
    }
    if (Is(CduType::MarkedFieldsBlanking) && (code == 51 || code == 57)) {
      toggleState[1] = toggleState[2] = code == 51 ? 1 : 2;
      DrawScratchpad();
      return true;
    }
    if (code == 76) {
      // Code 76 flips between 1 and 2 and goes to 2 from an unset state.
      const int s = toggleState[2];
      if (entryError)
        toggleState[2] = s == 1 ? 2 : s == 2 ? 1 : 2;
      else
        toggleState[2] = s == 2 ? 1 : 2;
      DrawScratchpad();
      return true;
    }
    // Other letters are swallowed, since this field takes a choice and no typed letters.
    if (IsLetter(code)) return true;
  }
  // The hemisphere is set before the first digit: 53 and 58 are N and S, 44 and 62 are E and W.
  // Code 76 flips a hemisphere already set, but chooses none while it is 0.
  if (activeField && (kind == CduFormatKind::Latitude || kind == CduFormatKind::Longitude) && empty) {
    const bool lat = kind == CduFormatKind::Latitude;
    const int i = lat ? 0 : 1;
    const int h = hemisphere[i];
    const int plus = lat ? 53 : 44, minus = lat ? 58 : 62;
    if (code == plus || (code == 76 && h == -1)) {
      hemisphere[i] = 1;
      DrawScratchpad();
      return true;
    }
    if (code == minus || (code == 76 && h == 1)) {
      hemisphere[i] = -1;
      DrawScratchpad();
      return true;
    }
    if (IsLetter(code)) return true;
  }
  if (activeField && kind == CduFormatKind::Date && IsLetter(code)) return true;
  if (slashToggleOn && empty && (IsLetter(code) || code == 76)) {
    const int s = toggleState[0];
    if (code == 76)
      toggleState[0] = s == 1 ? 2 : 1;
    else if (code == slashKeys[0] && s == 2)
      toggleState[0] = 1;
    else if (code == slashKeys[1] && s == 1)
      toggleState[0] = 2;
    else
      return false;
    DrawScratchpad();
    return true;
  }
  if (code == kCodeClr && empty) {
    PostKey('F');
    block.functionNumber = 16;
    return true;
  }
  return false;
}

// Without letter keys for the hemisphere, digits serve as arrows here. The pending flag is tested
// first, because CLR then has to drop the whole entry and not one character.
bool SMcdu::InFieldRules14(int& code) {
  const CduFormatKind kind = EntryKind();
  const bool empty = !scratchText[0];
  if (code == kCodeClr && acceptedPending) {
    PostKey('F');
    block.functionNumber = 18;
    scratchText[0] = '\0';
    block.scratchpadLength = 0;
    hemisphere[0] = hemisphere[1] = 0;
    DrawScratchpad();
    acceptedPending = 0;
    return true;
  }
  // Code 78 accepts whatever is typed. AcceptFreeEntry passes on to the field if one is active, so
  // both kinds of entry share this key.
  if (code == 78 && scratchShown && !empty) {
    AcceptFreeEntry();
    return true;
  }
  if (signOption && activeField && kind == CduFormatKind::Text) {
    if (signOption == 1 || signOption == 2) {
      if (ChoiceKey(signOption, code)) return true;
    } else if (signOption == 3) {
      // Digit 2 becomes the plus key and digit 8 the minus key.
      if (code == 29)
        code = 71;
      else if (code == 35)
        code = 39;
    }
  }
  if ((kind == CduFormatKind::Date || kind == CduFormatKind::Real) && IsLetter(code)) return true;
  if ((kind == CduFormatKind::Latitude || kind == CduFormatKind::Longitude) && empty) {
    const int i = kind == CduFormatKind::Latitude ? 0 : 1;
    // Once the hemisphere is chosen, digits pass on to the scratchpad, letters are dropped and CLR
    // undoes the choice.
    if (hemisphere[i] != 0) {
      if (IsLetter(code)) return true;
      if (code == kCodeClr) {
        hemisphere[i] = 0;
        block.scratchpadLength = 0;
        return true;
      }
    } else {
      // For a latitude 2 means north and 8 south; for a longitude 6 means east and 4 west.
      const int north = kind == CduFormatKind::Latitude ? 29 : 33,
                south = kind == CduFormatKind::Latitude ? 35 : 31;
      if (code == north || code == south) {
        hemisphere[i] = code == north ? 1 : -1;
        // The chosen hemisphere counts as one character although scratchText is still empty.
        block.scratchpadLength = 1;
        return true;
      }
      // These digits are dropped until a hemisphere is chosen, so a leading 1 is not typed by
      // mistake.
      if (code == 28 || (code >= 30 && code <= 34) || code == 36 || code == 38) return true;
    }
  }
  if ((code == kCodeClr || code == kCodeClearAll) && empty) {
    PostKey('F');
    block.functionNumber = 18;
    return true;
  }
  return false;
}

bool SMcdu::InFieldRules13(int& code) {
  const CduFormatKind kind = EntryKind();
  const bool empty = !scratchText[0];
  // Code 22 never reaches HandleFunctionKey from here: it accepts typed text, or posts function 11
  // when there is nothing to accept.
  if (code == 22) {
    if (scratchShown && !empty) {
      AcceptEntryOnKey();
    } else {
      PostKey('F');
      block.functionNumber = 11;
    }
    return true;
  }
  if (signOption && activeField && kind == CduFormatKind::Integer) {
    if (signOption == 1 || signOption == 2) {
      if (ChoiceKey(signOption, code)) return true;
    } else if (signOption == 3 && empty) {
      const int i = kind == CduFormatKind::Integer ? 0 : 1;
      if (signToggle[i] == 0) {
        // Digit 7 stands for minus and 9 for plus. Until one is pressed, line keys 1 to 6,
        // function keys and CLR pass and other keys are swallowed.
        if (code == 34 || code == 36) {
          signToggle[i] = code == 34 ? -1 : 1;
          DrawScratchpad();
          return true;
        }
        const bool passes = (code >= 1 && code <= 6) || (code >= 13 && code <= 27) ||
                            (code >= 75 && code <= 104) || code == kCodeClr;
        if (!passes) return true;
      }
    }
  }
  if ((code == kCodeClr || code == kCodeClearAll) && empty) {
    // CLR works in two stages: the first press withdraws the sign and shows the error state, the
    // next one posts function 10.
    if (signToggle[0] || signToggle[1]) {
      signToggle[0] = signToggle[1] = 0;
      SetEntryError(1);
    } else {
      PostKey('F');
      block.functionNumber = 10;
    }
    return true;
  }
  return false;
}

// Maps the key to a character or a scratchpad command: 1 adds a character, and 2, 3 and 4 come
// from keys 28, 30 and 31. Other numbers are ignored.
void SMcdu::HandleLetterKey(int n) {
  char ch[2] = {};
  int command = 1;
  const bool empty = !scratchText[0];
  if (n >= 1 && n <= 26)
    ch[0] = static_cast<char>('A' + n - 1);
  else if (n == 27)
    ch[0] = ' ';
  else if (n == 29)
    ch[0] = '/';
  else if (n == 28) {
    if (Is(CduType::ConstraintsHigh) && !empty) return;
    command = 2;
  } else if (n == 30) {
    // CLR gives command 2 on types that allow it when neither a message nor text is present; in
    // other cases it gives command 3.
    command = Traits().clrDeletes && !shownMessage && empty ? 2 : 3;
  } else if (n == 31) {
    command = 4;
  } else {
    return;
  }
  if (Is(CduType::InsertCursor) && command == 2 && !empty) {
    // The scratchpad is known to hold text here, so len - 1 is a valid index. With an insert
    // position or a trailing '-', command 2 is replaced by 4, the one the clear-all key uses.
    const size_t len = std::strlen(scratchText);
    if (insertPosition || scratchText[len - 1] == '-') command = 4;
  }
  ScratchpadCommand(command, ch);
}

void SMcdu::HandleDigitKey(int n) {
  char ch[2] = {};
  if (n >= 1 && n <= 9)
    ch[0] = static_cast<char>('0' + n);
  else if (n == 10)
    ch[0] = '.';
  else if (n == 11)
    ch[0] = '0';
  else if (n == 44)
    ch[0] = '+';
  else if (n == 12) {
    const size_t len = std::strlen(scratchText);
    // On types that flip signs, a second press changes the sign just typed: '-' becomes '+' and
    // then '-' again. Since scratchText was edited directly, command 6 follows in place of command
    // 1.
    if (Traits().flipsSign && len && (scratchText[len - 1] == '-' || scratchText[len - 1] == '+')) {
      scratchText[len - 1] = scratchText[len - 1] == '-' ? '+' : '-';
      ScratchpadCommand(6, nullptr);
      return;
    }
    ch[0] = '-';
  } else {
    return;
  }
  ScratchpadCommand(1, ch);
}

namespace {

// A page-list condition holds while the condition tag's type byte equals the value.
bool ConditionHolds(const SMcdu& c, int16_t tag, uint8_t value) {
  // Tag 0 means no condition. A tag without an entry fails the condition, so a page or link
  // depending on it is not chosen.
  if (tag == 0) return true;
  const uint8_t* entry = c.TagEntry(tag);
  return entry && entry[0] == value;
}

}  // namespace

// The 'F' event is posted first and taken back with 'N' if the key turns out to move the insert
// position; otherwise it also looks for a page bound to the function.
void SMcdu::HandleFunctionKey(int f) {
  PostKey('F');
  block.functionNumber = static_cast<uint8_t>(f);
  if (Is(CduType::InsertCursor)) {
    const int q = ShownQueue();
    // Flag 8 of the shown queue keeps the insert position from moving while its message is up.
    const bool blocks = q >= 0 && (queueFlags[q] & 8);
    const size_t len = std::strlen(scratchText);
    if (!blocks && (insertPosition || (len && scratchText[len - 1] == '-'))) {
      bool handled = true;
      if (f == 4 && insertPosition)
        insertPosition = static_cast<size_t>(insertPosition) + 1 > len ? 0 : insertPosition + 1;
      else if (f == 3 && insertPosition > 1)
        --insertPosition;
      else if (f == 3 && !insertPosition) {
        // A trailing '-' is given up to start inserting: "ABC-" becomes "ABC" with position 3.
        scratchText[len - 1] = '\0';
        insertPosition = static_cast<uint8_t>(len - 1);
      } else
        handled = false;
      if (handled) {
        ScratchpadCommand(6, nullptr);
        PostKey('N');
        return;
      }
    }
  }
  if (!pages) return;
  // The loop runs on after a match, so if several pages qualify they are selected in table order,
  // unlike the links in HandleLineKey, where the first match ends the search.
  for (int i = 0; i < pageCount; ++i) {
    const CduPageRecord& p = pages[i];
    if (p.functionNumber != f || !ConditionHolds(*this, p.conditionTag, p.conditionValue)) continue;
    SelectPage(i);
    blankCountdown = blankStart;
  }
}

// Tries the meanings of a line key in order: a link to another page, an answer to the first
// message, an entry from the scratchpad or message, and last a copy of the field into the
// scratchpad.
void SMcdu::HandleLineKey(int k) {
  if (k < 1 || k > kCduLineKeys || !pages || currentPage >= pageCount) return;
  PostKey('L');
  block.lineKey = static_cast<uint8_t>(k);
  // Page index and key are packed into one number: page 3 with key 5 gives 304.
  block.lineKeyCode = static_cast<int16_t>(currentPage * 100 + k - 1);
  if (blankEnabled && !Is(CduType::MarkedFieldsBlanking)) blankCountdown = blankStart;

  for (int i = 0; i < pageCount; ++i) {
    const CduPageRecord& p = pages[i];
    for (int l = 0; l < p.linkCount; ++l) {
      const CduPageLink& link = p.links[l];
      // The first byte of pageName is compared as a page index, not as a letter.
      if (link.lineKey != k || static_cast<uint8_t>(link.pageName[0]) != currentPage) continue;
      if (!ConditionHolds(*this, link.conditionTag, link.conditionValue)) continue;
      SelectPage(i);
      return;
    }
  }

  const CduPageRecord& page = pages[currentPage];
  const CduLineKeyRecord& key = page.lineKeys[k - 1];
  const bool ownMessages = Traits().narrowScratchpad;
  // With the first message shown, a key that carries the delete code posts 'D'. Elsewhere types
  // without a message row refuse with 'N', while types with one keep 'L' and go on below.
  if (shownMessage == kCduFirstMessageId) {
    if (key.deleteCode == kCduDeleteCode) {
      PostKey('D');
      if (blankEnabled) ScreenCommand(7, nullptr, nullptr, 0, 0, 0);
    } else if (!Is(CduType::MessageRow)) {
      PostKey('N');
      if (ownMessages)
        EditMessages(1, 13, nullptr);
      else if (!Is(CduType::ClearDeletes))
        EditMessages(2, kCduFirstMessageId, nullptr);
    }
    if (block.keyEvent != 'L') return;
  }

  // Flag 1 marks a message whose text may itself be entered. Other messages stop the key here when
  // messageBlocksEntry is set.
  const bool selectable = ValidMessage(shownMessage) && (messageFlags[shownMessage] & 1);
  if (messageBlocksEntry && !selectable) return;
  const int q = ShownQueue();
  // The newest text of the shown queue is taken; typed characters still win over it further down.
  const char* messageText = selectable && q >= 0 ? queues[q].texts[queues[q].count - 1] : "";
  if (scratchText[0] || messageText[0]) {
    if (key.entryKind == 0) {
      if (ownMessages) {
        EditMessages(1, 13, nullptr);
        PostKey('N');
      }
      return;
    }
    // Inserting ends before the text is used, and command 6 lets the scratchpad follow the change.
    if (insertPosition) {
      insertPosition = 0;
      ScratchpadCommand(6, nullptr);
    }
    char text[kCduValueRecordSize];
    TextCopy(text, scratchText[0] ? scratchText : messageText);
    const uint8_t result = ValidateEntry(&key, text, reinterpret_cast<uint8_t*>(block.entryText));
    block.validation = result;
    // Both 0 and 99 refuse the entry; 99 has its own message, 12, on the types with their own
    // messages, and 11 serves otherwise.
    if (result == 0 || result == 99) {
      PostKey('N');
      EditMessages(1, result == 99 && ownMessages ? 12 : 11, nullptr);
    } else {
      PostKey('S');
      if (blankEnabled) ScreenCommand(7, nullptr, nullptr, 0, 0, 0);
    }
    return;
  }

  // Each line key covers a data row and the row above it. Keys 2 and 8 both give row 4, and the
  // side tells them apart.
  const int row = k <= 6 ? 2 * k : 2 * k - 12;
  const int side = k <= 6 ? 1 : 2;
  for (int i = 0; i < page.tagCount; ++i) {
    const CduTagRecord& f = page.tags[i];
    if (f.tag == 0 || (f.row != row && f.row != row - 1)) continue;
    const uint8_t* entry = TagEntry(f.tag);
    if (!entry) continue;
    // The tag's type byte selects the field's variant, and with it the flags whose lowest two bits
    // name the side.
    const int v = entry[0];
    if (v > 5) return;
    if ((f.flags[v] & 3) == side) CopyFieldToScratchpad(f, v);
  }
}
