/*
 * Merges the request levels of three publishers into one input area and turns each raised level
 * into a single restore or save. CSNAPpollRequests gathers the sources and PollRequests fills the
 * area; Step, in the run pass, acts on it and sets the output pulses. The polling has to come
 * before the run pass, or Step would act on the previous frame's levels. Two latches carry over
 * between frames and keep a level that stays up from being served again.
 */
#include "snap/csnap.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "blocks/lesson/lesson_player_block.h"
#include "blocks/windows/clayout_output.h"
#include "exec/fixed_text.h"
#include "exec/module_data_table.h"
#include "exec/shell_settings.h"
#include "snap/snap_file.h"
#include "snap/snap_messages.h"
#include "snap/snap_paths.h"

namespace {

// The one snapshot module; its pre-frame callback takes no arguments.
CSNAP* Instance = nullptr;

// A request text may fill its whole field without a terminator, so the search for the end stops at
// size.
std::string_view Field(const char* p, size_t size) { return {p, strnlen(p, size)}; }

// Requested files must lie in the snapshot folder or the scratch folder (the
// layout editor's file and "snap.tmp"); requests come from lesson files that
// may have come from anywhere.
std::vector<std::string> RequestFolders() { return {UserPaths.snapshots, SNAPscratchFolder()}; }

}  // namespace

const char* CSNAPlayoutFolder() { return SNAPscratchFolder(); }

const SnapNamePair* CSNAPparticipantNames(Ref32<SnapNamePair> ref) {
  return Instance ? Instance->ParticipantNames(ref) : nullptr;
}

const SnapNamePair* CSNAP::ParticipantNames(Ref32<SnapNamePair> ref) const {
  // ref.value counts from 1: with two names, 2 gives m_names[1] and 3 gives null. The pointer
  // holds only until the list is cleared.
  if (ref.IsNull() || ref.value > m_names.size()) return nullptr;
  return &m_names[ref.value - 1];
}

CSNAP::CSNAP(const char* name) : CXEQ(name, &CSNAPpollRequests, XEQ_RATE_EVERY_FRAME, 0) { Instance = this; }

CSNAP::~CSNAP() {
  // A module constructed later has taken Instance over; destroying the older one must leave that
  // pointer alone.
  if (Instance == this) Instance = nullptr;
}

void CSNAP::PollRequests(const SnapRequestSources& sources) {
  in.restoreRequest = 0;
  in.saveRequest = 0;
  if (const CIOSOutput* ios = sources.ios) {
    if (ios->snapSaveRequest || ios->snapRestoreRequest) {
      TextCopy(in.requestFolder, Field(ios->snapFolder, kSnapRequestText));
      TextCopy(in.requestFileName, Field(ios->snapFileName, kSnapRequestText));
      in.restoreRequest = ios->snapRestoreRequest == 1;
      in.saveRequest = ios->snapSaveRequest == 1;
    }
  }
  // A lesson request replaces the station's request of this frame entirely. A station save beside
  // a lesson restore ends as restoreRequest 1 and saveRequest 0, or as 0 and 0 when the lesson
  // names no file.
  if (const SnapLessonRequest* lesson = sources.lesson) {
    if (lesson->save || lesson->restore) {
      TextCopy(in.requestFolder, Field(lesson->folder, kSnapRequestText));
      TextCopy(in.requestFileName, Field(lesson->fileName, kSnapRequestText));
      const bool named = in.requestFileName[0] != '\0';
      in.restoreRequest = lesson->restore == 1 && named;
      in.saveRequest = lesson->save == 1 && named;
      in.keepPanelsRequest = lesson->keepPanels == 1;
    }
  }
  in.deleteAfterRestore = 0;
  if (const SnapLayoutRequest* layout = sources.layout) {
    if (layout->save || layout->restore) {
      TextCopy(in.requestFolder, CSNAPlayoutFolder());
      TextCopy(in.requestFileName, kSnapLayoutFile);
      in.restoreRequest = layout->restore != 0;
      in.saveRequest = layout->save != 0;
      in.keepPanelsRequest = 0;
      in.deleteAfterRestore = 1;
    }
  }
}

