// The bundled CDU panel as the trainer loads it: every key of the CDU, the
// five lamps and the screen region, keyboard bindings, and pictures that the
// panel library reads as 8-bit palette bitmaps.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "build_paths.h"
#include "bundled_panel.h"
#include "cdu_panel.h"
#include "exec/fixed_text.h"
#include "fms/function_keys.h"
#include "io/cdu_key_codes.h"
#include "support/message_capture.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/memory.h"
#include "windows/yrda/core/panel_free.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/core/settings.h"
#include "windows/yrda/draw/bitmap_table.h"
#include "windows/yrda/files/bmp_decode.h"
#include "windows/yrda/files/panel_file.h"

namespace {

using bundled::kPanelFolder;
using bundled::ReadFile;

// The keyboard layout the bundled options.dat selects.
int BundledLayout() {
  std::smatch m;
  const std::string options = ReadFile(TARVEN_BUILD_ROOT "/data/options.dat");
  const std::regex key(R"((^|\n)[ \t]*KEYBOARD_LAYOUT[ \t]*=[ \t]*(-?[0-9]+))");
  return std::regex_search(options, m, key) ? KeyboardLayoutOf(std::stoi(m[2].str())) : 0;
}

// Every key of the CDU by its hotspot name, written out here rather than
// taken from the layout, so a key the layout loses is missed: the function
// keys of layout 0, the bundled one.
std::vector<std::string> CduKeyNames() {
  std::vector<std::string> names;
  for (const char* side : {"L", "R"}) {
    for (int i = 1; i <= 6; ++i) names.push_back("LSK0" + std::to_string(i) + side);
  }
  for (const char* name :
       {"InitRefK",  "RouteK",   "DepArrFansK", "ATCK",     "VnavK", "FixFansK",     "LegsK",
        "HoldFansK", "FmcCommK", "ProgressK",   "ExecuteK", "MenuK", "N1LimitFansK", "PrevPageK",
        "NextPageK", "DOT",      "P_M",         "SP",       "DEL",   "SLASH",        "CLR"}) {
    names.push_back(name);
  }
  for (char c = '0'; c <= '9'; ++c) names.push_back(std::string(1, c));
  for (char c = 'A'; c <= 'Z'; ++c) names.push_back(std::string(1, c));
  return names;
}

constexpr int32_t kExtended = INT32_MIN;  // bit 31 of a key code read from the file

class BundledCduPanel : public bundled::PanelTest {
 protected:
  BundledCduPanel() : PanelTest(panelart::cdu::kPanelName) {}

