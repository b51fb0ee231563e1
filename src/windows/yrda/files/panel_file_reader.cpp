// YRDAload: a panel file and the child panel files below it into the panel
// tree, in the reader's order of work.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "exec/fixed_text.h"
#include "exec/whole_file.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/memory.h"
#include "windows/yrda/core/messages.h"
#include "windows/yrda/core/panel_free.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/core/record_arrays.h"
#include "windows/yrda/files/panel_file.h"
#include "windows/yrda/files/panel_file_lexer.h"
#include "windows/yrda/files/panel_file_messages.h"
#include "windows/yrda/files/panel_file_records.h"
#include "windows/yrda/files/panel_paths.h"
#include "windows/yrda/window/event_queue.h"

namespace {

// The kinds of the count line, in the order of its items.
enum Kind {
  // The values index both kCountItems and the counts array, so a new kind needs its table row at
  // the same position. kKinds has to stay last because it gives the size of both.
  kBitmaps,
  kHotspots,
  kRects,
  kElements,
  kChildren,
  kSliders,
  kObjects,
  kFonts,
  kTexts,
  kEdits,
  kLists,
  kKnobs,
  kDrawObjects,
  kDrawRegions,
  kKinds
};

struct CountItem {
  const char* prefix;  // the count follows it
  const char* what;    // for messages
};

// No prefix here is the start of another, so an item matches one row at most and the order of the
// tests does not matter.
constexpr CountItem kCountItems[kKinds] = {
    {"@BMAP_", "bitmap sets"},
    {"@HOTS_", "hotspots"},
    {"@RECT_", "rectangles"},
    {"@ELEM_", "elements"},
    {"@YRDA_", "child panels"},
    {"@SLDR_", "sliders"},
    {"@OBJN_", "objects"},
    {"@FONT_", "fonts"},
    {"@TEXT_", "text lines"},
    {"@EDIT_", "edit fields"},
    {"@LIST_", "list boxes"},
    {"@KNOB_", "knobs"},
    {"@DRAWOBJECT_", "draw objects"},
    {"@DRAWREGION_", "draw regions"},
};

// Applies only to names without a dot; a stem cut at a dot is not limited by it.
constexpr size_t kStemWithoutExtension = 16;

// Brings different spellings of one file to the same text, so that the chain of open files can be
// searched by comparing strings. weakly_canonical also accepts a path whose last parts do not
// exist; on an error the path is used as it came.
std::string Canonical(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::weakly_canonical(path, ec);
  return ec ? path : p.string();
}

// A file on the chain of files being read while it is read.
class ChainLink {
 public:
  // The entry is removed by the destructor, so each return from YrdaLoadFile takes its own file
  // off the chain again. Links nest like the calls, which is why pop_back removes the right entry.
  ChainLink(YrdaLoad& load, std::string path) : m_load(load) { m_load.chain.push_back(std::move(path)); }
  ~ChainLink() { m_load.chain.pop_back(); }
  ChainLink(const ChainLink&) = delete;
  ChainLink& operator=(const ChainLink&) = delete;

