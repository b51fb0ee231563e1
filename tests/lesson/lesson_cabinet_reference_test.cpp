// The cabinets the test tool writes, and the reader's checksum check, held
// against an independent cabinet decoder: it unpacks what the tool writes,
// checksums included, and refuses a block whose checksum is off exactly when
// the reader does.
#include <gtest/gtest.h>
#include <mspack.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "build_paths.h"
#include "cabinet_writer.h"
#include "exec/whole_file.h"
#include "lesson/lesson_cabinet.h"
#include "lesson/lesson_test_files.h"

namespace {

// What the independent decoder makes of a cabinet: each file's bytes, or the
// decoder's error for the first file it cannot unpack.
struct Decoded {
  int error = MSPACK_ERR_OK;
  std::vector<std::string> files;
};

Decoded Decode(const std::string& cabinet, const std::filesystem::path& folder) {
  Decoded out;
  const std::filesystem::path path = folder / "reference.cab";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << cabinet;
  mscab_decompressor* d = mspack_create_cab_decompressor(nullptr);
  if (!d) {
    out.error = MSPACK_ERR_NOMEMORY;
    return out;
  }
  mscabd_cabinet* cab = d->open(d, path.c_str());
  if (!cab) {
    out.error = d->last_error(d);
    mspack_destroy_cab_decompressor(d);
    return out;
  }
  int n = 0;
  for (mscabd_file* f = cab->files; f; f = f->next) {
    const std::string file = (folder / ("out" + std::to_string(n++))).string();
    const int error = d->extract(d, f, file.c_str());
    if (error != MSPACK_ERR_OK) {
      out.error = error;
      break;
    }
    std::string bytes;
    if (ReadWholeFile(file, &bytes) != WholeFileResult::kOk) {
      out.error = MSPACK_ERR_READ;
      break;
    }
    out.files.push_back(bytes);
  }
  d->close(d, cab);
  mspack_destroy_cab_decompressor(d);
  return out;
}

class CabinetReference : public LessonTest {};

TEST_F(CabinetReference, WrittenCabinetsAndTheirChecksumsAreReadAlikeByAnotherDecoder) {
  // Lengths that leave one, two and three bytes over a whole word, and
  // several blocks with history between them.
  const std::vector<CabinetEntry> entries = {
      {"one.txt", CabinetTestBytes(301, 1)},
      {"two.txt", CabinetTestBytes(302, 2)},
      {"dir\\three.bin", CabinetTestBytes(303, 3)},
      {"long.bin", CabinetTestBytes(70001, 4)},
      {"empty.txt", ""},
  };
  for (CabinetCompression compression : {CabinetCompression::kStored, CabinetCompression::kDeflate}) {
    SCOPED_TRACE(static_cast<int>(compression));
    const std::string good = CabinetWrite(entries, compression);
    const Decoded decoded = Decode(good, dir_.Path());
    ASSERT_EQ(decoded.error, MSPACK_ERR_OK);
    ASSERT_EQ(decoded.files.size(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i) EXPECT_TRUE(decoded.files[i] == entries[i].bytes) << i;
    std::vector<CabinetFile> files;
    std::string error;
    ASSERT_TRUE(CabinetRead(good, &files, &error)) << error;

    // Each block's checksum put one off: both refuse the cabinet.
    size_t block = static_cast<size_t>(I32At(good, kCabinetHeaderBytes));
    const int blocks = static_cast<uint16_t>(I32At(good, kCabinetHeaderBytes + 4));
    for (int b = 0; b < blocks; ++b) {
      std::string bad = good;
      PutI32(&bad, block, I32At(good, block) ^ 0x100);
      EXPECT_EQ(Decode(bad, dir_.Path()).error, MSPACK_ERR_CHECKSUM) << "block " << b;
      EXPECT_FALSE(CabinetRead(bad, &files, &error)) << "block " << b;
      EXPECT_NE(error.find("checksum"), std::string::npos) << error;
      block += kCabinetBlockBytes + static_cast<uint16_t>(I32At(good, block + 4));
    }
  }
}

TEST_F(CabinetReference, TheFuzzCorpusCarriesChecksumsTheOtherDecoderAccepts) {
  size_t seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(TARVEN_FIXTURES "/cabinet")) {
    std::string bytes;
    ASSERT_EQ(ReadWholeFile(entry.path().string(), &bytes), WholeFileResult::kOk);
    if (static_cast<uint16_t>(I32At(bytes, kCabinetHeaderBytes + 4)) > 0) {
      EXPECT_NE(I32At(bytes, static_cast<size_t>(I32At(bytes, kCabinetHeaderBytes))), 0)
          << entry.path() << ": no checksum";
    }
    EXPECT_EQ(Decode(bytes, dir_.Path()).error, MSPACK_ERR_OK) << entry.path();
    std::vector<CabinetFile> files;
    std::string error;
    EXPECT_TRUE(CabinetRead(bytes, &files, &error)) << entry.path() << ": " << error;
    ++seen;
  }
  EXPECT_GT(seen, 0u);
}

}  // namespace
