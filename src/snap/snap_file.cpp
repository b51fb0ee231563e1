#include "snap/snap_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "exec/fixed_text.h"
#include "exec/whole_file.h"
#include "platform/message_box.h"
#include "snap/snap_directory.h"
#include "snap/snap_messages.h"
#include "snap/snap_paths.h"
#include "snap/snap_state.h"
#include "snap/snap_transfer.h"

namespace {

constexpr char kHeaderMarker[4] = {'N', 'E', 'W', '\0'};
constexpr int32_t kHeaderFormat = 2;
constexpr int32_t kLegIndex16 = 1;
constexpr int kLeftOverProbe = 99;

bool BadArguments(const char* name, const char* folder) { return !name || !folder || !*name; }

// The number after "VER": leading decimal digits after optional blanks and a
// sign, 0 when there are none; a number too large for the field reads as the
// largest version, so it still counts as a newer file.
int16_t ParseVersion(const char* text, size_t size) {
  size_t i = 0;
  while (i < size && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < size && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long value = 0;
  for (; i < size && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > INT16_MAX) value = INT16_MAX + 1L;
  }
  if (negative) return static_cast<int16_t>(value > -static_cast<long>(INT16_MIN) ? INT16_MIN : -value);
  return static_cast<int16_t>(value > INT16_MAX ? INT16_MAX : value);
}

// Position of "VER" in the magic block, or -1.
int FindVer(const char* magic, size_t size) {
  for (size_t i = 0; i + 3 <= size; ++i) {
    if (std::memcmp(magic + i, "VER", 3) == 0) return static_cast<int>(i);
  }
  return -1;
}

void FillHeader(SnapState& s) {
  SnapFileHeader& h = s.header;
  std::memset(h.text, 0, sizeof h.text);
  std::memcpy(h.text, kSnapWriterText, std::min(std::strlen(kSnapWriterText), sizeof h.text));
  std::memset(h.ndbIdent, 0, sizeof h.ndbIdent);
  std::memset(h.ndbFolder, 0, sizeof h.ndbFolder);
  if (s.hooks.databaseIdentity) {
    char ident[sizeof h.ndbIdent] = {};
    char folder[256] = {};
    s.hooks.databaseIdentity(ident, sizeof ident, folder, sizeof folder);
    // The identity is a terminated text of at most 15 characters; the folder
    // keeps its first 79 characters, unterminated when it fills the field.
    TextCopy(h.ndbIdent, TextView(ident));
    const std::string_view f = TextView(folder);
    std::memcpy(h.ndbFolder, f.data(), std::min(f.size(), sizeof h.ndbFolder));
  }
  std::memcpy(h.marker, kHeaderMarker, sizeof h.marker);
  h.legIndex16 = kLegIndex16;
  h.format = kHeaderFormat;
}

void CaptureGlobals(SnapState& s) {
  SnapGlobals& g = s.globals;
  if (s.hooks.captureShownPanels) {
    s.hooks.captureShownPanels(&g);
  } else {
    std::memset(g.layoutName, 0, sizeof g.layoutName);
    g.count = 0;
  }
  g.reserved = 0;
}

// Closes the file being loaded and forgets it.
void CloseLoad(SnapState& s, FILE* f) {
  s.open = false;
  s.in.file = nullptr;
  std::fclose(f);
}

std::string ScratchPath() { return SNAPjoinPath(SNAPscratchFolder(), kSnapTempFile); }

// The file a save writes, created when missing; -1 when it cannot be. A
// symbolic link in its place is not followed: the write would land wherever
// it leads, past the folder checks.
int OpenSaveFile(const char* path) { return ::open(path, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666); }

// Writes size bytes over the file from its start and cuts a regular file
// there, rather than emptying it first: a file saved over again (a slot, the
// fallback copy) keeps its place on the disk, which spares the file system
// freeing and finding it again. When anything fails the regular file is
// emptied, never left holding parts of two saves. False on failure.
bool WriteOver(int fd, const uint8_t* bytes, size_t size) {
  struct stat st {};
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  if (done == size && (!regular || ::ftruncate(fd, static_cast<off_t>(size)) == 0)) return true;
  if (regular) (void)!::ftruncate(fd, 0);
  return false;
}

// Saves the current state to the scratch folder's fallback copy.
bool SaveFallbackCopy() {
  std::error_code ec;
  std::filesystem::create_directories(SNAPscratchFolder(), ec);
  return SNAPsaveFile(kSnapTempFile, SNAPscratchFolder()) == 0;
}

}  // namespace