  const YRDA_HOTSPOT* Hotspot(const std::string& name) const {
    for (int32_t i = 0; i < panel->hotspotCount; ++i) {
      if (TextView(panel->hotspots[i].name) == name) return &panel->hotspots[i];
    }
    return nullptr;
  }
  const YRDA_ELEMENT* Element(const std::string& name) const {
    for (int32_t i = 0; i < panel->elementCount; ++i) {
      if (TextView(panel->elements[i].name) == name) return &panel->elements[i];
    }
    return nullptr;
  }
};

// A picture drawn at (x, y, w, h) and cut out of the named file at the same place.
void ExpectCutAt(const YRDA_BITMAPSET* set, const char* file, const panelart::Rect& r,
                 const std::string& what) {
  ASSERT_NE(set, nullptr) << what;
  EXPECT_EQ(TextView(set->memberNames[0]), file) << what;
  EXPECT_EQ(set->sizeDesign.width, r.w) << what;
  EXPECT_EQ(set->sizeDesign.height, r.h) << what;
  EXPECT_EQ(set->sourceDesign.x, r.x) << what;
  EXPECT_EQ(set->sourceDesign.y, r.y) << what;
  EXPECT_EQ(set->sourceDesign.width, r.w) << what;
  EXPECT_EQ(set->sourceDesign.height, r.h) << what;
  EXPECT_NE(set->current.data, nullptr) << what;
}

TEST_F(BundledCduPanel, LoadsWithoutAMessageAndHasEveryKeyLampAndTheScreen) {
  ASSERT_EQ(BundledLayout(), 0) << "the key names below are layout 0's";
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{});
  EXPECT_EQ(panel->design.right - panel->design.left, panelart::cdu::kPanelWidth);
  EXPECT_EQ(panel->design.bottom - panel->design.top, panelart::cdu::kPanelHeight);
  const std::vector<std::string> names = CduKeyNames();
  EXPECT_EQ(panel->hotspotCount, static_cast<int32_t>(names.size()));
  for (const std::string& name : names) {
    const YRDA_HOTSPOT* h = Hotspot(name);
    ASSERT_NE(h, nullptr) << name;
    // Up shows the background, pressed its own picture.
    EXPECT_EQ(h->actions[0], kYrdaActErase) << name;
    EXPECT_EQ(h->actions[1], kYrdaActBitmap) << name;
  }
  for (const char* name : {"EXEC", "CALL", "FAIL", "MSG", "OFFSET"}) {
    const YRDA_ELEMENT* e = Element(name);
    ASSERT_NE(e, nullptr) << name;
    EXPECT_EQ(e->state, 0) << name;
    EXPECT_EQ(e->actions[0], kYrdaActErase) << name;
    EXPECT_EQ(e->actions[1], kYrdaActBitmap) << name;
  }
  ASSERT_EQ(panel->drawRegionCount, 1);
  EXPECT_EQ(TextView(panel->drawRegions[0].name), panelart::cdu::kRegionName);
  const YRDA_LTRB r = panel->drawRegions[0].design;
  const panelart::Rect s = panelart::cdu::kScreen;
  EXPECT_EQ((std::vector<int32_t>{r.left, r.top, r.right, r.bottom}),
            (std::vector<int32_t>{s.x, s.y, s.x + s.w, s.y + s.h}));
}

// The committed panel file and the pictures come from one layout: a key
// moved in one and not the other would be pressed where it is not drawn.
TEST_F(BundledCduPanel, HotspotsAndLampsLieWhereThePicturesDrawThem) {
  for (const panelart::cdu::Key& k : panelart::cdu::Keys(BundledLayout())) {
    const YRDA_HOTSPOT* h = Hotspot(k.name);
    ASSERT_NE(h, nullptr) << k.name;
    const YRDA_LTRB& r = h->rectDesign;
    EXPECT_EQ((std::vector<int32_t>{r.left, r.top, r.right, r.bottom}),
              (std::vector<int32_t>{k.rect.x, k.rect.y, k.rect.x + k.rect.w, k.rect.y + k.rect.h}))
        << k.name;
    ExpectCutAt(static_cast<const YRDA_BITMAPSET*>(h->actionObjects[1]), panelart::cdu::kPressedBitmap,
                k.rect, k.name);
  }
  for (const panelart::cdu::Lamp& l : panelart::cdu::Lamps()) {
    const YRDA_ELEMENT* e = Element(l.name);
    ASSERT_NE(e, nullptr) << l.name;
    EXPECT_EQ(e->posDesign.x, l.rect.x) << l.name;
    EXPECT_EQ(e->posDesign.y, l.rect.y) << l.name;
    ExpectCutAt(static_cast<const YRDA_BITMAPSET*>(e->actionObjects[1]), panelart::cdu::kLitBitmap, l.rect,
                l.name);
  }
  const YRDA_BITMAPSET* background = YRDAbackgroundBitmapSet(*panel);
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(TextView(background->memberNames[0]), panelart::cdu::kBackgroundBitmap);
}

