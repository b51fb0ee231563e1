// The tag table and change list, page selection, the screen planes and the
// command stream of the output block.
#include <algorithm>
#include <cstring>

#include "exec/fixed_text.h"
#include "fms/cdu/smcdu.h"

namespace {

// Collects tag writes during a frame and turns them into a compact stream of screen changes.
// SetTag stores a value and lists its number; ProcessTagChanges then applies the list, which
// formats fields of the current page or runs a page, scratchpad or key command. Drawing goes
// through ScreenCommand into the character and attribute planes, and EmitScreenDiff streams the
// cells that differ from the planes last sent. Blanking and lamp records bypass the planes and go
// straight into the stream. Work that finds the change list or the stream full is carried over
// through tagOverflow, the pending records or the unsent cells.
constexpr int kEntrySize = kCduTagDataSize + 1;
// Data tags leave this many places of the change list to the command tags,
// which cannot be re-applied from the tag table when they are lost.
constexpr int kCommandReserve = 32;
// The last stream byte the terminator may take, as an output block offset.
constexpr int kStreamLast = kCduStreamSize;

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

// Tag 0 has no entry, since a zero ends the change list. An entry is one type byte followed by its
// data.
const uint8_t* SMcdu::TagEntry(int tag) const {
  if (!tagTable || tag <= 0 || tag >= tagCount) return nullptr;
  return tagTable.get() + tag * kEntrySize;
}

void SMcdu::SetTag(int tag, uint8_t type, const void* data, int length) {
  if (!tagTable || !changeList || tag <= 0 || tag >= tagCount) return;
  length = Clamp(length, 0, kCduTagDataSize);
  uint8_t* entry = tagTable.get() + tag * kEntrySize;
  // Data tags that repeat their value cost nothing. Tags up to 10 are commands and are listed even
  // when unchanged, so the same key in two frames acts twice. With no data to compare, an equal
  // type alone counts as unchanged.
  if (tag > 10 && entry[0] == type && (length == 0 || !data || std::memcmp(entry + 1, data, length) == 0))
    return;
  // The 1 taken off leaves a place for the closing zero written after the last number.
  const int room = tag > 10 ? kCduTagCount - 1 - kCommandReserve : kCduTagCount - 1;
  if (changeCount < room) {
    changeList[changeCount++] = tag;
    changeList[changeCount] = 0;
  } else {
    // The list is full: the value is kept and the whole page is formatted
    // again at the next frame.
    tagOverflow = 1;
  }
  entry[0] = type;
  // Bytes past length keep what an earlier, longer value left there.
  if (data && length) std::memcpy(entry + 1, data, length);
}

// The page changes only when tag 1 is applied, but for in-field types the running entry is
// replaced by none at once.
void SMcdu::ShowPage(int pageId) {
  const uint8_t id = static_cast<uint8_t>(pageId);
  SetTag(1, 2, &id, 1);
  if (Traits().inField) StartFieldEntry(nullptr, 0);
}

void SMcdu::ClearTagChanges() {
  changeCount = 0;
  if (changeList) changeList[0] = 0;
}

void SMcdu::ProcessTagChanges() {
  // Records left from an earlier frame go into the stream before anything this frame adds.
  FlushPendingRecords();
  if (changeList) {
    // changeCount is read on every pass, so a tag set while another is being applied is handled in
    // this same loop.
    for (int i = 0; i < changeCount; ++i) {
      const int tag = changeList[i];
      if (tag == 0 || tag >= tagCount) break;
      ApplyTag(tag);
    }
  }
  // Comes after the list, so a page change in it has taken effect and the fields formatted are
  // those of the new page.
  if (tagOverflow) {
    tagOverflow = 0;
    FormatPageFields();
  }
  block.processed = 1;
  ClearTagChanges();

  if (!Is(CduType::MessageRow)) {
    // From a blankStart of 5, record 7 goes out in the first frame and record 8 in the fifth, when
    // the count reaches 0. Changed cells are still sent in between.
    if (blankCountdown != 0 && !Is(CduType::InsertCursor)) {
      if (blankCountdown == blankStart) ScreenCommand(7, nullptr, nullptr, 0, 0, 0);
      if (--blankCountdown == 0) ScreenCommand(8, nullptr, nullptr, 0, 0, 0);
    }
    EmitScreenDiff();
  } else if (blankCountdown != 0) {
    // This type holds its cells back during the count and sends them just ahead of record 8.
    if (blankCountdown == blankStart) ScreenCommand(7, nullptr, nullptr, 0, 0, 0);
    if (--blankCountdown == 0) {
      EmitScreenDiff();
      ScreenCommand(8, nullptr, nullptr, 0, 0, 0);
    }
  } else {
    EmitScreenDiff();
  }

  // Above 1 means that something was appended. The sequence number moves only then, and the next
  // frame writes from the start of the stream again.
  if (writeIndex > 1) {
    ++block.sequence;
    writeIndex = 1;
  }

  if (Is(CduType::MaskedCells)) {
    auto position = [](CduFormatKind k) {
      return k == CduFormatKind::Latitude || k == CduFormatKind::Longitude;
    };
    const bool positionField =
        (activeField && position(EntryKind())) || position(FormatKindOf(static_cast<uint8_t>(freeEntryKind)));
    if (positionField) {
      // The pulse is 2 only in the first frame with a position field; the latch holds it at 0
      // until a frame without one clears it.
      block.fieldKindPulse = pulseLatch ? 0 : 2;
      pulseLatch = 1;
    } else {
      block.fieldKindPulse = 0;
      pulseLatch = 0;
    }
  }
}

void SMcdu::ApplyTag(int tag) {
  const uint8_t* entry = TagEntry(tag);
  if (!entry) return;
  if (tag > 10) {
    if (!pages || currentPage >= pageCount) return;
    CduPageRecord* page = &pages[currentPage];
    // Several fields of a page may show the same tag, so the search does not stop at the first.
    for (int i = 0; i < page->tagCount; ++i)
      if (page->tags[i].tag == tag) FormatTagField(page, i);
    return;
  }
  switch (tag) {
    case 1:
      if (entry[0] == 2) SelectPage(entry[1]);
      break;
    case 2:
      if (entry[0] == 1) {
        ScratchpadCommand(4, nullptr);
      } else if (entry[0] == 3) {
        // The extra zero byte ends a text that fills the whole data area.
        char text[kCduTagDataSize + 1] = {};
        std::memcpy(text, entry + 1, kCduTagDataSize);
        ScratchpadCommand(5, text);
      }
      break;
    case 9:
      if (entry[0] == 0) HandleKey(entry[1]);
      break;
    case 10:
      // entry[0] is the type, so this tests the fourth data byte.
      if (entry[1 + 3] != 0) ScreenCommand(8, nullptr, nullptr, 0, 0, 0);
      break;
    default:
      // Tags 3 to 8 mean nothing.
      break;
  }
}

void SMcdu::FormatPageFields() {
  if (!pages || currentPage >= pageCount) return;
  CduPageRecord* page = &pages[currentPage];
  for (int i = 0; i < page->tagCount; ++i)
    if (page->tags[i].tag != 0) FormatTagField(page, i);
}

// Applying it again to the same attributes changes nothing, which lets EmitScreenDiff run it over
// the whole plane every time. A forced colour goes before monochrome.
void SMcdu::ApplyColourFlags(uint8_t* attrs, int count) const {
  for (int i = 0; i < count; ++i) {
    if (forcedColour)
      attrs[i] |= 4;
    else if (monochrome)
      attrs[i] &= kCduLarge | kCduHighlight;
  }
}

int SMcdu::ChosenColour(int colour) const {
  if (forcedColour) return 4;
  if (monochrome) return 0;
  return colour & kCduColourMask;
}

void SMcdu::SelectPage(int pageId) {
  if (!pages || pageId < 0 || pageId >= pageCount) return;
  // A page the list names without a page file is not built yet: the key
  // that asked for it is not active, and the page shown stays.
  if (!pages[pageId].name[0]) {
    EditMessages(1, kCduMsgKeyNotActive, nullptr);
    return;
  }
  currentPage = static_cast<uint8_t>(pageId);
  if (!Is(CduType::MarkedFields)) blankCountdown = blankStart;
  const CduPageRecord& page = pages[pageId];
  // The page's own cells overwrite the whole plane, so the scratchpad, the message line and the
  // fields have to be drawn after this copy. The typed text itself is not touched.
  std::memcpy(characters, page.characters, kCduPlaneCells);
  std::memcpy(attributes, page.attributes, kCduPlaneCells);
  if (forcedColour || monochrome) ApplyColourFlags(attributes, kCduPlaneCells);
  ScratchpadCommand(6, nullptr);
  DrawMessageLine();
  FormatPageFields();
  block.keyEvent = 'P';
  TextCopy(block.pageName, page.name);
  block.pageId = static_cast<int16_t>(pageId);
}

void SMcdu::SelectPageQuiet(int pageId) {
  SelectPage(pageId);
  // Replaces the 'P' that SelectPage has just set, so it must come second.
  block.keyEvent = 'N';
}

// Takes a record whole or not at all. writeIndex is 1-based: a 3-byte record at 1 fills offsets 0
// to 2 and moves the index to 4. The test also keeps a byte free for the terminator.
bool SMcdu::AppendRecord(const uint8_t* record, int size) {
  if (writeIndex < 1 || writeIndex + size > kStreamLast) return false;
  std::memcpy(&block.stream[writeIndex - 1], record, size);
  writeIndex += size;
  return true;
}

// Writes the closing zero without moving writeIndex, so the next record overwrites it. The
// reported length includes this zero: an empty stream has length 1.
void SMcdu::Terminate() {
  if (writeIndex < 1 || writeIndex > kStreamLast) writeIndex = 1;
  block.stream[writeIndex - 1] = 0;
  block.streamLength = writeIndex;
}

// Stops at the first record that does not fit, so the order holds. Lamp records take 3 bytes and
// the others 2, though each waits in a 3-byte slot.
void SMcdu::FlushPendingRecords() {
  int sent = 0;
  while (sent < pendingCount &&
         AppendRecord(pendingRecords[sent], pendingRecords[sent][0] == kCduRecordLamps ? 3 : 2))
    ++sent;
  if (sent == 0) return;
  std::memmove(pendingRecords, pendingRecords[sent], static_cast<size_t>(pendingCount - sent) * 3);
  pendingCount = static_cast<uint8_t>(pendingCount - sent);
  Terminate();
}

void SMcdu::AppendSmallRecord(uint8_t op, uint8_t value, int size) {
  // Records that found no room in an earlier frame go first, keeping order.
  if (pendingCount) FlushPendingRecords();
  const uint8_t record[3] = {op, 0, value};
  // Even a record that would fit has to wait while older ones do. Up to 16 can wait; a further one
  // is not kept.
  if (pendingCount == 0 && AppendRecord(record, size)) return;
  if (pendingCount < 16) {
    std::memcpy(pendingRecords[pendingCount], record, 3);
    ++pendingCount;
  }
}

// Changes the planes or appends a small record, then closes the stream again. Columns run from
// first up to but not including end, and both are clamped so that the length is never negative.
// chars and attrs are read from their own start, not from first, and must hold end - first entries
// for operations 6 and 10.
void SMcdu::ScreenCommand(int op, const char* chars, const uint8_t* attrs, int row, int first, int end) {
  if (op == 0) return;
  const bool rowOk = row >= 0 && row < kCduPlaneRows;
  first = Clamp(first, 0, kCduPlaneColumns);
  end = Clamp(end, first, kCduPlaneColumns);
  const int columns = std::min<int>(screenColumns, kCduPlaneColumns);
  const int cell = rowOk ? row * kCduPlaneColumns : 0;
  switch (op) {
    case 1:
      std::memset(characters, 0, kCduPlaneCells);
      std::memset(attributes, 0, kCduPlaneCells);
      break;
    case 2:
      if (chars) std::memcpy(characters, chars, kCduPlaneCells);
      if (attrs) std::memcpy(attributes, attrs, kCduPlaneCells);
      break;
    case 3:
      if (!rowOk) break;
      std::memset(characters + cell, 0, columns);
      std::memset(attributes + cell, 0, columns);
      break;
    case 4:
      if (!rowOk) break;
      if (chars) std::memcpy(characters + cell, chars, columns);
      if (attrs) std::memcpy(attributes + cell, attrs, columns);
      break;
    case 5:
      if (!rowOk) break;
      std::memset(characters + cell + first, 0, end - first);
      std::memset(attributes + cell + first, 0, end - first);
      break;
    case 6:
      if (!rowOk) break;
      if (chars) std::memcpy(characters + cell + first, chars, end - first);
      if (attrs) std::memcpy(attributes + cell + first, attrs, end - first);
      break;
    case 7:
    case 8:
      AppendSmallRecord(static_cast<uint8_t>(op), 0, 2);
      break;
    case 9:
      // Here row is no screen row but the lamp byte to send, which is why a bad row is not an
      // error before the switch.
      AppendSmallRecord(kCduRecordLamps, static_cast<uint8_t>(row), 3);
      break;
    case 10:
      if (rowOk && attrs) std::memcpy(attributes + cell + first, attrs, end - first);
      break;
    default:
      break;
  }
  Terminate();
}

void SMcdu::EmitScreenDiff() {
  // ScreenCommand stores attributes as given, so the colour options are enforced here, before
  // cells are compared.
  if (forcedColour || monochrome) ApplyColourFlags(attributes, kCduPlaneCells);
  // The screen is the page list's; a version 1.0 page 0 has no geometry.
  const int rows = std::min<int>(screenRows, kCduPlaneRows);
  const int columns = std::min<int>(screenColumns, kCduPlaneColumns);
  auto same = [&](int i) {
    return characters[i] == previousCharacters[i] && attributes[i] == previousAttributes[i];
  };
  bool full = false;
  for (int r = 0; r < rows && !full; ++r) {
    const int base = r * kCduPlaneColumns;
    int start = -1;
    for (int c = 0; c <= columns; ++c) {
      // A span closes only where two neighbouring cells are unchanged, or at the end of the row.
      // If cells 3, 4 and 6 differ, cell 2 already opens the span, because its neighbour differs,
      // and cell 5 does not close it. One record covers columns 2 to 6, 5 + 2 * 5 = 15 bytes.
      const bool unchanged = c == columns || (same(base + c) && (c == columns - 1 || same(base + c + 1)));
      if (unchanged && start >= 0) {
        const int n = c - start;
        uint8_t record[5 + 2 * kCduPlaneColumns];
        record[0] = kCduRecordSpan;
        record[1] = 0;
        record[2] = static_cast<uint8_t>(r);
        record[3] = static_cast<uint8_t>(start);
        // The end column is exclusive; n characters follow the header, then their n attributes.
        record[4] = static_cast<uint8_t>(c);
        std::memcpy(record + 5, characters + base + start, n);
        std::memcpy(record + 5 + n, attributes + base + start, n);
        if (!AppendRecord(record, 5 + 2 * n)) {
          // No room this frame: the cells not yet described go next frame.
          full = true;
          break;
        }
        // Only cells that went out are marked as sent. After a full stream the rest still differ
        // from the previous planes and are found again next frame.
        std::memcpy(previousCharacters + base + start, characters + base + start, n);
        std::memcpy(previousAttributes + base + start, attributes + base + start, n);
        start = -1;
      } else if (!unchanged && start < 0) {
        start = c;
      }
    }
  }
  // All cells on the screen already match at this point; the copy brings the cells outside it into
  // line as well.
  if (!full) {
    std::memcpy(previousCharacters, characters, kCduPlaneCells);
    std::memcpy(previousAttributes, attributes, kCduPlaneCells);
  }
  Terminate();
}

void SMcdu::FillAttributes(uint8_t* attrs, int style, int colour, int count) const {
  const int c = ChosenColour(colour);
  uint8_t a;
  switch (style) {
    case 2:
      a = static_cast<uint8_t>(c);
      break;
    case 3:
      // A chosen colour of 2 gives 2 + 16 + 64 = 82, or 18 with highlighting off.
      a = static_cast<uint8_t>(c + 16 + (noHighlight ? 0 : 64));
      break;
    case 4:
      a = static_cast<uint8_t>(c + (noHighlight ? 0 : 64));
      break;
    case 7:
      // Styles 7 and 8 ignore the colour argument: 19 is colour 3 plus 16, and the other values
      // are the forced and monochrome forms of it.
      a = forcedColour ? 20 : monochrome ? 16 : 19;
      break;
    case 8:
      a = forcedColour ? 4 : monochrome ? 0 : 3;
      break;
    default:
      a = static_cast<uint8_t>(c + 16);
      break;
  }
  for (int i = 0; i < count; ++i) attrs[i] = a;
}

namespace {

// 1-based page-handler coordinates, 0 counting as 1, clipped to the screen.
void HandlerPlace(const SMcdu& c, int& column, int& row) {
  // The outer maximum keeps the place at column 0 when the screen has no size yet.
  column = Clamp(column < 1 ? 0 : column - 1, 0,
                 std::max(0, std::min<int>(c.screenColumns, kCduPlaneColumns) - 1));
  row = Clamp(row < 1 ? 0 : row - 1, 0, std::max(0, std::min<int>(c.screenRows, kCduPlaneRows) - 1));
}

}  // namespace

void SMcdu::WriteText(const char* text, int column, int row, int colour, bool large, bool highlight) {
  if (!loaded || !text || !text[0]) return;
  HandlerPlace(*this, column, row);
  // Cut at the right edge of the plane, which also keeps the fill below within attrs.
  const int n = std::min<int>(static_cast<int>(std::strlen(text)), kCduPlaneColumns - column);
  uint8_t attrs[kCduPlaneColumns];
  const uint8_t a = static_cast<uint8_t>(ChosenColour(colour) + (large ? kCduLarge : 0) +
                                         (highlight && !noHighlight ? kCduHighlight : 0));
  std::fill(attrs, attrs + n, a);
  // Reaches only the planes; the output block sees it when EmitScreenDiff next runs.
  ScreenCommand(6, text, attrs, row, column, column + n);
}

void SMcdu::ClearText(int column, int row, int count) {
  if (!loaded) return;
  HandlerPlace(*this, column, row);
  // A negative count clears nothing, and ScreenCommand clips one that is too large.
  ScreenCommand(5, nullptr, nullptr, row, column, column + std::max(0, count));
}

void SMcdu::WriteAttributes(int count, int column, int row, int colour, bool large, bool highlight) {
  if (!loaded) return;
  HandlerPlace(*this, column, row);
  const int n = Clamp(count, 0, kCduPlaneColumns - column);
  uint8_t attrs[kCduPlaneColumns];
  const uint8_t a = static_cast<uint8_t>(ChosenColour(colour) + (large ? kCduLarge : 0) +
                                         (highlight && !noHighlight ? kCduHighlight : 0));
  std::fill(attrs, attrs + n, a);
  // Operation 10 leaves the characters as they are, so a text can be recoloured without being
  // written again.
  ScreenCommand(10, nullptr, attrs, row, column, column + n);
}
