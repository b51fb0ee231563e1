// The layout editor's edits of its working panel set: placements, layouts,
// names, undo, the keys, the requests to other modules and the transfer block.
#include "windows/clayout/layout_edit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/message_capture.h"
#include "windows/yrda/yrda_fixture.h"

namespace {

// Each test starts from a top panel over CDUL, MCP and OVHD, a 1024x768 screen and a new set with
// one empty layout, LAYOUT 1. The catalogue is filled by hand, so the full sizes and the virtual
// mark come from the numbers in SetUp and not from pictures.
class LayoutEditTest : public YrdaTest {
 protected:
  void SetUp() override {
    YrdaTest::SetUp();
    YRDA_PANEL* top = NewTop();
    AddChildren(top, {"CDUL", "MCP", "OVHD"});
    edit.screenWidth = 1024;
    edit.screenHeight = 768;
    ASSERT_TRUE(edit.NewConfiguration("x.cfg"));
    // The new set's own requests have to leave here, or a test that reads the pulses would see
    // them mixed with those of its own edits.
    edit.PostFrame();  // its requests go out
    edit.catalogue = {Entry("CDUL", 360, 560, false), Entry("MCP", 1240, 140, false),
                      Entry("OVHD", 2048, 1536, true)};
  }

  static LayoutCatalogEntry Entry(const char* name, int32_t w, int32_t h, bool isVirtual) {
    LayoutCatalogEntry e;
    e.name = name;
    e.widths[0] = w;
    e.heights[0] = h;
    e.sizeCount = 1;
    e.isVirtual = isVirtual;
    return e;
  }
  static LayoutPanelRecord Record(const char* name, int32_t x, int32_t y, int32_t w, int32_t h) {
    LayoutPanelRecord r{};
    TextCopy(r.name, name);
    r.x = x;
    r.y = y;
    r.width = w;
    r.height = h;
    return r;
  }
  // Returns a std::string so that a comparison with a literal compares the text and not two char
  // addresses.
  std::string Name(int32_t i) const { return edit.set.configs[i].name; }

  MessageCapture messages;
  LayoutEdit edit;
};

// The fractions are pixels over the design screen: 512/1024 = 0.5, 384/768 = 0.5 and a width of
// 256/1024 = 0.25. A second CDUL is refused with a message, as placements are found by panel name
// and the name must stay unique within a layout.
TEST_F(LayoutEditTest, APanelIsAddedOnceAsFractionsOfTheDesignScreenAndTheLayoutHoldsAtMost160) {
  ASSERT_EQ(edit.AddPanel(Record("CDUL", 512, 384, 256, 192)), 1);
  // The lower-case name finds CDUL: panel names are matched without regard to case.
  const YRDA_CFGENTRY* e = edit.FindPlacement("cdul");
  ASSERT_NE(e, nullptr);
  EXPECT_FLOAT_EQ(e->placement[0].fraction, 0.5f);
  EXPECT_FLOAT_EQ(e->placement[1].fraction, 0.5f);
  EXPECT_FLOAT_EQ(e->placement[2].fraction, 0.25f);
  EXPECT_EQ(edit.selected, "CDUL");
  EXPECT_EQ(edit.pulses[kPulsePlacement], 1);
  EXPECT_TRUE(edit.modified);

  EXPECT_EQ(edit.AddPanel(Record("CDUL", 0, 0, 10, 10)), 0);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Panel [CDUL] already exist on this layout."});
  EXPECT_EQ(edit.AddPanel(Record("NOSUCH", 0, 0, 10, 10)), 0);  // not a panel: dropped silently

  YRDA_CFG* c = edit.Current();
  // Sets the count straight to the capacity instead of adding that many panels. MCP is a known
  // panel and not yet placed, so only the full table can refuse it, and it does so without a
  // message.
  c->entryCount = kYrdaCfgEntryCapacity;
  messages.Clear();
  EXPECT_EQ(edit.AddPanel(Record("MCP", 0, 0, 10, 10)), 0);
  EXPECT_TRUE(messages.Texts().empty());
}

// For a virtual panel the record's rectangle becomes the window (10, 20, 500 wide), while the
// placement starts at 0 and takes the catalogue's full width of 2048. The layout's navigation mark
// depends on its virtual placements, so a delete must look at those that remain.
TEST_F(LayoutEditTest, AVirtualPanelKeepsItsWholePictureAndTheLayoutStaysVirtualWhileOneRemains) {
  ASSERT_EQ(edit.AddPanel(Record("OVHD", 10, 20, 500, 400)), 1);
  ASSERT_EQ(edit.AddPanel(Record("CDUL", 0, 0, 360, 560)), 1);
  const YRDA_CFGENTRY* v = edit.FindPlacement("OVHD");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->isVirtual, 1);
  EXPECT_EQ(v->placement[0].pixels, 0);
  EXPECT_EQ(v->placement[2].pixels, 2048);
  EXPECT_EQ(v->window[0].pixels, 10);
  EXPECT_EQ(v->window[2].pixels, 500);
  EXPECT_EQ(edit.Current()->navigation, 1);

