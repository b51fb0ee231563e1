// The reader of "@HOTS" records.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "exec/fixed_text.h"
#include "windows/yrda/core/messages.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/files/colour_names.h"
#include "windows/yrda/files/panel_file.h"
#include "windows/yrda/files/panel_file_lexer.h"
#include "windows/yrda/files/panel_file_messages.h"
#include "windows/yrda/files/panel_file_records.h"

namespace {

constexpr uint8_t kDefaultHighlightColour = 8;  // yellow
// Marks a key given as a negative number: -5 is stored as 0x80000005.
constexpr uint32_t kExtendedKey = 0x80000000u;

// The content of the brace group at the start of rest, which moves past it;
// empty (and rest emptied) when rest does not begin with one.
std::string_view Group(std::string_view* rest) {
  // Emptying rest makes later calls on it return empty as well, so a missing group ends the groups
  // of the record.
  if (rest->empty() || (*rest)[0] != '{') {
    *rest = std::string_view();
    return std::string_view();
  }
  return YrdaBraced(*rest, rest);
}

// The name of an action: the brace group in the item, up to its last
// character (which closes it); false when the item has none.
bool ActionName(std::string_view item, std::string_view* name) {
  // For "@BMAP_3{zoom}" the name is "zoom"; a lone opening brace gives an empty name and still
  // counts as named.
  const size_t open = item.find('{');
  if (open == std::string_view::npos) return false;
  const std::string_view braced = item.substr(open + 1);
  *name = braced.substr(0, braced.empty() ? 0 : braced.size() - 1);
  return true;
}

// Up to n digits after position i, which moves to the last one read.
int32_t Digits(std::string_view item, size_t* i, int n) {
  // Leaves i on the last digit so that the caller's ++i lands on the next letter; without digits i
  // stays and the value is 0.
  int32_t value = 0;
  for (int d = 0; d < n && *i + 1 < item.size() && item[*i + 1] >= '0' && item[*i + 1] <= '9'; ++d) {
    value = value * 10 + (item[++*i] - '0');
  }
  return value;
}

// "TI3G12R5H1" sets kind T, action index 3, group 12, repeat 5 and highlight mode 1. Stopping at
// 'N' keeps the S in a word such as NOSCALE from being taken as a kind.
void ReadFlags(YRDA_HOTSPOT& h, std::string_view item) {
  for (size_t i = 0; i < item.size() && item[i] != 'N'; ++i) {
    switch (item[i]) {
      case 'T':
      case 'S':
        h.kind = item[i];
        break;
      case 'I':
        h.actionIndex = static_cast<uint8_t>(std::min(Digits(item, &i, 2), kYrdaHotspotActions - 1));
        break;
      case 'G':
        h.group = static_cast<uint8_t>(std::min(Digits(item, &i, 3), 255));
        break;
      case 'R':
        if (i + 1 == item.size()) {
          h.repeat = 1;
        } else {
          h.repeat = Digits(item, &i, 2);
        }
        break;
      case 'H':
        h.highlightMode = Digits(item, &i, 1);
        break;
      default:
        break;
    }
  }
}

// Fills the key block up to kYrdaHotspotKeys entries; without a block keyCount stays 0. Quoted
// items give the character after the quote, others their number, and a key of 0 takes up no slot.
void ReadKeys(YRDA_HOTSPOT& h, std::string_view keys) {
  h.keyCount = 0;
  if (!h.keys) return;
  YrdaItems items(keys);
  std::string_view item;
  while (h.keyCount < kYrdaHotspotKeys && items.Next(&item, ",")) {
    int32_t key = 0;
    if (item[0] == '\'') {
      key = item.size() > 1 ? static_cast<unsigned char>(item[1]) : 0;
    } else {
      const int32_t n = YrdaInt(item);
      key = n >= 0 ? n : static_cast<int32_t>(static_cast<uint32_t>(-n) | kExtendedKey);
    }
    if (key != 0) h.keys[h.keyCount++] = {key, 0};
  }
}

// The highlight part after "@HSTYLE"; false when a text highlight lacks its text.
bool ReadHighlight(YRDA_HOTSPOT& h, const YRDA_PANEL& p, YrdaItems& items, bool* read) {
  std::string_view item;
  // Nothing after the tag leaves read false, so YRDAfileLoadHotspot fills in the defaults.
  if (!items.Next(&item)) return true;
  *read = true;
  h.highlightStyle = YrdaInt(item);
  if (h.highlightStyle == 10) {
    if (!items.Next(&item) || item[0] != '\'') {
      YRDAmessage(kYrdaMsgHighlightText);
      return false;
    }
    std::string_view text = item.substr(1);
    if (!text.empty() && text.back() == '\'') text.remove_suffix(1);
    TextCopy(h.highlightText, text);
  }
  if (items.Next(&item)) {
    h.highlightObject = YrdaAt(p.objects, p.objectCount, YrdaReference(item, "@OBJ_", true));
  }
  const YRDA_LTRB& r = h.rectDesign;
  const YRDA_XYWH own = {r.left, r.top, r.right - r.left, r.bottom - r.top};
  // Each value keeps its default when its item is missing or blank.
  auto next = [&](std::string_view* value) { return items.Next(value) && !YrdaBlank(*value); };
  // Style 11 has two state numbers in place of the box, colour and pen items, so it returns before
  // those are read.
  if (h.highlightStyle == 11) {
    h.style11States[1] = next(&item) ? YrdaInt(item) : -1;  // normal, given first
    h.style11States[0] = next(&item) ? YrdaInt(item) : -1;  // highlighted
    h.highlightBoxDesign = own;
    return true;
  }
  // Box left, top, width and height, then the origin, starting from the hotspot's own rectangle:
  // items 5 and 7 alone move the box to (5, 7) and keep its size and the origin.
  int32_t values[6] = {own.x, own.y, own.width, own.height, own.x, own.y};
  for (int32_t& v : values) {
    if (next(&item)) v = YrdaInt(item);
  }
  h.highlightBoxDesign = {values[0], values[1], values[2], values[3]};
  h.highlightOriginDesign = {values[4], values[5]};
  h.highlightColour = next(&item) ? static_cast<uint8_t>(YRDAcolorFromName(std::string(item).c_str()))
                                  : kDefaultHighlightColour;
  h.highlightPenWidth = next(&item) ? YrdaInt(item) : 1;
  const float defaults[3] = {0.0f, 1.0f, 1.0f};
  for (int i = 0; i < 3; ++i) {
    h.highlightValues[i] = next(&item) ? static_cast<float>(YrdaReal(item)) : defaults[i];
  }
  return true;
}

// One action item (with the values a colon binds to it); returns its code.
char ReadAction(YRDA_HOTSPOT& h, YRDA_PANEL& p, YrdaItems& items, std::string_view item, int32_t index) {
  // Cut at the brace, so a name in the item does not reach the prefix tests or the number.
  const std::string_view token = item.substr(0, item.find('{'));
  std::string_view name;
  const bool named = ActionName(item, &name);
  char code = kYrdaActNothing;
  void* object = nullptr;
  // Values follow an action after a colon; a comma ends the action.
  auto value = [&](int32_t* v) {
    std::string_view valueItem;
    // An item that did not end in a colon stops here before Next is called, so the following
    // action stays unread.
    if (items.Ended() != ':' || !items.Next(&valueItem)) return false;
    *v = YrdaInt(valueItem);
    if (ActionName(valueItem, &name) && h.actionNames) TextCopy(h.actionNames[index], name);
    return true;
  };
  if (named && h.actionNames) TextCopy(h.actionNames[index], name);
  // Both prefixes are six characters long, so the number starts at index 6 and the second
  // character tells them apart.
  if (YrdaStarts(token, "@BMAP_") || YrdaStarts(token, "@YRDA_")) {
    const bool child = token[1] == 'Y';
    const int32_t n = YrdaInt(token.substr(6));
    object = child ? static_cast<void*>(YrdaAt(p.children, p.childCount, n))
                   : static_cast<void*>(YrdaAt(p.bitmapSets, p.bitmapSetCount, n));
    // A number without an object leaves the code at kYrdaActNothing, but the values below are
    // still read so that they are not taken for actions.
    if (object) code = child ? kYrdaActChild : kYrdaActBitmap;
    YRDA_POINT at{};
    if (value(&at.x) && value(&at.y)) {
      h.bitmapPosDesign = at;
      if (child) {
        YRDA_SIZE size{};
        // "@YRDA_2:10:20:300:200" gives position (10, 20) and size 300 x 200; with either size
        // value missing both become -1.
        h.openSizeDesign = value(&size.width) && value(&size.height) ? size : YRDA_SIZE{-1, -1};
      }
    }
  } else if (YrdaStarts(token, "@RECT_")) {
    object = YrdaAt(p.rects, p.rectCount, YrdaInt(token.substr(6)));
    if (object) code = kYrdaActRect;
  } else if (YrdaStarts(token, "@HR")) {
    code = kYrdaActHotRect;
  } else if (YrdaStarts(token, "@HC")) {
    code = kYrdaActHotCircle;
  } else if (YrdaStarts(token, "@D")) {
    code = kYrdaActErase;
  }
  h.actions[index] = code;
  h.actionObjects[index] = object;
  return code;
}

// The record after its tag; false when a text highlight lacks its text.
bool ReadHotspot(YRDA_HOTSPOT& h, YRDA_PANEL& p, YrdaItems& items, std::string* keys, bool* highlight) {
  std::string_view item;
  // An optional first part holds the groups {name}{variable}{keys}; the keys are handed back as
  // text and read by the loader after the rest.
  if (items.NextStartsWith('{')) {
    if (!items.Next(&item, kYrdaColon)) return true;
    std::string_view rest = item;
    const std::string_view name = Group(&rest);
    if (!name.empty()) TextCopy(h.name, name);
    TextCopy(h.variableName, Group(&rest));
    *keys = std::string(Group(&rest));
    if (!items.Next(&item)) return true;
  } else if (!items.Next(&item, kYrdaColon)) {
    return true;
  }
  ReadFlags(h, item);
  // Ending early is no failure: the hotspot keeps what was read so far.
  if (!items.Next(&item)) return true;
  if (item.find("NOSCALE") != std::string_view::npos) {
    h.noScale = 1;
    if (!items.Next(&item)) return true;
  }
  int32_t x = YrdaInt(item), y = 0, width = 0, height = 0;
  const bool whole = items.NextInt(&y) && items.NextInt(&width) && items.NextInt(&height);
  // The items 10, 20, 100, 50 become left 10, top 20, right 110, bottom 70.
  h.rectDesign = {x, y, x + width, y + height};
  h.bitmapPosDesign = {x, y};
  if (!whole || !items.Next(&item)) return true;
  if (item[0] == '{') {
    TextCopy(h.tooltip, item.substr(1, item.size() >= 2 ? item.size() - 2 : 0));
    if (!items.Next(&item)) return true;
  }
  // Action items up to the highlight part; those beyond the last action are skipped.
  do {
    if (YrdaStartsNoCase(item, "@HSTYLE")) return ReadHighlight(h, p, items, highlight);
    // Past the limit the loop goes on, since "@HSTYLE" may still follow. The test also keeps the
    // index within the action arrays.
    if (h.actionCount < kYrdaHotspotActions) {
      ReadAction(h, p, items, item, h.actionCount);
      ++h.actionCount;
    }
  } while (items.Next(&item));
  return true;
}

}  // namespace

