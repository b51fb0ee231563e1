/*
 * Builds small media files in memory, byte by byte, and returns each as a string that is a
 * complete file. The WAV and AVI samples are trees of RIFF chunks written through Bytes: a chunk
 * is opened with a zero size, filled, then closed, which patches the size in. Inner chunks must be
 * closed before the ones around them, because a size runs to the current end of the data. The GIF
 * has its own writer, which packs the pixel codes itself.
 */
#include "media_samples.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Bytes {
  std::string data;
  void U8(uint8_t v) { data.push_back(static_cast<char>(v)); }
  // The low byte goes first, as RIFF needs on any host; U32 builds on this, so 0x10 comes out as
  // 10 00 00 00.
  void U16(uint16_t v) {
    U8(v & 0xFF);
    U8(v >> 8);
  }
  void U32(uint32_t v) {
    U16(v & 0xFFFF);
    U16(v >> 16);
  }
  void Tag(const char* fourcc) { data.append(fourcc, 4); }
  // Starts a chunk; returns where its size goes.
  size_t Open(const char* fourcc) {
    Tag(fourcc);
    U32(0);
    return data.size() - 4;
  }
  // The size leaves out the tag and the size field itself. An odd chunk gets a pad byte that its
  // own size does not count but the enclosing chunk's does.
  void Close(size_t sizeAt) {
    const auto size = static_cast<uint32_t>(data.size() - sizeAt - 4);
    for (int i = 0; i < 4; ++i) data[sizeAt + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    if (size % 2) U8(0);
  }
};

}  // namespace

std::string MediaSampleChime() {
  constexpr uint32_t kRate = 11025;
  // Multiplying before dividing keeps the integer arithmetic exact: 66150 / 10 = 6615 samples.
  // That is odd, so the data chunk ends with a pad byte.
  constexpr uint32_t kSamples = kRate * 6 / 10;
  Bytes b;
  const size_t riff = b.Open("RIFF");
  b.Tag("WAVE");
  const size_t fmt = b.Open("fmt ");
  b.U16(1);  // PCM
  b.U16(1);
  b.U32(kRate);
  b.U32(kRate);
  b.U16(1);
  b.U16(8);
  b.Close(fmt);
  const size_t data = b.Open("data");
  for (uint32_t i = 0; i < kSamples; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double tone = i < kSamples / 2 ? 880.0 : 660.0;
    const double fade = 1.0 - static_cast<double>(i) / kSamples;
    // 8-bit WAV samples are unsigned with silence at 128, so the swing of 90 stays within 38 to
    // 218 and the cast never wraps.
    b.U8(static_cast<uint8_t>(128 + 90 * fade * std::sin(2 * kPi * tone * t)));
  }
  b.Close(data);
  b.Close(riff);
  return b.data;
}