void CSNAPpollRequests() {
  if (!Instance) return;
  // The layout folder and the permitted request folders both come from the scratch folder, so it
  // is set before the sources are merged.
  if (*XEQStartupFlagPtr) SNAPsetScratchFolder(UserPaths.scratch);
  SnapRequestSources sources;
  sources.ios = ModuleData<kSlotCIOS>();
  // The blocks of the lesson player and the layout editor, found by their
  // modules' names.
  SnapLessonRequest lesson{};
  if (const LessonPlayerBlock* b = LessonBlock()) {
    lesson.save = b->snapSave;
    lesson.restore = b->snapRestore;
    lesson.keepPanels = b->snapKeepPanels;
    std::memcpy(lesson.fileName, b->snapFileName, sizeof lesson.fileName);
    std::memcpy(lesson.folder, b->snapFolder, sizeof lesson.folder);
    sources.lesson = &lesson;
  }
  SnapLayoutRequest layout{};
  if (const CLAYOUTOutput* editor = CLAYOUTblock()) {
    layout.save = editor->snapshotSave;
    layout.restore = editor->snapshotRestore;
    sources.layout = &layout;
  }
  Instance->PollRequests(sources);
}

int CSNAP::Run(int kind, double /*dt*/) {
  switch (kind) {
    case XEQ_TERMINATE:
      // Returns before ListParticipants, which would build the freed list again.
      return FreeParticipants();
    case XEQ_INITIALIZE:
      ClearLatches();
      break;
    case XEQ_RUN:
      Step();
      break;
    default:
      break;
  }
  ListParticipants();
  return 1;
}

int CSNAP::Step() {
  output.restored = 0;
  output.saved = 0;
  // With both levels up the restore goes first, so the save writes the state that follows it.
  if (in.restoreRequest && !restoreLatch) {
    // A refused request is latched like a performed one, so it is reported
    // once, but nothing was restored.
    if (SNAPconfinedPath(in.requestFileName, in.requestFolder, RequestFolders())) {
      SNAPloadWithFallback(in.requestFileName, in.requestFolder);
      if (in.deleteAfterRestore) std::remove(SNAPjoinPath(in.requestFolder, in.requestFileName).c_str());
      output.restored = 1;
    }
    restoreLatch = 1;
  }
  // Only a frame with the level down rearms the restore: a level up in frames 1 to 3 loads in
  // frame 1, and after a drop in frame 4 it can load again in frame 5.
  if (!in.restoreRequest) restoreLatch = 0;
  output.keepPanels = in.keepPanelsRequest;
  if (in.saveRequest && !saveLatch) {
    if (SNAPconfinedPath(in.requestFileName, in.requestFolder, RequestFolders())) {
      SNAPsaveFile(in.requestFileName, in.requestFolder);
      output.saved = 1;
    }
    saveLatch = 1;
  }
  if (!in.saveRequest) saveLatch = 0;
  return 1;
}

int CSNAP::ClearLatches() {
  restoreLatch = 0;
  saveLatch = 0;
  return 1;
}

void CSNAP::ListParticipants() {
  // The flag, not the vector's size, marks the list as built, so an empty result is not asked for
  // again every frame.
  if (m_listed) return;
  m_names.clear();
  int32_t count = 0;
  SNAPlistNames(&m_names, &count);
  output.participantNames = m_names.empty() ? Ref32<SnapNamePair>{} : Ref32<SnapNamePair>::FromIndex(0);
  output.participantCount = count;
  m_listed = true;
}

int CSNAP::FreeParticipants() {
  m_names.clear();
  m_names.shrink_to_fit();
  output.participantNames = {};
  output.participantCount = 0;
  m_listed = false;
  return 1;
}
