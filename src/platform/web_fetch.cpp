/*
 * Fetches one https: or file: address into a destination file, within a size limit and, for
 * https:, a time limit. Data goes through a QSaveFile, which writes a temporary file and replaces
 * the destination only at commit, so a failed fetch leaves an earlier file as it was. The network
 * transfer blocks the caller in a local event loop, whose handlers record why they aborted. Extra
 * certificates come from a list shared under a lock.
 */
#include "platform/web_fetch.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>
#include <mutex>

namespace {

std::mutex g_trustLock;
QList<QSslCertificate> g_trusted;

// Returns a copy, so the lock is not held during a transfer and a later change of the list does
// not affect a fetch already set up.
QList<QSslCertificate> Trusted() {
  std::lock_guard<std::mutex> hold(g_trustLock);
  return g_trusted;
}

}  // namespace

// Replaces the whole list instead of adding to it. Empty text clears it and counts as success;
// text without a readable certificate clears it too, but returns false.
bool PlatformFetchTrustCertificates(const std::string& pem) {
  const QList<QSslCertificate> certificates =
      QSslCertificate::fromData(QByteArray::fromStdString(pem), QSsl::Pem);
  std::lock_guard<std::mutex> hold(g_trustLock);
  g_trusted = certificates;
  return pem.empty() || !certificates.isEmpty();
}

bool PlatformFetchUrl(const std::string& url, const std::string& destination, size_t maxBytes, int timeoutMs,
                      std::string* error) {
  // Lets each failure fill in the optional message and return false in one statement.
  auto fail = [&](const QString& why) {
    if (error) *error = why.toStdString();
    return false;
  };
  // Strict mode rejects a malformed address where the default mode would try to correct it.
  const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
  const QString scheme = address.scheme().toLower();
  if (!address.isValid() || (scheme != "https" && scheme != "file"))
    return fail("not an https: or file: address");

  QSaveFile file(QString::fromStdString(destination));
  if (scheme == "file") {
    // A folder of this machine: copied, with the same limit.
    // Only a regular file: opening a pipe would wait for a writer for ever.
    if (!QFileInfo(address.toLocalFile()).isFile()) return fail("not a regular file");
    QFile source(address.toLocalFile());
    if (!source.open(QIODevice::ReadOnly)) return fail(source.errorString());
    if (static_cast<qulonglong>(source.size()) > maxBytes)
      return fail(QString("larger than %1 bytes").arg(static_cast<qulonglong>(maxBytes)));
    // Asks for one byte more than allowed, to notice a file that grew after the size check: with a
    // limit of 1000, getting 1001 bytes means it is too large.
    const QByteArray bytes = source.read(static_cast<qint64>(maxBytes) + 1);
    if (static_cast<size_t>(bytes.size()) > maxBytes)
      return fail(QString("larger than %1 bytes").arg(static_cast<qulonglong>(maxBytes)));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
      return fail(file.errorString());
    QFile::setPermissions(QString::fromStdString(destination),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
  }
  // The transfer runs in an event loop of this thread, which needs the application.
  if (!QCoreApplication::instance()) return fail("no network without the application");
  QNetworkAccessManager manager;
  QNetworkRequest request(address);
  // Only redirects to the same place: a lesson's files never come from elsewhere.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
  request.setMaximumRedirectsAllowed(5);
  if (const QList<QSslCertificate> extra = Trusted(); !extra.isEmpty()) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // Adds to the default authorities, so servers the system already accepts keep working.
    tls.addCaCertificates(extra);
    request.setSslConfiguration(tls);
  }
  if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
  // Restricts the temporary file to the owner before any data arrives in it.
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

  // The manager is the reply's parent and frees it when the function returns.
  QNetworkReply* reply = manager.get(request);
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  bool tooLarge = false, timedOut = false, writeFailed = false;
  size_t received = 0;
  QObject::connect(reply, &QNetworkReply::readyRead, [&]() {
    const QByteArray chunk = reply->readAll();
    // The count runs over all chunks and is tested before writing: with a limit of 1000, chunks of
    // 600 and 500 stop at 1100 with the second one unwritten.
    received += static_cast<size_t>(chunk.size());
    if (received > maxBytes) {
      tooLarge = true;
      reply->abort();
      return;
    }
    if (file.write(chunk) != chunk.size()) {
      writeFailed = true;
      reply->abort();
    }
  });
  // An abort also ends in finished, so each of the handlers that abort lets the loop return.
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QObject::connect(&timer, &QTimer::timeout, [&]() {
    timedOut = true;
    reply->abort();
  });
  // The timer is not restarted when data arrives, so it limits the transfer as a whole and not the
  // pause between chunks.
  timer.start(timeoutMs);
  // A reply that has already finished will not signal again, and waiting for it would end only
  // with the timeout.
  if (!reply->isFinished()) loop.exec();
  timer.stop();
  // What arrived with the end of the transfer.
  if (!tooLarge && !writeFailed && !timedOut && reply->error() == QNetworkReply::NoError) {
    const QByteArray rest = reply->readAll();
    received += static_cast<size_t>(rest.size());
    if (received > maxBytes)
      tooLarge = true;
    else if (file.write(rest) != rest.size())
      writeFailed = true;
  }
  const QNetworkReply::NetworkError code = reply->error();
  const QString text = reply->errorString();
  // The recorded reasons come before the network error, because an abort leaves the reply with a
  // general "cancelled" error that would hide them.
  if (tooLarge) return fail(QString("larger than %1 bytes").arg(static_cast<qulonglong>(maxBytes)));
  if (timedOut) return fail("no answer in time");
  if (writeFailed) return fail(file.errorString());
  if (code != QNetworkReply::NoError) return fail(text);
  // Only here does the destination change; the returns above drop the temporary file.
  if (!file.commit()) return fail(file.errorString());
  QFile::setPermissions(QString::fromStdString(destination),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return true;
}