  // A second virtual placement (as read from a file): deleting one keeps the mark.
  YRDA_CFG* c = edit.Current();
  // v points into the same table that grows here, so it is of use only until the first delete
  // closes up the entries. The table now holds OVHD, CDUL and a virtual MCP.
  c->entries[c->entryCount] = *v;
  TextCopy(c->entries[c->entryCount++].panelName, "MCP");
  edit.selected = "OVHD";
  edit.DeleteSelectedPanel();
  EXPECT_EQ(edit.Current()->navigation, 1);
  edit.selected = "MCP";
  edit.DeleteSelectedPanel();
  EXPECT_EQ(edit.Current()->navigation, 0);
  EXPECT_EQ(edit.Current()->entryCount, 1);
  EXPECT_EQ(edit.panelName, "MCP");
  // Two deletes without a PostFrame between them still leave 1: a pulse is a mark for the next
  // frame and not a count, and panelName holds the panel deleted last.
  EXPECT_EQ(edit.pulses[kPulseDelete], 1);
}

// A key held for ten frames moves five times by 1 and five times by 5: 100 + 5 + 25 = 130. The
// call with no key down ends the hold, so the next key starts again with steps of 1.
TEST_F(LayoutEditTest, ArrowsMoveByOneThenByFiveAndShiftShrinksDownToTen) {
  ASSERT_EQ(edit.AddPanel(Record("CDUL", 100, 100, 11, 40)), 1);
  for (int frame = 0; frame < 10; ++frame) edit.HandleKeys(true, frame == 0, kLayoutKeyRight, false, false);
  edit.HandleKeys(false, false, 0, false, false);
  EXPECT_EQ(edit.FindPlacement("CDUL")->placement[0].pixels, 130);
  EXPECT_EQ(edit.x, 130);

  // Eight frames of shrinking would take 5 + 15 = 20 off the width, but it stops at 10 after the
  // first. With shift the arrow changes the size only, so the position stays at 130.
  for (int frame = 0; frame < 8; ++frame) edit.HandleKeys(true, frame == 0, kLayoutKeyLeft, true, false);
  edit.HandleKeys(false, false, 0, false, false);
  EXPECT_EQ(edit.FindPlacement("CDUL")->placement[2].pixels, 10);
  EXPECT_EQ(edit.FindPlacement("CDUL")->placement[0].pixels, 130);

  // The hold's first frame took the checkpoint: undo puts the width back.
  edit.Undo();
  // One undo takes back the whole hold. A checkpoint from a later frame would hold the width
  // already at 10, and undo would then change nothing.
  EXPECT_EQ(edit.FindPlacement("CDUL")->placement[2].pixels, 11);
  edit.Redo();
  EXPECT_EQ(edit.FindPlacement("CDUL")->placement[2].pixels, 10);
}

// The key counts as down in four frames but as newly pressed only in the first, and HandleKeys
// answers with the paste command for that one alone. Otherwise holding the key would add a layout
// per frame.
TEST_F(LayoutEditTest, ACtrlCommandRunsOncePerPressHoweverLongTheKeyIsHeld) {
  int pastes = 0;
  for (int frame = 0; frame < 4; ++frame) {
    if (edit.HandleKeys(true, frame == 0, 'V', false, true) == LayoutKeyCommand::kPaste) ++pastes;
  }
  EXPECT_EQ(pastes, 1);
}

