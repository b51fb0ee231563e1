#include "fgcp_peers.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <thread>

std::vector<std::string> Lines(const Bytes& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (uint8_t b : bytes) {
    line.push_back(static_cast<char>(b));
    if (b == '\n') {
      lines.push_back(line);
      line.clear();
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

BoardPeer::BoardPeer(std::filesystem::path name) : m_name(std::move(name)) { Return(); }

BoardPeer::~BoardPeer() {
  if (m_stall >= 0) close(m_stall);
}

void BoardPeer::Send(const std::string& text) {
  if (m_pty) m_pty->Send(Bytes(text.begin(), text.end()));
}

void BoardPeer::Vanish() {
  std::filesystem::remove(m_name);
  if (m_stall >= 0) close(m_stall);
  m_stall = -1;
  m_pty.reset();
}

void BoardPeer::Return() {
  m_pty = std::make_unique<PtyPeer>();
  std::filesystem::remove(m_name);
  std::filesystem::create_symlink(m_pty->SlavePath(), m_name);
  // A second writer on the line, opened before the link takes the device
  // for itself.
  if (m_stall >= 0) close(m_stall);
  m_stall = open(m_pty->SlavePath().c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY);
}

void BoardPeer::Stall() {
  // Filling the line from the board's side until it takes no more: what the
  // link writes next finds no room.
  // The line moves what it holds on in the background, making room again:
  // filled until a pause makes none.
  const std::string filler(4096, 'x');
  for (int pass = 0; pass < 100 && m_stall >= 0; ++pass) {
    size_t wrote = 0;
    for (size_t chunk = filler.size(); chunk > 0; chunk /= 4) {
      ssize_t n = 0;
      while ((n = write(m_stall, filler.data(), chunk)) > 0) wrote += static_cast<size_t>(n);
    }
    if (pass > 0 && wrote == 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}
