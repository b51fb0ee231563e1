/*
 * Loads recording driver libraries in each mode and checks which library is called, in what order,
 * and what a failed load leaves behind. Calls(false) gives the log of the GDI library and
 * Calls(true) that of the OpenGL one; reading a log also empties it, so a later check sees just
 * the newer calls. The text scale serves as a probe of global state: set before a load, it shows
 * afterwards whether the load reset it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "build_paths.h"
#include "gfx/qsd.h"
#include "recording_driver.h"
#include "support/message_capture.h"
#include "support/test_gui.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(Loader, GdiModeLoadsOnlyTheGdiLibraryWithStartEntriesFirst) {
  RecordingDriver rec;
  ASSERT_EQ(rec.Load(1), 1);
  EXPECT_TRUE(QSDdriverLoaded());
  EXPECT_STREQ(QSDloadProblem(), "");
  EXPECT_THAT(rec.Calls(false), ElementsAre("setPixelFormat(1)", "inst((nil))"));
  EXPECT_THAT(rec.Calls(true), IsEmpty());
}

TEST(Loader, OpenGlModeHandsTheTestResultToThePixelFormat) {
  RecordingDriver rec;
  rec.SetOglTest(7);
  ASSERT_EQ(rec.Load(0), 1);
  // The 7 from the test must arrive unchanged as the pixel format, and the test has to run before
  // the other two entries.
  EXPECT_THAT(rec.Calls(true), ElementsAre("oglTest((nil), (nil))", "setPixelFormat(7)", "inst((nil))"));
  EXPECT_THAT(rec.Calls(false), IsEmpty());
  QSDcreateView(nullptr, "V", 0, 0, 10, 10);
  EXPECT_THAT(rec.Calls(true), ElementsAre("createView((nil), V, 0, 0, 10, 10)"));
}

TEST(Loader, FailedOpenGlTestFallsBackToGdi) {
  RecordingDriver rec;
  rec.SetOglTest(0);
  ASSERT_EQ(rec.Load(0), 1);
  // A result of 0 stops the OpenGL library after its test; the GDI one is then started as in mode
  // 1.
  EXPECT_THAT(rec.Calls(true), ElementsAre("oglTest((nil), (nil))"));
  EXPECT_THAT(rec.Calls(false), ElementsAre("setPixelFormat(1)", "inst((nil))"));
}

TEST(Loader, ViewportModeTakesTheThreeViewEntriesFromTheViewportOperations) {
  RecordingDriver rec;
  ASSERT_EQ(rec.Load(7), 1);
  QSDcreateView(nullptr, "V", 1, 2, 30, 40);
  QSDsetView("V", 1.0, 1.0);
  QSDdrawView();
  QSDpenColor(3);
  // Only the view calls change their target: penColor still arrives under its usual name, and no
  // OpenGL test is run.
  EXPECT_THAT(rec.Calls(true),
              ElementsAre("setPixelFormat(0)", "inst((nil))", "createViewport((nil), V, 1, 2, 30, 40)",
                          "setViewport(V, 1, 1)", "drawViewport()", "penColor(3)"));
}

TEST(Loader, InvalidModeShowsTheMessagePostsQuitAndStillResetsTheState) {
  ASSERT_TRUE(TestGuiForProgram());
  RecordingDriver rec;
  MessageCapture boxes;
  QSDsetTextScale(3.0, 3.0);
  EXPECT_EQ(rec.Load(3), 0);
  ASSERT_EQ(boxes.Messages().size(), 1u);
  EXPECT_EQ(boxes.Messages()[0].text, "No valid QSD mode was chosen!  The program will now terminate.");
  EXPECT_EQ(boxes.Messages()[0].caption, "UNRECOVERABLE ERROR");
  EXPECT_FALSE(boxes.Messages()[0].hadOwner);
  // The height is 180 times the scale, so a scale left at 3 would give 540.
  EXPECT_DOUBLE_EQ(QSDtextHeight(1.0), 180.0);  // text scale back to 1
  EXPECT_EQ(PlatformRunEventLoop(), 1);         // the posted quit ends the loop at once
}

TEST(Loader, MissingLibraryFailsWithoutResettingTheState) {
  RecordingDriver rec("/nonexistent-folder");
  QSDsetTextScale(2.0, 2.0);
  EXPECT_EQ(rec.Load(1), 0);
  EXPECT_FALSE(QSDdriverLoaded());
  // Why, for the start-up's message: the file looked for and where.
  EXPECT_THAT(QSDloadProblem(),
              HasSubstr("the graphics driver /nonexistent-folder/libqsdgdi.so cannot be loaded: "));
  // 360 is 180 times the scale of 2 set above, so the failed load has left it alone. The scale is
  // global and is put back for later tests.
  EXPECT_DOUBLE_EQ(QSDtextHeight(1.0), 360.0);
  QSDsetTextScale(1.0, 1.0);
  // Calls without a driver draw nothing and do not crash.
  QSDline(0, 0, 10, 10);
  EXPECT_EQ(QSDsetView("V", 0, 0), 0);
}

TEST(Loader, LibraryMissingAnEntryIsRefusedAndNamed) {
  RecordingDriver rec(QSD_REC_BROKEN_FOLDER);
  ReportCapture reports;
  EXPECT_EQ(rec.Load(1), 0);
  EXPECT_FALSE(QSDdriverLoaded());
  EXPECT_STREQ(QSDloadProblem(), "the graphics driver has not every entry it needs.");
  // The problem text stays general; the name of the absent entry appears in the report alone.
  ASSERT_EQ(reports.reports.size(), 1u);
  EXPECT_THAT(reports.reports[0], HasSubstr("QGDIpoly"));
  QSDline(0, 0, 10, 10);  // the inert table is in place
}

TEST(Loader, FolderFormJoinsFolderSeparatorAndLibraryName) {
  EXPECT_STREQ(QSDlibraryFileName("qsdgdi.dll"), "libqsdgdi.so");
  EXPECT_STREQ(QSDlibraryFileName("qsdgl.dll"), "libqsdgl.so");
  RecordingDriver rec;
  EXPECT_EQ(rec.Load(1), 1);
  QSDunloadDriver();
  ReportCapture reports;
  const std::string longFolder(300, 'x');
  // 300 characters exceed the limit before the separator and file name are even added, so the load
  // is refused with one report.
  EXPECT_EQ(QSDloadDriverFrom(nullptr, nullptr, 1, longFolder.c_str()), 0);
  EXPECT_THAT(reports.reports, ElementsAre(HasSubstr("longer than 255")));
}