 private:
  YrdaLoad& m_load;
};

// The counts of the count line; false when its first item is not "@YRDA".
bool ReadCounts(std::string_view line, int32_t (&counts)[kKinds]) {
  YrdaItems items(line);
  std::string_view item;
  // This test uses up the first item, so a child count is taken from a later "@YRDA_" item: "@YRDA
  // @YRDA_2 @BMAP_3" gives two children and three bitmap sets.
  if (!items.Next(&item) || !YrdaStarts(item, "@YRDA")) return false;
  while (items.Next(&item)) {
    for (int k = 0; k < kKinds; ++k) {
      const std::string_view prefix = kCountItems[k].prefix;
      if (YrdaStarts(item, prefix)) {
        // A negative count becomes 0. A kind given twice keeps the later count, and a kind not
        // named keeps the 0 the caller put there.
        counts[k] = std::max(YrdaInt(item.substr(prefix.size())), 0);
        break;
      }
    }
  }
  return true;
}

// Allocates the arrays of the declared counts, in the reader's order, into
// the panel; false after the message of the first that fails.
bool AllocateArrays(YRDA_PANEL& p, const int32_t (&n)[kKinds]) {
  auto check = [](bool ok, const char* message, int32_t count) {
    if (!ok) YRDAmessagef(message, count);
    return ok;
  };
  // Sets the pointer and the count together, so a count above 0 never stands beside a null array.
  // If three hotspots are declared and the allocation fails, the field is null, the count is 0 and
  // the message names 3. A null result for a declared count of 0 is no failure.
  auto array = [&](auto*& field, int32_t& count, auto* allocated, Kind kind, const char* message) {
    field = allocated;
    count = allocated ? n[kind] : 0;
    return check(n[kind] == 0 || allocated, message, n[kind]);
  };
  // Children differ from the rest: their allocator gets the panel itself and is not called for a
  // count of 0. The && chain stops at the first failure, so later arrays are not allocated and one
  // message is shown.
  return check(n[kChildren] == 0 || YRDAchildArrayAlloc(&p, n[kChildren]), kYrdaMsgChildMemory,
               n[kChildren]) &&
         array(p.hotspots, p.hotspotCount, YRDAhotspotArrayAlloc(n[kHotspots]), kHotspots,
               kYrdaMsgHotspotMemory) &&
         array(p.bitmapSets, p.bitmapSetCount, YRDAbmpSetArrayAlloc(n[kBitmaps]), kBitmaps,
               kYrdaMsgBitmapMemory) &&
         array(p.rects, p.rectCount, YRDArectArrayAlloc(n[kRects]), kRects, kYrdaMsgRectMemory) &&
         array(p.elements, p.elementCount, YRDAelementArrayAlloc(n[kElements]), kElements,
               kYrdaMsgElementMemory) &&
         array(p.sliders, p.sliderCount, YRDAsliderAlloc(n[kSliders]), kSliders, kYrdaMsgSliderMemory) &&
         array(p.edits, p.editCount, YRDAeditArrayAlloc(n[kEdits]), kEdits, kYrdaMsgEditMemory) &&
         array(p.lists, p.listCount, YRDAlistArrayAlloc(n[kLists]), kLists, kYrdaMsgEditMemory) &&
         array(p.knobs, p.knobCount, YRDAknobArrayAlloc(n[kKnobs]), kKnobs, kYrdaMsgKnobMemory) &&
         array(p.objects, p.objectCount, YRDAobjectArrayAlloc(n[kObjects]), kObjects, kYrdaMsgObjectMemory) &&
         array(p.fonts, p.fontCount, YRDAfontArrayAlloc(n[kFonts]), kFonts, kYrdaMsgFontMemory) &&
         array(p.texts, p.textCount, YRDAtextArrayAlloc(n[kTexts]), kTexts, kYrdaMsgTextMemory) &&
         array(p.drawRegions, p.drawRegionCount, YRDAdrawRegionArrayAlloc(n[kDrawRegions]), kDrawRegions,
               kYrdaMsgDrawRegionMemory) &&
         array(p.drawObjects, p.drawObjectCount, YRDAdrawObjectArrayAlloc(n[kDrawObjects]), kDrawObjects,
               kYrdaMsgDrawObjectMemory);
}

// The name a panel file gives its panel: the file name without folder, cut at
// its first '.', or after 16 characters when it has none.
std::string_view LoadStem(std::string_view fileName) {
  // Both kinds of slash end a folder. "gauges/oil.v2.txt" gives "oil", because the first dot cuts
  // and not the last; a name that begins with a dot gives an empty stem.
  const size_t slash = fileName.find_last_of("\\/");
  if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
  const size_t dot = fileName.find('.');
  return dot != std::string_view::npos ? fileName.substr(0, dot) : fileName.substr(0, kStemWithoutExtension);
}

// Hands a record to its reader by its tag.
void Dispatch(YrdaFile& f, const std::string& line) {
  const std::string_view tag = YrdaTag(line);
  // Most tags are matched by their start because a record number follows. None of the starts
  // tested below begins another, so the order of the branches decides nothing. A tag that matches
  // no branch is skipped without a message.
  auto is = [&](std::string_view start) { return YrdaStarts(tag, start); };
  if (is("@YRDA")) {
    // The child's whole file is read inside this call, before the parent's next line.
    YrdaReadChild(f, line);
  } else if (is("@OVERLAP_ENABL") || TextEqualNoCase(tag, "@LAYOUT_ENABLE") || tag == "@PANEL_NAME" ||
             tag == "@PANEL_DESCRIPTION" || tag == "@PANEL_AUTHOR" || tag == "@PANEL_PROJECT" ||
             tag == "@PANEL_GRAPHICS") {
    YrdaReadPanelInfo(f, line, tag);
  } else if (is("@BORDER_STYLE")) {
    YrdaReadBorderStyle(f, line);
  } else if (is("@BMAP")) {
    YrdaReadBitmap(f, line, tag);
  } else if (is("@HOTS")) {
    YRDAfileLoadHotspot(line.c_str(), f.panel);
  } else if (is("@ELEM")) {
    YrdaReadElement(f, line);
  } else if (is("@RECT")) {
    YrdaReadRect(f, line);
  } else if (is("@OBJ")) {
    YrdaReadObject(f, line);
  } else if (is("@SLDR")) {
    YrdaReadSlider(f, line);
  } else if (is("@COLR")) {
    YrdaReadColour(f, line);
  } else if (is("@FONT")) {
    YrdaReadFont(f, line);
  } else if (is("@TEXT")) {
    YrdaReadText(f, line);
  } else if (is("@EDIT")) {
    YrdaReadEdit(f, line);
  } else if (is("@KNOB")) {
    YrdaReadKnob(f, line);
  } else if (is("@LIST")) {
    YrdaReadList(f, line);
  } else if (is("@DRAWREGION")) {
    YrdaReadDrawRegion(f, line);
  } else if (is("@DRAWOBJECT")) {
    YrdaReadDrawObject(f, line);
  } else if (is("@BGND")) {
    YrdaReadBackground(f, line);
  } else if (is("@CFGBAR")) {
    YrdaReadConfigBar(f, line);
  }
}

// The background the file chose, else the first bitmap set, else the first
// rectangle. False after its message when there can be none.
bool ChooseBackground(YRDA_PANEL& p, const YrdaFile& f) {
  char kind = f.backgroundKind;
  const int32_t n = f.backgroundNumber;
  // Only a number above 0 is an error here. "@BMAP_2" without any sets fails, while "@BMAP_0"
  // without sets goes on to the default choice below.
  if (kind == kYrdaBackBitmap && p.bitmapSetCount == 0 && n > 0) {
    YRDAmessage(kYrdaMsgNullBitmaps);
    return false;
  }
  if (kind == kYrdaBackRect && p.rectCount == 0 && n > 0) {
    YRDAmessage(kYrdaMsgNullRects);
    return false;
  }
  // Without a chosen kind the count is 0, so whatever the number is, the range test below fails
  // and the default is taken. A number past the end of an existing array is replaced by the
  // default in the same way, without a message.
  const int32_t count = kind == kYrdaBackBitmap ? p.bitmapSetCount : kind == kYrdaBackRect ? p.rectCount : 0;
  int32_t chosen = n;
  if (n < 0 || n >= count) {
    kind = p.bitmapSetCount > 0 ? kYrdaBackBitmap : p.rectCount > 0 ? kYrdaBackRect : kYrdaBackNone;
    chosen = 0;
  }
  YRDA_SIZE size{};
  if (kind == kYrdaBackBitmap) {
    YRDA_BITMAPSET& set = p.bitmapSets[chosen];
    // Points into the panel's own array, so it is valid only as long as that array is.
    p.background = &set;
    size = set.sizeCurrent;
    // The copy names its members by file title, with an extension.
    p.backgroundSet = set;
    for (int i = 0; i < kYrdaBitmapMembers; ++i) {
      std::string_view name = TextView(set.memberNames[i]);
      const size_t slash = name.find_last_of("\\/");
      if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
      std::string title(name);
      // "sky" becomes "sky.bmp", "sky.dib" stays as it is, and an unused member keeps its empty
      // name.
      if (!title.empty() && title.find('.') == std::string::npos) title += ".bmp";
      TextCopy(p.backgroundSet.memberNames[i], title);
    }
  } else if (kind == kYrdaBackRect) {
    YRDA_RECT& r = p.rects[chosen];
    p.background = &r;
    // The size is taken from the right and bottom edges and not from the rectangle's width and
    // height: a rectangle from 10,10 to 110,60 gives a panel of 110 by 60.
    size = {r.current.right, r.current.bottom};
    p.backgroundRect = r;
  } else {
    YRDAmessage(kYrdaMsgNoBackground);
    return false;
  }
  // The kind stored is the one finally used, which can differ from the one the file asked for.
  p.backgroundKind = kind;
  // The panel starts at 0,0; for a child, YrdaReadChild moves it afterwards. A background of 200
  // by 100 gives a view size of 201 by 101.
  p.placed = p.design = {0, 0, size.width, size.height};
  p.view = {0, 0};
  p.viewSize = {size.width + 1, size.height + 1};
  return true;
}

}  // namespace

