// Text operations shared by the field formatter and the in-field drawing.
#include <cstdio>
#include <cstring>

#include "fms/cdu/cdu_texts.h"
#include "fms/cdu/smcdu.h"

namespace {

// Counts up to the terminator but never reads past limit, so an unterminated text is measured
// safely within its field; s must not be null.
int Len(const char* s, int limit) {
  int n = 0;
  while (n < limit && s[n]) ++n;
  return n;
}

}  // namespace

// With a mask the result has the mask's length and width is ignored: "nnn.n" with '-' gives
// "---.-". Without one, width copies of character are written.
void SMcdu::FillMaskCharacters(const char* mask, int width, char* output, char character) {
  const int n = mask ? Len(mask, 24) : 0;
  if (n == 0) {
    for (int i = 0; i < width; ++i) output[i] = character;
    output[width > 0 ? width : 0] = '\0';
    return;
  }
  for (int i = 0; i < n; ++i) {
    const char m = mask[i];
    output[i] = (m == 'n' || m == '0') ? character : (m == '.' ? '.' : ' ');
  }
  output[n] = '\0';
}

// Works on local copies and then rewrites width + 1 bytes of text and width entries of attrs, so
// both buffers must hold that much. An unlisted justification leaves the text as it was, cut to
// width.
void SMcdu::ApplyJustification(char* text, uint8_t* attrs, int justification, int width) const {
  if (width <= 0) return;
  if (width > kCduPlaneColumns) width = kCduPlaneColumns;
  char t[kCduPlaneColumns + 1] = {};
  uint8_t a[kCduPlaneColumns] = {};
  int n = Len(text, width);
  std::memcpy(t, text, n);
  if (attrs) std::memcpy(a, attrs, width);
  auto place = [&](int from, int to, int count) {
    char nt[kCduPlaneColumns + 1] = {};
    uint8_t na[kCduPlaneColumns];
    // Characters start out cleared but attributes start from the old ones, so cells the moved text
    // doesn't cover keep their attributes.
    std::memcpy(na, a, width);
    for (int i = 0; i < count; ++i) {
      nt[to + i] = t[from + i];
      na[to + i] = a[from + i];
    }
    std::memcpy(t, nt, sizeof t);
    std::memcpy(a, na, width);
  };
  if (justification == kCduJustifyCentre) {
    int s = 0, e = n;
    while (s < e && t[s] == ' ') ++s;
    while (e > s && t[e - 1] == ' ') --e;
    const int count = e - s;
    place(s, (width - count) / 2, count);
    // The cleared cells before the text would end the string, so they become spaces. "ABC" in
    // width 10 gets (10 - 3) / 2 = 3 spaces and ends at column 6; an odd space is left on the
    // right.
    for (int i = 0; i < (width - count) / 2; ++i) t[i] = ' ';
    n = (width - count) / 2 + count;
  } else if (justification == kCduJustifyLeft) {
    int s = 0;
    while (s < n && t[s] == ' ') ++s;
    place(s, 0, n - s);
    n -= s;
  } else if (justification == kCduJustifyRight) {
    // Trailing spaces are dropped before the move: "AB  " in width 6 has e = 2 and lands in
    // columns 4 and 5.
    int e = n;
    while (e > 0 && t[e - 1] == ' ') --e;
    place(0, width - e, e);
    for (int i = 0; i < width - e; ++i) {
      t[i] = ' ';
      if (Traits().codedTexts) a[i] = 24;
    }
    n = width;
  }
  std::memset(text, 0, width + 1);
  std::memcpy(text, t, n);
  if (attrs) std::memcpy(attrs, a, width);
}

// Capitals already in the text keep their size; only converted letters lose the large bit.
void SMcdu::LowerToSmallFont(char* text, uint8_t* attrs, int width) {
  for (int i = 0; i < width && text[i]; ++i) {
    if (text[i] >= 'a' && text[i] <= 'z') {
      text[i] = static_cast<char>(text[i] - 'a' + 'A');
      if (attrs) attrs[i] &= static_cast<uint8_t>(~kCduLarge);
    }
  }
}

// Spaces in text let the static text show through, and a longer static text extends it: "12  "
// over "  KT" gives "12KT".
void SMcdu::OverlayMaskText(char* text, const char* staticText, int width) {
  const int n = Len(text, width);
  const int s = Len(staticText, width);
  for (int i = 0; i < n && i < s; ++i)
    if (text[i] == ' ') text[i] = staticText[i];
  for (int i = n; i < s; ++i) text[i] = staticText[i];
  text[n > s ? n : s] = '\0';
}

