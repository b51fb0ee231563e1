// Loading and freeing the page list and the page files.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "exec/fixed_text.h"
#include "exec/main_window.h"
#include "exec/whole_file.h"
#include "fms/cdu/smcdu.h"
#include "platform/message_box.h"

namespace {

// Page files and lists are small; anything larger is not one of ours.
constexpr size_t kMaxFileSize = 4u << 20;

void Report(const char* text) { XEQMessageBox(text, kCduMessageCaption, MB_OK | MB_ICONINFORMATION); }

template <class... A>
void Report(const char* format, A... args) {
  // Longer messages are cut to 599 characters by snprintf. The call below passes no further
  // arguments, so it picks the plain overload and does not recurse.
  char text[600];
  std::snprintf(text, sizeof text, format, args...);
  Report(text);
}

// A bounded cursor over a file image.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
  bool Read(void* out, size_t n) {
    // m_pos never passes m_size, so the subtraction cannot wrap. Comparing with what is left also
    // avoids an overflow that m_pos + n could have.
    if (n > m_size - m_pos) return false;
    // An empty image may have a null data pointer, which memcpy must not be given.
    if (n) std::memcpy(out, m_data + m_pos, n);
    m_pos += n;
    return true;
  }
  bool Skip(size_t n) {
    if (n > m_size - m_pos) return false;
    m_pos += n;
    return true;
  }
  template <class T>
  bool Get(T& value) {
    // Copies the bytes as they lie in the file, with no byte order conversion, so T must be a
    // plain type of exactly the stored size.
    return Read(&value, sizeof value);
  }
  // Reads like a C line read with a buffer of limit bytes (at most limit - 1
  // characters, up to and including a line end), then drops the last character.
  bool ReadLine(char* out, size_t limit) {
    // With a limit of 9, "123" and its line end take four bytes and give "123". Eight characters
    // without a line end are all consumed, but only seven are kept.
    size_t n = 0;
    while (n + 1 < limit && m_pos < m_size) {
      const char c = static_cast<char>(m_data[m_pos++]);
      out[n++] = c;
      if (c == '\n') break;
    }
    if (n == 0) return false;
    out[n - 1] = '\0';
    return true;
  }

  // Set when the tag records of the page could not be allocated.
  bool noMemory = false;

 private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_pos = 0;
};

// Only a regular file inside the display folder is read.
WholeFileResult ReadPageBytes(const std::string& path, const char* folder, std::vector<uint8_t>& bytes) {
  // An empty folder stands for the current directory, matching JoinPath, which then returns the
  // bare name.
  return ReadWholeFile(path, &bytes, kMaxFileSize, folder[0] ? folder : ".");
}

const char* WhyNotRead(WholeFileResult r) {
  return r == WholeFileResult::kOutsideFolder ? "it lies outside the display folder" : WholeFileProblem(r);
}

// Page names double as file names: a name that could leave the display
// folder names no page file.
bool IsPlainFileName(const char* name) {
  if (!name[0] || name[0] == '.') return false;
  for (const char* p = name; *p; ++p)
    if (*p == '/' || *p == '\\') return false;
  return true;
}

std::string JoinPath(const char* folder, const char* name) {
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path += '/';
  return path + name;
}

// Fields whose place or size lies off the screen planes are cut to them.
void ClipTagGeometry(CduTagRecord& t) {
  // A field that starts off the plane keeps its row and column and only loses its width, so the
  // width has to be checked before the place is used.
  if (t.row >= kCduPlaneRows || t.column >= kCduPlaneColumns) {
    t.width = 0;
  } else if (t.column + t.width > kCduPlaneColumns) {
    // On a plane of 25 columns, for example, column 20 with width 10 would be cut to width 5.
    t.width = static_cast<uint8_t>(kCduPlaneColumns - t.column);
  }
  for (int v = 0; v < kCduVariants; ++v) {
    // Binary records are copied whole from the file, so their texts may arrive without a
    // terminator.
    t.mask[v][sizeof t.mask[v] - 1] = '\0';
    t.staticText[v][sizeof t.staticText[v] - 1] = '\0';
    if (t.entryColumn[v] >= kCduPlaneColumns) {
      t.entryColumn[v] = 0;
      t.entryWidth[v] = 0;
    } else if (t.entryColumn[v] + t.entryWidth[v] > kCduPlaneColumns) {
      t.entryWidth[v] = static_cast<uint8_t>(kCduPlaneColumns - t.entryColumn[v]);
    }
  }
}

