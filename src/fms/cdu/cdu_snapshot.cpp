// Snapshot records of the page engine and its message queues. Only run-time
// state is saved; page definitions, tags, screen planes and the output block
// keep their contents and the page manager shows its page again afterwards.
#include "fms/cdu/cdu_snapshot.h"

#include <cstring>

#include "fms/cdu/smcdu.h"
#include "snap/snap_transfer.h"

// Saves and restores the run-time state of one page engine through a packed record. SnapState
// copies the engine's members into a CduSnapRecord, Transfer passes that record field by field to
// SNAPtransfer, and TakeSnapState copies it back and brings out-of-range entries into range.
// SMcdu::Snap runs the three in that order whether the state is being saved or restored, so one
// sequence of transfers serves both directions. The message queues move inside the record, each
// through its own Snap.
int CduMessageQueue::Snap() {
  // The 125 text bytes go first, then the 5 ids and the count: 131 bytes in all, in the reverse of
  // the declaration order. Since save and restore share this sequence, a changed order would put
  // the bytes of an existing snapshot into the wrong members.
  SNAPtransfer(texts, SNAP_BYTES, sizeof texts);
  SNAPtransfer(ids, SNAP_BYTES, sizeof ids);
  SNAPtransfer(&count, SNAP_BYTES, 1);
  // A count read from a file never runs past the five places.
  if (count > kCduQueueDepth) count = kCduQueueDepth;
  return 1;
}

namespace {

// The record is packed: its fields are moved by address, never bound to a
// reference of their own type.
void Move(void* field, int kind, size_t size) { SNAPtransfer(field, kind, static_cast<int>(size)); }

}  // namespace

// Moves all fifty numbered members once each, in an order that differs from the declaration order.
// The # numbers give a member's place in the record, not its place in the transfer. A new or moved
// line shifts everything after it, so snapshots already written would no longer match.
void CduSnapRecord::Transfer() {
  Move(&transitionAltitude, SNAP_WORD32, sizeof transitionAltitude);  // #49
  // The four option bytes are moved one at a time because they are not neighbours in the sequence:
  // 1, 2 and 3 go near the start and 0 goes last.
  Move(&entryOption[1], SNAP_FLAGS, sizeof entryOption[1]);           // #43
  Move(&entryOption[2], SNAP_FLAGS, sizeof entryOption[2]);           // #44
  Move(&blinkTimer, SNAP_FLOAT, sizeof blinkTimer);                   // #15
  Move(&entryOption[3], SNAP_FLAGS, sizeof entryOption[3]);           // #45
  Move(&pulseLatch, SNAP_INT32, sizeof pulseLatch);                   // #24
  Move(&lamps, SNAP_BYTES, sizeof lamps);                             // #46
  Move(&latitudeDigits, SNAP_INT32, sizeof latitudeDigits);           // #22
  Move(&longitudeDigits, SNAP_INT32, sizeof longitudeDigits);         // #23
  // Each queue moves its own 131 bytes and limits its count, so 655 bytes pass here, between #23
  // and #17.
  for (CduMessageQueue& q : queues) q.Snap();                         // #50
  Move(&shownMessage, SNAP_BYTES, sizeof shownMessage);               // #17
  // Element 1 goes before element 0, and the two hemisphere members further down are also
  // reversed, with #16 between them. Moving either array as one block would change the sequence.
  Move(&signToggle[1], SNAP_INT32, sizeof signToggle[1]);             // #40
  Move(&signToggle[0], SNAP_INT32, sizeof signToggle[0]);             // #39
  Move(&scratchText, SNAP_BYTES, sizeof scratchText);                 // #47
  Move(&valuesPresent, SNAP_INT32, sizeof valuesPresent);             // #29
  Move(&valueTexts[0], SNAP_BYTES, sizeof valueTexts[0]);             // #31
  Move(&valueTexts[1], SNAP_BYTES, sizeof valueTexts[1]);             // #32
  Move(&values[0], SNAP_INT32, sizeof values[0]);                     // #35
  Move(&values[1], SNAP_INT32, sizeof values[1]);                     // #36
  Move(&slashReference, SNAP_INT32, sizeof slashReference);           // #30
  Move(&cursorTimer, SNAP_FLOAT, sizeof cursorTimer);                 // #33
  Move(&cursorPhase, SNAP_INT32, sizeof cursorPhase);                 // #34
  Move(&slashKeys, SNAP_BYTES, sizeof slashKeys);                     // #26
  Move(&labelledEntry, SNAP_INT32, sizeof labelledEntry);             // #25
  Move(&labelReference, SNAP_INT32, sizeof labelReference);           // #27
  Move(&labelGap, SNAP_INT32, sizeof labelGap);                       // #28
  Move(&hemisphere[1], SNAP_INT32, sizeof hemisphere[1]);             // #38
  Move(&acceptedPending, SNAP_INT32, sizeof acceptedPending);         // #16
  Move(&hemisphere[0], SNAP_INT32, sizeof hemisphere[0]);             // #37
  Move(&messageBlocksEntry, SNAP_BYTES, sizeof messageBlocksEntry);   // #2
  Move(&insertPosition, SNAP_BYTES, sizeof insertPosition);           // #4
  Move(&scratchShown, SNAP_BYTES, sizeof scratchShown);               // #9
  Move(&copiedValue, SNAP_BYTES, sizeof copiedValue);                 // #48
  Move(&activeVariant, SNAP_INT32, sizeof activeVariant);             // #12
  Move(&entryError, SNAP_INT32, sizeof entryError);                   // #14
  Move(&freeEntryMask, SNAP_BYTES, sizeof freeEntryMask);             // #21
  Move(&freeEntryValue, SNAP_BYTES, sizeof freeEntryValue);           // #20
  Move(&activeVariantCopy, SNAP_INT32, sizeof activeVariantCopy);     // #13
  Move(&scratchWidth, SNAP_BYTES, sizeof scratchWidth);               // #7
  Move(&scratchRow, SNAP_BYTES, sizeof scratchRow);                   // #5
  Move(&entryLength, SNAP_BYTES, sizeof entryLength);                 // #18
  Move(&blinkSuppress, SNAP_INT32, sizeof blinkSuppress);             // #11
  // All 25 bytes go as one block, so the spare byte travels directly behind the 24 attributes.
  Move(&scratchAttributes, SNAP_BYTES, sizeof scratchAttributes);     // #1
  Move(&entryOverMessage, SNAP_BYTES, sizeof entryOverMessage);       // #3
  Move(&inField, SNAP_BYTES, sizeof inField);                         // #10
  Move(&scratchColumn, SNAP_BYTES, sizeof scratchColumn);             // #6
  Move(&scratchEnd, SNAP_BYTES, sizeof scratchEnd);                   // #8
  Move(&freeEntryKind, SNAP_INT32, sizeof freeEntryKind);             // #19
  Move(&entrySubKind, SNAP_INT32, sizeof entrySubKind);               // #41
  Move(&entryOption[0], SNAP_FLAGS, sizeof entryOption[0]);           // #42
}

