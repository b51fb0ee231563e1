#include "exec/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

TEST(WholeFile, OpensOnlyRegularFilesAndSaysWhyNot) {
  TempDir dir("whole-file");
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
      for (int ch = std::fgetc(f); ch != EOF; ch = std::fgetc(f)) streamed.push_back(static_cast<char>(ch));
      EXPECT_EQ(streamed, c.content);
      std::fclose(f);
    }
  }
}

TEST(WholeFile, LimitAndProblemTexts) {
  TempDir dir("whole-file");
  dir.Write("five", "12345");
  std::string text;
  EXPECT_EQ(ReadWholeFile((dir / "five").string(), &text, 5), WholeFileResult::kOk);
  EXPECT_EQ(ReadWholeFile((dir / "five").string(), &text, 4), WholeFileResult::kTooLarge);
  EXPECT_TRUE(text.empty());

  EXPECT_STREQ(WholeFileProblem(WholeFileResult::kOk), "");
  EXPECT_STREQ(WholeFileProblem(WholeFileResult::kFolder), "it is a folder");
  EXPECT_STREQ(WholeFileProblem(WholeFileResult::kNotRegular), "it is not a regular file");
  EXPECT_STREQ(WholeFileProblem(WholeFileResult::kUnreadable), "it cannot be read");
}

}  // namespace
