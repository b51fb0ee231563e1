// Lesson pictures: BMP files read by the engine, JPEG through the system.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "lesson/lesson_heap.h"
#include "lesson/lesson_picture.h"
#include "lesson/lesson_startup.h"
#include "lesson/lesson_test_files.h"

namespace {

// A BMP file of width x height at bits per pixel (rows of zero bytes), with
// the header size and the used-colour count given.
std::string Bmp(int width, int height, int bits, uint32_t headerSize = 40, uint32_t used = 0) {
  const uint32_t colours = bits > 8 ? 0 : (used ? used : 1u << bits);
  const uint32_t stride = ((width * bits + 31) / 32) * 4;
  const uint32_t offset = 14 + headerSize + 4 * colours;
  const uint32_t size = offset + stride * height;
  std::string b(std::max<uint32_t>(size, 54), '\0');
  b[0] = 'B', b[1] = 'M';
  std::memcpy(&b[2], &size, 4);
  std::memcpy(&b[10], &offset, 4);
  std::memcpy(&b[14], &headerSize, 4);
  std::memcpy(&b[18], &width, 4);
  std::memcpy(&b[22], &height, 4);
  const uint16_t planes = 1, bitCount = static_cast<uint16_t>(bits);
  std::memcpy(&b[26], &planes, 2);
  std::memcpy(&b[28], &bitCount, 2);
  std::memcpy(&b[46], &used, 4);
  for (uint32_t i = 0; i < colours; ++i) {  // blue, green, red
    b[14 + headerSize + 4 * i] = static_cast<char>(i);
    b[14 + headerSize + 4 * i + 1] = static_cast<char>(i + 1);
    b[14 + headerSize + 4 * i + 2] = static_cast<char>(i + 2);
  }
  return b;
}

class LessonPictureTest : public LessonTest {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Path(name);
  }
  ~LessonPictureTest() override { QLPE_Start = LessonStartState{}; }
};

TEST_F(LessonPictureTest, BmpFilesLoadUpToTwentyFourBitsWithTheirPalette) {
  struct Case {
    const char* what;
    std::string bytes;
    bool loads;
    int bitCount;
    uint32_t colours;
  } const cases[] = {
      {"24 bits", Bmp(3, 2, 24), true, 24, 0},
      {"8 bits, 16 colours used", Bmp(4, 4, 8, 40, 16), true, 8, 16},
      {"4 bits", Bmp(5, 1, 4), true, 4, 16},
      {"32 bits", Bmp(2, 2, 32), false, 0, 0},
      {"core header", Bmp(2, 2, 24, 12), false, 0, 0},
      {"not a BMP", std::string("GIF89a and more bytes than a header"), false, 0, 0},
      {"colour table cut short", Bmp(2, 2, 8).substr(0, 60), false, 0, 0},
  };
  for (const Case& c : cases) {
    std::string path = Write("pic.bmp", c.bytes);
    QLPE_Dib dib{};
    EXPECT_EQ(QLPE_LoadBitmap(path.data(), &dib), c.loads) << c.what;
    if (c.loads) {
      EXPECT_NE(LessonPtr(dib.bits), nullptr) << c.what;
      EXPECT_EQ(LessonBlockSize(LessonPtr(dib.bits)), c.bytes.size() - 14) << c.what;
      EXPECT_EQ(+dib.bitCount, c.bitCount) << c.what;
      EXPECT_EQ(+dib.colourCount, c.colours) << c.what;
      EXPECT_STREQ(dib.name, "pic.BMP") << c.what;
      if (c.colours) {
        EXPECT_EQ(dib.palette[3][0], 5) << c.what << ": red comes from the third byte";
        EXPECT_EQ(dib.palette[3][2], 3) << c.what;
      }
    } else {
      EXPECT_EQ(LessonPtr(dib.bits), nullptr) << c.what;
    }
    QLPE_DibFree(&dib);
  }
}

TEST_F(LessonPictureTest, JpegNamesInAnyCaseNeedTheSystemsReader) {
  const std::string path = Write("Photo.JPG", Bmp(3, 2, 24));
  QLPE_Dib dib{};
  QLPE_Start.caps.jpeg = false;
  EXPECT_FALSE(QLPE_LoadBitmap(path.c_str(), &dib)) << "no JPEG reader: refused";
  QLPE_Start.caps.jpeg = true;
  ASSERT_TRUE(QLPE_LoadBitmap(path.c_str(), &dib));  // the system's reader takes any picture
  EXPECT_EQ(+dib.width, 3);
  EXPECT_EQ(+dib.height, 2);
  EXPECT_EQ(+dib.bitCount, 24);
  EXPECT_STREQ(dib.name, "Photo.BMP");
  QLPE_DibFree(&dib);
}

}  // namespace
