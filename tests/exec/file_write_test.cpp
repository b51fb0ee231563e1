// The file writer: a write that fails part-way leaves the target as it was,
// and a new file never takes an existing file's place.
#include "exec/file_write.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

TEST(FileWrite, ReplacesWholeAndNewFilesNeverReplace) {
  TempDir dir("write");
  const std::string target = (dir / "route.rte").string();
  EXPECT_EQ(WriteFileReplacing(target, "first"), FileWriteResult::kOk);
  EXPECT_EQ(dir.Read("route.rte"), "first");
  EXPECT_EQ(WriteFileReplacing(target, "second"), FileWriteResult::kOk);
  EXPECT_EQ(dir.Read("route.rte"), "second");

  EXPECT_EQ(WriteNewFile(target, "third"), FileWriteResult::kExists);
  EXPECT_EQ(dir.Read("route.rte"), "second");
  dir.Write("link-target", "kept");
  std::filesystem::create_symlink(dir / "link-target", dir / "link.rte");
  EXPECT_EQ(WriteNewFile((dir / "link.rte").string(), "over"), FileWriteResult::kExists);
  EXPECT_EQ(dir.Read("link-target"), "kept");
  EXPECT_EQ(WriteNewFile((dir / "new.rte").string(), "new"), FileWriteResult::kOk);
  EXPECT_EQ(dir.Read("new.rte"), "new");
  EXPECT_EQ(WriteNewFile((dir / "missing" / "new.rte").string(), "x"), FileWriteResult::kNoTemporary);

  // Nothing but the files themselves is left in the folder.
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
    EXPECT_NE(e.path().filename().string().substr(0, 2), ".~");
    ++entries;
  }
  EXPECT_EQ(entries, 4);
}

// A write that fails part-way (here: the file-size limit) leaves the
// existing file with every byte: it is never opened for writing itself.
TEST(FileWrite, AFailedWriteLeavesTheTargetAsItWas) {
  TempDir dir("write");
  const std::string target = (dir / "route.rte").string();
  ASSERT_EQ(WriteFileReplacing(target, "the saved route"), FileWriteResult::kOk);

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit low = saved;
  low.rlim_cur = 8;
  void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
  const FileWriteResult r = WriteFileReplacing(target, "a replacement longer than the limit");
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);

  EXPECT_EQ(r, FileWriteResult::kWriteFailed);
  EXPECT_EQ(dir.Read("route.rte"), "the saved route");
  for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
    EXPECT_EQ(e.path().filename().string(), "route.rte") << "the temporary file is removed";
}

}  // namespace