TEST_F(LayoutEditTest, WithoutASelectedPanelTheArrowsChooseLayouts) {
  ASSERT_TRUE(edit.NewLayout());
  ASSERT_TRUE(edit.NewLayout());
  edit.SelectLayout(0);
  // Down goes from the first layout straight to the last, from 0 to 2 here, while Right asks for
  // the next one.
  edit.HandleKeys(true, true, kLayoutKeyDown, false, false);
  EXPECT_EQ(edit.CurrentIndex(), 2);
  edit.HandleKeys(false, false, 0, false, false);
  edit.HandleKeys(true, true, kLayoutKeyRight, false, false);  // past the last: stays
  EXPECT_EQ(edit.CurrentIndex(), 2);
  EXPECT_EQ(edit.layoutName, "LAYOUT 3");
}

TEST_F(LayoutEditTest, LayoutNamesAreMadeUniqueAndTheLastDeletedLeavesLayout1) {
  ASSERT_TRUE(edit.NewLayout());  // LAYOUT 2
  ASSERT_TRUE(edit.NewLayout());  // LAYOUT 3
  edit.SelectLayout(1);
  edit.DeleteLayout();
  EXPECT_EQ(edit.set.count, 2);
  ASSERT_TRUE(edit.NewLayout());
  // With LAYOUT 1 and LAYOUT 3 left, a number made from the count would give LAYOUT 3 again. The
  // free name LAYOUT 2 is taken instead, and the new layout goes to the end of the set.
  EXPECT_EQ(Name(2), "LAYOUT 2");

  ASSERT_TRUE(edit.RenameLayout(0, "MAIN"));
  edit.SelectLayout(0);
  edit.CopyLayout();
  ASSERT_TRUE(edit.PasteLayout());
  // The second paste still works from the copied MAIN and not from the layout pasted just before,
  // so it becomes MAIN Copy2. Each paste makes its layout the current one.
  ASSERT_TRUE(edit.PasteLayout());
  EXPECT_EQ(Name(3), "MAIN Copy1");
  EXPECT_EQ(Name(4), "MAIN Copy2");
  EXPECT_EQ(edit.CurrentIndex(), 4);

  while (edit.set.count > 1) edit.DeleteLayout();
  // The set is kept from running empty. LAYOUT 1 was renamed to MAIN above, so finding that name
  // here shows that the last delete put a new layout in place.
  edit.DeleteLayout();
  EXPECT_EQ(edit.set.count, 1);
  EXPECT_EQ(Name(0), "LAYOUT 1");
  EXPECT_EQ(edit.CurrentIndex(), 0);
}

TEST_F(LayoutEditTest, ARenameIsRefusedForNamesTheFileCannotHoldAndTheDefaultFollowsIt) {
  TextCopy(edit.set.defaultName, "LAYOUT 1");
  ASSERT_TRUE(edit.NewLayout());
  // In the file a layout stands as {name} followed by comma-separated values, so these signs would
  // break its line. A name of blanks counts as none, and "layout 2" clashes with LAYOUT 2 because
  // case is ignored.
  struct Case {
    const char* name;
    const char* message;
  } refused[] = {
      {"  ", "A layout needs a name."},
      {"A}B", "A layout name may not hold \"{\", \"}\", \",\" or \":\"."},
      {"A,B", "A layout name may not hold \"{\", \"}\", \",\" or \":\"."},
      {"layout 2", "A layout named [layout 2] exists already."},
  };
  for (const Case& c : refused) {
    messages.Clear();
    EXPECT_FALSE(edit.RenameLayout(0, c.name)) << c.name;
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message}) << c.name;
  }
  EXPECT_EQ(Name(0), "LAYOUT 1");
  // A name that is too long is cut to kLayoutNameMax and accepted, not refused. The default is
  // held by name, so it has to take the cut name too or it would point to no layout.
  ASSERT_TRUE(edit.RenameLayout(0, std::string(300, 'N')));
  EXPECT_EQ(Name(0).size(), static_cast<size_t>(kLayoutNameMax));
  EXPECT_EQ(std::string(edit.set.defaultName), Name(0));
}

