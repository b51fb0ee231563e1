/*
 * Joins the bytes of all entries into one stream, cuts it into blocks, then lays out header,
 * folder record, file records and data blocks in one string. Records are appended strictly in that
 * order; an offset or length not yet known is written as zero and patched through Set32 once out
 * has grown far enough. Block limits ignore file limits, so a file's record finds its bytes by
 * their offset in the unpacked stream.
 */
#include "cabinet_writer.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "lesson/cabinet_checksum.h"

namespace {

constexpr size_t kBlock = 32768;

// Low byte first. Bits above the sixteenth are dropped, so counts and sizes passed here must fit.
void Put16(std::string* out, uint32_t v) {
  out->push_back(static_cast<char>(v & 0xFF));
  out->push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::string* out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
void Set32(std::string* out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) (*out)[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// One block of deflate data after the mark "CK", with the folder's data
// before it as history.
std::string Deflated(const std::string& data, size_t start, size_t length) {
  z_stream z{};
  // Negative window bits give raw deflate data, without zlib's header and trailer.
  if (deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) std::abort();
  // Each block is a stream of its own, yet its matches may reach into the 32 KiB before it: for
  // start 65536 the dictionary is bytes 32768 to 65535. The first block has none.
  const size_t history = std::min(start, kBlock);
  if (history > 0)
    deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(data.data() + start - history),
                         static_cast<uInt>(history));
  // deflateBound gives the worst case, so a single Z_FINISH call has room to end the stream; the 2
  // is for the mark.
  std::string out(deflateBound(&z, static_cast<uLong>(length)) + 2, '\0');
  out[0] = 'C';
  out[1] = 'K';
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + start));
  z.avail_in = static_cast<uInt>(length);
  z.next_out = reinterpret_cast<Bytef*>(out.data() + 2);
  z.avail_out = static_cast<uInt>(out.size() - 2);
  if (deflate(&z, Z_FINISH) != Z_STREAM_END) std::abort();
  out.resize(2 + z.total_out);
  deflateEnd(&z);
  return out;
}

}  // namespace

std::string CabinetWrite(const std::vector<CabinetEntry>& entries, CabinetCompression compression,
                         bool checksums) {
  std::string data;
  for (const CabinetEntry& e : entries) data += e.bytes;
  std::vector<std::string> blocks;
  std::vector<size_t> unpacked;
  for (size_t at = 0; at < data.size(); at += kBlock) {
    const size_t n = std::min(kBlock, data.size() - at);
    blocks.push_back(compression == CabinetCompression::kStored ? data.substr(at, n) : Deflated(data, at, n));
    unpacked.push_back(n);
  }

  std::string out;
  out += "MSCF";
  Put32(&out, 0);
  Put32(&out, 0);  // the cabinet's length, set below
  Put32(&out, 0);
  Put32(&out, 0);  // where the file records start, set below
  Put32(&out, 0);
  out.push_back(3);  // version 1.3
  out.push_back(1);
  Put16(&out, 1);  // one folder
  Put16(&out, static_cast<uint32_t>(entries.size()));
  Put16(&out, 0);  // flags
  Put16(&out, 0);  // set
  Put16(&out, 0);  // index in the set
  const size_t folder = out.size();
  Put32(&out, 0);  // first block, set below
  Put16(&out, static_cast<uint32_t>(blocks.size()));
  Put16(&out, static_cast<uint32_t>(compression));
  // The header's 36 bytes and the folder record's 8 put the first file record at 44.
  Set32(&out, 16, static_cast<uint32_t>(out.size()));
  uint32_t offset = 0;
  for (const CabinetEntry& e : entries) {
    Put32(&out, static_cast<uint32_t>(e.bytes.size()));
    Put32(&out, offset);
    Put16(&out, 0);       // the folder
    Put16(&out, 0x5A21);  // 2025-01-01
    Put16(&out, 0x6000);  // 12:00
    Put16(&out, e.attributes);
    out += e.name;
    out.push_back('\0');
    offset += static_cast<uint32_t>(e.bytes.size());
  }
  // Without any data no block follows, and this offset equals the cabinet's length.
  Set32(&out, folder, static_cast<uint32_t>(out.size()));
  for (size_t i = 0; i < blocks.size(); ++i) {
    const size_t header = out.size();
    Put32(&out, 0);  // the checksum, set below
    Put16(&out, static_cast<uint32_t>(blocks[i].size()));
    Put16(&out, static_cast<uint32_t>(unpacked[i]));
    // The checksum covers both size fields as well as the packed bytes, so the sizes must already
    // be in out.
    if (checksums)
      Set32(&out, header, CabinetBlockChecksum(std::string_view(out).substr(header + 4, 4), blocks[i]));
    out += blocks[i];
  }
  Set32(&out, 8, static_cast<uint32_t>(out.size()));
  return out;
}
