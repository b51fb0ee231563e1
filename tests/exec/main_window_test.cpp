/*
 * Checks message boxes through MessageCapture, which collects them and can pretend that no main
 * window exists. Without that window nothing is shown and the call returns 0.
 */
#include "exec/main_window.h"

#include <gtest/gtest.h>

#include "support/message_capture.h"

namespace {

TEST(MainWindowBoxes, ShownOnlyWhileAMainWindowExists) {
  {
    // Confined to a block so that this capture is gone before the next one is set up.
    MessageCapture capture(IDOK, /*withMainWindow=*/false);
    EXPECT_EQ(XEQMessageBox("Unable to load", "Error", MB_OK), 0);
    EXPECT_TRUE(capture.Messages().empty());
  }
  MessageCapture capture(IDYES);
  EXPECT_EQ(XEQMessageBox("Quit?", "Tarven", MB_YESNO), IDYES);
  ASSERT_EQ(capture.Messages().size(), 1u);
  EXPECT_TRUE(capture.Messages()[0].hadOwner);
  // The caller asked only for MB_YESNO; the system-modal style is added on the way.
  EXPECT_TRUE(capture.Messages()[0].style & MB_SYSTEMMODAL);
}

TEST(MainWindowBoxes, TheLibrarysReportsAreInformationBoxesOfTheMainWindow) {
  {
    MessageCapture capture(IDOK, /*withMainWindow=*/false);
    XEQlibraryReport("LFI : Every curve needs two points or more", "Interpolation Table");
    EXPECT_TRUE(capture.Messages().empty());
  }
  MessageCapture capture;
  XEQlibraryReport("LFI : Every curve needs two points or more", "Interpolation Table");
  ASSERT_EQ(capture.Messages().size(), 1u);
  EXPECT_EQ(capture.Messages()[0].caption, "Interpolation Table");
  EXPECT_TRUE(capture.Messages()[0].hadOwner);
  EXPECT_EQ(capture.Messages()[0].style, MB_OK | MB_ICONINFORMATION | MB_SYSTEMMODAL);
}

}  // namespace
