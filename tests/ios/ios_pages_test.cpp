// The instructor's value pages without windows: the page set's open, accept
// and cancel, the page selection, the focus walk with its field commits and
// change checks, the number editors, the on-screen keyboard, the live
// refresh, and the numbers behind the fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "exec/config_file.h"
#include "exec/text_format.h"
#include "fake_panels.h"
#include "field_file_text.h"
#include "ios/ios_names.h"
#include "ios/ios_station.h"
#include "ios/ios_values.h"
#include "support/temp_dir.h"

namespace {

const std::string kPage0 = IosStation::PageName(0);
const std::string kPage1 = IosStation::PageName(1);
const std::string kPage3 = IosStation::PageName(3);
const std::string kPage4 = IosStation::PageName(4);
const char* P0 = kPage0.c_str();
const char* P3 = kPage3.c_str();
const char* P4 = kPage4.c_str();

class Pages : public ::testing::Test {
 protected:
  // The bundled field definitions unless others are given.
  void Start(const std::string& options = "", const std::string* fields = nullptr) {
    panels.exists = {kIosMainPagePanel, kPage0, kPage1, kPage3, kPage4, kIosNumberPanel};
    panels.sizes[kIosMainPagePanel] = {600, 60};
    panels.sizes[kPage0] = {600, 300};
    panels.sizes[kPage3] = {600, 300};
    panels.sizes[kPage4] = {600, 300};
    panels.sizes[kIosNumberPanel] = {300, 400};
    for (const std::string& p : {kPage0, kPage3})
      panels.AddEdits(p, {kIosMassField1, kIosMassField2, kIosMassField3});
    panels.AddEdits(kPage3, {kIosFurtherFields[0], kIosFurtherFields[1], kIosFurtherFields[2]});
    panels.AddEdits(kPage4, {kIosSurfaceDirectionField, kIosSurfaceSpeedField, kIosLayerAltitudeField,
                             kIosLayerDirectionField, kIosLayerSpeedField, kIosIsaField, kIosInHgField,
                             kIosHpaField, kIosHpaEntryField, kIosPaField});
    panels.AddEdits(kIosNumberPanel,
                    {kIosEntryFields[0], kIosEntryFields[1], kIosEntryFields[2], kIosEntryFields[3]});
    block = std::make_unique<CIOSOutput>();
    station = std::make_unique<IosStation>(*block);
    ConfigFile file("options.dat");
    file.Parse("[INSTRUCTOR]\nAREA_WIDTH = 1000\nAREA_HEIGHT = 800\n" + options);
    station->LoadSettings(file, {dir.Str(), dir.Str(), ""});
    ConfigFile definitions(kIosFieldFile);
    definitions.Parse(fields ? *fields : fielddefs::FieldFileText(fielddefs::BundledFields()));
    station->LoadFieldDefinitions(definitions);
    station->Init(panels);
    station->in.envMass1 = 150000;
    station->in.envMass2 = 120000;
    station->in.envMass3 = 30000;
    station->in.engineFlag = 1;  // past the guidance's start step: the live fields refresh
    station->in.envStateFlag = 1;
  }
  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) station->Frame(panels, 0.1);
  }
  void Click(const std::string& hotspot) {
    ASSERT_TRUE(station->OnHotspotPressed(hotspot.c_str())) << hotspot;
    station->OnHotspotReleased(hotspot.c_str());
  }
  // Opens the page set; page 0 shows after the frame.
  void Open() {
    Click(kIosPagesHotspot);
    Frame();
  }
  void ShowPage(int n) {
    Click(IosStation::PageButton(n));
    Frame(2);
  }
  // Types into a page field and lets the frames see it.
  void TypeIn(const char* page, const char* field, const std::string& text) {
    panels.Type(page, field, text);
    Frame(2);
  }

  TempDir dir;
  FakePanels panels;
  std::unique_ptr<CIOSOutput> block;
  std::unique_ptr<IosStation> station;
};

TEST(IosValues, ThePressureIsOneValueWithThreeViews) {
  struct Case {
    IosPressureUnit unit;
    double value, inHg, hPa, pa;
  };
  const Case cases[] = {
      {IosPressureUnit::kInHg, 29.92, 29.92, 1013, 101321},
      {IosPressureUnit::kHpa, 1013, 1013 * 0.02952998, 1013, 101300},
      {IosPressureUnit::kPa, 101325, 101325 * 0.0002953, 1013, 101325},
  };
  for (const Case& c : cases) {
    const IosPressure p = IosPressureFrom(c.unit, c.value);
    EXPECT_DOUBLE_EQ(p.inHg, c.inHg);
    EXPECT_DOUBLE_EQ(p.hPa, c.hPa);
    EXPECT_DOUBLE_EQ(p.pa, c.pa);
  }
}

