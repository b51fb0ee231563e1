// Draw objects by panel and object name: file name, path in the panel
// folder, size.
#include <cstring>
#include <string>

#include "support/temp_dir.h"
#include "windows/yrda/core/panel_sort.h"
#include "windows/yrda/draw/draw_objects.h"
#include "yrda_fixture.h"

namespace {

// Checks how a panel name and an object name lead to a draw object's file name, full path and
// size. The fixture fills four objects by hand, points the settings at a temporary folder and
// writes one real file into it. The tests then call the lookups and compare both the 1 or 0 they
// return and what is left in the caller's buffer, since a failed call may leave that buffer alone
// or empty it.
class DrawObjects : public YrdaTest {
 protected:
  void SetUp() override {
    YrdaTest::SetUp();
    YRDA_PANEL* top = NewTop();
    AddChildren(top, {"CDUL"});
    YRDAsortPanels();
    YRDA_PANEL* cdu = Child(top, "CDUL");
    // Names differing only in case: the first in the array is found.
    cdu->drawObjects = YRDAdrawObjectArrayAlloc(4);
    cdu->drawObjectCount = 4;
    Object(cdu->drawObjects[0], "SCREEN", "Pics\\Screen.bmp", {240, 180});
    Object(cdu->drawObjects[1], "screen", "other.bmp", {1, 1});
    Object(cdu->drawObjects[2], "NOFILE", "", {0, 0});
    // Climbs out of the panel folder, so its path is refused while its file name can still be
    // read.
    Object(cdu->drawObjects[3], "OUTSIDE", "../secret.bmp", {0, 0});
    YRDASettings.SetFolder(folder.Str().c_str());
    // Written in upper case on purpose: the object says "Pics\Screen.bmp", so the path lookup has
    // to find the existing letter case.
    folder.Write("PICS/SCREEN.BMP", "BM");
  }
  static void Object(YRDA_DRAWOBJECT& o, const char* name, const char* file, YRDA_SIZE size) {
    TextCopy(o.name, name);
    TextCopy(o.file, file);
    o.sizeCurrent = size;
    // Half the current size, 120 x 90 for SCREEN, so a lookup that returned the wrong one of the
    // two would show.
    o.sizeDesign = {size.width / 2, size.height / 2};
  }
  TempDir folder{"draw_objects"};
};

TEST_F(DrawObjects, FileAndSizeComeFromTheFirstObjectOfTheName) {
  char file[64] = "";
  EXPECT_EQ(YRDAdrawObjectGetFile("cdul", "Screen", file, sizeof file), 1);
  EXPECT_STREQ(file, "Pics\\Screen.bmp");
  YRDA_SIZE size{-1, -1};
  EXPECT_EQ(YRDAdrawObjectGetSize("CDUL", "screen", &size), 1);
  EXPECT_EQ(size.width, 240);  // the current size, not the design size
  EXPECT_EQ(size.height, 180);
}

TEST_F(DrawObjects, ThePathIsThePanelFolderJoinedAsPanelFilePathsAre) {
  char path[512] = "";
  ASSERT_EQ(YRDAdrawObjectGetPath("CDUL", "SCREEN", path, sizeof path), 1);
  // '\' read as '/', each folder and file in the letter case it exists in.
  EXPECT_EQ(std::string(path), (folder / "PICS" / "SCREEN.BMP").string());
}

TEST_F(DrawObjects, ObjectsNotFoundOrWithoutAFileInThePanelFolderGiveNothing) {
  struct Case {
    const char* panel;
    const char* object;
    bool hasFile;
  } cases[] = {{"NOPE", "SCREEN", false},  {"CDUL", "NOPE", false},  {"CDUL", nullptr, false},
               {nullptr, "SCREEN", false}, {"CDUL", "NOFILE", true}, {"CDUL", "OUTSIDE", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.panel ? c.panel : "null") + "/" + (c.object ? c.object : "null"));
    // Filled anew for each case, and the path is asked for first, because the file name lookup may
    // overwrite "keep" with an empty name or "../secret.bmp".
    char buffer[64] = "keep";
    EXPECT_EQ(YRDAdrawObjectGetPath(c.panel, c.object, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "keep");
    EXPECT_EQ(YRDAdrawObjectGetFile(c.panel, c.object, buffer, sizeof buffer), c.hasFile ? 1 : 0);
    YRDA_SIZE size{7, 7};
    EXPECT_EQ(YRDAdrawObjectGetSize(c.panel, c.object, &size), c.hasFile ? 1 : 0);
    if (!c.hasFile) {
      EXPECT_EQ(size.width, 7);
    }
  }
}

TEST_F(DrawObjects, ANameThatDoesNotFitIsNotCut) {
  // "Pics\Screen.bmp" is 15 characters: 16 bytes hold it, 15 do not.
  char file[24];
  // The filler shows how far a call writes: byte 15 must still be 'x' after a call given 15 bytes.
  std::memset(file, 'x', sizeof file);
  EXPECT_EQ(YRDAdrawObjectGetFile("CDUL", "SCREEN", file, 15), 0);
  EXPECT_EQ(file[0], '\0');
  EXPECT_EQ(file[15], 'x');
  EXPECT_EQ(YRDAdrawObjectGetFile("CDUL", "SCREEN", file, 16), 1);
  EXPECT_STREQ(file, "Pics\\Screen.bmp");
  char path[8] = "keep";
  // A path that does not fit empties the buffer, unlike an object not found, which leaves it as it
  // was.
  EXPECT_EQ(YRDAdrawObjectGetPath("CDUL", "SCREEN", path, sizeof path), 0);
  EXPECT_EQ(path[0], '\0');
  EXPECT_EQ(YRDAdrawObjectGetPath("CDUL", "SCREEN", nullptr, 0), 0);
}

}  // namespace
