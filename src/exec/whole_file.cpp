#include "exec/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <new>

namespace {

template <class Buffer>
WholeFileResult ReadInto(const std::string& path, Buffer* out, size_t maxBytes) {
  out->clear();
  // Non-blocking, so that a pipe of that name cannot stop the program; the
  // flag changes nothing for a regular file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return WholeFileResult::kMissing;
    if (errno == EISDIR) return WholeFileResult::kFolder;
    return WholeFileResult::kUnreadable;
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};

  struct stat st {};
  if (::fstat(fd, &st) != 0) return WholeFileResult::kUnreadable;
  if (S_ISDIR(st.st_mode)) return WholeFileResult::kFolder;
  if (!S_ISREG(st.st_mode)) return WholeFileResult::kNotRegular;
  if (st.st_size < 0 || static_cast<uintmax_t>(st.st_size) > maxBytes) return WholeFileResult::kTooLarge;

  try {
    out->reserve(static_cast<size_t>(st.st_size));
    char chunk[16384];
    for (;;) {
      const ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n == 0) break;
      if (n < 0) {
        if (errno == EINTR) continue;
        out->clear();
        return WholeFileResult::kUnreadable;
      }
      // The file may grow while it is read.
      if (static_cast<size_t>(n) > maxBytes - out->size()) {
        out->clear();
        return WholeFileResult::kTooLarge;
      }
      out->insert(out->end(), chunk, chunk + n);
    }
  } catch (const std::bad_alloc&) {
    out->clear();
    out->shrink_to_fit();
    return WholeFileResult::kTooLarge;
  }
  return WholeFileResult::kOk;
}

}  // namespace

WholeFileResult ReadWholeFile(const std::string& path, std::string* out, size_t maxBytes) {
  return ReadInto(path, out, maxBytes);
}

WholeFileResult ReadWholeFile(const std::string& path, std::vector<unsigned char>* out, size_t maxBytes) {
  return ReadInto(path, out, maxBytes);
}

const char* WholeFileProblem(WholeFileResult result) {
  switch (result) {
    case WholeFileResult::kOk:
      return "";
    case WholeFileResult::kMissing:
      return "it does not exist";
    case WholeFileResult::kFolder:
      return "it is a folder";
    case WholeFileResult::kNotRegular:
      return "it is not a regular file";
    case WholeFileResult::kTooLarge:
      return "it is too large";
    case WholeFileResult::kUnreadable:
      break;
  }
  return "it cannot be read";
}
