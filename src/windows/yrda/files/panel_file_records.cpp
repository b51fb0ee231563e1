// Readers of the records that give a panel its look: panel information,
// background, bitmap sets, elements, rectangles, objects, sliders, user
// colours, fonts and text lines.
#include "windows/yrda/files/panel_file_records.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "exec/fixed_text.h"
#include "platform/panel_windows.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/memory.h"
#include "windows/yrda/core/messages.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/draw/bitmap_table.h"
#include "windows/yrda/draw/text_lines.h"
#include "windows/yrda/files/colour_names.h"
#include "windows/yrda/files/panel_file_lexer.h"
#include "windows/yrda/files/panel_file_messages.h"
#include "windows/yrda/files/panel_paths.h"

namespace {

// The copy supplies the terminating zero, which a view into the middle of a line does not have.
int32_t Colour(std::string_view item) { return YRDAcolorFromName(std::string(item).c_str()); }

float ToFloat(double v) { return static_cast<float>(v); }

}  // namespace

// Tells whether a file name lies in the panel folder and, if not, shows a message with the panel
// file and line, so callers can simply skip the file.
bool YrdaConfined(const YrdaFile& f, std::string_view name) {
  const std::string n(name);
  if (YRDAinPanelFolder(n.c_str())) return true;
  YRDAmessagef(kYrdaMsgOutside, f.name, f.lineNumber, n.c_str());
  return false;
}

// "@FONT_3" with the prefix "@FONT_" gives 3; an item with another start gives -1. Callers pass
// the result straight to YrdaAt, whose null result then stands for no match.
int32_t YrdaReference(std::string_view item, std::string_view prefix, bool noCase) {
  if (!(noCase ? YrdaStartsNoCase(item, prefix) : YrdaStarts(item, prefix))) return -1;
  return YrdaInt(item.substr(prefix.size()));
}

void YrdaReadPanelInfo(YrdaFile& f, std::string_view line, std::string_view tag) {
  YRDA_PANEL& p = *f.panel;
  // The value is everything after the tag and one separator up to the end of the line, so a text
  // may contain spaces: "@PANEL_NAME Main deck" stores "Main deck". A tag on its own gives an
  // empty value.
  const std::string_view value = tag.size() < line.size() ? line.substr(tag.size() + 1) : std::string_view();
  if (tag == "@PANEL_NAME") {
    TextCopy(p.panelNameText, value);
  } else if (tag == "@PANEL_DESCRIPTION") {
    TextCopy(p.descriptionText, value);
  } else if (tag == "@PANEL_AUTHOR") {
    TextCopy(p.author, value);
  } else if (tag == "@PANEL_PROJECT") {
    TextCopy(p.project, value);
  } else if (tag == "@PANEL_GRAPHICS") {
    p.graphics = YrdaInt(value);
  } else if (YrdaStarts(tag, "@OVERLAP_ENABL")) {
    // Its presence alone sets the flag.
    p.overlap = 1;
  } else if (TextEqualNoCase(tag, "@LAYOUT_ENABLE")) {
    // A blank value leaves the 1 that YrdaLoadFile set before the body; any number other than 0 is
    // stored as 1.
    if (!YrdaBlank(value)) p.layoutFlag = YrdaInt(value) != 0 ? 1 : 0;
  }
}

void YrdaReadBorderStyle(YrdaFile& f, std::string_view line) {
  constexpr size_t kValueAt = 14;  // the tag and one separator
  // "@BORDER_STYLE" has 13 characters. A shorter line leaves windowType as it is, and YrdaLoadFile
  // turns a 0 there into kYrdaWindowChildCoords at the end.
  if (line.size() > kValueAt) f.panel->windowType = YrdaInt(line.substr(kValueAt));
}

void YrdaReadBackground(YrdaFile& f, std::string_view line) {
  YrdaItems items = YrdaItemsAfterTag(line, YrdaTag(line));
  std::string_view item;
  bool any = false;
  // The last item recognised wins. Whether its number exists is checked only by ChooseBackground,
  // after all records are read. An item not recognised still keeps the record from ending the
  // file.
  while (items.Next(&item)) {
    any = true;
    if (YrdaStarts(item, "@BMAP_")) {
      f.backgroundKind = kYrdaBackBitmap;
      f.backgroundNumber = YrdaInt(item.substr(6));
    } else if (YrdaStarts(item, "@RECT_")) {
      f.backgroundKind = kYrdaBackRect;
      f.backgroundNumber = YrdaInt(item.substr(6));
    }
  }
  // A background record with nothing after its tag ends the file.
  if (!any) f.bodyEnded = true;
}

