// Lateral sequencing, lateral guidance and the lateral path in the FMC's
// snapshot: their records' sizes, a round trip with the legs they fly, and a
// refused restore that leaves them as they were.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/sim/csaero_output.h"
#include "exec/snap_participant.h"
#include "fmc_fixture.h"
#include "fms/guidance/lateral_objects.h"
#include "fms/guidance/path_math.h"
#include "fms/guidance/seq_object.h"
#include "ndb/finders.h"
#include "ndb/nav_links.h"
#include "snap/nav_world.h"
#include "snap/snap_file.h"
#include "snap/snap_format.h"
#include "snap/snap_test_files.h"
#include "snapshot_records.h"
#include "support/message_capture.h"
#include "support/temp_dir.h"

using namespace path_math;

namespace {

class LateralSnapshotTest : public FmcTest {
 protected:
  void SetUp() override {
    FmcTest::SetUp();
    SNAPuseNavLinks();
    SNAPsetScratchFolder(dir.Str().c_str());
    BuildNavWorld();
    harness.SetSlot<kSlotCSAERO>(&aero);
    harness.SetSlot<kSlotCSAPFCC1>(&fcc);
    Attach();
    StartUp();
  }
  void TearDown() override {
    Detach();
    SNAPsetScratchFolder(nullptr);
    FmcTest::TearDown();
  }
  void Attach() {
    lateral = std::make_unique<FmcLateralObjects>(*fmc);
    sequencing = std::make_unique<FmcSequencing>(*fmc, &lateral->lnav);
  }
  void Detach() {
    sequencing.reset();
    lateral.reset();
  }
  static Ref32<NdbRecord> At(const void* r) { return Ref32<NdbRecord>{NdbDatabase.arena.OffsetOf(r)}; }
  static Point PositionOf(const void* r) {
    const auto* n = static_cast<const NdbRecord*>(r);
    return {n->latitude, n->longitude};
  }

  // Route 0 KSEA - SEA - ABCDE - KPDX, its path built, the airplane 2 NM
  // left of the leg to SEA with LNAV armed: two frames engage it.
  void FlyRoute() {
    CFPLMGR& mgr = fmc->planManager;
    FlightPlan* p = &fmc->planSet.plans[0];
    p->status = 1;
    const void* head = NDBfindAirport("KSEA", nullptr);
    mgr.Head(p)->fix = At(head);
    mgr.Head(p)->fixKind = 'A';
    mgr.Head(p)->pathType = 20;
    for (const void* f : {static_cast<const void*>(NDBfindVhf("SEA", "K1")),
                          static_cast<const void*>(NDBfindWaypoint("ABCDE", nullptr)),
                          static_cast<const void*>(NDBfindAirport("KPDX", nullptr))}) {
      FlightPlanLeg* l = mgr.InsertLegBefore(mgr.FindEndLeg(p));
      l->kind = kLegDirect;
      l->fix = At(f);
      l->fixKind = static_cast<const NdbRecord*>(f)->kind;
    }
    mgr.Recount(p);
    CFMSEQ& seq = sequencing->seq;
    seq.ReadInputs(*fmc);
    seq.in.onGround = 0;
    seq.BuildRoute(p);
    p->routeChange = 0;
    const FlightPlanLeg* toSea = mgr.Next(mgr.Head(p));
    const Point start = PositionOf(head);
    const float course = toSea->trueCourseOut;
    const Point at = Moved(Moved(start, course, 3.0f), course - 90.0f, 2.0f);
    env.latitude = at.lat;
    env.longitude = at.lon;
    env.onGround = 0;
    env.heightAboveGround = 5000.0;
    aero.groundSpeed = aero.trueAirspeed = 250.0;
    aero.trueTrack = aero.trueHeading = course;
    fcc.bankLimit = 25.0;
    fcc.armedRollMode = 4;
    ASSERT_EQ(harness.RunFrames(2), 1);
    ASSERT_TRUE(lateral->path.engaged);
  }

