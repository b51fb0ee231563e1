// The file writer: a write that fails part-way leaves the target as it was,
// and a new file never takes an existing file's place.
#include "exec/file_write.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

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

// With no file descriptor to spare, the temporary file cannot be made: the
// existing file keeps every byte (it is never opened for writing first).
TEST(FileWrite, AFailedTemporaryFileLeavesTheTargetAsItWas) {
  TempDir dir("write");
  const std::string target = (dir / "route.rte").string();
  ASSERT_EQ(WriteFileReplacing(target, "the saved route"), FileWriteResult::kOk);

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit low = saved;
  low.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  std::vector<int> taken;
  for (int fd = dup(0); fd >= 0; fd = dup(0)) taken.push_back(fd);
  const FileWriteResult r = WriteFileReplacing(target, "");
  for (int fd : taken) close(fd);
  setrlimit(RLIMIT_NOFILE, &saved);

  EXPECT_EQ(r, FileWriteResult::kNoTemporary);
  EXPECT_EQ(dir.Read("route.rte"), "the saved route");
}

}  // namespace
