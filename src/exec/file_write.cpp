/*
 * Puts whole files in place through a temporary file in the target's folder. The public writers
 * hand their bytes to WriteTemporary, which syncs and closes the file before they give it the
 * target's name: by rename when an old file may be replaced, by link when it may not. A stream's
 * output is first gathered in memory, so what a failing callback wrote never reaches the temporary
 * file.
 */
#include "exec/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace {

// The temporary file: hidden, beside the target, made exclusively.
constexpr const char* kTemporarySuffix = ".~XXXXXX";

// For example "a/b" gives "a", "/b" gives "/" and "b" gives "."; the folder has to be the target's
// own, since rename and link cannot cross file systems.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string(".")
         : slash == 0               ? std::string("/")
                                    : path.substr(0, slash);
}

// Writes bytes into a new temporary file beside path; its name in *temporary.
FileWriteResult WriteTemporary(const std::string& path, const std::string& bytes, std::string* temporary) {
  std::string name = FolderOf(path) + "/" + kTemporarySuffix;
  // mkstemp replaces the X's in place, so it needs a writable copy with a terminator.
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  const int fd = ::mkstemp(buffer.data());
  if (fd < 0) return FileWriteResult::kNoTemporary;
  *temporary = buffer.data();
  ::fchmod(fd, 0644);
  size_t done = 0;
  bool ok = true;
  // write may take only part of the bytes, so done carries on from there; an interrupted call is
  // retried, and a zero or any other error ends the loop.
  while (ok && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  // close stands first in the expression so that the descriptor is released after a failed write
  // too.
  ok = ::close(fd) == 0 && ok;
  if (!ok) {
    ::unlink(temporary->c_str());
    return FileWriteResult::kWriteFailed;
  }
  return FileWriteResult::kOk;
}

}  // namespace

FileWriteResult WriteFileReplacing(const std::string& path, const std::string& bytes) {
  std::string temporary;
  const FileWriteResult r = WriteTemporary(path, bytes, &temporary);
  if (r != FileWriteResult::kOk) return r;
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return FileWriteResult::kNotPlaced;
  }
  return FileWriteResult::kOk;
}

FileWriteResult WriteStreamReplacing(const std::string& path, const std::function<bool(FILE*)>& write) {
  char* data = nullptr;
  size_t size = 0;
  FILE* stream = ::open_memstream(&data, &size);
  if (!stream) return FileWriteResult::kWriteFailed;
  const bool ok = write(stream) && !std::ferror(stream);
  // fclose flushes and settles data and size, so both are read only after it; the buffer is then
  // ours to free.
  const bool closed = std::fclose(stream) == 0;
  const std::string bytes = data ? std::string(data, size) : std::string();
  std::free(data);
  if (!ok || !closed) return FileWriteResult::kWriteFailed;
  return WriteFileReplacing(path, bytes);
}

FileWriteResult WriteNewFile(const std::string& path, const std::string& bytes) {
  // A quick answer for a name in use; the link below is the real test, as
  // another program may take the name in between.
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) return FileWriteResult::kExists;
  std::string temporary;
  const FileWriteResult r = WriteTemporary(path, bytes, &temporary);
  if (r != FileWriteResult::kOk) return r;
  // link() fails on an existing name: the file appears whole or not at all.
  const int linked = ::link(temporary.c_str(), path.c_str());
  // Saved at once, as unlink may change errno.
  const int error = errno;
  ::unlink(temporary.c_str());
  if (linked != 0) return error == EEXIST ? FileWriteResult::kExists : FileWriteResult::kNotPlaced;
  return FileWriteResult::kOk;
}

const char* FileWriteProblem(FileWriteResult result) {
  switch (result) {
    case FileWriteResult::kOk:
      return "";
    case FileWriteResult::kExists:
      return "a file of that name exists";
    case FileWriteResult::kNoTemporary:
      return "no temporary file can be made in its folder";
    case FileWriteResult::kWriteFailed:
      return "the temporary file could not be written";
    case FileWriteResult::kNotPlaced:
      return "the written file could not take its name";
  }
  return "";
}
