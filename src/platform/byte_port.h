#pragma once
// Serial ports and TCP connections of the cockpit hardware links. Every call
// that can wait takes a time-out; nothing here ever blocks without one. The
// ports read into a buffer of bounded size, so a peer that floods the line
// cannot make them grow.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class BytePort {
 public:
  virtual ~BytePort() = default;
  BytePort(const BytePort&) = delete;
  BytePort& operator=(const BytePort&) = delete;

  // Writes all length bytes, waiting at most timeoutMs until the system has
  // taken them. False on an error or when the time ran out.
  virtual bool Write(const uint8_t* data, int length, int timeoutMs) = 0;
  // Hands all length bytes to the system without waiting for the peer to
  // take them. False on an error, or when more than kPortBacklogBytes are
  // still waiting to go out (a peer that takes nothing).
  virtual bool Send(const uint8_t* data, int length) = 0;
  // 1 when the port is open (a connection made), 0 while a connection is
  // still being made, -1 when it failed. Never waits.
  virtual int Ready() = 0;
  // Reads at most length bytes. When nothing has arrived yet it waits up to
  // timeoutMs (0: not at all) for the first byte. Returns the count read, 0
  // when nothing came, -1 when the port failed or the peer went away.
  virtual int Read(uint8_t* data, int length, int timeoutMs) = 0;
  // Throws away what has arrived and was not read. False when the port failed.
  virtual bool Discard() = 0;
  virtual void Close() = 0;
  // Throws away what waits to go out, then closes: a peer that takes nothing
  // cannot hold the close.
  virtual void Abort() = 0;
  // Why the last call failed, for messages.
  virtual std::string ErrorText() const = 0;

  // Takes everything that has arrived, piece by piece, without waiting for
  // more, until nothing is left or budgetMs has passed: a peer that floods
  // the line costs a frame at most the budget and loses no later byte (the
  // rest is taken next time). Returns the count taken, -1 when the port failed.
  int ReadWaiting(const std::function<void(const uint8_t* data, int length)>& take, int budgetMs);
  // Reads exactly length bytes within timeoutMs. Returns the count read:
  // length when all came, less when the time ran out, -1 on failure.
  int ReadFull(uint8_t* data, int length, int timeoutMs);

 protected:
  BytePort() = default;
};

// Bytes that may wait to go out to a peer before it counts as taking nothing.
constexpr int kPortBacklogBytes = 16384;
// The time a link spends a frame taking what its peer sent, ms.
constexpr int kLinkReadFrameMs = 5;

// Why a serial port failed, in the words of someone wiring boards; the
// system's own text follows in brackets.
constexpr const char* kPortWordsNotFound =
    "there is no such port: the device is not plugged in, or the name is wrong";
constexpr const char* kPortWordsPermission =
    "the user may not use the port: add the user to the dialout group (sudo usermod -aG dialout USER, then "
    "log in again), or close the program that holds the port";
constexpr const char* kPortWordsInUse = "the port is already open in this program";
constexpr const char* kPortWordsGone = "the port went away: the device was unplugged, lost power or reset";
constexpr const char* kPortWordsStalled = "the device takes nothing more";

// Opens a serial device by its path ("/dev/ttyS0") for reading and writing, at
// the given baud rate with 8 data bits, no parity, one stop bit and no flow
// control. Null on failure, with the reason in *error (kPortWords...).
std::unique_ptr<BytePort> PlatformOpenSerialPort(const std::string& device, int baud, int readBufferBytes,
                                                 std::string* error);

// Connects to a TCP server at a dotted IPv4 address, waiting at most
// timeoutMs; small writes are sent at once (no coalescing). Null on failure,
// with the reason in *error.
std::unique_ptr<BytePort> PlatformConnectTcp(const std::string& ipv4Address, uint16_t port, int timeoutMs,
                                             int readBufferBytes, std::string* error);

// Starts a connection to a TCP server at a dotted IPv4 address without
// waiting for it; Ready() tells when it is made. Null when the address is
// not one, with the reason in *error.
std::unique_ptr<BytePort> PlatformStartTcp(const std::string& ipv4Address, uint16_t port, int readBufferBytes,
                                           std::string* error);
