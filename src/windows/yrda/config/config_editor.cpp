// The editing form of a panel set: YRDAcfgSave and YRDAcfgLoadEditor.
#include "windows/yrda/config/config_editor.h"

#include <cstdarg>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "exec/fixed_text.h"
#include "exec/text_format.h"
#include "platform/message_box.h"
#include "windows/yrda/config/config_lines.h"
#include "windows/yrda/core/messages.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/files/panel_file.h"
#include "windows/yrda/files/panel_file_lexer.h"
#include "windows/yrda/files/panel_file_messages.h"

namespace {

namespace fs = std::filesystem;

template <size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(TextView(field));
}

// Builds the whole text in memory, before any file is opened for writing. Both counts are clamped
// to the table sizes first, and the clamped number is the one written, so a declared count matches
// the records that follow it; a stored count of 120 goes out as 100.
std::string Compose(const YRDA_EDITCFGSET& set) {
  const int32_t count = std::clamp(set.count, 0, kYrdaCfgCapacity);
  std::string out = std::string(kYrdaFileHeader) + "\n";
  out += TextFormat("@CONFIG:@CONFIG_%03d\n", count);
  // Without a default name the first configuration's name stands in. With neither, the line goes
  // out behind "//", which the readers skip because it does not start with "@".
  std::string def = Text(set.defaultName);
  if (def.empty() && count > 0) def = Text(set.configs[0].name);
  out += def.empty() ? "//@DEFAULT_CONFIG=\n" : "@DEFAULT_CONFIG=" + def + "\n";
  // Style 0 tells the library's reader that the placements are pixels of this design size, not
  // fractions.
  out += TextFormat("@COORDSTYLE:0,%d,%d\n\n", set.designWidth, set.designHeight);
  for (int32_t i = 0; i < count; ++i) {
    const YRDA_EDITCFG& c = set.configs[i];
    const int32_t n = std::clamp(c.entryCount, 0, kYrdaCfgEntryCapacity);
    // Braces keep a name with a comma in one piece when the line is read back. Configuration 7
    // starts with "@CONFIG007".
    out += TextFormat("@CONFIG%.3d:{%s},%d,%d%s\n", i, Text(c.name).c_str(), n, c.navigation,
                      c.scaleToScreen ? "" : ",NOSCALE");
    for (int32_t j = 0; j < n; ++j) {
      const YRDA_EDITENTRY& e = c.entries[j];
      if (e.isVirtual)
        out += "//@YRDAXXX:NAME.YRD,XBMP,YBMP,WBMP,HBMP,VIRTUAL,XWND,YWND,WWND,HWND,XVIEW,YVIEW\n";
      // ReadEditorForm cuts a file name at its first dot to get the panel name back.
      const std::string name = e.fileName[0] ? Text(e.fileName) : Text(e.name);
      out += TextFormat("@YRDA%03d:%s,%d,%d,%d,%d", j, name.c_str(), e.rect.x, e.rect.y, e.rect.width,
                        e.rect.height);
      if (e.isVirtual) {
        // These values stand in the order of the value table in ReadEditorForm; a change to one
        // needs the same change to the other. The half-size mark belongs to the configuration but
        // is written on each of its virtual entries.
        out += TextFormat(",VIRTUAL,%d,%d,%d,%d,%d,%d", e.window.x, e.window.y, e.window.width,
                          e.window.height, e.view.x, e.view.y);
        if (c.halfSize) out += ",0.5,0.5";
      }
      out += "\n";
    }
    out += "\n";
  }
  return out;
}

