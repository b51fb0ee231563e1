#pragma once
// A progress window for a piece of work done in one go in the main thread:
// rows of labelled text and a bar. It is modeless and never waits for the
// user, so nothing holds the frames while it shows.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class PlatformProgress {
 public:
  virtual ~PlatformProgress() = default;
  // The text after the label of the row.
  virtual void SetRow(size_t row, const std::string& text) = 0;
  // The bar, within the range it was opened with.
  virtual void SetValue(int value) = 0;
};

// Opens the window over owner (null: a window of its own) with one row per
// label and a bar from 0 to maximum; closed when the result is destroyed.
// Null without a display.
std::unique_ptr<PlatformProgress> PlatformOpenProgress(void* owner, const char* caption,
                                                       const std::vector<std::string>& labels, int maximum);
