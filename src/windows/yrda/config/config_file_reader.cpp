// YRDAcfgLoad and the set's tables: the panel-set configuration file read
// into a YRDA_CFGSET.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "exec/fixed_text.h"
#include "windows/yrda/config/config_file.h"
#include "windows/yrda/config/config_lines.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/memory.h"
#include "windows/yrda/core/messages.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/core/settings.h"
#include "windows/yrda/files/panel_file_lexer.h"
#include "windows/yrda/files/panel_file_messages.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Pixels of a file value in design pixels, converted to a fraction of the
// library's screen: value times factor over the screen size.
float Fraction(int32_t value, double factor, int32_t screen) {
  // A value of 100 in a design 800 wide on a screen 1600 wide has factor 2 and gives 200 / 1600 =
  // 0.125. A screen size not yet known gives 0 instead of a division by zero.
  if (screen <= 0) return 0.0f;
  return static_cast<float>(value * factor / screen);
}

// A view size a virtual entry gives its panel; set only once the whole file
// was read.
struct ViewSize {
  YRDA_PANEL* panel;
  YRDA_SIZE size;
};

// Carries what one line means for the next: whether the count was seen, the current configuration,
// the style and its factors. It writes straight into the set it is given, so YRDAcfgLoad hands it
// a staged one. The set and the path are referred to, not copied, and must outlive the reader.
class CfgReader {
 public:
  CfgReader(YRDA_CFGSET* set, bool fixed, const char* path) : m_set(*set), m_fixed(fixed), m_path(path) {}

  const std::vector<ViewSize>& ViewSizes() const { return m_viewSizes; }

  // 0 when the whole file was read, 1 when it stopped.
  int32_t Read(YrdaCfgLines& lines) {
    std::string line;
    while (lines.Next(&line)) {
      if (line.empty() || line[0] != '@') continue;
      m_line = lines.Number();
      if (!Record(line)) return 1;
    }
    return 0;
  }

 private:
  // The same prefix has two meanings. Until the count is known, a "@CONFIG" record must be the
  // count line itself; afterwards it is a configuration line. Unknown tags are passed over without
  // stopping the load.
  bool Record(std::string_view line) {
    const std::string_view tag = YrdaTag(line);
    if (!m_counted && YrdaStarts(tag, "@CONFIG")) {
      if (tag != "@CONFIG") {
        YRDAmessagef(kYrdaMsgCfgNoCount, m_path, m_line);
        return false;
      }
      return CountLine(line, tag);
    }
    if (YrdaStartsNoCase(tag, "@DEFAULT_CONFIG") && tag.size() == 15) return DefaultLine(line);
    if (YrdaStarts(tag, "@COORDSTYLE")) return StyleLine(line, tag);
    if (YrdaStarts(tag, "@CONFIG")) return ConfigLine(line, tag);
    if (YrdaStarts(tag, "@YRDA")) return EntryLine(line, tag);
    return true;
  }

  bool CountLine(std::string_view line, std::string_view tag) {
    YrdaItems items = YrdaItemsAfterTag(line, tag);
    std::string_view item;
    int32_t declared = 0;
    if (items.Next(&item) && YrdaStarts(item, "@CONFIG_")) declared = YrdaInt(item.substr(8));
    declared = std::clamp(declared, 0, kYrdaCfgCapacity);
    m_counted = true;
    m_set.count = declared;
    // Fixed tables already exist with their full capacity, so the declared number becomes just the
    // count.
    if (m_fixed) return true;
    if (declared == 0) return true;
    // ConfigLine frees a slot's entry table before giving it a new one, so the slots have to start
    // out zeroed.
    m_set.configs = static_cast<YRDA_CFG*>(YRDAalloc(declared * static_cast<int32_t>(sizeof(YRDA_CFG))));
    if (!m_set.configs) {
      m_set.count = 0;
      YRDAmessage(kYrdaMsgPanelMemory);
      return false;
    }
    // Set once the table exists, because YRDAcfgFree walks the configurations up to this capacity.
    m_set.capacity = declared;
    return true;
  }

  bool DefaultLine(std::string_view line) {
    std::string_view value = line.substr(std::min(line.size(), size_t{16}));
    // Ends at the first comma or colon; blanks before that are dropped, so "@DEFAULT_CONFIG=Main
    // ,x" gives "Main".
    value = value.substr(0, value.find_first_of(",:"));
    while (!value.empty() && IsBlank(value.back())) value.remove_suffix(1);
    TextCopy(m_set.defaultName, value);
    return true;
  }

