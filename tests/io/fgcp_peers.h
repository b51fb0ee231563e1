#pragma once
// Mode control panel boards on the far side of the links: pseudo-terminals
// reached through a link in a test folder, as a board is reached through its
// device name, so that a board can go away and come back under the same name.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "io/cdu_peers.h"

// The command lines a board received, each with its line feed.
std::vector<std::string> Lines(const Bytes& bytes);

class BoardPeer {
 public:
  explicit BoardPeer(std::filesystem::path name);
  ~BoardPeer();

  const std::string Name() const { return m_name.string(); }
  // The lines that arrived within waitMs after the last one came.
  std::vector<std::string> Take(int waitMs = 60) { return Lines(m_pty ? m_pty->Take(waitMs) : Bytes{}); }
  void Send(const std::string& text);
  // Writes as the line makes room, for at most waitMs.
  void SendWithin(const std::string& text, int waitMs) {
    if (m_pty) m_pty->SendWithin(Bytes(text.begin(), text.end()), waitMs);
  }
  // The board is unplugged: its device and its name go.
  void Vanish();
  // Plugged in again under its name.
  void Return();
  // The board stops taking what is written to it, with its buffer full.
  void Stall();

 private:
  std::filesystem::path m_name;
  std::unique_ptr<PtyPeer> m_pty;
  int m_stall = -1;
};