void YrdaReadBitmap(YrdaFile& f, std::string_view line, std::string_view tag) {
  // Five is the length of "@BMAP"; the character after it decides how the rest of the tag is read.
  if (tag.size() <= 5) return;
  int32_t member = 0;
  int32_t number = -1;
  // "@BMAP_4" is member 0 of set 4, and "@BMAP2_4" is member 2 of set 4, so the number starts one
  // character later there. Any other character, or a digit too high, gives the message.
  if (tag[5] == '_') {
    number = YrdaTagNumber(tag, 6);
  } else if (tag[5] >= '0' && tag[5] < '0' + kYrdaBitmapMembers) {
    member = tag[5] - '0';
    number = YrdaTagNumber(tag, 7);
  } else {
    YRDAmessage(kYrdaMsgMembers);
    return;
  }
  YRDA_PANEL& p = *f.panel;
  YRDA_BITMAPSET* set = YrdaAt(p.bitmapSets, p.bitmapSetCount, number);
  if (!set) return;
  YrdaItems items = YrdaItemsAfterTag(line, tag);
  std::string_view item;
  if (!items.Next(&item)) return;
  const std::string file(item);
  if (!YrdaConfined(f, file)) return;
  const int32_t index = YRDAbmpAdd(file.c_str());
  const YRDA_STATE& s = YRDAstate();
  if (index < 0 || !s.bitmapTable || index >= s.bitmapCount) return;
  // Taken by value, because adding the mask file below works on the same table and this entry
  // should not depend on the table staying unchanged.
  const YRDA_BITMAP entry = s.bitmapTable[index];

  // width, height, source x, y, width, height; then the mask file.
  int32_t v[6] = {};
  int read = 0;
  while (read < 6 && items.NextInt(&v[read])) ++read;
  std::string maskFile;
  // The mask is the seventh item, so it is looked for only when all six numbers before it were
  // read.
  if (read == 6 && items.Next(&item)) maskFile = std::string(item);

  // Has to come before place, which copies member 0 into current.
  set->members[member] = entry;
  if (!maskFile.empty() && YrdaConfined(f, maskFile)) {
    // A mask that cannot be used is left out while the picture itself stays. The count is compared
    // after the add, so it includes an entry the add has made.
    const int32_t maskIndex = YRDAbmpAdd(maskFile.c_str());
    if (maskIndex >= 0 && maskIndex < s.bitmapCount) {
      // One mask set serves all members; it is made with the first mask and used again for later
      // ones.
      if (!set->maskSet) set->maskSet = static_cast<YRDA_BITMAPSET*>(YRDAalloc(sizeof(YRDA_BITMAPSET)));
      if (set->maskSet) {
        set->maskSet->members[member] = s.bitmapTable[maskIndex];
        TextCopy(set->maskSet->memberNames[member], maskFile);
      }
    }
  }
  // A size of 0 (or less) is the picture's own; a source rectangle lies in the picture.
  const int32_t width = v[0] > 0 ? v[0] : entry.width;
  // For a picture of 64 by 32, a given size of 128 and 0 results in 128 by 32.
  const int32_t height = v[1] > 0 ? v[1] : entry.height;
  const int32_t source[4] = {std::max(v[2], 0), std::max(v[3], 0), std::max(v[4], 0), std::max(v[5], 0)};
  // Run for the picture set and its mask set alike, so both keep the same sizes, source rectangles
  // and member count.
  auto place = [&](YRDA_BITMAPSET& target) {
    target.memberWidths[member] = width;
    target.memberHeights[member] = height;
    std::copy(source, source + 4, target.memberSources[member]);
    // A member read again replaces itself; the count reaches the highest member read.
    target.memberCount = std::max(target.memberCount, member + 1);
    // Member 0 alone sets the size of the whole set and the picture it shows first; the others
    // fill only their own entries.
    if (member != 0) return;
    target.sizeDesign = target.sizeCurrent = {width, height};
    target.sourceDesign = target.sourceCurrent = {source[0], source[1], source[2], source[3]};
    target.current = target.members[0];
    // A resampled picture made from an earlier member 0 no longer fits.
    target.resampledValid = 0;
    target.currentMember = 0;
  };
  // Also done when this member has no mask of its own but an earlier record made the mask set.
  if (set->maskSet) place(*set->maskSet);
  place(*set);
  TextCopy(set->memberNames[member], file);
}

