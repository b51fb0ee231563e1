/*
 * Tests the state the library shares between its calls: the colour table, the list of modal panel
 * names, the draw notifier and the host's window data. A test that starts the library first puts a
 * FakePanelWindows in scope, which answers the class registration, and then calls YRDAstartup to
 * fill the tables that later calls read. All of it sits behind YRDAstate(), so tests write fields
 * there to set up a case and read them back to see what a call changed.
 */
#include "windows/yrda/core/library_state.h"

#include <gtest/gtest.h>

#include <string>

#include "fake_panel_windows.h"
#include "support/message_capture.h"
#include "yrda_fixture.h"

namespace {

class LibraryState : public YrdaTest {};

// Red goes in the lowest byte, as in a Windows COLORREF: Rgb(0, 153, 51) is 0x339900.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }

TEST_F(LibraryState, ColourCodesGiveTheTableThePanelsOwnColoursOrBlack) {
  FakePanelWindows windows;
  ASSERT_EQ(YRDAstartup(), 1);
  YRDA_PANEL panel{};
  // Red is the entry's index plus one, so a result tells which entry it came from: code 60 gives
  // Rgb(1, 2, 3) from entry 0, code 75 gives Rgb(16, 2, 3) from entry 15, and 76 is past the last.
  for (int i = 0; i < kYrdaUserColours; ++i) panel.userColours[i] = Rgb(i + 1, 2, 3);
  struct Case {
    int32_t code;
    uint32_t rgb;
    const char* name;  // table name, null outside the table
  } cases[] = {
      {0, Rgb(0, 0, 0), "BLACK"},
      {1, Rgb(144, 144, 144), "GRAY"},
      {3, Rgb(0, 153, 51), "GREEN"},
      {8, Rgb(255, 255, 0), "YELLOW"},
      {9, Rgb(255, 255, 255), "WHITE"},
      {10, 0, "RESERVED"},
      {20, Rgb(192, 192, 192), "LTGRAY"},
      {27, Rgb(250, 250, 125), "LTYELLOW"},
      {39, 0, "RESERVED"},
      {41, Rgb(0, 51, 153), "DKBLUE"},
      {47, Rgb(160, 160, 0), "DKYELLOW"},
      {48, 0, "RESERVED"},
      {59, 0, "RESERVED"},
      {60, Rgb(1, 2, 3), nullptr},
      {75, Rgb(16, 2, 3), nullptr},
      {76, 0, nullptr},
      {80, 0, nullptr},
      {255, 0, nullptr},
      {-1, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(YRDAcolorRef(&panel, c.code), c.rgb);
    // This check also keeps the index inside the table: codes such as -1 and 255 have a null name
    // and are never used as a subscript.
    if (c.name) {
      EXPECT_STREQ(YRDAstate().colours[c.code].name, c.name);
    }
  }
  // Own colours need a panel.
  EXPECT_EQ(YRDAcolorRef(nullptr, 60), 0u);
  EXPECT_EQ(YRDAcolorRef(nullptr, 5), Rgb(255, 0, 0));
}

TEST_F(LibraryState, StartUpRegistersTheWindowClassAndResetsTheTables) {
  FakePanelWindows windows;
  // Spoiled beforehand, so the checks below show that start-up rewrote these fields.
  YRDAstate().colours[9].rgb = 0;
  YRDAstate().navigator.shown = 1;
  ASSERT_EQ(YRDAstartup(), 1);
  ASSERT_EQ(windows.registered.size(), 1u);
  EXPECT_EQ(windows.registered[0], "YRDA_WINDOW");
  EXPECT_EQ(YRDAcolorRef(nullptr, 9), Rgb(255, 255, 255));
  EXPECT_EQ(YRDAstate().navigator.savedX, -3000);
  EXPECT_EQ(YRDAstate().navigator.shown, 0);
  EXPECT_EQ(YRDAstate().navigator.collapsed, -1);
  EXPECT_EQ(YRDAmodalCount(), 0);
  // A second start-up reuses its slots (the fixture's leak check sees the rest).
  ASSERT_EQ(YRDAsetModal("CDUL", 1), 1);
  ASSERT_EQ(YRDAstartup(), 1);
  EXPECT_EQ(YRDAmodalCount(), 0);
}

TEST_F(LibraryState, AFailedRegistrationChangesNothing) {
  FakePanelWindows windows;
  windows.registerSucceeds = false;
  // A successful start-up would make this entry white, so a surviving 7 shows that registration
  // comes before any table is touched.
  YRDAstate().colours[9].rgb = 7;
  EXPECT_EQ(YRDAstartup(), 0);
  EXPECT_EQ(YRDAstate().colours[9].rgb, 7u);
  EXPECT_EQ(YRDAstate().modal[0], nullptr);
}

TEST_F(LibraryState, AModalSlotWithoutMemoryIsReportedAndNeverWritten) {
  FakePanelWindows windows;
  MessageCapture messages;
  // One slot gets its memory and the other 49 fail, each with its own message, yet start-up still
  // returns 1.
  YRDAfailAllocationsAfter(1);  // only the first slot
  ASSERT_EQ(YRDAstartup(), 1);
  YRDAfailAllocationsAfter(-1);
  ASSERT_EQ(messages.Messages().size(), 49u);
  EXPECT_EQ(messages.Messages()[0].text, "Unable to allocate memory for Modal panel list");
  EXPECT_FALSE(messages.Messages()[0].hadOwner);
  EXPECT_EQ(messages.Messages()[0].style & (MB_SYSTEMMODAL | MB_ICONINFORMATION),
            MB_SYSTEMMODAL | MB_ICONINFORMATION);
  EXPECT_EQ(YRDAsetModal("ONE", 1), 1);
  // The second slot has no memory, so the name is refused and the count stays at 1.
  EXPECT_EQ(YRDAsetModal("TWO", 1), 0);
  EXPECT_EQ(YRDAmodalCount(), 1);
}

TEST_F(LibraryState, TheModalListHoldsEachNameOnceAndAtMostFifty) {
  FakePanelWindows windows;
  ASSERT_EQ(YRDAstartup(), 1);
  EXPECT_EQ(YRDAmodalActive(), 0);
  EXPECT_EQ(YRDAsetModal("CDUL", 1), 1);
  EXPECT_EQ(YRDAsetModal("cdul", 1), 0);  // already listed, whatever the case
  EXPECT_EQ(YRDAmodalCount(), 1);
  EXPECT_EQ(YRDAmodalActive(), 1);
  EXPECT_EQ(YRDAsetModal("MCP", 0), 0);  // not listed
  EXPECT_EQ(YRDAsetModal("MCP", 1), 1);
  EXPECT_EQ(YRDAsetModal("EFIS", 1), 1);
  // Removal closes the gap: MCP moves from slot 1 to 0 and EFIS from 2 to 1, so the names in use
  // stay together at the front.
  EXPECT_EQ(YRDAsetModal("Cdul", 0), 1);  // later names move down
  EXPECT_STREQ(YRDAstate().modal[0], "MCP");
  EXPECT_STREQ(YRDAstate().modal[1], "EFIS");
  EXPECT_EQ(YRDAmodalCount(), 2);
  EXPECT_EQ(YRDAsetModal(nullptr, 1), 0);

  // MCP and EFIS already hold two slots, so counting from 2 fills the list exactly. The names must
  // differ, since a repeated one would return 0.
  for (int i = 2; i < kYrdaModalSlots; ++i) ASSERT_EQ(YRDAsetModal(("P" + std::to_string(i)).c_str(), 1), 1);
  EXPECT_EQ(YRDAsetModal("ONE_TOO_MANY", 1), 0);
  EXPECT_EQ(YRDAmodalCount(), kYrdaModalSlots);
}

TEST_F(LibraryState, ALongModalNameIsKeptCutAndStillKnownAgain) {
  FakePanelWindows windows;
  ASSERT_EQ(YRDAstartup(), 1);
  const std::string longName(400, 'X');
  EXPECT_EQ(YRDAsetModal(longName.c_str(), 1), 1);
  EXPECT_EQ(std::string(YRDAstate().modal[0]), std::string(kYrdaModalNameSize - 1, 'X'));
  // The full name has to match its stored, shortened form; otherwise it would be listed twice and
  // could not be removed by the name it was added with.
  EXPECT_EQ(YRDAsetModal(longName.c_str(), 1), 0);
  EXPECT_EQ(YRDAsetModal(longName.c_str(), 0), 1);
  EXPECT_EQ(YRDAmodalCount(), 0);
}

TEST_F(LibraryState, TheModalListIsSafeBeforeStartUpAndAfterTheTreeIsFreed) {
  EXPECT_EQ(YRDAsetModal("CDUL", 1), 0);
  FakePanelWindows windows;
  ASSERT_EQ(YRDAstartup(), 1);
  ASSERT_EQ(YRDAsetModal("CDUL", 1), 1);
  // Freeing the top panel takes the slots away as well as the names, so the next add is refused
  // just as it was before start-up.
  YRDAfreePanel(NewTop());
  EXPECT_EQ(YRDAmodalCount(), 0);
  EXPECT_EQ(YRDAsetModal("CDUL", 1), 0);
}

// The notifier is a plain function pointer with no context argument, so what it receives is
// recorded in globals.
uint8_t g_phases[2];
YRDA_LTRB g_notified;
void* g_surface;
uint8_t RecordNotify(uint8_t phase, void* surface, int32_t l, int32_t t, int32_t r, int32_t b) {
  ++g_phases[phase & 1];
  g_surface = surface;
  g_notified = {l, t, r, b};
  return 1;
}

TEST_F(LibraryState, DrawNotificationsGoToTheInstalledNotifier) {
  EXPECT_EQ(YRDAnotifyDraw(0, nullptr, 0, 0, 1, 1), 0);
  // From here the result is the notifier's own: the call that gave 0 with none installed now
  // passes back the 1 from RecordNotify.
  YRDAstate().drawNotifier = &RecordNotify;
  EXPECT_EQ(YRDAnotifyDraw(0, FakeWindow(3), 1, 2, 3, 4), 1);
  EXPECT_EQ(YRDAnotifyDraw(1, FakeWindow(3), 1, 2, 3, 4), 1);
  EXPECT_EQ(g_phases[0], 1);
  EXPECT_EQ(g_phases[1], 1);
  EXPECT_EQ(g_surface, FakeWindow(3));
  EXPECT_EQ(g_notified.right, 3);
}

TEST_F(LibraryState, InitStoresTheHostsWindowAndRectangle) {
  // Cleared first, so the 1 read below can only come from YRDAinit. The rectangle may be null, as
  // in this first call.
  YRDAstate().repeatStart = 0.0f;
  YRDAinit(FakeWindow(1), FakeWindow(2), nullptr);
  EXPECT_EQ(YRDAstate().instance, FakeWindow(1));
  EXPECT_EQ(YRDAstate().parentWindow, FakeWindow(2));
  EXPECT_EQ(YRDAstate().repeatStart, 1.0f);
  const YRDA_LTRB rect{0, 20, 1280, 1024};
  YRDAinit(FakeWindow(1), FakeWindow(2), &rect);
  EXPECT_EQ(YRDAstate().mainRect.top, 20);
  EXPECT_EQ(YRDAstate().mainRect.right, 1280);
}

}  // namespace