// Reads one file into slot, or into a new panel when slot is null, and calls itself through
// Dispatch and YrdaReadChild for the children. Path, text, header and counts are checked before
// anything is allocated, so a refusal up to there leaves the slot untouched. Each null result
// comes after a message.
YRDA_PANEL* YrdaLoadFile(YrdaLoad& load, const char* fileName, YRDA_PANEL* slot, int32_t depth) {
  const char* name = fileName ? fileName : "";
  const std::string path = YRDApanelPath(name);
  if (path.empty()) {
    YRDAmessagef(kYrdaMsgNotRead, name, kYrdaNotInPanelFolder);
    return nullptr;
  }
  std::string text;
  const WholeFileResult read = ReadWholeFile(path, &text, kYrdaTextFileMax);
  if (read == WholeFileResult::kMissing) {
    YRDAmessagef(kYrdaMsgOpen, path.c_str());
    return nullptr;
  }
  if (read != WholeFileResult::kOk) {
    YRDAmessagef(kYrdaMsgNotRead, path.c_str(), WholeFileProblem(read));
    return nullptr;
  }
  YrdaLineReader reader(text, name);
  if (!reader.Header()) {
    YRDAmessage(kYrdaMsgHeaderFormat);
    return nullptr;
  }
  std::string line;
  // Has to start at zero, since ReadCounts writes only the kinds it finds.
  int32_t counts[kKinds] = {};
  if (!reader.CountLine(&line) || !ReadCounts(line, counts)) {
    YRDAmessage(kYrdaMsgNoCountLine);
    return nullptr;
  }
  // One count above the limit refuses the whole file; it is not cut down to the limit.
  for (int k = 0; k < kKinds; ++k) {
    if (counts[k] > kYrdaFileCountMax) {
      YRDAmessagef(kYrdaMsgCountTooHigh, name, reader.LineNumber(), kCountItems[k].what, counts[k],
                   kYrdaFileCountMax);
      return nullptr;
    }
  }
  // Counted before the load has succeeded and not taken back on failure, so a child that fails
  // later still uses up one place of the tree's limit.
  ++load.panels;
  // Stays on the chain until this function returns, so each child read in the loop below is
  // compared with this file and those above it.
  ChainLink link(load, Canonical(path));

  YRDA_PANEL* panel = slot;
  // Child panels come with a slot in their parent's array, so this branch runs only for a main
  // panel the caller gave no record for.
  if (!panel) {
    YRDAstate().inputDisabled = 0;
    panel = YRDApanelArrayAlloc(1);
    if (!panel) {
      YRDAmessage(kYrdaMsgPanelMemory);
      return nullptr;
    }
  }
  // Nothing a failed load allocated stays behind; a slot keeps its name.
  auto fail = [&]() -> YRDA_PANEL* {
    YRDAfreePanelContents(panel);
    // A slot belongs to the parent's array or to the caller, so only its contents are freed; the
    // record itself is freed only when it was allocated here.
    if (!slot) YRDAfree(panel);
    return nullptr;
  };
  // Has to come before the body is read: the record readers look up their targets in these arrays
  // and store pointers into them.
  if (!AllocateArrays(*panel, counts)) return fail();
  TextCopy(panel->fileStem, LoadStem(name));
  // A child's name from the parent's record is already in place here and wins over the file's
  // stem.
  if (!panel->name[0]) TextCopy(panel->name, panel->fileStem);
  TextCopy(panel->fileName, name);
  panel->childNumber = 0;
  // The default, set before the body so that an @LAYOUT_ENABLE record can still change it.
  panel->layoutFlag = 1;
  panel->replacementKind = kYrdaBackNone;

  YrdaFile f{name, panel, &load, depth};
  while (!f.bodyEnded && reader.BodyLine(&line)) {
    // The record readers put this number into their messages.
    f.lineNumber = reader.LineNumber();
    Dispatch(f, line);
  }

  panel->xScale = panel->yScale = 1.0;
  // Runs after the body because the background record may stand before the bitmap set or rectangle
  // it names, and the size is known only once that has been read.
  if (!ChooseBackground(*panel, f)) return fail();
  if (panel->windowType == 0) panel->windowType = kYrdaWindowChildCoords;
  panel->groupCount = 0;
  return panel;
}

