#pragma once
// The tag markup of the font and object-library files: one tag per line,
// attribute values in quotes. A tag is read as text (TAGread), parsed into a
// CTAG (TAGparse) and written back (TAGwrite). Values and element content
// carry '&', '"', '<', '>' and control characters as character references
// ("&quot;", "&#10;"), so any text of 1 to 255 byte values round-trips.
#include <cstdint>
#include <cstdio>
#include <string>

#include "exec/whole_file.h"

constexpr int TAG_MAX_ATTRS = 32;
constexpr int TAG_NAME_SIZE = 64;    // 63 characters and the terminator
constexpr int TAG_VALUE_SIZE = 257;  // 256 characters: the longest font name
// The buffer the file readers pass to TAGread: a tag whose text is longer
// (after its line breaks are dropped) is read as a refused, empty text.
constexpr int TAG_TEXT_SIZE = 4096;
// The largest markup file a reader takes.
constexpr size_t TAG_FILE_MAX_BYTES = 16u << 20;

// Tag kinds.
constexpr int32_t TAG_EMPTY = 0;        // <NAME .../>
constexpr int32_t TAG_OPEN = 1;         // <NAME ...>
constexpr int32_t TAG_CLOSE = 2;        // </NAME>
constexpr int32_t TAG_DECLARATION = 3;  // <!...>, also comments
constexpr int32_t TAG_PROCESSING = 4;   // <?NAME ...?>

class CTAGATTR {
 public:
  CTAGATTR() { Clear(); }
  void Clear();
  void SetName(const char* text);
  // A null text empties the value.
  void SetValue(const char* text);
  // Shortest decimal text that reads back as the same double.
  void SetNumber(double value);
  void SetInt(int32_t value);
  void SetChar(char c);
  const char* GetName() const { return m_name; }
  const char* GetValue() const { return m_value; }

 private:
  char m_name[TAG_NAME_SIZE];
  char m_value[TAG_VALUE_SIZE];
};

class CTAG {
 public:
  CTAG() { Clear(); }
  // Empties the name and every attribute slot; the kind stays.
  void Clear();
  void SetName(const char* text);
  const char* GetName() const { return m_name; }

  void SetEmpty() { m_kind = TAG_EMPTY; }
  void SetOpen() { m_kind = TAG_OPEN; }
  void SetClose() { m_kind = TAG_CLOSE; }
  void SetDeclaration() { m_kind = TAG_DECLARATION; }
  void SetProcessing() { m_kind = TAG_PROCESSING; }
  int32_t GetKind() const { return m_kind; }
  bool IsEmpty() const { return m_kind == TAG_EMPTY; }
  bool IsOpen() const { return m_kind == TAG_OPEN; }
  bool IsClose() const { return m_kind == TAG_CLOSE; }
  bool IsDeclaration() const { return m_kind == TAG_DECLARATION; }
  bool IsProcessing() const { return m_kind == TAG_PROCESSING; }
  // An element starts with an open tag or is one empty element.
  bool IsStart() const { return IsEmpty() || IsOpen(); }

  // Copies the attribute into the next slot and returns its index; -1 (and
  // nothing stored) when all 32 slots are in use.
  int AddAttr(const CTAGATTR& attr);
  int GetAttrCount() const { return m_count; }
  // Slot texts; empty for a slot outside 0..31.
  const char* GetAttrName(int i) const;
  const char* GetAttrValue(int i) const;
  // The value converted as the C library converts decimal text (leading
  // spaces, a sign, digits up to the first that cannot continue; 0 when none),
  // whatever the program's locale. Integers beyond 32 bits saturate.
  int32_t GetAttrInt(int i) const;
  double GetAttrDouble(int i) const;

 private:
  int32_t m_kind = -1;  // unset: no kind test is true
  char m_name[TAG_NAME_SIZE];
  CTAGATTR m_attrs[TAG_MAX_ATTRS];
  int32_t m_count = 0;
};

// Reads the text of the next tag, from "<" (and whatever stood before it) to
// ">", line breaks dropped, into buffer and terminates it. Returns the index
// of the ">", or -1 at the end of the file (a partly read tag is dropped).
// A text that does not fit size - 1 characters is skipped up to its ">" and
// read as an empty text (which TAGparse refuses), returning 0. A null file
// reads nothing and returns 0.
int TAGread(FILE* file, char* buffer, int size);
// Reads element content up to the next "<", which stays unread; references
// are decoded. Returns the number of characters stored, or -1 at the end of
// the file. Content beyond size - 1 characters is dropped. Null file: 0.
int TAGreadText(FILE* file, char* buffer, int size);
// Parses one tag text into tag; false when the text is refused (it does not
// begin with "<", or an attribute value is not quoted or not closed).
bool TAGparse(const char* text, CTAG* tag);
// Writes the tag on one line, values escaped. Nothing for a null file.
void TAGwrite(FILE* file, const CTAG* tag);
// Writes element content, escaped, without a line end.
void TAGwriteText(FILE* file, const char* text);

// Shorthands of the files' readers and writers: names compared exactly,
// letter case included; attributes appended to a tag being written.
bool TAGnameIs(const CTAG& tag, const char* name);
bool TAGattrIs(const CTAG& tag, int i, const char* name);
void TAGaddText(CTAG* tag, const char* name, const char* value);
void TAGaddNumber(CTAG* tag, const char* name, double value);
// Writes </name>.
void TAGwriteClose(FILE* file, const char* name);

// A markup file read whole through the opener (regular files only) and handed
// out as a stream for TAGread; the stream and its bytes live as long as this.
class TAGINPUT {
 public:
  // A non-empty folder confines the file to it, as the file opener does.
  explicit TAGINPUT(const std::string& path, size_t maxBytes = TAG_FILE_MAX_BYTES,
                    const std::string& folder = {});
  ~TAGINPUT();
  TAGINPUT(const TAGINPUT&) = delete;
  TAGINPUT& operator=(const TAGINPUT&) = delete;
  // Null when the file could not be read (Result says why).
  FILE* File() const { return m_file; }
  WholeFileResult Result() const { return m_result; }

 private:
  std::string m_bytes;
  FILE* m_file = nullptr;
  WholeFileResult m_result;
};
