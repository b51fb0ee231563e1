/*
 * Tests saving and restoring snapshot files through live participants, with the files either saved
 * by SNAPsaveFile, damaged byte by byte, or put together by SnapFileBuilder. A test usually saves,
 * changes the participants with Fill, loads, and compares them with a fresh participant of the
 * expected seed. SNAPloadFile is the bare restore, SNAPloadWithFallback first copies the present
 * state to snap.tmp and puts it back on failure, and SNAPloadWithReport only checks. Message boxes
 * are captured, so their number and wording are part of what is checked. Scratch folder and hooks
 * are shared settings, which the fixture sets before and clears after each test.
 */
#include "snap/snap_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "exec/fixed_text.h"
#include "snap/snap_format.h"
#include "snap/snap_messages.h"
#include "snap/snap_state.h"
#include "snap/snap_test_files.h"
#include "snap/snap_transfer.h"
#include "snap/test_participants.h"
#include "support/message_capture.h"
#include "support/pipe_watch.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own temporary folder and no hooks, so a test that needs hooks must set them
// itself.
class SnapFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch = dir / "scratch";
    SNAPsetScratchFolder(scratch.c_str());
    SNAPsetHooks({});
  }
  void TearDown() override {
    // The setting outlives the fixture, while the folder it names belongs to this test's temporary
    // directory.
    SNAPsetScratchFolder(nullptr);
    SNAPsetHooks({});
  }

  std::string Path(const char* name) const { return (dir / name).string(); }
  std::string Folder() const { return dir.string(); }

  // Binary mode and stream buffer iterators keep every byte, including zeros and white space, so
  // offsets in the string are offsets in the file. A file that cannot be opened reads as an empty
  // string.
  std::string ReadAll(const char* name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void WriteAll(const char* name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  TempDir temp{"snap-file"};
  // Initialised from temp, so it must stay declared after it: members are built in order of
  // declaration.
  const fs::path dir = temp.Path();
  fs::path scratch;
};

// Copies the bytes because a field may lie at any offset, where reading through an int pointer
// could be misaligned. The value is taken in the machine's own byte order, and the caller must
// make sure that four bytes are there.
int32_t I32At(const std::string& s, size_t at) {
  int32_t v;
  std::memcpy(&v, s.data() + at, 4);
  return v;
}

// A refused record is named in the boxes in the user's words, never by the
// module's class; its unit number stays.
TEST(SnapPartNames, ARefusedRecordIsNamedInTheUsersWords) {
  // A number after the class name is carried over, as in "inertial unit 2"; an unknown class and a
  // null name both give the general word.
  const struct {
    const char* record;
    const char* shown;
  } cases[] = {{"CIOS", "instructor station"},
               {"CSNVIRU 2", "inertial unit 2"},
               {"CFMLNAV", "FMC lateral guidance"},
               {"CXYZ", "simulation"},
               {nullptr, "simulation"}};
  for (const auto& c : cases) EXPECT_EQ(SNAPpartName(c.record), c.shown) << (c.record ? c.record : "null");
}

TEST_F(SnapFileTest, SaveThenRestoreBringsEveryFieldBack) {
  MixedParticipant a("CMIX@cMIX1", 1), b("CMIX@cMIX2", 2), c("CRAW@cRAW", 3);
  MessageCapture boxes;
  ASSERT_EQ(SNAPsaveFile("state.snp", Folder().c_str()), 0);
  EXPECT_EQ(SnapVersion, kSnapWriterVersion);

  // A participant built with a seed equals one given Fill with that seed, so these stand for the
  // state at the save.
  const MixedParticipant savedA("", 1), savedB("", 2), savedC("", 3);
  // The new seeds differ from the saved ones; otherwise a restore that did nothing would pass as
  // well.
  a.Fill(40);
  b.Fill(41);
  c.Fill(42);
  EXPECT_EQ(SNAPloadWithFallback("state.snp", Folder().c_str()), 0);
  EXPECT_TRUE(a.SameState(savedA));
  EXPECT_TRUE(b.SameState(savedB));
  EXPECT_TRUE(c.SameState(savedC));
  EXPECT_TRUE(boxes.Texts().empty());
  // After a good restore the fallback copy is no longer needed and must be gone.
  EXPECT_FALSE(fs::exists(scratch / "snap.tmp"));

  // A second restore of the same file works the same.
  a.Fill(50);
  EXPECT_EQ(SNAPloadWithFallback("state.snp", Folder().c_str()), 0);
  EXPECT_TRUE(a.SameState(savedA));
}

// Pins the byte layout: 16 bytes of magic, a header of 144 bytes, the directory from offset 160,
// the participants' data, then the globals. A change to any of these numbers means that files
// already saved are read differently.
TEST_F(SnapFileTest, FileLayoutIsMagicHeaderDirectoryDataAndGlobals) {
  CSnapParticipant a("A@a"), b("BB@b"), c("C@cc");
  MixedParticipant m("CMIX@m", 5);
  ASSERT_EQ(SNAPsaveFile("layout.snp", Folder().c_str()), 0);
  const std::string f = ReadAll("layout.snp");

  EXPECT_EQ(f.substr(0, 16), "XXXX_VER011     ");
  // The length is given because the marker's fourth byte is a zero, which a plain C string
  // comparison would drop.
  EXPECT_EQ(std::string(f.data() + 16 + 112, 4), std::string("NEW\0", 4));
  EXPECT_EQ(I32At(f, 16 + 116), 1);
  // The header's format number; the damaged-file test puts 1 here and gets the obsolete reason.
  EXPECT_EQ(I32At(f, 16 + 120), 2);

  // A@a, BB@b, C@cc take 52 bytes; CMIX@m 12 + 4 + 1 more.
  const size_t dirSize = 52 + 17;
  // An entry is a length and the class name, a length and the instance name, then the data offset:
  // 12 bytes plus both names. The three base entries take 14, 15 and 15 bytes, and the closing 8
  // bytes make 52.
  EXPECT_EQ(I32At(f, 160), 1);
  EXPECT_EQ(f[164], 'A');
  // Skips the first entry's two lengths and two one-letter names: 160 + 10 = 170. The data starts
  // right behind the directory, at 160 + 69 = 229.
  EXPECT_EQ(I32At(f, 160 + 4 + 1 + 4 + 1), static_cast<int32_t>(160 + dirSize));
  // The three base participants have empty areas: every offset is the same.
  EXPECT_EQ(I32At(f, 160 + 14 + 11), static_cast<int32_t>(160 + dirSize));
  const size_t end = 160 + dirSize + MixedParticipant::RecordSize(8);
  // A class-name length of zero closes the directory, and the offset where the data ends and the
  // globals begin follows it.
  EXPECT_EQ(I32At(f, 160 + dirSize - 8), 0);
  EXPECT_EQ(I32At(f, 160 + dirSize - 4), static_cast<int32_t>(end));
  EXPECT_EQ(f.size(), end + 18460);
}

// Covers both mismatches between file and program: an entry nobody answers to, whose data must be
// passed over, and participants the file does not name, which must not be called at all.
TEST_F(SnapFileTest, EntriesWithoutLiveParticipantAreSkippedAndOthersKeepTheirState) {
  auto extra = std::make_unique<MixedParticipant>("CGONE@cGONE", 9);
  auto a = std::make_unique<MixedParticipant>("CMIX@cA", 1);
  ASSERT_EQ(SNAPsaveFile("state.snp", Folder().c_str()), 0);
  extra.reset();  // a build without this participant

  MixedParticipant notInFile("CNEW@cNEW", 7);  // the file does not name it
  MixedParticipant otherCase("CMIX@ca", 8);    // instance differs in letter case
  const MixedParticipant before7("", 7), before8("", 8), savedA("", 1);
  a->Fill(30);
  // The counters are cleared after setup so that a later 0 proves that Snap was not called during
  // the load.
  notInFile.snaps = otherCase.snaps = 0;

  MessageCapture boxes;
  EXPECT_EQ(SNAPloadFile("state.snp", Folder().c_str()), 0);
  EXPECT_TRUE(a->SameState(savedA));
  EXPECT_TRUE(notInFile.SameState(before7));
  EXPECT_TRUE(otherCase.SameState(before8));
  EXPECT_EQ(notInFile.snaps, 0);
  EXPECT_EQ(otherCase.snaps, 0);
  EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(SnapFileTest, EntriesRestoreInFileOrderWhateverTheListOrder) {
  MixedParticipant a("CMIX@cA", 1), b("CMIX@cB", 2);
  SnapFileBuilder file;
  // The file names cB first while cA was created first, so each record must be matched by name and
  // not by position.
  file.Magic("XXXX_VER008")
      .Header()
      .Participants({{"CMIX", "cB", MixedRecord(8, 22, 2.0, "bee", 2, 2, 2.0f)},
                     {"CMIX", "cA", MixedRecord(8, 11, 1.0, "ay", 1, 1, 1.0f)}})
      .Globals(200, "", 0);
  WriteAll("order.snp", file.bytes);
  EXPECT_EQ(SNAPloadFile("order.snp", Folder().c_str()), 0);
  EXPECT_EQ(a.count, 11);
  EXPECT_EQ(TextView(a.label), "ay");
  EXPECT_EQ(b.count, 22);
  EXPECT_EQ(TextView(b.label), "bee");
}

// The second participant is created after the save, so the file holds one entry for a name that
// two live participants share.
TEST_F(SnapFileTest, OnlyTheFirstOfTwoSameNamedParticipantsIsRestored) {
  MixedParticipant first("CMIX@cSAME", 1);
  ASSERT_EQ(SNAPsaveFile("state.snp", Folder().c_str()), 0);
  MixedParticipant second("CMIX@cSAME", 2);
  first.Fill(3);
  second.snaps = 0;
  EXPECT_EQ(SNAPloadFile("state.snp", Folder().c_str()), 0);
  EXPECT_TRUE(first.SameState(MixedParticipant("", 1)));
  EXPECT_EQ(second.snaps, 0);
}

// A damaged file: every failure puts back the state from before the restore.
TEST_F(SnapFileTest, DamagedFilesFallBackToTheStateBeforeTheRestore) {
  MixedParticipant a("CMIX@cA", 1), b("CMIX@cB", 2);
  ASSERT_EQ(SNAPsaveFile("good.snp", Folder().c_str()), 0);
  const std::string good = ReadAll("good.snp");
  const size_t dirAt = 160;
  const size_t entry = 12 + 4 + 2;  // CMIX / cA
  // Start of the second participant's data: two entries of 18 bytes, the closing 8 bytes and the
  // first record all come before it.
  const size_t dataB = dirAt + 2 * entry + 8 + MixedParticipant::RecordSize(8);
  const std::string path = Path("bad.snp");

  // One box each, once the state from before is back: what was wrong, in
  // words, and that nothing changed.
  const auto box = [&](const char* reason) {
    return "The snapshot " + path + " is not restored: " + reason +
           "\nNothing has changed: the trainer is as it was before.";
  };
  // The texts are compared as a whole list, so an extra box fails a case just as a wrong one does.
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> texts;
  } cases[] = {
      {"cut inside the second participant's data", good.substr(0, dataB + 10), {box(kSnapReasonCut)}},
      {"negative class-name length",
       [&] {
         std::string s = good;
         // The first four bytes of the directory are the length of the first class name.
         SnapFileBuilder::Put(s, dirAt, int32_t{-5});
         return s;
       }(),
       {box(kSnapReasonCut)}},
      {"class-name length beyond a name",
       [&] {
         std::string s = good;
         SnapFileBuilder::Put(s, dirAt, int32_t{0x7fffffff});
         return s;
       }(),
       {box(kSnapReasonCut)}},
      {"second data offset outside the file",
       [&] {
         std::string s = good;
         // Within an entry the data offset follows 4 + 4 + 4 + 2 = 14 bytes of lengths and names.
         SnapFileBuilder::Put(s, dirAt + entry + 14, static_cast<int32_t>(good.size() + 100));
         return s;
       }(),
       {box(kSnapReasonCut)}},
      {"end-of-data offset outside the file",
       [&] {
         std::string s = good;
         // The offset names the very end of the file, which leaves no bytes for the globals.
         SnapFileBuilder::Put(s, dirAt + 2 * entry + 4, static_cast<int32_t>(good.size()));
         return s;
       }(),
       {box(kSnapReasonCut)}},
      {"five bytes appended", good + "12345", {box(kSnapReasonLeftOver)}},
      {"500 bytes appended", good + std::string(500, 'x'), {box(kSnapReasonLeftOver)}},
      {"no VER in the magic block", "XXXX_VRR008     " + good.substr(16), {box(kSnapReasonNotSnapshot)}},
      {"another format before VER", "YYYY_VER008     " + good.substr(16), {box(kSnapReasonNotSnapshot)}},
      {"obsolete header format",
       [&] {
         std::string s = good;
         SnapFileBuilder::Put(s, 16 + 120, int32_t{1});
         return s;
       }(),
       {box(kSnapReasonObsolete)}},
      {"shorter than a header", good.substr(0, 100), {box(kSnapReasonCut)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAll("bad.snp", c.bytes);
    // Seeds 10 and 11 differ from the saved 1 and 2, so values left over from a half-done restore
    // would show.
    a.Fill(10);
    b.Fill(11);
    MessageCapture boxes;
    EXPECT_EQ(SNAPloadWithFallback("bad.snp", Folder().c_str()), 1);
    EXPECT_TRUE(a.SameState(MixedParticipant("", 10)));
    EXPECT_TRUE(b.SameState(MixedParticipant("", 11)));
    EXPECT_EQ(boxes.Texts(), c.texts);
    for (const auto& m : boxes.Messages()) {
      EXPECT_FALSE(m.hadOwner);
      EXPECT_EQ(m.caption, kSnapCaption);
    }
    EXPECT_EQ(boxes.Messages().front().style, MB_OK | MB_ICONERROR);
    // The fallback copy is removed after a failed restore too, once it has been put back.
    EXPECT_FALSE(fs::exists(scratch / "snap.tmp"));
  }
}

// Result 2 means that the file could not be opened; 1 stands for a failed transfer and also for an
// empty name or a missing folder. The guarded and report variants give 1 for such arguments as
// well.
TEST_F(SnapFileTest, LoadResultsTellAnUnreadableFileFromAFailedTransfer) {
  MixedParticipant a("CMIX@cA", 1);
  ASSERT_EQ(SNAPsaveFile("good.snp", Folder().c_str()), 0);
  WriteAll("extra.snp", ReadAll("good.snp") + "x");
  MessageCapture boxes;
  EXPECT_EQ(SNAPloadFile("missing.snp", Folder().c_str()), 2);
  EXPECT_EQ(boxes.Texts().back(), "Unable to open Snap File> [" + Path("missing.snp") + "]");
  EXPECT_EQ(SNAPloadFile("extra.snp", Folder().c_str()), 1);
  EXPECT_EQ(SNAPloadFile("", Folder().c_str()), 1);
  EXPECT_EQ(SNAPloadFile("good.snp", nullptr), 1);
  EXPECT_EQ(SNAPsaveFile(nullptr, Folder().c_str()), 1);
  EXPECT_EQ(SNAPloadWithFallback("", Folder().c_str()), 1);
  EXPECT_EQ(SNAPloadWithReport("good.snp", nullptr), 1);
}

// Opening a named pipe for reading normally blocks until someone opens it for writing, so a reader
// that simply opened it could hang. Both the pipe and the folder must give the same result and box
// as a file that cannot be opened.
TEST_F(SnapFileTest, APipeOrAFolderNamedAsTheSnapshotFileIsRefusedWithoutWaiting) {
  PipeWatch pipes({Path("pipe.snp")});
  ASSERT_TRUE(pipes.AllMade());
  std::filesystem::create_directory(Path("folder.snp"));
  MessageCapture boxes;
  EXPECT_EQ(SNAPloadFile("pipe.snp", Folder().c_str()), 2);
  EXPECT_EQ(SNAPloadFile("folder.snp", Folder().c_str()), 2);
  EXPECT_EQ(boxes.Texts(),
            (std::vector<std::string>{"Unable to open Snap File> [" + Path("pipe.snp") + "]",
                                      "Unable to open Snap File> [" + Path("folder.snp") + "]"}));
  EXPECT_EQ(pipes.ReadersFound(), 0) << "the reader waited on a pipe";
}

// Version 6 has a table of 50 records in its globals and the later ones 200; the field "added" is
// in the records from version 8 on. Version 12 is above the 011 that a save writes and is read
// with the newest layout.
TEST_F(SnapFileTest, OlderVersionsReadTheirOwnLayout) {
  struct Case {
    int version;
    int records;
  } cases[] = {{6, 50}, {7, 200}, {8, 200}, {9, 200}, {12, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    MixedParticipant a("CMIX@cA", 1);
    // A value no file holds, so that after loading version 6 or 7 it shows that the field was left
    // alone.
    a.added = 99.0f;
    SnapFileBuilder file;
    // The version takes three digits: 6 becomes 006 and 12 becomes 012.
    file.Magic("XXXX_VER" + std::string(c.version < 10 ? "00" : "0") + std::to_string(c.version))
        .Header()
        .Participants({{"CMIX", "cA", MixedRecord(c.version, 77, 2.5, "old", 4, 0x5A, 3.5f)}})
        .Globals(c.records, "LAYOUT_" + std::to_string(c.version), 1, "PANEL");
    WriteAll("old.snp", file.bytes);
    MessageCapture boxes;
    EXPECT_EQ(SNAPloadWithFallback("old.snp", Folder().c_str()), 0);
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_EQ(SnapVersion, c.version);
    EXPECT_EQ(a.count, 77);
    EXPECT_EQ(a.speed, 2.5);
    EXPECT_EQ(TextView(a.label), "old");
    EXPECT_EQ(a.block[39], 0x5A);
    EXPECT_EQ(a.added, c.version > 7 ? 3.5f : 99.0f);  // older files do not hold it
    EXPECT_EQ(TextView(SNAPglobals().layoutName), "LAYOUT_" + std::to_string(c.version));
    EXPECT_EQ(SNAPglobals().count, 1);
    EXPECT_EQ(TextView(SNAPglobals().panels[0].name), "PANEL");
  }
}

// The table size follows from the version alone, as the file does not get to choose it: too many
// records leave bytes over, and too few end the file early.
TEST_F(SnapFileTest, WrongTableSizeForTheVersionIsRefused) {
  MixedParticipant a("CMIX@cA", 1);
  SnapFileBuilder v6;
  v6.Magic("XXXX_VER006")
      .Header()
      .Participants({{"CMIX", "cA", MixedRecord(6, 5, 1, "x", 1, 1, 0)}})
      .Globals(200, "", 0);
  WriteAll("v6.snp", v6.bytes);
  SnapFileBuilder v8;
  v8.Magic("XXXX_VER008")
      .Header()
      .Participants({{"CMIX", "cA", MixedRecord(8, 5, 1, "x", 1, 1, 0)}})
      .Globals(50, "", 0);
  WriteAll("v8.snp", v8.bytes);
  MessageCapture boxes;
  EXPECT_EQ(SNAPloadFile("v6.snp", Folder().c_str()), 1);
  EXPECT_EQ(boxes.Texts().front(), "Snap File Error.  99 bytes remain unread");
  boxes.Clear();
  EXPECT_EQ(SNAPloadFile("v8.snp", Folder().c_str()), 1);
  // The transfer that met the end of the file asked for four bytes and found one; the box reports
  // that transfer, not the whole table.
  EXPECT_EQ(boxes.Texts().front(), "Snap File Error.  4 bytes expected, 1 bytes read");
  EXPECT_EQ(boxes.Texts()[1], kSnapMsgShortReadAfter);
  // The guarded restore: one box that says what was wrong, and nothing changed.
  a.Fill(1);
  boxes.Clear();
  EXPECT_EQ(SNAPloadWithFallback("v8.snp", Folder().c_str()), 1);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{
                               "The snapshot " + Path("v8.snp") + " is not restored: " + kSnapReasonCut +
                               "\nNothing has changed: the trainer is as it was before."});
  EXPECT_TRUE(a.SameState(MixedParticipant("", 1)));
}

// A guarded restore whose copy of the state from before cannot be put back
// either (a navigation link that no longer resolves) does not say that
// nothing has changed.
TEST_F(SnapFileTest, AFallbackThatFailsTooIsNotCalledNothingChanged) {
  MixedParticipant a("CMIX@cA", 1);
  SnapFileBuilder cut;
  cut.Magic("XXXX_VER008")
      .Header()
      .Participants({{"CMIX", "cA", MixedRecord(8, 5, 1, "x", 1, 1, 0)}})
      .Globals(50, "", 0);
  // The file itself always fails, with a version 8 table of 50 records, so both rounds reach the
  // point of putting the copy back.
  WriteAll("cut.snp", cut.bytes);
  SnapHooks hooks;
  // Accepts any link, so the fallback copy can be saved with link 7; the trouble comes only when
  // that copy is read back.
  hooks.makeLinkKey = [](uint32_t) { return true; };
  // The record is gone: the resolver reports it, as the navigation
  // database's does.
  hooks.resolveLink = []() -> uint32_t {
    SnapProblem(kSnapReasonNoLinks);
    SnapComponent().error = 1;
    return 0;
  };
  SNAPsetHooks(hooks);
  MessageCapture boxes;
  // Link 0 has no record to resolve, so the copy goes back and the usual text appears. Link 7
  // needs the resolver, which fails, so the box must give the copy's own reason instead.
  for (const uint32_t link : {0u, 7u}) {
    SCOPED_TRACE(link);
    a.Fill(1);
    a.link = link;
    boxes.Clear();
    EXPECT_EQ(SNAPloadWithFallback("cut.snp", Folder().c_str()), 1);
    // An assertion that stops the test, because the next line reads the first text.
    ASSERT_EQ(boxes.Texts().size(), 1u);
    const std::string box = boxes.Texts()[0];
    // Searching backwards from position 0 can match only at the start, so this tests the prefix;
    // the endings differ and are checked below.
    EXPECT_EQ(box.rfind("The snapshot " + Path("cut.snp") + " is not restored: " + kSnapReasonCut, 0), 0u)
        << box;
    EXPECT_EQ(box.find("Nothing has changed") != std::string::npos, link == 0) << box;
    EXPECT_EQ(box.find("could not be put back either (its copy: " + std::string(kSnapReasonNoLinks) + ")") !=
                  std::string::npos,
              link != 0)
        << box;
  }
}

TEST_F(SnapFileTest, FileWithoutHeaderMarkerReadsItsDirectoryFromOffsetSixteen) {
  MixedParticipant a("CMIX@cA", 1);
  // The first entry is an object this build does not have; its name covers the
  // header positions, putting format 2 where a header would hold it.
  std::string cover(200, 'h');
  // Without a header the directory starts at 16 and this name at 20, so byte 116 of the name lies
  // at 136, exactly where a header keeps its format. Only the missing NEW marker at 128 tells the
  // two kinds apart.
  SnapFileBuilder::Put(cover, 116, int32_t{2});
  SnapFileBuilder file;
  file.Magic("XXXX_VER008")
      .Participants({{cover, "cOLD", std::string(10, 'z')},
                     {"CMIX", "cA", MixedRecord(8, 12, 1.5, "plain", 2, 3, 4.5f)}});
  file.Globals(200, "", 0);
  WriteAll("plain.snp", file.bytes);
  EXPECT_EQ(SNAPloadFile("plain.snp", Folder().c_str()), 0);
  EXPECT_EQ(a.count, 12);
  EXPECT_EQ(SNAPheader().format, 0);  // no header: cleared
}

TEST_F(SnapFileTest, EmptyDirectoryRestoresNothingTwice) {
  MixedParticipant a("CMIX@cA", 1);
  SnapFileBuilder file;
  file.Magic("XXXX_VER008").Header().Participants({}).Globals(200, "", 0);
  WriteAll("empty.snp", file.bytes);
  // The second round shows that the first leaves nothing behind that would change the result.
  for (int i = 0; i < 2; ++i) {
    a.snaps = 0;
    EXPECT_EQ(SNAPloadWithFallback("empty.snp", Folder().c_str()), 0);
    EXPECT_EQ(a.snaps, 1);  // only the save of the fallback copy
    EXPECT_TRUE(a.SameState(MixedParticipant("", 1)));
  }
}

TEST_F(SnapFileTest, TrailingGlobalsComeFromTheHooks) {
  MixedParticipant a("CMIX@cA", 1);
  SnapHooks hooks;
  // Fills only the second panel but counts two, so a reader that stopped at an unnamed panel would
  // miss it.
  hooks.captureShownPanels = [](SnapGlobals* g) {
    TextCopy(g->layoutName, sizeof g->layoutName, "COCKPIT");
    g->count = 2;
    TextCopy(g->panels[1].name, sizeof g->panels[1].name, "MCP");
    g->panels[1].left = 0.25f;
    g->panels[1].zoom = 3;
  };
  hooks.databaseIdentity = [](char* ident, size_t identSize, char* folder, size_t folderSize) {
    TextCopy(ident, identSize, "NDB2612");
    // Longer than the header field on purpose: the field runs from 48 to the marker at 128, which
    // leaves 79 characters and a terminator.
    TextCopy(folder, folderSize, std::string(100, 'f'));
  };
  SNAPsetHooks(hooks);
  ASSERT_EQ(SNAPsaveFile("g.snp", Folder().c_str()), 0);
  const std::string f = ReadAll("g.snp");
  // The header begins at 16 and holds the ident 16 bytes in, the folder 32 bytes in.
  EXPECT_EQ(std::string(f.data() + 32, 8), std::string("NDB2612\0", 8));
  EXPECT_EQ(std::string(f.data() + 48, 79), std::string(79, 'f'));

  SNAPsetHooks({});
  // A save without hooks empties the globals in memory, so what is found after the load can only
  // come from g.snp.
  ASSERT_EQ(SNAPsaveFile("other.snp", Folder().c_str()), 0);
  EXPECT_EQ(SNAPglobals().count, 0);
  ASSERT_EQ(SNAPloadWithFallback("g.snp", Folder().c_str()), 0);
  EXPECT_EQ(TextView(SNAPglobals().layoutName), "COCKPIT");
  EXPECT_EQ(SNAPglobals().count, 2);
  EXPECT_EQ(TextView(SNAPglobals().panels[1].name), "MCP");
  EXPECT_EQ(SNAPglobals().panels[1].left, 0.25f);
  EXPECT_EQ(SNAPglobals().panels[1].zoom, 3);
}

// A link without a record takes a single byte in the file and needs no hook. A live link does need
// one to become a key, so without hooks the save is refused, and so is a file that holds a key.
TEST_F(SnapFileTest, LinksWithoutRecordRoundTripAndLiveLinksAreRefused) {
  MixedParticipant a("CMIX@cA", 1);
  MessageCapture boxes;
  ASSERT_EQ(SNAPsaveFile("null.snp", Folder().c_str()), 0);
  const std::string f = ReadAll("null.snp");
  a.link = 5;
  ASSERT_EQ(SNAPloadFile("null.snp", Folder().c_str()), 0);
  EXPECT_EQ(a.link, 0u);

  a.link = 5;
  EXPECT_EQ(SNAPsaveFile("live.snp", Folder().c_str()), 1);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{kSnapMsgLinkSave});

  // A stored key cannot be resolved by this build: the restore falls back.
  std::string keyed = f;
  // The record's last byte, which holds the empty link: behind the 18-byte entry and the closing 8
  // bytes, at the end of the data.
  const size_t linkAt = 160 + 12 + 4 + 2 + 8 + MixedParticipant::RecordSize(8) - 1;
  keyed[linkAt] = 'A';
  keyed.insert(linkAt + 1, std::string(62, 'k'));
  // The inserted 62 bytes push the globals back, so the end offset must grow with them; otherwise
  // the file would fail for its layout and not for the link.
  SnapFileBuilder::Put(keyed, 160 + 12 + 4 + 2 + 4, static_cast<int32_t>(linkAt + 63));  // end offset
  WriteAll("keyed.snp", keyed);
  boxes.Clear();
  // The fallback copy is a save too and would be refused with a live link, before the file was
  // even read.
  a.link = 0;
  a.Fill(6);
  EXPECT_EQ(SNAPloadWithFallback("keyed.snp", Folder().c_str()), 1);
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{"The snapshot " + Path("keyed.snp") +
                                     " is not restored: " + kSnapReasonNoLinks +
                                     "\nNothing has changed: the trainer is as it was before."});
  EXPECT_TRUE(a.SameState(MixedParticipant("", 6)));
}

TEST_F(SnapFileTest, FailedSavesReportFailure) {
  MixedParticipant a("CMIX@cA", 1);
  MessageCapture boxes;
  EXPECT_EQ(SNAPsaveFile("x.snp", (dir / "no" / "such").c_str()), 1);
  EXPECT_EQ(boxes.Texts().back(), "Unable to create Snap File " + (dir / "no" / "such" / "x.snp").string());
  // On Linux this device can be opened but fails every write as if the disk were full, which
  // reaches the write error instead of the create error. Systems without it skip the part.
  if (fs::exists("/dev/full")) {
    EXPECT_EQ(SNAPsaveFile("full", "/dev"), 1);
    EXPECT_EQ(boxes.Texts().back(), "Unable to write Snap File /dev/full");
  }
}

TEST_F(SnapFileTest, ASaveOverAnOlderLongerFileLeavesOnlyTheNewSnapshot) {
  MixedParticipant a("CMIX@cA", 1);
  ASSERT_EQ(SNAPsaveFile("fresh.snp", Folder().c_str()), 0);
  const std::string fresh = ReadAll("fresh.snp");
  // Three times the length, so that any old bytes left behind the new snapshot would make the
  // comparison fail.
  WriteAll("over.snp", std::string(fresh.size() * 3, 'x'));
  ASSERT_EQ(SNAPsaveFile("over.snp", Folder().c_str()), 0);
  EXPECT_EQ(ReadAll("over.snp"), fresh);
  a.Fill(5);
  MessageCapture boxes;
  EXPECT_EQ(SNAPloadFile("over.snp", Folder().c_str()), 0);
  EXPECT_TRUE(a.SameState(MixedParticipant("", 1)));
  EXPECT_TRUE(boxes.Texts().empty());
}

// Covers a link to an existing file, whose contents must survive, and one to a missing file, which
// must not come into being. The save reports a create error for both and leaves the first link in
// place.
TEST_F(SnapFileTest, ASaveNeverWritesThroughALink) {
  MixedParticipant a("CMIX@cA", 1);
  fs::create_directories(dir / "elsewhere");
  const fs::path target = dir / "elsewhere" / "kept.txt";
  std::ofstream(target) << "not a snapshot";
  fs::create_symlink(target, dir / "linked.snp");
  fs::create_symlink(dir / "elsewhere" / "new.snp", dir / "dangling.snp");
  MessageCapture boxes;
  for (const char* name : {"linked.snp", "dangling.snp"}) {
    EXPECT_EQ(SNAPsaveFile(name, Folder().c_str()), 1) << name;
    EXPECT_EQ(boxes.Texts().back(), "Unable to create Snap File " + Path(name)) << name;
  }
  EXPECT_EQ(ReadAll("elsewhere/kept.txt"), "not a snapshot");
  EXPECT_FALSE(fs::exists(dir / "elsewhere" / "new.snp"));
  EXPECT_TRUE(fs::is_symlink(dir / "linked.snp"));
}

TEST_F(SnapFileTest, RestoreIsRefusedWhenTheFallbackCopyCannotBeWritten) {
  MixedParticipant a("CMIX@cA", 1);
  ASSERT_EQ(SNAPsaveFile("good.snp", Folder().c_str()), 0);
  a.Fill(2);
  a.snaps = 0;
  WriteAll("blocker", "a file where the scratch folder should be");
  // A folder cannot be made where a plain file stands, so the copy has nowhere to go. The restore
  // must stop there, since without a copy a failure could not be undone.
  SNAPsetScratchFolder(Path("blocker").c_str());
  MessageCapture boxes;
  EXPECT_EQ(SNAPloadWithFallback("good.snp", Folder().c_str()), 1);
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{"Unable to create Snap File " + Path("blocker") + "/snap.tmp"});
  EXPECT_TRUE(a.SameState(MixedParticipant("", 2)));
  EXPECT_EQ(a.snaps, 0);  // neither copied nor read
}

