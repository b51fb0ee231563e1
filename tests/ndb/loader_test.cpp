// Damaged, incomplete and unusual database files: the messages, what is
// loaded, and that a failed load leaves the previous database in place.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "build_paths.h"
#include "exec/text_format.h"
#include "ndb/file_format.h"
#include "ndb/finders.h"
#include "ndb/identity.h"
#include "ndb/loader.h"
#include "ndb/magvar.h"
#include "ndb_dirs.h"
#include "ndb_fixture.h"
#include "support/message_capture.h"

namespace {

class Loader : public NdbTest {
 protected:
  void SetUp() override {
    NdbTest::SetUp();
    ASSERT_EQ(NDBload(TARVEN_SAMPLE_NDB), 1);
    messages.Clear();
  }
  MessageCapture messages;
};

struct FileCase {
  const char* name;
  std::function<void(const ScratchDb&)> change;
  int result;
  // Messages with "@" standing for the directory.
  std::vector<std::string> texts;
  std::function<void(NdbStore&)> check;
};

std::string Expand(std::string text, const std::string& dir) {
  const size_t at = text.find('@');
  if (at != std::string::npos) text.replace(at, 1, dir);
  return text;
}

TEST_F(Loader, DamagedAndIncompleteFiles) {
  const std::vector<FileCase> cases = {
      {"missing airports fail and the previous database returns",
       [](const ScratchDb& d) { d.Remove("airport.ndb"); },
       0,
       {"Error: Unable to open database file [@/airport.ndb]"},
       [](NdbStore& s) {
         EXPECT_EQ(s.currentDir, TARVEN_SAMPLE_NDB);
         EXPECT_NE(NDBfindAirport("LSXA", "LS"), nullptr);
       }},
      {"missing names and markers load without them",
       [](const ScratchDb& d) {
         d.Remove("aptname.ndb");
         d.Remove("vhfname.ndb");
         d.Remove("adfname.ndb");
         d.Remove("marker.ndb");
       },
       1,
       {},
       [](NdbStore& s) {
         char name[kNdbNameSize] = "x";
         EXPECT_EQ(NDBairportName("LSXA", "LS", name, sizeof name), 0);
         EXPECT_EQ(s.markerGroupCount, 0u);
         EXPECT_NE(NDBfindAirport("LSXA", "LS"), nullptr);
       }},
      {"early end of the holdings fails after the warning",
       [](const ScratchDb& d) { d.Replace("hold.ndb", "@HLD 3", "@HLD 4"); },
       0,
       {"Warning: reached end of file before all HOLD navaids read"},
       [](NdbStore& s) { EXPECT_EQ(s.currentDir, TARVEN_SAMPLE_NDB); }},
      {"early end of the waypoints keeps what was read",
       [](const ScratchDb& d) {
         const std::string text = d.Read("wpt.ndb");
         d.Write("wpt.ndb", text.substr(0, text.find("FC24")));
       },
       1,
       {"Warning: reached end of file before all WPTS read"},
       [](NdbStore&) {
         EXPECT_NE(NDBfindWaypoint("IA14", "LS"), nullptr);
         EXPECT_EQ(NDBfindWaypoint("FC24", "LS"), nullptr);
       }},
      {"wrong kind tag",
       [](const ScratchDb& d) { d.Replace("wpt.ndb", "@WPT", "@WPX"); },
       0,
       {"Error: invalid wpt header file"},
       nullptr},
      {"unknown format tag",
       [](const ScratchDb& d) { d.Replace("adf.ndb", "NDBTEXT1", "NDBTEXT9"); },
       0,
       {"Error: invalid ndb header file"},
       nullptr},
      {"a count that is no number",
       [](const ScratchDb& d) { d.Replace("vhf.ndb", "@VHF 4", "@VHF 4x"); },
       0,
       {"Error: damaged database file [@/vhf.ndb] at line 2"},
       nullptr},
      {"a count beyond the file",
       [](const ScratchDb& d) { d.Replace("vhf.ndb", "@VHF 4", "@VHF 99999999"); },
       0,
       {"Error: damaged database file [@/vhf.ndb] at line 29"},
       nullptr},
      {"more records than their bucket holds",
       [](const ScratchDb& d) { d.Replace("adf.ndb", "#X 3", "#X 2"); },
       0,
       {"Error: damaged database file [@/adf.ndb] at line 32"},
       nullptr},
      {"a line longer than a record line",
       [](const ScratchDb& d) { d.Replace("wpt.ndb", "ARVOS,LS", "ARVOS,LS" + std::string(120, 'x')); },
       0,
       {"Error: damaged database file [@/wpt.ndb] at line 30"},
       nullptr},
      {"a record line with too few fields",
       [](const ScratchDb& d) { d.Replace("airport.ndb", "LSXB,LS,", "LSXB,"); },
       0,
       {"Error: damaged database file [@/airport.ndb] at line 31"},
       nullptr},
      {"a position that is no position",
       [](const ScratchDb& d) { d.Replace("vhf.ndb", "VORD,N4731", "VORD,N9931"); },
       0,
       {"Error: damaged database file [@/vhf.ndb] at line 30"},
       nullptr},
      {"a name without a record",
       [](const ScratchDb& d) {
         d.Replace("adfname.ndb", "@ADFNM 3\n", "@ADFNM 4\n");
         d.Write("adfname.ndb", d.Read("adfname.ndb") + "XD,EXTRA\n");
       },
       0,
       {"Error: damaged database file [@/adfname.ndb] at line 33"},
       nullptr},
      {"an empty file",
       [](const ScratchDb& d) { d.Write("gate.ndb", ""); },
       0,
       {"Error: database file [@/gate.ndb] is empty"},
       nullptr},
      {"a file that ends inside its head",
       [](const ScratchDb& d) { d.Write("gate.ndb", "NDBTEXT1\n"); },
       0,
       {"Error: database file [@/gate.ndb] ends before line 2"},
       nullptr},
      {"a zero byte inside an identifier",
       [](const ScratchDb& d) { d.Replace("vhf.ndb", "XBV,LS", std::string("X\0V,LS", 6)); },
       0,
       {"Error: database file [@/vhf.ndb] holds a zero byte at line 31"},
       nullptr},
      {"region codes given as the empty field",
       [](const ScratchDb& d) {
         d.Replace("airport.ndb", "LSXB,LS,", "LSXB,_,");
         d.Replace("wpt.ndb", "EMRAK,LS,", "EMRAK,_,");
       },
       1,
       {},
       [](NdbStore&) {
         const NdbAirport* a = NDBfindAirport("LSXB", nullptr);
         ASSERT_NE(a, nullptr);
         EXPECT_EQ(a->region[0], 0);
         EXPECT_NE(NDBfindWaypoint("EMRAK", nullptr), nullptr);
       }},
      {"an optional ILS value of one character is a value",
       [](const ScratchDb& d) { d.Replace("ils.ndb", "3.0,2.5,A,_", "3.0,2.5,A,5"); },
       1,
       {},
       [](NdbStore&) { EXPECT_EQ(+NDBfindIls("IXAA", "LSXA", "LS")->value, 5.0f); }},
      {"a blank line uses up one of the count",
       [](const ScratchDb& d) { d.Replace("wpt.ndb", "#Z 0\n", "#Z 0\n\n"); },
       1,
       {},
       [](NdbStore&) {
         EXPECT_NE(NDBfindWaypoint("ARVOS", "LS"), nullptr);
         EXPECT_EQ(NDBfindWaypoint("DA32", "LS"), nullptr);
       }},
      {"a terminal waypoint of an unknown airport",
       [](const ScratchDb& d) { d.Replace("wpt.ndb", "2.5,LSXC,LS", "2.5,LSZZ,LS"); },
       1,
       {},
       [](NdbStore& s) {
         EXPECT_EQ(NDBfindWaypoint("FC24", "LS")->terminal, 'T');
         EXPECT_EQ(+NDBfindAirport("LSXC", "LS")->terminalCount, 1u);
         (void)s;
       }},
      {"VHF and ILS positions taken from their second position",
       [](const ScratchDb& d) {
         d.Replace("vhf.ndb", "VORD,N47314800,E008393600", "VORD,_,E001000000");
         d.Replace("ils.ndb", "RW14,N47270346", "RW14,_");
       },
       1,
       {},
       [](NdbStore&) {
         const NdbVhf* v = NDBfindVhf("XAV", "LS");
         EXPECT_EQ(+v->latitude, +v->dmeLatitude);
         EXPECT_EQ(+v->longitude, +v->dmeLongitude);
         const NdbIls* i = NDBfindIls("IXAA", "LSXA", "LS");
         EXPECT_EQ(+i->latitude, +i->latitude2);
         EXPECT_EQ(+i->longitude, +i->longitude2);
       }},
      {"runways of an unknown airport",
       [](const ScratchDb& d) { d.Replace("runway.ndb", "LSXB,LS,-1,2", "LSZZ,LS,-1,2"); },
       1,
       // The first member line is read as the third group line; the group
       // count is then used up and the last airport gets no runways.
       {"WARNING: encountered a runway record before an aprt header"},
       [](NdbStore&) {
         EXPECT_EQ(+NDBfindAirport("LSXB", "LS")->runwayCount, 0u);
         EXPECT_EQ(+NDBfindAirport("LSXC", "LS")->runwayCount, 0u);
         EXPECT_EQ(+NDBfindAirport("LSXA", "LS")->runwayCount, 4u);
       }},
      {"a transition with fewer legs than announced",
       [](const ScratchDb& d) { d.Replace("sid.ndb", "@ARVO1A,RW32,2", "@ARVO1A,RW32,3"); },
       1,
       {"Warning: Could not find all the trans fix records", "Warning: Could not find all the trans records"},
       [](NdbStore& s) {
         NdbProcedure* p = NDBfindProcedure("ARVO1A", 1, NDBfindAirport("LSXA", "LS"));
         const NdbTransition* t = NDBfindTransition("RW32", p);
         ASSERT_EQ(+t->legCount, 3u);
         EXPECT_EQ(s.Get(t->legs, 3)[2].fixKind, 0);
         // The line that ended the transition is used up: the next is lost.
         EXPECT_EQ(NDBfindTransition("ARVOS", p), nullptr);
       }},
      {"an airway fix of an unknown kind",
       [](const ScratchDb& d) { d.Replace("airway.ndb", "@UM3,E,EMRAK", "@UM3,X,EMRAK"); },
       1,
       {"Warning: Got an unexpected awy fix record"},
       [](NdbStore& s) {
         const NdbAirway* a = NDBfindAirway("UM3");
         ASSERT_EQ(+a->fixCount, 3u);
         EXPECT_TRUE(s.Get(a->fixes, 3)[1].IsNull());
         EXPECT_FALSE(s.Get(a->fixes, 3)[2].IsNull());
       }},
      {"a truncated binary file",
       [](const ScratchDb& d) {
         const std::string text = d.Read("binary/airway.ndb");
         d.Write("airport.ndb", d.Read("binary/airport.ndb"));
         d.Write("airway.ndb", text.substr(0, text.size() - 7));
       },
       0,
       {"Error: damaged database file [@/airway.ndb] at byte 390"},
       nullptr},
      {"binary procedures of an unknown airport",
       [](const ScratchDb& d) {
         std::string text = d.Read("binary/appr.ndb");
         text[text.find("LSXC") + 10] = 99;  // the group's airport index
         d.Write("appr.ndb", text);
       },
       0,
       {"ERROR: Unknown airport LSXC in Approach."},
       nullptr},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDb dir(std::to_string(&c - cases.data()));
    c.change(dir);
    messages.Clear();
    ASSERT_EQ(NDBload(dir.Path().c_str()), c.result);
    std::vector<std::string> expected;
    for (const std::string& t : c.texts) expected.push_back(Expand(t, dir.Path()));
    EXPECT_EQ(messages.Texts(), expected);
    if (c.result == 0) {
      EXPECT_EQ(db.currentDir, TARVEN_SAMPLE_NDB);
      EXPECT_NE(NDBfindProcedure("I14", 3, NDBfindAirport("LSXA", "LS")), nullptr);
    }
    if (c.check) c.check(db);
    messages.Clear();
    ASSERT_EQ(NDBload(TARVEN_SAMPLE_NDB), 1);
  }
}

// Paths that are no regular file, or a file too large for the store: the
// reader names the file and fails (the magnetic-variation file only reports),
// and the load never waits on a pipe or asks for an absurd buffer.
TEST_F(Loader, FilesThatAreNoDatabaseFiles) {
  const auto fifo = [](const std::string& name) {
    return [name](const ScratchDb& d) {
      d.Remove(name);
      ASSERT_EQ(mkfifo(d.File(name).c_str(), 0600), 0);
    };
  };
  const auto folder = [](const std::string& name) {
    return [name](const ScratchDb& d) {
      d.Remove(name);
      std::filesystem::create_directory(d.File(name));
    };
  };
  const auto linkOut = [](const std::string& name) {
    return [name](const ScratchDb& d) {
      d.Remove(name);
      std::filesystem::create_symlink(std::filesystem::path(TARVEN_SAMPLE_NDB) / name, d.File(name));
    };
  };
  const std::string tooLarge =
      TextFormat("Error: database file [@/wpt.ndb] is larger than %zu MiB", size_t{kNdbMaxFileBytes >> 20});
  const std::vector<FileCase> cases = {
      {"a pipe in place of the airports",
       fifo("airport.ndb"),
       0,
       {"Error: database file [@/airport.ndb] is not a regular file"},
       nullptr},
      {"a folder in place of the VHF navaids",
       folder("vhf.ndb"),
       0,
       {"Error: database file [@/vhf.ndb] is not a regular file"},
       nullptr},
      {"a folder in place of a names file, which may be missing but not wrong",
       folder("aptname.ndb"),
       0,
       {"Error: database file [@/aptname.ndb] is not a regular file"},
       nullptr},
      {"a waypoint file beyond the size limit",
       [](const ScratchDb& d) { std::filesystem::resize_file(d.File("wpt.ndb"), kNdbMaxFileBytes + 1); },
       0,
       {tooLarge},
       nullptr},
      {"a pipe in place of the variation grid",
       fifo("magvar.dat"),
       1,
       {"Error: database file [@/magvar.dat] is not a regular file"},
       [](NdbStore&) { EXPECT_EQ(NDBmagVar(48.0f, 8.0f), 0.0f); }},
      // Symbolic links out of the database's folder, of a record file and of
      // the variation grid; the sample database stands outside.
      {"a waypoint file that is a link out of the folder",
       linkOut("wpt.ndb"),
       0,
       {"Error: database file [@/wpt.ndb] lies outside the database folder"},
       nullptr},
      {"a variation grid that is a link out of the folder",
       linkOut("magvar.dat"),
       1,
       {"Error: database file [@/magvar.dat] lies outside the database folder"},
       [](NdbStore&) { EXPECT_EQ(NDBmagVar(48.0f, 8.0f), 0.0f); }},
      // A variation grid that is no text at all is not taken for an old table.
      {"binary bytes in place of the variation grid",
       [](const ScratchDb& d) {
         d.Write("magvar.dat", std::string("\x7f"
                                           "ELF\x02\x01\0\0\x90\n",
                                           10) +
                                   "  10  10  2.0\n");
       },
       1,
       {"Error: magnetic variation file [@/magvar.dat] is not a magnetic variation table"},
       [](NdbStore&) { EXPECT_EQ(NDBmagVar(10.0f, 10.0f), 0.0f); }},
      {"one endless line in place of the variation grid",
       [](const ScratchDb& d) { d.Write("magvar.dat", std::string(1 << 20, 'x')); },
       1,
       {"Error: magnetic variation file [@/magvar.dat] is not a magnetic variation table"},
       nullptr},
      // The identity file: told once, however many readers ask for it.
      {"a pipe in place of the identity file",
       fifo("config.ndb"),
       1,
       {"Error: database identity file [@/config.ndb] is not read: it is not a regular file"},
       nullptr},
      {"an empty identity file",
       [](const ScratchDb& d) { d.Write("config.ndb", ""); },
       1,
       {"Error: database identity file [@/config.ndb] is not read: it is empty"},
       nullptr},
      {"an identity file beyond any identity's size",
       [](const ScratchDb& d) { d.Write("config.ndb", std::string(kNdbIdentityMaxBytes + 1, '\n')); },
       1,
       {"Error: database identity file [@/config.ndb] is not read: it is too large"},
       nullptr},
      {"an identity file that is a link out of the folder",
       linkOut("config.ndb"),
       1,
       {"Error: database identity file [@/config.ndb] is not read: it lies outside the database folder"},
       nullptr},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDb dir(std::to_string(&c - cases.data()));
    c.change(dir);
    messages.Clear();
    ASSERT_EQ(NDBload(dir.Path().c_str()), c.result);
    std::vector<std::string> expected;
    for (const std::string& t : c.texts) expected.push_back(Expand(t, dir.Path()));
    EXPECT_EQ(messages.Texts(), expected);
    if (c.check) c.check(db);
    messages.Clear();
    ASSERT_EQ(NDBload(TARVEN_SAMPLE_NDB), 1);
  }
}

TEST_F(Loader, WarningsAndErrorsUseTheirCaptions) {
  ScratchDb dir("captions");
  const std::string text = dir.Read("wpt.ndb");
  dir.Write("wpt.ndb", text.substr(0, text.find("FC24")));
  dir.Replace("airport.ndb", "@APT 3", "@APT 4");
  ASSERT_EQ(NDBload(dir.Path().c_str()), 1);
  ASSERT_EQ(messages.Messages().size(), 2u);
  // The airport reader shows even its warnings under the error caption.
  EXPECT_EQ(messages.Messages()[0].text, "Warning: reached end of file before all APTS read");
  EXPECT_EQ(messages.Messages()[0].caption, "Navigation Database Error");
  EXPECT_EQ(messages.Messages()[1].caption, "Navigation Database Warning");
}

TEST_F(Loader, NoDirectoryEmptiesTheStore) {
  EXPECT_EQ(NDBload(nullptr), 1);
  EXPECT_EQ(NDBfindAirport("LSXA", "LS"), nullptr);
  for (size_t b = 0; b < kNdbBuckets; ++b) EXPECT_EQ(db.airports.count[b] + db.waypoints.count[b], 0u);
  EXPECT_EQ(db.routeCount, 0u);
  EXPECT_EQ(db.markerGroupCount, 0u);
  EXPECT_EQ(db.magVar, nullptr);
}

TEST_F(Loader, PathsOfAnyLength) {
  ScratchDb dir(std::string(200, 'p'));
  dir.Replace("config.ndb", "TVSAMPLE2612", "TVLONGPATH");
  ASSERT_GT(dir.Path().size(), 200u);  // beyond any fixed path field
  ASSERT_EQ(NDBload(dir.Path().c_str()), 1);
  EXPECT_EQ(db.currentDir, dir.Path());
  EXPECT_EQ(db.previousDir, TARVEN_SAMPLE_NDB);
  EXPECT_STREQ(db.ident, "TVLONGPATH");
  EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(Loader, PositionsOfTheTextForm) {
  EXPECT_FLOAT_EQ(NDBparseLatLon("N47305012"), 47.0f + 30 / 60.0f + 50 / 3600.0f + 12 / 360000.0f);
  EXPECT_FLOAT_EQ(NDBparseLatLon("S47305000"), -(47.0f + 30 / 60.0f + 50 / 3600.0f));
  EXPECT_FLOAT_EQ(NDBparseLatLon("W0083000"), -8.5f);
  EXPECT_FLOAT_EQ(NDBparseLatLon("E1795959"), 179.0f + 59 / 60.0f + 59 / 3600.0f);
  EXPECT_EQ(NDBparseLatLon("_"), -200.0f);
  EXPECT_EQ(NDBparseLatLon("N4x300000"), -200.0f);
  EXPECT_EQ(NDBparseLatLon("N91000000"), -200.0f);
}

}  // namespace
