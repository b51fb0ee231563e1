// The layout editor's working panel set and the edits made to it.
#include "windows/clayout/layout_edit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "exec/fixed_text.h"
#include "exec/text_format.h"
#include "platform/message_box.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"

namespace {

// True when the field holds a zero byte within its N characters, so reading it as a string stays
// inside the array.
template <size_t N>
bool Terminated(const char (&field)[N]) {
  return std::memchr(field, 0, N) != nullptr;
}

void Tell(const std::string& text, unsigned style) {
  PlatformMessageBox(nullptr, text.c_str(), kLayoutCaption, MB_OK | style);
}

// With a design width of 1280, a value of 320 gives 0.25. Without a design size the screen takes
// its place, and with neither the result is 0, which avoids a division by zero.
float Fraction(int32_t value, int32_t screen, int32_t design) {
  // Placements are fractions of the design screen of the file; a set
  // without one counts in screen pixels.
  if (design <= 0) design = screen;
  if (design <= 0) return 0.0f;
  return static_cast<float>(static_cast<double>(value) / design);
}

// Makes a copy that does not depend on the set: the entries go into the buffer's own vector. The
// header's table pointer is cleared so that nothing reaches the layout's table through the buffer
// later.
void BufferFrom(LayoutBuffer& buffer, const YRDA_CFG& layout) {
  buffer.header = layout;
  const int32_t n = YRDAcfgEntryCount(layout);
  buffer.entries.assign(layout.entries, layout.entries + n);
  buffer.header.entries = nullptr;
  buffer.header.entryCapacity = 0;
  buffer.header.entryCount = n;
}

// The temporary header only borrows the vector's memory. LayoutCopyInto reads from it and copies
// the entries, so the buffer can be cleared afterwards and the const_cast leads to no write.
void LayoutFrom(YRDA_CFG& layout, const LayoutBuffer& buffer) {
  YRDA_CFG src = buffer.header;
  src.entries = const_cast<YRDA_CFGENTRY*>(buffer.entries.data());
  src.entryCapacity = static_cast<int32_t>(buffer.entries.size());
  LayoutCopyInto(layout, src);
}

}  // namespace

// Accepts a block only if it has the exact size, ends in a zero byte and holds a terminated
// description and a terminated name that is not empty. On failure out is untouched.
bool LayoutRecordFromTransfer(const void* data, size_t size, LayoutPanelRecord* out) {
  if (!data || !out || size != kLayoutTransferSize) return false;
  const auto* bytes = static_cast<const unsigned char*>(data);
  if (bytes[kLayoutTransferSize - 1] != 0) return false;
  LayoutPanelRecord r;
  // Copied bytewise, because the transferred data need not be aligned for the record.
  std::memcpy(&r, bytes, sizeof r);
  if (!Terminated(r.name) || !Terminated(r.description) || r.name[0] == 0) return false;
  *out = r;
  return true;
}

std::string LayoutTransferFromRecord(const LayoutPanelRecord& record) {
  // Bytes beyond the record stay zero, so the block carries nothing undefined to the receiver.
  std::string block(kLayoutTransferSize, '\0');
  std::memcpy(block.data(), &record, sizeof record);
  return block;
}

// Copies a layout's content while dst keeps its own entry table and capacity. What does not fit is
// dropped: 12 entries into a table of 10 leave the first 10. Unused slots are emptied, so no old
// placement stays behind.
void LayoutCopyInto(YRDA_CFG& dst, const YRDA_CFG& src) {
  if (&dst == &src) return;
  YRDA_CFGENTRY* table = dst.entries;
  const int32_t capacity = dst.entryCapacity;
  const int32_t n = std::min(YRDAcfgEntryCount(src), capacity);
  for (int32_t i = 0; i < n; ++i) table[i] = src.entries[i];
  for (int32_t i = n; i < capacity; ++i) table[i] = YRDA_CFGENTRY{};
  // This assignment also overwrites the table pointer, which the next lines put back. Without
  // that, both layouts would share src's table and dst's own would be lost.
  dst = src;
  dst.entries = table;
  dst.entryCapacity = capacity;
  dst.entryCount = n;
}

// An index of -1 means that no layout is current, which Current turns into a null pointer.
LayoutEdit::LayoutEdit() { set.current = -1; }

LayoutEdit::~LayoutEdit() { YRDAcfgFree(&set); }