// The keys are drawn for the keyboard layout the bundled options select:
// the panel file is the table's for that layout, each function key's
// hotspot sends the code of the function its legend names, and the legends
// are the layout's (what each does there is the page manager's test).
TEST_F(BundledCduPanel, FunctionKeysAreTheLayoutTheOptionsSelect) {
  const int layout = BundledLayout();
  EXPECT_EQ(ReadFile(kPanelFolder + "/" + panelart::cdu::kPanelFile),
            panelart::PanelFileText(panelart::cdu::Record(layout)))
      << "write data/panels/cdul.yrd again: panelart --layout " << layout << " --panel-file CDUL";
  int functionKeys = 0;
  for (const panelart::cdu::Key& k : panelart::cdu::Keys(layout)) {
    if (k.kind != panelart::cdu::KeyKind::kFunction) continue;
    ++functionKeys;
    const int code = CduKeyCodeOf(k.name);
    const FunctionKeyDefinition* f = FunctionKeyOf(layout, code - kFunctionKeyFirstCode + 1);
    ASSERT_NE(f, nullptr) << k.name;
    EXPECT_EQ(k.legend, f->legend) << k.name;
    EXPECT_EQ(k.name, f->hotspot) << k.name;
    EXPECT_NE(Hotspot(k.name), nullptr) << k.name;
  }
  EXPECT_EQ(functionKeys, kFunctionKeyCount);
  // Each layout draws fifteen function keys, one for each code.
  for (int other = 0; other < kKeyboardLayouts; ++other) {
    std::map<int, std::string> codes;
    for (const panelart::cdu::Key& k : panelart::cdu::Keys(other)) {
      if (k.kind != panelart::cdu::KeyKind::kFunction) continue;
      EXPECT_TRUE(codes.emplace(CduKeyCodeOf(k.name), k.legend).second) << k.name;
    }
    EXPECT_EQ(codes.size(), static_cast<size_t>(kFunctionKeyCount)) << "layout " << other;
  }
}

TEST_F(BundledCduPanel, KeyboardKeysPressTheExpectedCduKeys) {
  std::map<int32_t, std::string> bound;
  for (int32_t i = 0; i < panel->hotspotCount; ++i) {
    const YRDA_HOTSPOT& h = panel->hotspots[i];
    for (int32_t k = 0; k < h.keyCount; ++k) {
      const auto [at, added] = bound.emplace(h.keys[k].key, h.name);
      EXPECT_TRUE(added) << "key " << h.keys[k].key << " of " << h.name << " is also " << at->second;
    }
  }
  const std::vector<std::pair<int32_t, std::string>> cases = {
      {'A', "A"},
      {'Z', "Z"},
      {'0', "0"},
      {'9', "9"},
      {96, "0"},
      {105, "9"},
      {32, "SP"},
      {190, "DOT"},
      {110, "DOT"},
      {191, "SLASH"},
      {111 | kExtended, "SLASH"},
      {189, "P_M"},
      {109, "P_M"},
      {187, "P_M"},
      {107, "P_M"},
      {46 | kExtended, "DEL"},
      {8, "CLR"},
      {13, "ExecuteK"},
      {13 | kExtended, "ExecuteK"},
      {33 | kExtended, "PrevPageK"},
      {34 | kExtended, "NextPageK"},
  };
  for (const auto& [key, name] : cases) {
    const auto found = bound.find(key);
    ASSERT_NE(found, bound.end()) << "key " << key;
    EXPECT_EQ(found->second, name) << "key " << key;
  }
  // 26 letters, 20 digit keys, the 15 others above.
  EXPECT_EQ(bound.size(), 26u + 20u + 15u);
  // The function keys of the keyboard belong to the trainer's shell.
  for (int32_t f = 112; f <= 135; ++f) EXPECT_EQ(bound.count(f), 0u) << "F key " << f;
}

TEST(BundledCduPictures, Are8BitPaletteBitmapsOfThePanelsSize) {
  for (const char* file :
       {panelart::cdu::kBackgroundBitmap, panelart::cdu::kPressedBitmap, panelart::cdu::kLitBitmap}) {
    std::ifstream in(kPanelFolder + "/" + file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    YRDA_BITMAP picture{};
    ASSERT_EQ(YRDAbmpDecode(bytes.data(), bytes.size(), nullptr, &picture), YrdaBmpResult::kOk) << file;
    EXPECT_EQ(picture.bitCount, 8) << file;
    EXPECT_GT(picture.colourCount, 16) << file;
    EXPECT_LE(picture.colourCount, 256) << file;
    EXPECT_EQ(picture.width, panelart::cdu::kPanelWidth) << file;
    EXPECT_EQ(picture.height, panelart::cdu::kPanelHeight) << file;
    YRDAfree(picture.data);
  }
}

}  // namespace