  bool StyleLine(std::string_view line, std::string_view tag) {
    YrdaItems items = YrdaItemsAfterTag(line, tag);
    int32_t style = 0, width = 0, height = 0;
    items.NextInt(&style);
    const bool hasWidth = items.NextInt(&width);
    const bool hasHeight = items.NextInt(&height);
    m_style = style;
    // Factors turn design pixels into screen pixels: a design 800 wide on a screen 1600 wide gives
    // 2.0. Without a usable design size they stay 1.0 and values count as screen pixels. EntryLine
    // uses the style in force when it runs, so this line affects the entries after it.
    m_xFactor = m_yFactor = 1.0;
    if (style == 0 && hasWidth && hasHeight && width > 0 && height > 0) {
      m_set.designWidth = width;
      m_set.designHeight = height;
      m_xFactor = static_cast<double>(YRDASettings.screenWidth) / width;
      m_yFactor = static_cast<double>(YRDASettings.screenHeight) / height;
    }
    return true;
  }

  bool ConfigLine(std::string_view line, std::string_view tag) {
    // Lines are counted before their number is checked, so one without a slot uses up the declared
    // count too. With 2 declared, a third line ends the load.
    if (m_configLines >= m_set.count) return false;
    ++m_configLines;
    // Entries that follow a line without a slot find no configuration and are ignored.
    m_config = nullptr;
    const int32_t number = YrdaTagDigits(tag, 7);
    // The limit is the capacity, not the count: with fixed tables and 2 declared, number 50 still
    // gets its slot.
    if (number < 0 || number >= m_set.capacity || !m_set.configs) return true;  // no slot: ignored

    const YrdaConfigLine parts = YrdaReadConfigLine(line, tag);
    YRDA_CFG& cfg = m_set.configs[number];
    TextCopy(cfg.name, parts.name);
    cfg.entryCount = std::clamp(parts.entries, 0, kYrdaCfgEntryCapacity);
    cfg.navigation = parts.navigation;
    cfg.scaleToScreen = parts.noScale ? 0 : 1;
    if (!m_fixed) {
      // A number given twice gets a fresh table, the first one returned.
      YRDAfree(cfg.entries);
      // Cleared at once, so that a failed allocation or a count of 0 does not leave a freed table
      // for YRDAcfgFree to free again.
      cfg.entries = nullptr;
      cfg.entryCapacity = 0;
      if (cfg.entryCount > 0) {
        cfg.entries = static_cast<YRDA_CFGENTRY*>(
            YRDAalloc(cfg.entryCount * static_cast<int32_t>(sizeof(YRDA_CFGENTRY))));
        if (!cfg.entries) {
          cfg.entryCount = 0;
          YRDAmessage(kYrdaMsgPanelMemory);
          return false;
        }
        cfg.entryCapacity = cfg.entryCount;
      }
    } else {
      // Clears up to the capacity, not just the new count, so a number given twice keeps nothing
      // of its first entries.
      for (int32_t i = 0; cfg.entries && i < cfg.entryCapacity; ++i) cfg.entries[i] = YRDA_CFGENTRY{};
    }
    m_config = &cfg;
    return true;
  }

  // Needs the panels loaded beforehand, since a name not found under the top panel refuses the
  // file. After the placement each further group of items is optional: where the line ends, the
  // defaults set earlier stay.
  bool EntryLine(std::string_view line, std::string_view tag) {
    if (!m_config) return true;  // before any configuration, or after one without a slot
    const int32_t index = YrdaTagDigits(tag, 5);
    if (index < 0 || index >= YRDAcfgEntryCount(*m_config)) {
      YRDAmessage(kYrdaMsgCfgCorrupted);
      return false;
    }
    YRDA_CFGENTRY& e = m_config->entries[index];
    YrdaItems items = YrdaItemsAfterTag(line, tag);
    std::string_view item;
    items.Next(&item);
    std::string_view name = YrdaBraced(item);
    name = name.substr(0, name.find('.'));
    TextCopy(e.panelName, name);
    e.panel = YRDAfindPanel(YRDAstate().topPanel, TextView(e.panelName).empty() ? nullptr : e.panelName);
    if (!e.panel) {
      YRDAmessagef(kYrdaMsgCfgNoPanel, std::string(TextView(e.panelName)).c_str());
      return false;
    }

    const int32_t sw = YRDASettings.screenWidth;
    const int32_t sh = YRDASettings.screenHeight;
    // Indices 0 to 3 are x, y, width and height, so horizontal and vertical factors alternate.
    const double factor[4] = {m_xFactor, m_yFactor, m_xFactor, m_yFactor};
    const int32_t screen[4] = {sw, sh, sw, sh};
    // Returns false with the target untouched when the line has no more items. Pixel style keeps
    // both pixels and fraction; other styles carry a fraction alone.
    auto value = [&](YRDA_CFGVALUE* v, int i) {
      std::string_view text;
      if (!items.Next(&text)) return false;
      if (m_style == 0) {
        v->pixels = YrdaInt(text);
        v->fraction = Fraction(v->pixels, factor[i], screen[i]);
      } else {
        v->pixels = 0;
        v->fraction = static_cast<float>(YrdaReal(text));
      }
      return true;
    };
    for (int i = 0; i < 4; ++i) {
      // A missing placement value becomes zero, not an error. The window starts as a copy of the
      // placement, so an entry without window values shows in its placement.
      if (!value(&e.placement[i], i)) e.placement[i] = {};
      e.window[i] = e.placement[i];
    }
    e.viewX = e.viewY = 0;
    e.viewScaleX = e.viewScaleY = 1.0f;
    e.isVirtual = 0;
    e.valid = 1;

    if (!items.Next(&item)) return true;
    e.isVirtual = YrdaStartsNoCase(item, "VIRTUAL") && item.size() == 7 ? 1 : 0;
    for (int i = 0; i < 4; ++i) {
      // Window values the line does not give keep the placement's.
      if (!value(&e.window[i], i)) return true;
    }
    if (m_style == 0) {
      // A window of 300 by 200 asks for a view of 298 by 198. The size is queued here and reaches
      // the panel when YRDAcfgLoad has the whole file.
      m_viewSizes.push_back({e.panel, {e.window[2].pixels - 2, e.window[3].pixels - 2}});
      if (!items.NextInt(&e.viewX) || !items.NextInt(&e.viewY)) return true;
    } else {
      // Fractions carry no view origin; the two items are read past.
      items.Next(&item);
      items.Next(&item);
    }
    double scale = 1.0;
    // A single scale changes x alone; y stays 1.
    if (items.NextReal(&scale)) e.viewScaleX = static_cast<float>(scale);
    if (items.NextReal(&scale)) e.viewScaleY = static_cast<float>(scale);
    return true;
  }