// Turns the pulse counters into the bytes for one frame, each counter lasting as many frames as
// its value. With clear and layout both at 1, the first call sets only the clear byte and the
// second only the layout byte.
void LayoutEdit::PostFrame() {
  // The host shows a layout before it closes every panel: a layout asked
  // for with a clear waits a frame, or it would be closed as it is shown.
  const bool holdLayout = pulses[kPulseClear] > 0 && pulses[kPulseLayout] > 0;
  for (int i = 0; i < kPulseCount; ++i) {
    if (holdLayout && i == kPulseLayout) {
      pulseBytes[i] = 0;
      continue;
    }
    if (pulses[i] > 0) {
      --pulses[i];
      pulseBytes[i] = 1;
    } else {
      pulseBytes[i] = 0;
    }
  }
}

// The pointer leads into the set's own array, so it must not be kept across a load, a new
// configuration or a change in the order of the layouts.
YRDA_CFG* LayoutEdit::Current() {
  if (!set.configs || set.current < 0 || set.current >= set.count) return nullptr;
  return &set.configs[set.current];
}

int32_t LayoutEdit::CurrentIndex() { return Current() ? set.current : -1; }

void LayoutEdit::SelectLayout(int32_t index) {
  if (!set.configs || index < 0 || index >= set.count) return;
  set.current = index;
  TextCopy(set.currentName, set.configs[index].name);
  RaiseLayout(set.configs[index].name);
  // The selected panel and the undo buffers belong to the layout that was current before, so they
  // go with the change.
  selected.clear();
  ClearUndo();
}

// Compares without regard to case. The index in except is left out, so a layout does not clash
// with its own name; -1 leaves out none.
bool LayoutEdit::NameTaken(const std::string& name, int32_t except) const {
  for (int32_t i = 0; set.configs && i < set.count; ++i) {
    if (i != except && TextEqualNoCase(TextView(set.configs[i].name), name)) return true;
  }
  return false;
}

// The caller must have made sure that the set has room, as count is used as an index unchecked.
// The free slot keeps its own table, into which the entries are copied.
void LayoutEdit::AppendLayout(const YRDA_CFG& header, const YRDA_CFGENTRY* entries, int32_t count) {
  YRDA_CFG src = header;
  src.entries = const_cast<YRDA_CFGENTRY*>(entries);
  src.entryCount = count;
  src.entryCapacity = count;
  LayoutCopyInto(set.configs[set.count], src);
  ++set.count;
}

bool LayoutEdit::NewLayout() {
  if (!set.configs || set.count >= set.capacity) return false;
  // Tries the numbers from 1 upwards and takes the first name not yet used, so a number freed by a
  // deletion is used again.
  for (int n = 1; n < kYrdaCfgCapacity + 1; ++n) {
    const std::string name = TextFormat(kLayoutNewName, n);
    if (NameTaken(name, -1)) continue;
    YRDA_CFG header{};
    TextCopy(header.name, name);
    AppendLayout(header, nullptr, 0);
    set.current = set.count - 1;
    TextCopy(set.currentName, name);
    // Clears the panels of the former layout; PostFrame then shows the new one after the clear.
    Raise(kPulseClear);
    selected.clear();
    RaiseLayout(name);
    ClearUndo();
    modified = true;
    return true;
  }
  return false;
}

// Closes the gap by copying the later layouts down one slot. Deleting B from A, B, C moves C to
// slot 1, empties slot 2 and selects C; deleting the last one selects the one before it.
void LayoutEdit::DeleteLayout() {
  ClearUndo();
  const int32_t index = CurrentIndex();
  if (index < 0) return;
  // The name is copied first, because the shift overwrites the slot it stands in and the default
  // is compared with it below.
  const std::string name(TextView(set.configs[index].name));
  for (int32_t i = index; i + 1 < set.count; ++i) LayoutCopyInto(set.configs[i], set.configs[i + 1]);
  --set.count;
  YRDA_CFG& freed = set.configs[set.count];
  // Empties the freed slot but leaves it its entry table, which a later AppendLayout fills.
  LayoutCopyInto(freed, YRDA_CFG{});
  if (TextEqualNoCase(TextView(set.defaultName), name)) set.defaultName[0] = 0;
  set.currentName[0] = 0;
  modified = true;
  // The set is not left without a layout: an empty one with the first name takes the place of the
  // last one deleted.
  if (set.count == 0) {
    YRDA_CFG header{};
    TextCopy(header.name, kLayoutFirstName);
    AppendLayout(header, nullptr, 0);
  }
  SelectLayout(std::min(index, set.count - 1));
}

void LayoutEdit::CopyLayout() {
  // The buffer owns its entries, so the copy can still be pasted after the layout is deleted or
  // another configuration is loaded.
  if (YRDA_CFG* c = Current()) BufferFrom(copyBuffer, *c);
}

