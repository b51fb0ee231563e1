// Readers of the records that give a panel its controls and regions: edit
// fields, list boxes, knobs, draw regions, draw objects and the
// configuration bar.
#include <algorithm>
#include <cstdio>
#include <string>

#include "exec/fixed_text.h"
#include "windows/yrda/core/memory.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/draw/bitmap_table.h"
#include "windows/yrda/files/colour_names.h"
#include "windows/yrda/files/panel_file_lexer.h"
#include "windows/yrda/files/panel_file_records.h"
#include "windows/yrda/files/panel_paths.h"

namespace {

// A font reference of the panel: the record and its index, or none (-1).
void FontReference(const YRDA_PANEL& p, std::string_view item, YRDA_FONT** font, int32_t* index) {
  // Font and index are set as a pair: a reference that finds no record leaves null and -1, never
  // an index without a font.
  const int32_t n = YrdaReference(item, "@FONT_", true);
  *font = YrdaAt(p.fonts, p.fontCount, n);
  *index = *font ? n : -1;
}

// A region or draw object's name group; without braces the item is dropped
// and the default stays.
template <size_t N>
void RegionName(std::string_view item, char (&name)[N]) {
  if (item.empty() || item[0] != '{') return;
  const std::string_view given = YrdaBraced(item);
  if (!given.empty()) TextCopy(name, given);
}

}  // namespace

// Resets the edit field to its defaults, then fills it in file order. A record that ends early
// keeps the items read so far and the defaults for the rest.
void YrdaReadEdit(YrdaFile& f, std::string_view line) {
  const std::string_view tag = YrdaTag(line);
  YRDA_PANEL& p = *f.panel;
  YRDA_EDIT* e = YrdaAt(p.edits, p.editCount, YrdaTagNumber(tag, 6));
  if (!e) return;
  *e = YRDA_EDIT{};
  e->visible = 1;
  e->enable = 1;
  e->fontIndex = -1;
  // The lambda lets a missing item end the reading while control still reaches the copy into
  // rectCurrent below.
  [&] {
    YrdaItems items = YrdaItemsAfterTag(line, tag);
    std::string_view item;
    if (!items.Next(&item, kYrdaSeparatorsBraces)) return;
    TextCopy(e->name, item);
    YRDA_XYWH& r = e->rectDesign;
    if (!items.NextInt(&r.x, kYrdaSeparatorsBraces) || !items.NextInt(&r.y, kYrdaSeparatorsBraces) ||
        !items.NextInt(&r.width, kYrdaSeparatorsBraces) || !items.NextInt(&r.height, kYrdaSeparatorsBraces)) {
      return;
    }
    if (!items.Next(&item, kYrdaSeparatorsBraces)) return;
    // The alignment word is optional. When the item is none of the three words it is already the
    // font reference, and the alignment stays 0; otherwise the font is taken from the item after
    // it.
    if (TextEqualNoCase(item, "CENTER") || TextEqualNoCase(item, "LEFT") || TextEqualNoCase(item, "RIGHT")) {
      e->alignment = TextEqualNoCase(item, "CENTER") ? 1 : TextEqualNoCase(item, "RIGHT") ? 2 : 0;
      if (!items.Next(&item, kYrdaSeparatorsBraces)) return;
    }
    FontReference(p, item, &e->font, &e->fontIndex);
    // The enable item follows visible, so it is looked for only when visible was there. Either one
    // left out stays 1.
    if (items.NextInt(&e->visible, kYrdaSeparatorsBraces)) items.NextInt(&e->enable, kYrdaSeparatorsBraces);
  }();
  e->rectCurrent = e->rectDesign;
}