// Writes text to path, replacing it; false after the message.
bool WriteText(const std::string& path, const std::string& text, const char* mode) {
  // The mode decides what becomes of the old contents: YRDAcfgSave passes "w" for the
  // configuration file and "a" for the record added to the panel file.
  FILE* f = std::fopen(path.c_str(), mode);
  if (!f) {
    YRDAmessagef(kYrdaMsgReadOnly, path.c_str());
    return false;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // The close stands first in the condition so that a short write still closes the file. Buffered
  // bytes can fail as late as the close, so both results count.
  if (std::fclose(f) != 0 || !written) {
    YRDAmessagef(kYrdaMsgWriteFailed, path.c_str());
    return false;
  }
  return true;
}

// A read-only file (no write permission for anyone) asks whether to write it all
// the same; yes makes it writable. False when it is to be left alone.
bool MayOverwrite(const std::string& path) {
  std::error_code ec;
  // A missing file has nothing to protect, and a failed existence check counts as missing.
  if (path.empty() || !fs::exists(path, ec)) return true;
  const fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  if ((fs::status(path, ec).permissions() & writable) != fs::perms::none) return true;
  const std::string question = TextFormat(kYrdaMsgOverwrite, path.c_str());
  if (PlatformMessageBox(nullptr, question.c_str(), kYrdaEditorCaption, MB_YESNO | MB_ICONWARNING) != IDYES) {
    PlatformMessageBox(nullptr, kYrdaMsgNotSaved, kYrdaEditorCaption, MB_OK | MB_ICONINFORMATION);
    return false;
  }
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
  return true;
}

// Edge and fractions join the flags only when set: options 3, edge 2 and fractions 1 give
// "O3S2C1". The configuration file is named without its directory.
std::string ConfigBarRecord(const YRDA_EDITCFGSET& set, const std::string& cfgPath) {
  std::string flags = TextFormat("O%d", set.barOptions);
  if (set.barEdge != 0) flags += TextFormat("S%d", set.barEdge);
  if (set.barFractions == 1) flags += TextFormat("C%d", set.barFractions);
  return "// Config Bar\n\n@CFGBAR:" + flags +
         TextFormat(":%s,%d,%d,%d,%d\n", fs::path(cfgPath).filename().string().c_str(), set.designWidth,
                    set.designHeight, set.barWidth, set.barHeight);
}

// Also looks through the records queued so far, so a panel placed in several configurations gets
// one new child. Queued records are compared by name alone because their stem is copied from the
// same text.
bool HasChild(const YRDA_PANEL& panel, std::string_view name, const std::vector<YRDA_PANEL>& added) {
  for (int32_t i = 0; panel.children && i < panel.childCount; ++i) {
    const YRDA_PANEL& c = panel.children[i];
    if (TextEqualNoCase(TextView(c.name), name) || TextEqualNoCase(TextView(c.fileStem), name)) return true;
  }
  for (const YRDA_PANEL& c : added) {
    if (TextEqualNoCase(TextView(c.name), name)) return true;
  }
  return false;
}

// Writes the panel file with a child record for every panel the set names
// that the panel does not have, through a copy of the panel: the panel tree
// in memory is left as it is (its records are referred to from windows and
// tables), and gets the children at its next load. True when nothing was
// missing or the file was written.
bool WriteMissingChildren(const std::string& panelFile, YRDA_PANEL* panel, const YRDA_EDITCFGSET& set) {
  std::vector<YRDA_PANEL> added;
  for (int32_t i = 0; i < std::clamp(set.count, 0, kYrdaCfgCapacity); ++i) {
    const YRDA_EDITCFG& c = set.configs[i];
    for (int32_t j = 0; j < std::clamp(c.entryCount, 0, kYrdaCfgEntryCapacity); ++j) {
      const YRDA_EDITENTRY& e = c.entries[j];
      if (!e.name[0] || HasChild(*panel, TextView(e.name), added)) continue;
      YRDA_PANEL child{};
      TextCopy(child.name, TextView(e.name));
      TextCopy(child.fileStem, TextView(e.name));
      TextCopy(child.fileName, e.fileName[0] ? Text(e.fileName) : Text(e.name) + ".yrd");
      // The design rectangle holds two corners, not a size: x 10 with width 100 gives a right edge
      // of 110.
      child.design = {e.rect.x, e.rect.y, e.rect.x + e.rect.width, e.rect.y + e.rect.height};
      child.xScale = child.yScale = 1.0;
      child.parent = panel;
      added.push_back(child);
    }
  }
  // With nothing missing, the panel file is not rewritten.
  if (added.empty()) return true;
  std::vector<YRDA_PANEL> children(panel->children, panel->children + std::max(0, panel->childCount));
  // The vector must have its final size before the hotspots below take addresses into it; growing
  // it later could move the records and leave those pointers dangling.
  children.insert(children.end(), added.begin(), added.end());
  // The hotspots that open children name them by their place in the copy.
  std::vector<YRDA_HOTSPOT> hotspots(panel->hotspots, panel->hotspots + std::max(0, panel->hotspotCount));
  for (YRDA_HOTSPOT& h : hotspots) {
    for (int32_t a = 0; a < kYrdaHotspotActions; ++a) {
      if (h.actions[a] != kYrdaActChild) continue;
      // Matching is by address: an action that points at panel->children[2] is turned to
      // children[2] of the copy. The old count is enough, since no hotspot can point at a child
      // added just now.
      for (int32_t c = 0; c < panel->childCount; ++c) {
        if (h.actionObjects[a] == &panel->children[c]) h.actionObjects[a] = &children[static_cast<size_t>(c)];
      }
    }
  }
  // A shallow copy: apart from the two tables replaced here, its pointers still lead to the
  // panel's own data. Both vectors have to live until YRDAsave returns.
  YRDA_PANEL copy = *panel;
  copy.children = children.data();
  copy.childCount = static_cast<int32_t>(children.size());
  copy.hotspots = hotspots.empty() ? nullptr : hotspots.data();
  return YRDAsave(panelFile.c_str(), &copy) == 1;
}

}  // namespace