TEST_F(SnapFileTest, ReportCheckLeavesTheStateAsItWas) {
  MixedParticipant a("CMIX@cA", 1);
  ASSERT_EQ(SNAPsaveFile("good.snp", Folder().c_str()), 0);
  // The directory ends at 160 + 18 + 8 = 186, so 200 bytes leave 14 bytes of the participant's
  // data.
  WriteAll("cut.snp", ReadAll("good.snp").substr(0, 200));
  a.Fill(4);
  MessageCapture boxes;
  EXPECT_EQ(SNAPloadWithReport("good.snp", Folder().c_str()), 0);
  EXPECT_TRUE(a.SameState(MixedParticipant("", 4)));
  EXPECT_EQ(SNAPloadWithReport("cut.snp", Folder().c_str()), 1);
  EXPECT_EQ(SNAPloadWithReport("missing.snp", Folder().c_str()), 1);
  EXPECT_TRUE(a.SameState(MixedParticipant("", 4)));
  EXPECT_TRUE(boxes.Texts().empty());
  // Failures go to this file instead of boxes, one after the other without a line break; the good
  // file adds nothing. A cut file gets the same words as a missing one.
  EXPECT_EQ(ReadAll("snap.err"), Folder() + "/cut.snp not found" + Folder() + "/missing.snp not found");
  EXPECT_TRUE(fs::exists(scratch / "snap.tmp"));  // the check keeps its copy
}