void YrdaReadChild(YrdaFile& f, std::string_view line) {
  const std::string_view tag = YrdaTag(line);
  // The number starts behind the six characters of "@YRDA_" and counts from 0: "@YRDA_2" fills
  // children[2], which gets childNumber 3. A number without a slot is ignored silently.
  const int32_t number = YrdaTagNumber(tag, 6);
  YRDA_PANEL& parent = *f.panel;
  YRDA_PANEL* child = YrdaAt(parent.children, parent.childCount, number);
  if (!child) return;
  // A number other than 0 marks a slot that an earlier record has filled. Loading into it again
  // would overwrite its array pointers and lose the memory behind them.
  if (child->childNumber != 0) {
    YRDAmessagef(kYrdaMsgChildTwice, f.name, f.lineNumber, number);
    return;
  }
  YrdaItems items = YrdaItemsAfterTag(line, tag);
  std::string_view item;
  // Without a file name the slot stays unmarked, so a later record with the same number can still
  // fill it.
  if (!items.Next(&item)) return;
  const std::string file(item);
  if (items.Next(&item)) {
    const std::string_view given = YrdaBraced(item);
    // "{Oil/Pressure gauge}" gives the name "Oil" and the description "Pressure gauge"; without a
    // slash the whole text is the name and the description is left alone.
    const size_t slash = given.find('/');
    TextCopy(child->name, given.substr(0, slash));
    if (slash != std::string_view::npos) TextCopy(child->description, given.substr(slash + 1));
  }
  // Left, top, width and height. Those missing from the record stay 0, which counts as not given
  // further down.
  int32_t place[4] = {};
  for (int32_t& v : place) {
    if (!items.NextInt(&v)) break;
  }

  YrdaLoad& load = *f.load;
  // Files outside the panel folder, files that would contain themselves and
  // trees past their limits are not read.
  auto readable = [&] {
    if (!YrdaConfined(f, file)) return false;
    // The main panel has depth 0, so its direct children are at level 1.
    if (f.depth + 1 > kYrdaChildDepthMax) {
      YRDAmessagef(kYrdaMsgDepth, f.name, f.lineNumber, file.c_str(), kYrdaChildDepthMax);
      return false;
    }
    const std::string path = Canonical(YRDApanelPath(file.c_str()));
    // Only the files above this one are compared, so the same file may serve several children as
    // long as it does not contain itself.
    if (std::find(load.chain.begin(), load.chain.end(), path) != load.chain.end()) {
      YRDAmessagef(kYrdaMsgCycle, f.name, f.lineNumber, file.c_str());
      return false;
    }
    if (load.panels >= kYrdaTreePanelsMax) {
      YRDAmessagef(kYrdaMsgTreeFull, f.name, f.lineNumber, file.c_str(), kYrdaTreePanelsMax);
      return false;
    }
    return true;
  };
  // A child that cannot be read keeps its slot with its name and file name.
  TextCopy(child->fileName, file);
  if (readable()) YrdaLoadFile(load, file.c_str(), child, f.depth + 1);
  // The link to the parent and the number are set after the load, because YrdaLoadFile sets
  // childNumber to 0 and frees the slot's contents on failure. They are set for an unreadable
  // child too. If the memory for parentName is missing, it stays null and the load goes on.
  child->parent = &parent;
  child->parentName = static_cast<char*>(YRDAalloc(kYrdaNameSize));
  if (child->parentName) TextCopy(child->parentName, kYrdaNameSize, parent.name);
  child->childNumber = static_cast<int16_t>(number + 1);

  // Where the record gives a position or size it replaces the child's own; a
  // size of 0 keeps the child's own size.
  const YRDA_LTRB own = child->design;
  // A place of 40, 0, 0, 50 for a child of 200 by 100 gives left 40, top 0, width 200 and height
  // 50, so 40,0,240,50. A negative position is taken over; a negative size is treated like 0.
  const int32_t left = place[0] != 0 ? place[0] : own.left;
  const int32_t top = place[1] != 0 ? place[1] : own.top;
  const int32_t width = place[2] > 0 ? place[2] : own.right - own.left;
  const int32_t height = place[3] > 0 ? place[3] : own.bottom - own.top;
  child->design = child->placed = {left, top, left + width, top + height};
}