// A pasted layout gets a suffix even if the original is gone: "Night" becomes "Night Copy1", then
// "Night Copy2" if the first is taken.
bool LayoutEdit::PasteLayout() {
  if (copyBuffer.Empty() || !set.configs || set.count >= set.capacity) return false;
  const std::string base(TextView(copyBuffer.header.name));
  std::string name;
  for (int i = 1; i <= kYrdaCfgCapacity; ++i) {
    const std::string suffix = TextFormat(" Copy%d", i);
    // The base is cut and not the suffix, so the number that makes the name unique survives the
    // length limit.
    name = base.substr(0, static_cast<size_t>(kLayoutNameMax) - suffix.size()) + suffix;
    if (!NameTaken(name, -1)) break;
  }
  YRDA_CFG header = copyBuffer.header;
  TextCopy(header.name, name);
  AppendLayout(header, copyBuffer.entries.data(), static_cast<int32_t>(copyBuffer.entries.size()));
  SelectLayout(set.count - 1);
  modified = true;
  return true;
}

// The index in to is where the layout ends up. Moving 0 to 2 turns A, B, C, D into B, C, A, D.
void LayoutMoveIn(YRDA_CFGSET& set, int32_t from, int32_t to) {
  if (!set.configs || from < 0 || to < 0 || from >= set.count || to >= set.count || from == to) return;
  // The moving layout is held in a buffer, because the first step of the shift overwrites its
  // slot.
  LayoutBuffer moving;
  BufferFrom(moving, set.configs[from]);
  if (from < to) {
    for (int32_t i = from; i < to; ++i) LayoutCopyInto(set.configs[i], set.configs[i + 1]);
  } else {
    for (int32_t i = from; i > to; --i) LayoutCopyInto(set.configs[i], set.configs[i - 1]);
  }
  LayoutFrom(set.configs[to], moving);
}

// Copies a whole set into dst's own memory. Tables that are large enough are used again; otherwise
// they are freed and allocated anew. After a false return dst may be partly set up, and the caller
// still has to free it.
bool LayoutCopySet(YRDA_CFGSET& dst, const YRDA_CFGSET& src) {
  if (&dst == &src) return true;
  const int32_t n = src.configs ? src.count : 0;
  if (!dst.configs || dst.capacity < n) {
    YRDAcfgFree(&dst);
    dst = YRDA_CFGSET{};
    if (YRDAcfgInit(src.path, &dst) != 0 || dst.capacity < n) return false;
  }
  for (int32_t i = 0; i < dst.capacity; ++i)
    LayoutCopyInto(dst.configs[i], i < n ? src.configs[i] : YRDA_CFG{});
  YRDA_CFG* configs = dst.configs;
  const int32_t capacity = dst.capacity;
  // The assignment brings over the names and design size, but also src's array pointer and
  // capacity. Both are put back, so the two sets do not share memory and each can be freed.
  dst = src;
  dst.configs = configs;
  dst.capacity = capacity;
  dst.count = n;
  return true;
}

// Works out the side that keeps the proportions, rounded to the nearest pixel. For a full size of
// 640 to 480, a value of 333 gives 249.75 and so 250. Without a full size the value comes back
// unchanged.
int32_t LayoutAspectSide(int32_t value, int32_t fullFrom, int32_t fullTo) {
  if (fullFrom <= 0 || fullTo <= 0) return value;
  return static_cast<int32_t>(std::floor(static_cast<double>(fullTo) * value / fullFrom + 0.5));
}

void LayoutSetViewScale(YRDA_CFGENTRY& e, bool full) {
  const float scale = full ? 1.0f : 0.5f;
  // The viewport counts in display pixels: it changes with the scale only.
  if (e.viewScaleX == scale && e.viewScaleY == scale) return;
  // Going from half to full doubles the viewport's position, 100 to 200, and going back halves it.
  // The halves are whole numbers, so an odd 101 becomes 50 and returns as 100.
  if (full) {
    e.viewX *= 2;
    e.viewY *= 2;
  } else {
    e.viewX /= 2;
    e.viewY /= 2;
  }
  e.viewScaleX = e.viewScaleY = scale;
}

void LayoutEdit::MoveLayout(int32_t from, int32_t to) {
  // LayoutMoveIn makes the same test, but it returns nothing. Testing here keeps a move that does
  // nothing from marking the set as modified.
  if (!set.configs || from < 0 || to < 0 || from >= set.count || to >= set.count || from == to) return;
  LayoutMoveIn(set, from, to);
  // The current layout is followed by its name.
  if (const int32_t i = FindLayout(std::string(TextView(set.currentName))); i >= 0) set.current = i;
  modified = true;
}

// An empty name finds nothing, so a set whose default name has been cleared gives -1.
int32_t LayoutEdit::FindLayout(const std::string& name) const {
  for (int32_t i = 0; set.configs && !name.empty() && i < set.count; ++i) {
    if (TextEqualNoCase(TextView(set.configs[i].name), name)) return i;
  }
  return -1;
}

