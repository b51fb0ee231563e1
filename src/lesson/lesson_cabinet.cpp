/*
 * Reads a cabinet archive and unpacks it into a folder, all or nothing. The archive is first
 * parsed and checked entirely in memory: header, folder records, data blocks, then file records
 * that cut their bytes out of the unpacked folders. Only when every record has passed is anything
 * written, into a staging folder beside the target that takes the target's place at the end. The
 * first problem found ends the work with a message and false.
 */
#include "lesson/lesson_cabinet.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>

#include "exec/whole_file.h"
#include "lesson/cabinet_checksum.h"

namespace {

// The archive's layout: a header, then folder records, file records and the
// data blocks of each folder, all little-endian.
constexpr size_t kHeaderBytes = 36;
// Fixed parts only: folder records and block headers can be followed by reserved bytes, and a file
// record by its zero-ended name.
constexpr size_t kFolderBytes = 8;
constexpr size_t kFileBytes = 16;
constexpr size_t kBlockBytes = 8;
// Also the farthest back that deflate can refer, which is why the same figure limits the history
// given to a block.
constexpr size_t kBlockMaxUnpacked = 32768;
constexpr size_t kNameMaxBytes = 255;
constexpr uint16_t kFlagPrevious = 0x0001;
constexpr uint16_t kFlagNext = 0x0002;
constexpr uint16_t kFlagReserve = 0x0004;
constexpr uint16_t kCompressionMask = 0x000F;
constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflate = 1;
constexpr uint16_t kAttributeRun = 0x0040;  // "run after unpacking"
// Folder numbers from here up mark files that continue from or into another cabinet.
constexpr uint16_t kFolderContinued = 0xFFFD;

// Extensions of files a system could run: never unpacked.
constexpr const char* kProgramExtensions[] = {"exe", "com", "bat", "cmd", "dll", "scr", "sh", "so"};

// Little-endian access by offset. The number readers and View do not report a range error, so a
// successful Has must come before them; Text does its own checks.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : m_bytes(bytes) {}
  // Compares by subtraction because offset + length could wrap. With 100 bytes, offset 96 and
  // length 8, only 4 remain and the answer is false.
  bool Has(size_t offset, size_t length) const {
    return offset <= m_bytes.size() && length <= m_bytes.size() - offset;
  }
  uint8_t U8(size_t at) const { return static_cast<uint8_t>(m_bytes[at]); }
  uint16_t U16(size_t at) const { return static_cast<uint16_t>(U8(at) | U8(at + 1) << 8); }
  // The upper half is widened to unsigned before the shift; as a plain int, a set top bit would
  // overflow.
  uint32_t U32(size_t at) const { return U16(at) | static_cast<uint32_t>(U16(at + 2)) << 16; }
  std::string_view View(size_t at, size_t length) const { return m_bytes.substr(at, length); }
  // A zero-ended text of at most max bytes at offset; false when it runs out
  // of the file or is longer.
  bool Text(size_t at, size_t max, std::string* out, size_t* next) const {
    // Runs up to and including max, so a name of exactly max bytes still finds its terminator.
    for (size_t i = 0; i <= max; ++i) {
      if (!Has(at + i, 1)) return false;
      if (m_bytes[at + i] == '\0') {
        *out = std::string(m_bytes.substr(at, i));
        *next = at + i + 1;
        return true;
      }
    }
    return false;
  }

 private:
  std::string_view m_bytes;
};

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A stored name made a relative path of this system, or empty when it may
// not be unpacked: an absolute name, a drive, a "." or ".." step, an empty
// step, a control character.
std::string SafeName(const std::string& stored) {
  if (stored.empty() || stored.size() > kNameMaxBytes) return {};
  std::string name = stored;
  // Done before the checks, so that they see one separator only: media\a.wav becomes media/a.wav,
  // and a\..\b is refused for its middle step.
  std::replace(name.begin(), name.end(), '\\', '/');
  if (name[0] == '/' || name.find(':') != std::string::npos) return {};
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7F) return {};
  size_t start = 0;
  // The bound includes the end of the name, so a trailing slash yields an empty last step and the
  // name is refused.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    const std::string_view step(name.data() + start, end - start);
    if (step.empty() || step == "." || step == "..") return {};
    start = end + 1;
  }
  return name;
}

// Looks at the last path step only, in lower case: a dot in a directory name does not count, and
// Setup.EXE matches exe.
bool IsProgram(const std::string& name) {
  const size_t slash = name.find_last_of('/');
  const std::string file = Lower(name.substr(slash == std::string::npos ? 0 : slash + 1));
  const size_t dot = file.find_last_of('.');
  if (dot == std::string::npos) return false;
  const std::string ext = file.substr(dot + 1);
  return std::any_of(std::begin(kProgramExtensions), std::end(kProgramExtensions),
                     [&](const char* p) { return ext == p; });
}

