/*
 * Writes small BMP files into a temporary folder, loads them through the bitmap table and compares
 * the decoded pixels, the returned table index and the reported messages with what is expected.
 * Most pictures start as a BmpSpec that MakeBmp turns into bytes; a test may then encipher or
 * patch those bytes before writing them. YRDA_LoadBitmap is called directly where only decoding
 * matters, while YRDAbmpAdd also enters the picture in the table held by YRDAstate(). The bitmap
 * key lives in the shared YRDASettings, so a test has to set it before the load that depends on
 * it.
 */
#include "windows/yrda/draw/bitmap_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bmp_builder.h"
#include "exec/config_file.h"
#include "support/message_capture.h"
#include "support/temp_dir.h"
#include "windows/yrda/core/settings.h"
#include "windows/yrda/files/dib.h"
#include "yrda_fixture.h"

namespace {

// Colour of a pixel of a loaded picture, 0xRRGGBB.
uint32_t ColourAt(const YRDA_BITMAP& b, int32_t x, int32_t y) {
  const uint8_t* row = YRDAdibRow(b, y);
  if (b.bitCount <= 8) {
    const uint8_t* p = b.palette[YRDAdibIndex(row, x, b.bitCount)];
    // The shifts take palette bytes in the order red, green, blue, whereas a colour table in a BMP
    // file stores blue first.
    return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
  }
  const YRDA_RGB c = YRDAdibDirectPixel(b, row, x);
  return static_cast<uint32_t>(c.r << 16 | c.g << 8 | c.b);
}

// Points the settings at a temporary folder before the test body runs, so a bare name such as
// "ovhd" given to YRDAbmpAdd is read from there. The captured messages let a test check both that
// a failure is reported and that a success stays silent.
class BitmapTable : public YrdaTest {
 protected:
  void SetUp() override {
    YrdaTest::SetUp();
    YRDASettings.SetFolder(dir.Str().c_str());
  }
  std::string Path(const std::string& name) const { return (dir / name).string(); }