bool LayoutEdit::TakeManagedSet(const YRDA_CFGSET& copy) {
  // The manager reorders layouts but neither adds nor removes any, so a different count means the
  // copy does not belong to this set.
  if (!set.configs || !copy.configs || copy.count != set.count) return false;
  char path[kYrdaPathSize];
  // Path and current name are put aside because LayoutCopySet overwrites them with the copy's. The
  // current index is then found again by name, as the order may have changed.
  TextCopy(path, set.path);
  const std::string current(TextView(set.currentName));
  if (!LayoutCopySet(set, copy)) return false;
  TextCopy(set.path, path);
  TextCopy(set.currentName, current);
  set.current = FindLayout(current);
  modified = true;
  return true;
}

// Adds a shifted copy of the current layout at the end and returns its index, or -1 if there is no
// current layout or no room. The current layout is not switched.
int32_t LayoutEdit::OffsetLayout(int32_t dx, int32_t dy) {
  const YRDA_CFG* c = Current();
  if (!c || set.count >= set.capacity) return -1;
  std::string name = TextFormat(kLayoutOffsetName, c->name, dx, dy);
  if (name.size() > static_cast<size_t>(kLayoutNameMax)) name.resize(kLayoutNameMax);
  // A name the set holds already would hide one of the two layouts.
  for (int i = 1; NameTaken(name, -1) && i <= kYrdaCfgCapacity; ++i) {
    const std::string suffix = TextFormat(" Copy%d", i);
    // Built afresh in each round. Adding to the name of the round before would pile up suffixes,
    // as in "Copy1 Copy2".
    const std::string base = TextFormat(kLayoutOffsetName, c->name, dx, dy);
    name =
        base.substr(0, std::min(base.size(), static_cast<size_t>(kLayoutNameMax) - suffix.size())) + suffix;
  }
  const int32_t index = set.count;
  AppendLayout(*c, c->entries, YRDAcfgEntryCount(*c));
  YRDA_CFG& added = set.configs[index];
  TextCopy(added.name, name);
  for (int32_t i = 0; i < added.entryCount; ++i) {
    YRDA_CFGENTRY& e = added.entries[i];
    e.placement[0].pixels += dx;
    e.placement[1].pixels += dy;
    // Works out the fractions again from the shifted pixels. With a design width of 1000, an
    // ordinary panel moved from 100 to 150 goes from 0.10 to 0.15.
    SyncEntry(e, nullptr);
  }
  modified = true;
  return index;
}

// With overwrite, the layout of the same name is replaced in its own slot and keeps its place in
// the list; false comes back if there is none. Otherwise the layout is appended, and unlike in
// PasteLayout it gets a suffix only when its name is taken.
bool LayoutEdit::InsertLayout(const YRDA_CFG& layout, bool overwrite) {
  if (!set.configs) return false;
  const std::string name(TextView(layout.name));
  int32_t index = FindLayout(name);
  if (overwrite) {
    if (index < 0) return false;
    LayoutCopyInto(set.configs[index], layout);
  } else {
    if (set.count >= set.capacity) return false;
    std::string added = name;
    for (int i = 1; NameTaken(added, -1) && i <= kYrdaCfgCapacity; ++i) {
      const std::string suffix = TextFormat(" Copy%d", i);
      added =
          name.substr(0, std::min(name.size(), static_cast<size_t>(kLayoutNameMax) - suffix.size())) + suffix;
    }
    index = set.count;
    AppendLayout(layout, layout.entries, YRDAcfgEntryCount(layout));
    // Set after AppendLayout, which copies the name in the header along with the rest.
    TextCopy(set.configs[index].name, added);
  }
  SelectLayout(index);
  modified = true;
  return true;
}

// Checks the name before it changes anything, so false leaves the layout as it was. True without a
// difference does not mark the set as modified.
bool LayoutEdit::SetLayoutProperties(int32_t index, const std::string& typed, bool scaled, bool isVirtual,
                                     bool isDefault) {
  if (!set.configs || index < 0 || index >= set.count) return false;
  YRDA_CFG& c = set.configs[index];
  const std::string name = CheckLayoutName(typed, index);
  if (name.empty()) return false;
  const bool wasDefault = TextEqualNoCase(TextView(set.defaultName), TextView(c.name));
  // The name is compared exactly here, so a change of case alone counts as a change, although
  // names are otherwise matched without regard to case.
  const bool changed = name != std::string(TextView(c.name)) || (c.scaleToScreen != 0) != scaled ||
                       (c.navigation != 0) != isVirtual || wasDefault != isDefault;
  if (!changed) return true;
  // The rename comes first. It carries the default and current names along, so the comparisons
  // below see the layout's new name.
  RenameLayout(index, name);
  c.scaleToScreen = scaled ? 1 : 0;
  c.navigation = isVirtual ? 1 : 0;
  if (isDefault) {
    TextCopy(set.defaultName, c.name);
  } else if (TextEqualNoCase(TextView(set.defaultName), TextView(c.name))) {
    set.defaultName[0] = 0;
  }
  modified = true;
  return true;
}