// Moving 0 to 2 shifts the two layouts between down by one. The CDUL placement shows that a
// layout's entries travel with its name, and the current index follows the moved layout.
TEST_F(LayoutEditTest, MovingALayoutClosesUpTheOthers) {
  ASSERT_TRUE(edit.NewLayout());
  ASSERT_TRUE(edit.NewLayout());
  edit.SelectLayout(0);
  ASSERT_EQ(edit.AddPanel(Record("CDUL", 1, 2, 3, 4)), 1);
  edit.MoveLayout(0, 2);
  EXPECT_EQ(Name(0), "LAYOUT 2");
  EXPECT_EQ(Name(1), "LAYOUT 3");
  EXPECT_EQ(Name(2), "LAYOUT 1");
  EXPECT_EQ(edit.set.configs[2].entryCount, 1);
  EXPECT_EQ(edit.set.configs[0].entryCount, 0);
  EXPECT_EQ(edit.CurrentIndex(), 2);
}

// The arrow key left a checkpoint with x at 100. Choosing another layout drops it, even when the
// first is chosen again, so x stays at 101.
TEST_F(LayoutEditTest, UndoDoesNothingOnceAnotherLayoutIsChosen) {
  ASSERT_EQ(edit.AddPanel(Record("CDUL", 100, 100, 40, 40)), 1);
  edit.HandleKeys(true, true, kLayoutKeyRight, false, false);
  edit.HandleKeys(false, false, 0, false, false);
  ASSERT_TRUE(edit.NewLayout());
  edit.SelectLayout(0);
  edit.Undo();
  EXPECT_EQ(edit.FindPlacement("CDUL")->placement[0].pixels, 101);
}

TEST_F(LayoutEditTest, PercentResizesFromTheFullSizeAndRefusesNothingOrLess) {
  ASSERT_EQ(edit.AddPanel(Record("CDUL", 0, 0, 360, 560)), 1);
  YRDA_CFGENTRY* e = edit.FindPlacement("CDUL");
  // 100 percent is refused here along with zero and less, the panel being at its full 360x560
  // already. 50 percent then gives 180x280, taken from the catalogue's size.
  for (double refused : {0.0, -50.0, 100.0}) EXPECT_FALSE(edit.ApplyPercent(*e, refused)) << refused;
  ASSERT_TRUE(edit.ApplyPercent(*e, 50.0));
  EXPECT_EQ(e->placement[2].pixels, 180);
  EXPECT_EQ(e->placement[3].pixels, 280);
}

// Raise marks a pulse and PostFrame copies it to pulseBytes, where it stays up until the next
// PostFrame.
TEST_F(LayoutEditTest, APulseIsUpInExactlyOneFrame) {
  edit.RaiseLayout("LAYOUT 1");
  edit.PostFrame();
  EXPECT_EQ(edit.pulseBytes[kPulseLayout], 1);
  edit.PostFrame();
  EXPECT_EQ(edit.pulseBytes[kPulseLayout], 0);
}

TEST_F(LayoutEditTest, ALayoutAskedForWithAClearGoesOutTheFrameAfterIt) {
  // The host closes every panel after showing a layout in the same frame.
  edit.Raise(kPulseClear);
  edit.RaiseLayout("LAYOUT 1");
  // The third frame shows that the layout held back by one frame goes out once and is not
  // repeated.
  const int expected[][2] = {{1, 0}, {0, 1}, {0, 0}};  // clear, layout
  for (const auto& frame : expected) {
    edit.PostFrame();
    EXPECT_EQ(edit.pulseBytes[kPulseClear], frame[0]);
    EXPECT_EQ(edit.pulseBytes[kPulseLayout], frame[1]);
  }
}

// With no design size to divide by, the editor's own screen takes its place: 512/1024 = 0.5.
TEST_F(LayoutEditTest, ADesignScreenOfZeroGivesFractionsOfTheScreen) {
  edit.set.designWidth = 0;
  edit.set.designHeight = 0;
  ASSERT_EQ(edit.AddPanel(Record("CDUL", 512, 384, 256, 192)), 1);
  EXPECT_FLOAT_EQ(edit.FindPlacement("CDUL")->placement[0].fraction, 0.5f);
}