// Reads one record into the panel's hotspot of that number, first clearing the old contents. A
// null argument or an unknown number returns 1 like a success; 0 is returned when a style 10
// highlight lacks its text.
int32_t YRDAfileLoadHotspot(const char* record, YRDA_PANEL* panel) {
  if (!record || !panel) return 1;
  const std::string_view line(record);
  const std::string_view tag = YrdaTag(line);
  const int32_t number = YrdaTagNumber(tag, 6);
  YRDA_HOTSPOT* found = YrdaAt(panel->hotspots, panel->hotspotCount, number);
  if (!found) return 1;
  YRDA_HOTSPOT& h = *found;
  // A record read again replaces the earlier one; the blocks stay.
  YRDA_ACTIONNAME* names = h.actionNames;
  YRDA_KEY* keyBlock = h.keys;
  h = YRDA_HOTSPOT{};
  h.actionNames = names;
  h.keys = keyBlock;
  if (names) std::memset(names, 0, sizeof(YRDA_ACTIONNAME) * kYrdaActionNameBlock);
  if (keyBlock) std::memset(keyBlock, 0, sizeof(YRDA_KEY) * kYrdaHotspotKeys);
  // Number 7 gives "HS007", which stays when the record has no name group or an empty one.
  std::snprintf(h.name, sizeof h.name, "HS%03d", number);
  h.openSizeDesign = {-1, -1};
  h.style11States[0] = h.style11States[1] = -1;

  YrdaItems items = YrdaItemsAfterTag(line, tag);
  std::string keys;
  bool highlight = false;
  const bool complete = ReadHotspot(h, *panel, items, &keys, &highlight);
  if (!highlight) {
    const YRDA_LTRB& r = h.rectDesign;
    h.highlightBoxDesign = {r.left, r.top, r.right - r.left, r.bottom - r.top};
    h.highlightOriginDesign = {r.left, r.top};
    h.highlightColour = kDefaultHighlightColour;
    h.highlightPenWidth = 1;
    h.highlightValues[1] = h.highlightValues[2] = 1.0f;
  }
  if (complete) ReadKeys(h, keys);
  // The current values start as copies and must be taken last, after the actions and the highlight
  // part have settled the design values.
  h.rectCurrent = h.rectDesign;
  h.bitmapPosCurrent = h.bitmapPosDesign;
  h.openSizeCurrent = h.openSizeDesign;
  h.highlightBoxCurrent = h.highlightBoxDesign;
  h.highlightOriginCurrent = h.highlightOriginDesign;
  return complete ? 1 : 0;
}