void TerminateLineKeys(CduPageRecord* page) {
  for (CduLineKeyRecord& k : page->lineKeys) k.mask[sizeof k.mask - 1] = '\0';
}

// tagCount is raised only once the array exists, so loops over it never run past the allocation. A
// count of zero succeeds with no array.
bool AllocateTags(ByteReader& in, CduPageRecord* page, uint8_t count) {
  page->tagCount = 0;
  page->tags.reset();
  if (count == 0) return true;
  // The empty parentheses zero the records. Short records fill only the front of each one, and the
  // rest must read as zero.
  page->tags.reset(new (std::nothrow) CduTagRecord[count]());
  if (!page->tags) {
    Report("Error: in SMcdu, Could not allocate Tag memory");
    in.noMemory = true;
    return false;
  }
  page->tagCount = count;
  return true;
}

// Versions 1.1 to 1.3: a reserved byte, then the page's rows and columns.
bool ReadGeometry(ByteReader& in, CduPageRecord* page) {
  uint8_t reserved;
  if (!in.Get(reserved) || !in.Get(page->rows) || !in.Get(page->columns)) return false;
  // ReadCells indexes the planes with these two values, so they must be checked before it runs.
  return page->rows <= kCduPlaneRows && page->columns <= kCduPlaneColumns;
}

bool ReadBinaryTagsAndKeys(ByteReader& in, CduPageRecord* page, size_t recordSize) {
  uint8_t count;
  if (!in.Get(count) || !AllocateTags(in, page, count)) return false;
  for (int i = 0; i < page->tagCount; ++i) {
    // The file bytes land directly on the struct, so the order and sizes of its members are part
    // of the file format. A short record covers only its first recordSize bytes.
    if (!in.Read(&page->tags[i], recordSize)) return false;
    ClipTagGeometry(page->tags[i]);
  }
  for (CduLineKeyRecord& k : page->lineKeys)
    if (!in.Get(k)) return false;
  TerminateLineKeys(page);
  return true;
}

bool ReadPageV10(ByteReader& in, CduPageRecord* page) {
  // This layout stores each character next to its attribute and leaves out the last column of
  // every row. The cell index still steps by the full plane width, so that column is skipped in
  // memory.
  for (int r = 0; r < kCduFileRows; ++r) {
    for (int c = 0; c < kCduPlaneColumns - 1; ++c) {
      const int cell = r * kCduPlaneColumns + c;
      if (!in.Get(page->characters[cell]) || !in.Get(page->attributes[cell])) return false;
    }
  }
  uint8_t count;
  if (!in.Get(count) || !AllocateTags(in, page, count)) return false;
  for (int i = 0; i < page->tagCount; ++i) {
    CduTagRecord& t = page->tags[i];
    char line[26];
    // The tag number is stored as text, and atoi turns text without leading digits into 0.
    if (!in.ReadLine(line, 9)) return false;
    t.tag = static_cast<int16_t>(std::atoi(line));
    if (!in.Get(t.row) || !in.Get(t.column) || !in.Get(t.width)) return false;
    for (int v = 0; v < kCduVariants; ++v) {
      if (!in.Get(t.flags[v]) || !in.Get(t.attributes[v]) || !in.Get(t.colour[v]) ||
          !in.Get(t.formatKind[v]) || !in.Get(t.justification[v]))
        return false;
      // The array sizes set how many bytes each line may consume, so resizing mask or staticText
      // would shift every later read of this format.
      if (!in.ReadLine(t.mask[v], sizeof t.mask[v]) || !in.ReadLine(t.staticText[v], sizeof t.staticText[v]))
        return false;
    }
    ClipTagGeometry(t);
  }
  for (CduLineKeyRecord& k : page->lineKeys) {
    if (!in.Get(k.entryKind) || !in.Get(k.deleteCode) || !in.ReadLine(k.mask, 25)) return false;
    if (!in.Read(&k.maximum, 8) || !in.Read(&k.minimum, 8) || !in.Read(&k.step, 8)) return false;
  }
  TerminateLineKeys(page);
  return true;
}

