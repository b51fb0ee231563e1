// Identity files, the text utilities and the magnetic-variation grid.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "build_paths.h"
#include "ndb/identity.h"
#include "ndb/magvar.h"
#include "ndb_dirs.h"
#include "ndb_fixture.h"
#include "support/message_capture.h"
#include "support/temp_dir.h"

namespace {

using Identity = NdbTest;

TEST_F(Identity, ConfigFileAndItsFallback) {
  ScratchDb dir("config");
  db.currentDir = dir.Path();
  dir.Write(
      "config.ndb",
      "@NDB_IDENT=ABCDEFGHIJKLMNOPQRST\r\n@CYCLE1_DATE=C1\n@CYCLE2_DATE=C2\n@USING_CYCLE=7\nno setting\n"
      "@USING_VENDER=U\n@using_cycle=1\n");
  dir.Write("ndbgen.cfg", "@NDB_IDENT=FALLBACK\n@USING_CYCLE=2\n");
  EXPECT_EQ(NDBreadConfig(), 0);
  EXPECT_STREQ(db.ident, "ABCDEFGHIJKLMNO");
  EXPECT_STREQ(db.cycle1Date, "C1");
  EXPECT_EQ(db.activeCycle, 3);
  EXPECT_EQ(db.vendor, 'U');
  EXPECT_EQ(db.identityRead, 1);
  EXPECT_EQ(db.previousDir, dir.Path());

  dir.Remove("config.ndb");
  EXPECT_EQ(NDBreadConfig(), 0);
  EXPECT_STREQ(db.ident, "FALLBACK");
  EXPECT_EQ(db.activeCycle, 2);
  EXPECT_STREQ(db.cycle1Date, "C1");  // absent values keep what they held

  dir.Remove("ndbgen.cfg");
  db.identityRead = 0;
  EXPECT_EQ(NDBreadConfig(), 1);
  EXPECT_EQ(db.identityRead, 0);
}

TEST_F(Identity, AFolderWhereTheConfigFileShouldBeIsNoConfigFile) {
  ScratchDb dir("folder");
  db.currentDir = dir.Path();
  dir.Remove("config.ndb");
  std::filesystem::create_directories(dir.File("config.ndb") + "/inside");
  dir.Write("ndbgen.cfg", "@NDB_IDENT=FALLBACK\n");
  EXPECT_EQ(NDBreadConfig(), 0);
  EXPECT_STREQ(db.ident, "FALLBACK");

  dir.Remove("ndbgen.cfg");
  std::filesystem::create_directories(dir.File("ndbgen.cfg"));
  db.identityRead = 0;
  EXPECT_EQ(NDBreadConfig(), 1);
  EXPECT_EQ(db.identityRead, 0);
  EXPECT_FALSE(NDBsameIdent(dir.Path().c_str(), dir.Path().c_str()));
}

TEST_F(Identity, SameIdentNeedsAnIdentityInBoth) {
  ScratchDb a("a"), b("b");
  EXPECT_TRUE(NDBsameIdent(a.Path().c_str(), b.Path().c_str()));
  b.Replace("config.ndb", "TVSAMPLE2612", "TVOTHER");
  EXPECT_FALSE(NDBsameIdent(a.Path().c_str(), b.Path().c_str()));
  // Two databases without an identity are not known to be one.
  a.Write("config.ndb", "@CYCLE1_DATE=X\n");
  b.Write("config.ndb", "@CYCLE1_DATE=X\n");
  EXPECT_FALSE(NDBsameIdent(a.Path().c_str(), b.Path().c_str()));
  b.Remove("config.ndb");
  EXPECT_FALSE(NDBsameIdent(TARVEN_SAMPLE_NDB, b.Path().c_str()));
}

TEST_F(Identity, RegionTexts) {
  struct Case {
    char vendor;
    const char* region;
    const char* text;
  } cases[] = {{'U', "K2A", "K2A"},  {'A', "EGL", "EGL"},  {'J', "K2", "USA"},   {'J', "CZ", "CAN"},
               {'J', "EG", "UNIKM"}, {'J', "LF", "FRANE"}, {'J', "ET", "GERMY"}, {'J', "RJ", "JAPAN"},
               {'J', "YM", "AUSTA"}, {'J', "ZB", "CHINA"}, {'J', "QQ", "?????"}, {'J', "e1", "?????"}};
  for (const Case& c : cases) {
    db.vendor = c.vendor;
    char out[8] = "junk";
    NDBregionText(c.region, out);
    EXPECT_STREQ(out, c.text) << c.vendor << " " << c.region;
  }
  char out[8] = "junk";
  NDBregionText(nullptr, out);
  EXPECT_STREQ(out, "");
}

TEST_F(Identity, TextUtilities) {
  char line[] = "text\r\n";
  NDBstripNewline(line);
  EXPECT_STREQ(line, "text");
  char ends[] = "\r\n\n";
  NDBstripNewline(ends);
  EXPECT_STREQ(ends, "");
  char t[] = "abc";
  NDBclearText(0, t);
  EXPECT_STREQ(t, "abc");
  NDBclearText(1, t);
  EXPECT_STREQ(t, "");
  NDBclearText(1, nullptr);

  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  for (int i = 0; i < 450; ++i) std::fprintf(f, "line %d\n", i);
  std::rewind(f);
  NDBnextLine(f, 1);
  int n = 0;
  while (const char* l = NDBnextLine(f, 0)) {
    EXPECT_EQ(std::string(l), "line " + std::to_string(n) + "\n");
    ++n;
  }
  EXPECT_EQ(n, 450);
  EXPECT_EQ(NDBnextLine(nullptr, 0), nullptr);
  std::fclose(f);
}

class MagVar : public NdbTest {
 protected:
  // A grid file in the folder of the test; cells as (lon, lat, var, change).
  void Load(const std::string& head, const std::string& cells) {
    folder.Write("magvar.dat", head + cells);
    db.currentDir = folder.Str();
    NDBloadMagVar("magvar.dat");
  }
  static std::string Cell(int lon, int lat, double var, double change) {
    char b[64];
    std::snprintf(b, sizeof b, "%9d%8d%8.2f  %7.3f\n", lon, lat, var, change);
    return b;
  }
  TempDir folder{"ndb-magvar"};
  MessageCapture messages;
};

TEST_F(MagVar, GridPointsBetweenThemAndItsEdges) {
  Load("@VKTMAGVARv1_0 2020\n", Cell(0, 0, 1, 0) + Cell(2, 0, 3, 0) + Cell(0, 2, 5, 0) + Cell(2, 2, 7, 0) +
                                    Cell(-180, -90, 9, 0) + Cell(178, 88, 11, 0) + Cell(10, 10, 2.0, 0.1) +
                                    Cell(200, 0, 99, 0));
  EXPECT_TRUE(messages.Texts().empty());
  EXPECT_FLOAT_EQ(NDBmagVar(0, 0), 1.0f);
  EXPECT_FLOAT_EQ(NDBmagVar(1, 1), 4.0f);  // the mean of the four nodes around
  EXPECT_FLOAT_EQ(NDBmagVar(0, 1), 2.0f);
  EXPECT_FLOAT_EQ(NDBmagVar(10, 10), 2.6f);  // six years of 0.1
  EXPECT_FLOAT_EQ(NDBmagVar(-90, -180), 9.0f);
  EXPECT_NE(NDBmagVar(89.9f, 178.5f), 0.0f);
  EXPECT_EQ(NDBmagVar(90, 0), 0.0f);  // the file has no cell there
  EXPECT_EQ(NDBmagVar(0, 180), 0.0f);
  EXPECT_EQ(NDBmagVar(-999, 0), 0.0f);
  EXPECT_EQ(NDBmagVar(0, -999), 0.0f);
  EXPECT_EQ(NDBmagVar(91, 0), 0.0f);

  NdbIls ils{};
  ils.latitude = 1;
  ils.longitude = 1;
  ils.magVar = kNdbNoValue;
  EXPECT_FLOAT_EQ(NDBrecordMagVar(&ils, 'I'), 4.0f);
  ils.magVar = 0;
  EXPECT_EQ(NDBrecordMagVar(&ils, 'I'), 0.0f);
  EXPECT_FLOAT_EQ(NDBrecordMagVar(&ils, 'X'), 4.0f);
  EXPECT_EQ(NDBrecordMagVar(nullptr, 'A'), kNdbNoMagVar);
}

// The pole row and the 180th meridian are cells like any other, and a
// variation near 180 degrees (close to the magnetic poles) turns the short way
// between its cells instead of through 0.
TEST_F(MagVar, ThePoleTheDateLineAndVariationsAcross180) {
  Load("@VKTMAGVARv1_0 2020\n", Cell(0, 90, 13, 0) + Cell(180, 0, 15, 0) + Cell(180, 2, 15, 0) +
                                    Cell(178, 0, 14, 0) + Cell(178, 2, 14, 0) + Cell(100, 40, 178, 0) +
                                    Cell(102, 40, -178, 0) + Cell(100, 42, 178, 0) + Cell(102, 42, -178, 0));
  EXPECT_FLOAT_EQ(NDBmagVar(90, 0), 13.0f);
  EXPECT_FLOAT_EQ(NDBmagVar(0, 180), 15.0f);
  EXPECT_FLOAT_EQ(NDBmagVar(1, 179), 14.5f);
  EXPECT_FLOAT_EQ(NDBmagVar(41, 100.5f), 179.0f);
  EXPECT_FLOAT_EQ(NDBmagVar(41, 101.5f), -179.0f);
  EXPECT_FLOAT_EQ(std::fabs(NDBmagVar(41, 101)), 180.0f);
}

TEST_F(MagVar, OldTablesAndMissingFiles) {
  Load("an old table\n", Cell(10, 10, 2.0, 0.1));
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{"Magnetic variation table is out of date\n loading anyway"});
  EXPECT_EQ(messages.Messages()[0].caption, "Navigation Database Warning");
  EXPECT_FLOAT_EQ(NDBmagVar(10, 10), 2.0f);