// Returns the usable form of a typed name, or an empty string after telling the user why it was
// refused. Blanks at the ends are removed before the length is cut, so "  Night " becomes "Night"
// and a name of blanks alone counts as empty.
std::string LayoutEdit::CheckLayoutName(const std::string& typed, int32_t except) {
  std::string name = typed;
  while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.erase(name.begin());
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
  if (name.size() > static_cast<size_t>(kLayoutNameMax)) name.resize(kLayoutNameMax);
  if (name.empty()) {
    Tell(kLayoutMsgNameEmpty, MB_ICONERROR);
    return {};
  }
  if (name.find_first_of("{},:\r\n") != std::string::npos) {
    Tell(kLayoutMsgNameChars, MB_ICONERROR);
    return {};
  }
  if (NameTaken(name, except)) {
    Tell(TextFormat(kLayoutMsgNameTaken, name.c_str()), MB_ICONERROR);
    return {};
  }
  return name;
}

bool LayoutEdit::RenameLayout(int32_t index, const std::string& typed) {
  if (!set.configs || index < 0 || index >= set.count) return false;
  const std::string name = CheckLayoutName(typed, index);
  if (name.empty()) return false;
  YRDA_CFG& c = set.configs[index];
  // The old name is copied because the next TextCopy overwrites it, and it is still needed to see
  // whether the default must follow.
  const std::string old(TextView(c.name));
  if (old == name) return true;
  TextCopy(c.name, name);
  if (TextEqualNoCase(TextView(set.defaultName), old)) TextCopy(set.defaultName, name);
  if (index == set.current) TextCopy(set.currentName, name);
  modified = true;
  return true;
}

// Sets up a set with one empty layout in memory; the file is not written here. The old set is
// freed first, so the user must have been asked about unsaved edits before this call.
bool LayoutEdit::NewConfiguration(const std::string& path) {
  YRDAcfgFree(&set);
  set = YRDA_CFGSET{};
  if (YRDAcfgInit(path.c_str(), &set) != 0) return false;
  // The design size is the present screen, so a placement's pixels and fractions describe the same
  // spot on it.
  set.designWidth = screenWidth;
  set.designHeight = screenHeight;
  TextCopy(set.configs[0].name, kLayoutFirstName);
  set.count = 1;
  set.current = 0;
  TextCopy(set.currentName, kLayoutFirstName);
  ClearUndo();
  configPath = path;
  Raise(kPulseConfiguration);
  Raise(kPulseClear);
  editable = true;
  untitled = true;
  modified = false;
  selected.clear();
  return true;
}

bool LayoutEdit::LoadConfiguration(const std::string& path) {
  // The former set is gone before the new file is read, so a failed load does not bring it back.
  YRDAcfgFree(&set);
  set = YRDA_CFGSET{};
  set.current = -1;
  if (YRDAcfgLoad(path.c_str(), &set, 1) != 0) {
    Tell(TextFormat("Can not open %s", path.c_str()), MB_ICONERROR);
    return false;
  }
  // A file without a usable design size takes the editor's screen, which the fractions are then
  // counted against.
  if (set.designWidth <= 0 || set.designHeight <= 0) {
    set.designWidth = screenWidth;
    set.designHeight = screenHeight;
  }
  ClearUndo();
  configPath = path;
  Raise(kPulseClear);
  Raise(kPulseConfiguration);
  // Starts with the first layout, or none if there are none, and lets the default replace it when
  // the set holds one of that name. The pointer's distance from the start of the array is its
  // index.
  int32_t index = set.count > 0 ? 0 : -1;
  if (YRDA_CFG* d = YRDAcfgFind(set.defaultName, &set)) index = static_cast<int32_t>(d - set.configs);
  if (index >= 0) {
    set.current = index;
    TextCopy(set.currentName, set.configs[index].name);
    RaiseLayout(set.configs[index].name);
  }
  editable = true;
  untitled = false;
  modified = false;
  selected.clear();
  return true;
}

