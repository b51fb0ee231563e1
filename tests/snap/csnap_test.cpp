// The snapshot module inside a small executive: requests of the instructor
// station's block, one-frame pulses, confinement of requested files.
#include "snap/csnap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "blocks/ios/cios_output.h"
#include "blocks/snap/csnap_output.h"
#include "exec/fixed_text.h"
#include "exec/module_data_table.h"
#include "exec/shell_settings.h"
#include "snap/snap_file.h"
#include "snap/snap_messages.h"
#include "snap/snap_transfer.h"
#include "snap/test_participants.h"
#include "support/executive_harness.h"
#include "support/message_capture.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// What the modules around the snapshot module saw of `restored`, frame by frame.
std::vector<int> g_seenBefore;
std::vector<int> g_seenAfter;

// A missing block gives -1, which differs from both pulse levels, so a frame without the slot
// fails the sequence checks instead of passing as 0.
int Restored() {
  const CSNAPOutput* out = ModuleData<kSlotCSNAP>();
  return out ? out->restored : -1;
}
void WatchBefore() { g_seenBefore.push_back(Restored()); }
void WatchAfter() { g_seenAfter.push_back(Restored()); }

// Run does nothing here. The observation is made by the callback handed to the base class, and the
// rate argument makes it happen in every frame, so each recorded vector holds one entry per frame.
class Watcher : public CXEQ {
 public:
  Watcher(const char* name, XEQPreFrameCallback cb) : CXEQ(name, cb, XEQ_RATE_EVERY_FRAME, 0) {}
  int Run(int, double) override { return 1; }
};

// The fixture's member order is part of the tests: C++ constructs members in the order they are
// declared, so one watcher registers before the snapshot module and the other after it. Moving
// `before`, `snap` or `after` changes the pulse sequences the tests expect.
class CsnapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir / "snapshots");
    fs::create_directories(dir / "scratch");
    fs::create_directories(dir / "elsewhere");
    // Folder settings and slots are filled before Initialise, so the modules find them in place
    // when they start.
    TextCopy(UserPaths.snapshots, (dir / "snapshots").string());
    TextCopy(UserPaths.scratch, (dir / "scratch").string());
    g_seenBefore.clear();
    g_seenAfter.clear();
    harness.SetSlot<kSlotCIOS>(ios.get());
    harness.SetSlot<kSlotCSNAP>(&snap.output);
    ASSERT_EQ(harness.Initialise(), 1);
  }
  // One test has already called Terminate itself, so this second call must do no harm. The paths
  // and the scratch folder are global and would otherwise carry over into the next test, pointing
  // into a deleted directory.
  void TearDown() override {
    harness.Terminate();
    TextCopy(UserPaths.snapshots, "");
    TextCopy(UserPaths.scratch, "");
    SNAPsetScratchFolder(nullptr);
  }

  // Raises the instructor station's request bytes for one frame.
  void Frame(bool restore, bool save) {
    ios->snapRestoreRequest = restore;
    ios->snapSaveRequest = save;
    harness.RunFrames(1);
  }
  // The names stay in the station's block until the next call, so a test may run many frames after
  // naming a file once.
  void Name(const std::string& folder, const std::string& name) {
    TextCopy(ios->snapFolder, folder);
    TextCopy(ios->snapFileName, name);
  }
  std::string Snapshots() const { return (dir / "snapshots").string(); }

  TempDir temp{"csnap"};
  // Initialised from `temp`, which must therefore stay declared above it.
  const fs::path dir = temp.Path();
  std::unique_ptr<CIOSOutput> ios = std::make_unique<CIOSOutput>();
  ExecutiveHarness harness;
  Watcher before{"CBEFORE@cBEFORE", &WatchBefore};
  CSNAP snap;
  Watcher after{"CAFTER@cAFTER", &WatchAfter};
  // The 1 is the fill the tests start from: a state equal to MixedParticipant("", 1) is the
  // original one, and Fill with another number makes a change that a restore has to undo.
  MixedParticipant state{"CMIX@cMIX", 1};
};