// One deflate block: raw deflate after the two bytes "CK", with the folder's
// output so far as its history.
bool InflateBlock(std::string_view packed, size_t unpacked, std::string* out, std::string* error) {
  if (packed.size() < 2 || packed[0] != 'C' || packed[1] != 'K') {
    *error = "a data block lacks its mark";
    return false;
  }
  z_stream z{};
  // Negative window bits tell zlib to expect raw deflate, without its own header and trailer.
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) {
    *error = "no memory to unpack";
    return false;
  }
  // Each block is a deflate stream of its own but may refer back into what earlier blocks
  // produced. Without this history such references would fail.
  const size_t history = std::min(out->size(), size_t{kBlockMaxUnpacked});
  if (history > 0)
    inflateSetDictionary(&z, reinterpret_cast<const Bytef*>(out->data() + out->size() - history),
                         static_cast<uInt>(history));
  const size_t start = out->size();
  // Growing the string can move it, so the output pointer is taken afterwards. The history is not
  // affected, since zlib has already copied it.
  out->resize(start + unpacked);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data() + 2));
  z.avail_in = static_cast<uInt>(packed.size() - 2);
  z.next_out = reinterpret_cast<Bytef*>(out->data() + start);
  z.avail_out = static_cast<uInt>(unpacked);
  int result = inflate(&z, Z_FINISH);
  // A block may end exactly where its output does without its end mark.
  const bool full = z.avail_out == 0;
  if (result == Z_BUF_ERROR && full) result = Z_STREAM_END;
  inflateEnd(&z);
  // Both conditions are needed: a stream can also end properly before it has filled the announced
  // length.
  if (result != Z_STREAM_END || !full) {
    *error = "a data block does not unpack to its length";
    return false;
  }
  return true;
}

// firstBlock is an offset from the start of the archive, not from the end of the headers.
struct Folder {
  uint32_t firstBlock;
  uint16_t blocks;
  uint16_t compression;
};

bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

}  // namespace

// The file list is emptied at the start and filled only after the last record has passed, so a
// failure leaves it empty. A null error is accepted here.
bool CabinetRead(std::string_view cabinet, std::vector<CabinetFile>* files, std::string* error) {
  files->clear();
  std::string why;
  // Gives the messages below a place to go, so they can be assigned without a test each time.
  if (!error) error = &why;
  const Reader r(cabinet);
  if (!r.Has(0, kHeaderBytes) || cabinet.substr(0, 4) != "MSCF") return Fail(error, "it is not a cabinet");
  if (cabinet.size() > kCabinetMaxBytes) return Fail(error, "it is too large");
  const uint32_t fileRecords = r.U32(16);
  const uint16_t folderCount = r.U16(26);
  const uint16_t fileCount = r.U16(28);
  const uint16_t flags = r.U16(30);
  if (flags & (kFlagPrevious | kFlagNext)) return Fail(error, "it spans several cabinets");
  if (fileCount > kCabinetMaxFiles) return Fail(error, "it holds too many files");
  size_t at = kHeaderBytes;
  size_t folderReserve = 0, blockReserve = 0;
  // The optional part holds a 16-bit header reserve and one byte each for the folder and block
  // reserves, then the header reserve itself. With a header reserve of 20, the folder records
  // start at 36 + 4 + 20 = 60.
  if (flags & kFlagReserve) {
    if (!r.Has(at, 4)) return Fail(error, "its header is cut short");
    const size_t headerReserve = r.U16(at);
    folderReserve = r.U8(at + 2);
    blockReserve = r.U8(at + 3);
    at += 4;
    if (!r.Has(at, headerReserve)) return Fail(error, "its header is cut short");
    at += headerReserve;
  }
  std::vector<Folder> folders;
  for (size_t i = 0; i < folderCount; ++i) {
    if (!r.Has(at, kFolderBytes + folderReserve)) return Fail(error, "a folder record lies outside the file");
    folders.push_back({r.U32(at), r.U16(at + 4), r.U16(at + 6)});
    at += kFolderBytes + folderReserve;
  }

  // Each folder's data: its blocks in a row, every length checked before the
  // block is unpacked and the total bounded.
  std::vector<std::string> data(folders.size());
  // Counts over all folders together, so many small blocks cannot add up past the limit. It is
  // checked before the block is unpacked.
  size_t total = 0;
  for (size_t f = 0; f < folders.size(); ++f) {
    const uint16_t compression = folders[f].compression & kCompressionMask;
    if (compression != kStored && compression != kDeflate)
      return Fail(error, "it is compressed in a way this system does not read");
    size_t block = folders[f].firstBlock;
    for (size_t b = 0; b < folders[f].blocks; ++b) {
      if (!r.Has(block, kBlockBytes + blockReserve)) return Fail(error, "a data block lies outside the file");
      const size_t packed = r.U16(block + 4);
      const size_t unpacked = r.U16(block + 6);
      const size_t body = block + kBlockBytes + blockReserve;
      if (!r.Has(body, packed)) return Fail(error, "a data block lies outside the file");
      if (unpacked == 0 || unpacked > kBlockMaxUnpacked)
        return Fail(error, "a data block has a wrong length");
      total += unpacked;
      if (total > kCabinetMaxBytes) return Fail(error, "it unpacks to too much");
      const std::string_view bytes = r.View(body, packed);
      // Checked before anything is unpacked: a damaged block is never inflated.
      const uint32_t checksum = r.U32(block);
      // A stored checksum of zero means that the block carries none. Otherwise it covers the two
      // length fields and the packed bytes, but not the block's reserved bytes.
      if (checksum != 0 && checksum != CabinetBlockChecksum(r.View(block + 4, 4), bytes))
        return Fail(error, "a data block fails its checksum");
      if (compression == kStored) {
        if (packed != unpacked) return Fail(error, "a data block has a wrong length");
        data[f].append(bytes);
      } else if (!InflateBlock(bytes, unpacked, &data[f], error)) {
        return false;
      }
      block = body + packed;
    }
  }

  // The header says where the file records start; they are not assumed to follow the folder
  // records.
  at = fileRecords;
  std::vector<CabinetFile> out;
  std::set<std::string> seen;
  for (size_t i = 0; i < fileCount; ++i) {
    if (!r.Has(at, kFileBytes)) return Fail(error, "a file record lies outside the file");
    const uint32_t size = r.U32(at);
    const uint32_t offset = r.U32(at + 4);
    const uint16_t folder = r.U16(at + 8);
    const uint16_t attributes = r.U16(at + 14);
    std::string stored;
    size_t next = 0;
    if (!r.Text(at + kFileBytes, kNameMaxBytes, &stored, &next)) return Fail(error, "a file name is damaged");
    // Records vary in length with their names: a.wav takes 16 + 5 + 1 = 22 bytes.
    at = next;
    if (folder >= kFolderContinued) return Fail(error, "it spans several cabinets");
    if (folder >= data.size()) return Fail(error, "a file names a folder it does not hold");
    // The offset is compared first, so that the subtraction cannot wrap below zero.
    if (offset > data[folder].size() || size > data[folder].size() - offset)
      return Fail(error, "a file lies outside its folder");
    const std::string name = SafeName(stored);
    if (name.empty()) {
      *error = "the name \"" + stored.substr(0, 64) + "\" would leave its folder";
      return false;
    }
    // Either sign is enough, and it refuses the whole cabinet rather than leaving out the one
    // file.
    if ((attributes & kAttributeRun) || IsProgram(name)) {
      *error = "it holds a program (" + name + ")";
      return false;
    }
    // Compared in lower case, so Intro.wav and intro.wav count as the same name.
    if (!seen.insert(Lower(name)).second) {
      *error = "it names " + name + " twice";
      return false;
    }
    out.push_back({name, data[folder].substr(offset, size)});
  }
  *files = std::move(out);
  return true;
}