// A participant that keeps a copy of its state in memory while a restore
// reads it, and puts the copy back, or refuses what it read.
class GuardedParticipant : public MixedParticipant {
 public:
  explicit GuardedParticipant(const char* name, int seed) : MixedParticipant(name, seed) {}
  // Takes the copy before reading, as the read overwrites the fields. The lambdas name the base
  // class's Snap because the plain name would call this override again.
  int Snap() override {
    if (!SNAPrestoring()) return MixedParticipant::Snap();
    std::vector<uint8_t> image;
    kept = SNAPsaveToMemory([this] { MixedParticipant::Snap(); }, &image);
    imageSize = image.size();
    MixedParticipant::Snap();
    // Refusing after the read puts the new values in place first, so that restoring from memory
    // has something to undo.
    if (refuse) SNAPrefuse("refused");
    failed = SNAPfailed();
    if (failed) putBack = SNAPrestoreFromMemory(image, [this] { MixedParticipant::Snap(); });
    return 1;
  }
  bool refuse = false, kept = false, failed = false, putBack = false;
  size_t imageSize = 0;
};

// A participant far larger than the bytes a restore reads ahead of its
// fields: an odd-sized flag, one transfer of several megabytes, then many
// small ones, so transfers start, end and straddle every piece of the file.
class LargeParticipant : public CSnapParticipant {
 public:
  explicit LargeParticipant(const char* name) : CSnapParticipant(name), block(kBlock), values(kValues) {}
  int Snap() override {
    SNAPtransfer(flags, SNAP_FLAGS, sizeof flags);
    SNAPtransfer(block.data(), SNAP_BYTES, static_cast<int>(block.size()));
    for (int32_t& v : values) SNAPtransfer(&v, SNAP_INT32, 4);
    return 1;
  }
  void Fill(int seed) {
    for (size_t i = 0; i < sizeof flags; ++i) flags[i] = static_cast<uint8_t>(seed + i);
    // The i * 7 term repeats every 256 bytes; the shifted term changes every 8192, so a piece read
    // into the wrong place shows up.
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(seed * 31 + i * 7 + (i >> 13));
    // Seeds 1 and 2 start a million apart and there are 400,000 values, so no value of one fill
    // occurs in the other.
    for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<int32_t>(seed * 1000003 + i);
  }
  bool operator==(const LargeParticipant& o) const {
    return std::memcmp(flags, o.flags, sizeof flags) == 0 && block == o.block && values == o.values;
  }
  // 5 MiB halved is 2,621,440 bytes; the extra 3 keep the size from being a round one.
  static constexpr size_t kBlock = (5u << 20) / 2 + 3;  // 2.5 MiB and 3 bytes
  static constexpr size_t kValues = 400000;
  uint8_t flags[3] = {};
  std::vector<uint8_t> block;
  std::vector<int32_t> values;
};

