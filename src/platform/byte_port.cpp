/*
 * Moves bytes over a serial port or a TCP connection behind one interface, using Qt's devices in
 * blocking calls with time limits. Reads give the number of bytes, 0 when nothing came in time and
 * -1 on failure. Write waits until the device's buffer has drained, while Send only queues and
 * returns. A TCP connection can also be started in the background, and the caller then has to poll
 * Ready until it gives 1 before sending or reading.
 */
#include "platform/byte_port.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QSerialPort>
#include <QTcpSocket>

// Returns fewer bytes than asked when time runs out: with 10 wanted and 4 arrived, the result is
// 4. A failure gives -1 even if some bytes were already stored in data.
int BytePort::ReadFull(uint8_t* data, int length, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  int got = 0;
  while (got < length) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Past the deadline the wait is 0 and the loop goes on until a read comes back empty, so bytes
    // that have already arrived are still taken.
    const int n = Read(data + got, length - got, left.count() > 0 ? static_cast<int>(left.count()) : 0);
    if (n < 0) return -1;
    got += n;
    if (n == 0 && left.count() <= 0) break;
  }
  return got;
}

// Takes what has already arrived without waiting for more. The budget ends the loop when data
// keeps streaming in, though at least one read is made. The pointer given to take is valid only
// during that call.
int BytePort::ReadWaiting(const std::function<void(const uint8_t* data, int length)>& take, int budgetMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(budgetMs);
  int total = 0;
  uint8_t piece[1024];
  do {
    const int n = Read(piece, sizeof piece, 0);
    if (n < 0) return -1;
    if (n == 0) break;
    take(piece, n);
    total += n;
  } while (std::chrono::steady_clock::now() < deadline);
  return total;
}

namespace {

// Shared by both kinds: Qt's devices buffer writes, so a write is complete only
// when the buffer has drained.
template <class Device>
bool DrainWrites(Device& device, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (device.bytesToWrite() > 0) {
    const qint64 left = deadline.remainingTime();
    // A wait can fail just as the last bytes leave, so the buffer decides the result and not the
    // wait.
    if (left <= 0 || !device.waitForBytesWritten(static_cast<int>(left))) return device.bytesToWrite() == 0;
  }
  return true;
}

class SerialPort final : public BytePort {
 public:
  bool Open(const std::string& device, int baud, int readBufferBytes) {
    m_port.setPortName(QString::fromLocal8Bit(device.c_str()));
    if (!m_port.open(QIODevice::ReadWrite)) return false;
    m_port.setReadBufferSize(readBufferBytes);
    // The line settings are applied to the open port, and it is closed again if one of them is
    // refused, so a failed Open leaves nothing open.
    if (!m_port.setBaudRate(baud) || !m_port.setDataBits(QSerialPort::Data8) ||
        !m_port.setParity(QSerialPort::NoParity) || !m_port.setStopBits(QSerialPort::OneStop) ||
        !m_port.setFlowControl(QSerialPort::NoFlowControl)) {
      m_port.close();
      return false;
    }
    return true;
  }

  bool Write(const uint8_t* data, int length, int timeoutMs) override {
    if (length <= 0) return true;
    // QSerialPort keeps its last error until it is cleared, and an old one would make Failed
    // report this call as failed.
    m_port.clearError();
    if (m_port.write(reinterpret_cast<const char*>(data), length) != length) return false;
    return DrainWrites(m_port, timeoutMs) && !Failed();
  }

  bool Send(const uint8_t* data, int length) override {
    if (length <= 0) return true;
    m_port.clearError();
    // Send does not wait, so a stalled line would let the buffer grow without end. The limit is
    // tested before the write, so the backlog can pass it by one message.
    if (m_port.bytesToWrite() > kPortBacklogBytes ||
        m_port.write(reinterpret_cast<const char*>(data), length) != length)
      return false;
    m_port.flush();
    return !Failed();
  }

  // A serial port is opened in one step, so there is no pending state and 0 is not returned.
  int Ready() override { return m_port.isOpen() ? 1 : -1; }

