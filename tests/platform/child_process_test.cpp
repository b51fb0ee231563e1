// The station's external program: started without waiting for it, with an
// empty standard input, a failed start reported afterwards.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "exec/whole_file.h"
#include "platform/child_process.h"
#include "support/temp_dir.h"

namespace {

// Polls as the frames do, each poll letting the event loop run once.
bool Eventually(const std::function<bool()>& done) {
  for (int i = 0; i < 100000; ++i) {
    if (done()) return true;
    QCoreApplication::processEvents();
  }
  return done();
}

TEST(PlatformChildProcess, ALaunchedProgramReadsNoInputAndAFailedStartIsToldOnce) {
  TempDir dir;
  const std::string script = dir.Str() + "/tool";
  const std::string marker = dir.Str() + "/read";
  // Reads a line: with the trainer's own input it could wait for ever.
  dir.Write("tool", "#!/bin/sh\nread line\necho \"$?\" > '" + marker + "'\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  PlatformChildProcess program;
  ASSERT_TRUE(program.Launch(script));
  std::string text;
  ASSERT_TRUE(Eventually([&] { return !program.Running(); }));
  ASSERT_EQ(ReadWholeFile(marker, &text), WholeFileResult::kOk);
  EXPECT_EQ(text, "1\n");  // end of input at once
  std::string why;
  EXPECT_FALSE(program.StartFailed(&why));

  // A file that is no program: the launch itself succeeds, the failure comes after.
  dir.Write("plain", "not a program\n");
  ASSERT_TRUE(program.Launch(dir.Str() + "/plain"));
  ASSERT_TRUE(Eventually([&] { return program.StartFailed(&why); }));
  EXPECT_FALSE(why.empty());
  EXPECT_FALSE(program.StartFailed(&why));
  EXPECT_FALSE(program.Running());
}

}  // namespace