  TempDir dir{"yrda-bitmaps"};
  MessageCapture messages;
};

TEST(BitmapCipher, TheBlockRoutineIsTheStandardOne) {
  // The published test vector: a zero key and a zero block.
  uint8_t block[8] = {};
  const uint32_t zero[4] = {};
  YRDAbmpEncipherBlock(block, zero);
  const uint8_t expected[8] = {0x0a, 0x3a, 0xea, 0x41, 0x40, 0xa9, 0xba, 0x94};
  EXPECT_EQ(std::vector<uint8_t>(block, block + 8), std::vector<uint8_t>(expected, expected + 8));
  // Both routines change the eight bytes in place, so this call starts from the enciphered block
  // and has to bring back the bytes the test began with.
  YRDAbmpDecipherBlock(block, zero);
  EXPECT_EQ(std::vector<uint8_t>(block, block + 8), std::vector<uint8_t>(8, 0));
}

TEST_F(BitmapTable, LoadsEveryDepthPlainAndEnciphered) {
  struct Case {
    uint16_t bitCount;
    int paletteSize;
    uint32_t coloursUsed;
  };
  // A coloursUsed of 0 stands for the full table of the depth, so 4 bits must give 16 colours,
  // while {4, 5, 5} has a table shorter than the depth allows. At 16 and 24 bits there is no
  // palette and the colour count must be 0.
  const Case cases[] = {{1, 2, 0}, {4, 16, 0}, {4, 5, 5}, {8, 256, 0}, {8, 20, 20}, {16, 0, 0}, {24, 0, 0}};
  // The key stays set for the plain files too, so having a key must not make the loader decipher a
  // file that is not enciphered.
  YRDASettings.SetBitmapKey(kTestKey);
  for (const Case& c : cases) {
    for (const bool enciphered : {false, true}) {
      SCOPED_TRACE(std::to_string(c.bitCount) + (enciphered ? " enciphered" : " plain"));
      BmpSpec spec;
      spec.width = 13;  // rows padded at every depth
      spec.height = 7;
      spec.bitCount = c.bitCount;
      spec.palette = Ramp(c.paletteSize);
      spec.coloursUsed = c.coloursUsed;
      const int n = c.paletteSize;
      spec.pixel = [n](int32_t x, int32_t y) {
        // Without a palette the value is the colour itself. At x = 12, y = 6 it is 0xc868c8: no
        // channel runs over into the next, and each is a multiple of 8, so cutting it to five bits
        // loses nothing.
        return n ? uint32_t((x * 3 + y) % n) : uint32_t(x * 0x100800 + y * 0x20 + 0x080808);
      };
      const std::string plain = MakeBmp(spec);
      dir.Write("pic.bmp", enciphered ? Encipher(plain) : plain);
      YRDA_BITMAP b{};
      // Loaded directly and not through YRDAbmpAdd, because the file name is the same in each
      // round and the table would hand back the picture of an earlier round.
      ASSERT_EQ(YRDA_LoadBitmap(Path("pic.bmp").c_str(), &b), 1);
      EXPECT_STREQ(b.key, "pic.BMP");
      EXPECT_EQ(b.width, 13);
      EXPECT_EQ(b.height, 7);
      EXPECT_EQ(b.bitCount, c.bitCount);
      EXPECT_EQ(b.colourCount, c.paletteSize);
      // Rows in memory are rounded up to a multiple of 8 pixels, which take bitCount bytes per 8.
      // At 24 bits that is 2 * 24 = 48 bytes a row and 336 in total, although a row in the file
      // takes only 40.
      EXPECT_EQ(b.size, (13 + 7) / 8 * c.bitCount * 7);
      for (int32_t y = 0; y < 7; ++y) {
        for (int32_t x = 0; x < 13; ++x) {
          const uint32_t v = spec.pixel(x, y);
          uint32_t want = n ? spec.palette[v] : v;
          if (c.bitCount == 16) {
            // Five bits become eight by repeating the top three at the bottom: 0xc8 is expected
            // back as 0xc8 | 6 = 0xce, and full intensity reaches 255.
            const auto widen = [](uint32_t c8) { return ((c8 >> 3) << 3) | (c8 >> 5); };
            want = widen(v >> 16 & 255) << 16 | widen(v >> 8 & 255) << 8 | widen(v & 255);
          }
          ASSERT_EQ(ColourAt(b, x, y), want) << x << "," << y;
        }
      }
      // The picture was never entered in the table, so the test has to free its pixels itself.
      YRDAfree(b.data);
    }
  }
  EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(BitmapTable, EncipheredFilesKeepTheirLastWholeBlockAsRead) {
  YRDASettings.SetBitmapKey(kTestKey);
  BmpSpec spec;
  spec.width = 8;
  spec.height = 2;
  spec.palette = Ramp(2);
  spec.coloursUsed = 2;
  spec.pixel = [](int32_t x, int32_t y) { return uint32_t((x + y) & 1); };
  const std::string plain = MakeBmp(spec);
  // 40 + 8 + 16 = 64 data bytes: the blocks from data offset 2 end at 10, 18,
  // ... 58, and the one that would end at 66 is past the end.
  ASSERT_EQ(plain.size() - 14, 64u);
  std::string sealed = Encipher(plain);
  // Offsets in the data count from behind the 14-byte file header. The six bytes from 58 on are no
  // whole block and stay plain, while the block from 50 to 58 is the last one to change.
  EXPECT_EQ(sealed.substr(14 + 58), plain.substr(14 + 58));
  EXPECT_NE(sealed.substr(14 + 50, 8), plain.substr(14 + 50, 8));
  // Two more data bytes: the block from 58 ends exactly at the end, and stays too.
  std::string exact = plain + std::string(2, '\x77');
  // Offset 2 of the file holds its size, which has to grow with the data, here from 78 to 80
  // bytes.
  PutU32(exact, 2, static_cast<uint32_t>(exact.size()));
  const std::string exactSealed = Encipher(exact);
  EXPECT_EQ(exactSealed.substr(14 + 58), exact.substr(14 + 58));
  EXPECT_NE(exactSealed.substr(14 + 50, 8), exact.substr(14 + 50, 8));
  dir.Write("exact.bmp", exactSealed);
  EXPECT_GE(YRDAbmpAdd("exact"), 0);
  dir.Write("sealed.bmp", sealed);
  EXPECT_GE(YRDAbmpAdd("sealed"), 0);
  EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(BitmapTable, FolderExtensionAndLetterCaseDoNotMakeAnotherPicture) {
  BmpSpec spec;
  spec.palette = Ramp(256);
  dir.Write("ovhd.bmp", MakeBmp(spec));
  dir.Write("Panels/Lower.Bmp", MakeBmp(spec));
  EXPECT_EQ(YRDAbmpAdd("ovhd"), 0);
  EXPECT_EQ(YRDAbmpAdd("OVHD.BMP"), 0);
  EXPECT_EQ(YRDAbmpAdd("elsewhere\\Ovhd.dib"), 0);
  // The folder does not exist, yet the call succeeds without a message: a picture is known by its
  // bare name, without folder, extension or letter case, and entry 0 already answers to it.
  EXPECT_EQ(YRDAbmpAdd("/no/such/folder/ovhd.bmp"), 0);
  // Read through folders and files whose case differs from the name's.
  EXPECT_EQ(YRDAbmpAdd("PANELS\\lower"), 1);
  EXPECT_EQ(YRDAstate().bitmapCount, 2);
  // The key takes its letters from the name asked for, not from the file on disk, which is spelled
  // "Lower", and its extension is written as BMP.
  EXPECT_STREQ(YRDAstate().bitmapTable[1].key, "lower.BMP");
  EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(BitmapTable, TheTableHoldsTwoThousandPictures) {
  BmpSpec spec;
  spec.width = spec.height = 1;
  spec.bitCount = 1;
  spec.palette = Ramp(2);
  const std::string bytes = MakeBmp(spec);
  // One file more than the table holds is written, so that b2000 is refused because the table is
  // full and not because its file is missing.
  for (int i = 0; i <= kYrdaBitmapTableSize; ++i) dir.Write("b" + std::to_string(i) + ".bmp", bytes);
  for (int i = 0; i < kYrdaBitmapTableSize; ++i) ASSERT_EQ(YRDAbmpAdd(("b" + std::to_string(i)).c_str()), i);
  EXPECT_EQ(YRDAbmpAdd("b2000"), -1);
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{
                "YRDAbmpAdd(): Unable to add new bitmap. Number of bitmaps have reached max of 2000"});
  EXPECT_EQ(YRDAstate().bitmapCount, 2000);
  EXPECT_EQ(YRDAbmpAdd("B1999.bmp"), 1999);  // a known one is still found
}

TEST_F(BitmapTable, AFileThatCannotBeUsedIsReportedAndLeavesTheTableAsItWas) {
  BmpSpec good;
  good.palette = Ramp(256);
  const std::string plain = MakeBmp(good);
  BmpSpec deep = good;
  deep.bitCount = 32;
  deep.palette.clear();
  // Overwrites four bytes at an offset from the start of the file. At 28 this covers the 16-bit
  // depth and the low half of the compression field, which becomes 0, so "depth3" differs from the
  // good picture in its depth alone.
  const auto patched = [&](size_t at, uint32_t v) {
    std::string s = plain;
    PutU32(s, at, v);
    return s;
  };
  struct Case {
    const char* name;
    std::string bytes;
    std::string message;  // %s: the path, as the file is named
  };
  const std::vector<Case> cases = {
      {"short", "BM\x10\0\0\0", "YRDA_LoadBitmap(): Unable to read the bitmap header"},
      {"cut", plain.substr(0, plain.size() - 1),
       "YRDA_LoadBitmap(): Unable to fill memory for the bitmap data"},
      {"deep", MakeBmp(deep),
       "YRDA_LoadBitmap(): The file %s has 32 bits per pixel; bitmaps of up to 24 bits per pixel can be "
       "used."},
      {"sealed", Encipher(plain), "YRDA_LoadBitmap(): The file %s is enciphered and no bitmap key is set."},
      {"nowidth", patched(18, 0), "YRDA_LoadBitmap(): The file %s is not a bitmap that can be read."},
      {"wide", patched(18, 0x7fffffff), "YRDA_LoadBitmap(): The file %s is not a bitmap that can be read."},
      {"depth3", patched(28, 3), "YRDA_LoadBitmap(): The file %s is not a bitmap that can be read."},
      {"packed", patched(30, 1), "YRDA_LoadBitmap(): The file %s is not a bitmap that can be read."},
      {"colours", patched(46, 300), "YRDA_LoadBitmap(): The file %s is not a bitmap that can be read."},
      {"header", patched(14, 0xfffffff0), "YRDA_LoadBitmap(): The file %s is not a bitmap that can be read."},
      {"core", patched(14, 12), "YRDA_LoadBitmap(): The file %s is not a bitmap that can be read."},
      {"size", patched(2, 30), "YRDA_LoadBitmap(): The file %s is not a bitmap that can be read."},
      // Text is no enciphered bitmap, whatever the key.
      {"text", std::string(1 << 20, 'x') + "\nmore lines of text\n",
       "YRDA_LoadBitmap(): The file %s is not a bitmap that can be read."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.Clear();
    dir.Write(std::string(c.name) + ".bmp", c.bytes);
    EXPECT_EQ(YRDAbmpAdd(c.name), -1);
    std::string text = c.message;
    const size_t at = text.find("%s");
    // The path is expected with the extension as it is on disk, .bmp. For the missing file below
    // there is no such spelling to take, and the message shows the .BMP that was added to the
    // name.
    if (at != std::string::npos) text.replace(at, 2, Path(std::string(c.name) + ".bmp"));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{text});
  }
  EXPECT_EQ(YRDAstate().bitmapCount, 0);

  messages.Clear();
  EXPECT_EQ(YRDAbmpAdd("missing"), -1);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"YRDA_LoadBitmap(): Unable to open the file " +
                                                       Path("missing.BMP") + ". The file does not exist."});
  messages.Clear();
  // sealed.bmp and text.bmp are still in the folder from the loop. With a key set, but not the one
  // the file was enciphered with, the same file must now give the message about a wrong key
  // instead of the one about no key.
  YRDASettings.SetBitmapKey(std::vector<uint32_t>{1, 2, 3, 4}.data());
  EXPECT_EQ(YRDAbmpAdd("sealed"), -1);
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{"YRDA_LoadBitmap(): The enciphered file " + Path("sealed.bmp") +
                                     " does not decipher into a bitmap; check the bitmap key."});
  messages.Clear();
  EXPECT_EQ(YRDAbmpAdd("text"), -1);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"YRDA_LoadBitmap(): The file " + Path("text.bmp") +
                                                       " is not a bitmap that can be read."});
  messages.Clear();
  // One character over the limit of 45. No such file is written, so getting only this message
  // shows that the length is refused before a missing file would be reported.
  const std::string longName(46, 'n');
  EXPECT_EQ(YRDAbmpAdd(longName.c_str()), -1);
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{"YRDAbmpAdd(): The bitmap name " + longName +
                                     " is too long: at most 45 characters without folder and "
                                     "extension"});
  EXPECT_EQ(YRDAstate().bitmapCount, 0);
}