  int Read(uint8_t* data, int length, int timeoutMs) override {
    if (length <= 0) return 0;
    m_port.clearError();
    // A wait that merely timed out gives 0, which callers must keep apart from -1 for a broken
    // port.
    if (m_port.bytesAvailable() == 0 && !m_port.waitForReadyRead(timeoutMs)) return Failed() ? -1 : 0;
    const qint64 n = m_port.read(reinterpret_cast<char*>(data), length);
    return n < 0 || Failed() ? -1 : static_cast<int>(n);
  }

  bool Discard() override {
    m_port.clearError();
    // The zero wait lets Qt fetch bytes the system already holds, so that readAll drops these as
    // well.
    m_port.waitForReadyRead(0);
    m_port.readAll();
    return !Failed();
  }

  void Close() override { m_port.close(); }
  void Abort() override {
    // Clearing first throws away the bytes still queued in both directions.
    if (m_port.isOpen()) m_port.clear(QSerialPort::AllDirections);
    m_port.close();
  }
  std::string ErrorText() const override { return InWords(); }
  std::string OpenErrorText() const { return InWords(); }

 private:
  // What went wrong, as a builder wiring the boards understands it, with the
  // system's own words after it.
  std::string InWords() const {
    const std::string system = m_port.errorString().toStdString();
    const char* words = nullptr;
    switch (m_port.error()) {
      case QSerialPort::DeviceNotFoundError:
        words = kPortWordsNotFound;
        break;
      case QSerialPort::PermissionError:
        words = kPortWordsPermission;
        break;
      case QSerialPort::OpenError:
        words = kPortWordsInUse;
        break;
      case QSerialPort::ResourceError:
      case QSerialPort::ReadError:
      case QSerialPort::WriteError:
        words = kPortWordsGone;
        break;
      case QSerialPort::TimeoutError:
        words = kPortWordsStalled;
        break;
      default:
        break;
    }
    // A closed port with no error listed above is reported as gone.
    if (!words && !m_port.isOpen()) words = kPortWordsGone;
    if (!words) return system;
    // Qt's text for an unknown error adds nothing, so the plain words then stand alone.
    return system.empty() || system == "Unknown error" ? words : std::string(words) + " (" + system + ")";
  }

  // A time-out is no failure of the port.
  bool Failed() const {
    const auto e = m_port.error();
    return (e != QSerialPort::NoError && e != QSerialPort::TimeoutError) || !m_port.isOpen();
  }
  QSerialPort m_port;
};

class TcpConnection final : public BytePort {
 public:
  bool Connect(const QHostAddress& address, uint16_t port, int timeoutMs, int readBufferBytes) {
    m_socket.setReadBufferSize(readBufferBytes);
    m_socket.connectToHost(address, port);
    if (!m_socket.waitForConnected(timeoutMs)) {
      m_socket.abort();
      return false;
    }
    // Turns off the gathering of small packets, so short messages leave at once.
    m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    return true;
  }

  // A connection made in the background: the socket is the system's own
  // until it is connected, then Qt's.
  bool Start(const QHostAddress& address, uint16_t port, int readBufferBytes) {
    m_socket.setReadBufferSize(readBufferBytes);
    // The non-blocking socket lets connect return at once, normally with EINPROGRESS, which is no
    // error here.
    m_pending = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_pending < 0) return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(address.toIPv4Address());
    if (::connect(m_pending, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 && errno != EINPROGRESS) {
      // The text is taken before close, which may change errno.
      m_startError = std::strerror(errno);
      ::close(m_pending);
      m_pending = -1;
      return false;
    }
    return true;
  }

  ~TcpConnection() override {
    // The descriptor is closed here only while the connection is pending; after the hand-over it
    // belongs to m_socket.
    if (m_pending >= 0) ::close(m_pending);
  }