TEST_F(LayoutEditTest, TheLayoutManagersCopyChangesNothingUntilItIsTakenOver) {
  ASSERT_TRUE(edit.NewLayout());
  ASSERT_TRUE(edit.NewLayout());
  edit.SelectLayout(0);
  ASSERT_EQ(edit.AddPanel(Record("CDUL", 1, 2, 3, 4)), 1);
  edit.SelectLayout(1);
  edit.modified = false;

  YRDA_CFGSET copy{};
  // The copy must be deep. If it shared the entry tables, moving a layout in it would already
  // change the working set, and Cancel could not undo that.
  ASSERT_TRUE(LayoutCopySet(copy, edit.set));
  LayoutMoveIn(copy, 0, 2);
  TextCopy(copy.defaultName, "LAYOUT 3");
  copy.designWidth = 1280;
  // Cancel: the working set is as it was.
  EXPECT_EQ(Name(0), "LAYOUT 1");
  EXPECT_EQ(edit.set.configs[0].entryCount, 1);
  EXPECT_EQ(std::string(copy.configs[2].name), "LAYOUT 1");
  EXPECT_EQ(copy.configs[2].entryCount, 1);
  EXPECT_NE(copy.configs[2].entries, edit.set.configs[0].entries);  // tables of its own

  // Taking the copy over brings its order, default name and design size into the working set. The
  // current layout is found again by name: LAYOUT 2 was at index 1 and is now at 0.
  ASSERT_TRUE(edit.TakeManagedSet(copy));
  EXPECT_EQ(Name(0), "LAYOUT 2");
  EXPECT_EQ(Name(2), "LAYOUT 1");
  EXPECT_EQ(edit.set.configs[2].entryCount, 1);
  EXPECT_EQ(edit.set.configs[0].entryCount, 0);
  EXPECT_EQ(std::string(edit.set.defaultName), "LAYOUT 3");
  EXPECT_EQ(edit.set.designWidth, 1280);
  EXPECT_EQ(std::string(edit.set.path), "x.cfg");
  EXPECT_EQ(edit.CurrentIndex(), 0);  // LAYOUT 2 stays current where it went
  EXPECT_TRUE(edit.modified);
  YRDAcfgFree(&copy);
}

// The copy gets the offset in its name and is added at the end, while the current layout stays
// chosen. Pixels and fractions must change together: 100 + 10 = 110, and the fraction becomes
// 110/1024.
TEST_F(LayoutEditTest, AnOffsetCopyMovesEveryNormalPanelAndKeepsTheCurrentLayout) {
  ASSERT_TRUE(edit.RenameLayout(0, "MAIN"));
  ASSERT_EQ(edit.AddPanel(Record("CDUL", 100, 50, 360, 560)), 1);
  ASSERT_EQ(edit.AddPanel(Record("OVHD", 10, 20, 500, 400)), 1);
  const int32_t index = edit.OffsetLayout(10, -5);
  ASSERT_EQ(index, 1);
  EXPECT_EQ(Name(1), "MAIN Offset 10X-5");
  EXPECT_EQ(edit.CurrentIndex(), 0);
  const YRDA_CFG& added = edit.set.configs[1];
  ASSERT_EQ(added.entryCount, 2);
  EXPECT_EQ(added.navigation, 1);
  EXPECT_EQ(added.entries[0].placement[0].pixels, 110);
  EXPECT_EQ(added.entries[0].placement[1].pixels, 45);
  EXPECT_FLOAT_EQ(added.entries[0].placement[0].fraction, 110.0f / 1024.0f);
  EXPECT_EQ(added.entries[1].window[0].pixels, 10);  // a virtual panel's window stays
  EXPECT_EQ(added.entries[1].window[1].pixels, 20);
  EXPECT_EQ(edit.FindPlacement("CDUL")->placement[0].pixels, 100);
  // The same offset again would give a name the set holds.
  ASSERT_EQ(edit.OffsetLayout(10, -5), 2);
  EXPECT_EQ(Name(2), "MAIN Offset 10X-5 Copy1");

  // Without a current layout there is nothing to copy: the answer is -1 and the set keeps its
  // three layouts.
  edit.set.current = -1;
  EXPECT_EQ(edit.OffsetLayout(1, 1), -1);
  EXPECT_EQ(edit.set.count, 3);
}