// Works like YrdaReadEdit: defaults first, then items until one is missing, then the design
// rectangle is copied to the current one. Here visible and enable come before the fonts, and a
// record lacking them gets no looks at all.
void YrdaReadList(YrdaFile& f, std::string_view line) {
  const std::string_view tag = YrdaTag(line);
  YRDA_PANEL& p = *f.panel;
  YRDA_LIST* l = YrdaAt(p.lists, p.listCount, YrdaTagNumber(tag, 6));
  if (!l) return;
  *l = YRDA_LIST{};
  l->visible = 1;
  l->enable = 1;
  l->createFontIndex = l->normalFontIndex = l->selectedFontIndex = l->thirdFontIndex = -1;
  [&] {
    YrdaItems items = YrdaItemsAfterTag(line, tag);
    std::string_view item;
    if (!items.Next(&item, kYrdaSeparatorsBraces)) return;
    TextCopy(l->name, item);
    YRDA_XYWH& r = l->rectDesign;
    if (!items.NextInt(&r.x, kYrdaSeparatorsBraces) || !items.NextInt(&r.y, kYrdaSeparatorsBraces) ||
        !items.NextInt(&r.width, kYrdaSeparatorsBraces) || !items.NextInt(&r.height, kYrdaSeparatorsBraces) ||
        !items.NextInt(&l->visible, kYrdaSeparatorsBraces) ||
        !items.NextInt(&l->enable, kYrdaSeparatorsBraces)) {
      return;
    }
    // The file's groups in order: normal lines, selected lines, the third look.
    struct Look {
      YRDA_FONT** font;
      int32_t* fontIndex;
      int32_t* colour;
      YRDA_BITMAPSET** set;
    };
    // The table holds addresses of the list's own fields, so one loop can read the same three
    // items, font, colour and bitmap set, into each look.
    const Look looks[3] = {
        {&l->normalFont, &l->normalFontIndex, &l->normalColour, &l->normalSet},
        {&l->selectedFont, &l->selectedFontIndex, &l->selectedColour, &l->selectedSet},
        {&l->thirdFont, &l->thirdFontIndex, &l->thirdColour, &l->thirdSet},
    };
    for (const Look& look : looks) {
      if (!items.Next(&item, kYrdaSeparatorsBraces)) return;
      FontReference(p, item, look.font, look.fontIndex);
      // Overwritten on each pass, so it ends as the font index of the last look read. Looks with
      // fonts 0, 3 and none leave -1.
      l->createFontIndex = *look.fontIndex;
      if (!items.Next(&item, kYrdaSeparatorsBraces)) return;
      *look.colour = YRDAcolorFromName(std::string(item).c_str());
      if (!items.Next(&item, kYrdaSeparatorsBraces)) return;
      *look.set = YrdaAt(p.bitmapSets, p.bitmapSetCount, YrdaReference(item, "@BMAP_", true));
    }
  }();
  l->rectCurrent = l->rectDesign;
}

// Reads the names, centre and radius, then a type letter that decides how the remaining numbers
// are understood. A short record still gets its current values set from whatever was read.
void YrdaReadKnob(YrdaFile& f, std::string_view line) {
  const std::string_view tag = YrdaTag(line);
  YRDA_PANEL& p = *f.panel;
  YRDA_KNOB* k = YrdaAt(p.knobs, p.knobCount, YrdaTagNumber(tag, 6));
  if (!k) return;
  *k = YRDA_KNOB{};
  [&] {
    YrdaItems items = YrdaItemsAfterTag(line, tag);
    std::string_view item;
    // The first item is the name group, whatever it holds.
    if (!items.Next(&item, kYrdaSeparators)) return;
    // Braces do not separate in this first item, so it can hold two groups: "{Vol}{Gain}" gives
    // the name "Vol" and the variable name "Gain". An item without a brace is used up and leaves
    // both names as reset.
    if (!item.empty() && item[0] == '{') {
      std::string_view rest;
      TextCopy(k->name, YrdaBraced(item, &rest));
      TextCopy(k->variableName, YrdaBraced(rest));
    }
    if (!items.NextInt(&k->centreDesign.x, kYrdaSeparatorsBraces) ||
        !items.NextInt(&k->centreDesign.y, kYrdaSeparatorsBraces) ||
        !items.NextInt(&k->radiusDesign, kYrdaSeparatorsBraces) ||
        !items.Next(&item, kYrdaSeparatorsBraces) || item.empty()) {
      return;
    }
    // T takes five numbers: start and end angle, start and end value, initial value. S takes a
    // count and that many angles. After another letter the type and these fields stay as reset.
    const char type = item[0];
    if (type == 'T' || type == 't') {
      k->type = type;
      int32_t* values[5] = {&k->startAngleDesign, &k->endAngleDesign, &k->startValueDesign,
                            &k->endValueDesign, &k->initialDesign};
      for (int32_t* v : values) {
        if (!items.NextInt(v, kYrdaSeparatorsBraces)) return;
      }
    } else if (type == 'S' || type == 's') {
      k->type = type;
      int32_t count = 0;
      if (!items.NextInt(&count, kYrdaSeparatorsBraces) || count <= 0) return;
      // Limited to the size of the angles array; further angles in the record are not read. The
      // count is set before the angles, so a record that declares 5 and gives 3 keeps 5, with the
      // last two as reset.
      k->angleCount = std::min(count, kYrdaKnobAngles);
      for (int32_t i = 0; i < k->angleCount; ++i) {
        if (!items.NextInt(&k->angles[i], kYrdaSeparatorsBraces)) return;
      }
    }
  }();
  k->centreCurrent = k->centreDesign;
  k->radiusCurrent = k->radiusDesign;
  k->startAngleCurrent = k->startAngleDesign;
  k->endAngleCurrent = k->endAngleDesign;
  k->startValueCurrent = k->startValueDesign;
  k->endValueCurrent = k->endValueDesign;
  k->initialCurrent = k->initialDesign;
}