  // Gives 0 while the connection is being made, 1 once it stands and -1 when it failed or was
  // lost.
  int Ready() override {
    if (m_pending < 0) return Connected() ? 1 : -1;
    // The socket turns writable when the attempt has ended, whether well or badly, and SO_ERROR
    // then tells which. The zero timeout keeps the poll from blocking.
    pollfd p{m_pending, POLLOUT, 0};
    if (::poll(&p, 1, 0) <= 0) return 0;
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(m_pending, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
    const int fd = m_pending;
    // Cleared before the outcome is known, so that the descriptor has one owner on each path below
    // and is not closed twice.
    m_pending = -1;
    if (error != 0) {
      m_startError = std::strerror(error);
      ::close(fd);
      return -1;
    }
    if (!m_socket.setSocketDescriptor(fd)) {
      m_startError = m_socket.errorString().toStdString();
      ::close(fd);
      return -1;
    }
    m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    return 1;
  }

  bool Send(const uint8_t* data, int length) override {
    if (length <= 0) return true;
    // During a background connection m_socket is still unconnected, so sending fails until Ready
    // has handed the descriptor over.
    if (!Connected() || m_socket.bytesToWrite() > kPortBacklogBytes ||
        m_socket.write(reinterpret_cast<const char*>(data), length) != length)
      return false;
    m_socket.flush();
    return Connected();
  }

  bool Write(const uint8_t* data, int length, int timeoutMs) override {
    if (length <= 0) return true;
    if (!Connected() || m_socket.write(reinterpret_cast<const char*>(data), length) != length) return false;
    return DrainWrites(m_socket, timeoutMs) && Connected();
  }

  int Read(uint8_t* data, int length, int timeoutMs) override {
    if (length <= 0) return 0;
    // Bytes in the buffer are handed out even after the other side has closed; the lost connection
    // shows as -1 once the buffer is empty.
    if (m_socket.bytesAvailable() == 0 && !m_socket.waitForReadyRead(timeoutMs)) return Connected() ? 0 : -1;
    const qint64 n = m_socket.read(reinterpret_cast<char*>(data), length);
    return n < 0 ? -1 : static_cast<int>(n);
  }

  bool Discard() override {
    if (!Connected()) return false;
    m_socket.waitForReadyRead(0);
    m_socket.readAll();
    return Connected();
  }

  void Close() override { m_socket.abort(); }
  void Abort() override { m_socket.abort(); }
  std::string ErrorText() const override {
    // Errors from the system's own socket never reach m_socket, so the saved text comes first.
    return m_startError.empty() ? m_socket.errorString().toStdString() : m_startError;
  }

 private:
  bool Connected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
  QTcpSocket m_socket;
  int m_pending = -1;
  std::string m_startError;
};

}  // namespace

std::unique_ptr<BytePort> PlatformOpenSerialPort(const std::string& device, int baud, int readBufferBytes,
                                                 std::string* error) {
  auto port = std::make_unique<SerialPort>();
  if (!port->Open(device, baud, readBufferBytes)) {
    if (error) *error = port->OpenErrorText();
    return nullptr;
  }
  return port;
}

std::unique_ptr<BytePort> PlatformConnectTcp(const std::string& ipv4Address, uint16_t port, int timeoutMs,
                                             int readBufferBytes, std::string* error) {
  QHostAddress address;
  // The text must be a numeric address, as setAddress looks up no names.
  if (!address.setAddress(QString::fromStdString(ipv4Address)) ||
      address.protocol() != QAbstractSocket::IPv4Protocol) {
    if (error) *error = "not an IPv4 address";
    return nullptr;
  }
  auto connection = std::make_unique<TcpConnection>();
  if (!connection->Connect(address, port, timeoutMs, readBufferBytes)) {
    if (error) *error = connection->ErrorText();
    return nullptr;
  }
  return connection;
}

std::unique_ptr<BytePort> PlatformStartTcp(const std::string& ipv4Address, uint16_t port, int readBufferBytes,
                                           std::string* error) {
  QHostAddress address;
  if (!address.setAddress(QString::fromStdString(ipv4Address)) ||
      address.protocol() != QAbstractSocket::IPv4Protocol) {
    if (error) *error = "not an IPv4 address";
    return nullptr;
  }
  // A returned port has only begun to connect. Refusals that come later show through Ready and
  // ErrorText, not through error.
  auto connection = std::make_unique<TcpConnection>();
  if (!connection->Start(address, port, readBufferBytes)) {
    if (error) *error = connection->ErrorText();
    return nullptr;
  }
  return connection;
}
