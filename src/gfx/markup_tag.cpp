// The tag markup: reading tag texts and content, parsing, writing, and the
// character references that let any value round-trip.
#include "gfx/markup_tag.h"

#include <locale.h>

#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "exec/fixed_text.h"

namespace {

// Decodes the references of raw into out (at most size - 1 characters,
// terminated). A reference that is not one of ours stays as it stands.
void Decode(std::string_view raw, char* out, size_t size) {
  struct Named {
    std::string_view text;
    char c;
  };
  static constexpr Named kNamed[] = {{"amp", '&'}, {"quot", '"'}, {"apos", '\''}, {"lt", '<'}, {"gt", '>'}};
  // This is a single pass: after a reference i jumps past its ";", so "&amp;lt;" becomes "&lt;"
  // and is not decoded a second time.
  size_t n = 0;
  for (size_t i = 0; i < raw.size() && n + 1 < size;) {
    char c = raw[i];
    size_t used = 1;
    const size_t semi = c == '&' ? raw.find(';', i + 1) : std::string_view::npos;
    // At most five characters may stand between "&" and ";". A stray "&" with its next ";" further
    // away is copied as plain text.
    if (semi != std::string_view::npos && semi - i <= 6) {
      const std::string_view ref = raw.substr(i + 1, semi - i - 1);
      int code = -1;
      if (ref.size() >= 2 && ref[0] == '#') {
        const bool hex = ref[1] == 'x' || ref[1] == 'X';
        const std::string_view digits = ref.substr(hex ? 2 : 1);
        int v = 0;
        const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v, hex ? 16 : 10);
        // The whole digit run must convert: in "&#12a;" the conversion stops at "a", code stays -1
        // and the text is copied unchanged.
        if (!digits.empty() && r.ec == std::errc() && r.ptr == digits.data() + digits.size()) code = v;
      } else {
        for (const Named& named : kNamed)
          if (ref == named.text) code = static_cast<unsigned char>(named.c);
      }
      // Code 0 is refused because it would end the string in out early. "&#65;" stores 'A' and
      // moves i on by five.
      if (code >= 1 && code <= 255) {
        c = static_cast<char>(code);
        used = semi - i + 1;
      }
    }
    out[n++] = c;
    i += used;
  }
  if (size) out[n] = '\0';
}

// Escapes what the reading side would take for markup. An apostrophe can stay as it is, since
// TAGwrite puts values in double quotes. A null text writes nothing.
void WriteEscaped(FILE* file, const char* text) {
  for (const char* p = text; p && *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    switch (c) {
      case '&':
        std::fputs("&amp;", file);
        break;
      case '"':
        std::fputs("&quot;", file);
        break;
      case '<':
        std::fputs("&lt;", file);
        break;
      case '>':
        std::fputs("&gt;", file);
        break;
      default:
        // A raw line feed would be dropped by TAGread and TAGreadText, while "&#10;" comes back
        // through Decode.
        if (c < 32)
          std::fprintf(file, "&#%d;", c);
        else
          std::fputc(c, file);
    }
  }
}

locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

}  // namespace

// ---- Attributes ---------------------------------------------------------------

void CTAGATTR::Clear() {
  m_name[0] = '\0';
  m_value[0] = '\0';
}
void CTAGATTR::SetName(const char* text) { TextCopy(m_name, text); }
void CTAGATTR::SetValue(const char* text) { TextCopy(m_value, text); }

void CTAGATTR::SetNumber(double value) {
  char text[64];
  // to_chars writes no terminator and ignores the locale, so one byte of text is held back for the
  // zero placed at r.ptr.
  const auto r = std::to_chars(text, text + sizeof text - 1, value);
  *r.ptr = '\0';
  TextCopy(m_value, text);
}

void CTAGATTR::SetInt(int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  TextCopy(m_value, text);
}

void CTAGATTR::SetChar(char c) {
  m_value[0] = c;
  m_value[1] = '\0';
}

// ---- Tags ---------------------------------------------------------------------

void CTAG::Clear() {
  m_name[0] = '\0';
  // Every slot is emptied, not just the used ones: GetAttrName and GetAttrValue accept an index
  // beyond m_count and must find empty text there.
  for (CTAGATTR& a : m_attrs) a.Clear();
  m_count = 0;
}

void CTAG::SetName(const char* text) { TextCopy(m_name, text); }