namespace {

// A new file of the staging folder: never one that exists, never through a link.
bool WriteNew(const std::filesystem::path& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  size_t done = 0;
  // A write may take only part of the bytes, so the loop goes on from where the last one stopped.
  // An empty file skips it and is just created.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      ::close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // Some systems report a failed write only on closing, so that result counts too.
  return ::close(fd) == 0;
}

}  // namespace

// Fills names in the archive's order, and only on success. Unlike CabinetRead, it needs a non-null
// error.
bool CabinetUnpack(const std::string& path, const std::string& folder, std::vector<std::string>* names,
                   std::string* error) {
  names->clear();
  std::string bytes;
  const WholeFileResult read = ReadWholeFile(path, &bytes, kCabinetMaxBytes);
  if (read != WholeFileResult::kOk) {
    *error = WholeFileProblem(read);
    return false;
  }
  std::vector<CabinetFile> files;
  // Up to here the disk has only been read, so a refused cabinet leaves the earlier folder
  // untouched.
  if (!CabinetRead(bytes, &files, error)) return false;

  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target(folder);
  fs::create_directories(target.parent_path(), ec);
  // The staging folder shares the target's parent because a rename cannot cross file systems. For
  // lessons/a the pattern is lessons/a.part-XXXXXX, whose last six characters mkdtemp replaces in
  // place.
  std::string pattern = (target.parent_path() / (target.filename().string() + ".part-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) {
    *error = "the folder to unpack into cannot be made";
    return false;
  }
  const fs::path staging(pattern);
  bool ok = true;
  for (const CabinetFile& f : files) {
    const fs::path file = staging / f.name;
    fs::create_directories(file.parent_path(), ec);
    // The directory error matters when one entry is a file and a later one needs that same name as
    // a directory.
    if (ec || !WriteNew(file, f.bytes)) {
      *error = "cannot write " + f.name;
      ok = false;
      break;
    }
  }
  // The folder unpacked before goes only once the new one is complete.
  if (ok) {
    // The result of the removal is overwritten by that of the rename, which itself fails if a
    // non-empty target is still there.
    fs::remove_all(target, ec);
    fs::rename(staging, target, ec);
    if (ec) {
      *error = "cannot put the unpacked files in place";
      ok = false;
    }
  }
  if (!ok) {
    fs::remove_all(staging, ec);
    return false;
  }
  for (const CabinetFile& f : files) names->push_back(f.name);
  return true;
}
