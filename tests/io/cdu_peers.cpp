/*
 * Plays the far end of a CDU link for the tests, either as the master side of a pseudo-terminal or
 * as a TCP server on the loopback address. The pty peer works in the caller's thread. The TCP peer
 * serves one connection in a thread of its own, which logs what arrives and answers it; tests
 * steer the answers and read the logs through methods that take the same mutex. Shutdown goes
 * through m_stop and m_client instead, so that a blocked thread can be woken.
 */
#include "io/cdu_peers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {
// QCoreApplication keeps references to argc and argv, so they need static storage to outlive it.
int g_argc = 1;
char g_arg0[] = "io_tests";
char* g_argv[] = {g_arg0, nullptr};
}  // namespace

QtCoreScope::QtCoreScope() {
  if (!QCoreApplication::instance()) m_app = new QCoreApplication(g_argc, g_argv);
}

QtCoreScope::~QtCoreScope() { delete m_app; }

PtyPeer::PtyPeer() {
  // O_NOCTTY keeps the pty from becoming the test process's controlling terminal. The slave can be
  // opened only after grantpt and unlockpt.
  m_master = posix_openpt(O_RDWR | O_NOCTTY);
  if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0) throw std::runtime_error("no pty");
  m_slave = ptsname(m_master);
  // Raw on our side too: the bytes pass untouched.
  termios t{};
  tcgetattr(m_master, &t);
  // Without raw mode the terminal layer could echo bytes back or translate line ends.
  cfmakeraw(&t);
  tcsetattr(m_master, TCSANOW, &t);
}

PtyPeer::~PtyPeer() { Close(); }

// The wait applies to each poll, not to the whole call: reading goes on until nothing has arrived
// for waitMs. A closed peer gives an empty result.
Bytes PtyPeer::Take(int waitMs) {
  Bytes out;
  pollfd p{m_master, POLLIN, 0};
  while (m_master >= 0 && poll(&p, 1, waitMs) > 0 && (p.revents & POLLIN)) {
    uint8_t buf[2048];
    const ssize_t n = read(m_master, buf, sizeof buf);
    if (n <= 0) break;
    out.insert(out.end(), buf, buf + n);
  }
  return out;
}

void PtyPeer::Send(const Bytes& bytes) {
  if (m_master >= 0 && !bytes.empty()) (void)!write(m_master, bytes.data(), bytes.size());
}

// Sends as much as the other side accepts before the deadline and returns the number of bytes
// written, which is less than the size if the reader stalls. Non-blocking mode keeps a full buffer
// from holding write past the deadline, and the 20 ms polls let the loop check the clock. The old
// flags are put back afterwards.
size_t PtyPeer::SendWithin(const Bytes& bytes, int waitMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  size_t sent = 0;
  const int flags = m_master >= 0 ? fcntl(m_master, F_GETFL) : 0;
  if (m_master >= 0) fcntl(m_master, F_SETFL, flags | O_NONBLOCK);
  while (m_master >= 0 && sent < bytes.size() && std::chrono::steady_clock::now() < deadline) {
    pollfd p{m_master, POLLOUT, 0};
    if (poll(&p, 1, 20) <= 0 || !(p.revents & POLLOUT)) continue;
    const ssize_t n = write(m_master, bytes.data() + sent, std::min<size_t>(bytes.size() - sent, 1024));
    if (n > 0) sent += static_cast<size_t>(n);
  }
  if (m_master >= 0) fcntl(m_master, F_SETFL, flags);
  return sent;
}

void PtyPeer::Close() {
  if (m_master >= 0) close(m_master);
  // Marks the peer closed, so that a second Close does nothing and the other methods skip the
  // descriptor.
  m_master = -1;
}

TcpPeer::TcpPeer() {
  m_listen = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  if (m_listen < 0 || bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      listen(m_listen, 1) != 0)
    throw std::runtime_error("no server socket");
  // Port 0 let the system pick a free port, so the number has to be read back. The socket already
  // listens here, so a client can connect before the thread reaches accept.
  socklen_t len = sizeof a;
  getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
  m_port = ntohs(a.sin_port);
  m_thread = std::thread([this] { Serve(); });
}

TcpPeer::~TcpPeer() {
  // The stop flag is set before the sockets are shut down, so a thread woken from accept or recv
  // finds it set. The descriptors are closed after the join, since the thread may use them until
  // then.
  m_stop = true;
  shutdown(m_listen, SHUT_RDWR);
  const int c = m_client.load();
  if (c >= 0) shutdown(c, SHUT_RDWR);
  m_thread.join();
  close(m_listen);
  if (m_client >= 0) close(m_client);
}

void TcpPeer::SetPollAnswer(uint16_t answer) {
  std::lock_guard lock(m_mutex);
  m_answer = answer;
}