int CTAG::AddAttr(const CTAGATTR& attr) {
  if (m_count >= TAG_MAX_ATTRS) return -1;
  m_attrs[m_count] = attr;
  return m_count++;
}

const char* CTAG::GetAttrName(int i) const { return i >= 0 && i < TAG_MAX_ATTRS ? m_attrs[i].GetName() : ""; }
const char* CTAG::GetAttrValue(int i) const {
  return i >= 0 && i < TAG_MAX_ATTRS ? m_attrs[i].GetValue() : "";
}

int32_t CTAG::GetAttrInt(int i) const {
  // Converted as long and then clamped: where long has 64 bits, "3000000000" ends as 2147483647
  // instead of wrapping.
  const long v = std::strtol(GetAttrValue(i), nullptr, 10);
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

// Plain strtod follows the program's locale; under one with a decimal comma, "1.5" would read as
// 1.
double CTAG::GetAttrDouble(int i) const { return strtod_l(GetAttrValue(i), nullptr, CLocale()); }

// ---- Reading ------------------------------------------------------------------

int TAGread(FILE* file, char* buffer, int size) {
  if (!file || !buffer || size < 1) return 0;
  int i = 0;
  bool overflow = false;
  for (;;) {
    const int c = std::fgetc(file);
    if (c == EOF) {
      buffer[overflow ? 0 : i] = '\0';
      return -1;
    }
    if (c == '\n') continue;  // line breaks vanish from the text
    if (overflow) {
      if (c == '>') {
        buffer[0] = '\0';
        return 0;
      }
      continue;
    }
    // One byte stays free for the terminator. With size 4, "<a>" fills indices 0 to 2 and returns
    // 2; in "<ab>" the ">" arrives at index 3 and no longer fits.
    if (i >= size - 1) {
      overflow = true;
      // The ">" may itself be the first character that does not fit. Unless it ended the tag here,
      // the skipping would swallow the next tag too.
      if (c == '>') {
        buffer[0] = '\0';
        return 0;
      }
      continue;
    }
    buffer[i] = static_cast<char>(c);
    // The first ">" ends the text even inside quotes, so a value can carry one only as a
    // reference.
    if (c == '>') {
      buffer[i + 1] = '\0';
      return i;
    }
    ++i;
  }
}

int TAGreadText(FILE* file, char* buffer, int size) {
  if (!file || !buffer || size < 1) return 0;
  std::string raw;
  for (;;) {
    const int c = std::fgetc(file);
    if (c == EOF) {
      buffer[0] = '\0';
      return -1;
    }
    if (c == '<') {
      std::ungetc(c, file);
      break;
    }
    if (c == '\n') continue;
    // Raw text beyond what decodes into the buffer is dropped.
    if (raw.size() < static_cast<size_t>(size) * 6) raw.push_back(static_cast<char>(c));
  }
  // Decoding waits for the complete content: a line break may split a reference, and the size
  // limit counts decoded characters.
  Decode(raw, buffer, static_cast<size_t>(size));
  return static_cast<int>(std::strlen(buffer));
}

bool TAGparse(const char* text, CTAG* tag) {
  if (!tag) return false;
  // Cleared before the text is examined, so a refused text leaves no name or attributes from an
  // earlier parse.
  tag->Clear();
  if (!text) return false;
  const std::string_view t(text);
  size_t end = t.find('>');
  bool emptyElement = false;
  if (end == std::string_view::npos) {
    end = t.size();
  } else if (end > 0 && t[end - 1] == '/') {
    // "<NAME .../>": the "/" belongs to no name or value.
    --end;
    emptyElement = true;
    tag->SetEmpty();
  }
  if (t.empty() || t[0] != '<') return false;
  size_t pos = 1;
  if (pos < end && t[pos] == '!') {
    tag->SetDeclaration();
    return true;
  }
  if (!emptyElement) tag->SetOpen();
  if (pos < end && t[pos] == '?') {
    tag->SetProcessing();
    ++pos;
  }
  if (pos < end && t[pos] == '/') {
    tag->SetClose();
    ++pos;
  }
  // body stops before ">" or "/>", so no search below can run past end. In "<A B='1'/>" end is 8,
  // the name stops at 2, "=" is at 4 and the quotes are at 5 and 7.
  const std::string_view body = t.substr(0, end);
  size_t nameEnd = body.find(' ', pos);
  if (nameEnd == std::string_view::npos) nameEnd = end;
  tag->SetName(std::string(body.substr(pos, nameEnd - pos)).c_str());
  pos = nameEnd + 1;
  if (tag->IsClose()) return true;

  CTAGATTR attr;
  // Parsing stops after 32 attributes and still succeeds; the text behind them is not examined.
  while (pos < end && tag->GetAttrCount() < TAG_MAX_ATTRS) {
    const size_t eq = body.find('=', pos);
    // A rest without "=" is ignored, which is how the closing "?" of an instruction gets through.
    if (eq == std::string_view::npos) return true;
    size_t nameTo = eq;
    while (nameTo > pos && body[nameTo - 1] == ' ') --nameTo;
    attr.SetName(std::string(body.substr(pos, nameTo - pos)).c_str());
    pos = eq;
    while (pos < end && (body[pos] == ' ' || body[pos] == '=')) ++pos;
    if (pos >= end || (body[pos] != '"' && body[pos] != '\'')) return false;
    const char quote = body[pos];
    // Only the kind of quote that opened the value closes it, so the other kind may stand inside.
    const size_t close = body.find(quote, pos + 1);
    if (close == std::string_view::npos) return false;
    char value[TAG_VALUE_SIZE];
    Decode(body.substr(pos + 1, close - pos - 1), value, sizeof value);
    attr.SetValue(value);
    pos = close + 1;
    while (pos < end && body[pos] == ' ') ++pos;
    tag->AddAttr(attr);
  }
  return true;
}

// ---- Writing ------------------------------------------------------------------

void TAGwrite(FILE* file, const CTAG* tag) {
  if (!file || !tag) return;
  std::fputc('<', file);
  if (tag->IsClose()) std::fputc('/', file);
  if (tag->IsProcessing()) std::fputc('?', file);
  std::fputs(tag->GetName(), file);
  // The name of an instruction runs to the first space: without one the
  // closing "?" would read back as part of it.
  if (tag->IsProcessing() && tag->GetAttrCount() == 0) std::fputc(' ', file);
  // A closing tag is written without attributes, matching TAGparse, which returns right after its
  // name.
  if (!tag->IsClose()) {
    for (int i = 0; i < tag->GetAttrCount(); ++i) {
      std::fprintf(file, " %s=\"", tag->GetAttrName(i));
      WriteEscaped(file, tag->GetAttrValue(i));
      std::fputc('"', file);
    }
  }
  if (tag->IsEmpty()) std::fputc('/', file);
  if (tag->IsProcessing()) std::fputc('?', file);
  std::fputs(">\n", file);
}

void TAGwriteText(FILE* file, const char* text) {
  if (file) WriteEscaped(file, text);
}

void TAGwriteClose(FILE* file, const char* name) {
  CTAG tag;
  tag.SetName(name);
  tag.SetClose();
  TAGwrite(file, &tag);
}

// ---- Shorthands ---------------------------------------------------------------

bool TAGnameIs(const CTAG& tag, const char* name) { return name && std::strcmp(tag.GetName(), name) == 0; }

// An index outside the slots compares as empty text, so it matches no non-empty name and the
// caller needs no range check.
bool TAGattrIs(const CTAG& tag, int i, const char* name) {
  return name && std::strcmp(tag.GetAttrName(i), name) == 0;
}

void TAGaddText(CTAG* tag, const char* name, const char* value) {
  CTAGATTR attr;
  attr.SetName(name);
  attr.SetValue(value);
  tag->AddAttr(attr);
}

void TAGaddNumber(CTAG* tag, const char* name, double value) {
  CTAGATTR attr;
  attr.SetName(name);
  attr.SetNumber(value);
  tag->AddAttr(attr);
}

// ---- Input files --------------------------------------------------------------

TAGINPUT::TAGINPUT(const std::string& path, size_t maxBytes, const std::string& folder)
    : m_result(ReadWholeFile(path, &m_bytes, maxBytes, folder)) {
  // m_bytes is declared before m_result, so it already exists when ReadWholeFile fills it in the
  // initializer list. That member order must stay.
  if (m_result == WholeFileResult::kOk) {
    // The stream reads straight from m_bytes, which must not change while it is open. A failed
    // fmemopen becomes kUnreadable, so a null File() goes with a result other than kOk.
    m_file = fmemopen(m_bytes.data(), m_bytes.size(), "r");
    if (!m_file) m_result = WholeFileResult::kUnreadable;
  }
}

// The body runs before the members are destroyed, so the stream is closed while its bytes still
// exist.
TAGINPUT::~TAGINPUT() {
  if (m_file) std::fclose(m_file);
}