TEST_F(SnapFileTest, RecordsLargerThanTheReadAheadComeBackWholeAndACutOneIsReported) {
  LargeParticipant big("CBIG@cBig");
  MixedParticipant after("CMIX@cAfter", 3);
  big.Fill(1);
  ASSERT_EQ(SNAPsaveFile("big.snp", Folder().c_str()), 0);
  LargeParticipant saved("");
  saved.Fill(1);
  const std::string whole = ReadAll("big.snp");

  big.Fill(2);
  after.Fill(4);
  MessageCapture boxes;
  ASSERT_EQ(SNAPloadFile("big.snp", Folder().c_str()), 0);
  EXPECT_TRUE(big == saved);
  EXPECT_TRUE(after.SameState(MixedParticipant("", 3)));
  EXPECT_TRUE(boxes.Texts().empty());

  // Cut 1,000 bytes into the large block: the short read counts the bytes
  // the file still had, across the pieces read ahead.
  const size_t blockAt = 160 + (12 + 4 + 4) + (12 + 4 + 6) + 8 + sizeof big.flags;
  WriteAll("cut.snp", whole.substr(0, blockAt + 1000));
  big.Fill(2);
  LargeParticipant before("");
  before.Fill(2);
  EXPECT_NE(SNAPloadFile("cut.snp", Folder().c_str()), 0);
  ASSERT_FALSE(boxes.Texts().empty());
  EXPECT_EQ(boxes.Texts().front(), "Snap File Error.  " + std::to_string(LargeParticipant::kBlock) +
                                       " bytes expected, 1000 bytes read");
  // The bare load has overwritten part of the state, so it is filled again before the guarded
  // restore is tried.
  big.Fill(2);
  EXPECT_EQ(SNAPloadWithFallback("cut.snp", Folder().c_str()), 1);
  EXPECT_TRUE(big == before);
}

