// The lesson file's container: layout, paths, versions, saving and the
// damaged files the reader refuses.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "exec/fixed_text.h"
#include "exec/whole_file.h"
#include "lesson/lesson_file.h"
#include "lesson/lesson_messages.h"
#include "lesson/lesson_paths.h"
#include "lesson/lesson_test_files.h"
#include "lesson/recent_lessons.h"

namespace {

using LessonFileTest = LessonTest;

// The size is the header's 3,466 bytes plus one segment of 538. Within a segment the next-segment
// offset is at 522 and the first-event offset at 530, hence 3466 + 522 = 3988 and 3466 + 530 =
// 3996. An offset of 0 means there is none.
TEST_F(LessonFileTest, AnEmptyLessonIs4004BytesWithItsOffsetsInPlace) {
  QLPE_Lesson lesson;
  NewLesson(&lesson);
  const std::string bytes = Bytes(&lesson);
  ASSERT_EQ(bytes.size(), 4004u);
  EXPECT_EQ(bytes.substr(0, 10), "VKTLPEv1.0");
  // The version is one byte after the ten-character signature. The cast matters where char is
  // signed: 132 would compare as -124.
  EXPECT_EQ(static_cast<uint8_t>(bytes[10]), 132);
  EXPECT_EQ(I32At(bytes, 3462), 0);      // parameter count
  EXPECT_EQ(I32At(bytes, 645), 3466);    // first segment
  EXPECT_EQ(I32At(bytes, 3996), 0);      // the segment's first event
  EXPECT_EQ(I32At(bytes, 3988), 0);      // the segment's next segment
  EXPECT_EQ(I32At(bytes, 3466 + 4), 1);  // segment number
  QLPE_LessonFree(&lesson);
}

// The writer lays events out depth first: help at e, its children at e + 1049 and e + 2 * 1049,
// then the program exit at e + 3 * 1049. An event's first child is linked at 523 and its next
// sibling at 531, so help's next has to skip the whole sub-tree.
TEST_F(LessonFileTest, ChildrenAndSiblingsAreLinkedByTheOffsetsAfterThem) {
  QLPE_Lesson lesson;
  NewLesson(&lesson);
  QLPE_Segment* s = LessonPtr(lesson.firstSegment);
  QLPE_Event* help = AddFilledEvent(s, kKindHelp, dir_.Str());
  QLPE_Event* a = QLPE_EventAlloc(kKindEndLesson);
  QLPE_Event* b = QLPE_EventAlloc(kKindReturn);
  QLPE_EventAppendChild(s, help, a);
  QLPE_EventAppendChild(s, help, b);
  AddFilledEvent(s, kKindProgramExit, dir_.Str());
  const std::string bytes = Bytes(&lesson);
  const size_t e = 3466 + 538;  // parts of these kinds are empty: 1,049 bytes each
  EXPECT_EQ(I32At(bytes, e + 523), static_cast<int32_t>(e + 1049));      // first child right after
  EXPECT_EQ(I32At(bytes, e + 531), static_cast<int32_t>(e + 3 * 1049));  // next after the sub-tree
  EXPECT_EQ(I32At(bytes, e + 1049 + 531), static_cast<int32_t>(e + 2 * 1049));
  EXPECT_EQ(I32At(bytes, e + 2 * 1049 + 531), 0);
  QLPE_Lesson back;
  ASSERT_EQ(LessonReadBytes(bytes, lesson.fileName, &back), 1);
  // Writing the loaded lesson again must give the same bytes, which covers every stored field
  // without naming each one.
  EXPECT_EQ(Bytes(&back), bytes);
  const QLPE_Event* first = LessonPtr(LessonPtr(back.firstSegment)->firstEvent);
  const QLPE_Event* child = LessonPtr(first->firstChild);
  ASSERT_NE(child, nullptr);
  // The parent pointer is rebuilt on reading. The unary plus here and below hands the macro a copy
  // of the value, not a reference to the field.
  EXPECT_EQ(+(LessonPtr(child->parent)), first);
  EXPECT_EQ(+(LessonPtr(child->next)->kind), kKindReturn);
  EXPECT_EQ(+(LessonPtr(first->next)->kind), kKindProgramExit);
  QLPE_LessonFree(&back);
  QLPE_LessonFree(&lesson);
}

// Each step up from the lesson's folder becomes one "..": y.wav in the sibling folder b needs one,
// z.avi in the root needs two. Stored names use backslashes and begin with one.
TEST_F(LessonFileTest, PathsAreStoredRelativeToTheLessonFolder) {
  struct Case {
    const char* path;
    const char* stored;
    const char* readBack;
  } const cases[] = {
      {"/les/a/pic/x.bmp", "\\pic\\x.bmp", "/les/a/pic/x.bmp"},
      {"/les/b/y.wav", "\\..\\b\\y.wav", "/les/b/y.wav"},
      {"/z.avi", "\\..\\..\\z.avi", "/z.avi"},
      {"/les/a", "/les/a", "/les/a"},  // the folder itself has no relative form
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(QLPE_PathToRelative("/les/a", c.path), c.stored) << c.path;
    // The stored form must lead back to the path it came from, whatever the number of steps up.
    EXPECT_STREQ(QLPE_PathToAbsolute("/les/a", c.stored), c.readBack) << c.path;
  }
  // Names written on another system: a drive letter and backslashes.
  EXPECT_STREQ(QLPE_PathToAbsolute("/les/a", "D:\\z.avi"), "/z.avi");
  // A leading backslash does not mean the root here: it stands for the lesson's folder, so this
  // name and the bare one after it both resolve under /les/a.
  EXPECT_STREQ(QLPE_PathToAbsolute("/les/a", "\\pic\\x.bmp"), "/les/a/pic/x.bmp");
  EXPECT_STREQ(QLPE_PathToAbsolute("/les/a", "pic.bmp"), "/les/a/pic.bmp");
}

// Only the version byte is changed, one above the current 132, so nothing else in the file can be
// the reason for the refusal.
TEST_F(LessonFileTest, AFileOfALaterVersionIsRefusedNamingBothVersions) {
  QLPE_Lesson lesson;
  NewLesson(&lesson);
  std::string bytes = Bytes(&lesson);
  bytes[10] = static_cast<char>(133);
  QLPE_Lesson back;
  // The target holds a lesson of its own before the read, so that the test can tell whether a
  // refusal leaves it alone.
  NewLesson(&back);
  messages_.Clear();
  EXPECT_EQ(LessonReadBytes(bytes, lesson.fileName, &back), 0);
  ASSERT_EQ(messages_.Texts().size(), 1u);
  EXPECT_EQ(messages_.Texts()[0],
            "Incompatible Lesson Plan Editor version.\nThe lesson was saved on version 133,\ncurrent version "
            "132.\nUpgrade your software.");
  EXPECT_NE(LessonPtr(back.firstSegment), nullptr);  // the lesson there before is kept
  QLPE_LessonFree(&back);
  QLPE_LessonFree(&lesson);
}

TEST_F(LessonFileTest, AVersion100FileReads548ByteEventsAndTheWindowOrigin) {
  QLPE_Engine.host.clientX = 30, QLPE_Engine.host.clientY = 40;
  // The fields add up to the 22 bytes: a four-byte 0, one byte for line width 3, x 500, y 600, two
  // more four-byte values of 10 and a last byte of 0.
  std::string part = I32(0) + std::string(1, 3) + I32(500) + I32(600) + I32(10) + I32(10) +
                     std::string(1, 0);  // a Highlighted Area of version 100: 22 bytes
  const std::string bytes = OldLessonFile(100, kKindHighlightedArea, part);
  QLPE_Lesson back;
  ASSERT_EQ(LessonReadBytes(bytes, Path("old.lpn").c_str(), &back), 1)
      << ::testing::PrintToString(messages_.Texts());
  // After reading the old file there are no parameters, the database path is empty and the
  // resolution is the host's own.
  EXPECT_EQ(+(back.paramCount), 0);
  EXPECT_EQ(+(back.databasePath[0]), '\0');
  EXPECT_EQ(+(back.dpiX), +(QLPE_Engine.host.dpiX));
  const QLPE_Event* e = LessonPtr(LessonPtr(back.firstSegment)->firstEvent);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(+(e->eventNumber), 1);
  // With the client origin at 30, 40 the stored 500, 600 become 500 - 30 = 470 and 600 - 40 = 560.
  EXPECT_EQ(+(QLPE_Part(e)->highlight.x), 470);  // shifted by minus the client origin
  EXPECT_EQ(+(QLPE_Part(e)->highlight.y), 560);
  EXPECT_EQ(+(QLPE_Part(e)->highlight.lineWidth), 3);
  QLPE_LessonFree(&back);
}

// Damage in a later segment costs only the lesson's tail: the read still returns 1 and keeps the
// whole segments before it. Damage in the only segment returns 0 instead, as the damaged-files
// test shows.
TEST_F(LessonFileTest, ABadThirdSegmentTruncatesTheLessonToTwo) {
  QLPE_Lesson lesson;
  NewLesson(&lesson);
  QLPE_Segment* s = LessonPtr(lesson.firstSegment);
  for (int i = 0; i < 2; ++i) {
    QLPE_Segment* n = QLPE_SegmentAlloc();
    QLPE_SegmentInsert(s, n, 1);
    // Inserting links the new segment after s but the test keeps lastSegment up to date itself, so
    // the lesson is consistent before it is written.
    lesson.lastSegment = LessonRef(n);
    s = n;
  }
  AddFilledEvent(s, kKindText, dir_.Str());
  std::string bytes = Bytes(&lesson);
  // The first segment has no events, so the second starts right behind it at 3466 + 538 = 4004.
  // Its next-segment field, 522 bytes in, gives the third segment's offset.
  const size_t third = static_cast<size_t>(I32At(bytes, 3466 + 538 + 522));
  // An event starts with its kind byte, so overwriting the byte at the event's offset changes the
  // kind and nothing else.
  bytes[static_cast<size_t>(I32At(bytes, third + 530))] = 99;  // its event: a kind that does not exist
  QLPE_Lesson back;
  messages_.Clear();
  ASSERT_EQ(LessonReadBytes(bytes, lesson.fileName, &back), 1);
  ASSERT_FALSE(messages_.Texts().empty());
  EXPECT_EQ(messages_.Texts().back(), "The segment 3 was not loaded.\nLesson will be truncated");
  const QLPE_Segment* first = LessonPtr(back.firstSegment);
  ASSERT_NE(LessonPtr(first->next), nullptr);
  EXPECT_EQ(+(LessonPtr(LessonPtr(first->next)->next)), nullptr);
  // After truncation lastSegment must point to the second segment, not to the one that was
  // dropped.
  EXPECT_EQ(+(LessonPtr(back.lastSegment)), +(LessonPtr(first->next)));
  QLPE_LessonFree(&back);
  QLPE_LessonFree(&lesson);
}

TEST_F(LessonFileTest, ParametersAndHeaderFieldsComeBack) {
  QLPE_Lesson lesson;
  NewLesson(&lesson);
  TextCopy(lesson.title, "First flight");
  TextCopy(lesson.databasePath, Path("ndb"));
  TextCopy(lesson.backgroundPath, Path("les/base.lpn"));
  QLPE_LessonParam* p = LessonPtr(lesson.params);
  TextCopy(p[0].name, "ALT"), TextCopy(p[0].value, "10000");
  TextCopy(p[1].name, "NAME"), TextCopy(p[1].description, "trainee"), p[1].type = 1;
  // The count decides how many entries of the parameter array belong to the lesson, so it is set
  // to match the two filled above.
  lesson.paramCount = 2;
  const std::string bytes = Bytes(&lesson);
  // The database path starts at byte 91 of the header. Building the string from a char pointer
  // stops at the terminator, so the rest of the field is not compared. The lesson lies in les/a,
  // two folders below ndb's parent.
  EXPECT_EQ(std::string(bytes.c_str() + 91), "\\..\\..\\ndb");
  QLPE_Lesson back;
  ASSERT_EQ(LessonReadBytes(bytes, lesson.fileName, &back), 1);
  EXPECT_STREQ(back.databasePath, Path("ndb").c_str());
  EXPECT_STREQ(back.backgroundPath, Path("les/base.lpn").c_str());
  ASSERT_EQ(+(back.paramCount), 2);
  EXPECT_STREQ(LessonPtr(back.params)[1].description, "trainee");
  EXPECT_EQ(+(LessonPtr(back.params)[1].type), 1);
  EXPECT_EQ(Bytes(&back), bytes);
  QLPE_LessonFree(&back);
  QLPE_LessonFree(&lesson);
}

// Saving with no lesson open used to do nothing and report success.
TEST_F(LessonFileTest, SavingWithNoLessonOpenFails) {
  QLPE_Lesson lesson;
  NewLesson(&lesson);
  QLPE_Engine.lessonOpen = false;
  messages_.Clear();
  // The refusal comes from the engine's lessonOpen flag and not from the lesson passed, which is
  // complete. It must leave no file behind and say so once.
  EXPECT_EQ(QLPE_LessonSave(&lesson), 0);
  EXPECT_FALSE(std::filesystem::exists(lesson.fileName));
  EXPECT_EQ(messages_.Texts().size(), 1u);
  // The scratch folder's temporary lesson is saved all the same.
  TextCopy(lesson.fileName, Path("scratch/$temp$.lpn"));
  // lessonOpen is still false here: the file name alone makes the difference.
  EXPECT_EQ(QLPE_LessonSave(&lesson), 1);
  EXPECT_TRUE(std::filesystem::exists(lesson.fileName));
  QLPE_LessonFree(&lesson);
}

// A failed save used to leave a half-written file in place of the lesson.
TEST_F(LessonFileTest, AFailedSaveKeepsTheFileThereBefore) {
  QLPE_Lesson lesson;
  NewLesson(&lesson);
  ASSERT_EQ(QLPE_LessonSave(&lesson), 1);
  // The bytes of the first, good save are kept to compare with what is on disk after the failed
  // one.
  const std::string before = dir_.Read("les/a/lesson.lpn");
  QLPE_Event* snap = QLPE_EventAlloc(kKindSnapShot);
  QLPE_Part(snap)->snap.snapshot = 77;  // no such snapshot file: the save fails on the way
  QLPE_SegmentAppendEvent(LessonPtr(lesson.firstSegment), snap);
  messages_.Clear();
  EXPECT_EQ(QLPE_LessonSave(&lesson), 0);
  EXPECT_FALSE(messages_.Texts().empty());
  EXPECT_EQ(dir_.Read("les/a/lesson.lpn"), before);
  // An untitled lesson is not saved without its Save As.
  TextCopy(lesson.fileName, kLessonUntitledName);
  EXPECT_EQ(QLPE_LessonSave(&lesson), 0);
  QLPE_LessonFree(&lesson);
}

// The same target is passed to one load that succeeds and two that fail, and is freed once at the
// end. A failed load must therefore leave it fit to be freed.
TEST_F(LessonFileTest, LoadingThroughTheOpenerIsConfinedAndRecordsTheRecentLesson) {
  QLPE_Lesson lesson;
  NewLesson(&lesson);
  ASSERT_EQ(QLPE_LessonSave(&lesson), 1);
  QLPE_Lesson back;
  ASSERT_EQ(+(QLPE_LessonLoad(lesson.fileName, &back, 1)), 1);
  EXPECT_STREQ(back.fileName, lesson.fileName);
  std::string recent;
  EXPECT_TRUE(QLPE_RecentFileGet(1, &recent));
  EXPECT_EQ(recent, +(lesson.fileName));
  messages_.Clear();
  EXPECT_EQ(+(QLPE_LessonLoad(Path("les/missing.lpn").c_str(), &back, 0)), 0);
  EXPECT_EQ(messages_.Texts().at(0), Path("les/missing.lpn") + " file does not exist");
  // A lesson outside the lesson folders is not opened.
  TempDir elsewhere("elsewhere");
  // The outside file is a byte copy of a lesson that has just loaded, so its place is what gets it
  // refused, not its contents.
  const std::string outside = elsewhere.Write("x.lpn", dir_.Read("les/a/lesson.lpn")).string();
  QLPE_Engine.currentFolder.clear();
  messages_.Clear();
  EXPECT_EQ(+(QLPE_LessonLoad(outside.c_str(), &back, 0)), 0);
  ASSERT_EQ(messages_.Texts().size(), 1u);
  EXPECT_NE(messages_.Texts()[0].find("outside the lesson"), std::string::npos);
  QLPE_LessonFree(&back);
  QLPE_LessonFree(&lesson);
}

// The first call copies the base lesson's first segment in front, under the background label. The
// second call also returns 1 but adds nothing: the same segment is still first and just one
// follows it.
TEST_F(LessonFileTest, TheBackgroundLessonsFirstSegmentGoesAheadOnce) {
  QLPE_Lesson base;
  NewLesson(&base, "les/base.lpn");
  AddFilledEvent(LessonPtr(base.firstSegment), kKindText, dir_.Str());
  ASSERT_EQ(QLPE_LessonSave(&base), 1);
  QLPE_Lesson lesson;
  NewLesson(&lesson);
  TextCopy(lesson.backgroundPath, base.fileName);
  ASSERT_EQ(QLPE_LessonPrependLinkedSegment(&lesson), 1);
  const QLPE_Segment* first = LessonPtr(lesson.firstSegment);
  EXPECT_STREQ(first->label, kLessonBackgroundLabel);
  EXPECT_EQ(+(LessonPtr(first->firstEvent)->kind), kKindText);
  ASSERT_EQ(QLPE_LessonPrependLinkedSegment(&lesson), 1);
  EXPECT_EQ(+(LessonPtr(lesson.firstSegment)), first);
  EXPECT_EQ(+(LessonPtr(LessonPtr(first->next)->next)), nullptr);
  QLPE_LessonFree(&lesson);
  QLPE_LessonFree(&base);
}

// Damaged files: each is refused with a message and nothing loaded.
TEST_F(LessonFileTest, DamagedFilesAreRefusedWithNothingLoaded) {
  QLPE_Lesson lesson;
  NewLesson(&lesson);
  QLPE_Segment* s = LessonPtr(lesson.firstSegment);
  AddFilledEvent(s, kKindHotspot, dir_.Str());
  AddFilledEvent(s, kKindSnapShot, dir_.Str());
  const std::string good = Bytes(&lesson);
  const size_t seg = 3466, ev = seg + 538;
  const size_t hotspotPart = ev + 1049;
  // The snapshot event is found through the hotspot event's next offset, so the test does not
  // depend on how long the hotspot's part is.
  const size_t snap = static_cast<size_t>(I32At(good, ev + 531));
  struct Case {
    // One damage per row: the offset to overwrite, the value to put there and a piece of the
    // message expected. An offset equal to the file's size is already outside. An event linked to
    // itself must be caught, or following the links would never end.
    const char* what;
    size_t at;
    int32_t value;
    const char* message;
  } const cases[] = {
      {"first segment past the end", 645, 1 << 30, "outside"},
      {"first segment inside the header", 645, 12, "outside"},
      {"segment's first event past the end", seg + 530, static_cast<int32_t>(good.size()), "outside"},
      {"event that is its own next", ev + 531, static_cast<int32_t>(ev), "twice"},
      {"event that is its own child", ev + 523, static_cast<int32_t>(ev), "twice"},
      {"negative hotspot point count", hotspotPart + 4, -1, "beyond the format"},
      {"201 hotspot points", hotspotPart + 4, 201, "beyond the format"},
      {"negative snapshot length", snap + 1049 + 8, -5, "beyond the format"},
      {"snapshot length past the end", snap + 1049 + 8, 1 << 30, "beyond the format"},
      {"unknown kind", ev, 0, "unknown kind"},
  };
  for (const Case& c : cases) {
    std::string bytes = good;
    // The kind is a single byte, so this row changes just that byte to 44, and the value in its
    // table row is not used. A four-byte write would also spoil the fields behind it.
    if (c.at == ev) {
      bytes[ev] = static_cast<char>(44);
    } else {
      PutI32(&bytes, c.at, c.value);
    }
    QLPE_Lesson back;
    // The target starts with a different lesson under another name; finding that name afterwards
    // shows that the refused read did not touch it.
    NewLesson(&back, "les/other.lpn");
    messages_.Clear();
    EXPECT_EQ(LessonReadBytes(bytes, Path("les/d.lpn").c_str(), &back), 0) << c.what;
    const auto texts = messages_.Texts();
    bool named = false;
    for (const std::string& t : texts) named |= t.find(c.message) != std::string::npos;
    EXPECT_TRUE(named) << c.what << ": " << ::testing::PrintToString(texts);
    EXPECT_STREQ(back.fileName, Path("les/other.lpn").c_str()) << c.what;  // left as it was
    QLPE_LessonFree(&back);
  }
  // Files cut short anywhere are refused or truncated, never read past.
  for (size_t n : {size_t{5}, size_t{700}, size_t{3464}, seg + 100, ev + 500, good.size() - 3}) {
    QLPE_Lesson back{};
    messages_.Clear();
    const uint8_t ok = LessonReadBytes(good.substr(0, n), Path("les/d.lpn").c_str(), &back);
    EXPECT_EQ(ok, 0) << n;
    EXPECT_FALSE(messages_.Texts().empty()) << n;
    QLPE_LessonFree(&back);
  }
  QLPE_LessonFree(&lesson);
}

TEST_F(LessonFileTest, APathOutsideTheFoldersIsNotOpened) {
  messages_.Clear();
  EXPECT_EQ(QLPE_OpenFile("/etc/passwd", "rb"), nullptr);
  EXPECT_EQ(messages_.Texts().size(), 1u);
  // A cabinet is unpacked first: these are not there.
  EXPECT_EQ(+(QLPE_OpenFile(Path("les/a.cab").c_str(), "rb")), nullptr);
  EXPECT_NE(messages_.Texts().back().find("cabinet"), std::string::npos);
  // The extension is recognised whatever its case.
  EXPECT_EQ(+(QLPE_OpenFile(Path("les/B.CAB").c_str(), "rb")), nullptr);
  EXPECT_NE(messages_.Texts().back().find("cabinet"), std::string::npos);
  // Only a file name's own extension makes a cabinet.
  const size_t before = messages_.Texts().size();
  for (const char* name : {"les/in.txt", "les/x.cabin/in.txt", "les/in.cab.txt"}) {
    dir_.Write(name, "x");
    std::FILE* f = QLPE_OpenFile(Path(name).c_str(), "rb");
    EXPECT_NE(f, nullptr) << name;
    if (f) std::fclose(f);
  }
  // The three opens above must add no message; a count taken before them is used because earlier
  // refusals have already left some.
  EXPECT_EQ(messages_.Texts().size(), before);
  // Record files are appended to; a pipe or a folder of that name is refused at
  // once, not waited on.
  ASSERT_EQ(::mkfifo(Path("les/pipe.txt").c_str(), 0600), 0);
  std::filesystem::create_directories(Path("les/dir.txt"));
  for (const char* mode : {"ab", "wb", "r+b"}) {
    for (const char* name : {"les/pipe.txt", "les/dir.txt"}) {
      std::FILE* f = QLPE_OpenFile(Path(name).c_str(), mode);
      EXPECT_EQ(f, nullptr) << name << " " << mode;
      if (f) std::fclose(f);
    }
  }
  std::FILE* f = QLPE_OpenFile(Path("les/record.txt").c_str(), "ab");
  ASSERT_NE(f, nullptr);
  std::fputs("one\n", f);
  std::fclose(f);
  f = QLPE_OpenFile(Path("les/record.txt").c_str(), "ab");
  ASSERT_NE(f, nullptr);
  // The C standard leaves the starting position of an append stream to the implementation. The
  // opener has to settle it at the end: "one" and its line feed make 4.
  EXPECT_EQ(std::ftell(f), 4) << "an appended file is told at its end";
  std::fputs("two\n", f);
  std::fclose(f);
  std::string text;
  ASSERT_EQ(ReadWholeFile(Path("les/record.txt"), &text), WholeFileResult::kOk);
  EXPECT_EQ(text, "one\ntwo\n");
}

}  // namespace

