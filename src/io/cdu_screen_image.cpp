#include "io/cdu_screen_image.h"

#include <cstring>

#include "io/cio_cdu.h"

namespace {

// Row and column bytes are signed: a byte of 0xFF names row -1, which is not
// on the screen.
int Signed(uint8_t b) { return static_cast<int8_t>(b); }

// Plane position of a cell, or -1 when the cell is not in the planes.
int Position(int row, int column) {
  if (row < 0 || column < 0 || column >= kCduScreenColumns) return -1;
  const int p = row * kCduScreenColumns + column;
  return p < kCduImageCells ? p : -1;
}

void ClearCells(CduScreenImage& s, int row, int first, int end) {
  for (int c = first; c < end; ++c) {
    const int p = Position(row, c);
    if (p < 0) continue;
    s.characters[p] = 0;
    s.attributes[p] = 0;
  }
}

void CopyCells(CduScreenImage& s, int row, int first, int n, const uint8_t* chars, const uint8_t* attrs) {
  for (int i = 0; i < n; ++i) {
    const int p = Position(row, first + i);
    if (p < 0) continue;
    s.characters[p] = chars[i];
    s.attributes[p] = attrs[i];
  }
}

}  // namespace

void CduScreenImage::Apply(const uint8_t* stream, int size) {
  if (!stream) return;
  int at = 1;  // the sequence byte is not looked at
  while (at < size) {
    const uint8_t* r = stream + at;
    const int left = size - at;
    // Bytes of the record at r, or 0 to stop decoding.
    int advance = 0;
    switch (r[0]) {
      case kCduOpClear:
        advance = 2;
        if (advance > left) break;
        std::memset(characters, 0, sizeof characters);
        std::memset(attributes, 0, sizeof attributes);
        break;
      case kCduOpFullScreen:
        advance = 2 + 2 * kCduImageCells;
        if (advance > left) break;
        std::memcpy(characters, r + 2, kCduImageCells);
        std::memcpy(attributes, r + 2 + kCduImageCells, kCduImageCells);
        break;
      case kCduOpClearRow:
        advance = 3;
        if (advance > left) break;
        ClearCells(*this, Signed(r[2]), 0, kCduScreenColumns);
        break;
      case kCduOpRow:
        advance = 3 + 2 * kCduScreenColumns;
        if (advance > left) break;
        CopyCells(*this, Signed(r[2]), 0, kCduScreenColumns, r + 3, r + 3 + kCduScreenColumns);
        break;
      case kCduOpClearSpan:
        advance = 5;
        if (advance > left) break;
        ClearCells(*this, Signed(r[2]), Signed(r[3]), Signed(r[4]));
        break;
      case kCduOpSpan: {
        if (left < 5) break;
        const int n = Signed(r[4]) - Signed(r[3]);
        if (n < 0) break;  // its extent is unknown
        advance = 5 + 2 * n;
        if (advance > left) break;
        CopyCells(*this, Signed(r[2]), Signed(r[3]), n, r + 5, r + 5 + n);
        break;
      }
      case kCduOpDisplayOff:
      case kCduOpDisplayOn:
        advance = 2;
        if (advance > left) break;
        displayOff = r[0] == kCduOpDisplayOff ? 1 : 0;
        break;
      case kCduOpLamps:
        advance = 3;
        if (advance > left) break;
        lampExec = (r[2] & kCduLampExec) ? 1 : 0;
        lampMsg = (r[2] & kCduLampMsg) ? 1 : 0;
        lampThird = (r[2] & kCduLampThird) ? 1 : 0;
        lampCall = (r[2] & kCduLampCall) ? 1 : 0;
        lampOffset = (r[2] & kCduLampOffset) ? 1 : 0;
        break;
      case 30:
      case 31:
      case 32:
      case 40:
      case 41:
      case 42:
      case 43:
      case 44:
        // Records for other consumers: passed over by their length byte.
        if (left < 2) break;
        advance = Signed(r[1]);
        if (advance < 2) advance = 0;
        break;
      default:  // op 0 and ops not known end the records
        break;
    }
    if (advance <= 0 || advance > left) return;
    at += advance;
  }
}