// Names are compared without case, so "main" clashes with MAIN, and as MAIN Copy1 exists too the
// new one becomes "main Copy2" in the spelling it came with. Overwriting looks for the same name,
// copies the entries into a table of its own and fails when no layout has that name.
TEST_F(LayoutEditTest, ALayoutFromAnotherFileOverwritesOrComesInUnderAFreeName) {
  ASSERT_TRUE(edit.RenameLayout(0, "MAIN"));
  ASSERT_TRUE(edit.NewLayout());
  ASSERT_TRUE(edit.RenameLayout(1, "MAIN Copy1"));
  YRDA_CFGSET other{};
  ASSERT_EQ(YRDAcfgInit("other.cfg", &other), 0);
  TextCopy(other.configs[0].name, "main");
  other.configs[0].entries[0] = edit.set.configs[0].entries[0];
  TextCopy(other.configs[0].entries[0].panelName, "MCP");
  other.configs[0].entryCount = 1;
  other.count = 1;

  // "New" while MAIN and MAIN Copy1 exist.
  ASSERT_TRUE(edit.InsertLayout(other.configs[0], false));
  EXPECT_EQ(Name(2), "main Copy2");
  EXPECT_EQ(edit.CurrentIndex(), 2);
  EXPECT_EQ(edit.set.configs[2].entryCount, 1);
  EXPECT_EQ(edit.pulses[kPulseLayout], 1);
  EXPECT_EQ(edit.layoutName, "main Copy2");

  // "Overwrite": MAIN takes the other file's placements.
  ASSERT_TRUE(edit.InsertLayout(other.configs[0], true));
  EXPECT_EQ(edit.set.count, 3);
  EXPECT_EQ(edit.CurrentIndex(), 0);
  ASSERT_EQ(edit.set.configs[0].entryCount, 1);
  EXPECT_EQ(std::string(edit.set.configs[0].entries[0].panelName), "MCP");
  EXPECT_NE(edit.set.configs[0].entries, other.configs[0].entries);

  TextCopy(other.configs[0].name, "NOSUCH");
  EXPECT_FALSE(edit.InsertLayout(other.configs[0], true));
  YRDAcfgFree(&other);
}

TEST_F(LayoutEditTest, LayoutPropertiesSetTheFieldsAndTheDefault) {
  ASSERT_TRUE(edit.NewLayout());
  TextCopy(edit.set.defaultName, "LAYOUT 1");
  edit.modified = false;
  // Unchanged: nothing to save.
  ASSERT_TRUE(edit.SetLayoutProperties(0, "LAYOUT 1", false, false, true));
  EXPECT_FALSE(edit.modified);
  // Renamed, still the default: the default follows the name.
  ASSERT_TRUE(edit.SetLayoutProperties(0, "MAIN", true, true, true));
  EXPECT_EQ(Name(0), "MAIN");
  EXPECT_EQ(std::string(edit.set.defaultName), "MAIN");
  EXPECT_EQ(edit.set.configs[0].scaleToScreen, 1);
  EXPECT_EQ(edit.set.configs[0].navigation, 1);
  EXPECT_TRUE(edit.modified);
  // Default unticked: no default layout.
  ASSERT_TRUE(edit.SetLayoutProperties(0, "MAIN", true, true, false));
  EXPECT_EQ(std::string(edit.set.defaultName), "");
  // Another layout made the default.
  ASSERT_TRUE(edit.SetLayoutProperties(1, "LAYOUT 2", false, false, true));
  EXPECT_EQ(std::string(edit.set.defaultName), "LAYOUT 2");
  // A name it cannot take changes nothing, the flags neither.
  EXPECT_FALSE(edit.SetLayoutProperties(1, "main", true, true, false));
  EXPECT_EQ(Name(1), "LAYOUT 2");
  EXPECT_EQ(edit.set.configs[1].scaleToScreen, 0);
  EXPECT_EQ(std::string(edit.set.defaultName), "LAYOUT 2");
}

