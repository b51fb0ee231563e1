// The navigation database module: start-up load, frames, switches, navaid
// failures and its snapshot record.
#include "ndb/cndb.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "blocks/ios/cios_output.h"
#include "blocks/sim/csenv_output.h"
#include "blocks/snap/csnap_output.h"
#include "build_paths.h"
#include "exec/shell_settings.h"
#include "ndb/finders.h"
#include "ndb/loader.h"
#include "ndb_dirs.h"
#include "ndb_fixture.h"
#include "snap/snap_file.h"
#include "snap/snap_transfer.h"
#include "support/executive_harness.h"
#include "support/message_capture.h"
#include "support/temp_dir.h"

namespace {

// Runs the navigation database module inside an executive harness against the sample database and
// checks what it publishes. SetUp puts hand-filled input blocks and the module's own output into
// the harness slots, so a test steers the module by changing ios, snap or env and then running
// frames. Results are read from the published block, from the nearby sets in the shared store db,
// and from ShellOptions, which a load rewrites. Tests that look up records call Initialise first,
// because that is when the sample is loaded.
class CndbTest : public NdbTest {
 protected:
  void SetUp() override {
    NdbTest::SetUp();
    TextCopy(UserPaths.navDatabase, TARVEN_SAMPLE_NDB);
    // The default position equals the environment position set below, so LSXA is nearest from
    // either one.
    ShellOptions.defaultLat = 47.4647f;
    ShellOptions.defaultLon = 8.5492f;
    // Old identity texts let the start-up test see that the load replaced them: OLD becomes
    // TVSAMPLE2612.
    TextCopy(ShellOptions.ndbId, "OLD");
    TextCopy(ShellOptions.ndbDate1, "OLD1");
    TextCopy(ShellOptions.ndbDate2, "OLD2");
    harness.SetSlot<kSlotCIOS>(&ios);
    harness.SetSlot<kSlotCSNAP>(&snap);
    harness.SetSlot<kSlotCSENV>(&env);
    harness.SetSlot<kSlotCNDB>(&module.output);
    SetEnv(47.4647, 8.5492);
  }
  void TearDown() override {
    // The module is terminated while the base fixture is still in place; the base tear-down
    // follows, in the reverse order of SetUp.
    harness.Terminate();
    NdbTest::TearDown();
  }
  void SetEnv(double lat, double lon) {
    env.latitude = lat;
    env.longitude = lon;
  }
  // Either coordinate may be kIosNoPosition, which marks it as not given.
  void SetReposition(bool on, double lat, double lon) {
    ios.reposition = on;
    ios.repositionLatitude = lat;
    ios.repositionLongitude = lon;
  }
  // The module's block as its readers copy it (the block is packed: gtest
  // must not bind references to its fields).
  struct Seen {
    int32_t nearbyState, databaseCountdown, switchCountdown;
  };
  static Seen Published() {
    const CNDBOutput* o = ModuleData<kSlotCNDB>();
    return {o->nearbyState, o->databaseCountdown, o->switchCountdown};
  }
  // The published nearby airports as identifiers, nearest first.
  std::string NearbyAirports() const {
    std::string out;
    // Walks the filled entries, given by count. A blank follows each identifier, the last one too,
    // so the expected texts end in a blank.
    for (uint32_t i = 0; i < db.nearby.count[kNdbNearAirports]; ++i)
      out += std::string(TextView(db.nearby.airports.entry[i]->ident)) + " ";
    return out;
  }

