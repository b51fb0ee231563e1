#pragma once
// The on-screen CDU's picture of the CDU screen: a character and an attribute
// plane and the display and lamp states, changed only by the records of the
// CDU block's display stream.
#include <cstdint>

#include "io/cio_cdu.h"

constexpr int kCduImageCells = 500;  // positions of each plane; row p / 24, column p % 24

// Attribute byte.
constexpr uint8_t kCduAttrColour = 0x0F;
constexpr uint8_t kCduAttrLarge = 0x10;
constexpr uint8_t kCduAttrReverse = 0x40;

struct CduScreenImage {
  uint8_t displayOff = 0;  // 1: the screen shows nothing
  uint8_t lampExec = 0, lampCall = 0, lampThird = 0, lampMsg = 0, lampOffset = 0;
  uint8_t attributes[kCduImageCells] = {};
  uint8_t characters[kCduImageCells] = {};

  // Applies the records of a display stream of size bytes (a sequence byte,
  // then the records, then 0). Decoding stops at op 0, at an op it does not
  // know, at a record that does not fit the stream and at a malformed record
  // (a span whose end lies before its first column, a skipped record whose
  // length does not cover its own op and length bytes). Cells outside the
  // planes or outside a 24-column row are not written; a record naming them
  // is applied to the rest of its cells.
  void Apply(const uint8_t* stream, int size);
};
