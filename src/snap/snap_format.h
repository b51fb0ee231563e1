#pragma once
// The snapshot file's records and fixed texts. A file is: the 16-byte magic
// block, the 144-byte header, the participant directory, the participants'
// data areas, and the trailing global block. Values are stored raw,
// little-endian and packed.
#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "snapshot files are little-endian");

// Type tag of one SNAPtransfer. Only SNAP_LINK is interpreted; the others move
// size raw bytes and document what the field is.
enum SnapKind : int {
  SNAP_BYTES = 0,     // one-byte codes, characters, fixed-length texts
  SNAP_INT16 = 1,     // 16-bit integers and their arrays
  SNAP_WORD32 = 2,    // 32-bit values
  SNAP_FLOAT = 3,     // floats and their arrays
  SNAP_DOUBLE = 4,    // doubles and their arrays
  SNAP_INT32 = 5,     // 32-bit integers and their arrays
  SNAP_VALUE32 = 11,  // 32-bit values
  SNAP_FLAGS = 25,    // one-byte flags and their arrays
  SNAP_LINK = 76,     // navigation link: size carries a record-kind hint
  SNAP_SKIP = 77,     // blocks of older files, passed over (null pointer)
};

constexpr size_t kSnapMagicSize = 16;
// Writer's magic block: format text, "VER", version number, blanks.
constexpr char kSnapMagic[kSnapMagicSize + 1] = "XXXX_VER011     ";
constexpr int kSnapWriterVersion = 11;

// Bytes of a stored navigation-record key.
constexpr int kSnapLinkKeySize = 63;
constexpr uint8_t kSnapLinkNone = 255;

#pragma pack(push, 1)
struct SnapFileHeader {
  char text[16];       // writer's fixed text, zero-padded, maybe unterminated
  char ndbIdent[16];   // identity of the navigation database in use
  char ndbFolder[79];  // folder of the navigation database, cut to 79
  char reserved1;      // not read
  char marker[4];      // "NEW" and its terminator
  int32_t legIndex16;  // 1: FMC leg references hold a 16-bit index
  int32_t format;      // 2
  char reserved2[20];  // not read
};
static_assert(sizeof(SnapFileHeader) == 144);
static_assert(offsetof(SnapFileHeader, marker) == 112);
static_assert(offsetof(SnapFileHeader, legIndex16) == 116);
static_assert(offsetof(SnapFileHeader, format) == 120);

// One panel window that was shown when the snapshot was taken. Positions and
// sizes are fractions of the screen size.
struct SnapShownPanel {
  char name[50];       // terminated when written; may not be when read
  float left;          // panel's own left / screen width
  float top;           // panel's own top / screen height
  float width;         // panel's own width / screen width
  float height;        // panel's own height / screen height
  int32_t wpdOffset1;  // first virtual-window offset, 0 for an ordinary panel
  int32_t wpdOffset2;  // second virtual-window offset, 0 for an ordinary panel
  float clientLeft;    // client-area left relative to the main window / screen width
  float clientTop;     // client-area top relative to the main window / screen height
  float clientWidth;   // client-area width / screen width
  float clientHeight;  // client-area height / screen height
  uint8_t zoom;        // virtual-window zoom byte, 0 for an ordinary panel
};
static_assert(sizeof(SnapShownPanel) == 91);
static_assert(offsetof(SnapShownPanel, clientLeft) == 74);
static_assert(offsetof(SnapShownPanel, zoom) == 90);
#pragma pack(pop)

constexpr int kSnapShownPanels = 200;    // files of version 7 and later
constexpr int kSnapShownPanelsOld = 50;  // older files
constexpr int kSnapLayoutNameSize = 255;

// The trailing global block: the panel layout and panels shown at the save.
// The count is as read from the file; bound it by the table size before use.
struct SnapGlobals {
  char layoutName[kSnapLayoutNameSize];  // may be unterminated when read
  SnapShownPanel panels[kSnapShownPanels];
  int32_t count;
  uint8_t reserved;
};

// Bytes of the trailing global block for a file version.
constexpr int SnapGlobalsSize(int version) {
  return kSnapLayoutNameSize + (version >= 7 ? kSnapShownPanels : kSnapShownPanelsOld) * 91 + 4 + 1;
}
static_assert(SnapGlobalsSize(8) == 18460);
static_assert(SnapGlobalsSize(6) == 4810);