void YrdaReadElement(YrdaFile& f, std::string_view line) {
  const std::string_view tag = YrdaTag(line);
  YRDA_PANEL& p = *f.panel;
  const int32_t number = YrdaTagNumber(tag, 6);
  YRDA_ELEMENT* e = YrdaAt(p.elements, p.elementCount, number);
  if (!e) return;
  // The name block is held only through this pointer, so it has to be carried over the reset. Its
  // contents are cleared, so a record read twice leaves no old names.
  YRDA_ACTIONNAME* names = e->actionNames;
  *e = YRDA_ELEMENT{};
  e->actionNames = names;
  if (names) std::memset(names, 0, sizeof(YRDA_ACTIONNAME) * kYrdaActionNameBlock);
  // The default name, "EL007" for number 7; it stays when the record gives none or an empty one.
  std::snprintf(e->name, sizeof e->name, "EL%03d", number);

  YrdaItems items = YrdaItemsAfterTag(line, tag);
  std::string_view item;
  if (!items.Next(&item)) return;
  // Both names stand in one item, as in "{Pump}{pumpState}": first the element's name, then its
  // variable. Without a brace the item is already the flags.
  if (!item.empty() && item[0] == '{') {
    std::string_view rest;
    const std::string_view name = YrdaBraced(item, &rest);
    if (!name.empty()) TextCopy(e->name, name);
    TextCopy(e->variableName, YrdaBraced(rest));
    if (!items.Next(&item)) return;
  }
  // Flags are read up to an 'N'. "RI12" sets rFlag and state 12. At most two digits are taken, so
  // "I123" gives 12 and the 3 is passed over; other letters have no effect.
  for (size_t i = 0; i < item.size() && item[i] != 'N'; ++i) {
    if (item[i] == 'R') {
      e->rFlag = 1;
    } else if (item[i] == 'I') {
      int32_t state = 0;
      for (int d = 0; d < 2 && i + 1 < item.size() && item[i + 1] >= '0' && item[i + 1] <= '9'; ++d) {
        state = state * 10 + (item[++i] - '0');
      }
      e->state = static_cast<uint8_t>(state);
    }
  }
  // Without both coordinates the record ends here, and the element keeps its name and flags but
  // has no actions.
  if (!items.NextInt(&e->posDesign.x) || !items.NextInt(&e->posDesign.y)) {
    e->posCurrent = e->posDesign;
    return;
  }
  e->posCurrent = e->posDesign;
  int32_t count = 0;
  while (count < kYrdaElementActions && items.Next(&item)) {
    // "@BMAP_3{Start}" splits into the reference "@BMAP_3" and the action name "Start". Without a
    // brace the token is the whole item.
    const std::string_view token = item.substr(0, item.find('{'));
    if (token.size() < item.size()) {
      // The name ends at the item's last character, which closes it.
      const std::string_view braced = item.substr(token.size() + 1);
      if (names) TextCopy(names[count], braced.substr(0, braced.empty() ? 0 : braced.size() - 1));
    }
    // An item that names nothing known still takes a place with this code, so the actions after it
    // and their names keep their positions.
    char code = kYrdaActNothing;
    void* object = nullptr;
    if (YrdaStarts(token, "@BMAP_")) {
      YRDA_BITMAPSET* set = YrdaAt(p.bitmapSets, p.bitmapSetCount, YrdaInt(token.substr(6)));
      if (set) {
        code = kYrdaActBitmap;
        object = set;
        // The element grows to the largest of its bitmap sets in each direction: 40 by 20 and 30
        // by 50 give 40 by 50. A set whose record comes after this one still has size 0 here and
        // adds nothing. Rectangles do not count towards the size.
        e->sizeDesign.width = std::max(e->sizeDesign.width, set->sizeDesign.width);
        e->sizeDesign.height = std::max(e->sizeDesign.height, set->sizeDesign.height);
      }
    } else if (YrdaStarts(token, "@RECT_")) {
      YRDA_RECT* r = YrdaAt(p.rects, p.rectCount, YrdaInt(token.substr(6)));
      if (r) {
        code = kYrdaActRect;
        object = r;
      }
    } else if (YrdaStarts(token, "@D")) {
      code = kYrdaActErase;
    }
    e->actions[count] = code;
    e->actionObjects[count] = object;
    ++count;
  }
  e->sizeCurrent = e->sizeDesign;
}