// Looks in the current layout, first for the name as given and then for the other names of the
// panel it belongs to. The pointer leads into the layout's table, so deleting a placement may
// leave it on another one. The index is written only when something is found.
YRDA_CFGENTRY* LayoutEdit::FindPlacement(const std::string& name, int32_t* index) {
  YRDA_CFG* c = Current();
  if (!c || name.empty()) return nullptr;
  const int32_t n = YRDAcfgEntryCount(*c);
  for (int32_t i = 0; i < n; ++i) {
    if (TextEqualNoCase(TextView(c->entries[i].panelName), name)) {
      if (index) *index = i;
      return &c->entries[i];
    }
  }
  // Through the panel: a placement may name it by its file name.
  const LayoutCatalogEntry* e = CatalogueEntry(name);
  if (!e || !e->panel) return nullptr;
  for (int32_t i = 0; i < n; ++i) {
    const std::string_view own = TextView(c->entries[i].panelName);
    if (TextEqualNoCase(own, TextView(e->panel->name)) ||
        TextEqualNoCase(own, TextView(e->panel->fileStem))) {
      if (index) *index = i;
      return &c->entries[i];
    }
  }
  return nullptr;
}

const LayoutCatalogEntry* LayoutEdit::CatalogueEntry(const std::string& name) const {
  for (const LayoutCatalogEntry& e : catalogue) {
    if (TextEqualNoCase(e.name, name)) return &e;
  }
  return nullptr;
}

// Returns 1 when the panel was added and 0 when it was refused. It takes no undo checkpoint;
// callers take one before and clear it on 0.
int LayoutEdit::AddPanel(const LayoutPanelRecord& record) {
  YRDA_CFG* c = Current();
  if (!c) {
    Tell(kLayoutMsgNoLayout, MB_ICONERROR);
    return 0;
  }
  if (c->entryCount >= c->entryCapacity) return 0;
  const std::string name(TextView(record.name));
  if (FindPlacement(name)) {
    Tell(TextFormat(kLayoutMsgPanelExists, name.c_str()), MB_ICONERROR);
    return 0;
  }
  YRDA_PANEL* top = YRDAstate().topPanel;
  YRDA_PANEL* panel = top && !name.empty() ? YRDAfindPanel(top, name.c_str()) : nullptr;
  if (!panel) return 0;
  // The slot after the last entry is filled first and counted only further down, so FindPlacement
  // does not see a half-filled placement.
  YRDA_CFGENTRY& e = c->entries[c->entryCount];
  e = YRDA_CFGENTRY{};
  TextCopy(e.panelName, name);
  e.panel = panel;
  e.valid = 1;
  const LayoutCatalogEntry* cat = CatalogueEntry(name);
  e.isVirtual = cat && cat->isVirtual ? 1 : 0;
  // A virtual panel starts with the panel's own scale, or 1 where that is not positive, and makes
  // the layout a navigation layout. DeleteSelectedPanel takes that flag back with the last virtual
  // placement.
  if (e.isVirtual) {
    e.viewScaleX = panel->xScale > 0 ? static_cast<float>(panel->xScale) : 1.0f;
    e.viewScaleY = panel->yScale > 0 ? static_cast<float>(panel->yScale) : 1.0f;
    c->navigation = 1;
  } else {
    e.viewScaleX = e.viewScaleY = 1.0f;
  }
  SyncEntry(e, &record);
  selected = name;
  ++c->entryCount;
  PublishEntry(e);
  modified = true;
  return 1;
}

// Brings the two rectangles of a placement and their fractions into line. The pixels lead and the
// fractions follow from them, so code that changes pixels has to call this afterwards. A record,
// if given, supplies position and size instead of the entry.
void LayoutEdit::SyncEntry(YRDA_CFGENTRY& e, const LayoutPanelRecord* record) {
  const LayoutCatalogEntry* cat = CatalogueEntry(std::string(TextView(e.panelName)));
  const bool isVirtual = cat && cat->isVirtual;
  int32_t v[4];
  // Which rectangle is read depends on the catalogue and not on the entry's own flag: the window
  // for a virtual panel, the placement for another.
  for (int i = 0; i < 4; ++i) v[i] = isVirtual ? e.window[i].pixels : e.placement[i].pixels;
  if (record) {
    v[0] = record->x;
    v[1] = record->y;
    v[2] = record->width;
    v[3] = record->height;
  }
  const int32_t screen[4] = {screenWidth, screenHeight, screenWidth, screenHeight};
  const int32_t design[4] = {set.designWidth, set.designHeight, set.designWidth, set.designHeight};
  for (int i = 0; i < 4; ++i) {
    e.window[i].pixels = v[i];
    e.window[i].fraction = Fraction(v[i], screen[i], design[i]);
    e.placement[i] = e.window[i];
  }
  if (isVirtual) {
    const int32_t full[4] = {0, 0, cat->sizeCount > 0 ? cat->widths[0] : 0,
                             cat->sizeCount > 0 ? cat->heights[0] : 0};
    // For a virtual panel the window keeps the visible part, while the placement becomes the whole
    // panel at 0, 0. A panel 2560 wide on a design width of 1280 gets a fraction of 2.0.
    for (int i = 0; i < 4; ++i) e.placement[i] = {full[i], Fraction(full[i], screen[i], design[i])};
  }
}

