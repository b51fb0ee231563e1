#pragma once
// What the displays' fuzz entries share: the recording graphics driver,
// loaded once with the views the formats draw into, and a reader of the
// input's leading bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "gfx/qsd.h"
#include "recording_driver.h"

constexpr int kFuzzViewSize = 360;

// The driver, loaded at the first call with views for display units 1 and 2
// and for a format drawn alone ("ND").
inline RecordingDriver& FuzzDriver() {
  static RecordingDriver* driver = [] {
    auto* d = new RecordingDriver;
    d->Load(1);
    for (const char* view : {"DU_CO", "DU_CI", "ND"})
      QSDcreateView(nullptr, view, 0, 0, kFuzzViewSize, kFuzzViewSize);
    return d;
  }();
  return *driver;
}

// Forgets the calls an input drew.
inline void FuzzDriverClear() { FuzzDriver().Calls(false); }

// Takes a value of type T from the front of the input; zero once it is used up.
class FuzzBytes {
 public:
  FuzzBytes(const uint8_t* data, size_t size) : p(data), end(data + size) {}
  template <class T>
  T Take() {
    T v{};
    const size_t n = Left() < sizeof v ? Left() : sizeof v;
    std::memcpy(&v, p, n);
    p += n;
    return v;
  }
  // Copies up to `size` of the rest into `out`; the count copied.
  size_t Into(void* out, size_t size) {
    const size_t n = Left() < size ? Left() : size;
    std::memcpy(out, p, n);
    p += n;
    return n;
  }
  size_t Left() const { return static_cast<size_t>(end - p); }
  const uint8_t* Here() const { return p; }

 private:
  const uint8_t* p;
  const uint8_t* end;
};