std::string MediaSampleBars() {
  constexpr uint32_t kWidth = 160, kHeight = 120, kFps = 10, kFrames = 30;
  constexpr uint32_t kFrameBytes = kWidth * kHeight * 4;
  static const uint8_t kColours[][3] = {{255, 255, 255}, {0, 255, 255}, {255, 255, 0}, {0, 255, 0},
                                        {255, 0, 255},   {0, 0, 255},   {255, 0, 0},   {0, 0, 0}};
  Bytes b;
  const size_t riff = b.Open("RIFF");
  b.Tag("AVI ");
  const size_t hdrl = b.Open("LIST");
  b.Tag("hdrl");
  const size_t avih = b.Open("avih");
  b.U32(1000000 / kFps);
  b.U32(kFrameBytes * kFps);
  b.U32(0);
  b.U32(0x10);  // has an index
  b.U32(kFrames);
  b.U32(0);
  b.U32(1);
  b.U32(kFrameBytes);
  b.U32(kWidth);
  b.U32(kHeight);
  for (int i = 0; i < 4; ++i) b.U32(0);
  b.Close(avih);
  const size_t strl = b.Open("LIST");
  b.Tag("strl");
  const size_t strh = b.Open("strh");
  b.Tag("vids");
  b.Tag("DIB ");
  b.U32(0);
  b.U16(0);
  b.U16(0);
  b.U32(0);
  // Scale 1 and rate 10 give the frames per second; they must agree with the microseconds per
  // frame in avih.
  b.U32(1);
  b.U32(kFps);
  b.U32(0);
  b.U32(kFrames);
  b.U32(kFrameBytes);
  b.U32(0xFFFFFFFF);
  b.U32(0);
  b.U16(0);
  b.U16(0);
  b.U16(kWidth);
  b.U16(kHeight);
  b.Close(strh);
  const size_t strf = b.Open("strf");
  b.U32(40);
  b.U32(kWidth);
  b.U32(kHeight);
  b.U16(1);
  b.U16(32);
  b.U32(0);
  b.U32(kFrameBytes);
  for (int i = 0; i < 4; ++i) b.U32(0);
  b.Close(strf);
  b.Close(strl);
  b.Close(hdrl);
  const size_t movi = b.Open("LIST");
  // Taken before the movi tag, since index offsets count from that tag: the first frame is at 4,
  // the second at 4 + 8 + 76800 = 76812.
  const size_t moviStart = b.data.size();
  b.Tag("movi");
  std::vector<uint32_t> offsets;
  for (uint32_t f = 0; f < kFrames; ++f) {
    offsets.push_back(static_cast<uint32_t>(b.data.size() - moviStart));
    const size_t frame = b.Open("00db");
    for (uint32_t y = 0; y < kHeight; ++y) {
      for (uint32_t x = 0; x < kWidth; ++x) {
        // Adding 4 px a frame moves the pattern left: at x = 0, frame 5 gives 20 / 20 = 1, cyan.
        const uint32_t bar = ((x + f * 4) / 20) % 8;
        const uint8_t* c = kColours[bar];
        b.U8(c[2]);  // stored blue, green, red, unused
        b.U8(c[1]);
        b.U8(c[0]);
        b.U8(0);
      }
    }
    b.Close(frame);
  }
  b.Close(movi);
  const size_t idx = b.Open("idx1");
  for (uint32_t offset : offsets) {
    b.Tag("00db");
    b.U32(0x10);  // key frame
    b.U32(offset);
    b.U32(kFrameBytes);
  }
  b.Close(idx);
  b.Close(riff);
  return b.data;
}

// Literal codes only, the code table cleared every two.
std::string MediaSampleGif(int width, int height, const std::vector<uint32_t>& palette,
                           const std::vector<int>& frames) {
  std::string b = "GIF89a";
  auto word = [&](int v) { b += static_cast<char>(v & 0xFF), b += static_cast<char>((v >> 8) & 0xFF); };
  word(width), word(height);
  b += static_cast<char>(0xF1), b += '\0', b += '\0';  // a 4-colour global table
  for (int i = 0; i < 4; ++i) {
    const uint32_t c = i < static_cast<int>(palette.size()) ? palette[i] : 0;
    b += static_cast<char>(c >> 16), b += static_cast<char>(c >> 8), b += static_cast<char>(c);
  }
  for (int colour : frames) {
    // Graphic control block: no flags, then a delay of 5 hundredths of a second.
    b += "\x21\xF9\x04";
    b += '\0', word(5), b += '\0', b += '\0';
    b += ',', word(0), word(0), word(width), word(height), b += '\0';
    b += '\x02';  // minimum code size
    std::string data;
    uint32_t bits = 0;
    int count = 0;
    auto code = [&](int c) {
      bits |= static_cast<uint32_t>(c) << count;
      count += 3;
      while (count >= 8) data += static_cast<char>(bits & 0xFF), bits >>= 8, count -= 8;
    };
    for (int i = 0; i < width * height; ++i) {
      // With colours 0 to 3, clear 4 and end 5, codes start at 3 bits. Clearing after two pixels
      // keeps the decoder's table too small to widen them.
      if (i % 2 == 0) code(4);  // clear
      code(colour & 3);
    }
    code(5);  // end
    // Flushes the last partial byte, its unused high bits zero.
    if (count) data += static_cast<char>(bits & 0xFF);
    // A sub-block's length is one byte, hence at most 255 bytes each; the zero length written
    // after the loop ends the image data.
    for (size_t at = 0; at < data.size(); at += 255) {
      const size_t n = std::min<size_t>(255, data.size() - at);
      b += static_cast<char>(n);
      b += data.substr(at, n);
    }
    b += '\0';
  }
  b += ';';
  return b;
}

std::string MediaSampleBlink() {
  return MediaSampleGif(64, 32, {0xE00000, 0xF0A000, 0x00C000, 0x303030}, {0, 1, 2, 3});
}