// Hands a placement to the host through the output fields and a pulse, and changes nothing in the
// layout. The properties dialog can therefore show its unsaved copy with it.
void LayoutEdit::PublishEntry(const YRDA_CFGENTRY& e) {
  panelName = std::string(TextView(e.panelName));
  const YRDA_CFGVALUE* v = e.isVirtual ? e.window : e.placement;
  x = v[0].pixels;
  y = v[1].pixels;
  width = v[2].pixels;
  height = v[3].pixels;
  viewX = e.isVirtual ? e.viewX : 0;
  viewY = e.isVirtual ? e.viewY : 0;
  scaleX = e.viewScaleX;
  scaleY = e.viewScaleY;
  Raise(kPulsePlacement);
}

void LayoutEdit::DeleteSelectedPanel() {
  int32_t index = -1;
  YRDA_CFG* c = Current();
  if (!c || !FindPlacement(selected, &index)) return;
  // Taken only once the panel is found and before the table changes, so a delete that does nothing
  // leaves the undo state alone.
  CheckpointUndo();
  panelName = selected;
  Raise(kPulseDelete);
  // Moves the later entries down one place and empties the last slot, so the table stays without
  // gaps and in order.
  for (int32_t i = index; i + 1 < c->entryCount; ++i) c->entries[i] = c->entries[i + 1];
  if (c->entryCount > 0) c->entries[--c->entryCount] = YRDA_CFGENTRY{};
  // The layout stays a navigation layout while a virtual placement remains.
  bool anyVirtual = false;
  for (int32_t i = 0; i < c->entryCount; ++i) anyVirtual = anyVirtual || c->entries[i].isVirtual;
  if (!anyVirtual) c->navigation = 0;
  selected.clear();
  modified = true;
}

// Scales from the first catalogue size and not from the present one, so 50 percent applied twice
// gives the same size as once. For 640 x 480, 150 percent gives 960 x 720. The caller takes the
// undo checkpoint.
bool LayoutEdit::ApplyPercent(YRDA_CFGENTRY& e, double percent) {
  // Written as a negated comparison so that a value that is not a number is refused too.
  if (!(percent > 0.0) || percent == 100.0) return false;
  const LayoutCatalogEntry* cat = CatalogueEntry(std::string(TextView(e.panelName)));
  if (!cat || cat->sizeCount <= 0 || cat->widths[0] <= 0 || cat->heights[0] <= 0) return false;
  const double factor = percent / 100.0;
  const auto w = static_cast<int32_t>(std::floor(cat->widths[0] * factor + 0.5));
  const auto h = static_cast<int32_t>(std::floor(cat->heights[0] * factor + 0.5));
  if (w <= 0 || h <= 0) return false;
  YRDA_CFGVALUE* v = e.isVirtual ? e.window : e.placement;
  v[2].pixels = w;
  v[3].pixels = h;
  SyncEntry(e, nullptr);
  PublishEntry(e);
  modified = true;
  return true;
}

bool LayoutEdit::ResizeEntry(const std::string& name, int32_t w, int32_t h) {
  YRDA_CFGENTRY* e = FindPlacement(name);
  if (!e || w <= 0 || h <= 0) return false;
  // Unlike ApplyPercent, this takes the checkpoint itself, after the tests and before the first
  // change.
  CheckpointUndo();
  YRDA_CFGVALUE* v = e->isVirtual ? e->window : e->placement;
  v[2].pixels = w;
  v[3].pixels = h;
  SyncEntry(*e, nullptr);
  PublishEntry(*e);
  modified = true;
  return true;
}

// Takes the edited copy of a placement into the current layout. No checkpoint is taken here, since
// the properties dialog took one when it opened.
bool LayoutEdit::TakePlacement(const YRDA_CFGENTRY& copy) {
  YRDA_CFGENTRY* e = FindPlacement(std::string(TextView(copy.panelName)));
  if (!e) return false;
  *e = copy;
  // The dialog changes only pixels in its copy, so the fractions are worked out here before the
  // entry is published.
  SyncEntry(*e, nullptr);
  PublishEntry(*e);
  modified = true;
  return true;
}

// Keeps a single step: each checkpoint replaces the one before. The redo state is dropped, because
// it followed from a state that is about to be changed.
void LayoutEdit::CheckpointUndo() {
  if (YRDA_CFG* c = Current()) {
    BufferFrom(undoBuffer, *c);
    redoBuffer.Clear();
  }
}

void LayoutEdit::ClearUndo() {
  undoBuffer.Clear();
  redoBuffer.Clear();
}