  uintmax_t SizeOf(const char* name) { return std::filesystem::file_size(dir / name); }

  TempDir dir{"latsnap"};
  CSAEROOutput aero{};
  CSAPFCCOutput fcc{};
  std::unique_ptr<FmcLateralObjects> lateral;
  std::unique_ptr<FmcSequencing> sequencing;
};

TEST_F(LateralSnapshotTest, TheThreeRecordsHaveTheirSizes) {
  FlyRoute();
  ASSERT_NE(lateral->path.PathLeg(), nullptr);
  ASSERT_NE(lateral->path.NextLeg(), nullptr);
  ASSERT_NE(lateral->lnav.activeLeg, nullptr);
  ASSERT_EQ(sequencing->seq.buildCursor, nullptr);
  ASSERT_EQ(SNAPsaveFile("with.snp", dir.Str().c_str()), 0);
  Detach();
  ASSERT_EQ(SNAPsaveFile("without.snp", dir.Str().c_str()), 0);
  Attach();
  // Sequencing 49 bytes and a null cursor; guidance 59 bytes and its active
  // leg; the path 206 bytes, its two legs, five 296-byte entry paths, the
  // 45-byte path parameters and the turn onto the leg (the leg it joins,
  // taken up as guidance engaged, and 169 bytes). A leg reference takes 63
  // bytes, a null one 1.
  ASSERT_EQ(lateral->path.turnPath.owner, fmc->planManager.RefOf(lateral->path.PathLeg()));
  constexpr uintmax_t kSeq = 49 + 1, kLnav = 59 + 63, kPath = 206 + 3 * 63 + 5 * 296 + 45 + 169;
  EXPECT_EQ(SizeOf("with.snp") - SizeOf("without.snp"), kSeq + kLnav + kPath);
}

TEST_F(LateralSnapshotTest, ARestoreBringsBackTheLegsFlownAndTheState) {
  FlyRoute();
  CFMPATH& path = lateral->path;
  CFMLNAV& lnav = lateral->lnav;
  CFMSEQ& seq = sequencing->seq;
  path.pathRecords[2].segRadius[3] = 7.5f;
  path.holdPath.patternTurnSign = -1;
  path.unused53 = 2.5f;
  lnav.unused9[7] = 9;
  lnav.turnPointB[1] = 12.25f;
  seq.openLegTimer = 4.5;
  seq.pendingRoute = 2;
  const FlightPlanLeg* flown = path.PathLeg();
  const FlightPlanLeg* next = path.NextLeg();
  const FlightPlanLeg* active = lnav.activeLeg;
  const float crossTrack = path.crossTrackError;
  const uint8_t state = path.captureState;
  // The turn onto the leg part flown: its arc, its bank and how far along.
  ASSERT_EQ(+path.turnPath.pieceCount, 1);
  path.turnPath.piece = 0;
  path.turnPath.swept = 31.5f;
  path.turnPath.feedForward = -12.0f;
  const TurnPathRecord turn = path.turnPath;
  ASSERT_EQ(SNAPsaveFile("a.snp", dir.Str().c_str()), 0);

  path.SetPathLeg(nullptr);
  path.nextLeg = {};
  path.crossTrackError = 99.0f;
  path.captureState = 0;
  path.pathRecords[2].segRadius[3] = 0;
  path.holdPath.patternTurnSign = 0;
  path.unused53 = 0;
  path.turnPath = {};
  lnav.activeLeg = nullptr;
  lnav.unused9[7] = 0;
  lnav.turnPointB[1] = 0;
  seq.openLegTimer = 0;
  seq.pendingRoute = 0;
  ASSERT_EQ(SNAPloadFile("a.snp", dir.Str().c_str()), 0) << ::testing::PrintToString(messages.Texts());

  EXPECT_EQ(path.PathLeg(), flown);
  EXPECT_EQ(path.NextLeg(), next);
  EXPECT_EQ(lnav.activeLeg, active);
  EXPECT_FLOAT_EQ(+path.crossTrackError, crossTrack);
  EXPECT_EQ(+path.captureState, state);
  EXPECT_FLOAT_EQ(+path.pathRecords[2].segRadius[3], 7.5f);
  EXPECT_EQ(+path.holdPath.patternTurnSign, -1);
  EXPECT_FLOAT_EQ(+path.unused53, 2.5f);
  EXPECT_EQ(lnav.unused9[7], 9);
  EXPECT_FLOAT_EQ(lnav.turnPointB[1], 12.25f);
  EXPECT_EQ(std::memcmp(&path.turnPath, &turn, sizeof turn), 0);
  EXPECT_TRUE(path.FollowingTurn());
  EXPECT_DOUBLE_EQ(seq.openLegTimer, 4.5);
  EXPECT_EQ(seq.pendingRoute, 2);
  // An unchanged state saves the same bytes.
  ASSERT_EQ(SNAPsaveFile("b.snp", dir.Str().c_str()), 0);
  EXPECT_EQ(dir.Read("b.snp"), dir.Read("a.snp"));
}

// Restored while guidance flies another leg: the first frame after the restore sees
// the restored leg as the one it flew, and asks for no redraw of the route
// images, as the frame after the save did not.
TEST_F(LateralSnapshotTest, AFrameAfterARestoreRedrawsNothingTheSavedFrameDidNot) {
  FlyRoute();
  CFMLNAV& lnav = lateral->lnav;
  const FlightPlanLeg* active = lnav.activeLeg;
  ASSERT_EQ(SNAPsaveFile("a.snp", dir.Str().c_str()), 0);
  ASSERT_EQ(harness.RunFrames(1), 1);
  ASSERT_FALSE(lateral->RedrawRequested());

  // Guidance on the next leg, the one to ABCDE, for a frame.
  lnav.activeLeg = fmc->planManager.Next(active);
  ASSERT_EQ(harness.RunFrames(1), 1);
  ASSERT_NE(lnav.activeLeg, active);

  ASSERT_EQ(SNAPloadFile("a.snp", dir.Str().c_str()), 0) << ::testing::PrintToString(messages.Texts());
  ASSERT_EQ(lnav.activeLeg, active);
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_FALSE(lateral->RedrawRequested());
}

TEST_F(LateralSnapshotTest, ARefusedRestoreLeavesTheLateralObjectsAsTheyWere) {
  FlyRoute();
  ASSERT_EQ(SNAPsaveFile("a.snp", dir.Str().c_str()), 0);
  // A file cut short inside the FMC's record.
  const std::string whole = dir.Read("a.snp");
  {
    std::FILE* f = std::fopen((dir / "cut.snp").string().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(whole.data(), 1, whole.size() * 3 / 4, f);
    std::fclose(f);
  }
  CFMPATH& path = lateral->path;
  path.crossTrackError = 42.0f;
  path.pathRecords[0].segmentCount = 5;
  lateral->lnav.turnPointA[0] = 1.5f;
  sequencing->seq.startTimer = 3.0;
  const FlightPlanLeg* flown = path.PathLeg();
  EXPECT_NE(SNAPloadFile("cut.snp", dir.Str().c_str()), 0);
  EXPECT_FLOAT_EQ(+path.crossTrackError, 42.0f);
  EXPECT_EQ(+path.pathRecords[0].segmentCount, 5);
  EXPECT_EQ(path.PathLeg(), flown);
  EXPECT_FLOAT_EQ(lateral->lnav.turnPointA[0], 1.5f);
  EXPECT_DOUBLE_EQ(sequencing->seq.startTimer, 3.0);
}

// Sequencing and guidance alone, without legs.
class LateralRecords : public CSnapParticipant {
 public:
  LateralRecords() : CSnapParticipant("LATREC@cLATREC1") {}
  int Snap() override {
    seq.Snap();
    lnav.Snap();
    return 1;
  }
  CFMSEQ seq;
  CFMLNAV lnav;
};

// The record of the one participant saved into the file: its data area
// lies just before the trailing block.
std::string SavedRecord(const TempDir& dir, const char* file, const char* participant) {
  if (SNAPsaveFile(file, dir.Str().c_str()) != 0) return {};
  const std::string bytes = dir.Read(file);
  const size_t size = RecordSizes((dir / file).string()).at(participant);
  return bytes.substr(bytes.size() - static_cast<size_t>(SnapGlobalsSize(kSnapWriterVersion)) - size, size);
}

// Files older than version 4 hold neither sequencing's open-leg timer nor
// guidance's first three members: those keep their values.
TEST(LateralRecordsTest, OlderFilesLeaveTheLaterMembersAsTheyAre) {
  TempDir dir{"latold"};
  SNAPsetScratchFolder(dir.Str().c_str());
  LateralRecords r;
  r.seq.startTimer = 1.5;
  r.seq.openLegTimer = 7.0;
  r.seq.pendingRoute = 2;
  r.lnav.captureMessagePosted = 1;
  r.lnav.holdExitArmedLastFrame = 1;
  r.lnav.unused3 = 5;
  r.lnav.lastNavaidDistance = 12.5f;
  const std::string saved = SavedRecord(dir, "v8.snp", "LATREC");
  ASSERT_EQ(saved.size(), (1u + 49u) + (1u + 59u));  // two null legs
  // Without the timer (the last 8 bytes of sequencing's record) and the
  // three bytes that end guidance's.
  const std::string old = saved.substr(0, 42) + saved.substr(50, 57);
  SnapFileBuilder v3;
  v3.Magic("XXXX_VER003").Header().Participants({{"LATREC", "cLATREC1", old}}).Globals(50, "", 0);
  std::ofstream(dir / "v3.snp", std::ios::binary) << v3.bytes;

  r.seq.startTimer = 0;
  r.seq.openLegTimer = 3.0;
  r.seq.pendingRoute = 0;
  r.lnav.captureMessagePosted = 0;
  r.lnav.holdExitArmedLastFrame = 0;
  r.lnav.unused3 = 9;
  r.lnav.lastNavaidDistance = 0;
  ASSERT_EQ(SNAPloadFile("v3.snp", dir.Str().c_str()), 0);
  EXPECT_DOUBLE_EQ(r.seq.startTimer, 1.5);
  EXPECT_EQ(r.seq.pendingRoute, 2);
  EXPECT_DOUBLE_EQ(r.seq.openLegTimer, 3.0);
  EXPECT_FLOAT_EQ(r.lnav.lastNavaidDistance, 12.5f);
  EXPECT_EQ(r.lnav.captureMessagePosted, 0);
  EXPECT_EQ(r.lnav.holdExitArmedLastFrame, 0);
  EXPECT_EQ(r.lnav.unused3, 9);
  SNAPsetScratchFolder(nullptr);
}

// The lateral path alone, without legs.
class PathAlone : public CSnapParticipant {
 public:
  PathAlone() : CSnapParticipant("PATHREC@cPATHREC1") {}
  int Snap() override { return path.Snap(); }
  CFMPATH path;
};

// Files of version 10 and older hold no turn onto the leg: a restore of one
// leaves no turn half flown from the flight before, and reads the rest of
// the record in its place.
TEST(LateralRecordsTest, FilesWithoutTheTurnLeaveNoTurnFlown) {
  TempDir dir{"latturn"};
  SNAPsetScratchFolder(dir.Str().c_str());
  PathAlone r;
  r.path.captureCrossTrackLimit = 1.25f;
  r.path.turnPath.pieceCount = 2;
  r.path.turnPath.swept = 40.0f;
  const std::string saved = SavedRecord(dir, "v11.snp", "PATHREC");
  ASSERT_EQ(saved.size(), 206u + 2u + 5u * 296u + 45u + 1u + 169u);  // null legs
  SnapFileBuilder v10;
  v10.Magic("XXXX_VER010")
      .Header()
      .Participants({{"PATHREC", "cPATHREC1", saved.substr(0, saved.size() - 170)}});
  v10.Globals(200, "", 0);
  std::ofstream(dir / "v10.snp", std::ios::binary) << v10.bytes;

  r.path.captureCrossTrackLimit = 0;
  r.path.turnPath.pieceCount = 3;
  r.path.turnPath.swept = 10.0f;
  ASSERT_EQ(SNAPloadFile("v10.snp", dir.Str().c_str()), 0);
  EXPECT_FLOAT_EQ(+r.path.captureCrossTrackLimit, 1.25f);
  EXPECT_EQ(+r.path.turnPath.pieceCount, 0);
  EXPECT_FLOAT_EQ(+r.path.turnPath.swept, 0.0f);
  SNAPsetScratchFolder(nullptr);
}

// A version-11 file whose turn names more pieces than the turn has, or a
// piece past its count: the file is refused whole (the other records too),
// with one box, and every record keeps its state.
TEST(LateralRecordsTest, ATurnWithPiecesPastItsArraysRefusesTheFile) {
  TempDir dir{"latpieces"};
  SNAPsetScratchFolder(dir.Str().c_str());
  std::string otherSaved;
  {
    LateralRecords other;
    other.seq.startTimer = 1.5;
    otherSaved = SavedRecord(dir, "other.snp", "LATREC");
  }
  PathAlone r;
  r.path.turnPath.pieceCount = 2;
  r.path.turnPath.piece = 1;
  const std::string saved = SavedRecord(dir, "v11.snp", "PATHREC");
  LateralRecords other;
  ASSERT_EQ(saved.size(), 206u + 2u + 5u * 296u + 45u + 1u + 169u);  // null legs
  // The turn: its null leg, the leg's end (8 bytes), the piece count and the piece flown.
  const size_t turnAt = saved.size() - 170;
  const size_t countAt = turnAt + 1 + 8, pieceAt = countAt + 1;
  ASSERT_EQ(saved[countAt], 2);
  ASSERT_EQ(saved[pieceAt], 1);
  struct Case {
    uint8_t count, piece;
    bool taken;
  };
  const Case cases[] = {
      {3, 3, true},    {3, 0, true},  {0, 0, true},    {4, 0, false},
      {255, 0, false}, {3, 4, false}, {2, 255, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " pieces, piece " + std::to_string(c.piece));
    std::string record = saved;
    record[countAt] = static_cast<char>(c.count);
    record[pieceAt] = static_cast<char>(c.piece);
    SnapFileBuilder file;
    file.Magic("XXXX_VER011")
        .Header()
        .Participants({{"LATREC", "cLATREC1", otherSaved}, {"PATHREC", "cPATHREC1", record}})
        .Globals(200, "", 0);
    std::ofstream(dir / "turn.snp", std::ios::binary) << file.bytes;
    r.path.turnPath.pieceCount = 1;
    r.path.turnPath.piece = 0;
    other.seq.startTimer = 0.5;
    MessageCapture boxes;
    EXPECT_EQ(SNAPloadWithFallback("turn.snp", dir.Str().c_str()), c.taken ? 0 : 1);
    EXPECT_EQ(+r.path.turnPath.pieceCount, c.taken ? c.count : 1);
    EXPECT_EQ(+r.path.turnPath.piece, c.taken ? c.piece : 0);
    EXPECT_DOUBLE_EQ(other.seq.startTimer, c.taken ? 1.5 : 0.5);
    EXPECT_EQ(boxes.Texts().size(), c.taken ? 0u : 1u) << ::testing::PrintToString(boxes.Texts());
    if (!c.taken && !boxes.Texts().empty()) {
      EXPECT_NE(boxes.Texts()[0].find("Nothing has changed"), std::string::npos) << boxes.Texts()[0];
    }
  }
  SNAPsetScratchFolder(nullptr);
}

}  // namespace
