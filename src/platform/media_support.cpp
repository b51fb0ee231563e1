/*
 * Answers what can be shown or played by asking Qt at run time, so the result follows the plugins
 * installed.
 */
#include "platform/media_support.h"

#include "platform/media_player.h"

#include <QByteArray>
#include <QImageReader>
#include <QList>

#if TARVEN_HAVE_MULTIMEDIA
#include <QMediaFormat>
#endif

bool PlatformImageFormatReadable(const char* format) {
  if (!format) return false;
  const QList<QByteArray> formats = QImageReader::supportedImageFormats();
  // Qt lists its formats in lower case, so "JPEG" is looked up as "jpeg".
  return formats.contains(QByteArray(format).toLower());
}

bool PlatformImageFileReadable(const char* path) {
  if (!path || !*path) return false;
  QImageReader reader(QString::fromLocal8Bit(path));
  return reader.canRead();
}

bool PlatformMediaPlaybackAvailable() {
#if TARVEN_HAVE_MULTIMEDIA
  // Chosen first, because the query below loads the backend.
  PlatformMediaSelectBackend();
  return !QMediaFormat().supportedFileFormats(QMediaFormat::Decode).isEmpty();
#else
  return false;
#endif
}