TEST_F(BitmapTable, OtherHeaderFormsAndRowOrdersGiveTheSamePicture) {
  BmpSpec spec;
  spec.width = 5;
  spec.height = 4;
  spec.palette = Ramp(16);
  spec.bitCount = 4;
  // The largest value is 4 * 3 + 3 = 15, which just fits the four bits and the 16 colours.
  spec.pixel = [](int32_t x, int32_t y) { return uint32_t(x * 3 + y); };
  dir.Write("base.bmp", MakeBmp(spec));
  BmpSpec topDown = spec;
  // A negative height marks a file whose rows are stored top first; the loaded picture must still
  // have the same positive height and row order as the base.
  topDown.height = -4;
  dir.Write("topdown.bmp", MakeBmp(topDown));
  BmpSpec v5 = spec;
  // The longer header moves the colour table, which therefore has to be found through the header
  // size and not at a fixed offset.
  v5.headerSize = 124;
  dir.Write("v5.bmp", MakeBmp(v5));
  // Pixels a little further on than the colour table ends.
  std::string gap = MakeBmp(spec);
  const size_t offBits = 14 + 40 + 64;
  gap.insert(offBits, "GAP!");
  PutU32(gap, 2, static_cast<uint32_t>(gap.size()));
  // Offset 10 holds where the pixels start, here 118 + 4 = 122. The gap is as long as one stored
  // row (5 pixels of 4 bits, padded to 4 bytes), so ignoring this field would shift the picture by
  // a whole row.
  PutU32(gap, 10, static_cast<uint32_t>(offBits + 4));
  dir.Write("gap.bmp", gap);

  const int32_t base = YRDAbmpAdd("base");
  ASSERT_EQ(base, 0);
  for (const char* name : {"topdown", "v5", "gap"}) {
    SCOPED_TRACE(name);
    const int32_t i = YRDAbmpAdd(name);
    ASSERT_GT(i, 0);
    const YRDA_BITMAP& a = YRDAstate().bitmapTable[base];
    const YRDA_BITMAP& b = YRDAstate().bitmapTable[i];
    ASSERT_EQ(b.width, a.width);
    ASSERT_EQ(b.height, a.height);
    for (int32_t y = 0; y < 4; ++y) {
      for (int32_t x = 0; x < 5; ++x) EXPECT_EQ(ColourAt(b, x, y), ColourAt(a, x, y));
    }
  }
  EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(BitmapTable, TheBitmapKeyIsReadFromTheOptionsWithoutShowingIt) {
  struct Case {
    const char* text;
    bool ok;
  };
  // A key is exactly four hexadecimal numbers of at most eight digits, with or without 0x,
  // separated by spaces, commas or both. Nine digits would not fit in 32 bits.
  const Case cases[] = {{"01234567 89ABCDEF fedcba98 76543210", true},
                        {"0x1,0x2, 0x3 ,4", true},
                        {"1 2 3", false},
                        {"1 2 3 4 5", false},
                        {"123456789 1 2 3", false},
                        {"g 1 2 3", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    messages.Clear();
    // A valid key is set before each round so that the malformed entries can be seen to remove it,
    // not merely to leave none behind.
    YRDASettings.SetBitmapKey(kTestKey);
    dir.Write("options.dat", std::string("[YRDA]\nBITMAP_KEY=") + c.text + "\n");
    ConfigFile options("options.dat");
    ASSERT_EQ(options.Load(dir.Str().c_str()), 0);
    EXPECT_EQ(YRDAreadBitmapKey(options), c.ok ? 1 : 0);
    if (c.ok) {
      ASSERT_NE(YRDASettings.BitmapKey(), nullptr);
      EXPECT_TRUE(messages.Texts().empty());
    } else {
      EXPECT_EQ(YRDASettings.BitmapKey(), nullptr);
      ASSERT_EQ(messages.Texts().size(), 1u);
      // The message about a malformed entry must not repeat its text, since even a mistyped key
      // would give most of the real one away.
      EXPECT_EQ(messages.Texts()[0].find(c.text), std::string::npos);
    }
  }
  // The loop only checks that some key is set; here the parsed words themselves are compared, with
  // upper and lower case digits mixed.
  uint32_t key[4];
  ASSERT_TRUE(YRDAparseBitmapKey("01234567 89ABCDEF fedcba98 76543210", key));
  EXPECT_EQ(std::vector<uint32_t>(key, key + 4), std::vector<uint32_t>(kTestKey, kTestKey + 4));
  // Absent: the settings keep their key.
  dir.Write("options.dat", "[YRDA]\n");
  ConfigFile options("options.dat");
  ASSERT_EQ(options.Load(dir.Str().c_str()), 0);
  YRDASettings.SetBitmapKey(kTestKey);
  // An absent entry returns 0 just as a malformed one does, so the return value alone does not
  // tell whether the earlier key is still in place.
  EXPECT_EQ(YRDAreadBitmapKey(options), 0);
  EXPECT_NE(YRDASettings.BitmapKey(), nullptr);
}

}  // namespace