void LayoutEdit::UndoRedo(bool redo) {
  YRDA_CFG* c = Current();
  LayoutBuffer& from = redo ? redoBuffer : undoBuffer;
  LayoutBuffer& to = redo ? undoBuffer : redoBuffer;
  // The name test keeps a buffer from being written over a different layout. It also means that a
  // checkpoint taken before a rename no longer applies after it.
  if (!c || from.Empty() || !TextEqualNoCase(TextView(from.header.name), TextView(c->name))) return;
  // The present state goes into the opposite buffer before it is overwritten, which is what lets
  // an undo be redone and a redo be undone.
  BufferFrom(to, *c);
  LayoutFrom(*c, from);
  from.Clear();
  RaiseLayout(c->name);
}

// Meant to be called in every frame, as the hold is counted in calls. Selection, layout and
// property changes are made here, while commands that need the window are returned to the caller.
LayoutKeyCommand LayoutEdit::HandleKeys(bool down, bool firstDown, int32_t key, bool shift, bool ctrl) {
  if (!down) {
    m_holdFrames = 0;
    return LayoutKeyCommand::kNone;
  }
  if (m_holdFrames == 0) CheckpointUndo();
  // The first kLayoutSmallStepFrames frames of a hold move by the small step for fine placing, and
  // later ones by the big step. Releasing the key resets the count.
  const int32_t step = m_holdFrames < kLayoutSmallStepFrames ? kLayoutSmallStep : kLayoutBigStep;
  ++m_holdFrames;
  if (ctrl) {
    // A command runs once for each press, not in every frame of the hold.
    if (!firstDown) return LayoutKeyCommand::kNone;
    switch (key) {
      case 'C':
        return LayoutKeyCommand::kCopy;
      case 'N':
        return LayoutKeyCommand::kNew;
      case 'O':
        return LayoutKeyCommand::kOpen;
      case 'S':
        return LayoutKeyCommand::kSave;
      case 'V':
        return LayoutKeyCommand::kPaste;
      case 'Y':
        return LayoutKeyCommand::kRedo;
      case 'Z':
        return LayoutKeyCommand::kUndo;
      default:
        return LayoutKeyCommand::kNone;
    }
  }
  // With a selected panel the arrows move it, or size it while shift is held. Only when none is
  // found do they switch between layouts further down.
  if (YRDA_CFGENTRY* e = FindPlacement(selected)) {
    // A virtual panel moves its window; another its placement.
    YRDA_CFGVALUE* v = e->isVirtual ? e->window : e->placement;
    switch (key) {
      case kLayoutKeyEnter:
        return firstDown ? LayoutKeyCommand::kPanelProperties : LayoutKeyCommand::kNone;
      case kLayoutKeyDelete:
        if (firstDown) DeleteSelectedPanel();
        return LayoutKeyCommand::kNone;
      case kLayoutKeyLeft:
        if (!shift)
          v[0].pixels -= step;
        else if (v[2].pixels >= kLayoutMinShrinkSize)
          v[2].pixels = std::max(kLayoutMinShrinkSize - 1, v[2].pixels - step);
        break;
      case kLayoutKeyUp:
        if (!shift)
          v[1].pixels -= step;
        else if (v[3].pixels >= kLayoutMinShrinkSize)
          v[3].pixels = std::max(kLayoutMinShrinkSize - 1, v[3].pixels - step);
        break;
      case kLayoutKeyRight:
        if (!shift)
          v[0].pixels += step;
        else
          v[2].pixels += step;
        break;
      case kLayoutKeyDown:
        if (!shift)
          v[1].pixels += step;
        else
          v[3].pixels += step;
        break;
      default:
        return LayoutKeyCommand::kNone;
    }
    // The arrow branches change pixels only, so the fractions must follow before the host is told.
    SyncEntry(*e, nullptr);
    PublishEntry(*e);
    modified = true;
    return LayoutKeyCommand::kNone;
  }
  const int32_t index = CurrentIndex();
  // Changing layouts goes by presses, not frames, so holding an arrow does not run through the
  // whole list.
  if (index < 0 || !firstDown) return LayoutKeyCommand::kNone;
  int32_t next = index;
  switch (key) {
    case kLayoutKeyLeft:
      // The ends of the list hold: left on the first layout and right on the last stay where they
      // are, while up and down jump to the first and last.
      next = std::max(0, index - 1);
      break;
    case kLayoutKeyUp:
      next = 0;
      break;
    case kLayoutKeyRight:
      next = std::min(set.count - 1, index + 1);
      break;
    case kLayoutKeyDown:
      next = set.count - 1;
      break;
    default:
      return LayoutKeyCommand::kNone;
  }
  // This runs even when the index is unchanged, so at the end of the list the layout is shown
  // again and its undo state is dropped.
  SelectLayout(next);
  return LayoutKeyCommand::kNone;
}
