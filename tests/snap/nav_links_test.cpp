// Navigation links through real snapshot files, restored into a rebuilt
// database whose records all sit at other places.
#include "ndb/nav_links.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "exec/snap_participant.h"
#include "snap/nav_world.h"
#include "snap/snap_file.h"
#include "snap/snap_messages.h"
#include "snap/snap_paths.h"
#include "snap/snap_transfer.h"
#include "support/message_capture.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A participant made of links only. `links` and `hints` are parallel: entry i of one belongs to
// entry i of the other, so a test that replaces `links` must keep its length.
class LinkParticipant : public CSnapParticipant {
 public:
  LinkParticipant() : CSnapParticipant("CLINK@cLINK") {}
  int Snap() override {
    // The same loop serves saving and restoring, and SNAPtransfer gets the address of the link so
    // that a restore can write it. The order and number of links must be the same on both passes.
    for (size_t i = 0; i < links.size(); ++i) SNAPtransfer(&links[i], SNAP_LINK, hints[i]);
    return 1;
  }
  void Add(int hint, uint32_t ref) {
    hints.push_back(hint);
    links.push_back(ref);
  }
  std::vector<uint32_t> links;
  std::vector<int> hints;
};

// Looked up anew on each call. BuildNavWorld moves the records, so a pointer kept from before a
// rebuild must not be used after it.
const NdbProcedure* Approach() { return NDBfindProcedure("I16L", 3, NDBfindAirport("KSEA", nullptr)); }
const NdbTransition* Rw16() { return NDBfindTransition("RW16", Approach()); }

// `find` is a function and not a stored pointer because the same case is evaluated twice, against
// the first database and against the rebuilt one.
struct LinkCase {
  const char* what;
  int hint;
  std::function<const void*()> find;  // the record in the database loaded now
};

// The hints are not one to a kind: 'P' stands for both an ADF and a departure here, and '_' for a
// VHF and an approach, so the restore cannot depend on the hint alone.
const std::vector<LinkCase>& Cases() {
  static const std::vector<LinkCase> cases = {
      {"airport", 'A', [] { return NDBfindAirport("KSEA", nullptr); }},
      {"second VHF of one identifier", 'D', [] { return NDBfindVhf("SEA", "K2"); }},
      {"first VHF of one identifier", '_', [] { return NDBfindVhf("SEA", "K1"); }},
      {"ADF", 'P', [] { return NDBfindAdf("SE", nullptr); }},
      {"waypoint", 'E', [] { return NDBfindWaypoint("ABCDE", nullptr); }},
      {"runway", 'G', [] { return NDBfindRunway("RW34R", "KSEA", nullptr); }},
      {"gate", 'X', [] { return NDBfindGate("A1", "KSEA", nullptr); }},
      {"ILS", 'I', [] { return NDBfindIls("ISEA", "KSEA", nullptr); }},
      {"airway", 'R', [] { return NDBfindAirway("J1"); }},
      {"departure", 'P', [] { return NDBfindProcedure("SUMMA1", 1, NDBfindAirport("KSEA", nullptr)); }},
      {"approach", '_', [] { return Approach(); }},
      {"transition", 'q', [] { return Rw16(); }},
      {"procedure leg", 'x', [] { return NdbDatabase.Get(Rw16()->legs, 3) + 2; }},
      {"none", 'A', [] { return static_cast<const void*>(nullptr); }},
  };
  return cases;
}

class NavLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SNAPsetScratchFolder((dir / "scratch").c_str());
    // The hooks are emptied first and link support installed second. The other way round, the
    // empty set would remove the support and live links would be refused on saving.
    SNAPsetHooks({});
    SNAPuseNavLinks();
    BuildNavWorld();
  }
  void TearDown() override {
    SNAPsetScratchFolder(nullptr);
    SNAPsetHooks({});
    ClearNavWorld();
  }
  std::string Folder() const { return dir.string(); }
  // Read in binary mode, since tests compare file sizes byte for byte. A file that cannot be
  // opened reads as an empty string.
  std::string ReadAll(const char* name) const {
    std::ifstream in(dir / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  TempDir temp{"nav-links"};
  const fs::path dir = temp.Path();
};

TEST_F(NavLinkTest, LinksOfEveryKindRestoreToTheSameRecordsOfARebuiltDatabase) {
  LinkParticipant p;
  for (const LinkCase& c : Cases()) p.Add(c.hint, RefOf(c.find()));
  // Kept only to show that the references changed. They belong to the first database and must not
  // be resolved in the second.
  const std::vector<uint32_t> before = p.links;
  MessageCapture boxes;
  ASSERT_EQ(SNAPsaveFile("links.snp", Folder().c_str()), 0);

  // Every record moves, and the airport's region is no longer the stored one.
  NavWorldOptions other;
  other.shifted = true;
  // The key was stored with the old region, so the airport has to be found although its region no
  // longer matches.
  other.kseaRegion = "K9";
  BuildNavWorld(other);
  ASSERT_EQ(SNAPloadWithFallback("links.snp", Folder().c_str()), 0);
  for (size_t i = 0; i < Cases().size(); ++i) {
    const LinkCase& c = Cases()[i];
    const uint32_t expected = RefOf(c.find());
    EXPECT_EQ(p.links[i], expected) << c.what;
    // The null case is 0 in both databases and cannot move. For the others this check matters: if
    // a record stayed in place, a restore that merely copied the old reference would pass too.
    if (expected) {
      EXPECT_NE(expected, before[i]) << c.what << " did not move";
    }
  }
  EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(NavLinkTest, KeysHoldTheIdentifiersThatFindTheRecordAgain) {
  // `k` refers to the one shared buffer that SNAPmakeNavLinkKey fills. Each `make` overwrites the
  // last key, so its checks must come before the next call.
  NdbRecordKey& k = SNAPkeyBuffer();
  auto make = [&k](uint8_t hint, const void* record) {
    // Clearing the buffer keeps fields of the previous key from passing as part of this one. The
    // hint goes in afterwards, as the call reads it from `kind`.
    std::memset(&k, 0, sizeof k);
    k.kind = hint;
    SNAPmakeNavLinkKey(record);
  };
  auto text = [](const char(&field)[8]) { return std::string(TextView(field)); };

  make('P', NDBfindVhf("SEA", "K2"));  // the record's own kind replaces the hint
  EXPECT_EQ(k.kind, 'D');
  EXPECT_EQ(text(k.ident1), "SEA");
  // Built from exactly two characters, so it does not depend on a terminator after the region.
  EXPECT_EQ(std::string(k.region, 2), "K2");
  const float latitude = k.latitude;  // packed field: copy before binding
  EXPECT_EQ(latitude, 10.0f);

  make('I', NDBfindIls("ISEA", "KSEA", nullptr));
  EXPECT_EQ(text(k.ident2), "KSEA");
  // For an ILS the second identifier is the airport, and the third holds a marker instead of a
  // name.
  EXPECT_EQ(text(k.ident3), kSnapIlsAirportMarker);

  // A leg has no name of its own, so its key holds the way to it: transition, procedure, airport,
  // and the index within the transition. The index counts from 0, so the record at `+ 2` gives 2.
  make('x', NdbDatabase.Get(Rw16()->legs, 3) + 2);
  EXPECT_EQ(k.kind, 'x');
  EXPECT_EQ(text(k.ident1), "RW16");
  EXPECT_EQ(text(k.ident2), "I16L");
  EXPECT_EQ(text(k.ident3), "KSEA");
  EXPECT_EQ(int{k.procedureKind}, 3);
  EXPECT_EQ(int{k.legIndex}, 2);
}

TEST_F(NavLinkTest, ANullLinkIsOneByteAndALiveOneAWholeKey) {
  LinkParticipant p;
  // The three files differ only in holding none, one and two links, so subtracting their sizes
  // cancels everything else. The null link accounts for 1 byte and the live one added after it for
  // 63.
  ASSERT_EQ(SNAPsaveFile("empty.snp", Folder().c_str()), 0);
  p.Add('A', 0);
  ASSERT_EQ(SNAPsaveFile("none.snp", Folder().c_str()), 0);
  p.Add('D', RefOf(NDBfindVhf("SEA", "K1")));
  ASSERT_EQ(SNAPsaveFile("one.snp", Folder().c_str()), 0);
  EXPECT_EQ(ReadAll("none.snp").size() - ReadAll("empty.snp").size(), 1u);
  EXPECT_EQ(ReadAll("one.snp").size() - ReadAll("none.snp").size(), 63u);
}

TEST_F(NavLinkTest, AnUnresolvedLinkFallsBackAndSaysWhichDatabaseTheSnapshotNeeds) {
  LinkParticipant p;
  p.Add('A', RefOf(NDBfindAirport("KPDX", nullptr)));
  p.Add('D', RefOf(NDBfindVhf("SEA", "K2")));
  p.Add('G', RefOf(NDBfindRunway("RW16L", "KSEA", nullptr)));
  ASSERT_EQ(SNAPsaveFile("links.snp", Folder().c_str()), 0);

  NavWorldOptions other;
  other.withSecondSea = false;
  other.ident = "WORLD2";
  BuildNavWorld(other);
  // These differ from the saved links on purpose. A restore that stopped at the second link
  // without undoing the first would leave KPDX where KSEA was.
  p.links = {RefOf(NDBfindAirport("KSEA", nullptr)), 0, 0};
  const std::vector<uint32_t> before = p.links;
  MessageCapture boxes;
  EXPECT_EQ(SNAPloadWithFallback("links.snp", Folder().c_str()), 1);
  EXPECT_EQ(p.links, before);
  // One box, once the state from before is back.
  ASSERT_EQ(boxes.Messages().size(), 1u);
  EXPECT_EQ(
      boxes.Messages()[0].text,
      "The snapshot " + SNAPdisplayPath(Folder(), "links.snp") +
          " is not restored: VHF SEA in region K2\nis not in the navigation database in use.\n"
          "The snapshot (Tarven snapshot) was saved with the navigation database WORLD1 in /nav/world1; "
          "the database in use is WORLD2.\nNothing has changed: the trainer is as it was before.");
  EXPECT_EQ(boxes.Messages()[0].style, unsigned{MB_OK | MB_ICONERROR});
  EXPECT_FALSE(boxes.Messages()[0].hadOwner);
}

TEST_F(NavLinkTest, AMissingTransitionIsSearchedUnderTheFallbackNameThenReported) {
  LinkParticipant p;
  p.Add('q', RefOf(Rw16()));
  ASSERT_EQ(SNAPsaveFile("links.snp", Folder().c_str()), 0);

  NavWorldOptions renamed;
  // RW16 no longer exists, but the approach still has the transition with the fallback name, so
  // the restore succeeds with that one.
  renamed.approachTransition = "RW16C";
  BuildNavWorld(renamed);
  MessageCapture boxes;
  ASSERT_EQ(SNAPloadWithFallback("links.snp", Folder().c_str()), 0);
  EXPECT_EQ(p.links[0], RefOf(NDBfindTransition(kSnapTransitionFallback, Approach())));

  // `renamed` still carries the changed transition name, so now neither the stored name nor the
  // fallback can be found.
  renamed.withAllTransition = false;
  BuildNavWorld(renamed);
  EXPECT_EQ(SNAPloadWithFallback("links.snp", Folder().c_str()), 1);
  // The same capture covers both loads, so a count of one also shows that the first load, which
  // used the fallback, reported nothing.
  ASSERT_EQ(boxes.Texts().size(), 1u) << ::testing::PrintToString(boxes.Texts());
  EXPECT_NE(
      boxes.Texts()[0].find(
          " is not restored: Transition RW16 of I16L at airport KSEA\nis not in the navigation database in "
          "use.\nThe snapshot (Tarven snapshot) was saved with the navigation database WORLD1 in "
          "/nav/world1; "
          "the database in use is WORLD1.\n"),
      std::string::npos)
      << boxes.Texts()[0];
}

TEST_F(NavLinkTest, ALegPastTheEndOfItsTransitionIsUnresolved) {
  LinkParticipant p;
  p.Add('x', RefOf(NdbDatabase.Get(Rw16()->legs, 3) + 2));
  ASSERT_EQ(SNAPsaveFile("links.snp", Folder().c_str()), 0);
  NavWorldOptions shorter;
  // The saved leg has index 2. With two legs the valid indices are 0 and 1, so the stored index is
  // just past the end and must not yield whatever record lies there.
  shorter.approachLegs = 2;
  BuildNavWorld(shorter);
  MessageCapture boxes;
  EXPECT_EQ(SNAPloadWithFallback("links.snp", Folder().c_str()), 1);
  ASSERT_EQ(boxes.Texts().size(), 1u) << ::testing::PrintToString(boxes.Texts());
  EXPECT_NE(boxes.Texts()[0].find(" is not restored: PFIX RW16\n"), std::string::npos) << boxes.Texts()[0];
}

TEST_F(NavLinkTest, ACheckReportsNineUnresolvedLinksAndChangesNothing) {
  LinkParticipant p;
  p.Add('l', RefOf(NDBfindAirport("KSEA", nullptr)));  // an FMC leg kind through the general transfer
  // With the leg kind above, twelve of the thirteen links cannot be resolved, which is more than
  // the nine the report lists.
  for (int i = 0; i < 11; ++i) p.Add('D', RefOf(NDBfindVhf("SEA", "K2")));
  p.Add('E', RefOf(NDBfindWaypoint("ABCDE", nullptr)));
  ASSERT_EQ(SNAPsaveFile("links.snp", Folder().c_str()), 0);

  NavWorldOptions other;
  other.withSecondSea = false;
  BuildNavWorld(other);
  const uint32_t sea1 = RefOf(NDBfindVhf("SEA", "K1"));
  // Each link gets a value other than the saved one, and the first is null, so a check that wrote
  // to any of them would show.
  for (uint32_t& link : p.links) link = sea1;
  p.links[0] = 0;
  const std::vector<uint32_t> before = p.links;

  MessageCapture boxes;
  EXPECT_EQ(SNAPloadWithReport("links.snp", Folder().c_str()), 1);
  EXPECT_EQ(p.links, before);
  EXPECT_TRUE(boxes.Texts().empty());
  std::string expected = Folder() + "/links.snp\n" +
                         "Saved by Tarven snapshot with the navigation database WORLD1 in /nav/world1\n" +
                         "Route Leg\n";
  // One "Route Leg" line and eight of these make nine. The remaining three K2 links are not
  // listed.
  for (int i = 0; i < 8; ++i) expected += "VHF SEA in region K2\n";
  EXPECT_EQ(ReadAll("snap.err"), expected);
}

TEST_F(NavLinkTest, WithoutLinkSupportLiveLinksAreRefused) {
  // Undoes the link support that SetUp installed. The save then fails with 1 and a message, rather
  // than writing a reference that would mean nothing in another database.
  SNAPsetHooks({});
  LinkParticipant p;
  p.Add('A', RefOf(NDBfindAirport("KSEA", nullptr)));
  MessageCapture boxes;
  EXPECT_EQ(SNAPsaveFile("links.snp", Folder().c_str()), 1);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{kSnapMsgLinkSave});
}

// Kinds are numbers as well as letters, and a kind without an entry, such as 'Z', gets a general
// name, so a report can name any kind it meets.
TEST_F(NavLinkTest, KindNamesOfTheTable) {
  EXPECT_STREQ(SNAPkeyKindName('l'), "Route Leg");
  EXPECT_STREQ(SNAPkeyKindName(3), "Via Approach");
  EXPECT_STREQ(SNAPkeyKindName(254), "Temp Database");
  EXPECT_STREQ(SNAPkeyKindName(12), kSnapKindProcedure);
  EXPECT_STREQ(SNAPkeyKindName('Z'), kSnapKindOther);
}

}  // namespace
