#pragma once
// Bitmap files as they come from disk: plain, or enciphered in 8-byte blocks.
// Every field of a file is checked against the file and the others before
// use; a picture that passes is rewritten in the one form of dib.h.
#include <cstddef>
#include <cstdint>

#include "windows/yrda/draw/bitmap_records.h"

enum class YrdaBmpResult {
  kOk,
  kHeaderShort,  // fewer than 14 bytes
  kNoKey,        // enciphered, and no key is set
  kShort,        // the file ends before its stated size
  kTooLarge,     // larger than kYrdaBitmapFileMax
  kNoMemory,
  kInvalid,  // not a picture this library reads (or deciphered with another key)
  kDepth32,  // 32 bits per pixel
};

// Deciphers one 8-byte block in place: two little-endian 32-bit words, the
// standard 32-cycle decipher routine of the Tiny Encryption Algorithm.
void YRDAbmpDecipherBlock(uint8_t* block, const uint32_t key[4]);
// The matching encipher routine, for whatever prepares files (tests).
void YRDAbmpEncipherBlock(uint8_t* block, const uint32_t key[4]);
// Deciphers a whole file in place by the file layout (see bitmap_table.cpp);
// 0 when the file is too short to hold its size.
int32_t YRDAbmpDecipherFile(uint8_t* bytes, size_t size, const uint32_t key[4]);
// The reverse, for whatever prepares files: takes a plain file, enciphers it
// in place the way YRDAbmpDecipherFile reads it.
int32_t YRDAbmpEncipherFile(uint8_t* bytes, size_t size, const uint32_t key[4]);

// True when the first kYrdaBmpTextProbe bytes (or all, when fewer) are text
// (printable, tab, line ends): such a file is neither a bitmap nor enciphered.
constexpr size_t kYrdaBmpTextProbe = 32;
bool YRDAbmpIsText(const uint8_t* bytes, size_t size);

// Reads a whole file (changed in place when enciphered) into record: its
// picture in a new YRDAalloc block, width, height, bit count, colour count,
// size and palette. key may be null (no key set). The record's key text is
// left alone; on failure the record is left alone too.
YrdaBmpResult YRDAbmpDecode(uint8_t* bytes, size_t size, const uint32_t* key, YRDA_BITMAP* record);