bool ReadPageV11(ByteReader& in, CduPageRecord* page) {
  if (!ReadGeometry(in, page)) return false;
  // All characters come first and then all attributes, in full-width rows. The row count is fixed
  // here and does not follow page->rows.
  for (int r = 0; r < kCduFileRows; ++r)
    if (!in.Read(&page->characters[r * kCduPlaneColumns], kCduPlaneColumns)) return false;
  for (int r = 0; r < kCduFileRows; ++r)
    if (!in.Read(&page->attributes[r * kCduPlaneColumns], kCduPlaneColumns)) return false;
  return ReadBinaryTagsAndKeys(in, page, kCduTagRecordShort);
}

// Character and attribute alternate, and only the page's own rows and columns are stored. Rows
// still start a full plane width apart in memory.
bool ReadCells(ByteReader& in, CduPageRecord* page) {
  for (int r = 0; r < page->rows; ++r) {
    for (int c = 0; c < page->columns; ++c) {
      const int cell = r * kCduPlaneColumns + c;
      if (!in.Get(page->characters[cell]) || !in.Get(page->attributes[cell])) return false;
    }
  }
  return true;
}

bool ReadPageV12(ByteReader& in, CduPageRecord* page) {
  // The && chain fixes the order: geometry is validated before cells are stored, and tags follow
  // the cells in the file.
  return ReadGeometry(in, page) && ReadCells(in, page) && ReadBinaryTagsAndKeys(in, page, kCduTagRecordShort);
}

// Differs from version 1.2 only in reading the full tag record.
bool ReadPageV13(ByteReader& in, CduPageRecord* page) {
  return ReadGeometry(in, page) && ReadCells(in, page) &&
         ReadBinaryTagsAndKeys(in, page, sizeof(CduTagRecord));
}

// Only the tags go. The name, links and condition that LoadPageList has already read into the same
// record must survive.
void FreePage(CduPageRecord& page) {
  page.tags.reset();
  page.tagCount = 0;
}

}  // namespace

void SMcdu::SetDisplayFolder(const char* folder) { TextCopy(displayFolder, folder); }

// The magic selects the reader, and data too short to hold one leaves version at -1. After a false
// return from a reader the page may be partly filled.
bool SMcdu::ReadPageFile(const uint8_t* data, size_t size, CduPageRecord* page) {
  ByteReader in(data, size);
  char magic[kCduMagicSize];
  int version = -1;
  if (in.Read(magic, sizeof magic)) {
    for (int v = 0; v < 4; ++v)
      if (std::memcmp(magic, kCduPageMagic[v], kCduMagicSize) == 0) version = v;
  }
  if (version < 0) {
    Report("The Selected file is not a CDU display file");
    return false;
  }
  // Runs only after the magic has matched, so a foreign file leaves the page's tags alone.
  FreePage(*page);
  bool ok = false;
  switch (version) {
    case 0:
      ok = ReadPageV10(in, page);
      break;
    case 1:
      ok = ReadPageV11(in, page);
      break;
    case 2:
      ok = ReadPageV12(in, page);
      break;
    default:
      ok = ReadPageV13(in, page);
      break;
  }
  // A failed allocation has said so already; anything else that stops a reader
  // (a file that ends early, cells laid off the screen) is no page file of ours.
  if (!ok && !in.noMemory) Report("The Selected file is not a CDU display file");
  return ok;
}

bool SMcdu::LoadPageFile(const char* pageName, CduPageRecord* page) {
  std::vector<uint8_t> bytes;
  const std::string path = JoinPath(displayFolder, pageName);
  // A name that is not plain is treated as missing, without touching the disk.
  const WholeFileResult r =
      IsPlainFileName(pageName) ? ReadPageBytes(path, displayFolder, bytes) : WholeFileResult::kMissing;
  if (r == WholeFileResult::kMissing) {
    Report("The Selected file does not exist (remove it from the list)");
    return false;
  }
  // A file that is there but cannot be taken says which and why, not that
  // its content is wrong.
  if (r != WholeFileResult::kOk) {
    Report(kCduPageFileRefused, path.c_str(), WhyNotRead(r));
    return false;
  }
  return ReadPageFile(bytes.data(), bytes.size(), page);
}