// The question about a read-only panel file comes before anything is written, so a "no" leaves
// both files as they were. The configuration file is written next, then the panel file. The bar
// record is appended last, so that it lands on the rewritten contents.
int32_t YRDAcfgSave(const char* path, YRDA_PANEL* panel, YRDA_EDITCFGSET* set) {
  if (!path || !*path || !set) return 0;
  const std::string panelFile = Text(set->panelFile);
  if (!MayOverwrite(panelFile)) return 0;

  std::error_code ec;
  if (fs::exists(path, ec)) {
    const std::string backup = std::string(path) + ".bak";
    // Opening with "w" empties the old file, so the save stops here when no backup could be made.
    // An earlier backup is overwritten.
    if (!fs::copy_file(path, backup, fs::copy_options::overwrite_existing, ec) || ec) {
      YRDAmessagef(kYrdaMsgBackup, backup.c_str());
      return 0;
    }
  }
  if (!WriteText(path, Compose(*set), "w")) return 0;
  if (panelFile.empty()) return 1;
  // Without a panel there is no tree to write from; the bar record is still appended.
  if (panel && !WriteMissingChildren(panelFile, panel, *set)) return 0;
  if (!WriteText(panelFile, ConfigBarRecord(*set, path), "a")) return 0;
  return 1;
}