TEST_F(SnapFileTest, AParticipantsCopyInMemoryLeavesTheFileAlone) {
  GuardedParticipant a("CMIX@cMIX1", 1);
  MixedParticipant b("CMIX@cMIX2", 2);
  MessageCapture boxes;
  ASSERT_EQ(SNAPsaveFile("state.snp", Folder().c_str()), 0);
  const MixedParticipant savedA("", 1), savedB("", 2);

  // The copy is taken and the file read on: both come back.
  a.Fill(40);
  b.Fill(41);
  EXPECT_EQ(SNAPloadFile("state.snp", Folder().c_str()), 0);
  EXPECT_TRUE(a.kept);
  // The image is as long as the record alone, with no magic, header or directory around it.
  EXPECT_EQ(a.imageSize, static_cast<size_t>(MixedParticipant::RecordSize(8)));
  EXPECT_FALSE(a.failed);
  EXPECT_TRUE(a.SameState(savedA));
  EXPECT_TRUE(b.SameState(savedB));
  EXPECT_TRUE(boxes.Texts().empty());

  // A participant that refuses what it read puts its copy back and fails
  // the restore; nothing after it is read.
  a.Fill(40);
  b.Fill(41);
  a.refuse = true;
  const MixedParticipant nowA("", 40), nowB("", 41);
  // The bare restore keeps no copy on disk, so the old state found in the first participant is its
  // own doing.
  EXPECT_NE(SNAPloadFile("state.snp", Folder().c_str()), 0);
  EXPECT_TRUE(a.failed);
  EXPECT_TRUE(a.putBack);
  EXPECT_TRUE(a.SameState(nowA));
  EXPECT_TRUE(b.SameState(nowB));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"refused"});
}

}  // namespace