namespace {

// The scratchpad geometry and entry length of each CDU type.
void SetScratchpadGeometry(SMcdu& c) {
  const CduTypeTraits& t = c.Traits();
  // scratchRowsUp counts back from the bottom: with 14 screen rows, 1 gives row 13. Zero places
  // the scratchpad on row 0. screenRows must therefore be read and checked first.
  c.scratchRow = t.scratchRowsUp ? static_cast<uint8_t>(c.screenRows - t.scratchRowsUp) : 0;
  c.scratchColumn = t.scratchColumn;
  c.scratchWidth = t.scratchWidth;
  c.scratchEnd = t.scratchEnd;
  c.scratchShown = t.scratchShown;
  c.entryLength = t.entryLength;
  // inField is only ever set here, so the caller clears it beforehand.
  if (t.markedEntryFields) c.inField = 1;
}

}  // namespace

// Reads the list strictly in file order: header, start page name, pages with their page files,
// then messages. Names are resolved to indexes at the end, when all pages are known. A failure
// leaves what was read so far in the members, and Load does not set loaded.
bool SMcdu::LoadPageList(const char* fileName) {
  const std::string path = JoinPath(displayFolder, fileName ? fileName : "");
  std::vector<uint8_t> bytes;
  const WholeFileResult r = ReadPageBytes(path, displayFolder, bytes);
  if (r == WholeFileResult::kMissing) {
    Report("Error #0002 in SMcdu, file does not exist[%s]", path.c_str());
    return false;
  }
  if (r != WholeFileResult::kOk) {
    Report(kCduPageListRefused, path.c_str(), WhyNotRead(r));
    return false;
  }
  ByteReader in(bytes.data(), bytes.size());
  auto badList = [&] {
    Report("Error #0002 in SMcdu, Could not load the cdu GCL list file[%s]", path.c_str());
    return false;
  };
  char magic[kCduMagicSize];
  if (!in.Read(magic, sizeof magic) || std::memcmp(magic, kCduPageListMagic, kCduMagicSize)) return badList();

  int16_t count = 0;
  if (!in.Read(pageListName, sizeof pageListName) || !in.Skip(kCduListReserved) || !in.Get(cduType) ||
      !in.Get(messageColour) || !in.Get(screenRows) || !in.Get(screenColumns) || !in.Get(header) ||
      !in.Get(count))
    return badList();
  pageListName[sizeof pageListName - 1] = '\0';
  // Rows and columns lay out every row operation and the scratchpad: the list
  // must fit the screen planes and leave room for the scratchpad rows.
  if (screenRows < 2 || screenRows > kCduPlaneRows || screenColumns < 1 || screenColumns > kCduPlaneColumns ||
      count < 0 || count > kCduMaxPages)
    return badList();
  activeField = nullptr;
  inField = 0;
  SetScratchpadGeometry(*this);
  // An empty list counts as a failure and gets no message here; Load reports it.
  if (count == 0) return false;

  pages.reset(new (std::nothrow) CduPageRecord[count]());
  if (!pages) {
    Report("Error #0003 in SMcdu, Could not allocate memory");
    return false;
  }
  pageCount = count;

  char startName[kCduPageNameSize];
  if (!in.Read(startName, sizeof startName)) return badList();
  startName[sizeof startName - 1] = '\0';
  for (int i = 0; i < pageCount; ++i) {
    CduPageRecord& p = pages[i];
    uint8_t reserved[3];
    if (!in.Read(p.name, sizeof p.name) || !in.Get(p.linkCount)) return badList();
    p.name[sizeof p.name - 1] = '\0';
    // links is a fixed array, so the count must be checked before the loop fills it.
    if (p.linkCount > kCduMaxLinks) return badList();
    for (int l = 0; l < p.linkCount; ++l) {
      if (!in.Get(p.links[l])) return badList();
      p.links[l].pageName[kCduPageNameSize - 1] = '\0';
    }
    if (!in.Get(p.functionNumber) || !in.Read(&p.conditionTag, sizeof p.conditionTag) ||
        !in.Get(p.conditionValue) || !in.Read(reserved, sizeof reserved))
      return badList();
    // A nameless page keeps its slot, so the indexes of later pages still match the list, but no
    // page file is loaded for it. Its list record has been fully consumed by now.
    if (!p.name[0]) continue;
    if (!LoadPageFile(p.name, &p)) {
      Report("Error: in SMcdu, Could not load cdu page %s", p.name);
      return false;
    }
    p.pageId = static_cast<int16_t>(i);
  }

  int16_t messages16 = 0;
  // Message ids are bytes: ids 10 to count + 9 must stay below 255.
  if (!in.Get(messages16) || messages16 < 0 || messages16 > 255 - kCduFirstMessageId) return badList();
  // Ten extra records at the front let a message id index the array directly. Three messages need
  // 13 records and use ids 10 to 12.
  messages.reset(new (std::nothrow) CduMessageRecord[messages16 + kCduFirstMessageId]());
  if (!messages) {
    Report("Error: in SMcdu, Could not allocate Message memory");
    return false;
  }
  messageCount = messages16;
  for (int n = 0; n < messageCount; ++n) {
    CduMessageRecord& m = messages[kCduFirstMessageId + n];
    if (!in.Read(&m, kCduMessageFileSize)) return badList();
    m.text[sizeof m.text - 1] = '\0';
    // Queue 4 is the last there is.
    if (m.queue > 4) m.queue = 4;
    // Every message takes the list's colour, set after the raw copy so that the copy cannot
    // overwrite it.
    m.colour = messageColour;
  }

  // Links name the page on which their key is pressed; the first page of that
  // name wins. A name no page has is marked unresolved and never followed.
  for (int i = 0; i < pageCount; ++i) {
    for (int l = 0; l < pages[i].linkCount; ++l) {
      CduPageLink& link = pages[i].links[l];
      uint8_t id = kCduNoPage;
      for (int j = 0; j < pageCount && id == kCduNoPage; ++j)
        if (link.pageName[0] && std::strcmp(link.pageName, pages[j].name) == 0) id = static_cast<uint8_t>(j);
      // The first byte of the name is replaced by the page index. If LEGS is page 3, the link
      // holds the byte 3 followed by "EGS", so pageName is no longer text after this loop.
      link.pageName[0] = static_cast<char>(id);
    }
  }
  // Here the last page with the name wins, unlike for links, and page 0 is used when none matches.
  startPage = 0;
  for (int i = 0; i < pageCount; ++i)
    if (std::strcmp(pages[i].name, startName) == 0) startPage = static_cast<uint8_t>(i);
  return true;
}

