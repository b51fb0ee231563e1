#pragma once
// Named pipes (FIFOs) made for a reader to be handed. A reader that opens one
// for reading waits for a writer for ever; so that such a fault fails its
// test instead of hanging it, a watcher plays the writer once a second has
// passed and counts the readers it found waiting.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

class PipeWatch {
 public:
  explicit PipeWatch(std::vector<std::string> paths) : m_paths(std::move(paths)) {
    for (const std::string& p : m_paths) m_made += mkfifo(p.c_str(), 0600) == 0 ? 1 : 0;
    m_thread = std::thread([this] { Watch(); });
  }
  ~PipeWatch() {
    m_stop = true;
    m_thread.join();
  }
  PipeWatch(const PipeWatch&) = delete;
  PipeWatch& operator=(const PipeWatch&) = delete;

  bool AllMade() const { return m_made == static_cast<int>(m_paths.size()); }
  // Readers that were waiting on one of the pipes.
  int ReadersFound() const { return m_found; }

 private:
  void Watch() {
    using namespace std::chrono_literals;
    const auto start = std::chrono::steady_clock::now();
    while (!m_stop) {
      std::this_thread::sleep_for(20ms);
      if (std::chrono::steady_clock::now() - start < 1s) continue;
      for (const std::string& p : m_paths) {
        // Succeeds only while a reader has the pipe open; closing it at once
        // gives that reader an empty file.
        const int fd = ::open(p.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        ++m_found;
        ::close(fd);
      }
    }
  }

  std::vector<std::string> m_paths;
  int m_made = 0;
  std::atomic<int> m_found{0};
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};
