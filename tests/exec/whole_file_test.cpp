/*
 * Checks the ways of opening a file against real files, folders, pipes and links in a temporary
 * directory. The tables list a name, the expected result and the expected content, and each row
 * goes through the string reader, the byte reader and the stream or descriptor opener, which must
 * agree. Outputs start with stale values, so a row also shows that a refused file leaves the
 * buffer empty and that the result is really written.
 */
#include "exec/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

TEST(WholeFile, OpensOnlyRegularFilesAndSaysWhyNot) {
  TempDir dir("whole-file");
  // The length is given because the text contains a zero byte, at which a plain literal would end.
  // The CR LF shows that line ends are not translated.
  const std::string bytes("a\0b\r\nlast", 9);
  dir.Write("file", bytes);
  dir.Write("empty", "");
  dir.Write("folder/inside", "x");
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);

  struct Case {
    const char* name;
    WholeFileResult result;
    std::string content;
  };
  // A path that goes through a regular file, such as "file/below", counts as missing, just like a
  // name that does not exist.
  const Case cases[] = {
      {"file", WholeFileResult::kOk, bytes},
      {"empty", WholeFileResult::kOk, ""},
      {"folder", WholeFileResult::kFolder, ""},
      {"pipe", WholeFileResult::kNotRegular, ""},  // returns at once: nothing waits for a writer
      {"missing", WholeFileResult::kMissing, ""},
      {"file/below", WholeFileResult::kMissing, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = "stale";
    EXPECT_EQ(ReadWholeFile((dir / c.name).string(), &text), c.result);
    EXPECT_EQ(text, c.content);
    std::vector<unsigned char> raw{1, 2, 3};
    EXPECT_EQ(ReadWholeFile((dir / c.name).string(), &raw), c.result);
    EXPECT_EQ(std::string(raw.begin(), raw.end()), c.content);
    // The same file as a stream.
    WholeFileResult result = WholeFileResult::kUnreadable;
    FILE* f = OpenRegularFile((dir / c.name).string(), &result);
    EXPECT_EQ(result, c.result);
    ASSERT_EQ(f != nullptr, c.result == WholeFileResult::kOk);
    if (f) {
      std::string streamed;
      // The character is kept as an int, because EOF could not be told from a data byte in a char.
      for (int ch = std::fgetc(f); ch != EOF; ch = std::fgetc(f)) streamed.push_back(static_cast<char>(ch));
      EXPECT_EQ(streamed, c.content);
      std::fclose(f);
    }
  }
}

