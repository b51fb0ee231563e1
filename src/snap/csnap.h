#pragma once
// The snapshot module: performs the save and restore requests that the
// instructor station, the lesson player and the layout editor publish, once
// per raised request, inside the executive's frame, and tells every module for
// one frame that the state has just been restored.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "blocks/ios/cios_output.h"
#include "blocks/snap/csnap_output.h"
#include "exec/cxeq.h"
#include "exec/snap_participant.h"

constexpr size_t kSnapRequestText = 255;

// The request blocks of the lesson player and the layout editor; their
// owners publish them through no module-data slot yet.
#pragma pack(push, 1)
// The lesson player's snapshot request block.
struct SnapLessonRequest {
  int32_t save;                     // 1: save
  int32_t restore;                  // 1: restore
  int32_t keepPanels;               // 1: the panel host keeps its panels
  char fileName[kSnapRequestText];  // may be unterminated
  char folder[kSnapRequestText];    // may be unterminated
};
// The layout editor's snapshot request block.
struct SnapLayoutRequest {
  uint8_t save;     // nonzero: save
  uint8_t restore;  // nonzero: restore
};
#pragma pack(pop)
static_assert(sizeof(SnapLessonRequest) == 522);
static_assert(offsetof(SnapLessonRequest, restore) == 4);
static_assert(offsetof(SnapLessonRequest, keepPanels) == 8);
static_assert(offsetof(SnapLessonRequest, fileName) == 12);
static_assert(offsetof(SnapLessonRequest, folder) == 267);
static_assert(offsetof(SnapLayoutRequest, restore) == 1);

// Where this frame's requests come from; a null source requests nothing.
struct SnapRequestSources {
  const CIOSOutput* ios = nullptr;
  const SnapLessonRequest* lesson = nullptr;
  const SnapLayoutRequest* layout = nullptr;
};

class CSNAP : public CXEQ {
 public:
  // Registers under name, every frame.
  explicit CSNAP(const char* name = "CSNAP@cSNAP");
  ~CSNAP() override;

  // 0 terminate (frees the name list), 1 initialise, 2 one frame; the
  // participant-name list is built once, after the first pass that is not a
  // terminate pass. Returns 1.
  int Run(int kind, double dt) override;

  // The request area of this frame from the sources, a later source
  // overriding an earlier one.
  void PollRequests(const SnapRequestSources& sources);

  // The participant name pairs from the one output.participantNames refers
  // to, or null.
  const SnapNamePair* ParticipantNames(Ref32<SnapNamePair> ref) const;

  uint8_t restoreLatch = 0;  // the restore of the raised request is done
  uint8_t saveLatch = 0;     // the save of the raised request is done

  // Written only by PollRequests.
  struct Inputs {
    uint8_t restoreRequest;  // this frame's request levels
    uint8_t saveRequest;
    char requestFileName[kSnapRequestText];  // terminated
    char requestFolder[kSnapRequestText];    // terminated
    uint8_t keepPanelsRequest;               // the lesson player's flag
    uint8_t deleteAfterRestore;              // the layout editor's file
  } in{};

  using Output = CSNAPOutput;  // module-data slot 2; restored and saved are one-frame pulses
  Output output{};

 private:
  int FreeParticipants();
  int ClearLatches();
  int Step();
  void ListParticipants();

  std::vector<SnapNamePair> m_names;
  bool m_listed = false;
};

// Pre-frame callback of the snapshot module.
void CSNAPpollRequests();

// The folder of the layout editor's snapshot file "$layout$.snp".
const char* CSNAPlayoutFolder();
