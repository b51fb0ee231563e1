#pragma once
// The layout editor's working panel set and what is done to it: placements
// added, moved, resized and deleted, layouts made, copied, renamed, moved and
// deleted, one level of undo, the arrow keys, and the one-frame requests to
// the panel host and the snapshot module. Plain C++, no window.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "windows/yrda/config/config_file.h"
#include "windows/yrda/core/limits.h"

struct YRDA_PANEL;

constexpr int kLayoutRecordNameSize = 50;
constexpr int kLayoutRecordDescriptionSize = 100;
constexpr int kLayoutSizes = 5;

// A panel on its way into a layout: what a thumbnail, a drop or the
// clipboard carries.
#pragma pack(push, 1)
struct LayoutPanelRecord {
  char name[kLayoutRecordNameSize];
  char description[kLayoutRecordDescriptionSize];
  int32_t x, y;           // px, main-window client (screen while a drop is in flight)
  int32_t width, height;  // px
};
#pragma pack(pop)
static_assert(sizeof(LayoutPanelRecord) == 166);
static_assert(offsetof(LayoutPanelRecord, x) == 150);
static_assert(offsetof(LayoutPanelRecord, height) == 162);

// The transfer block of a drag or a clipboard copy: the record and a zero.
constexpr size_t kLayoutTransferSize = sizeof(LayoutPanelRecord) + 1;
// The record of a transfer block, checked: the right size, both texts ended
// inside their fields, the closing zero. False for anything else.
bool LayoutRecordFromTransfer(const void* data, size_t size, LayoutPanelRecord* out);
// The transfer block of a record.
std::string LayoutTransferFromRecord(const LayoutPanelRecord& record);

// A panel the host lists for layouts.
struct LayoutCatalogEntry {
  std::string name;
  std::string description;
  int32_t widths[kLayoutSizes] = {};
  int32_t heights[kLayoutSizes] = {};
  int32_t sizeCount = 0;  // size 0 is the panel's full size
  bool listed = true;     // the panel gets a thumbnail
  bool isVirtual = false;
  YRDA_PANEL* panel = nullptr;
};

// A layout kept aside (copy, undo, redo): its header and its placements.
struct LayoutBuffer {
  YRDA_CFG header{};
  std::vector<YRDA_CFGENTRY> entries;
  bool Empty() const { return header.name[0] == 0; }
  void Clear() {
    header = YRDA_CFG{};
    entries.clear();
  }
};

// Texts of the editor.
constexpr const char* kLayoutCaption = "Layout Editor";
constexpr const char* kLayoutMsgNoLayout = "There is active layout.";
constexpr const char* kLayoutMsgPanelExists = "Panel [%s] already exist on this layout.";
constexpr const char* kLayoutMsgNameEmpty = "A layout needs a name.";
constexpr const char* kLayoutMsgNameChars = "A layout name may not hold \"{\", \"}\", \",\" or \":\".";
constexpr const char* kLayoutMsgNameTaken = "A layout named [%s] exists already.";
constexpr const char* kLayoutFirstName = "LAYOUT 1";
constexpr const char* kLayoutNewName = "LAYOUT %d";
constexpr const char* kLayoutCopyName = "%s Copy%d";
constexpr const char* kLayoutOffsetName = "%s Offset %dX%d";
constexpr const char* kLayoutInsertedCopy = " Copy1";  // an inserted layout whose name is taken
constexpr const char* kLayoutMsgClash = "Configuration already exist.";
constexpr int kLayoutNameMax = kYrdaConfigNameSize - 1;  // characters of a layout name

// Virtual-key codes the host reports.
constexpr int32_t kLayoutKeyTab = 0x09, kLayoutKeyEnter = 0x0D, kLayoutKeyLeft = 0x25, kLayoutKeyUp = 0x26,
                  kLayoutKeyRight = 0x27, kLayoutKeyDown = 0x28, kLayoutKeyDelete = 0x2E;
// Frames of a hold that move by the small step; later frames take the big one.
constexpr int kLayoutSmallStepFrames = 5;
constexpr int32_t kLayoutSmallStep = 1, kLayoutBigStep = 5;  // px
constexpr int32_t kLayoutMinShrinkSize = 11;                 // px: Shift+arrow shrinks only from here

// The requests to other modules: a counter each, raised to the pulse length
// and counted down after every frame.
enum LayoutPulse {
  kPulseLayout,
  kPulseConfiguration,
  kPulsePlacement,
  kPulseDelete,
  kPulseClear,
  kPulseSnapSave,
  kPulseSnapRestore,
  kPulseSaved,
  kPulseCount
};

// What a key asks of the window (a command it carries out itself).
enum class LayoutKeyCommand { kNone, kCopy, kNew, kOpen, kSave, kPaste, kRedo, kUndo, kPanelProperties };

class LayoutEdit {
 public:
  LayoutEdit();
  ~LayoutEdit();
  LayoutEdit(const LayoutEdit&) = delete;
  LayoutEdit& operator=(const LayoutEdit&) = delete;

  // The working set and the design screen placements are converted against.
  YRDA_CFGSET set{};
  int32_t screenWidth = 1024, screenHeight = 768;  // px
  std::vector<LayoutCatalogEntry> catalogue;
  LayoutBuffer copyBuffer, undoBuffer, redoBuffer;
  bool modified = false, untitled = false, editable = false;
  std::string selected;  // the selected panel's name; empty none

