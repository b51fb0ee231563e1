// The graphic a Hotspot event shows: edited through the Graphics event's own
// dialog from the Hotspot dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exec/fixed_text.h"
#include "lesson/editor/lesson_dialogs.h"
#include "lesson/editor/lesson_event_test.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_hotspot.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_test_files.h"
#include "scripted_dialog.h"

namespace {

class HotspotGraphicTest : public LessonTest {
 protected:
  ~HotspotGraphicTest() override { QLPE_EventTest = {}; }
  static const QLPE_GraphicsPart* Graphic(const QLPE_Event* hotspot) {
    const QLPE_EventUnion* g = QLPE_Part(LessonPtr(QLPE_Part(hotspot)->hotspot.graphics));
    return g ? &g->graphics : nullptr;
  }

  ScriptedDialogs dialogs_;
  LessonDialogContext context_;
};

TEST_F(HotspotGraphicTest, ANewGraphicStartsAtTheHotspotAndIsKeptOnlyOnOk) {
  QLPE_Event* e = QLPE_EventAlloc(kKindHotspot);
  QLPE_Part(e)->hotspot.highlightWidth = 4;  // the 50 px square at 10, 10, its bounds 4 px wider
  // Cancelled in the Graphics dialog: the hotspot has no graphic.
  g_script.push_back([](ScriptedDialog& d) {
    d.Check(1060, true);
    d.Press(12345);
    EXPECT_TRUE(d.shown) << "the Hotspot dialog is back";
    d.Press(1);
  });
  g_script.push_back([](ScriptedDialog& d) {
    EXPECT_EQ(d.ItemText(109), "6");
    EXPECT_EQ(d.ItemText(110), "6");
    d.Press(2);
  });
  ASSERT_TRUE(LessonEventDialog(e, &context_, false));
  EXPECT_EQ(Graphic(e), nullptr);

  // Confirmed: the hotspot keeps it, and the next edit changes that one.
  g_script.push_back([](ScriptedDialog& d) {
    d.Press(12345);
    d.Press(1);
  });
  g_script.push_back([](ScriptedDialog& d) {
    d.Type(1022, "arrow.gif");
    d.Press(1);
  });
  ASSERT_TRUE(LessonEventDialog(e, &context_, false));
  ASSERT_NE(Graphic(e), nullptr);
  EXPECT_EQ(TextView(Graphic(e)->file), "arrow.gif");
  EXPECT_EQ(+(Graphic(e)->x), 6);
  g_script.push_back([](ScriptedDialog& d) {
    d.Press(12345);
    d.Press(1);
  });
  g_script.push_back([](ScriptedDialog& d) {
    EXPECT_EQ(d.ItemText(1022), "arrow.gif");
    d.Type(109, "200");
    d.Press(1);
  });
  ASSERT_TRUE(LessonEventDialog(e, &context_, false));
  EXPECT_EQ(+(Graphic(e)->x), 200);
  const std::string pair[] = {"Hotspot Event", "Graphics Event"};
  EXPECT_EQ(g_captions, (std::vector<std::string>{pair[0], pair[1], pair[0], pair[1], pair[0], pair[1]}));
  QLPE_EventFree(e);
}

TEST_F(HotspotGraphicTest, TheGraphicWaitsWhileTheHotspotIsUnderTest) {
  QLPE_Event* e = QLPE_EventAlloc(kKindHotspot);
  g_script.push_back([](ScriptedDialog& d) {
    d.Press(1102);
    ASSERT_EQ(d.ItemText(1102), "Stop");
    // The Graphics dialog would take the hotspot's test for its own: its
    // Test would end it, and its OK and Cancel would wait for that.
    d.Press(12345);
    EXPECT_EQ(g_captions.size(), 1u) << "no Graphics dialog while the hotspot is tested";
    EXPECT_TRUE(QLPE_EventTest.underTest);
    EXPECT_EQ(+QLPE_EventTest.started->kind, kKindHotspot);
    d.Press(1102);
    EXPECT_EQ(d.ItemText(1102), "Test");
    d.Press(12345);
    EXPECT_EQ(g_captions.size(), 2u) << "stopped, the graphic can be edited";
    d.Press(1);
  });
  g_script.push_back([](ScriptedDialog& d) {
    d.Type(1022, "arrow.gif");
    d.Press(1);
  });
  ASSERT_TRUE(LessonEventDialog(e, &context_, false));
  ASSERT_NE(Graphic(e), nullptr);
  EXPECT_EQ(TextView(Graphic(e)->file), "arrow.gif");
  EXPECT_EQ(LessonPtr(QLPE_HotspotTests), nullptr) << "the test left nothing on the test list";
  QLPE_EventFree(e);
}

}  // namespace