TEST(IosValues, FieldTextsReadAsNumbers) {
  struct Case {
    const char* text;
    double number;
  };
  const Case cases[] = {
      {"-5", -5},
      {"-.5", 0},
      {"2.5", 2.5},
      {"250kt", 250},
      {"abc", 0},
      {"", 0},
      // Saturated, not wrapped.
      {"99999999999", INT_MAX},
      {"-99999999999", INT_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(IosFieldNumber(c.text), c.number) << c.text;
  EXPECT_EQ(IosLeadingInt(" 12.9"), 12);
  const struct {
    const char* text;
    bool number;
  } numbers[] = {{" -12.5", true}, {"12-5", false}, {"1.2.3", false},
                 {"12a", false},   {"+", true},     {"", true}};
  for (const auto& c : numbers) EXPECT_EQ(IosIsNumberText(c.text), c.number) << c.text;
}

TEST(IosValues, OnlyFormatsWithOneConversionOfTheirKindAreTaken) {
  struct Case {
    const char* format;
    char kind;
    bool valid;
  };
  const Case cases[] = {{"%d", 'd', true},    {"%5d kt", 'd', true}, {"%.2f", 'f', true},
                        {"%d%%", 'd', true},  {"%s", 'd', false},    {"%d %d", 'd', false},
                        {"%f", 'd', false},   {"%n", 'f', false},    {"%123d", 'd', false},
                        {"text", 'd', false}, {"%.1f", 'f', true},   {"%", 'd', false}};
  for (const Case& c : cases) EXPECT_EQ(IosFormatValid(c.format, c.kind), c.valid) << c.format;
  EXPECT_EQ(IosPrintInt("%s", 12), "12");  // a bad format prints plainly
}

TEST_F(Pages, TheRangeCheckRoundsTheMaximumFirst) {
  Start();
  EXPECT_EQ(station->CheckRealRange(100, 0, 99.6, "Test"), 1);
  EXPECT_TRUE(panels.boxes.empty());
  EXPECT_EQ(station->CheckRealRange(100, 0, 99.4, "Test"), 0);
  ASSERT_EQ(panels.boxes.size(), 1u);
  EXPECT_EQ(panels.boxes[0], "Test: enter a value from 0 to 99.");
  EXPECT_EQ(station->CheckIntRange(-1, 0, 10, "Test"), 0);
}

TEST_F(Pages, OpenPlacesTheMainPageAndShowsPageZeroWithTheMasses) {
  Start();
  Open();
  // Centred together with a page: (1000 - 600) / 2, (800 - 360) / 2; the page below it.
  ASSERT_GE(panels.opened.size(), 2u);
  EXPECT_EQ(panels.opened[0], std::string(kIosMainPagePanel) + " 200,220");
  EXPECT_EQ(panels.opened[1], kPage0 + " 200,280");
  EXPECT_EQ(station->currentPage, kIosPageSetOpen);
  EXPECT_EQ(panels.Text(P0, kIosMassField1), "150000");
  EXPECT_EQ(panels.Text(P0, kIosMassField3), "30000");
  EXPECT_TRUE(panels.modals.count(kPage0));
  // Page 4 shows the weather and the pressure in its three units.
  ShowPage(4);
  EXPECT_FALSE(panels.PanelShown(P0));
  EXPECT_EQ(panels.Text(P4, kIosInHgField), "29.92");
  EXPECT_EQ(panels.Text(P4, kIosHpaField), "1013");
  EXPECT_EQ(panels.Text(P4, kIosPaField), "101321");
  EXPECT_EQ(station->currentPageButton, IosStation::PageButton(4));
  // The selector of the page shown changes nothing.
  panels.opened.clear();
  ShowPage(4);
  EXPECT_TRUE(panels.opened.empty());
}

TEST_F(Pages, ThePressureTypedInInchesIsPublishedInAllThreeUnits) {
  Start();
  Open();
  ShowPage(4);
  TypeIn(P4, kIosInHgField, "30.12");
  panels.Type(P4, kIosHpaField, panels.Text(P4, kIosHpaField));  // Tab to the next field
  Frame();
  EXPECT_DOUBLE_EQ(+block->pressureInHg, 30.12);
  EXPECT_DOUBLE_EQ(+block->pressureHpa, 1020);
  EXPECT_DOUBLE_EQ(+block->pressurePa, 101998);
  EXPECT_EQ(panels.Text(P4, kIosHpaField), "1020");
  EXPECT_EQ(panels.Text(P4, kIosPaField), "101998");
  EXPECT_EQ(+block->weatherSetPulse, 1);
  // 29.92 gives 1013 and 101321 in the fields' formats.
  TypeIn(P4, kIosInHgField, "29.92");
  panels.Enter(P4, kIosInHgField);
  Frame();
  EXPECT_DOUBLE_EQ(+block->pressureHpa, 1013);
  EXPECT_DOUBLE_EQ(+block->pressurePa, 101321);
  EXPECT_EQ(panels.Text(P4, kIosHpaField), "1013");
  EXPECT_EQ(panels.Text(P4, kIosPaField), "101321");
  // Enter leaves no field active and gives the focus to the page.
  EXPECT_TRUE(station->activeField.empty());
  EXPECT_EQ(panels.focusedPanel, kPage4);
}

TEST_F(Pages, AFieldOutOfRangeIsRefusedAndKeepsTheFocus) {
  Start();
  Open();
  ShowPage(4);
  const int32_t before = +block->weatherTableA[1];
  TypeIn(P4, kIosLayerAltitudeField, "99999");
  panels.Type(P4, kIosLayerDirectionField, "270");  // Tab on
  Frame();
  ASSERT_EQ(panels.boxes.size(), 1u);
  EXPECT_EQ(panels.boxes[0], "Wind layer altitude (ft): enter a value from 0 to 45000.");
  EXPECT_EQ(+block->weatherTableA[1], before);
  EXPECT_TRUE(panels.EditFocused(P4, kIosLayerAltitudeField));
  EXPECT_EQ(station->activeField, kIosLayerAltitudeField);
  EXPECT_EQ(station->entryValid, 0);
  // Left again before the focus is back: refused without a second box.
  panels.Type(P4, kIosLayerDirectionField, "270");
  Frame();
  EXPECT_EQ(panels.boxes.size(), 1u);
  EXPECT_TRUE(panels.EditFocused(P4, kIosLayerAltitudeField));
  // With the entry pending, another page cannot be chosen.
  EXPECT_FALSE(station->OnHotspotPressed(IosStation::PageButton(0).c_str()));
  Frame(2);
  EXPECT_TRUE(panels.PanelShown(P4));
  // Corrected, it is taken.
  TypeIn(P4, kIosLayerAltitudeField, "12000");
  panels.Type(P4, kIosLayerDirectionField, "270");
  Frame();
  EXPECT_EQ(+block->weatherTableA[1], 12000);
  EXPECT_EQ(station->entryValid, 1);
}

TEST_F(Pages, TypedAndLeftWithinOneFrameIsStillTaken) {
  Start();
  Open();
  ShowPage(4);
  panels.Type(P4, kIosSurfaceSpeedField, "25");
  Frame();                                          // the field becomes the active one
  panels.Type(P4, kIosLayerAltitudeField, "8000");  // left before a change check ran
  Frame();
  EXPECT_EQ(+block->weatherTableC[0], 25);
}

TEST_F(Pages, NotANumberIsRefusedWhileTypingAndTheLastTextComesBack) {
  Start();
  Open();
  ShowPage(4);
  TypeIn(P4, kIosSurfaceDirectionField, "12a");
  ASSERT_EQ(panels.boxes.size(), 1u);
  EXPECT_EQ(panels.boxes[0], "\"12a\" is not a number.");
  EXPECT_EQ(panels.Text(P4, kIosSurfaceDirectionField), "0");
}

TEST_F(Pages, TheEscapeLatchUndoesTheFocusedFieldsEditInsteadOfAccepting) {
  Start();
  Open();
  ShowPage(4);
  TypeIn(P4, kIosIsaField, "15");
  station->in.keyEsc = 1;
  Frame();
  station->in.keyEsc = 0;
  EXPECT_EQ(panels.Text(P4, kIosIsaField), "0");
  EXPECT_TRUE(panels.PanelShown(kIosMainPagePanel));
  // With no field focused, the latch accepts the pages.
  panels.Unfocus();
  Frame();
  station->in.keyEsc = 1;
  Frame();
  EXPECT_FALSE(panels.PanelShown(kIosMainPagePanel));
  EXPECT_EQ(station->currentPage, -1);
}

TEST_F(Pages, AcceptReadsThePagesShownWithoutPulses) {
  Start();
  Open();
  ShowPage(4);
  panels.shown.insert(kPage0);  // pages 0, 3 and 4 shown together
  panels.shown.insert(kPage3);
  panels.SetEditText(P0, kIosMassField1, "140000");
  panels.SetEditText(P3, kIosMassField1, "141000");
  panels.SetEditText(P3, kIosMassField3, "20000");
  panels.SetEditText(P4, kIosLayerDirectionField, "12.7");
  panels.SetEditText(P4, kIosIsaField, "-7");
  panels.SetEditText(P4, kIosInHgField, "30.01");
  panels.SetEditText(P4, kIosSurfaceSpeedField, "");  // blank keeps the value
  block->weatherTableC[0] = 9;
  EXPECT_EQ(station->PageSet(2), 1);
  EXPECT_DOUBLE_EQ(+block->massValue1, 141000);  // page 3 wins
  EXPECT_DOUBLE_EQ(+block->massValue3, 20000);
  EXPECT_EQ(+block->weatherTableB[1], 12);
  EXPECT_EQ(+block->weatherInt, -7);
  EXPECT_EQ(+block->weatherTableC[0], 9);
  EXPECT_DOUBLE_EQ(+block->pressureHpa, 1016);
  EXPECT_EQ(+block->massValue1Set, 0);
  EXPECT_EQ(+block->weatherSetPulse, 0);
  EXPECT_TRUE(panels.shown.count(kIosMainPagePanel) == 0 && panels.shown.count(kPage4) == 0);
  EXPECT_EQ(station->currentPage, -1);
}

TEST_F(Pages, CancelChangesNothing) {
  Start();
  Open();
  ShowPage(4);
  const CIOSOutput before = *block;
  panels.SetEditText(P4, kIosLayerDirectionField, "90");
  panels.SetEditText(P4, kIosInHgField, "30.50");
  Click(kIosPagesCancelHotspot);
  EXPECT_EQ(+block->weatherTableB[1], +before.weatherTableB[1]);
  EXPECT_DOUBLE_EQ(+block->pressureInHg, +before.pressureInHg);
  EXPECT_FALSE(panels.PanelShown(kIosMainPagePanel));
  EXPECT_EQ(station->currentPage, -1);
}

TEST_F(Pages, TheMassEditorStoresPoundsAndHoldsItsSetFlag) {
  Start("MASS_UNIT_KG = 1\n");
  Open();
  Click(std::string(kIosMassField2) + kIosEditorSuffix);
  EXPECT_EQ(station->currentPage, 18);
  EXPECT_TRUE(panels.PanelShown(kIosNumberPanel));
  EXPECT_EQ(panels.texts[kIosNumberTitleLine], "Zero-fuel weight");
  EXPECT_EQ(panels.texts[kIosNumberUnitLine], "kg");
  EXPECT_FALSE(panels.modals.count(kPage0));
  panels.Type(kIosNumberPanel, kIosEntryFields[0], "1234");
  panels.Enter(kIosNumberPanel, kIosEntryFields[0]);
  Frame();
  EXPECT_DOUBLE_EQ(+block->massValue2, 1234 * 2.205);
  EXPECT_EQ(panels.Text(P0, kIosMassField2), "1234");
  EXPECT_FALSE(panels.PanelShown(kIosNumberPanel));
  EXPECT_EQ(station->currentPage, kIosPageSetOpen);
  // Held for the request frames + 1: this frame and the next.
  EXPECT_EQ(+block->massValue2Set, 1);
  Frame();
  EXPECT_EQ(+block->massValue2Set, 1);
  Frame();
  EXPECT_EQ(+block->massValue2Set, 0);
  // 12.9 is reprinted as 12 before it is read.
  Click(std::string(kIosMassField3) + kIosEditorSuffix);
  panels.Type(kIosNumberPanel, kIosEntryFields[0], "12.9");
  Click(TextFormat(kIosKeyHotspotFormat, kIosKeyEnter));
  EXPECT_DOUBLE_EQ(+block->massValue3, 12 * 2.205);
}

TEST_F(Pages, TheWeatherEditorChecksItsFieldsLimitsAndWritesThePages) {
  Start("LIMIT_PRESSURE_INHG_MAX = 31\n");
  Open();
  ShowPage(4);
  struct Case {
    const char* field;
    const char* typed;
    bool taken;
  };
  // The pressures are checked as typed, not cut to a whole number.
  const Case cases[] = {{kIosInHgField, "31.9", false},
                        {kIosInHgField, "29.92", true},
                        {kIosLayerSpeedField, "300", false},
                        {kIosLayerSpeedField, "45", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.typed);
    panels.boxes.clear();
    Click(std::string(c.field) + kIosEditorSuffix);
    Frame();
    ASSERT_TRUE(panels.PanelShown(kIosNumberPanel));
    TypeIn(kIosNumberPanel, kIosEntryFields[0], c.typed);
    panels.Enter(kIosNumberPanel, kIosEntryFields[0]);
    Frame();
    EXPECT_EQ(panels.PanelShown(kIosNumberPanel), !c.taken);
    EXPECT_EQ(panels.boxes.size(), c.taken ? 0u : 1u);
    if (!c.taken) Click(TextFormat(kIosKeyHotspotFormat, kIosKeyCancel));
    Frame();
  }
  EXPECT_DOUBLE_EQ(+block->pressureInHg, 29.92);  // the decimals kept
  EXPECT_EQ(panels.Text(P4, kIosInHgField), "29.92");
  EXPECT_EQ(panels.Text(P4, kIosPaField), "101321");
  EXPECT_EQ(+block->weatherTableC[1], 45);
  // Typed and taken by the keypad's ENTER before a frame saw it: still checked.
  Click(std::string(kIosLayerSpeedField) + kIosEditorSuffix);
  panels.SetEditText(kIosNumberPanel, kIosEntryFields[0], "300");
  panels.boxes.clear();
  Click(TextFormat(kIosKeyHotspotFormat, kIosKeyEnter));
  EXPECT_TRUE(panels.PanelShown(kIosNumberPanel));
  EXPECT_EQ(panels.boxes.size(), 1u);
  Click(TextFormat(kIosKeyHotspotFormat, kIosKeyCancel));
  // The same text in the next editor is still checked against its own limits.
  Click(std::string(kIosLayerDirectionField) + kIosEditorSuffix);
  Frame();
  TypeIn(kIosNumberPanel, kIosEntryFields[0], "400");
  Click(TextFormat(kIosKeyHotspotFormat, kIosKeyEnter));
  EXPECT_TRUE(panels.PanelShown(kIosNumberPanel));
  Click(TextFormat(kIosKeyHotspotFormat, kIosKeyCancel));
  Click(std::string(kIosLayerSpeedField) + kIosEditorSuffix);
  Frame();
  panels.boxes.clear();
  TypeIn(kIosNumberPanel, kIosEntryFields[0], "400");
  Click(TextFormat(kIosKeyHotspotFormat, kIosKeyEnter));
  EXPECT_TRUE(panels.PanelShown(kIosNumberPanel));
  EXPECT_EQ(panels.boxes.size(), 1u);
  EXPECT_EQ(+block->weatherTableC[1], 45);
}

TEST_F(Pages, AWeatherEntryOnPageZeroIsAlsoWrittenOnPageThree) {
  Start();
  // Page 0 carries the surface wind here, to see the twin write.
  panels.AddEdits(kPage0, {kIosSurfaceSpeedField});
  panels.AddEdits(kPage3, {kIosSurfaceSpeedField});
  Open();
  Click(std::string(kIosSurfaceSpeedField) + kIosEditorSuffix);
  Frame();
  TypeIn(kIosNumberPanel, kIosEntryFields[0], "12");
  Click(TextFormat(kIosKeyHotspotFormat, kIosKeyEnter));
  EXPECT_EQ(+block->weatherTableC[0], 12);
  EXPECT_EQ(panels.Text(P0, kIosSurfaceSpeedField), "12");
  EXPECT_EQ(panels.Text(P3, kIosSurfaceSpeedField), "12");
}

// Each keypad field publishes its own word of the block; the frame's panel
// keys accept (Enter) and cancel (Escape) the keypad like its buttons.
TEST_F(Pages, EachWeatherKeypadWritesItsOwnWordAndThePanelKeysWorkIt) {
  Start();
  Open();
  ShowPage(4);
  const CIOSOutput& b = *block;
  struct Case {
    const char* field;
    const char* typed;
    double (*published)(const CIOSOutput&);
    double expected;
  };
  const Case cases[] = {
      {kIosLayerAltitudeField, "8000", [](const CIOSOutput& o) { return 1.0 * o.weatherTableA[1]; }, 8000},
      {kIosLayerDirectionField, "270", [](const CIOSOutput& o) { return 1.0 * o.weatherTableB[1]; }, 270},
      {kIosLayerSpeedField, "45", [](const CIOSOutput& o) { return 1.0 * o.weatherTableC[1]; }, 45},
      {kIosSurfaceDirectionField, "160", [](const CIOSOutput& o) { return 1.0 * o.weatherTableB[0]; }, 160},
      {kIosSurfaceSpeedField, "12", [](const CIOSOutput& o) { return 1.0 * o.weatherTableC[0]; }, 12},
      {kIosIsaField, "-7", [](const CIOSOutput& o) { return 1.0 * o.weatherInt; }, -7},
      {kIosInHgField, "29.50", [](const CIOSOutput& o) { return 1.0 * o.pressureInHg; }, 29.50},
  };
  // The keypad opened on the field, the value typed, then a key of the panel.
  const auto typeThenKey = [&](const Case& c, int32_t key) {
    Click(std::string(c.field) + kIosEditorSuffix);
    Frame();
    ASSERT_TRUE(panels.PanelShown(kIosNumberPanel));
    TypeIn(kIosNumberPanel, kIosEntryFields[0], c.typed);
    station->in.panelKeyPending = 1;
    station->in.panelKeyCode = key;
    Frame();
    station->in.panelKeyPending = 0;
    EXPECT_FALSE(panels.PanelShown(kIosNumberPanel));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const double before = c.published(b);
    typeThenKey(c, 27);  // Escape: nothing is written
    EXPECT_EQ(c.published(b), before);
    typeThenKey(c, 13);  // Enter: taken and published
    EXPECT_NEAR(c.published(b), c.expected, 1e-9);
    EXPECT_EQ(station->currentPage, kIosPageSetOpen);
    Frame();
  }
}

TEST_F(Pages, TheKeyboardTypesIntoTheOpenEditor) {
  EXPECT_EQ(IosKeyValue(0), 'Q');
  EXPECT_EQ(IosKeyValue(25), 'M');
  EXPECT_EQ(IosKeyValue(26), '0');
  EXPECT_EQ(IosKeyValue(35), '9');
  EXPECT_EQ(IosKeyValue(kIosKeyBackspace), 8);
  EXPECT_EQ(IosKeyValue(kIosKeyDelete) & 0xffff, 46);
  EXPECT_GE(static_cast<uint32_t>(IosKeyValue(kIosKeyDelete)), 0x10000u);
  EXPECT_EQ(IosKeyValue(kIosKeyLeft) & 0xffff, 37);
  EXPECT_EQ(IosKeyValue(kIosKeyMinus), '-');
  Start();
  Open();
  ShowPage(4);
  Click(std::string(kIosIsaField) + kIosEditorSuffix);
  Frame(2);  // the first poll moves the attention to the entry field
  EXPECT_EQ(panels.Text(kIosNumberPanel, kIosEntryFields[0]), "0");  // the first key replaces it
  for (int key : {kIosKeyMinus, kIosKeyDigit0 + 1, kIosKeyDigit0 + 2, kIosKeyBackspace, kIosKeyDigit0 + 5})
    Click(TextFormat(kIosKeyHotspotFormat, key));
  EXPECT_EQ(panels.Text(kIosNumberPanel, kIosEntryFields[0]), "-15");
  Frame();
  Click(TextFormat(kIosKeyHotspotFormat, kIosKeyEnter));
  EXPECT_EQ(+block->weatherInt, -15);
  EXPECT_EQ(panels.Text(P4, kIosIsaField), "-15");
  // Positions outside the keyboard do nothing; Enter with no editor only resets the field state.
  panels.keys.clear();
  EXPECT_EQ(station->KeyboardKey(46), 0);
  EXPECT_EQ(station->KeyboardKey(-1), 0);
  EXPECT_TRUE(panels.keys.empty());
  station->activeField = kIosIsaField;
  EXPECT_EQ(station->KeyboardKey(kIosKeyEnter), 1);
  EXPECT_TRUE(station->activeField.empty());
  EXPECT_EQ(station->currentPage, kIosPageSetOpen);
  EXPECT_EQ(+block->weatherInt, -15);
}

TEST_F(Pages, ThePopupEntrySwitchOpensTheEditorOfAClickedField) {
  Start();
  Open();
  ShowPage(4);
  Click(kIosPopupEntryHotspot);
  Frame();
  EXPECT_TRUE(panels.enabled[std::string(kIosInHgField) + kIosEditorSuffix]);
  panels.FocusEdit(P4, kIosInHgField, false);
  Frame();
  EXPECT_EQ(station->currentPage, 29);
  EXPECT_TRUE(panels.PanelShown(kIosNumberPanel));
  EXPECT_FALSE(panels.EditFocused(P4, kIosInHgField));
  Click(kIosPopupEntryHotspot);
  Click(TextFormat(kIosKeyHotspotFormat, kIosKeyCancel));
  Frame();
  EXPECT_FALSE(panels.enabled[std::string(kIosInHgField) + kIosEditorSuffix]);
}

TEST_F(Pages, LiveFieldsFollowThePublishedValuesNegativeOnesToo) {
  Start();
  Open();
  ShowPage(4);
  Frame(2);
  block->weatherInt = -12;  // set elsewhere than on this page
  block->weatherTableB[0] = 250;
  Frame();
  EXPECT_EQ(panels.Text(P4, kIosIsaField), "-12");
  EXPECT_EQ(panels.Text(P4, kIosSurfaceDirectionField), "250");
  // Accepting the page keeps what it shows.
  EXPECT_EQ(station->PageSet(2), 1);
  EXPECT_EQ(+block->weatherInt, -12);
  // The masses follow the aircraft's on pages 0 and 3.
  Open();
  station->in.envMass3 = 29000;
  Frame();
  EXPECT_EQ(panels.Text(P0, kIosMassField3), "29000");
  EXPECT_EQ(panels.Text(P3, kIosMassField3), "29000");
}

// ---------------------------------------------------------------- field definitions

std::string MassDefinitions(int zeroFuelEnabled, int zeroFuelUsable) {
  return "[FIELD 255]\nENABLED = 1\nUSABLE = 1\n[FIELD 256]\nENABLED = 1\nUSABLE = 1\n[FIELD 257]\nENABLED "
         "= " +
         std::to_string(zeroFuelEnabled) + "\nUSABLE = " + std::to_string(zeroFuelUsable) + "\n";
}

bool Logged(const FakePanels& p, const std::string& line) {
  return std::find(p.log.begin(), p.log.end(), line) != p.log.end();
}

TEST_F(Pages, TheFieldDefinitionsOfferTheMassFieldsAndThePaField) {
  const std::string button = std::string(kIosMassField2) + kIosEditorSuffix;
  struct Case {
    int enabled, usable;
    bool shown, editable, buttonHidden;
  };
  for (const Case c :
       {Case{1, 1, true, true, false}, Case{1, 0, true, false, false}, Case{0, 0, false, false, true}}) {
    SCOPED_TRACE(c.enabled * 10 + c.usable);
    panels = FakePanels();
    const std::string fields = MassDefinitions(c.enabled, c.usable);  // no Pa definition
    Start("", &fields);
    Open();
    EXPECT_EQ(panels.Find(P0, kIosMassField2)->shown, c.shown);
    EXPECT_EQ(panels.Find(P0, kIosMassField2)->enabled, c.editable);
    EXPECT_EQ(Logged(panels, button + " hide"), c.buttonHidden);
    // The keypad switch offers the editor button only for a usable field.
    Click(kIosPopupEntryHotspot);
    Frame();
    EXPECT_EQ(panels.enabled[button], c.usable == 1);
    EXPECT_TRUE(panels.enabled[std::string(kIosMassField1) + kIosEditorSuffix]);
    ShowPage(4);
    EXPECT_FALSE(panels.Find(P4, kIosPaField)->enabled);
  }
  panels = FakePanels();
  Start();
  Open();
  ShowPage(4);
  EXPECT_TRUE(panels.Find(P4, kIosPaField)->enabled);
}

TEST_F(Pages, TheLeverPairSaysWhoWorksTheLevers) {
  Start();
  Open();
  ShowPage(1);
  EXPECT_EQ(+block->stationFlag882, 1);
  Click(kIosLeverAutoHotspot);
  Frame(2);
  EXPECT_EQ(+block->stationFlag882, 0);
  EXPECT_EQ(+block->panelCommand, 1);
  EXPECT_NE(
      std::find(panels.states.begin(), panels.states.end(), kPage1 + "." + kIosLeverAutoHotspot + " 1/-1"),
      panels.states.end());
  Click(kIosLeverTraineeHotspot);
  Frame(2);
  EXPECT_EQ(+block->stationFlag882, 1);
  EXPECT_EQ(+block->panelCommand, 0);
  // Without its definition the pair is disabled and a press changes nothing.
  panels = FakePanels();
  const std::string none;
  Start("", &none);
  Open();
  ShowPage(1);
  EXPECT_FALSE(panels.enabled[kIosLeverAutoHotspot]);
  station->leverAutoControl.SetState(1);
  station->PollPageSet();
  EXPECT_EQ(station->stationFlag882, 1);
}

TEST_F(Pages, GroundSwitchesDAndEFollowTheirRules) {
  const std::string fields = "[FIELD 261]\nENABLED = 1\nUSABLE = 1\n[FIELD 284]\nENABLED = 1\nUSABLE = 1\n";
  Start("", &fields);
  Open();
  ShowPage(1);
  IosControl& d = station->groundSwitch[3];
  IosControl& e = station->groundSwitch[4];
  d.state = 1;  // pressed: the flag toggles
  station->PollPageSet();
  EXPECT_EQ(station->stationBytes[3], 1);
  EXPECT_EQ(+d.displayValue, 1);
  d.state = 0;
  station->PollPageSet();
  EXPECT_EQ(station->stationBytes[3], 1);
  station->in.aeroAirspeed = 5;  // moving: it drops
  station->PollPageSet();
  EXPECT_EQ(station->stationBytes[3], 0);
  EXPECT_EQ(+d.displayValue, 0);
  e.state = 1;
  station->pageMode = 2;
  station->PollPageSet();
  EXPECT_EQ(+e.displayValue, 1);
  station->pageMode = 3;  // past the take-off: the switch goes off
  station->PollPageSet();
  EXPECT_EQ(+e.displayValue, 0);
  EXPECT_EQ(+e.state, 0);
  // Not offered: presses do nothing.
  panels = FakePanels();
  const std::string none;
  Start("", &none);
  Open();
  ShowPage(1);
  station->groundSwitch[3].state = 1;
  station->PollPageSet();
  EXPECT_EQ(station->stationBytes[3], 0);
}

TEST_F(Pages, AGenericDefinitionLabelsAndLocksTheButtonItNames) {
  const std::string fields =
      "[FIELD 4]\nLABEL = popup_entry\nENABLED = 1\nUSABLE = 0\nTEXT = No keypad here\n"
      "[FIELD 9]\nLABEL = NOT_BOUND\nENABLED = 0\n";
  Start("", &fields);
  Open();
  EXPECT_EQ(panels.texts[kIosPopupEntryLine], "No keypad here");
  EXPECT_EQ(+station->popupEntryControl.enabled, 0);
  EXPECT_FALSE(Logged(panels, std::string(kIosPopupEntryHotspot) + " hide"));
  EXPECT_FALSE(Logged(panels, "NOT_BOUND hide"));
}

TEST_F(Pages, InImmediateModeTheAcceptButtonGoesAsItsDefinitionSays) {
  struct Case {
    const char* fields;
    bool hidden, disabled;
  };
  for (const Case c : {Case{"", true, false}, Case{"[FIELD 285]\nENABLED = 1\nUSABLE = 0\n", false, true},
                       Case{"[FIELD 285]\nENABLED = 1\nUSABLE = 1\n", false, false}}) {
    SCOPED_TRACE(c.fields);
    panels = FakePanels();
    const std::string fields = c.fields;
    Start("IMMEDIATE_MODE = 1\n", &fields);
    Open();
    EXPECT_EQ(Logged(panels, std::string(kIosPagesAcceptHotspot) + " hide"), c.hidden);
    EXPECT_EQ(panels.enabled.count(kIosPagesAcceptHotspot) && !panels.enabled[kIosPagesAcceptHotspot],
              c.disabled);
  }
}

TEST_F(Pages, TheHpaEntryFieldTypedOnThePageSetsThePressure) {
  Start();
  Open();
  ShowPage(4);
  // Left empty, it rewrites nothing.
  panels.FocusEdit(P4, kIosHpaEntryField, false);
  Frame();
  panels.FocusEdit(P4, kIosPaField, false);
  Frame();
  EXPECT_EQ(panels.Text(P4, kIosHpaField), "1013");
  TypeIn(P4, kIosHpaEntryField, "1020");
  panels.Enter(P4, kIosHpaEntryField);
  Frame();
  EXPECT_DOUBLE_EQ(+block->pressureHpa, 1020);
  EXPECT_DOUBLE_EQ(+block->pressureInHg, 1020 * kIosHpaToInHg);
  EXPECT_EQ(panels.Text(P4, kIosInHgField), "30.12");
}

TEST_F(Pages, PageThreesFurtherMassesAreTakenOnAccept) {
  Start("MASS_UNIT_KG = 1\n");
  Open();
  ShowPage(3);
  block->editorValues3[0] = 7;
  panels.SetEditText(P3, kIosFurtherFields[1], "1000");
  EXPECT_EQ(station->PageSet(2), 1);
  EXPECT_DOUBLE_EQ(+block->editorValues3[0], 7);  // blank keeps its value
  EXPECT_DOUBLE_EQ(+block->editorValues3[1], 2205);
}

// The further value is published when it is committed, with its pulse for
// one frame; text that is not a number is refused while it is typed.
TEST_F(Pages, TheFurtherValueIsPublishedWithItsPulseWhenCommitted) {
  Start();
  panels.AddEdits(kPage3, {kIosFurtherValueField});
  Open();
  ShowPage(3);
  EXPECT_EQ(panels.Text(P3, kIosFurtherValueField), "0");
  panels.FocusEdit(P3, kIosFurtherValueField, false);
  Frame();
  TypeIn(P3, kIosFurtherValueField, "ab");
  ASSERT_EQ(panels.boxes.size(), 1u);
  EXPECT_EQ(panels.boxTypes.back(), kIosBoxError);
  EXPECT_EQ(panels.Text(P3, kIosFurtherValueField), "0");
  EXPECT_EQ(+block->stationPulse563572, 0);
  TypeIn(P3, kIosFurtherValueField, "2.5");
  panels.Enter(P3, kIosFurtherValueField);
  Frame();
  EXPECT_DOUBLE_EQ(+block->furtherFieldValue, 2.5);
  EXPECT_EQ(+block->stationPulse563572, 1);
  Frame();
  EXPECT_EQ(+block->stationPulse563572, 0);
  // Left unchanged, it is not published again.
  panels.FocusEdit(P3, kIosMassField1, false);
  Frame(2);
  EXPECT_EQ(+block->stationPulse563572, 0);
  EXPECT_TRUE(panels.shown.count(P3));
  EXPECT_EQ(panels.boxes.size(), 1u);
  // The pages opened again show what was published.
  EXPECT_EQ(station->PageSet(2), 1);
  Open();
  ShowPage(3);
  EXPECT_EQ(panels.Text(P3, kIosFurtherValueField), "2.5");
}

// After the desktop's size changed, the open page set is placed again in the
// middle of the area, the page below the main page, and the keypad centred
// and still modal; a change seen while another program is in front waits
// until the trainer is in front again.
TEST_F(Pages, TheOpenPanelsArePlacedAgainAfterTheDesktopSizeChanged) {
  Start();
  Open();
  Click(std::string(kIosMassField1) + kIosEditorSuffix);  // the keypad pop-up
  Frame();
  ASSERT_TRUE(panels.shown.count(kIosNumberPanel));
  ASSERT_TRUE(panels.modals.count(kIosNumberPanel));
  const auto moveAway = [&] {
    for (const std::string& p : {std::string(kIosMainPagePanel), kPage0, std::string(kIosNumberPanel)})
      panels.rects[p] = {5, 5, 5 + panels.sizes[p].first, 5 + panels.sizes[p].second};
  };
  moveAway();
  panels.inFront = false;
  panels.desktop = {1920, 1080};
  Frame(2);
  EXPECT_EQ(panels.rects[kIosMainPagePanel][0], 5);
  panels.inFront = true;
  Frame();
  // The area is 1000 x 800 at 0, 0; main page 600 x 60, page 600 x 300.
  EXPECT_EQ(panels.rects[kIosMainPagePanel], (std::array<int, 4>{200, 220, 800, 280}));
  EXPECT_EQ(panels.rects[kPage0], (std::array<int, 4>{200, 280, 800, 580}));
  EXPECT_EQ(panels.rects[kIosNumberPanel], (std::array<int, 4>{350, 200, 650, 600}));
  EXPECT_TRUE(panels.modals.count(kIosNumberPanel));
  // The same size again: nothing is moved.
  moveAway();
  Frame(2);
  EXPECT_EQ(panels.rects[kIosMainPagePanel][0], 5);
}

TEST_F(Pages, TheKeypadLampShowsTheSwitch) {
  Start();
  Open();
  ShowPage(4);
  Click(kIosPopupEntryHotspot);
  Frame();
  EXPECT_NE(std::find(panels.states.begin(), panels.states.end(), kPage4 + "." + kIosKeypadLamp + " 1/-1"),
            panels.states.end());
}

// Under each mass field of pages 0 and 3 the environment's limits of that
// mass, written again only when they change; a mass whose definition is off
// shows none.
TEST_F(Pages, TheMassFieldsShowTheEnvironmentsLimits) {
  struct Case {
    int zeroFuelEnabled;
    const char* zeroFuelText;
  };
  for (const Case c : {Case{1, "from 60000 to 300000"}, Case{0, nullptr}}) {
    SCOPED_TRACE(c.zeroFuelEnabled);
    panels = FakePanels();
    const std::string fields = MassDefinitions(c.zeroFuelEnabled, 1);
    Start("", &fields);
    const double limits[3][2] = {{60000, 500000}, {60000, 300000}, {0, 200000}};
    std::memcpy(station->in.envMassLimits, limits, sizeof limits);
    Frame();
    for (const std::string& page : {kPage0, kPage3}) {
      EXPECT_EQ(panels.texts[page + "." + kIosMassLimitLines[0]], "from 60000 to 500000");
      EXPECT_EQ(panels.texts[page + "." + kIosMassLimitLines[2]], "from 0 to 200000");
      if (c.zeroFuelText)
        EXPECT_EQ(panels.texts[page + "." + kIosMassLimitLines[1]], c.zeroFuelText);
      else
        EXPECT_EQ(panels.texts.count(page + "." + kIosMassLimitLines[1]), 0u);
    }
    Frame(3);
    EXPECT_EQ(panels.textWrites[kIosMassLimitLines[0]], 2);  // once on each page
    station->in.envMassLimits[2][1] = 150000.4;
    station->in.envMassLimits[0][0] = std::nan("");
    Frame();
    EXPECT_EQ(panels.texts[kPage3 + "." + kIosMassLimitLines[2]], "from 0 to 150000");
    EXPECT_EQ(panels.texts[kPage0 + "." + kIosMassLimitLines[0]], "from 0 to 500000");
  }
}

// A mass typed on a page must lie within the environment's limits of it:
// outside them it is refused with the range box and keeps the focus.
TEST_F(Pages, AMassOutsideTheEnvironmentsLimitsIsRefused) {
  struct Case {
    const char* field;
    const char* typed;
    const char* box;  // null: taken
  };
  const Case cases[] = {
      {kIosMassField3, "-5000", "Fuel (lb): enter a value from 0 to 200000."},
      {kIosMassField3, "999999", "Fuel (lb): enter a value from 0 to 200000."},
      {kIosMassField3, "50000", nullptr},
      {kIosMassField2, "59999", "Zero-fuel weight (lb): enter a value from 60000 to 300000."},
      {kIosMassField1, "500000", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.typed);
    panels = FakePanels();
    Start();
    const double limits[3][2] = {{60000, 500000}, {60000, 300000}, {0, 200000}};
    std::memcpy(station->in.envMassLimits, limits, sizeof limits);
    Open();
    TypeIn(P0, c.field, c.typed);
    panels.FocusEdit(P0, c.field == kIosMassField1 ? kIosMassField2 : kIosMassField1, false);  // Tab on
    Frame();
    if (c.box) {
      ASSERT_EQ(panels.boxes.size(), 1u);
      EXPECT_EQ(panels.boxes[0], c.box);
      EXPECT_TRUE(panels.EditFocused(P0, c.field));
      EXPECT_EQ(station->entryValid, 0);
    } else {
      EXPECT_TRUE(panels.boxes.empty());
      EXPECT_EQ(station->entryValid, 1);
    }
  }
}

}  // namespace

namespace {

// The environment's answer to the mass requests, as it takes them: the gross
// weight sets the zero-fuel weight against the fuel it holds, then the
// zero-fuel weight and the fuel are set.
void EnvironmentTakesMasses(const CIOSOutput& block, IosInputs& in) {
  if (block.massValue1Set && block.massValue1 > 0) in.envMass2 = block.massValue1 - in.envMass3;
  if (block.massValue2Set && block.massValue2 > 0) in.envMass2 = block.massValue2;
  if (block.massValue3Set && block.massValue3 >= 0) in.envMass3 = block.massValue3;
  in.envMass1 = in.envMass2 + in.envMass3;
}

// One mass typed, Tab to the next field, ACCEPT: the gross weight is the sum
// of the other two. Typing the fuel or the zero-fuel weight moves the gross
// weight on the page; typing the gross weight moves the zero-fuel weight. A
// field the instructor only passes through asks nothing of the environment,
// so the one typed is the one that changes.
TEST_F(Pages, TheWeightPageDerivesTheGrossWeightAndTakesOnlyWhatWasTyped) {
  struct Case {
    const char* typed;
    const char* value;
    const char* tabTo;
    double gross, zeroFuel, fuel;
  };
  const Case cases[] = {
      {kIosMassField3, "25000", kIosMassField1, 145000, 120000, 25000},
      {kIosMassField2, "110000", kIosMassField3, 140000, 110000, 30000},
      {kIosMassField1, "160000", kIosMassField2, 160000, 130000, 30000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " " + c.value);
    panels = FakePanels();
    Start();
    Open();
    TypeIn(P0, c.typed, c.value);
    panels.FocusEdit(P0, c.tabTo, false);
    Frame();
    // The page shows the derived mass before anything is accepted.
    EXPECT_EQ(IosFieldNumber(panels.Text(P0, kIosMassField1)), c.gross);
    EXPECT_EQ(IosFieldNumber(panels.Text(P0, kIosMassField2)), c.zeroFuel);
    EXPECT_EQ(IosFieldNumber(panels.Text(P0, kIosMassField3)), c.fuel);
    Click(kIosPagesAcceptHotspot);
    for (int i = 0; i < 4; ++i) {
      Frame();
      EnvironmentTakesMasses(*block, station->in);
    }
    EXPECT_DOUBLE_EQ(station->in.envMass1, c.gross);
    EXPECT_DOUBLE_EQ(station->in.envMass2, c.zeroFuel);
    EXPECT_DOUBLE_EQ(station->in.envMass3, c.fuel);
  }
}

}  // namespace

namespace {

// Letters typed one by one into a number field: each is refused and the
// last number comes back, but one box tells it, not one per key. Leaving
// the field and coming back to it tells it again.
TEST_F(Pages, LettersTypedKeyByKeyRaiseOneBox) {
  struct Case {
    const char* page;
    const char* field;
    int show;  // the page to show first
  };
  const Case cases[] = {{P0, kIosMassField3, 0}, {P4, kIosSurfaceDirectionField, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    panels = FakePanels();
    Start();
    Open();
    if (c.show != 0) ShowPage(c.show);
    const std::string before = panels.Text(c.page, c.field);
    panels.FocusEdit(c.page, c.field, false);
    Frame();
    for (const char* key : {"a", "b", "c"}) {
      panels.Keys(c.page, c.field, key);
      Frame();
    }
    ASSERT_EQ(panels.boxes.size(), 1u);
    EXPECT_EQ(panels.Text(c.page, c.field), before);
    EXPECT_TRUE(panels.EditFocused(c.page, c.field));
    // Away and back: the next letter is told again.
    panels.FocusEdit(c.page, c.field == kIosMassField3 ? kIosMassField1 : kIosIsaField, false);
    Frame();
    panels.FocusEdit(c.page, c.field, false);
    Frame();
    panels.Keys(c.page, c.field, "x");
    Frame();
    EXPECT_EQ(panels.boxes.size(), 2u);
  }
}

}  // namespace

namespace {

// CANCEL closes the pages and changes nothing: not the fields left with Tab,
// whose values went out as they were committed, nor the field in use.
TEST_F(Pages, CancelTakesBackWhatTheFieldsLeftWithTabSent) {
  Start();
  Frame();
  EnvironmentTakesMasses(*block, station->in);
  const CIOSOutput before = *block;
  const IosInputs masses = station->in;
  Open();
  TypeIn(P0, kIosMassField3, "25000");
  panels.FocusEdit(P0, kIosMassField1, false);  // Tab
  for (int i = 0; i < 3; ++i) {
    Frame();
    EnvironmentTakesMasses(*block, station->in);
  }
  ASSERT_DOUBLE_EQ(station->in.envMass3, 25000);  // sent as it was committed
  ShowPage(4);
  TypeIn(P4, kIosIsaField, "15");
  panels.FocusEdit(P4, kIosInHgField, false);  // Tab
  Frame();
  ASSERT_EQ(+block->weatherInt, 15);
  TypeIn(P4, kIosInHgField, "30.50");  // in use when CANCEL is pressed
  Click(kIosPagesCancelHotspot);
  for (int i = 0; i < 4; ++i) {
    Frame();
    EnvironmentTakesMasses(*block, station->in);
  }
  EXPECT_FALSE(panels.PanelShown(kIosMainPagePanel));
  EXPECT_DOUBLE_EQ(station->in.envMass1, masses.envMass1);
  EXPECT_DOUBLE_EQ(station->in.envMass2, masses.envMass2);
  EXPECT_DOUBLE_EQ(station->in.envMass3, masses.envMass3);
  EXPECT_EQ(+block->weatherInt, +before.weatherInt);
  EXPECT_DOUBLE_EQ(+block->pressureInHg, +before.pressureInHg);
  EXPECT_DOUBLE_EQ(+block->pressureHpa, +before.pressureHpa);
  // Opened again, the pages show the values as they were.
  Open();
  EXPECT_EQ(IosFieldNumber(panels.Text(P0, kIosMassField3)), masses.envMass3);
}

}  // namespace
