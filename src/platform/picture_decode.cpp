/*
 * Decodes picture bytes in memory with a single read of Qt's image reader and copies the rows, top
 * first, into a tightly packed vector.
 */
#include "platform/picture_decode.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <algorithm>

bool PlatformDecodePicture(const std::string& bytes, PlatformPicture* picture) {
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  QImageReader reader(&buffer);
  // A failed read gives a null image, which stays null through the conversion, so one check covers
  // both and leaves the picture untouched.
  const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
  if (image.isNull()) return false;
  picture->width = image.width();
  picture->height = image.height();
  picture->pixels.resize(static_cast<size_t>(image.width()) * image.height());
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
    std::copy(row, row + image.width(), picture->pixels.begin() + static_cast<size_t>(y) * image.width());
  }
  return true;
}