// "5.2" in mask "nnn.nn" becomes "  5.20". A null or empty mask leaves the text alone.
void SMcdu::AlignOnDecimalPoint(char* text, const char* mask, int width, int flags) {
  const int m = mask ? Len(mask, 24) : 0;
  if (m == 0) return;
  const char* dot = std::strchr(text, '.');
  const int intLen = dot ? static_cast<int>(dot - text) : Len(text, 64);
  const char* decimals = dot ? dot + 1 : "";
  const char* maskDot = static_cast<const char*>(std::memchr(mask, '.', m));
  const int p = maskDot ? static_cast<int>(maskDot - mask) : m;
  int places = 0;
  // A sign uses up a digit position too: "-123" has 4 characters for the 3 places of "nnn.n" and
  // overflows.
  for (int i = 0; i < p; ++i) places += mask[i] == 'n' || mask[i] == '0';
  if (intLen > places) {
    // Digits or a sign would be lost: the mask shows that it overflowed.
    FillMaskCharacters(mask, width, text, cdu::kOverflowFill);
    return;
  }
  char out[32];
  for (int i = 0; i < m; ++i) out[i] = ' ';
  // Integer digits right-aligned before the point, over the digit positions.
  int k = intLen - 1;
  // Filled from the right, so a literal in the mask appears only while digits remain for its left:
  // "123" in "n,nnn" gives "  123".
  for (int i = p - 1; i >= 0; --i) {
    const bool digit = mask[i] == 'n' || mask[i] == '0';
    if (!digit) {
      out[i] = k >= 0 ? mask[i] : ' ';
      continue;
    }
    out[i] = k >= 0 ? text[k--] : ' ';
  }
  if (maskDot) {
    out[p] = '.';
    int d = 0;
    // Missing decimals become '0' and surplus ones are cut, not rounded: 5.27 in "n.n" shows 5.2.
    for (int i = p + 1; i < m; ++i) {
      const bool digit = mask[i] == 'n' || mask[i] == '0';
      out[i] = digit ? (decimals[d] ? decimals[d++] : '0') : mask[i];
    }
  }
  // Blanks leading zeros unless flag 4 is set. The loop stops short of p - 1, so the zero directly
  // before the point stays, as in "0.5".
  if (!(flags & 4)) {
    for (int i = 0; i < p - 1; ++i) {
      if (out[i] == '0')
        out[i] = ' ';
      else if (out[i] != ' ')
        break;
    }
  }
  const int n = m < width || width <= 0 ? m : width;
  std::memcpy(text, out, n);
  text[n] = '\0';
}

// Only the mask's length and slash position count: "5/12" in "nnn/nnn" becomes "  5/12 ". A left
// part that is too long loses its first characters, a right part its last.
void SMcdu::AlignOnSlash(char* text, const char* mask, int width) {
  const int m = mask ? Len(mask, 24) : 0;
  const char* maskSlash = m ? static_cast<const char*>(std::memchr(mask, '/', m)) : nullptr;
  const char* slash = std::strchr(text, '/');
  if (!maskSlash || !slash) return;
  const int p = static_cast<int>(maskSlash - mask);
  const int left = static_cast<int>(slash - text);
  const char* right = slash + 1;
  const int rightLen = Len(right, 24);
  const int n = m < width || width <= 0 ? m : width;
  char out[32];
  // A side that starts with a dash is padded with dashes, so "-/-" in "nnn/nn" becomes "---/--".
  const char leftFill = text[0] == '-' ? '-' : ' ';
  const char rightFill = right[0] == '-' ? '-' : ' ';
  for (int i = 0; i < p; ++i) {
    const int k = left - (p - i);
    out[i] = k >= 0 ? text[k] : leftFill;
  }
  out[p] = '/';
  for (int i = p + 1; i < n; ++i) {
    const int k = i - p - 1;
    out[i] = k < rightLen ? right[k] : rightFill;
  }
  std::memcpy(text, out, n);
  text[n] = '\0';
}

void SMcdu::ComposeLabelledText(const char* text, char* output) const {
  char gap[kCduPlaneColumns + 1] = {};
  // The clamp keeps the last byte of gap as its terminator.
  const int g = labelGap < 0 ? 0 : (labelGap > kCduPlaneColumns ? kCduPlaneColumns : labelGap);
  std::memset(gap, ' ', g);
  char out[80];
  const int label = Len(labelText, 24);
  if (labelReference == -1)
    std::snprintf(out, sizeof out, "%.*s%s%.24s", label, labelText, gap, text);
  else
    std::snprintf(out, sizeof out, "%.24s%s%.*s", text, gap, label, labelText);
  // The whole text is composed in out first, then cut to 24 characters, so output needs 25 bytes.
  std::memcpy(output, out, Len(out, 24));
  output[Len(out, 24)] = '\0';
}
