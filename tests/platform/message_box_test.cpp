#include "platform/message_box.h"

#include <gtest/gtest.h>

#include "support/message_capture.h"

namespace {

TEST(PlatformMessageBox, CaptureRecordsExactTextsAndAnswers) {
  MessageCapture capture(IDNO);
  int owner = 0;
  EXPECT_EQ(
      PlatformMessageBox(&owner, "Are you sure you want to exit?", "Tarven", MB_YESNO | MB_ICONQUESTION),
      IDNO);
  EXPECT_EQ(PlatformMessageBox(nullptr, nullptr, nullptr, MB_OK), IDNO);
  ASSERT_EQ(capture.Messages().size(), 2u);
  EXPECT_EQ(capture.Messages()[0].text, "Are you sure you want to exit?");
  EXPECT_EQ(capture.Messages()[0].caption, "Tarven");
  EXPECT_EQ(capture.Messages()[0].style, MB_YESNO | MB_ICONQUESTION);
  EXPECT_TRUE(capture.Messages()[0].hadOwner);
  EXPECT_FALSE(capture.Messages()[1].hadOwner);

  {
    MessageCapture inner(IDOK);
    PlatformMessageBox(nullptr, "inner", "c", MB_OK);
    EXPECT_EQ(inner.Texts(), std::vector<std::string>{"inner"});
  }
  PlatformMessageBox(nullptr, "outer again", "c", MB_OK);
  EXPECT_EQ(capture.Messages().back().text, "outer again");
}

TEST(PlatformMessageBox, WithoutAWindowTheDefaultWritesToStderrAndAnswersYesOrOk) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(PlatformMessageBox(nullptr, "LFIgety Called with a NULL pointer", "Error", MB_OK), IDOK);
  EXPECT_EQ(PlatformMessageBox(nullptr, "Quit?", "Q", MB_YESNO), IDYES);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Error: LFIgety Called with a NULL pointer"), std::string::npos);
  EXPECT_NE(err.find("Q: Quit?"), std::string::npos);
}

}  // namespace