  // Published with the pulses.
  int pulses[kPulseCount] = {};
  uint8_t pulseBytes[kPulseCount] = {};
  std::string layoutName, configPath, panelName;
  int32_t x = 0, y = 0, width = 0, height = 0, viewX = 0, viewY = 0;
  double scaleX = 1.0, scaleY = 1.0;
  void Raise(LayoutPulse pulse) { pulses[pulse] = 1; }
  void RaiseLayout(const std::string& name) {
    layoutName = name;
    Raise(kPulseLayout);
  }
  // After the frame: a raised counter becomes its byte for this frame only.
  void PostFrame();

  // Layouts.
  YRDA_CFG* Current();
  int32_t CurrentIndex();
  // Makes layout index current and asks the host to show it; the undo
  // buffers are emptied.
  void SelectLayout(int32_t index);
  // The first "LAYOUT n" not taken, appended and made current; false when
  // the set is full.
  bool NewLayout();
  // Deletes the current layout; the last one deleted leaves an empty "LAYOUT 1".
  void DeleteLayout();
  void CopyLayout();
  // "name Copyn" of the copy buffer appended and made current; false when
  // nothing is copied or the set is full.
  bool PasteLayout();
  // Moves layout from to place to; the others close up.
  void MoveLayout(int32_t from, int32_t to);
  // The layouts' order, the default layout and the design screen of a copy
  // (the Layout Manager's) taken over; the current layout is kept by name.
  bool TakeManagedSet(const YRDA_CFGSET& copy);
  // A copy of the current layout with every placement moved by dx, dy,
  // appended as "name Offset dxXdy" (the current layout stays); its index,
  // or -1 without a current layout or room.
  int32_t OffsetLayout(int32_t dx, int32_t dy);
  // Index of the layout named name (any case), -1 none.
  int32_t FindLayout(const std::string& name) const;
  // A layout of another file taken into the set and made current: over the
  // layout of the same name, or appended (a taken name gets " Copy1", or the
  // next free "Copyn"). False when there is no room or nothing to overwrite.
  bool InsertLayout(const YRDA_CFG& layout, bool overwrite);
  // Layout Properties of layout index: name, scaled and virtual fields,
  // whether it is the default. False (with the message) for a name it
  // cannot take; nothing is changed then.
  bool SetLayoutProperties(int32_t index, const std::string& name, bool scaled, bool isVirtual,
                           bool isDefault);
  // Renames layout index; the default follows a renamed default layout.
  // False (with the message) for an empty name, one holding a separator of
  // the file, or one another layout has.
  bool RenameLayout(int32_t index, const std::string& name);
  // The text a typed name becomes, or empty when it cannot be one (message).
  std::string CheckLayoutName(const std::string& name, int32_t except);
  // An empty set of one layout "LAYOUT 1" at path.
  bool NewConfiguration(const std::string& path);
  // Reads the file into the working set; false (reported) when it cannot be read.
  bool LoadConfiguration(const std::string& path);

  // Placements of the current layout.
  YRDA_CFGENTRY* FindPlacement(const std::string& name, int32_t* index = nullptr);
  const LayoutCatalogEntry* CatalogueEntry(const std::string& name) const;
  // 1 added, 0 refused.
  int AddPanel(const LayoutPanelRecord& record);
  void SyncEntry(YRDA_CFGENTRY& entry, const LayoutPanelRecord* record);
  void PublishEntry(const YRDA_CFGENTRY& entry);
  void DeleteSelectedPanel();
  // Resizes to percent of the panel's full size; false (nothing changed) for
  // 100, a percentage not above 0, or a panel without a full size.
  bool ApplyPercent(YRDA_CFGENTRY& entry, double percent);
  // Sets the size of the placement (window size of a virtual one) and publishes it.
  bool ResizeEntry(const std::string& name, int32_t w, int32_t h);
  // Panel Properties' OK: the working copy replaces the placement of the
  // panel it names (looked up now: the table may have changed meanwhile),
  // synced and published. False when that panel has no placement any more.
  bool TakePlacement(const YRDA_CFGENTRY& copy);

  // One level of undo of the current layout.
  void CheckpointUndo();
  void ClearUndo();
  void Undo() { UndoRedo(false); }
  void Redo() { UndoRedo(true); }

  // One frame of the keys the host reports: down is true while a key is
  // held (repeats included), firstDown only on the frame it went down.
  LayoutKeyCommand HandleKeys(bool down, bool firstDown, int32_t key, bool shift, bool ctrl);

 private:
  void UndoRedo(bool redo);
  void AppendLayout(const YRDA_CFG& header, const YRDA_CFGENTRY* entries, int32_t count);
  bool NameTaken(const std::string& name, int32_t except) const;
  int m_holdFrames = 0;
};

// Copies layout src (header and placements) into dst, which keeps its own table.
void LayoutCopyInto(YRDA_CFG& dst, const YRDA_CFG& src);
// Copies set src (header, layouts and their placements) into dst, which
// gets tables of its own first when it has none or too few. False when
// memory runs out.
bool LayoutCopySet(YRDA_CFGSET& dst, const YRDA_CFGSET& src);
// Moves layout from of set to place to; the others close up.
void LayoutMoveIn(YRDA_CFGSET& set, int32_t from, int32_t to);
// The other side of a size kept in the aspect of the full size: the height
// of width (fullW x fullH), or the width of a height with the sides swapped;
// rounded to the nearest pixel. value itself when the full size has no side.
int32_t LayoutAspectSide(int32_t value, int32_t fullFrom, int32_t fullTo);
// The display scale of a virtual placement: full 1.0 (viewport doubled),
// else 0.5 (viewport halved). Only a change of scale moves the viewport.
void LayoutSetViewScale(YRDA_CFGENTRY& entry, bool full);