// Loads a main panel with its tree and makes it the library's top panel. A record passed in is
// emptied even if the load then fails; with null a new one is allocated. Returns null on failure.
YRDA_PANEL* YRDAload(const char* fileName, YRDA_PANEL* panel) {
  static bool started = false;
  if (!started) {
    // Set before the call, so YRDAstartup runs for the first load only.
    started = true;
    YRDAstartup();
  }
  // A record filled before is emptied first, so nothing of it leaks.
  if (panel) YRDAfreePanelContents(panel);
  // One YrdaLoad serves the whole tree, so the chain, the panel count and the configuration bar
  // are shared by all its files.
  YrdaLoad load;
  YRDA_PANEL* loaded = YrdaLoadFile(load, fileName, panel, 0);
  // On failure the function leaves before the top panel, the configuration bar and the event queue
  // are changed here.
  if (!loaded) return nullptr;
  YRDA_STATE& s = YRDAstate();
  // The old panel and its ownership have to be read before YRDAsetTopPanel puts the new ones in
  // their place.
  YRDA_PANEL* previous = s.topPanel;
  const bool previousOwned = s.topPanelOwned != 0;
  YRDAsetTopPanel(loaded, panel == nullptr);
  // A new tree replaces the one before it.
  if (!panel && previous && previous != loaded) YRDAfreeReplacedPanel(previous, previousOwned);
  // Without a bar in the new tree an empty one is stored, so the previous tree's bar does not
  // remain.
  s.configBar = load.configBarRead ? load.configBar : YRDA_CFGBAR{};
  // Events of panels before this load must not reach the new tree's clients.
  YRDAclearEvents();
  return loaded;
}