// Appending (a report beside a lesson's snapshot): made when missing, added
// to when there, never through a link or into a pipe or folder.
TEST(WholeFile, AppendingTakesOnlyARegularFileOfItsOwnName) {
  TempDir dir("whole-file-append");
  dir.Write("report", "one\n");
  dir.Write("target", "kept\n");
  dir.Write("folder/inside", "x");
  ASSERT_EQ(symlink((dir / "target").c_str(), (dir / "link").c_str()), 0);
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  struct Case {
    const char* name;
    WholeFileResult result;
    std::string after;
  };
  const Case cases[] = {
      {"report", WholeFileResult::kOk, "one\ntwo\n"}, {"new", WholeFileResult::kOk, "two\n"},
      {"link", WholeFileResult::kNotRegular, ""},     {"pipe", WholeFileResult::kNotRegular, ""},
      {"folder", WholeFileResult::kFolder, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WholeFileResult result = WholeFileResult::kUnreadable;
    FILE* f = OpenRegularFileForAppend((dir / c.name).string(), &result);
    EXPECT_EQ(result, c.result);
    ASSERT_EQ(f != nullptr, c.result == WholeFileResult::kOk);
    // Refused names have no content to compare, so their rows end here.
    if (!f) continue;
    std::fputs("two\n", f);
    std::fclose(f);
    EXPECT_EQ(dir.Read(c.name), c.after);
  }
  // Confirms that the refused link did not let the new line through to its target.
  EXPECT_EQ(dir.Read("target"), "kept\n");
}

// Every way of opening takes the same folder rule, and it is tested before the
// file is: a pipe outside is refused as outside, not waited on.
TEST(WholeFile, AFolderKeepsEveryWayOfOpeningInsideIt) {
  namespace fs = std::filesystem;
  // Built apart from the second directory, so that links from data lead to a place that is really
  // outside it.
  TempDir outside("whole-file-out");
  outside.Write("secret.cfg", "secret");
  ASSERT_EQ(mkfifo((outside / "pipe").c_str(), 0600), 0);
  TempDir dir("whole-file");
  dir.Write("data/own.cfg", "own");
  dir.Write("data/sub/deep.cfg", "deep");
  dir.Write("beside.cfg", "beside");
  fs::create_symlink(outside / "secret.cfg", dir / "data/link.cfg");
  fs::create_symlink(outside / "pipe", dir / "data/pipe");
  // The relative target is resolved from the link's own folder, data, and so ends at
  // data/sub/deep.cfg.
  fs::create_symlink("sub/deep.cfg", dir / "data/alias.cfg");
  const std::string data = (dir / "data").string();

  const struct {
    const char* name;
    WholeFileResult result;
    const char* content;
  } cases[] = {
      {"own.cfg", WholeFileResult::kOk, "own"},
      {"sub/deep.cfg", WholeFileResult::kOk, "deep"},
      {"alias.cfg", WholeFileResult::kOk, "deep"},  // a link that stays inside
      {"../beside.cfg", WholeFileResult::kOutsideFolder, ""},
      {"link.cfg", WholeFileResult::kOutsideFolder, ""},
      {"pipe", WholeFileResult::kOutsideFolder, ""},
      {"missing.cfg", WholeFileResult::kMissing, ""},
  };
  // The rule concerns where a path ends, not how it is written: a link that stays inside opens,
  // while "../beside.cfg" and links leading out are refused. A missing name inside the folder is
  // still reported as missing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = data + "/" + c.name;
    std::string text = "stale";
    // SIZE_MAX leaves the size unlimited, so only the folder can cause a refusal here.
    EXPECT_EQ(ReadWholeFile(path, &text, SIZE_MAX, data), c.result);
    EXPECT_EQ(text, c.content);
    std::vector<unsigned char> raw{1};
    EXPECT_EQ(ReadWholeFile(path, &raw, SIZE_MAX, data), c.result);
    WholeFileResult result = WholeFileResult::kUnreadable;
    FILE* f = OpenRegularFile(path, &result, data);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(f != nullptr, c.result == WholeFileResult::kOk);
    if (f) std::fclose(f);
    uintmax_t size = 0;
    // The descriptor belongs to the caller, who closes it. The size is checked only after a
    // success.
    const int fd = OpenRegularDescriptor(path, &result, &size, data);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(fd >= 0, c.result == WholeFileResult::kOk);
    if (fd >= 0) {
      EXPECT_EQ(size, std::string(c.content).size());
      ::close(fd);
    }
  }
  // Without a folder the caller's path is taken as it is.
  std::string text;
  // The same link that was refused above is followed when no folder is named.
  EXPECT_EQ(ReadWholeFile(data + "/link.cfg", &text), WholeFileResult::kOk);
  EXPECT_EQ(text, "secret");
}

TEST(WholeFile, LimitAndProblemTexts) {
  TempDir dir("whole-file");
  dir.Write("five", "12345");
  std::string text;
  // The limit is inclusive: five bytes pass with a limit of 5 and fail with 4. The failing call
  // also empties the text that the first one filled.
  EXPECT_EQ(ReadWholeFile((dir / "five").string(), &text, 5), WholeFileResult::kOk);
  EXPECT_EQ(ReadWholeFile((dir / "five").string(), &text, 4), WholeFileResult::kTooLarge);
  EXPECT_TRUE(text.empty());

  EXPECT_STREQ(WholeFileProblem(WholeFileResult::kOk), "");
  EXPECT_STREQ(WholeFileProblem(WholeFileResult::kFolder), "it is a folder");
  EXPECT_STREQ(WholeFileProblem(WholeFileResult::kNotRegular), "it is not a regular file");
  EXPECT_STREQ(WholeFileProblem(WholeFileResult::kUnreadable), "it cannot be read");
  EXPECT_STREQ(WholeFileProblem(WholeFileResult::kOutsideFolder), "it lies outside its folder");
}

}  // namespace