void YrdaReadDrawRegion(YrdaFile& f, std::string_view line) {
  const std::string_view tag = YrdaTag(line);
  YRDA_PANEL& p = *f.panel;
  // The digits start at position 12 here, after a prefix of twelve characters that must end in an
  // underscore.
  const int32_t number = YrdaTagNumber(tag, 12);
  YRDA_DRAWREGION* r = YrdaAt(p.drawRegions, p.drawRegionCount, number);
  if (!r) return;
  *r = YRDA_DRAWREGION{};
  // The default name is written first, since RegionName replaces it only when the braces hold
  // text. Number 7 gives "DRAWREGION007".
  std::snprintf(r->name, sizeof r->name, "DRAWREGION%03d", number);
  YrdaItems items = YrdaItemsAfterTag(line, tag);
  std::string_view item;
  if (items.Next(&item, kYrdaSeparators)) {
    RegionName(item, r->name);
    int32_t v[4] = {};
    for (int32_t& value : v) {
      if (!items.NextInt(&value, kYrdaSeparators)) break;
    }
    // The file gives position and size, the record keeps corners: 10,20,100,50 becomes
    // 10,20,110,70. Numbers missing at the end count as 0. YrdaInt's limit keeps each sum within
    // 20,000,000, well inside 32 bits.
    r->design = {v[0], v[1], v[0] + v[2], v[1] + v[3]};
  }
  r->current = r->design;
}

// Names the object by default or from its braces, then takes its picture file. Each early return
// leaves a usable name, with the file and sizes as reset.
void YrdaReadDrawObject(YrdaFile& f, std::string_view line) {
  const std::string_view tag = YrdaTag(line);
  YRDA_PANEL& p = *f.panel;
  const int32_t number = YrdaTagNumber(tag, 12);
  YRDA_DRAWOBJECT* o = YrdaAt(p.drawObjects, p.drawObjectCount, number);
  if (!o) return;
  *o = YRDA_DRAWOBJECT{};
  std::snprintf(o->name, sizeof o->name, "DRAWOBJECT%03d", number);
  YrdaItems items = YrdaItemsAfterTag(line, tag);
  std::string_view item;
  if (!items.Next(&item, kYrdaSeparators)) return;
  RegionName(item, o->name);
  if (!items.Next(&item, kYrdaSeparators) || !YrdaConfined(f, item)) return;
  TextCopy(o->file, item);
  // The picture is read only for its size.
  YRDA_BITMAP picture{};
  if (YRDA_LoadBitmap(YRDApanelPath(o->file).c_str(), &picture)) {
    o->sizeDesign = {picture.width, picture.height};
  }
  // Runs whether or not the load succeeded, which is why picture starts zeroed. After a failed
  // load the file name stays, but the size is as reset.
  YRDAfree(picture.data);
  o->sizeCurrent = o->sizeDesign;
}

// Builds the bar in a local record and hands it over whole at the end, after its values have been
// scaled.
void YrdaReadConfigBar(YrdaFile& f, std::string_view line) {
  YRDA_CFGBAR bar{};
  YrdaItems items = YrdaItemsAfterTag(line, YrdaTag(line));
  std::string_view item;
  [&] {
    if (!items.Next(&item, kYrdaSeparators)) return;
    // Looks for a capital letter followed by a digit anywhere in the item: "O2S1C0" sets options
    // 2, edge 1 and fractions 0. Only one digit counts, so "O12" gives 1, and a later pair
    // overrides an earlier one. The bound leaves room for item[i + 1].
    for (size_t i = 0; i + 1 < item.size(); ++i) {
      const char digit = item[i + 1];
      if (digit < '0' || digit > '9') continue;
      if (item[i] == 'O') bar.options = digit - '0';
      if (item[i] == 'S') bar.edge = digit - '0';
      if (item[i] == 'C') bar.fractions = digit - '0';
    }
    if (!items.Next(&item, kYrdaSeparators)) return;
    if (YrdaConfined(f, item)) TextCopy(bar.file, item);
    // With fractions 1 the record has no design size: the values follow the file directly and, as
    // the size stays 0, are not divided below.
    if (bar.fractions != 1 && (!items.NextInt(&bar.designWidth, kYrdaSeparators) ||
                               !items.NextInt(&bar.designHeight, kYrdaSeparators))) {
      return;
    }
    for (float& v : bar.values) {
      if (!items.Next(&item, kYrdaSeparators)) break;
      v = static_cast<float>(YrdaReal(item));
    }
  }();
  // Turns design units into fractions, values 0 and 2 by the width, 1 and 3 by the height: 320 of
  // 640 becomes 0.5. The test for 0 avoids dividing by a size that is absent or given as 0.
  if (bar.designWidth != 0) {
    bar.values[0] /= static_cast<float>(bar.designWidth);
    bar.values[2] /= static_cast<float>(bar.designWidth);
  }
  if (bar.designHeight != 0) {
    bar.values[1] /= static_cast<float>(bar.designHeight);
    bar.values[3] /= static_cast<float>(bar.designHeight);
  }
  // Only the main panel file's record counts.
  if (f.depth == 0) {
    // Set even when the record ended early; a later record of the main file replaces this one.
    f.load->configBar = bar;
    f.load->configBarRead = true;
  }
}