  YRDA_CFGSET& m_set;
  bool m_fixed;
  const char* m_path;
  int32_t m_line = 0;
  bool m_counted = false;
  int32_t m_configLines = 0;
  YRDA_CFG* m_config = nullptr;  // the configuration entries belong to
  int32_t m_style = 0;
  double m_xFactor = 1.0, m_yFactor = 1.0;
  std::vector<ViewSize> m_viewSizes;
};

}  // namespace

int32_t YRDAcfgInit(const char* path, YRDA_CFGSET* set) {
  if (!set) return 1;
  TextCopy(set->path, path ? path : "");
  // Reads the set's present table pointers, so the set must be zeroed or hold valid tables before
  // this call.
  YRDAcfgFree(set);
  set->current = -1;
  set->configs = static_cast<YRDA_CFG*>(YRDAalloc(kYrdaCfgCapacity * static_cast<int32_t>(sizeof(YRDA_CFG))));
  if (!set->configs) {
    YRDAmessage(kYrdaMsgPanelMemory);
    return 1;
  }
  // Set before the loop so that a failure part way lets YRDAcfgFree reach the entry tables made so
  // far.
  set->capacity = kYrdaCfgCapacity;
  set->count = 0;
  for (int32_t i = 0; i < kYrdaCfgCapacity; ++i) {
    YRDA_CFG& c = set->configs[i];
    c.entries = static_cast<YRDA_CFGENTRY*>(
        YRDAalloc(kYrdaCfgEntryCapacity * static_cast<int32_t>(sizeof(YRDA_CFGENTRY))));
    if (!c.entries) {
      YRDAcfgFree(set);
      YRDAmessage(kYrdaMsgPanelMemory);
      return 1;
    }
    c.entryCapacity = kYrdaCfgEntryCapacity;
  }
  return 0;
}

int32_t YRDAcfgLoad(const char* path, YRDA_CFGSET* set, int32_t fixedTables) {
  if (!path || !*path || !set) return 1;
  const std::string file(path);  // path may be the set's own field
  std::string text;
  if (!YrdaCfgReadFile(file.c_str(), &text)) return 1;
  YrdaCfgLines lines(text, file.c_str());
  std::string header;
  if (!lines.Next(&header) || header != kYrdaFileHeader) {
    YRDAmessage(kYrdaMsgCfgHeader);
    return 1;
  }
  // Read into a set of its own: a file refused half way changes neither the
  // set nor any panel.
  YRDA_CFGSET staged{};
  TextCopy(staged.path, file);
  // YRDAcfgInit has already reported the failure and released its tables.
  if (fixedTables && YRDAcfgInit(file.c_str(), &staged) != 0) return 1;
  staged.current = -1;
  CfgReader reader(&staged, fixedTables != 0, file.c_str());
  if (reader.Read(lines) != 0) {
    YRDAcfgFree(&staged);
    return 1;
  }
  // Sizes are applied in file order, so a panel with several virtual entries ends with the last
  // one's.
  for (const ViewSize& v : reader.ViewSizes()) v.panel->viewSize = v.size;
  // The old tables go first, then the assignment hands over the staged ones, which is why staged
  // is not freed here. Pointers into the old tables, such as a result of YRDAcfgFind, are invalid
  // afterwards.
  YRDAcfgFree(set);
  *set = staged;
  return 0;
}

const char* YRDAcfgDefaultName(YRDA_CFGSET* set) { return set ? set->defaultName : ""; }

void YRDAcfgSetDefaultName(const char* name, YRDA_CFGSET* set) {
  // A null name empties the field.
  if (set) TextCopy(set->defaultName, name ? name : "");
}

void YRDAcfgBarUpdate() {}