int16_t SnapWriterVersion() {
  const int ver = FindVer(kSnapMagic, kSnapMagicSize);
  return ParseVersion(kSnapMagic + ver + 3, kSnapMagicSize - ver - 3);
}

uint8_t SNAPsaveFile(const char* name, const char* folder) {
  if (BadArguments(name, folder)) return 1;
  SnapState& s = SnapComponent();
  s.reportMode = 0;
  s.unresolvedLink = 0;
  s.error = 0;
  s.writeFailed = 0;
  s.linkRefused = 0;
  s.restoring = false;
  CaptureGlobals(s);

  s.path = SNAPjoinPath(folder, name);
  const int fd = OpenSaveFile(s.path.c_str());
  if (fd < 0) {
    SnapError(TextFormat(kSnapMsgCreate, s.path.c_str()));
    return 1;
  }
  // The whole file is made in memory and written at once.
  s.out.Start(&s.saved);
  s.open = true;
  SnapVersion = SnapWriterVersion();
  FillHeader(s);
  s.out.Put(kSnapMagic, kSnapMagicSize);
  s.out.Put(&s.header, sizeof s.header);
  if (SNAPsaveRestore() != 0) s.writeFailed = 1;
  SNAPtransferGlobals();
  s.open = false;
  const size_t size = s.out.Size();
  s.out.bytes = nullptr;
  if (!WriteOver(fd, s.saved.data(), size)) s.writeFailed = 1;
  if (::close(fd) != 0) s.writeFailed = 1;
  // A file that is not whole is reported, never passed off as a snapshot.
  if (s.writeFailed) SnapError(TextFormat(kSnapMsgWrite, s.path.c_str()));
  return (s.writeFailed || s.linkRefused) ? 1 : 0;
}

int SNAPloadFile(const char* name, const char* folder) {
  if (BadArguments(name, folder)) return 1;
  SnapState& s = SnapComponent();
  s.path = SNAPjoinPath(folder, name);
  const char* path = s.path.c_str();
  // A folder or a pipe of that name is no snapshot either, and is not waited on.
  FILE* f = OpenRegularFile(path, nullptr);
  if (!f) {
    SnapProblem(kSnapReasonOpen);
    SnapError(TextFormat(kSnapMsgOpen, path));
    return 2;
  }
  long length = -1;
  if (std::fseek(f, 0, SEEK_END) == 0) length = std::ftell(f);
  // Read from the start in large pieces, whatever the fields' sizes.
  SnapInput& in = s.in;
  in.Start(f, length);
  char magic[kSnapMagicSize + 1] = {};
  const size_t got = in.Get(magic, kSnapMagicSize);
  const int ver = FindVer(magic, got);
  if (ver < 0) {
    CloseLoad(s, f);
    SnapProblem(kSnapReasonNotSnapshot);
    SnapError(TextFormat(kSnapMsgInvalid, path));
    return 2;
  }
  SnapVersion = ParseVersion(magic + ver + 3, got - ver - 3);
  if (std::memcmp(magic, kSnapMagic, static_cast<size_t>(ver)) != 0) {
    CloseLoad(s, f);
    SnapProblem(kSnapReasonNotSnapshot);
    SnapError(TextFormat(kSnapMsgInvalidHeader, path, magic));
    return 2;
  }
  SnapFileHeader header{};
  if (in.Get(&header, sizeof header) != sizeof header) {
    CloseLoad(s, f);
    SnapProblem(kSnapReasonCut);
    SnapError(TextFormat(kSnapMsgInvalid, path));
    return 2;
  }
  s.header = header;
  if (header.format != kHeaderFormat) {
    CloseLoad(s, f);
    SnapProblem(kSnapReasonObsolete);
    SnapError(TextFormat(kSnapMsgObsolete, path));
    return 2;
  }
  if (std::memcmp(header.marker, kHeaderMarker, sizeof kHeaderMarker) != 0) {
    // An old file without header: its directory starts behind the magic block.
    std::memset(&s.header, 0, sizeof s.header);
    in.at = kSnapMagicSize;
  }

  s.restoring = true;
  s.error = 0;
  s.unresolvedLink = 0;
  s.open = true;
  if (length < 0 || SNAPsaveRestore() != 0) {
    CloseLoad(s, f);
    SnapProblem(kSnapReasonCut);
    SnapError(TextFormat(kSnapMsgInvalid, path));
    return 2;
  }
  SNAPtransferGlobals();

  char rest[kLeftOverProbe];
  const size_t extra = in.Get(rest, sizeof rest);
  if (extra > 0 && !s.error) {
    if (s.reportMode) {
      CloseLoad(s, f);
      return 2;
    }
    SnapProblem(kSnapReasonLeftOver);
    SnapError(TextFormat(kSnapMsgLeftOver, static_cast<int>(extra)));
    s.error = 1;
  }
  CloseLoad(s, f);
  return s.error;
}