// Builds the record from the engine without changing the engine. A member added to the record must
// be copied here and in TakeSnapState; otherwise it would be saved as zero, or restored into the
// record and then dropped.
CduSnapRecord SMcdu::SnapState() const {
  CduSnapRecord r{};
  std::memcpy(r.scratchAttributes, scratchAttributes, sizeof scratchAttributes);
  // The engine keeps the spare byte in a member of its own, so it is placed by index just behind
  // the copied attributes.
  r.scratchAttributes[sizeof scratchAttributes] = spare1;
  r.messageBlocksEntry = messageBlocksEntry;
  r.entryOverMessage = entryOverMessage;
  r.insertPosition = insertPosition;
  r.scratchRow = scratchRow;
  r.scratchColumn = scratchColumn;
  r.scratchWidth = scratchWidth;
  r.scratchEnd = scratchEnd;
  r.scratchShown = scratchShown;
  r.inField = inField;
  r.blinkSuppress = blinkSuppress;
  r.activeVariant = activeVariant;
  r.activeVariantCopy = activeVariantCopy;
  r.entryError = entryError;
  r.blinkTimer = blinkTimer;
  r.acceptedPending = acceptedPending;
  r.shownMessage = shownMessage;
  r.entryLength = entryLength;
  r.freeEntryKind = freeEntryKind;
  r.freeEntryValue = freeEntryValue;
  std::memcpy(r.freeEntryMask, freeEntryMask, sizeof freeEntryMask);
  r.latitudeDigits = latitudeDigits;
  r.longitudeDigits = longitudeDigits;
  r.pulseLatch = pulseLatch;
  r.labelledEntry = labelledEntry;
  std::memcpy(r.slashKeys, slashKeys, sizeof slashKeys);
  r.labelReference = labelReference;
  r.labelGap = labelGap;
  r.valuesPresent = valuesPresent;
  r.slashReference = slashReference;
  std::memcpy(r.valueTexts, valueTexts, sizeof valueTexts);
  r.cursorTimer = cursorTimer;
  r.cursorPhase = cursorPhase;
  std::memcpy(r.values, values, sizeof values);
  std::memcpy(r.hemisphere, hemisphere, sizeof hemisphere);
  std::memcpy(r.signToggle, signToggle, sizeof signToggle);
  r.entrySubKind = entrySubKind;
  std::memcpy(r.entryOption, entryOption, sizeof entryOption);
  r.lamps = lamps;
  std::memcpy(r.scratchText, scratchText, sizeof scratchText);
  r.copiedValue = copiedValue;
  r.transitionAltitude = transitionAltitude;
  std::memcpy(r.queues, queues, sizeof queues);
  return r;
}

