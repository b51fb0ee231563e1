#pragma once
// Pixel tests against committed reference pictures. A pixel differs when any
// colour channel is off by more than the tolerance; a picture matches while
// no more than the allowed share of its pixels differ (rasterisers differ a
// little at edges). On a mismatch the actual picture and a difference picture
// (differing pixels red over a dimmed copy of the reference) are written to
// the folder "picture-diffs" in the test's working folder.
#include <gtest/gtest.h>

#include <QImage>
#include <string>

struct PixelTolerance {
  int channel = 24;               // per colour channel, 0-255
  double differingShare = 0.002;  // of all pixels
};

// The number of pixels that differ by more than the tolerance, or -1 for pictures of different sizes.
int PixelsDiffering(const QImage& a, const QImage& b, int channelTolerance);

// The difference picture of two pictures of one size.
QImage PixelDifference(const QImage& actual, const QImage& reference, int channelTolerance);

// Compares with the PNG at referencePath; name labels the written files.
::testing::AssertionResult MatchesPicture(const QImage& actual, const std::string& referencePath,
                                          const std::string& name, PixelTolerance tolerance = {});
