// Fuzz entry of the displays' text engine: a place, size, angle, pens and
// flags, then any bytes as the text, drawn across and down, and as the
// argument of a formatted text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "deu/draw/text_engine.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzDriver();
  QSDsetView("ND", -1000.0, -1000.0);
  FuzzBytes in(data, size);
  const auto x = in.Take<double>(), y = in.Take<double>(), textSize = in.Take<double>(),
             angle = in.Take<double>();
  const auto pens = in.Take<int32_t>(), flags = in.Take<int32_t>();
  const std::string text(reinterpret_cast<const char*>(in.Here()), in.Left());
  DEUdrawText(x, y, textSize, angle, pens, flags, text.c_str());
  DEUdrawTextVertical(x, y, textSize, angle, pens, text.c_str());
  DEUprintText(x, y, textSize, angle, pens, flags, "%s %.1f", text.c_str(), x);
  FuzzDriverClear();
  return 0;
}