void YrdaReadRect(YrdaFile& f, std::string_view line) {
  const std::string_view tag = YrdaTag(line);
  YRDA_PANEL& p = *f.panel;
  YRDA_RECT* r = YrdaAt(p.rects, p.rectCount, YrdaTagNumber(tag, 6));
  if (!r) return;
  *r = YRDA_RECT{};
  YrdaItems items = YrdaItemsAfterTag(line, tag);
  std::string_view item;
  if (!items.Next(&item)) return;
  // Only the low eight bits of the colour number are kept.
  r->colour1 = static_cast<uint8_t>(Colour(item));
  if (!items.Next(&item)) return;
  r->colour2 = static_cast<uint8_t>(Colour(item));
  int32_t v[4] = {};
  for (int32_t& value : v) {
    if (!items.NextInt(&value)) break;
  }
  // The file gives position and size, the record holds edges: 10, 20, 100, 50 becomes
  // 10,20,110,70. Numbers missing from the line count as 0.
  r->design = {v[0], v[1], v[0] + v[2], v[1] + v[3]};
  r->current = r->design;
}

void YrdaReadObject(YrdaFile& f, std::string_view line) {
  const std::string_view tag = YrdaTag(line);
  YRDA_PANEL& p = *f.panel;
  // The number starts behind the five characters of "@OBJ_"; the count line uses "@OBJN_" for the
  // same kind.
  YRDA_OBJECT* o = YrdaAt(p.objects, p.objectCount, YrdaTagNumber(tag, 5));
  if (!o) return;
  // The reset below drops the pointer, so the points of an earlier record with the same number
  // have to be freed first.
  YRDAfree(o->points);
  *o = YRDA_OBJECT{};
  YrdaItems items = YrdaItemsAfterTag(line, tag);
  int32_t count = 0;
  if (!items.NextInt(&count, kYrdaSeparatorsBraces) || count <= 0) return;
  // Only pairs read in full count; the line bounds how many there can be.
  std::vector<YRDA_POINT2D> points;
  double x = 0, y = 0;
  // With a count of 4 and the numbers 1 2 3 4 5, two points are kept and the single 5 is dropped.
  // Memory is taken for the points found and not for the count claimed.
  while (static_cast<int32_t>(points.size()) < count && items.NextReal(&x, kYrdaSeparatorsBraces) &&
         items.NextReal(&y, kYrdaSeparatorsBraces)) {
    points.push_back({x, y});
  }
  if (points.empty()) return;
  const int32_t bytes = static_cast<int32_t>(points.size() * sizeof(YRDA_POINT2D));
  o->points = static_cast<YRDA_POINT2D*>(YRDAalloc(bytes));
  if (!o->points) return;
  std::copy(points.begin(), points.end(), o->points);
  // Set only once the points are in place, so after a failed allocation the count stays 0 beside
  // the null pointer.
  o->count = static_cast<int32_t>(points.size());
}

