// Cabinets: the reader of stored and deflate folders, what it refuses, the
// unpacking that replaces a folder only when every file is written, and the
// lesson file opener that unpacks a cabinet or falls back to one.
#include "lesson/lesson_cabinet.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cabinet_writer.h"
#include "exec/whole_file.h"
#include "lesson/cabinet_checksum.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_paths.h"
#include "lesson/lesson_test_files.h"

namespace {

// Overwrites two bytes in place, low byte first, as cabinets store their numbers. The string does
// not grow, so both positions must already lie inside it.
void PutU16(std::string* b, size_t at, uint16_t v) {
  (*b)[at] = static_cast<char>(v & 0xFF);
  (*b)[at + 1] = static_cast<char>(v >> 8);
}

// Where the first file record and the first data block of a written cabinet lie.
size_t FileRecords(const std::string& cab) { return static_cast<size_t>(I32At(cab, 16)); }
// The folder record follows the header directly and opens with the offset of the folder's first
// data block, so reading four bytes there is enough.
size_t FirstBlock(const std::string& cab) { return static_cast<size_t>(I32At(cab, kCabinetHeaderBytes)); }

TEST(Cabinet, StoredAndDeflateFoldersReadBackEveryFile) {
  const std::vector<CabinetEntry> entries = {
      {"lesson.lpn", CabinetTestBytes(3000, 1)},
      {"pic\\title.bmp", CabinetTestBytes(80000, 2)},  // across three blocks, with history between them
      {"empty.txt", ""},
      {"sub\\deep\\end.wav", CabinetTestBytes(32768, 3)},
  };
  for (CabinetCompression compression : {CabinetCompression::kStored, CabinetCompression::kDeflate}) {
    SCOPED_TRACE(static_cast<int>(compression));
    std::vector<CabinetFile> files;
    std::string error;
    ASSERT_TRUE(CabinetRead(CabinetWrite(entries, compression), &files, &error)) << error;
    // The loop below indexes both entries and names by the number of files read, so a wrong count
    // has to stop the test here.
    ASSERT_EQ(files.size(), entries.size());
    // Cabinets separate folders with backslashes; the reader is expected to hand names back with
    // forward slashes and in the order written.
    const char* names[] = {"lesson.lpn", "pic/title.bmp", "empty.txt", "sub/deep/end.wav"};
    for (size_t i = 0; i < files.size(); ++i) {
      EXPECT_EQ(files[i].name, names[i]);
      // Compared inside EXPECT_TRUE so that a mismatch prints the file's name and not 80000 raw
      // bytes.
      EXPECT_TRUE(files[i].bytes == entries[i].bytes) << names[i];
    }
  }
  // A cabinet without files is read as empty.
  std::vector<CabinetFile> none;
  // Also passes null for the error text, which the reader has to accept.
  EXPECT_TRUE(CabinetRead(CabinetWrite({}, CabinetCompression::kDeflate), &none, nullptr));
  EXPECT_TRUE(none.empty());
}

TEST(Cabinet, DamagedAndHostileCabinetsAreRefusedWithTheirReason) {
  // Without checksums, so that each damage meets the check it is aimed at.
  const std::string good = CabinetWrite({{"a.txt", CabinetTestBytes(40000, 4)}, {"b.txt", "bee"}},
                                        CabinetCompression::kDeflate, false);
  const size_t files = FileRecords(good);
  const size_t block = FirstBlock(good);
  // Each change works on a fresh copy of the good cabinet, so the cases cannot affect one another.
  auto with = [&](auto change) {
    std::string b = good;
    change(&b);
    return b;
  };
  // The bad name always comes second, after a file that is fine. A refusal must therefore drop
  // what was already read, and "OK.txt" can clash with "ok.txt", which shows that names are
  // compared without regard to case.
  auto named = [](const std::string& name, uint16_t attributes = 0) {
    return CabinetWrite({{"ok.txt", "fine"}, {name, "x", attributes}}, CabinetCompression::kStored);
  };
  // An empty file puts no data after its record, so the cabinet's last byte is the zero that ends
  // the name. Dropping it leaves a name that runs to the end of the cabinet.
  std::string unended = CabinetWrite({{"a.txt", ""}}, CabinetCompression::kStored);
  unended.pop_back();
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  // The folder unpacks to 40000 + 3 = 40003 bytes. Moving the first file's start to 39999 makes it
  // end at 79999, past the folder. Folder index 1 is unknown because the only folder is 0, while
  // 0xFFFE marks a file continued in another cabinet. A block may unpack to at most 32768 bytes,
  // so 40000 is too long. The 0xFF behind the two mark bytes selects deflate's reserved block
  // type, which cannot be unpacked.
  const std::vector<Case> cases = {
      {"not a cabinet", "PK\3\4" + good.substr(4), "not a cabinet"},
      {"header cut", good.substr(0, 20), "not a cabinet"},
      {"cut in the records", good.substr(0, files + 10), "outside the file"},
      {"cut in the data", good.substr(0, good.size() - 100), "outside the file"},
      {"spans cabinets", with([](std::string* b) { PutU16(b, 30, 0x0002); }), "several cabinets"},
      {"other compression", with([](std::string* b) { PutU16(b, kCabinetHeaderBytes + 6, 3); }),
       "compressed"},
      {"too many files", with([](std::string* b) { PutU16(b, 28, 1001); }), "too many files"},
      {"block beyond the end", with([&](std::string* b) { PutU16(b, block + 4, 0xFFFF); }),
       "outside the file"},
      {"block too long", with([&](std::string* b) { PutU16(b, block + 6, 40000); }), "wrong length"},
      {"block mark", with([&](std::string* b) { (*b)[block + kCabinetBlockBytes] = 'X'; }), "mark"},
      {"bad deflate", with([&](std::string* b) { (*b)[block + kCabinetBlockBytes + 2] = '\xFF'; }), "unpack"},
      {"file past its folder", with([&](std::string* b) { PutI32(b, files + 4, 39999); }),
       "outside its folder"},
      {"unknown folder", with([&](std::string* b) { PutU16(b, files + 8, 1); }), "folder it does not hold"},
      {"continued file", with([&](std::string* b) { PutU16(b, files + 8, 0xFFFE); }), "several cabinets"},
      {"name without end", unended, "name is damaged"},
      {"dot dot", named("..\\evil.txt"), "leave its folder"},
      {"dot dot inside", named("pic\\..\\..\\evil.txt"), "leave its folder"},
      {"absolute", named("\\etc\\evil"), "leave its folder"},
      {"slash absolute", named("/etc/evil"), "leave its folder"},
      {"drive", named("C:evil.txt"), "leave its folder"},
      {"empty step", named("pic\\\\x.bmp"), "leave its folder"},
      {"control character", named("a\nb.txt"), "leave its folder"},
      {"run attribute", named("notes.txt", 0x0040), "program"},
      {"program", named("setup.EXE"), "program"},
      {"twice", named("OK.txt"), "twice"},
  };
  for (const Case& c : cases) {
    // Starts with a leftover entry, so the emptiness check below proves that a refusal clears the
    // caller's list.
    std::vector<CabinetFile> out = {{"left", "over"}};
    std::string error;
    EXPECT_FALSE(CabinetRead(c.bytes, &out, &error)) << c.what;
    EXPECT_TRUE(out.empty()) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

// Whole words are XORed into the seed, low byte first; leftover bytes form one more word in which
// the first of them is highest. For seven bytes, 01 02 03 04 gives 0x04030201 and 05 06 07 gives
// 0x050607, together 0x04060406. With nothing to fold, the seed comes back unchanged. The explicit
// string lengths keep the zero bytes in the last case.
TEST(Cabinet, ChecksumsFoldWordsLittleEndianAndTheLastBytesFirstHighest) {
  struct Case {
    std::string bytes;
    uint32_t seed, sum;
  } const cases[] = {
      {"", 0, 0},
      {"", 0x12345678u, 0x12345678u},
      {std::string("\x01\x02\x03\x04", 4), 0, 0x04030201u},
      {std::string("\x01\x02\x03\x04\x05", 5), 0, 0x04030204u},
      {std::string("\x01\x02\x03\x04\x05\x06", 6), 0, 0x04030707u},
      {std::string("\x01\x02\x03\x04\x05\x06\x07", 7), 0, 0x04060406u},
      {std::string("\xFF\x00\x00\x80", 4), 0x80000001u, 0x000000FEu},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CabinetChecksum(c.bytes, c.seed), c.sum) << ::testing::PrintToString(c.bytes);
}

TEST(Cabinet, ABlockThatFailsItsChecksumIsRefusedAndOneWithoutAChecksumIsRead) {
  // 40001 + 3 bytes do not fit in one block of 32768, so there is a second block to damage.
  const std::vector<CabinetEntry> entries = {{"a.txt", CabinetTestBytes(40001, 6)}, {"b.txt", "bee"}};
  for (CabinetCompression compression : {CabinetCompression::kStored, CabinetCompression::kDeflate}) {
    SCOPED_TRACE(static_cast<int>(compression));
    const std::string good = CabinetWrite(entries, compression);
    const size_t first = FirstBlock(good);
    // The second block: the checksum guards every block, not only the first.
    const size_t second = first + kCabinetBlockBytes + static_cast<uint16_t>(I32At(good, first + 4));
    // A checksum of zero means that the block has none, and the damage below would then go
    // unchecked.
    ASSERT_NE(I32At(good, second), 0) << "written with a checksum";
    std::vector<CabinetFile> files;
    std::string error;
    ASSERT_TRUE(CabinetRead(good, &files, &error)) << error;

    // Offsets 0 to 3 of a block hold its checksum, 4 and 5 its stored length, 6 and 7 its unpacked
    // length, and the data follows. Damaging offset 6 shows that the checksum covers the lengths
    // as well as the data.
    struct Damage {
      const char* what;
      size_t at;
      bool clearChecksum;
      bool refused;
    } const damages[] = {
        {"a stored byte", second + kCabinetBlockBytes + 7, false, true},
        {"the unpacked length's low byte", second + 6, false, true},
        {"the checksum itself", second + 1, false, true},
        {"a byte of the first block", first + kCabinetBlockBytes + 3, false, true},
        // Without a checksum a stored block's changed byte is not noticed.
        {"a stored byte, no checksum", second + kCabinetBlockBytes + 7, true, false},
    };
    for (const Damage& d : damages) {
      std::string b = good;
      // Flipping one bit always changes the byte, whatever its value was.
      b[d.at] = static_cast<char>(b[d.at] ^ 0x01);
      if (d.clearChecksum) PutI32(&b, second, 0);
      files = {{"left", "over"}};
      const bool read = CabinetRead(b, &files, &error);
      // With deflate and no checksum, the flipped bit may break the stream or merely change the
      // output, so neither result is demanded. For a stored block the read has to succeed.
      if (compression == CabinetCompression::kDeflate && !d.refused) continue;  // inflate may notice
      EXPECT_EQ(read, !d.refused) << d.what;
      if (d.refused) {
        EXPECT_TRUE(files.empty()) << d.what;
        EXPECT_NE(error.find("checksum"), std::string::npos) << d.what << ": " << error;
      }
    }
  }
}

class CabinetFiles : public LessonTest {};

TEST_F(CabinetFiles, UnpackingReplacesTheFolderOnlyWhenEveryFileIsWritten) {
  const std::string folder = Path("scratch/cabinets/one");
  std::filesystem::create_directories(folder);
  dir_.Write("scratch/cabinets/one/old.txt", "before");
  dir_.Write("les/good.cab", CabinetWrite({{"a.txt", "alpha"}, {"pic\\b.bmp", CabinetTestBytes(50000, 5)}},
                                          CabinetCompression::kDeflate));
  // The stored data ends the cabinet, so cutting two bytes leaves the block claiming five bytes
  // where only "gam" remains.
  std::string damaged = CabinetWrite({{"c.txt", "gamma"}}, CabinetCompression::kStored);
  damaged.resize(damaged.size() - 2);
  dir_.Write("les/damaged.cab", damaged);

  std::vector<std::string> names;
  std::string error;
  // Both failing calls come before the good one, while old.txt is still there to show that the
  // folder was not touched.
  EXPECT_FALSE(CabinetUnpack(Path("les/damaged.cab"), folder, &names, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(std::filesystem::exists(folder + "/old.txt")) << "left as it was";
  EXPECT_FALSE(CabinetUnpack(Path("les/missing.cab"), folder, &names, &error));
  EXPECT_TRUE(std::filesystem::exists(folder + "/old.txt"));

  ASSERT_TRUE(CabinetUnpack(Path("les/good.cab"), folder, &names, &error)) << error;
  EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "pic/b.bmp"}));
  // The folder is replaced as a whole, not merged: a file the cabinet does not hold is gone
  // afterwards.
  EXPECT_FALSE(std::filesystem::exists(folder + "/old.txt"));
  std::string bytes;
  ASSERT_EQ(ReadWholeFile(folder + "/pic/b.bmp", &bytes), WholeFileResult::kOk);
  EXPECT_TRUE(bytes == CabinetTestBytes(50000, 5));
  struct stat st {};
  ASSERT_EQ(::stat((folder + "/a.txt").c_str(), &st), 0);
  // The mask keeps only the permission bits, since st_mode also carries the file type.
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "never a program";
  // No staging folder is left beside it.
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(Path("scratch/cabinets")))
    ++entries;
  // The one entry is the unpacked folder itself.
  EXPECT_EQ(entries, 1u);
}

TEST_F(CabinetFiles, TheOpenerUnpacksACabinetAndOpensItsFirstFile) {
  dir_.Write("les/lesson.cab",
             CabinetWrite({{"lesson.lpn", "LESSON"}, {"x.txt", "x"}}, CabinetCompression::kDeflate));
  messages_.Clear();
  std::FILE* f = QLPE_OpenFile(Path("les/lesson.cab").c_str(), "rb");
  ASSERT_NE(f, nullptr) << ::testing::PrintToString(messages_.Texts());
  // Zeroed and longer than the six bytes expected, so the text is still terminated when it is
  // compared as a C string.
  char text[16] = {};
  EXPECT_EQ(std::fread(text, 1, sizeof text, f), 6u);
  std::fclose(f);
  EXPECT_STREQ(text, "LESSON");
  std::string bytes;
  EXPECT_EQ(LessonReadFile(Path("les/lesson.cab"), &bytes, 100), WholeFileResult::kOk);
  EXPECT_EQ(bytes, "LESSON");
  EXPECT_TRUE(messages_.Texts().empty());

  // A damaged or missing cabinet is told, naming it, and nothing is opened.
  dir_.Write("les/bad.cab", "MSCF and nothing more");
  // The first has the right signature but is shorter than a cabinet header; the second does not
  // exist. Each must give exactly one message.
  for (const char* name : {"les/bad.cab", "les/missing.CAB"}) {
    messages_.Clear();
    EXPECT_EQ(QLPE_OpenFile(Path(name).c_str(), "rb"), nullptr) << name;
    ASSERT_EQ(messages_.Texts().size(), 1u) << name;
    EXPECT_NE(messages_.Texts()[0].find(Path(name)), std::string::npos) << messages_.Texts()[0];
  }
  // A cabinet outside the lesson's folders is not read.
  messages_.Clear();
  EXPECT_EQ(QLPE_OpenFile("/tmp/elsewhere.cab", "rb"), nullptr);
  EXPECT_EQ(messages_.Texts().size(), 1u);
}

TEST_F(CabinetFiles, AWebLessonsFileThatCannotBeFetchedComesFromTheCabinetOfItsName) {
  std::filesystem::create_directories(Path("site/lessons"));
  const std::string base = "file://" + Path("site/lessons");
  QLPE_Engine.webLesson = true;
  QLPE_Engine.webBase = base;
  // The wanted file is second and in capitals, so it has to be found by name without regard to
  // case; taking the first file would give "n". The temporary stream is closed at the end of the
  // statement, before anything reads the cabinet.
  std::ofstream(Path("site/lessons/quiz.cab"), std::ios::binary)
      << CabinetWrite({{"notes.txt", "n"}, {"QUIZ.LPN", "the quiz"}}, CabinetCompression::kDeflate);
  messages_.Clear();
  std::string bytes;
  EXPECT_EQ(LessonReadFile(base + "/quiz.lpn", &bytes, 100), WholeFileResult::kOk)
      << ::testing::PrintToString(messages_.Texts());
  EXPECT_EQ(bytes, "the quiz");
  // The cabinet's name is the file name's own extension replaced: a file
  // without one, or one the cabinet does not hold, is not found.
  std::ofstream(Path("site/lessons/v1.cab"), std::ios::binary)
      << CabinetWrite({{"other.lpn", "o"}}, CabinetCompression::kStored);
  // In "/v1.2/x" the only dot belongs to the folder. Cutting the whole path at its last dot would
  // wrongly lead to v1.cab, which exists for that reason. "/v1.lpn" does reach v1.cab, but that
  // holds only other.lpn, and "/none.lpn" has no cabinet at all.
  for (const char* name : {"/v1.2/x", "/v1.lpn", "/none.lpn"}) {
    messages_.Clear();
    EXPECT_NE(LessonReadFile(base + name, &bytes, 100), WholeFileResult::kOk) << name;
    EXPECT_FALSE(messages_.Texts().empty()) << name;
  }
  // The engine is global, so the web settings are taken back before another test uses it.
  QLPE_Engine.webLesson = false;
  QLPE_Engine.webBase.clear();
}

}  // namespace
