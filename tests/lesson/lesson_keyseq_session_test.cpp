// The Keystroke Sequence dialog's data: a recording kept by OK, dropped by
// Cancel without a block left behind, and the Stop window's Esc.
#include "lesson/editor/lesson_keyseq_session.h"

#include <gtest/gtest.h>

#include "exec/fixed_text.h"
#include "fake_panel_services.h"
#include "lesson/editor/lesson_event_test.h"
#include "lesson/keystroke_fields.h"
#include "lesson/lesson_test_files.h"

namespace {

// Runs a recording session against an event whose list already holds two keystrokes, OLD1 and
// OLD2. SetUp installs the fake panels before it builds that event, and TearDown frees the event
// before it takes the panels out. A test opens a session on the event, starts a record, feeds
// panel keys with a frame tick after each, and ends with Ok or Cancel. Reading the event's own
// list afterwards tells which recording it kept.
class KeyseqSession : public LessonTest {
 protected:
  void SetUp() override {
    panels.Install();
    edited = QLPE_EventAlloc(kKindKeySequence);
    QLPE_KeySequence& keys = QLPE_Part(edited)->keys;
    QLPE_Keystroke* a = PanelKey("CDU", "OLD1");
    keys.first = LessonRef(a);
    QLPE_KeystrokeLink(a, PanelKey("CDU", "OLD2"));
    keys.current = a->next;
    keys.speed = 3;
  }
  void TearDown() override {
    QLPE_EventFree(edited);
    panels.Uninstall();
  }
  std::vector<std::string> Hotspots(const QLPE_KeySequence& keys) {
    std::vector<std::string> names;
    for (const QLPE_Keystroke* k = LessonPtr(keys.first); k; k = LessonPtr(k->next))
      names.push_back(k->hotspotName);
    return names;
  }
  void RecordThree() {
    for (const char* h : {"A", "B", "C"}) {
      QLPE_KeyseqEvRecordPanel("CDU", h, 4, 1);
      QLPE_KeyseqEvFrameTick();
    }
  }

  FakePanels panels;
  QLPE_Event* edited = nullptr;
};

TEST_F(KeyseqSession, OkKeepsTheRecordingAndCancelLeavesTheEventAsItWas) {
  // Cancel goes first on purpose: it must still find OLD1 and OLD2, which the Ok round then
  // replaces with A, B and C.
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    LessonKeyseqSession session;
    ASSERT_TRUE(session.Open(edited));
    session.NewRecord();
    RecordThree();
    session.work.keys.speed = 9;  // typed beyond the range
    if (ok) {
      session.Ok();
    } else {
      session.Cancel();
      EXPECT_EQ(Hotspots(QLPE_Part(edited)->keys), (std::vector<std::string>{"OLD1", "OLD2"}));
    }
  }
  EXPECT_EQ(Hotspots(QLPE_Part(edited)->keys), (std::vector<std::string>{"A", "B", "C"}));
  // The 9 typed into the working copy is stored as 5, the top of the range, and not as the 3 from
  // SetUp.
  EXPECT_EQ(QLPE_Part(edited)->keys.speed, 5);
  EXPECT_FALSE(QLPE_KeyseqRec.recording);
  // The fixture checks that no lesson block is left behind.
}

TEST_F(KeyseqSession, EscInTheStopWindowWithNothingUnderTestOnlyStopsTheRecording) {
  LessonKeyseqSession session;
  ASSERT_TRUE(session.Open(edited));
  session.NewRecord();
  // With no event under test, Esc has only the recording to stop.
  QLPE_EventTest = {};
  session.StopWindowEsc(LessonWindows());
  EXPECT_FALSE(QLPE_KeyseqRec.recording);
  EXPECT_TRUE(messages_.Texts().empty()) << messages_.Texts().front();
  session.Cancel();
}

}  // namespace