void YrdaReadSlider(YrdaFile& f, std::string_view line) {
  const std::string_view tag = YrdaTag(line);
  YRDA_PANEL& p = *f.panel;
  const int32_t number = YrdaTagNumber(tag, 6);
  YRDA_SLIDER* s = YrdaAt(p.sliders, p.sliderCount, number);
  if (!s) return;
  *s = YRDA_SLIDER{};
  // The default name, "SR002" for number 2.
  std::snprintf(s->name, sizeof s->name, "SR%03d", number);
  s->trackKind = kYrdaActNothing;
  s->thumbKind = kYrdaActNothing;

  // Reads the record as far as it goes.
  [&] {
    // A return in this lambda ends only the reading; the copies and the range check after it still
    // run for a record that breaks off.
    YrdaItems items = YrdaItemsAfterTag(line, tag);
    std::string_view item;
    if (!items.Next(&item)) return;
    if (!item.empty() && item[0] == '{') {
      const std::string_view name = YrdaBraced(item);
      if (!name.empty()) TextCopy(s->name, name);
      if (!items.Next(&item)) return;
    }
    // If both letters occur before an 'N', the later one wins.
    for (size_t i = 0; i < item.size() && item[i] != 'N'; ++i) {
      if (item[i] == 'H' || item[i] == 'V') s->orientation = item[i];
    }
    double start = 0, end = 0;
    // Position, track length and start value are stored as they are read. A record that stops
    // before the end value leaves it at 0.
    if (!items.NextInt(&s->posDesign.x) || !items.NextInt(&s->posDesign.y) ||
        !items.NextInt(&s->trackDesign) || !items.NextReal(&start)) {
      return;
    }
    s->startValue = ToFloat(start);
    if (!items.NextReal(&end)) return;
    s->endValue = ToFloat(end);
    // Finds what a token refers to and stores a pointer into the panel's arrays. With no match the
    // kind stays kYrdaActNothing. "@D" is accepted for the track only.
    auto look = [&](std::string_view token, char* kind, void** object, bool track) {
      if (YRDA_BITMAPSET* set = YrdaAt(p.bitmapSets, p.bitmapSetCount, YrdaReference(token, "@BMAP_"))) {
        *kind = kYrdaActBitmap;
        *object = set;
      } else if (YRDA_RECT* r = YrdaAt(p.rects, p.rectCount, YrdaReference(token, "@RECT_"))) {
        *kind = kYrdaActRect;
        *object = r;
      } else if (track && YrdaStarts(token, "@D")) {
        *kind = kYrdaActErase;
      }
    };
    if (!items.Next(&item)) return;
    look(item, &s->trackKind, &s->track, true);
    if (!items.Next(&item)) return;
    look(item, &s->thumbKind, &s->thumb, false);
    if (items.NextInt(&s->thumbOffsetDesign.x)) items.NextInt(&s->thumbOffsetDesign.y);
  }();

  s->posCurrent = s->posDesign;
  s->trackCurrent = s->trackDesign;
  s->thumbOffsetCurrent = s->thumbOffsetDesign;
  // The slider starts at its start value.
  s->value = s->startValue;
  s->lastPosition = -1;
  if (s->trackDesign == 0 || s->startValue == s->endValue) {
    // Refused: it keeps its name and place but shows nothing, and its value
    // range is never empty, so no later drawing divides by zero.
    YRDAmessage(kYrdaMsgSlider);
    s->trackKind = s->thumbKind = kYrdaActNothing;
    s->track = s->thumb = nullptr;
    // Start and end both 5 become 5 to 6. A slider refused for its track length of 0 keeps the
    // range it was given.
    if (s->startValue == s->endValue) s->endValue = s->startValue + 1.0f;
  }
}

void YrdaReadColour(YrdaFile& f, std::string_view line) {
  const std::string_view tag = YrdaTag(line);
  const int32_t number = YrdaTagNumber(tag, 6);
  if (number < 0 || number >= kYrdaUserColours) return;
  YrdaItems items = YrdaItemsAfterTag(line, tag);
  std::string_view values;
  if (!items.Next(&values, kYrdaColon)) values = std::string_view();
  // The three values are one item: the commas in it do not end it.
  YrdaItems rgb(values);
  uint32_t colour = 0;
  // The first value goes into the lowest byte: "255,128,0" gives 0x000080FF. A missing value
  // counts as 0, and only the low eight bits of each are used, so 256 becomes 0.
  for (int i = 0; i < 3; ++i) {
    int32_t v = 0;
    rgb.NextInt(&v, ",");
    colour |= (static_cast<uint32_t>(v) & 0xFFu) << (8 * i);
  }
  f.panel->userColours[number] = colour;
}