TEST_F(LayoutEditTest, PanelPropertiesKeepTheAspectScaleTheViewportAndCommitByName) {
  // The other side follows the panel's proportions: 160 * 240 / 320 = 120, and 121 * 320 / 240 is
  // cut to 161. A side of zero cannot be divided by, so the value comes back as it was.
  EXPECT_EQ(LayoutAspectSide(160, 320, 240), 120);
  EXPECT_EQ(LayoutAspectSide(121, 240, 320), 161);  // 161.33
  EXPECT_EQ(LayoutAspectSide(50, 0, 240), 50);

  YRDA_CFGENTRY v{};
  v.viewScaleX = v.viewScaleY = 1.0f;
  v.viewX = 100;
  v.viewY = 40;
  LayoutSetViewScale(v, false);
  EXPECT_EQ(v.viewX, 50);
  EXPECT_EQ(v.viewY, 20);
  EXPECT_FLOAT_EQ(v.viewScaleX, 0.5f);
  // The scale already being 0.5, the offset must not be halved again, or choosing the same entry
  // twice would move the view from 50 to 25.
  LayoutSetViewScale(v, false);  // chosen again: no change
  EXPECT_EQ(v.viewX, 50);
  LayoutSetViewScale(v, true);
  EXPECT_EQ(v.viewX, 100);
  EXPECT_EQ(v.viewY, 40);
  EXPECT_FLOAT_EQ(v.viewScaleY, 1.0f);
  LayoutSetViewScale(v, true);
  EXPECT_EQ(v.viewX, 100);

  // The dialog's copy of MCP; CDUL before it is deleted meanwhile.
  ASSERT_EQ(edit.AddPanel(Record("CDUL", 0, 0, 360, 560)), 1);
  ASSERT_EQ(edit.AddPanel(Record("MCP", 0, 600, 1240, 140)), 1);
  YRDA_CFGENTRY copy = *edit.FindPlacement("MCP");
  copy.placement[0].pixels = 40;
  edit.selected = "CDUL";
  edit.DeleteSelectedPanel();
  // MCP was at index 1 when it was copied and is at 0 now. The placement is looked up by name, as
  // an index kept from before would write behind the last entry.
  ASSERT_TRUE(edit.TakePlacement(copy));
  const YRDA_CFG* c = edit.Current();
  ASSERT_EQ(c->entryCount, 1);
  EXPECT_EQ(std::string(c->entries[0].panelName), "MCP");
  EXPECT_EQ(c->entries[0].placement[0].pixels, 40);
  EXPECT_FLOAT_EQ(c->entries[0].placement[0].fraction, 40.0f / 1024.0f);
  EXPECT_EQ(edit.x, 40);
  // Its panel gone as well: nothing is overwritten.
  edit.selected = "MCP";
  edit.DeleteSelectedPanel();
  EXPECT_FALSE(edit.TakePlacement(copy));
  EXPECT_EQ(edit.Current()->entryCount, 0);
}

// The block is 167 bytes: 150 of text fields, four 32-bit numbers up to byte 166 and a closing
// zero byte. A reader must refuse a block that is short, has no end to the name within its first
// 50 bytes or lacks the closing zero.
TEST(LayoutTransferTest, TheBlockHoldsTheRecordAndOnlyAWellFormedOneIsTaken) {
  LayoutPanelRecord r{};
  TextCopy(r.name, "CDUL");
  r.x = 12;
  r.y = 34;
  r.width = 200;
  r.height = 100;
  std::string block = LayoutTransferFromRecord(r);
  ASSERT_EQ(block.size(), 167u);
  int32_t v[4];
  // The numbers start at byte 150, which is no multiple of four, so they are copied out instead of
  // being read through an int pointer.
  std::memcpy(v, block.data() + 150, sizeof v);
  EXPECT_EQ(v[0], 12);
  EXPECT_EQ(v[1], 34);
  EXPECT_EQ(v[2], 200);
  EXPECT_EQ(v[3], 100);
  LayoutPanelRecord out{};
  EXPECT_TRUE(LayoutRecordFromTransfer(block.data(), block.size(), &out));
  EXPECT_STREQ(out.name, "CDUL");

  EXPECT_FALSE(LayoutRecordFromTransfer(block.data(), 166, &out));  // short
  std::string unterminated = block;
  std::memset(unterminated.data(), 'A', 50);
  EXPECT_FALSE(LayoutRecordFromTransfer(unterminated.data(), unterminated.size(), &out));
  std::string noZero = block;
  noZero[166] = 1;
  EXPECT_FALSE(LayoutRecordFromTransfer(noZero.data(), noZero.size(), &out));
}

}  // namespace
