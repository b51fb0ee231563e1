// The binary page-list and page files, and the text form of a screen.
#include <cstdio>
#include <cstring>

#include "page_source.h"

namespace {

// The buffer is grown first and then filled through its own storage, so data must not point into
// out. With n zero the copy is skipped, since data may then be null.
void PutBytes(std::vector<uint8_t>& out, const void* data, size_t n) {
  const size_t at = out.size();
  out.resize(at + n);
  if (n) std::memcpy(out.data() + at, data, n);
}
// The bytes go out as they lie in memory, so the type of the argument fixes the width in the file:
// a count cast to int16_t takes two bytes.
template <class T>
void Put(std::vector<uint8_t>& out, T value) {
  PutBytes(out, &value, sizeof value);
}
// The field is zero-filled and takes at most size - 1 characters, so it ends in a zero: "ABC" in 8
// bytes is three letters and five zeros. The size must be at least 1.
void PutText(std::vector<uint8_t>& out, const std::string& s, size_t size) {
  std::vector<uint8_t> field(size, 0);
  std::memcpy(field.data(), s.data(), s.size() < size - 1 ? s.size() : size - 1);
  PutBytes(out, field.data(), size);
}
void PutLine(std::vector<uint8_t>& out, const char* text) {
  PutBytes(out, text, std::strlen(text));
  out.push_back('\n');
}

}  // namespace

// The order of the calls is the file layout, so moving one shifts every field after it.
std::vector<uint8_t> WritePageList(const PageListSource& list, const std::vector<bool>& pageFilePresent) {
  std::vector<uint8_t> out;
  PutBytes(out, kCduPageListMagic, kCduMagicSize);
  PutText(out, list.name, kCduListNameSize);
  out.resize(out.size() + kCduListReserved, 0);
  Put(out, list.cduType);
  Put(out, list.messageColour);
  Put(out, list.rows);
  Put(out, list.columns);
  Put(out, list.header);
  Put(out, static_cast<int16_t>(list.pages.size()));
  PutText(out, list.startPage, kCduPageNameSize);
  for (size_t i = 0; i < list.pages.size(); ++i) {
    const PageListEntry& p = list.pages[i];
    // A page whose file is absent, or that lies past the end of the flags, keeps its record with a
    // blank name, so later pages keep their positions.
    PutText(out, i < pageFilePresent.size() && pageFilePresent[i] ? p.name : std::string(), kCduPageNameSize);
    Put(out, static_cast<uint8_t>(p.links.size()));
    for (const CduPageLink& l : p.links) Put(out, l);
    Put(out, p.functionNumber);
    Put(out, p.conditionTag);
    Put(out, p.conditionValue);
    out.resize(out.size() + 3, 0);
  }
  Put(out, static_cast<int16_t>(list.messages.size()));
  for (const MessageEntry& m : list.messages) {
    Put(out, m.queue);
    PutText(out, m.text, 25);
  }
  return out;
}

// Version 0 has a layout of its own and returns early; the others share the header and the closing
// records. The version indexes the magic table, so it must be in its range.
std::vector<uint8_t> WritePage(const PageSource& page) {
  std::vector<uint8_t> out;
  PutBytes(out, kCduPageMagic[page.version], kCduMagicSize);
  if (page.version == 0) {
    for (int r = 0; r < kCduFileRows; ++r) {
      // One column fewer than the plane holds is written, but the index still steps by the full
      // plane width.
      for (int c = 0; c < kCduPlaneColumns - 1; ++c) {
        out.push_back(static_cast<uint8_t>(page.characters[r * kCduPlaneColumns + c]));
        out.push_back(page.attributes[r * kCduPlaneColumns + c]);
      }
    }
    out.push_back(static_cast<uint8_t>(page.tags.size()));
    for (const CduTagRecord& t : page.tags) {
      // The tag is decimal text here: 12 becomes '1', '2' and a newline.
      PutLine(out, std::to_string(t.tag).c_str());
      out.push_back(t.row);
      out.push_back(t.column);
      out.push_back(t.width);
      for (int v = 0; v < kCduVariants; ++v) {
        for (uint8_t b : {t.flags[v], t.attributes[v], t.colour[v], t.formatKind[v], t.justification[v]})
          out.push_back(b);
        // The length is bounded by the array, which may be full with no closing zero.
        PutLine(out, std::string(t.mask[v], strnlen(t.mask[v], sizeof t.mask[v])).c_str());
        PutLine(out, std::string(t.staticText[v], strnlen(t.staticText[v], sizeof t.staticText[v])).c_str());
      }
    }
    for (const CduLineKeyRecord& k : page.lineKeys) {
      out.push_back(k.entryKind);
      out.push_back(k.deleteCode);
      PutLine(out, std::string(k.mask, strnlen(k.mask, sizeof k.mask)).c_str());
      Put(out, k.maximum);
      Put(out, k.minimum);
      Put(out, k.step);
    }
    return out;
  }
  out.push_back(0);
  out.push_back(page.rows);
  out.push_back(page.columns);
  if (page.version == 1) {
    // Both planes are written whole, whatever rows and columns say, with all characters before all
    // attributes.
    for (int r = 0; r < kCduFileRows; ++r)
      PutBytes(out, &page.characters[r * kCduPlaneColumns], kCduPlaneColumns);
    for (int r = 0; r < kCduFileRows; ++r)
      PutBytes(out, &page.attributes[r * kCduPlaneColumns], kCduPlaneColumns);
  } else {
    // Just the used area is written, each character followed by its attribute.
    for (int r = 0; r < page.rows; ++r) {
      for (int c = 0; c < page.columns; ++c) {
        out.push_back(static_cast<uint8_t>(page.characters[r * kCduPlaneColumns + c]));
        out.push_back(page.attributes[r * kCduPlaneColumns + c]);
      }
    }
  }
  out.push_back(static_cast<uint8_t>(page.tags.size()));
  // The short record is the front part of CduTagRecord, so the order of its fields matters.
  const size_t recordSize = page.version == 3 ? sizeof(CduTagRecord) : kCduTagRecordShort;
  for (const CduTagRecord& t : page.tags) PutBytes(out, &t, recordSize);
  for (const CduLineKeyRecord& k : page.lineKeys) Put(out, k);
  return out;
}

std::string DumpScreen(const char* characters, const uint8_t* attributes, int rows, int columns) {
  std::string out;
  char hex[4];
  for (int r = 0; r < rows; ++r) {
    std::string text = "|", attrs = "  ";
    for (int c = 0; c < columns; ++c) {
      const int cell = r * kCduPlaneColumns + c;
      const char ch = characters[cell];
      // A capital without the large attribute is shown in lower case, so the text tells the two
      // sizes apart.
      const bool small = ch && !(attributes[cell] & kCduLarge) && ch >= 'A' && ch <= 'Z';
      text += ch == 0 ? ' ' : small ? static_cast<char>(ch - 'A' + 'a') : (ch >= 32 && ch < 127 ? ch : '?');
      std::snprintf(hex, sizeof hex, "%02X", attributes[cell]);
      // Dots mark a cell whose character and attribute are both zero.
      attrs += (attributes[cell] || ch) ? hex : "..";
    }
    out += text + "|" + attrs + "\n";
  }
  return out;
}
