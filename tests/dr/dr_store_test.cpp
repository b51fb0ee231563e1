/*
 * Drives the DR file store through real files in temporary folders and checks three things: the
 * code returned, the message boxes captured and the bytes left on disk. Most tests either let the
 * store build its own file or write a hand-made image, sometimes damaged at one chosen field, and
 * then open it through one or two stores. A store works on its current record, so a test sets that
 * number before it reads, updates, deletes or extracts, and the helpers do so for adding and
 * reading. Rivalry between stations is played by two stores in one process or by forked children,
 * which hand their result back as an exit status.
 */
#include "dr/dr_store.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dr/dr_messages.h"
#include "exec/fixed_text.h"
#include "platform/message_box.h"
#include "support/message_capture.h"
#include "support/temp_dir.h"

namespace {

// Fills in what a user would enter. The version and the snapshot length stay unset because the
// store supplies them when it adds the report. An empty author or text1 makes the incomplete
// reports that the store has to refuse.
DrRecord Report(const std::string& author, const std::string& text1, const std::string& text2 = {}) {
  DrRecord r;
  TextCopy(r.head.author, author);
  TextCopy(r.head.subsystem, "FMC");
  r.head.priority = 2;
  r.head.projectNumber = 42;
  r.head.changed = DrToday();
  r.text1 = text1;
  r.text2 = text2;
  return r;
}

// One workstation: a store with its own current record, count and copy of the index. Two of them
// on the same path compete for the file as two machines would.
struct Station {
  DrStore store;
  explicit Station(const std::string& path, const std::string& project = "PROJECT") {
    store.SetPath(path);
    store.SetProjectName(project);
    store.SetVersionText("1.0");
  }
  // Adds a report as the form does: the current record is the new one.
  int Add(const DrRecord& r, const std::string& snapshot = {}) {
    // The count is the one this store last read from the file. Where another station may have
    // added since, Open() has to run first to bring it up to date.
    store.current = store.count + 1;
    return store.AddRecord(r, snapshot);
  }
  DrRecord Read(int n) {
    store.current = n;
    // A failed read is recorded without ending the test, so the caller then compares whatever
    // record the store holds.
    EXPECT_EQ(store.ReadRecord(), kDrOk);
    return store.Record();
  }
  // Opens and closes at once, so the file lock is not kept. The header, index and count read on
  // the way stay in the store for the test to look at.
  int Open() {
    const int code = store.OpenDrFile();
    store.CloseDrFile();
    return code;
  }
};

std::string Bytes(const std::filesystem::path& p) {
  std::string out;
  FILE* f = std::fopen(p.c_str(), "rb");
  // A file that cannot be opened gives the same empty string as an empty file.
  if (!f) return out;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  std::fclose(f);
  return out;
}

// Sets a field of index entry i of the file bytes.
template <typename T>
void Patch(std::string& bytes, int i, size_t field, T value) {
  // The type of the value sets how many bytes are overwritten, so it must match the field. That is
  // why callers pass uint8_t{9} for a one-byte status: a plain int would also spoil the bytes
  // after it. Copying bytes also avoids any demand on alignment inside the string.
  std::memcpy(bytes.data() + sizeof(DrFileHeader) + static_cast<size_t>(i) * sizeof(DrIndexEntry) + field,
              &value, sizeof value);
}

// A DR file of n active records with empty areas, laid out as a station
// writes them.
std::string FileOfRecords(int n) {
  DrFileHeader h{};
  std::memcpy(h.tag, kDrFileTag, sizeof kDrFileTag);
  TextCopy(h.project, "PROJECT");
  h.created = h.updated = DrToday();
  // Entries from n on stay zero, just as they are in a file the store has newly created.
  DrIndexEntry index[kDrIndexEntries]{};
  for (int i = 0; i < n; ++i) {
    // The areas lie back to back, and each is just large enough for the fixed head. With three
    // records, entry 2 starts at kDrFirstArea + 2 * kDrHeadSize and carries number 3, since record
    // numbers start at 1. No area has room for text, so an update that adds some must move the
    // record.
    index[i].offset = kDrFirstArea + i * kDrHeadSize;
    index[i].size = kDrHeadSize;
    index[i].number = static_cast<uint8_t>(i + 1);
    index[i].status = kDrActive;
  }
  // The structs go out as they lie in memory, in the order header, index, areas. This holds only
  // while their sizes and padding match the layout on disk.
  std::string bytes(reinterpret_cast<const char*>(&h), sizeof h);
  bytes.append(reinterpret_cast<const char*>(index), sizeof index);
  DrRecordHead head{};
  TextCopy(head.author, "A");
  for (int i = 0; i < n; ++i) bytes.append(reinterpret_cast<const char*>(&head), sizeof head);
  return bytes;
}

TEST(DrStore, AMissingFileIsCreatedWithTodaysDatesAndTheProjectNameCut) {
  TempDir dir;
  MessageCapture boxes;
  Station s((dir / "proj.dr").string(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
  ASSERT_EQ(s.Open(), kDrOk);
  const std::string bytes = Bytes(dir / "proj.dr");
  // With no records the file is the header and the full index and nothing else. The index has a
  // fixed size, so adding records does not move the areas.
  ASSERT_EQ(bytes.size(), 4124u);
  DrFileHeader h;
  std::memcpy(&h, bytes.data(), sizeof h);
  EXPECT_EQ(std::string(h.tag), "DR FILE");
  // The name given has 30 characters. The field keeps the first 23, A to W, and its last byte, at
  // position 23, is the terminator.
  EXPECT_EQ(std::string(h.project), "ABCDEFGHIJKLMNOPQRSTUVW");
  EXPECT_EQ(+h.project[23], 0);
  const DrDate today = DrToday();
  for (const DrDate d : {h.created, h.updated}) {
    // The unary plus turns the field into a temporary int, so the macro binds no reference to the
    // struct's member and prints a number even for a byte-sized one.
    EXPECT_EQ(+d.year, +today.year);
    EXPECT_EQ(+d.month, +today.month);
    EXPECT_EQ(+d.day, +today.day);
  }
  EXPECT_EQ(bytes.find_first_not_of('\0', 60), std::string::npos);
  EXPECT_EQ(s.store.count, 0);
  EXPECT_TRUE(boxes.Messages().empty());
}

TEST(DrStore, TheFileStemKeepsTheFirstThreeAndLastFiveLettersAndIsNoPath) {
  // Eleven letters are cut to ABC and GHIJK, while names of up to eight letters keep their length.
  EXPECT_EQ(DrFileStem("ABCDEFGHIJK"), "ABCGHIJK");
  EXPECT_EQ(DrFileStem("ABCDEFGH"), "ABCDEFGH");
  EXPECT_EQ(DrFileStem("ABC"), "ABC");
  EXPECT_EQ(DrFileStem("../../etc"), ".._._etc");  // a name, never a path
  // The first three characters are "a/." and the last five "asswd". Joined they are eight, and the
  // slash left among them becomes an underscore.
  EXPECT_EQ(DrFileStem("a/../../../passwd"), "a_.asswd");
}

TEST(DrStore, ReportsAreAddedReadUpdatedDeletedAndTheirSnapshotsExtracted) {
  TempDir dir;
  MessageCapture boxes;
  Station s((dir / "proj.dr").string());
  // 11 characters of heading and 500 filler bytes make 511, the length the record must report
  // later.
  const std::string snapshot = std::string("XXXX_VER008") + std::string(500, '\x5a');
  dir.Write("tmp1.snp", snapshot);
  ASSERT_EQ(s.Add(Report("Ann", "The VNAV path is wrong", "Fly the path"), (dir / "tmp1.snp").string()),
            kDrOk);
  EXPECT_FALSE(std::filesystem::exists(dir / "tmp1.snp"));  // it lives in the report now
  ASSERT_EQ(s.Add(Report("Bob", "Second")), kDrOk);
  ASSERT_EQ(s.Add(Report("Cid", "Third")), kDrOk);
  EXPECT_EQ(s.store.count, 3);

  const DrRecord first = s.Read(1);
  EXPECT_EQ(first.text1, "The VNAV path is wrong");
  EXPECT_EQ(first.text2, "Fly the path");
  EXPECT_EQ(std::string(first.head.author), "Ann");
  EXPECT_EQ(std::string(first.head.version), "1.0");
  EXPECT_EQ(+first.head.snapshotLength, static_cast<int32_t>(snapshot.size()));
  EXPECT_EQ(s.Read(3).text1, "Third");

  // The extracted snapshot is the file the report was begun with.
  s.store.current = 1;
  ASSERT_EQ(s.store.ExtractSnapshot((dir / "out.snp").string(), true), kDrOk);
  EXPECT_EQ(dir.Read("out.snp"), snapshot);
  // A report without a snapshot writes nothing.
  s.store.current = 2;
  ASSERT_EQ(s.store.ExtractSnapshot((dir / "none.snp").string(), false), kDrOk);
  EXPECT_FALSE(std::filesystem::exists(dir / "none.snp"));

  // An update writes a new copy and frees the old area; the snapshot stays.
  const int64_t before = std::filesystem::file_size(dir / "proj.dr");
  s.store.current = 1;
  ASSERT_EQ(s.store.UpdateRecord(Report("Ann", "The VNAV path is wrong below FL100")), kDrOk);
  // Nothing has been freed yet, so the new copy can only go at the end and the file grows.
  EXPECT_GT(static_cast<int64_t>(std::filesystem::file_size(dir / "proj.dr")), before);
  const DrRecord updated = s.Read(1);
  EXPECT_EQ(updated.text1, "The VNAV path is wrong below FL100");
  EXPECT_EQ(+updated.head.snapshotLength, static_cast<int32_t>(snapshot.size()));
  ASSERT_EQ(s.store.ExtractSnapshot((dir / "out2.snp").string(), true), kDrOk);
  EXPECT_EQ(dir.Read("out2.snp"), snapshot);
  int freeEntries = 0, freeSize = 0;
  // The store's own index already shows the change after UpdateRecord, without another open.
  for (const DrIndexEntry& e : s.store.index) {
    if (e.status == kDrFree) {
      ++freeEntries;
      freeSize = e.size;
    }
  }
  EXPECT_EQ(freeEntries, 1);
  EXPECT_EQ(s.store.count, 3);

  // A new record that fits the freed area goes into it; the file stays.
  const int64_t grown = std::filesystem::file_size(dir / "proj.dr");
  // Guards the test's own premise: the freed area, which held the first report and its 511-byte
  // snapshot, must be roomy enough for the short report added next.
  ASSERT_LT(300, freeSize);
  ASSERT_EQ(s.Add(Report("Dan", "Fourth")), kDrOk);
  EXPECT_EQ(static_cast<int64_t>(std::filesystem::file_size(dir / "proj.dr")), grown);
  EXPECT_EQ(s.Read(4).text1, "Fourth");

  // Deleting record 3 keeps the count and the numbers; undeleting restores it.
  s.store.current = 3;
  ASSERT_EQ(s.store.ToggleDeleted(), kDrOk);
  EXPECT_EQ(+s.store.currentStatus, +kDrDeleted);
  EXPECT_EQ(s.store.count, 4);
  EXPECT_EQ(s.Read(3).text1, "Third");
  EXPECT_EQ(+s.store.currentStatus, +kDrDeleted);
  // A deleted record is not changed by an update.
  ASSERT_EQ(s.store.UpdateRecord(Report("Cid", "Changed")), kDrOk);
  EXPECT_EQ(s.Read(3).text1, "Third");
  // Read(3) left the current record at 3, so the toggle hits the same record and brings it back.
  ASSERT_EQ(s.store.ToggleDeleted(), kDrOk);
  EXPECT_EQ(+s.store.currentStatus, +kDrActive);

  // What another station reads is the same.
  Station other((dir / "proj.dr").string());
  EXPECT_EQ(other.Read(1).text1, "The VNAV path is wrong below FL100");
  EXPECT_EQ(other.store.count, 4);
  // A null result means that no problem was found. The real file size is passed in because the
  // areas have to end within it.
  EXPECT_EQ(DrIndexProblem(other.store.header, other.store.index,
                           static_cast<int64_t>(std::filesystem::file_size(dir / "proj.dr"))),
            nullptr);
  EXPECT_TRUE(boxes.Messages().empty());
}

TEST(DrStore, UpdatesReuseFreedAreasSoTheFileAndIndexDoNotGrow) {
  TempDir dir;
  MessageCapture boxes;
  Station s((dir / "proj.dr").string());
  ASSERT_EQ(s.Add(Report("Ann", std::string(200, 'x'))), kDrOk);
  s.store.current = 1;
  // Frees the area that held 200 characters of text. Together with the short copy's area this
  // gives the later updates two places to alternate between.
  ASSERT_EQ(s.store.UpdateRecord(Report("Ann", "short x")), kDrOk);
  // The size is taken only now, after the one update that had to append. "short x" and "short 0"
  // to "short 9" all have seven characters, so each later copy fits where an earlier one lay.
  const auto size = std::filesystem::file_size(dir / "proj.dr");
  for (int i = 0; i < 20; ++i) {
    s.store.current = 1;
    ASSERT_EQ(s.store.UpdateRecord(Report("Ann", "short " + std::to_string(i % 10))), kDrOk);
  }
  EXPECT_EQ(std::filesystem::file_size(dir / "proj.dr"), size);
  int used = 0;
  for (const DrIndexEntry& e : s.store.index) used += e.status != kDrNeverUsed;
  // Counts live and free entries alike, because a free entry still takes up a slot in the index.
  // Twenty updates that each left one behind would go far over this bound.
  EXPECT_LE(used, 3);
  // The last pass has i = 19, and 19 % 10 is 9.
  EXPECT_EQ(s.Read(1).text1, "short 9");
}

TEST(DrStore, AnIncompleteReportStoresNothing) {
  TempDir dir;
  MessageCapture boxes;
  Station s((dir / "proj.dr").string());
  // A form with nothing in it is dropped silently. A message appears only when one of the two
  // fields is filled and the other is missing.
  EXPECT_EQ(s.Add(Report("", "")), kDrIncomplete);
  EXPECT_TRUE(boxes.Messages().empty());
  EXPECT_EQ(s.Add(Report("Ann", "")), kDrIncomplete);
  EXPECT_EQ(s.Add(Report("", "text")), kDrIncomplete);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{kDrNeedTextText, kDrNeedAuthorText}));
  // The completeness check comes before the file is touched, so a refused report does not even
  // create it.
  EXPECT_FALSE(std::filesystem::exists(dir / "proj.dr"));
}

TEST(DrStore, TheIndexHoldsAtMost253RecordsAndFreeEntriesCount) {
  TempDir dir;
  MessageCapture boxes;
  struct Case {
    int records;
    int updates;  // of record 1 first, each leaving a free entry
    int expected;
  };
  // 252 records take one more and 253 do not. Two free entries lower the limit: 252 records are
  // then refused, while 251 still leave room.
  for (const Case& c :
       {Case{252, 0, kDrOk}, Case{253, 0, kDrNoRoom}, Case{252, 2, kDrNoRoom}, Case{251, 2, kDrOk}}) {
    SCOPED_TRACE(c.records);
    dir.Write("proj.dr", FileOfRecords(c.records));
    Station s((dir / "proj.dr").string());
    // Each update grows the record so no free area fits the next copy.
    for (int u = 0; u < c.updates; ++u) {
      s.store.current = 1;
      // The texts are 10 and then 20 characters long, so the second copy is too big for either
      // area that could be free by then.
      ASSERT_EQ(s.store.UpdateRecord(Report("A", std::string(static_cast<size_t>(10 + u * 10), 'u'))), kDrOk);
    }
    const std::string before = Bytes(dir / "proj.dr");
    // Too long for the areas the updates freed.
    const std::string text(40, 'n');
    EXPECT_EQ(s.Add(Report("Ann", text)), c.expected);
    if (c.expected == kDrOk) {
      EXPECT_EQ(s.store.count, c.records + 1);
      EXPECT_EQ(s.Read(c.records + 1).text1, text);
    } else {
      // A refused add must leave the file byte for byte as it was. Comparing inside EXPECT_TRUE
      // keeps a failure from printing the whole binary file.
      EXPECT_TRUE(Bytes(dir / "proj.dr") == before);
    }
  }
}

TEST(DrStore, AFileThatIsNoDrFileIsRefusedAndLeftUnchanged) {
  TempDir dir;
  MessageCapture boxes;
  // The first input is longer than the header and index together but has the wrong tag. The second
  // is too short to hold even a header.
  for (const std::string& bytes :
       {std::string("NOT A DR FILE AT ALL") + std::string(5000, 'x'), std::string("DR")}) {
    dir.Write("proj.dr", bytes);
    Station s((dir / "proj.dr").string());
    // kDrNoMemory is also the code for a file that is not a DR file, so callers must not take it
    // to mean memory alone.
    EXPECT_EQ(s.Open(), kDrNoMemory);
    EXPECT_EQ(s.Add(Report("Ann", "text")), kDrNoMemory);
    EXPECT_TRUE(dir.Read("proj.dr") == bytes);
  }
}

TEST(DrStore, ADamagedFileIsReadOnlyAndNothingOfItIsTrusted) {
  TempDir dir;
  struct Case {
    const char* what;
    void (*damage)(std::string& bytes);
  };
  // Each entry spoils one field of a sound file of three records, so a refusal can be traced to a
  // single rule. In the overlap case the third area is moved to five bytes past the start of the
  // second, and in the last case the file ends at 3000 bytes, inside the index.
  const Case cases[] = {
      {"offset past the end", [](std::string& b) { Patch(b, 1, offsetof(DrIndexEntry, offset), 1 << 30); }},
      {"negative offset", [](std::string& b) { Patch(b, 1, offsetof(DrIndexEntry, offset), -4); }},
      {"area inside the index", [](std::string& b) { Patch(b, 0, offsetof(DrIndexEntry, offset), 100); }},
      {"size below the fixed part", [](std::string& b) { Patch(b, 2, offsetof(DrIndexEntry, size), 10); }},
      {"overlapping areas",
       [](std::string& b) { Patch(b, 2, offsetof(DrIndexEntry, offset), kDrFirstArea + kDrHeadSize + 5); }},
      {"unknown state", [](std::string& b) { Patch(b, 0, offsetof(DrIndexEntry, status), uint8_t{9}); }},
      {"number twice", [](std::string& b) { Patch(b, 2, offsetof(DrIndexEntry, number), uint8_t{1}); }},
      {"cut short", [](std::string& b) { b.resize(3000); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = FileOfRecords(3);
    c.damage(bytes);
    dir.Write("proj.dr", bytes);
    // A fresh capture for each case, so the count of one message below belongs to this open alone.
    MessageCapture boxes;
    Station s((dir / "proj.dr").string());
    // Damage does not make opening fail. The caller gets kDrOk and has to ask ReadOnly() before it
    // offers any change.
    EXPECT_EQ(s.Open(), kDrOk);
    EXPECT_TRUE(s.store.ReadOnly());
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_NE(boxes.Messages()[0].text.find("damaged"), std::string::npos);
    EXPECT_EQ(s.Add(Report("Ann", "text")), kDrNotOpened);
    s.store.current = 1;
    EXPECT_EQ(s.store.UpdateRecord(Report("Ann", "text")), kDrNotOpened);
    EXPECT_EQ(s.store.ToggleDeleted(), kDrNotOpened);
    EXPECT_TRUE(dir.Read("proj.dr") == bytes);
  }
}

TEST(DrStore, ARecordWhoseLengthsDoNotFitItsAreaIsNotRead) {
  TempDir dir;
  MessageCapture boxes;
  for (const size_t field : {offsetof(DrRecordHead, text1Length), offsetof(DrRecordHead, text2Length),
                             offsetof(DrRecordHead, snapshotLength)}) {
    // A negative length, one far beyond the area, and the largest 32-bit value, which would wrap
    // round to a negative sum if it were added to the head size in 32 bits.
    for (const int32_t bad : {-5, 100000, 0x7fffffff}) {
      std::string bytes = FileOfRecords(2);
      // The first record's head starts at kDrFirstArea. The index is untouched, so the file opens
      // normally and the bad length is met only when the record is read.
      std::memcpy(bytes.data() + kDrFirstArea + field, &bad, sizeof bad);
      dir.Write("proj.dr", bytes);
      Station s((dir / "proj.dr").string());
      s.store.current = 1;
      EXPECT_EQ(s.store.ReadRecord(), kDrShortRead);
      EXPECT_EQ(s.store.ExtractSnapshot((dir / "x.snp").string(), false), kDrShortRead);
      // An update carries the old snapshot over to the new copy, so it depends on the old lengths
      // and has to stop when they are wrong.
      EXPECT_EQ(s.store.UpdateRecord(Report("A", "b")), kDrShortRead);
      EXPECT_TRUE(dir.Read("proj.dr") == bytes);
    }
  }
}

TEST(DrStore, AFailedWriteLosesNoReport) {
  TempDir dir;
  {
    MessageCapture boxes;
    Station s((dir / "proj.dr").string());
    ASSERT_EQ(s.Add(Report("Ann", "kept")), kDrOk);
  }
  const std::string before = Bytes(dir / "proj.dr");
  dir.Write("tmp.snp", std::string(200000, 's'));
  // A full disk: the child may not grow the file past a few bytes more.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default this signal ends a process that writes past its file size limit. Ignored, it lets
    // the write fail with an error that the store can handle.
    signal(SIGXFSZ, SIG_IGN);
    // The limit allows 1000 bytes of growth, while the snapshot alone needs 200000, so the add
    // breaks off partway.
    const rlimit limit{static_cast<rlim_t>(before.size() + 1000), static_cast<rlim_t>(before.size() + 1000)};
    setrlimit(RLIMIT_FSIZE, &limit);
    MessageCapture boxes;
    Station s((dir / "proj.dr").string());
    // Leaves without running destructors or exit handlers, so the child does not delete the
    // temporary folder the parent still needs. The store's code travels as the exit status, which
    // keeps only its low eight bits.
    _exit(s.Add(Report("Bob", "lost?"), (dir / "tmp.snp").string()));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), kDrShortWrite);
  // Equality covers the length too, so nothing of the broken write may remain past the old end.
  EXPECT_TRUE(Bytes(dir / "proj.dr") == before);
  // The report's snapshot is still there for the form to store again.
  EXPECT_TRUE(std::filesystem::exists(dir / "tmp.snp"));
  MessageCapture boxes;
  Station s((dir / "proj.dr").string());
  EXPECT_EQ(s.Read(1).text1, "kept");
  EXPECT_EQ(s.Add(Report("Bob", "stored now"), (dir / "tmp.snp").string()), kDrOk);
  EXPECT_EQ(s.Read(2).text1, "stored now");
  EXPECT_FALSE(std::filesystem::exists(dir / "tmp.snp"));
}

TEST(DrStore, TwoProcessesAddingAtOnceKeepEveryReport) {
  TempDir dir;
  const std::string path = (dir / "proj.dr").string();
  constexpr int kEach = 25;
  std::vector<pid_t> children;
  for (int station = 0; station < 2; ++station) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      MessageCapture boxes(IDRETRY);  // wait for the other station
      Station s(path);
      // Open() gives the lock up again before Add takes it, so the other process can slip a report
      // in between. Both reports must survive that, each under its own number.
      for (int i = 0; i < kEach; ++i) {
        // The record number is only known under the lock: as the form, it
        // opens first.
        if (s.Open() != kDrOk) _exit(100);
        const int code = s.Add(Report("Station" + std::to_string(station), "report " + std::to_string(i)));
        if (code != kDrOk) _exit(code);
      }
      _exit(0);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  MessageCapture boxes;
  Station s(path);
  ASSERT_EQ(s.Open(), kDrOk);
  EXPECT_FALSE(s.store.ReadOnly());
  // Neither process may overwrite a report of the other, so the count has to reach 25 + 25 = 50.
  ASSERT_EQ(s.store.count, 2 * kEach);
  int per[2] = {};
  for (int n = 1; n <= 2 * kEach; ++n) {
    const DrRecord r = s.Read(n);
    // "Station" has seven letters, so the character at position 7 is the station's digit.
    ++per[r.head.author[7] - '0'];
  }
  EXPECT_EQ(per[0], kEach);
  EXPECT_EQ(per[1], kEach);
  EXPECT_TRUE(boxes.Messages().empty());
}

TEST(DrStore, AFileLockedByAnotherStationAsksToRetryOrCancel) {
  TempDir dir;
  MessageCapture boxes(IDCANCEL);
  // Both stores live in the same process, so the lock must also keep out a second open from within
  // it. A lock owned by the process as a whole would let b through.
  Station a((dir / "proj.dr").string()), b((dir / "proj.dr").string());
  ASSERT_EQ(a.store.OpenDrFile(), kDrOk);  // a holds the lock
  // Cancel at the first question ends the attempt, and the add reports that the file was not
  // opened.
  EXPECT_EQ(b.Add(Report("Bob", "text")), kDrNotOpened);
  ASSERT_EQ(boxes.Messages().size(), 1u);
  EXPECT_EQ(boxes.Messages()[0].text, kDrLockQuestion);
  EXPECT_EQ(boxes.Messages()[0].style & MB_BUTTONMASK, MB_RETRYCANCEL);
  a.store.CloseDrFile();
  EXPECT_EQ(b.Add(Report("Bob", "text")), kDrOk);
}

TEST(DrStore, ARecordHeldByAnotherStationOffersTheNextOne) {
  TempDir dir;
  MessageCapture boxes(IDYES);
  dir.Write("proj.dr", FileOfRecords(6));
  Station a((dir / "proj.dr").string()), b((dir / "proj.dr").string());
  ASSERT_EQ(a.store.ClaimRecord(4), 1);
  EXPECT_EQ(a.store.held, 4);
  // Coming from record 2, Yes moves on to 5.
  b.store.current = 2;
  // The result 1 means that a record was claimed, not that it was the one asked for. The caller
  // has to look at current to learn which.
  EXPECT_EQ(b.store.ClaimRecord(4), 1);
  EXPECT_EQ(b.store.current, 5);
  ASSERT_EQ(boxes.Messages().size(), 1u);
  EXPECT_EQ(boxes.Messages()[0].style & MB_BUTTONMASK, MB_YESNO);
  // No stays; the first and the last record only tell.
  boxes.Clear();
  boxes.SetAnswer(IDNO);
  b.store.current = 2;
  EXPECT_EQ(b.store.ClaimRecord(4), 0);
  EXPECT_EQ(b.store.current, 2);
  ASSERT_EQ(a.store.ClaimRecord(6), 1);
  // Record 6 is the last, so there is no next one to offer and the box has just an OK button.
  EXPECT_EQ(b.store.ClaimRecord(6), 0);
  EXPECT_EQ(boxes.Messages().back().style & MB_BUTTONMASK, MB_OK);
  // Released, it can be taken.
  EXPECT_EQ(a.store.ReleaseRecord(4), 1);
  b.store.current = 2;
  EXPECT_EQ(b.store.ClaimRecord(4), 1);
  EXPECT_TRUE(b.store.AnyRecordInUse());
  boxes.SetAnswer(IDOK);
  EXPECT_TRUE(b.store.ReleaseAllRecords());
  EXPECT_FALSE(b.store.AnyRecordInUse());
}

TEST(DrStore, PrepareRenamesTheFileForSendingWithoutReplacingAny) {
  TempDir dir;
  MessageCapture boxes;
  dir.Write("PROJECT.dr", FileOfRecords(2));
  const DrDate t = DrToday();
  char stamp[16];
  // Month, day and two-digit year: 5 March 2024 gives 030524, and the file becomes
  // PROJECT030524.dr.
  std::snprintf(stamp, sizeof stamp, "%02d%02d%02d", t.month, t.day, t.year % 100);
  const std::string sent = std::string("PROJECT") + stamp + ".dr";

  Station s((dir / "PROJECT.dr").string());
  ASSERT_EQ(s.store.ClaimRecord(1), 1);
  // Even a claim held by this same store blocks the renaming.
  EXPECT_FALSE(s.store.Prepare());  // a record is in use
  EXPECT_EQ(boxes.Texts().back(), kDrPrepareInUseText);
  ASSERT_EQ(s.store.ReleaseRecord(1), 1);

  // Takes the target name beforehand. Prepare must then refuse and leave the other file's contents
  // alone.
  dir.Write(sent, "someone else's");
  EXPECT_FALSE(s.store.Prepare());
  EXPECT_EQ(boxes.Texts().back(), kDrPrepareExistsText);
  EXPECT_EQ(dir.Read(sent), "someone else's");
  std::filesystem::remove(dir / sent);

  ASSERT_TRUE(s.store.Prepare());
  EXPECT_FALSE(std::filesystem::exists(dir / "PROJECT.dr"));
  // The store follows the file to its new name, so later calls on it do not look for the old one.
  EXPECT_EQ(s.store.Path(), (dir / sent).string());
  const std::string bytes = dir.Read(sent);
  DrFileHeader h;
  std::memcpy(&h, bytes.data(), sizeof h);
  EXPECT_EQ(+h.state, +kDrPrepared);
  // Compares exactly seven characters, so the check does not rely on a terminator in the field.
  EXPECT_EQ(std::string(h.oldStem, 7), "PROJECT");
  // A prepared file is read-only.
  Station again((dir / sent).string());
  ASSERT_EQ(again.Open(), kDrOk);
  EXPECT_TRUE(again.store.ReadOnly());
  EXPECT_EQ(again.Add(Report("Ann", "late")), kDrNotOpened);
  EXPECT_EQ(std::string(again.Read(2).head.author), "A");
}

}  // namespace