  MessageCapture messages;
  ExecutiveHarness harness;
  CIOSOutput ios{};
  CSNAPOutput snap{};
  CSENVOutput env{};
  CNDB module;
};

TEST_F(CndbTest, StartupLoadsTheDirectoryWithNamesAndPublishesIdentity) {
  ASSERT_EQ(harness.Initialise(), 1);
  EXPECT_TRUE(messages.Texts().empty());
  EXPECT_NE(NDBfindAirport("LSXA", "LS"), nullptr);
  char name[kNdbNameSize];
  ASSERT_GT(NDBairportName("LSXB", "LS", name, sizeof name), 0);
  EXPECT_STREQ(name, "BERGSEE");
  EXPECT_STREQ(ShellOptions.ndbId, "TVSAMPLE2612");
  EXPECT_STREQ(ShellOptions.ndbDate1, "26NOV23DEC26");
  EXPECT_EQ(module.output.nearbyState, kNdbNearbyComplete);
  EXPECT_EQ(module.output.databaseCountdown, 0);
  // size is the room for entries, 40 here, and says nothing about how many were found; that is
  // count, 3 for the sample.
  EXPECT_EQ(db.nearby.size[kNdbNearAirports], 40u);
  EXPECT_EQ(NearbyAirports(), "LSXA LSXB LSXC ");
  EXPECT_EQ(db.nearby.vhfFilter, 1);
}

// A file that cannot be opened is reported, yet Initialise still returns 1, and navaids and
// airways can be found while the airport lookup gives null.
TEST_F(CndbTest, StartupWithoutAirportsStillRunsEveryReader) {
  ScratchDb dir("noairports");
  dir.Remove("airport.ndb");
  TextCopy(UserPaths.navDatabase, dir.Path());
  ASSERT_EQ(harness.Initialise(), 1);
  EXPECT_EQ(NDBfindAirport("LSXA", "LS"), nullptr);
  EXPECT_NE(NDBfindVhf("XAV", "LS"), nullptr);
  EXPECT_NE(NDBfindAirway("UL1"), nullptr);
  ASSERT_FALSE(messages.Texts().empty());
  EXPECT_EQ(messages.Texts().front(),
            "Error: Unable to open database file [" + dir.File("airport.ndb") + "]");
}

TEST_F(CndbTest, FramesFollowTheAircraftAfterTheFirstTen) {
  ASSERT_EQ(harness.Initialise(), 1);
  // The position moves before the first frame, so the unchanged order after ten frames is due to
  // the start-up wait and not to an aircraft that stood still.
  SetEnv(46.70, 8.95);  // over LSXC
  harness.RunFrames(10);
  EXPECT_EQ(NearbyAirports(), "LSXA LSXB LSXC ");
  harness.RunFrames(60);
  EXPECT_EQ(NearbyAirports(), "LSXC LSXB LSXA ");
}

TEST_F(CndbTest, WithoutAnAircraftPositionFramesStayAtTheDefaultPosition) {
  // Cleared before Initialise, so neither start-up nor the frames have an environment block to
  // take a position from.
  harness.SetSlot<kSlotCSENV>(nullptr);
  ASSERT_EQ(harness.Initialise(), 1);
  harness.RunFrames(40);
  EXPECT_EQ(NearbyAirports(), "LSXA LSXB LSXC ");
}

TEST_F(CndbTest, RepositionWithOnlyALongitudeReplacesTheLongitude) {
  SetEnv(10.0, 20.0);
  // The missing latitude falls back to the environment's 10.0 while 8.0 replaces the longitude
  // 20.0; one given coordinate is enough to raise the flag.
  SetReposition(true, kIosNoPosition, 8.0);
  CNDBreadInputs();
  EXPECT_EQ(module.repositionFlag, 1);
  EXPECT_EQ(module.latitude, 10.0);
  EXPECT_EQ(module.longitude, 8.0);
  // With both coordinates missing the request counts as none, although ios.reposition is still on.
  SetReposition(true, kIosNoPosition, kIosNoPosition);
  CNDBreadInputs();
  EXPECT_EQ(module.repositionFlag, 0);
  EXPECT_EQ(module.longitude, 20.0);
}

TEST_F(CndbTest, InstructorFlagRebuildsEveryFrameAndStartsTheCountdown) {
  ASSERT_EQ(harness.Initialise(), 1);
  // Uses up the first ten frames, in which the sets do not follow the aircraft, before the switch
  // is tried.
  harness.RunFrames(10);
  ios.simSwitch876 = 1;
  SetEnv(46.70, 8.95);
  harness.RunFrames(1);
  EXPECT_EQ(NearbyAirports(), "LSXC LSXB LSXA ");
  EXPECT_EQ(Published().databaseCountdown, 1);
  // While the switch stays on, the countdown is held at 1; the first frame after its release takes
  // it to 0.
  harness.RunFrames(1);
  EXPECT_EQ(Published().databaseCountdown, 1);
  ios.simSwitch876 = 0;
  harness.RunFrames(1);
  EXPECT_EQ(Published().databaseCountdown, 0);
}

TEST_F(CndbTest, RestoredSnapshotRebuildsTheNearbySetsInThatFrame) {
  ASSERT_EQ(harness.Initialise(), 1);
  harness.RunFrames(10);
  ASSERT_EQ(Published().nearbyState, kNdbNearbyComplete);
  SetEnv(46.70, 8.95);
  snap.restored = 1;
  harness.RunFrames(1);
  EXPECT_EQ(module.restoredFlag, 1);
  EXPECT_EQ(NearbyAirports(), "LSXC LSXB LSXA ");
  EXPECT_EQ(Published().databaseCountdown, 1);
  // The flag follows the snapshot block frame by frame, so clearing it here lets the countdown run
  // out in the next frame.
  snap.restored = 0;
  harness.RunFrames(1);
  EXPECT_EQ(module.restoredFlag, 0);
  EXPECT_EQ(Published().databaseCountdown, 0);
}

TEST_F(CndbTest, SwitchToAnotherDatabaseAndBack) {
  ASSERT_EQ(harness.Initialise(), 1);
  ScratchDb second("second");
  // Two edits make the copy recognisable: the identity shows that its config file was read, the
  // airport name that the names were replaced as well.
  second.Replace("config.ndb", "TVSAMPLE2612", "TVSECOND");
  second.Replace("aptname.ndb", "ALPENTAL INTL", "ALPENTAL SECOND");
  harness.RunFrames(1);

  ASSERT_EQ(NDBswitchDatabase(second.Path().c_str()), 1);
  EXPECT_STREQ(ShellOptions.ndbId, "TVSECOND");
  // The switch sets 2 at once, before a frame has run; the two frames that follow take it to 1 and
  // 0.
  EXPECT_EQ(Published().switchCountdown, 2);
  harness.RunFrames(1);
  EXPECT_EQ(Published().switchCountdown, 1) << "readers learn of the switch in this frame";
  EXPECT_EQ(Published().nearbyState, kNdbNearbyComplete);
  harness.RunFrames(1);
  EXPECT_EQ(Published().switchCountdown, 0);
  char name[kNdbNameSize];
  ASSERT_GT(NDBairportName("LSXA", "LS", name, sizeof name), 0);
  EXPECT_STREQ(name, "ALPENTAL SECOND");
  // Taking the entry to a reference and back goes through the current arena, so a match with the
  // finder shows that the nearby set points at the new records.
  EXPECT_EQ(db.Get(db.arena.RefOf(db.nearby.airports.entry[0])), NDBfindAirport("LSXA", "LS"));

  ASSERT_EQ(NDBswitchDatabase(TARVEN_SAMPLE_NDB), 1);
  EXPECT_STREQ(ShellOptions.ndbId, "TVSAMPLE2612");
  ASSERT_GT(NDBairportName("LSXA", "LS", name, sizeof name), 0);
  EXPECT_STREQ(name, "ALPENTAL INTL");
  EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(CndbTest, BadFileInTheMiddleOfASwitchKeepsThePreviousDatabase) {
  ASSERT_EQ(harness.Initialise(), 1);
  ScratchDb bad("bad");
  bad.Replace("config.ndb", "TVSAMPLE2612", "TVBAD");
  // The config file of this copy still reads well, so the failure comes after loading has begun
  // and the previous database has to be loaded again.
  bad.Replace("airway.ndb", "UN2,4", "UN2,x");
  ASSERT_EQ(NDBswitchDatabase(bad.Path().c_str()), 0);
  // One message in total: loading the previous directory again adds none.
  ASSERT_EQ(messages.Texts().size(), 1u);
  EXPECT_EQ(messages.Texts()[0], "Error: damaged database file [" + bad.File("airway.ndb") + "] at line 36");
  EXPECT_EQ(messages.Messages()[0].caption, "Navigation Database Error");
  EXPECT_EQ(db.currentDir, TARVEN_SAMPLE_NDB);
  EXPECT_STREQ(ShellOptions.ndbId, "TVSAMPLE2612");
  EXPECT_NE(NDBfindAirway("UN2"), nullptr);
  EXPECT_NE(NDBfindProcedure("I14", 3, NDBfindAirport("LSXA", "LS")), nullptr);
  EXPECT_NE(db.magVar, nullptr);
  // The nearby sets point into the database loaded again, not the released one.
  ASSERT_EQ(module.output.nearbyState, kNdbNearbyComplete);
  ASSERT_EQ(db.nearby.count[kNdbNearAirports], 3u);
  EXPECT_EQ(db.nearby.airports.entry[0], NDBfindAirport("LSXA", "LS"));
  // A failed switch is not announced to the readers, so the countdown stays at 0.
  EXPECT_EQ(module.output.switchCountdown, 0);
}

TEST_F(CndbTest, NavaidFailureOnAnAdfStationOnly) {
  ASSERT_EQ(harness.Initialise(), 1);
  NdbAdf* adf = NDBfindAdf("XB", "LS");
  ASSERT_NE(adf, nullptr);
  // Command 1 sets a failure and command 2 lifts it. Selection 1 fails the ADF station here;
  // selection 4 further down fails the DME of a VHF station.
  module.failureCommand = 1;
  module.failureSelection = 1;
  std::memcpy(module.navaidIdent, "XB", 2);
  module.navaidLatitude = adf->latitude;
  harness.RunFrames(1);
  EXPECT_EQ(adf->status, kNdbAdfFailed);
  // XBV begins with the same two letters as XB, so its status shows that the failure did not spill
  // over to it.
  EXPECT_EQ(NDBfindVhf("XBV", "LS")->status, 0);
  module.failureCommand = 2;
  harness.RunFrames(1);
  EXPECT_EQ(adf->status, 0);

  NdbVhf* vhf = NDBfindVhf("XAV", "LS");
  module.failureCommand = 1;
  module.failureSelection = 4;
  std::memcpy(module.navaidIdent, "XAV", 3);
  module.navaidLatitude = vhf->latitude;
  harness.RunFrames(2);
  EXPECT_EQ(vhf->status, kNdbDmeFailed);
}

TEST_F(CndbTest, SnapshotKeepsTheThreeOutputValues) {
  const TempDir folder("ndb-cndb-snap");
  module.output = {2, 1, 1};
  ASSERT_EQ(SNAPsaveFile("cndb", folder.Str().c_str()), 0);
  // Cleared between saving and loading, so the values 2, 1, 1 can come from nowhere but the file.
  module.output = {0, 0, 0};
  ASSERT_EQ(SNAPloadFile("cndb", folder.Str().c_str()), 0);
  EXPECT_EQ(module.output.nearbyState, 2);
  EXPECT_EQ(module.output.databaseCountdown, 1);
  EXPECT_EQ(module.output.switchCountdown, 1);
}

}  // namespace
