#pragma once
// Stand-ins for a real CDU on the far side of the link: a pseudo-terminal pair
// for the serial line and a small TCP server on the loopback address.
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>

using Bytes = std::vector<uint8_t>;

// Qt's sockets want an application object; tests that have none get one for
// the life of this scope.
class QtCoreScope {
 public:
  QtCoreScope();
  ~QtCoreScope();
  QtCoreScope(const QtCoreScope&) = delete;
  QtCoreScope& operator=(const QtCoreScope&) = delete;

 private:
  QCoreApplication* m_app = nullptr;
};

// The master side of a pseudo-terminal; the link opens the slave by its path.
class PtyPeer {
 public:
  PtyPeer();
  ~PtyPeer();
  PtyPeer(const PtyPeer&) = delete;
  PtyPeer& operator=(const PtyPeer&) = delete;

  const std::string& SlavePath() const { return m_slave; }
  // Everything that arrives within waitMs after the first byte stops coming.
  Bytes Take(int waitMs = 100);
  void Send(const Bytes& bytes);
  // Writes as the line makes room, giving up once waitMs have passed; the
  // count written.
  size_t SendWithin(const Bytes& bytes, int waitMs);
  // The CDU goes away.
  void Close();

 private:
  int m_master = -1;
  std::string m_slave;
};

// A TCP server that speaks the CDU server's side: it answers every poll with
// the poll answer and every data message with the reply.
class TcpPeer {
 public:
  TcpPeer();
  ~TcpPeer();
  TcpPeer(const TcpPeer&) = delete;
  TcpPeer& operator=(const TcpPeer&) = delete;

  uint16_t Port() const { return m_port; }

  void SetPollAnswer(uint16_t answer);
  // Reply bytes 0-31 (the key ring) and the write index (byte 32).
  void SetRing(const std::array<uint8_t, 32>& ring, uint8_t index);
  // From now on nothing is answered; the connection stays open.
  void FallSilent();
  // From now on every poll is answered only after waitMs.
  void AnswerAfter(int waitMs);

  // Waits until at least count data messages have come; false on time-out.
  bool WaitForData(size_t count, int waitMs = 2000);
  Bytes OpenMessage();
  // Payloads (1000 bytes each, without the header) of the data messages so far.
  std::vector<Bytes> DataMessages();
  int Polls();
  // When the link connected, its open message came and each data message came.
  using Time = std::chrono::steady_clock::time_point;
  Time ConnectedAt();
  Time OpenAt();
  std::vector<Time> DataTimes();
  // Headers that were neither poll nor data.
  std::vector<uint16_t> StrayHeaders();

 private:
  void Serve();
  bool ReadAll(int fd, uint8_t* p, size_t n);

  int m_listen = -1;
  std::atomic<int> m_client{-1};
  uint16_t m_port = 0;
  std::atomic<bool> m_stop{false};
  std::mutex m_mutex;
  std::condition_variable m_changed;
  uint16_t m_answer = 1;
  std::array<uint8_t, 33> m_reply{};
  bool m_silent = false;
  int m_answerAfterMs = 0;
  Time m_connected{}, m_openAt{};
  std::vector<Time> m_dataAt;
  Bytes m_open;
  std::vector<Bytes> m_data;
  std::vector<uint16_t> m_stray;
  int m_polls = 0;
  std::thread m_thread;
};