int SNAPloadWithFallback(const char* name, const char* folder) {
  if (BadArguments(name, folder)) return 1;
  SnapState& s = SnapComponent();
  s.reportMode = 0;
  s.unresolvedLink = 0;
  s.error = 0;
  s.lastRestoreTaken = false;
  // Without a whole copy of the current state there is nothing to fall back
  // to: the restore is refused and the state stays as it is.
  if (!SaveFallbackCopy()) return 1;
  // One box when it fails, after the state of before is back.
  s.collecting = true;
  s.problem.clear();
  int result = 0;
  if (SNAPloadFile(name, folder) != 0) {
    const std::string problem = s.problem.empty() ? kSnapReasonCut : s.problem;
    // The copy of a moment ago, quietly: the box is about the file asked for,
    // unless the copy too fails and the state is left part-way.
    s.problem.clear();
    const bool back = SNAPloadFile(kSnapTempFile, SNAPscratchFolder()) == 0;
    const std::string copyProblem = s.problem.empty() ? kSnapReasonCut : s.problem;
    s.collecting = false;
    result = 1;
    const std::string path = SNAPdisplayPath(folder, name);
    const std::string text =
        back ? TextFormat(kSnapMsgNotRestored, path.c_str(), problem.c_str())
             : TextFormat(kSnapMsgNotRestoredNorBack, path.c_str(), problem.c_str(), copyProblem.c_str());
    PlatformMessageBox(nullptr, text.c_str(), kSnapCaption, MB_OK | MB_ICONERROR);
  }
  s.collecting = false;
  s.lastRestoreTaken = result == 0;
  std::remove(ScratchPath().c_str());
  return result;
}

bool SNAPlastRestoreTaken() { return SnapComponent().lastRestoreTaken; }

int SNAPloadWithReport(const char* name, const char* folder) {
  if (BadArguments(name, folder)) return 1;
  SnapState& s = SnapComponent();
  s.unresolvedLink = 0;
  s.error = 0;
  if (!SaveFallbackCopy()) return 1;

  s.reportMode = 1;
  const std::string checked = SNAPjoinPath(folder, name);
  s.reportPath = SNAPjoinPath(std::filesystem::path(checked).parent_path().string(), kSnapReportFile);
  int r = SNAPloadFile(name, folder);
  if (r == 2) {
    if (!s.reportFile) s.reportFile = OpenRegularFileForAppend(s.reportPath, nullptr);
    if (!s.reportFile) {
      PlatformMessageBox(nullptr, kSnapMsgNoReportFile, kSnapCaption, MB_OK | MB_ICONERROR);
    } else {
      std::fprintf(s.reportFile, kSnapReportNotFound, folder, name);
    }
    r = 1;
  }
  if (s.reportFile) {
    std::fclose(s.reportFile);
    s.reportFile = nullptr;
  }
  const bool failed = s.unresolvedLink || s.error;

  s.reportMode = 0;
  SNAPloadFile(kSnapTempFile, SNAPscratchFolder());
  return failed ? 1 : r;
}