void TcpPeer::SetRing(const std::array<uint8_t, 32>& ring, uint8_t index) {
  std::lock_guard lock(m_mutex);
  std::copy(ring.begin(), ring.end(), m_reply.begin());
  // The data reply is 33 bytes: the 32 ring bytes and then the index.
  m_reply[32] = index;
}

void TcpPeer::FallSilent() {
  std::lock_guard lock(m_mutex);
  // Messages are still read, counted and stored; just the replies stop.
  m_silent = true;
}

void TcpPeer::AnswerAfter(int waitMs) {
  std::lock_guard lock(m_mutex);
  m_answerAfterMs = waitMs;
}

TcpPeer::Time TcpPeer::ConnectedAt() {
  std::lock_guard lock(m_mutex);
  return m_connected;
}

TcpPeer::Time TcpPeer::OpenAt() {
  std::lock_guard lock(m_mutex);
  return m_openAt;
}

std::vector<TcpPeer::Time> TcpPeer::DataTimes() {
  std::lock_guard lock(m_mutex);
  return m_dataAt;
}

// The count is the total since the peer started, not the number of new messages. Returns false if
// it is not reached in time.
bool TcpPeer::WaitForData(size_t count, int waitMs) {
  std::unique_lock lock(m_mutex);
  return m_changed.wait_for(lock, std::chrono::milliseconds(waitMs), [&] { return m_data.size() >= count; });
}

Bytes TcpPeer::OpenMessage() {
  std::lock_guard lock(m_mutex);
  return m_open;
}

std::vector<Bytes> TcpPeer::DataMessages() {
  std::lock_guard lock(m_mutex);
  return m_data;
}

int TcpPeer::Polls() {
  std::lock_guard lock(m_mutex);
  return m_polls;
}

std::vector<uint16_t> TcpPeer::StrayHeaders() {
  std::lock_guard lock(m_mutex);
  return m_stray;
}

// recv may deliver part of a message, so it is repeated until n bytes are in. A closed connection,
// an error or a stop gives false, which ends Serve.
bool TcpPeer::ReadAll(int fd, uint8_t* p, size_t n) {
  size_t got = 0;
  while (got < n && !m_stop) {
    const ssize_t k = recv(fd, p + got, n - got, 0);
    if (k <= 0) return false;
    got += static_cast<size_t>(k);
  }
  return got == n;
}

void TcpPeer::Serve() {
  const int fd = accept(m_listen, nullptr, nullptr);
  if (fd < 0) return;
  {
    std::lock_guard lock(m_mutex);
    m_connected = std::chrono::steady_clock::now();
  }
  // Stored before m_stop is tested, while the destructor sets m_stop before it reads m_client.
  // Whichever side comes second sees the other's write, so the thread cannot stay blocked in recv
  // during the join.
  m_client = fd;
  if (m_stop) return;
  uint8_t open[4];
  if (!ReadAll(fd, open, sizeof open)) return;
  {
    std::lock_guard lock(m_mutex);
    m_open.assign(open, open + 4);
    m_openAt = std::chrono::steady_clock::now();
  }
  uint8_t header[2];
  while (ReadAll(fd, header, 2)) {
    // The low byte comes first: 0x88 then 0x10 makes 0x1088.
    const uint16_t word = static_cast<uint16_t>(header[0] | header[1] << 8);
    if (word == 0x1088) {
      uint8_t answer[2];
      bool silent;
      int after;
      {
        std::lock_guard lock(m_mutex);
        ++m_polls;
        silent = m_silent;
        after = m_answerAfterMs;
        answer[0] = static_cast<uint8_t>(m_answer & 0xFF);
        answer[1] = static_cast<uint8_t>(m_answer >> 8);
      }
      // Sleeps on copied values with the mutex free, so a test can still read the logs meanwhile.
      // The delay applies to poll answers, not to data replies.
      if (after > 0) std::this_thread::sleep_for(std::chrono::milliseconds(after));
      if (!silent) send(fd, answer, 2, MSG_NOSIGNAL);
    } else if (word == 0x1008) {
      Bytes payload(1000);
      // The payload must be read in full, or its bytes would be taken for headers. A message cut
      // short is not recorded.
      if (!ReadAll(fd, payload.data(), payload.size())) return;
      std::array<uint8_t, 33> reply;
      bool silent;
      {
        std::lock_guard lock(m_mutex);
        m_data.push_back(payload);
        m_dataAt.push_back(std::chrono::steady_clock::now());
        reply = m_reply;
        silent = m_silent;
      }
      m_changed.notify_all();
      // MSG_NOSIGNAL turns a send to a closed connection into an error instead of a SIGPIPE that
      // would end the process.
      if (!silent) send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
    } else {
      std::lock_guard lock(m_mutex);
      m_stray.push_back(word);
    }
  }
}
