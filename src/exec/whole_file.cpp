/*
 * Opens files by descriptor and tests their type with fstat on that descriptor, so the test and
 * the later reads concern the same file. For reading, OpenRegular applies the folder test, the
 * open and the type test in that order; ReadInto then copies the bytes, while the descriptor and
 * stream openers hand the open file to a caller who must close it. Appending has an open of its
 * own, because it may have to create the file.
 */
#include "exec/whole_file.h"

#include "exec/confined_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <new>

namespace {

// Closes the descriptor on each way out of ReadInto after a successful open, the early returns and
// the bad_alloc handler included.
struct Closer {
  int fd;
  ~Closer() {
    if (fd >= 0) ::close(fd);
  }
};

// Opens path for reading when it is a regular file: *fd the descriptor,
// *size its length. Non-blocking, so that a pipe of that name cannot stop the
// program; the flag changes nothing for a regular file.
WholeFileResult OpenRegular(const std::string& path, const std::string& folder, int* fd, uintmax_t* size) {
  *fd = -1;
  // Before the open: what lies outside is not even looked at.
  if (!folder.empty() && !PathInsideFolder(path, folder)) return WholeFileResult::kOutsideFolder;
  *fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (*fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return WholeFileResult::kMissing;
    if (errno == EISDIR) return WholeFileResult::kFolder;
    return WholeFileResult::kUnreadable;
  }
  struct stat st {};
  WholeFileResult result = WholeFileResult::kOk;
  if (::fstat(*fd, &st) != 0) {
    result = WholeFileResult::kUnreadable;
  } else if (S_ISDIR(st.st_mode)) {
    // A read-only open of a folder succeeds, so folders are normally recognised here and not
    // through EISDIR.
    result = WholeFileResult::kFolder;
  } else if (!S_ISREG(st.st_mode)) {
    result = WholeFileResult::kNotRegular;
  } else if (st.st_size < 0) {
    result = WholeFileResult::kUnreadable;
  }
  // The descriptor is open by now, so a refusal has to close it; callers take -1 to mean that
  // there is nothing to close.
  if (result != WholeFileResult::kOk) {
    ::close(*fd);
    *fd = -1;
    return result;
  }
  *size = static_cast<uintmax_t>(st.st_size);
  return result;
}

template <class Buffer>
WholeFileResult ReadInto(const std::string& path, const std::string& folder, Buffer* out, size_t maxBytes) {
  out->clear();
  int fd = -1;
  uintmax_t size = 0;
  const WholeFileResult opened = OpenRegular(path, folder, &fd, &size);
  if (opened != WholeFileResult::kOk) return opened;
  Closer closer{fd};
  // Refused before memory is reserved. Passing this test also means that the size fits a size_t in
  // the cast below.
  if (size > maxBytes) return WholeFileResult::kTooLarge;

  try {
    out->reserve(static_cast<size_t>(size));
    char chunk[16384];
    for (;;) {
      const ssize_t n = ::read(fd, chunk, sizeof chunk);
      // A read may bring fewer bytes than asked for, so only 0 marks the end of the file; the size
      // from fstat is just a hint for reserve.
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
      // Appending only after the test keeps out->size() at or below maxBytes, so the subtraction
      // above cannot wrap. With a limit of 20000 and 16384 bytes held, 3616 more are taken and
      // 3617 are refused.
      out->insert(out->end(), chunk, chunk + n);
    }
  } catch (const std::bad_alloc&) {
    out->clear();
    // clear keeps the capacity, so the memory is given back separately after an allocation has
    // failed.
    out->shrink_to_fit();
    return WholeFileResult::kTooLarge;
  }
  return WholeFileResult::kOk;
}

}  // namespace

// On failure the length reported is 0. Both result and size may be null.
int OpenRegularDescriptor(const std::string& path, WholeFileResult* result, uintmax_t* size,
                          const std::string& folder) {
  int fd = -1;
  uintmax_t length = 0;
  const WholeFileResult r = OpenRegular(path, folder, &fd, &length);
  if (r == WholeFileResult::kOk) {
    // Reads of a regular file never wait; the descriptor is given the usual mode.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  }
  if (result) *result = r;
  if (size) *size = length;
  return fd;
}

FILE* OpenRegularFile(const std::string& path, WholeFileResult* result, const std::string& folder) {
  WholeFileResult r = WholeFileResult::kOk;
  const int fd = OpenRegularDescriptor(path, &r, nullptr, folder);
  FILE* file = nullptr;
  if (r == WholeFileResult::kOk) {
    file = ::fdopen(fd, "rb");
    // A stream takes over the descriptor and fclose closes both; without one it must be closed
    // here.
    if (!file) {
      ::close(fd);
      r = WholeFileResult::kUnreadable;
    }
  }
  if (result) *result = r;
  return file;
}

FILE* OpenRegularFileForAppend(const std::string& path, WholeFileResult* result) {
  WholeFileResult r = WholeFileResult::kOk;
  // O_NOFOLLOW refuses a link only as the last part of the path; links among the folders before it
  // are followed. O_APPEND puts each write at the current end of the file, even when others write
  // to it too.
  const int fd = ::open(path.c_str(),
                        O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  FILE* file = nullptr;
  struct stat st {};
  if (fd < 0) {
    // A link, or a pipe no one reads (a write-only open of it does not wait).
    r = errno == ELOOP || errno == ENXIO      ? WholeFileResult::kNotRegular
        : errno == EISDIR                     ? WholeFileResult::kFolder
        : errno == ENOENT || errno == ENOTDIR ? WholeFileResult::kMissing
                                              : WholeFileResult::kUnreadable;
  } else if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    // A device, or a pipe that has a reader, can open without error and is caught here.
    r = WholeFileResult::kNotRegular;
  } else {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    file = ::fdopen(fd, "ab");
    if (!file) r = WholeFileResult::kUnreadable;
  }
  // Serves both the refused type and the failed fdopen; once a stream exists, it owns the
  // descriptor.
  if (!file && fd >= 0) ::close(fd);
  if (result) *result = r;
  return file;
}

WholeFileResult ReadWholeFile(const std::string& path, std::string* out, size_t maxBytes,
                              const std::string& folder) {
  return ReadInto(path, folder, out, maxBytes);
}

WholeFileResult ReadWholeFile(const std::string& path, std::vector<unsigned char>* out, size_t maxBytes,
                              const std::string& folder) {
  return ReadInto(path, folder, out, maxBytes);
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
    case WholeFileResult::kOutsideFolder:
      return "it lies outside its folder";
    case WholeFileResult::kUnreadable:
      break;
  }
  return "it cannot be read";
}