// Mirrors SnapState member by member, then repairs the values in the engine itself. The repairs
// come last because the copies above would overwrite them.
void SMcdu::TakeSnapState(const CduSnapRecord& r) {
  // The size is that of the engine's array, not the record's, which is one byte longer; the last
  // byte goes to spare1 instead.
  std::memcpy(scratchAttributes, r.scratchAttributes, sizeof scratchAttributes);
  spare1 = r.scratchAttributes[sizeof scratchAttributes];
  messageBlocksEntry = r.messageBlocksEntry;
  entryOverMessage = r.entryOverMessage;
  insertPosition = r.insertPosition;
  scratchRow = r.scratchRow;
  scratchColumn = r.scratchColumn;
  scratchWidth = r.scratchWidth;
  scratchEnd = r.scratchEnd;
  scratchShown = r.scratchShown;
  inField = r.inField;
  blinkSuppress = r.blinkSuppress;
  activeVariant = r.activeVariant;
  activeVariantCopy = r.activeVariantCopy;
  entryError = r.entryError;
  blinkTimer = r.blinkTimer;
  acceptedPending = r.acceptedPending;
  shownMessage = r.shownMessage;
  entryLength = r.entryLength;
  freeEntryKind = r.freeEntryKind;
  freeEntryValue = r.freeEntryValue;
  std::memcpy(freeEntryMask, r.freeEntryMask, sizeof r.freeEntryMask);
  latitudeDigits = r.latitudeDigits;
  longitudeDigits = r.longitudeDigits;
  pulseLatch = r.pulseLatch;
  labelledEntry = r.labelledEntry;
  std::memcpy(slashKeys, r.slashKeys, sizeof r.slashKeys);
  labelReference = r.labelReference;
  labelGap = r.labelGap;
  valuesPresent = r.valuesPresent;
  slashReference = r.slashReference;
  std::memcpy(valueTexts, r.valueTexts, sizeof r.valueTexts);
  cursorTimer = r.cursorTimer;
  cursorPhase = r.cursorPhase;
  std::memcpy(values, r.values, sizeof r.values);
  std::memcpy(hemisphere, r.hemisphere, sizeof r.hemisphere);
  std::memcpy(signToggle, r.signToggle, sizeof r.signToggle);
  entrySubKind = r.entrySubKind;
  std::memcpy(entryOption, r.entryOption, sizeof r.entryOption);
  lamps = r.lamps;
  std::memcpy(scratchText, r.scratchText, sizeof r.scratchText);
  copiedValue = r.copiedValue;
  transitionAltitude = r.transitionAltitude;
  std::memcpy(queues, r.queues, sizeof r.queues);

  // Entries a file may hold out of range are brought back within the engine.
  if (entryLength > 24) entryLength = 24;
  // A position past 24 goes back to the start instead of to the limit: 30 becomes 0, while an
  // entry length of 30 becomes 24.
  if (insertPosition > 24) insertPosition = 0;
  // The last byte of each text is forced to zero, so a text restored without a terminator still
  // ends inside its array.
  scratchText[sizeof scratchText - 1] = '\0';
  freeEntryMask[sizeof freeEntryMask - 1] = '\0';
  for (auto& text : valueTexts) text[sizeof text - 1] = '\0';
  for (CduMessageQueue& q : queues) {
    if (q.count > kCduQueueDepth) q.count = kCduQueueDepth;
    for (auto& text : q.texts) text[sizeof text - 1] = '\0';
  }
  // Both variant numbers must stay within 0-5, as a tag record holds six variants.
  if (activeVariant < 0 || activeVariant >= kCduVariants) activeVariant = 0;
  if (activeVariantCopy < 0 || activeVariantCopy >= kCduVariants) activeVariantCopy = 0;
  if (scratchRow >= kCduPlaneRows) scratchRow = 0;
  if (scratchColumn >= kCduPlaneColumns) scratchColumn = 0;
  // The column has to be in range before this test. With column 20 and width 10 the sum is 30, so
  // the width becomes 5; an unchecked column of 30 would give 25 - 30 = -5, which the cast turns
  // into 251.
  if (scratchColumn + scratchWidth > kCduPlaneColumns)
    scratchWidth = static_cast<uint8_t>(kCduPlaneColumns - scratchColumn);
  // 25 itself is kept, one past the last column index of 24.
  if (scratchEnd > kCduPlaneColumns) scratchEnd = kCduPlaneColumns;
}

int SMcdu::Snap() {
  CduSnapRecord r = SnapState();
  r.Transfer();
  // After a save this puts back the values just taken from the engine, so the range limits apply
  // on that path too.
  TakeSnapState(r);
  return 1;
}
