/*
 * Compares two pictures pixel by pixel in one common RGB format and turns the count into a gtest
 * result. MatchesPicture loads the reference, has PixelsDiffering count, and succeeds while the
 * count stays within the allowed share. Otherwise it saves the actual picture and, when the sizes
 * agree, the one PixelDifference paints, and names their paths in the failure.
 */
#include "support/pixel_compare.h"

#include <cstdlib>
#include <filesystem>

namespace {

// The tolerance itself still matches: at 24, channel values 100 and 124 are equal, 100 and 125
// differ.
bool Differs(QRgb a, QRgb b, int tolerance) {
  return std::abs(qRed(a) - qRed(b)) > tolerance || std::abs(qGreen(a) - qGreen(b)) > tolerance ||
         std::abs(qBlue(a) - qBlue(b)) > tolerance;
}

}  // namespace

int PixelsDiffering(const QImage& a, const QImage& b, int tolerance) {
  if (a.size() != b.size()) return -1;
  // Both get the same 32-bit layout, since the loop below reads each scan line as an array of
  // QRgb.
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  int n = 0;
  for (int row = 0; row < x.height(); ++row) {
    const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    for (int col = 0; col < x.width(); ++col) n += Differs(p[col], q[col], tolerance);
  }
  return n;
}

QImage PixelDifference(const QImage& actual, const QImage& reference, int tolerance) {
  const QImage x = actual.convertToFormat(QImage::Format_RGB32);
  QImage out = reference.convertToFormat(QImage::Format_RGB32);
  // Bounded by both pictures, so reference pixels outside the overlap stay undimmed.
  for (int row = 0; row < out.height() && row < x.height(); ++row) {
    QRgb* o = reinterpret_cast<QRgb*>(out.scanLine(row));
    const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    for (int col = 0; col < out.width() && col < x.width(); ++col) {
      const QRgb r = o[col];
      o[col] =
          Differs(p[col], r, tolerance) ? qRgb(255, 0, 0) : qRgb(qRed(r) / 3, qGreen(r) / 3, qBlue(r) / 3);
    }
  }
  return out;
}

::testing::AssertionResult MatchesPicture(const QImage& actual, const std::string& referencePath,
                                          const std::string& name, PixelTolerance tolerance) {
  const QImage reference(QString::fromStdString(referencePath));
  if (reference.isNull()) return ::testing::AssertionFailure() << "no reference picture " << referencePath;
  if (actual.isNull()) return ::testing::AssertionFailure() << "nothing was drawn for " << name;
  const int differing = PixelsDiffering(actual, reference, tolerance.channel);
  const int total = reference.width() * reference.height();
  // The -1 for unequal sizes must not pass as a small count. At the default share of 0.002, a
  // 100x100 reference allows 20 differing pixels and fails at 21.
  if (differing >= 0 && differing <= tolerance.differingShare * total) return ::testing::AssertionSuccess();

  const std::filesystem::path folder = std::filesystem::current_path() / "picture-diffs";
  std::error_code error;
  // With the error code passed in, a folder that cannot be made does not throw, and the mismatch
  // is still reported.
  std::filesystem::create_directories(folder, error);
  const std::string actualPath = (folder / (name + ".actual.png")).string();
  const std::string diffPath = (folder / (name + ".diff.png")).string();
  actual.save(QString::fromStdString(actualPath));
  auto failure = ::testing::AssertionFailure();
  if (differing < 0) {
    failure << name << ": size " << actual.width() << "x" << actual.height() << ", reference "
            << reference.width() << "x" << reference.height();
  } else {
    PixelDifference(actual, reference, tolerance.channel).save(QString::fromStdString(diffPath));
    failure << name << ": " << differing << " of " << total << " pixels differ; difference picture "
            << diffPath;
  }
  return failure << "; actual picture " << actualPath;
}
