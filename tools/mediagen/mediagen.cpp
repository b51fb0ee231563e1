// Writes a short tone as a WAV file, a few seconds of moving colour bars as
// an uncompressed AVI file and a blinking lamp as an animated GIF, for sample
// lessons and for trying the media events. Usage: mediagen FOLDER
#include <cstdio>
#include <string>
#include <utility>

#include "media_samples.h"

namespace {

bool Write(const std::string& path, const std::string& data) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mediagen FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  for (const auto& [name, data] : {std::pair<std::string, std::string>{"chime.wav", MediaSampleChime()},
                                   std::pair<std::string, std::string>{"bars.avi", MediaSampleBars()},
                                   std::pair<std::string, std::string>{"blink.gif", MediaSampleBlink()}}) {
    const std::string path = folder + "/" + name;
    if (!Write(path, data)) {
      std::fprintf(stderr, "mediagen: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s (%zu bytes)\n", path.c_str(), data.size());
  }
  return 0;
}