namespace {

// The editing form's reading of the lines into set; 1 when it stopped.
int32_t ReadEditorForm(YrdaCfgLines& lines, YRDA_EDITCFGSET* set) {
  // Expects a fixed order: header, count, optional default name, coordinate style, then
  // configurations each followed by their entries. The header has to be the very first line, with
  // no blank or comment line before it.
  std::string line;
  if (!lines.Next(&line) || line != kYrdaFileHeader) {
    YRDAmessage(kYrdaMsgHeaderFormat);
    return 1;
  }
  // The next record: blank lines and comments skipped.
  auto record = [&](std::string* out) {
    // Blank and comment lines count towards the limit too. Reaching it looks like the end of the
    // file, not like an error.
    while (lines.Number() < kYrdaEditorLinesMax && lines.Next(out)) {
      if (!out->empty() && (*out)[0] == '@') return true;
    }
    return false;
  };
  if (!record(&line) || YrdaTag(line) != "@CONFIG") {
    YRDAmessage(kYrdaMsgNoFirstConfig);
    return 1;
  }
  {
    YrdaItems items = YrdaItemsAfterTag(line, "@CONFIG");
    std::string_view item;
    // The number starts after the eight characters of "@CONFIG_". A missing or different item
    // gives 0, and then every configuration line below is passed over.
    set->count = items.Next(&item) && YrdaStarts(item, "@CONFIG_")
                     ? std::clamp(YrdaInt(item.substr(8)), 0, kYrdaCfgCapacity)
                     : 0;
  }
  // The default line may stand between the count and the coordinate style.
  bool more = record(&line);
  if (more && YrdaStartsNoCase(YrdaTag(line), "@DEFAULT_CONFIG") && YrdaTag(line).size() == 15) {
    // The tag has 15 characters and its separator one more. The min keeps substr in range when the
    // line ends right after the tag. The value is a view into line, so it is copied before the
    // next record overwrites that.
    std::string_view value = std::string_view(line).substr(std::min(line.size(), size_t{16}));
    TextCopy(set->defaultName, value.substr(0, value.find_first_of(",:")));
    more = record(&line);
  }
  if (!more || !YrdaStarts(YrdaTag(line), "@COORDSTYLE")) {
    YRDAmessage(kYrdaMsgNoFirstStyle);
    return 1;
  }
  {
    YrdaItems items = YrdaItemsAfterTag(line, YrdaTag(line));
    int32_t style = 0;
    items.NextInt(&style);
    items.NextInt(&set->designWidth);
    items.NextInt(&set->designHeight);
  }

  YRDA_EDITCFG* cfg = nullptr;
  while (record(&line)) {
    const std::string_view tag = YrdaTag(line);
    if (YrdaStarts(tag, "@CONFIG")) {
      // Cleared before the number is checked, so entries after a skipped configuration line are
      // dropped and do not land in the configuration before it.
      cfg = nullptr;
      const int32_t number = YrdaTagDigits(tag, 7);
      if (number < 0 || number >= set->count) continue;
      const YrdaConfigLine parts = YrdaReadConfigLine(line, tag);
      // The slot is emptied before it is filled, so when a number is given twice the later line
      // and its entries win.
      cfg = &set->configs[number];
      *cfg = YRDA_EDITCFG{};
      TextCopy(cfg->name, parts.name);
      cfg->entryCount = std::clamp(parts.entries, 0, kYrdaCfgEntryCapacity);
      cfg->navigation = parts.navigation;
      cfg->scaleToScreen = parts.noScale ? 0 : 1;
    } else if (YrdaStarts(tag, "@YRDA") && cfg) {
      const int32_t index = YrdaTagDigits(tag, 5);
      // An entry beyond the declared count refuses the whole file: with 3 entries declared,
      // "@YRDA003" stops the reading.
      if (index < 0 || index >= cfg->entryCount) {
        YRDAmessage(kYrdaMsgCfgCorrupted);
        return 1;
      }
      YRDA_EDITENTRY& e = cfg->entries[index];
      e = YRDA_EDITENTRY{};
      YrdaItems items = YrdaItemsAfterTag(line, tag);
      std::string_view item;
      items.Next(&item);
      // "MAIN.YRD" gives the name "MAIN" and the file name "MAIN.YRD". Without a dot the file name
      // stays empty, and Compose writes the name.
      const std::string_view written = YrdaBraced(item);
      TextCopy(e.name, written.substr(0, written.find('.')));
      if (written.find('.') != std::string_view::npos) TextCopy(e.fileName, written);
      // The null slot stands for the fifth item, the word "VIRTUAL". A line that ends early leaves
      // the remaining fields at zero, since the entry was cleared above.
      int32_t* const values[] = {&e.rect.x,        &e.rect.y,   &e.rect.width, &e.rect.height,
                                 nullptr,          &e.window.x, &e.window.y,   &e.window.width,
                                 &e.window.height, &e.view.x,   &e.view.y};
      for (int32_t* v : values) {
        if (!items.Next(&item)) break;
        if (v) {
          *v = YrdaInt(item);
        } else {
          e.isVirtual = YrdaStartsNoCase(item, "VIRTUAL") && item.size() == 7 ? 1 : 0;
        }
      }
      double scale = 1.0;
      // One virtual entry with a first scale of 0.5 marks the whole configuration. The exact
      // comparison works because 0.5 has an exact binary form.
      if (e.isVirtual && items.NextReal(&scale) && scale == 0.5) cfg->halfSize = 1;
    }
  }
  return 0;
}

}  // namespace

// The set holds 100 configurations of 160 entries inline, 16,000 entries in all, so the staged
// copy is put on the heap. Starting from the present set keeps the fields the file does not carry,
// such as panelFile and the bar values.
int32_t YRDAcfgLoadEditor(const char* path, YRDA_EDITCFGSET* set) {
  if (!path || !*path || !set) return 1;
  std::string text;
  if (!YrdaCfgReadFile(path, &text)) return 1;
  YrdaCfgLines lines(text, path);
  // Read into a copy: a file refused half way leaves the set as it was.
  auto staged = std::make_unique<YRDA_EDITCFGSET>(*set);
  if (ReadEditorForm(lines, staged.get()) != 0) return 1;
  *set = *staged;
  return 0;
}
