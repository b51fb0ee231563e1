// The Snap Shot event's dialog: the current state taken as the event's
// snapshot, a snapshot file loaded from disk, or the event's snapshot
// restored now, all through the player's snapshot requests.
#include <filesystem>
#include <string>
#include <string_view>

#include "exec/file_write.h"
#include "exec/whole_file.h"
#include "lesson/editor/lesson_dialog_kit.h"
#include "lesson/editor/lesson_event_test.h"
#include "lesson/editor/lesson_jump_dialog.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_snapshots.h"
#include "snap/snap_format.h"
#include "snap/snap_messages.h"

using namespace lesson_kit;

namespace {

constexpr size_t kMaxSnapBytes = size_t{256} << 20;

// The controls change only the work copy; the event itself is written in Ok, so cancelling leaves
// it as it was.
struct SnapState {
  QLPE_Event* event;
  QLPE_EventUnion work;
  LessonDialogContext* context;
};
// SnapProc receives no context of its own and finds its state here, so this must be set before the
// dialog runs.
SnapState* g_snap = nullptr;

// Zero or less means that no number has been given yet. With the counter at 7 the event gets 7 and
// the counter moves to 8; an event that has a number keeps it, and so keeps its file name.
int32_t NumberFor(QLPE_SnapShotPart* snap) {
  if (snap->snapshot <= 0) {
    QLPE_SnapCounterStart();
    snap->snapshot = QLPE_Engine.snapshotCounter++;
  }
  return snap->snapshot;
}

// A snapshot file begins with the writer's magic up to its version.
bool IsSnapshotFile(const std::string& bytes) {
  // Compares up to and including "VER", so files of other versions pass as well. If "VER" began at
  // index 10, the first 13 bytes would have to match.
  const std::string_view magic(kSnapMagic);
  const size_t version = magic.find("VER");
  return bytes.size() >= kSnapMagicSize && bytes.compare(0, version + 3, magic.substr(0, version + 3)) == 0;
}

std::string FileOf(int32_t number) {
  return std::filesystem::path(QLPE_SnapFileName(number)).filename().string();
}

// Refuses while the work copy has no snapshot number, and the dialog then stays open. Otherwise it
// stores the common fields and the kind part before ending with 1, the result that counts as OK.
bool Ok(PlatformDialog* d) {
  SnapState& s = *g_snap;
  if (s.work.snap.snapshot <= 0) {
    QLPE_MessageBox(kMsgNoSnapLoaded);
    return false;
  }
  GetCommon(d, s.event);
  *QLPE_Part(s.event) = s.work;
  d->End(1);
  return true;
}

intptr_t SnapProc(PlatformDialog* d, unsigned message, intptr_t w, intptr_t) {
  SnapState& s = *g_snap;
  QLPE_SnapShotPart& snap = s.work.snap;
  LessonPlayer* player = s.context->player;
  if (message == PLATFORM_DLG_INIT) {
    SetCommon(d, s.event);
    d->SetItemText(11117, snap.snapshot > 0 ? "Snap is loaded" : kMsgNoSnapLoaded);
    d->CheckItem(1041, snap.simulationOnly == 1);
    return 1;
  }
  if (message != PLATFORM_DLG_COMMAND) return 0;
  switch (w) {
    case 1041:
      snap.simulationOnly = d->IsChecked(1041) ? 1 : 0;
      return 1;
    case 103: {
      // The number comes first: the file name is made from it, and Ok would refuse without it.
      const int32_t number = NumberFor(&snap);
      if (player) player->RequestSnapshotSave(FileOf(number).c_str(), QLPE_Engine.scratchFolder.c_str());
      Ok(d);
      return 1;
    }
    case 106: {
      PlatformFileQuestion q;
      q.title = "Load Snapshot";
      q.folder = QLPE_Engine.snapshotFolder;
      q.filters = {{"Snap shot files(*.snp)", "*.snp"}};
      q.save = false;
      const std::string path = PlatformChooseFile(s.context->owner, q);
      if (!path.empty()) {
        std::string bytes;
        const bool read = ReadWholeFile(path, &bytes, kMaxSnapBytes) == WholeFileResult::kOk;
        // A file that is no snapshot is neither restored nor kept; the dialog stays.
        if (read && !IsSnapshotFile(bytes)) {
          QLPE_MessageBoxF(kSnapMsgInvalid, path.c_str());
          return 1;
        }
        const std::filesystem::path p(path);
        if (player)
          player->RequestSnapshotRestore(p.filename().string().c_str(), p.parent_path().string().c_str(),
                                         snap.simulationOnly == 1);
        // An unread file stops the condition before NumberFor, so it takes no number from the
        // counter; Ok then still refuses an event that had none.
        if (!read || WriteFileReplacing(QLPE_SnapFileName(NumberFor(&snap)), bytes) != FileWriteResult::kOk)
          QLPE_MessageBoxF(kMsgSnapNotCopied, path.c_str());
      }
      Ok(d);
      return 1;
    }
    case 1102:
      if (snap.snapshot <= 0) {
        QLPE_MessageBox(kMsgNoSnapLoaded);
        return 1;
      }
      if (player)
        player->RequestSnapshotRestore(FileOf(snap.snapshot).c_str(), QLPE_Engine.scratchFolder.c_str(),
                                       snap.simulationOnly == 1);
      Ok(d);
      return 1;
    case 1:
      // OK and Cancel do nothing while an event test is running.
      if (!QLPE_EventTest.underTest) Ok(d);
      return 1;
    case 2:
      if (!QLPE_EventTest.underTest) d->End(0);
      return 1;
    default:
      return 0;
  }
}

}  // namespace

// The return value says whether this dialog handles the event's kind; ok is written only when it
// does. The former g_snap is put back afterwards, so an outer dialog finds its own state again.
bool LessonSnapKindDialog(QLPE_Event* event, LessonDialogContext* context, bool* ok) {
  if (event->kind != kKindSnapShot || !QLPE_Part(event)) return false;
  const PlatformDialogTemplate& t = BuiltInDialog("event-snapshot");
  SnapState state{event, *QLPE_Part(event), context};
  SnapState* outer = g_snap;
  g_snap = &state;
  *ok = PlatformRunDialog(t, context->owner, &SnapProc, 0, true) == 1;
  g_snap = outer;
  return true;
}