void YrdaReadFont(YrdaFile& f, std::string_view line) {
  const std::string_view tag = YrdaTag(line);
  YRDA_PANEL& p = *f.panel;
  YRDA_FONT* font = YrdaAt(p.fonts, p.fontCount, YrdaTagNumber(tag, 6));
  if (!font) return;
  // The handle has to be released before the reset below loses it; this matters when a font number
  // is read a second time.
  PlatformPanels().ReleaseFont(font->handle);
  *font = YRDA_FONT{};
  // 400 is the normal Windows font weight; the word BOLD further down raises it to 700.
  font->weight = 400;
  YrdaItems items = YrdaItemsAfterTag(line, tag);
  std::string_view item;
  const bool face = items.Next(&item, kYrdaSeparatorsBraces);
  if (face) TextCopy(font->face, item);
  // Each step depends on the one before. Without a face or a width both messages appear; with only
  // the height missing, just the second one does.
  const bool width = face && items.NextInt(&font->widthDesign, kYrdaSeparatorsBraces);
  if (!width) YRDAmessage(kYrdaMsgFontWidth);
  const bool height = width && items.NextInt(&font->heightDesign, kYrdaSeparatorsBraces);
  if (!height) YRDAmessage(kYrdaMsgFontHeight);
  // Weight, italic and underline are optional and are read in this order, so underline needs the
  // two before it.
  if (height && items.Next(&item, kYrdaSeparatorsBraces)) {
    if (TextEqualNoCase(item, "BOLD")) font->weight = 700;
    if (items.NextInt(&font->italic, kYrdaSeparatorsBraces))
      items.NextInt(&font->underline, kYrdaSeparatorsBraces);
  }
  font->widthCurrent = font->widthDesign;
  font->heightCurrent = font->heightDesign;
  // Made last, when all fields are set, and also for a record whose width or height was missing;
  // those are then 0.
  font->handle = YRDAcreateFont(font);
}

void YrdaReadText(YrdaFile& f, std::string_view line) {
  const std::string_view tag = YrdaTag(line);
  YRDA_PANEL& p = *f.panel;
  YRDA_TEXT* t = YrdaAt(p.texts, p.textCount, YrdaTagNumber(tag, 6));
  if (!t) return;
  *t = YRDA_TEXT{};
  // The reset leaves 0, which is the number of the first font, so "no font" has to be set
  // explicitly.
  t->fontIndex = -1;
  [&] {
    YrdaItems items = YrdaItemsAfterTag(line, tag);
    std::string_view item;
    if (!items.Next(&item, kYrdaSeparatorsBraces)) return;
    TextCopy(t->name, item);
    if (!items.Next(&item, kYrdaSeparatorsBraces)) return;
    // Drops the first and last character of a quoted text; a lone quote gives an empty text.
    if (!item.empty() && item[0] == '"') item = item.size() >= 2 ? item.substr(1, item.size() - 2) : "";
    YRDAtextUnescape(std::string(item).c_str(), t->text, sizeof t->text);
    if (!items.NextInt(&t->posDesign.x, kYrdaSeparatorsBraces) ||
        !items.NextInt(&t->posDesign.y, kYrdaSeparatorsBraces) || !items.Next(&item, kYrdaSeparatorsBraces)) {
      return;
    }
    // The prefix may be in either case here, so "@font_2" works too. The pointer goes to the
    // record in the panel's array, so the font's own record may come later in the file.
    const int32_t font = YrdaReference(item, "@FONT_", true);
    if (YRDA_FONT* record = YrdaAt(p.fonts, p.fontCount, font)) {
      t->font = record;
      t->fontIndex = font;
    }
    // The colour item alone keeps braces.
    if (!items.Next(&item)) return;
    t->colour = Colour(item);
    int32_t clip[4] = {};
    for (int32_t& v : clip) {
      // Clipping needs all four numbers; with fewer the rectangle stays empty and clip stays 0.
      if (!items.NextInt(&v, kYrdaSeparatorsBraces)) return;
    }
    t->clipDesign = {clip[0], clip[1], clip[2], clip[3]};
    // Clipping is off only when both directions are empty: 0 0 0 0 gives 0, but 10 10 10 50 gives
    // 1.
    t->clip = clip[0] == clip[2] && clip[1] == clip[3] ? 0 : 1;
  }();
  // Outside the lambda, so that a record that breaks off also has matching design and current
  // values.
  t->posCurrent = t->posDesign;
  t->clipCurrent = t->clipDesign;
}