TEST_F(CsnapTest, TheScratchFolderComesFromTheSettings) {
  EXPECT_EQ(std::string(SNAPscratchFolder()), (dir / "scratch").string());
}

TEST_F(CsnapTest, ARequestHeldForSeveralFramesIsPerformedOnceAndPulsesOnce) {
  MessageCapture boxes;
  Name(Snapshots(), "held.snp");
  // The request is held for three frames, then dropped for one, so that the restore below starts
  // from a lowered level. The file holds fill 1.
  for (int i = 0; i < 3; ++i) Frame(false, true);
  Frame(false, false);
  ASSERT_TRUE(fs::exists(dir / "snapshots" / "held.snp"));

  state.Fill(7);
  // The save above has already run the participant, so the count is taken as a difference from
  // here.
  const int snapsBefore = state.snaps;
  g_seenBefore.clear();
  g_seenAfter.clear();
  // Five raised frames and two lowered ones give the seven entries expected in each vector below.
  for (int i = 0; i < 5; ++i) Frame(true, false);
  Frame(false, false);
  Frame(false, false);

  EXPECT_TRUE(state.SameState(MixedParticipant("", 1)));
  EXPECT_EQ(state.snaps - snapsBefore, 2);  // the fallback copy and the restore, once
  // Registered after the snapshot module: the frame of the restore; before it:
  // the next frame. Exactly once each.
  EXPECT_EQ(g_seenAfter, (std::vector<int>{1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(g_seenBefore, (std::vector<int>{0, 1, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(fs::exists(dir / "scratch" / "snap.tmp"));
  EXPECT_TRUE(fs::exists(dir / "snapshots" / "held.snp"));  // the station's file stays
  EXPECT_TRUE(boxes.Texts().empty());

  // Raised again after a frame at 0: performed again.
  state.Fill(8);
  // The two lowered frames above have armed the request again, so this single raised frame brings
  // fill 8 back to 1.
  Frame(true, false);
  EXPECT_TRUE(state.SameState(MixedParticipant("", 1)));
}

TEST_F(CsnapTest, RestoreAndSaveInOneFrameRestoreFirstThenSaveTheRestoredState) {
  // The file is written with fill 1 and the state then changed to 5, which makes the order
  // visible: saving first would overwrite the file with 5, and the restore would then leave 5
  // instead of 1.
  ASSERT_EQ(SNAPsaveFile("both.snp", Snapshots().c_str()), 0);
  state.Fill(5);
  Name(Snapshots(), "both.snp");
  Frame(true, true);
  EXPECT_EQ(snap.output.restored, 1);
  EXPECT_EQ(snap.output.saved, 1);
  EXPECT_TRUE(state.SameState(MixedParticipant("", 1)));
  Frame(false, false);
  EXPECT_EQ(snap.output.restored, 0);
  EXPECT_EQ(snap.output.saved, 0);

  // Loading the file directly shows what the save in that frame wrote. Fill 9 is a value that
  // neither the file nor the earlier state held, so ending at 1 can only come from the file.
  state.Fill(9);
  ASSERT_EQ(SNAPloadFile("both.snp", Snapshots().c_str()), 0);
  EXPECT_TRUE(state.SameState(MixedParticipant("", 1)));
}

// The named file does not exist, so the state stays at fill 3 and a message appears. The pulse is
// still given, so modules that react to `restored` must expect it after a failed restore as well.
TEST_F(CsnapTest, AFallenBackRestoreStillPulses) {
  MessageCapture boxes;
  Name(Snapshots(), "missing.snp");
  state.Fill(3);
  Frame(true, false);
  EXPECT_EQ(snap.output.restored, 1);
  EXPECT_TRUE(state.SameState(MixedParticipant("", 3)));
  EXPECT_FALSE(boxes.Texts().empty());
}

TEST_F(CsnapTest, FilesOutsideTheSnapshotFoldersAreRefused) {
  // This folder's path begins with the snapshot folder but leads outside it, so a comparison of
  // path text alone would accept it.
  fs::create_directory_symlink(dir / "elsewhere", dir / "snapshots" / "link");
  // File names that are links: to a snapshot outside, and to a file not made yet.
  fs::create_symlink(dir / "elsewhere" / "x.snp", dir / "snapshots" / "linked.snp");
  // fs::exists follows links and reports false for this one, as its target is missing. A save that
  // went through it would create new.snp outside the snapshot folders, which the check after the
  // loop rules out.
  fs::create_symlink(dir / "elsewhere" / "new.snp", dir / "snapshots" / "dangling.snp");
  const std::string elsewhere = (dir / "elsewhere").string();
  struct Case {
    std::string folder, name, message;
  };
  // The cases cover three kinds of refusal: a name that is more than a plain file name, a folder
  // that lies outside once `..` and links are resolved, and a name that is itself a link. The
  // messages show the path as it was requested, not as resolved.
  const std::vector<Case> cases = {
      {Snapshots(), "../elsewhere/x.snp",
       "Snapshot request refused: \"../elsewhere/x.snp\" is not a plain file name."},
      {Snapshots(), "sub/x.snp", "Snapshot request refused: \"sub/x.snp\" is not a plain file name."},
      {Snapshots(), "..", "Snapshot request refused: \"..\" is not a plain file name."},
      {elsewhere, "x.snp",
       "Snapshot request refused: " + elsewhere + "/x.snp is not inside the snapshot folders."},
      {Snapshots() + "/../elsewhere", "x.snp",
       "Snapshot request refused: " + Snapshots() +
           "/../elsewhere/x.snp is not inside the snapshot folders."},
      {Snapshots() + "/link", "x.snp",
       "Snapshot request refused: " + Snapshots() + "/link/x.snp is not inside the snapshot folders."},
      {"", "x.snp", "Snapshot request refused: x.snp is not inside the snapshot folders."},
      {Snapshots(), "linked.snp",
       "Snapshot request refused: " + Snapshots() + "/linked.snp is a symbolic link."},
      {Snapshots(), "dangling.snp",
       "Snapshot request refused: " + Snapshots() + "/dangling.snp is a symbolic link."},
  };
  // A real snapshot with fill 1 waits at the outside place and the state is then set to 4, so a
  // restore that slipped through would succeed and show up as fill 1.
  ASSERT_EQ(SNAPsaveFile("x.snp", elsewhere.c_str()), 0);
  state.Fill(4);
  // Counted after the direct save above, which runs the participant too.
  const int snaps = state.snaps;
  g_seenAfter.clear();
  for (const Case& c : cases) {
    MessageCapture boxes;
    Name(c.folder, c.name);
    Frame(true, true);
    Frame(true, true);  // still raised: not reported again
    Frame(false, false);
    // The message is expected twice because restore and save are raised together and each is
    // refused on its own. The second raised frame adds none.
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{c.message, c.message})) << c.folder << " " << c.name;
    EXPECT_EQ(state.snaps, snaps) << "nothing read or written for " << c.folder << " " << c.name;
    EXPECT_TRUE(state.SameState(MixedParticipant("", 4)));
  }
  // Three frames for each of the nine cases make 27 zeros: unlike a restore that fell back, a
  // refused one gives no pulse.
  EXPECT_EQ(g_seenAfter, std::vector<int>(3 * cases.size(), 0));
  EXPECT_FALSE(fs::exists(dir / "elsewhere" / "new.snp"));

  // Below the snapshot folder is inside it.
  fs::create_directories(dir / "snapshots" / "lesson1");
  Name(Snapshots() + "/lesson1", "x.snp");
  Frame(false, true);
  EXPECT_TRUE(fs::exists(dir / "snapshots" / "lesson1" / "x.snp"));
}

// PollRequests is called directly, without running a frame, so the merged request can be read from
// `snap.in` before anything acts on it.
TEST_F(CsnapTest, LaterSourcesOverrideEarlierOnes) {
  const auto block = std::make_unique<CIOSOutput>();
  TextCopy(block->snapFolder, Snapshots());
  TextCopy(block->snapFileName, "ios.snp");
  SnapLessonRequest lesson{};
  SnapLayoutRequest layout{};
  const SnapRequestSources all{block.get(), &lesson, &layout};

  // Station and layout editor save together: the layout editor's file.
  block->snapSaveRequest = 1;
  layout.save = 1;
  snap.PollRequests(all);
  EXPECT_EQ(std::string(snap.in.requestFileName), kSnapLayoutFile);
  EXPECT_EQ(std::string(snap.in.requestFolder), CSNAPlayoutFolder());
  EXPECT_EQ(snap.in.saveRequest, 1);
  layout.save = 0;
  block->snapSaveRequest = 0;

  // The lesson player's restore with its keep-panels flag; the flag stays for
  // a later station restore that does not write it.
  lesson.restore = 1;
  // The flag is left at 1 when the lesson's restore is dropped below. With `restore` at 0 the
  // lesson makes no request, so what is checked then is the value kept in `snap.in`.
  lesson.keepPanels = 1;
  TextCopy(lesson.fileName, "lesson.snp");
  snap.PollRequests(all);
  EXPECT_EQ(snap.in.restoreRequest, 1);
  EXPECT_EQ(snap.in.keepPanelsRequest, 1);
  EXPECT_EQ(snap.in.deleteAfterRestore, 0);
  lesson.restore = 0;
  block->snapRestoreRequest = 1;
  snap.PollRequests(all);
  EXPECT_EQ(std::string(snap.in.requestFileName), "ios.snp");
  EXPECT_EQ(snap.in.keepPanelsRequest, 1);

  // A lesson request without a file name clears the station's request too.
  lesson.save = 1;
  // The station's restore is still raised at this point. The lesson's request replaces it as a
  // whole, so both requests end at 0 rather than the station's going ahead.
  lesson.fileName[0] = 0;
  snap.PollRequests(all);
  EXPECT_EQ(snap.in.restoreRequest, 0);
  EXPECT_EQ(snap.in.saveRequest, 0);

  // Only a level of exactly 1 requests.
  lesson.save = 0;
  // The lesson must be silent here, or its empty file name would clear the request and hide what
  // the value 2 does.
  block->snapRestoreRequest = 2;
  snap.PollRequests(all);
  EXPECT_EQ(snap.in.restoreRequest, 0);
}

TEST_F(CsnapTest, ParticipantNamesArePublishedFromInitialiseToTerminate) {
  // As the program's symbol dump reads them: through the slot, by reference.
  const CSNAPOutput* out = ModuleData<kSlotCSNAP>();
  ASSERT_NE(out, nullptr);
  const SnapNamePair* pairs = CSNAPparticipantNames(out->participantNames);
  ASSERT_NE(pairs, nullptr);
  // SNAPlistNames gives an independent list to hold the published one against, entry by entry and
  // in the same order.
  std::vector<SnapNamePair> names;
  int32_t count = 0;
  SNAPlistNames(&names, &count);
  const int32_t published = out->participantCount;  // packed: copied before gtest binds it
  ASSERT_EQ(published, count);
  for (int32_t i = 0; i < count; ++i) {
    EXPECT_EQ(pairs[i].className, names[i].className);
    EXPECT_EQ(pairs[i].instanceName, names[i].instanceName);
  }
  // `state` is the last member of the fixture and so the last participant to register.
  EXPECT_EQ(names.back().instanceName, "cMIX");
  // The lookup checks the reference it is given: one above the count yields null instead of a
  // pointer past the names.
  EXPECT_EQ(CSNAPparticipantNames(Ref32<SnapNamePair>{static_cast<uint32_t>(count + 1)}), nullptr);
  harness.Terminate();
  // `out` points at the output of the fixture's own `snap`, so it can still be read after
  // Terminate. The reference in it no longer leads to any names.
  EXPECT_EQ(CSNAPparticipantNames(out->participantNames), nullptr);
  EXPECT_EQ(int32_t{out->participantCount}, 0);
}

}  // namespace