// Frees the old state first, then reads the list, because the type it stores decides the Traits
// used further down. Any early return leaves loaded at 0.
bool SMcdu::Load(const char* fileName) {
  Free();
  block.keyEvent = 'N';
  writeIndex = 1;
  block.streamLength = 1;
  if (!LoadPageList(fileName)) {
    Report("Error #0001 in SMcdu, Could not load Cdu page file");
    return false;
  }
  tagCount = kCduTagCount;
  // Each tag slot has one byte more than kCduTagDataSize, and all slots start zeroed.
  tagTable.reset(new (std::nothrow) uint8_t[kCduTagCount * (kCduTagDataSize + 1)]());
  changeList.reset(new (std::nothrow) int32_t[kCduTagCount]());
  if (!tagTable || !changeList) return false;
  changeCount = 0;
  tagOverflow = 0;
  pendingCount = 0;

  scratchText[0] = '\0';
  ResetScratchpadAttributes();
  for (int q = 0; q < 4; ++q) queues[q].count = 0;
  // Set directly, since SetLamps does nothing while loaded is 0. No lamp command is sent here.
  lamps = 0;
  loaded = 1;

  minSpeed = 0;
  maxSpeed = 400;
  minAltitude = Traits().minAltitude;
  maxAltitude = Traits().maxAltitude;
  transitionAltitude = 18000;
  blankStart = 5;
  blankEnabled = Traits().blanking;

  messageTimer = 0;
  toggleState[0] = 1;
  toggleState[1] = 1;
  toggleState[2] = 0;
  static constexpr const char* kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                              "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  // Entry 0 is blank so that month numbers index the table directly: 3 gives "MAR".
  TextCopy(monthTexts[0], "");
  for (int m = 0; m < 12; ++m) TextCopy(monthTexts[m + 1], kMonths[m]);
  startPending = 1;
  block.fieldKindPulse = 0;
  // -1 matches none of the special digit settings 12, 13 and 14, so the position parsers use their
  // default masks.
  latitudeDigits = -1;
  longitudeDigits = -1;
  pulseLatch = 0;
  labelledEntry = 0;
  labelText[0] = '\0';
  acceptedPending = 0;
  scratchDisplay = 1;
  return true;
}

// Zeroing messageCount makes ValidMessage refuse every id, and clearing loaded stops the lamp
// commands. Calling this again does no harm.
void SMcdu::Free() {
  pages.reset();
  pageCount = 0;
  tagTable.reset();
  changeList.reset();
  messages.reset();
  messageCount = 0;
  activeField = nullptr;
  loaded = 0;
}