  messages.Clear();
  std::filesystem::remove(folder / "magvar.dat");
  NDBloadMagVar("magvar.dat");
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Error: Unable to open magvar file [" +
                                                       (folder / "magvar.dat").string() + "]"});
  EXPECT_NE(db.magVar, nullptr);
  EXPECT_EQ(NDBmagVar(10, 10), 0.0f);
}

TEST_F(MagVar, LineOneIsNeverACell) {
  // Without the magic, a first line that reads like a cell is still no cell.
  Load(Cell(20, 20, 7.0, 0), Cell(10, 10, 2.0, 0.1));
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{"Magnetic variation table is out of date\n loading anyway"});
  EXPECT_EQ(NDBmagVar(20, 20), 0.0f);
  EXPECT_FLOAT_EQ(NDBmagVar(10, 10), 2.0f);
}

TEST_F(MagVar, ForADate) {
  Load("@VKTMAGVARv1_0 2000\n", Cell(10, 10, 2.0, 0.1));
  NDBloadMagVarForDate("magvar.dat", 2010, 12, 0);  // day 0: today instead
  const float today = NDBmagVar(10, 10);
  EXPECT_GT(today, 4.0f);
  NDBloadMagVarForDate("magvar.dat", 2010, 6, 73);  // day out of range as well
  EXPECT_FLOAT_EQ(NDBmagVar(10, 10), today);
  NDBloadMagVarForDate("magvar.dat", 2010, 12, 1);
  EXPECT_NEAR(NDBmagVar(10, 10), 2.0f + 0.1f * (11.0f + 1.0f / 365), 1e-4);
}

}  // namespace