namespace {

using LessonChainTest = LessonTest;

// Each menu selection takes 5,016 bytes in memory for 12 in the file: a long
// chain of them used to be read whole.
TEST_F(LessonChainTest, AMenuOfMoreSelectionsThanAMenuHoldsIsRefused) {
  QLPE_Lesson lesson;
  NewLesson(&lesson);
  QLPE_Event* menu = QLPE_EventAlloc(kKindMenu);
  QLPE_SegmentAppendEvent(LessonPtr(lesson.firstSegment), menu);
  // The menu is written with no selections, and the loop below adds the chain by hand, so that the
  // count can go beyond the limit without building it in memory.
  const std::string good = Bytes(&lesson);
  for (int selections : {1000, 1001}) {
    std::string bytes = good;
    // The menu event starts at 3466 + 538 = 4004 and its part 1,049 bytes later at 5053. The
    // offset of the first selection is 647 bytes into the part, at 5700, and is pointed at the end
    // of the file, where the chain is appended.
    PutI32(&bytes, 3466 + 538 + 1049 + 647, static_cast<int32_t>(bytes.size()));
    for (int i = 0; i < selections; ++i) {
      // Each record is three four-byte values, the last being the offset of the next one. As the
      // record starts at the present size, the next begins 12 bytes on; the last record gets 0 to
      // end the chain.
      const int32_t next = i + 1 < selections ? static_cast<int32_t>(bytes.size() + 12) : 0;
      bytes += I32(0) + I32(0) + I32(next);
    }
    QLPE_Lesson back;
    messages_.Clear();
    const uint8_t ok = LessonReadBytes(bytes, lesson.fileName, &back);
    // 1,000 selections is the largest chain accepted; one more refuses the lesson.
    EXPECT_EQ(ok, selections <= 1000 ? 1 : 0) << selections;
    if (!ok) {
      ASSERT_FALSE(messages_.Texts().empty());
      EXPECT_NE(messages_.Texts()[0].find("beyond the format"), std::string::npos);
    }
    QLPE_LessonFree(&back);
  }
  QLPE_LessonFree(&lesson);
}

}  // namespace
