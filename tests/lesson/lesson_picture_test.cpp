// Lesson pictures: every window reads a picture file through one reader,
// the system's, whatever its kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <QBuffer>
#include <QImage>

#include "lesson/lesson_picture.h"
#include "lesson/lesson_test_files.h"
#include "platform/media_support.h"
#include "platform/picture_decode.h"

namespace {

// A BMP file of width x height at bits per pixel (rows of zero bytes), with
// the header size and the used-colour count given.
std::string Bmp(int width, int height, int bits, uint32_t headerSize = 40, uint32_t used = 0) {
  // Above 8 bits there is no colour table. Otherwise a used count of 0 means the full table, so 4
  // bits give 16 entries.
  const uint32_t colours = bits > 8 ? 0 : (used ? used : 1u << bits);
  // Rows are padded to whole 4-byte units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 is 3,
  // so a row takes 12 bytes.
  const uint32_t stride = ((width * bits + 31) / 32) * 4;
  const uint32_t offset = 14 + headerSize + 4 * colours;
  const uint32_t size = offset + stride * height;
  // The fixed fields below are written up to byte 50, so the buffer holds at least 54 bytes even
  // when a short header makes the computed size smaller.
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
  for (uint32_t i = 0; i < colours; ++i) {  // blue, green, red: entry i is (i + 2, i + 1, i)
    b[14 + headerSize + 4 * i] = static_cast<char>(i);
    b[14 + headerSize + 4 * i + 1] = static_cast<char>(i + 1);
    b[14 + headerSize + 4 * i + 2] = static_cast<char>(i + 2);
  }
  return b;
}

class LessonPictureTest : public LessonTest {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before the path is returned. An earlier file of the same name is replaced.
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Path(name);
  }
};

TEST_F(LessonPictureTest, PicturesOfEveryDepthReadWithTheirSizeAndColours) {
  struct Case {
    const char* what;
    std::string bytes;
    bool reads;
    int width, height;
  } const cases[] = {
      {"24 bits", Bmp(3, 2, 24), true, 3, 2},
      {"8 bits, 16 colours used", Bmp(4, 4, 8, 40, 16), true, 4, 4},
      {"4 bits", Bmp(5, 1, 4), true, 5, 1},
      {"1 bit", Bmp(9, 3, 1), true, 9, 3},
      {"not a picture", std::string("GIF89a and more bytes than a header"), false, 0, 0},
      {"cut short", Bmp(40, 40, 24).substr(0, 30), false, 0, 0},
      {"empty", std::string(), false, 0, 0},
  };
  for (const Case& c : cases) {
    const std::string path = Write("pic.bmp", c.bytes);
    std::vector<unsigned char> bytes;
    int32_t w = -1, h = -1;
    EXPECT_EQ(LessonReadPicture(path, &bytes, &w, &h), c.reads) << c.what;
    // The buffer is filled exactly when the read succeeds, so a failed read must leave it empty.
    EXPECT_EQ(bytes.empty(), !c.reads) << c.what;
    PlatformPicture picture;
    EXPECT_EQ(LessonDecodePicture(path, &picture), c.reads) << c.what;
    if (!c.reads) continue;
    EXPECT_EQ(w, c.width) << c.what;
    EXPECT_EQ(h, c.height) << c.what;
    EXPECT_EQ(picture.width, c.width) << c.what;
    EXPECT_EQ(picture.height, c.height) << c.what;
    // Every pixel is colour index 0: red 2, green 1, blue 0 from the table.
    if (std::string(c.what) != "24 bits") {
      // The mask drops the top byte, leaving red 2, green 1 and blue 0 as 0x020100. The 24-bit
      // picture has no colour table, so this check does not apply to it.
      EXPECT_EQ(picture.pixels.at(0) & 0xFFFFFF, 0x020100u) << c.what;
    }
  }
  std::vector<unsigned char> bytes;
  EXPECT_FALSE(LessonReadPicture(Path("absent.bmp"), &bytes));
  EXPECT_FALSE(LessonReadPicture("", &bytes));
}

TEST_F(LessonPictureTest, AJpegReadsWhereTheSystemReadsJpeg) {
  if (!PlatformImageFormatReadable("jpeg")) GTEST_SKIP() << "this system reads no JPEG";
  QImage image(6, 4, QImage::Format_RGB32);
  image.fill(qRgb(200, 10, 10));
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  // The buffer must be open for writing before the image can be saved into it.
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(image.save(&buffer, "JPEG"));
  const std::string path =
      Write("Photo.JPG", std::string(jpeg.constData(), static_cast<size_t>(jpeg.size())));
  std::vector<unsigned char> bytes;
  int32_t w = 0, h = 0;
  ASSERT_TRUE(LessonReadPicture(path, &bytes, &w, &h));
  EXPECT_EQ(w, 6);
  EXPECT_EQ(h, 4);
}

}  // namespace
