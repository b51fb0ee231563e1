// Graphics and Animation events: the effect steps tick by tick, and their
// windows over a host window, started, waited for and removed.
#include "lesson/lesson_graphics.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "exec/fixed_text.h"
#include "lesson/editor/lesson_dialogs.h"
#include "lesson/editor/lesson_event_test.h"
#include "lesson/lesson_effects.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_overlay.h"
#include "lesson/lesson_player.h"
#include "lesson/lesson_test_files.h"
#include "lesson/lesson_timer.h"
#include "media_samples.h"
#include "platform/overlay_window.h"
#include "scripted_dialog.h"
#include "support/test_gui.h"

namespace {

// The alpha list of a row also fixes the number of steps. Fading in at 100 goes 0, 100, 200 and
// then 255, since 300 is held at the end of the range, and the third step is the one that reports
// nothing more to do.
TEST(LessonEffects, FadesStepBySpeedAndAZeroSpeedStillFinishes) {
  struct Case {
    int type;
    int32_t speed;
    std::vector<int32_t> alphas;  // after each step, to the end
  } const cases[] = {
      {kEffectFadeIn, 100, {100, 200, 255}},
      {kEffectFadeIn, 255, {255}},
      {kEffectFadeOut, 100, {155, 55, 0}},
      {kEffectFadeOut, 300, {0}},  // held to 255 a step
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " speed " << c.speed);
    LessonImageEffects fx;
    LessonFadeBegin(&fx, c.type);
    // A fade begins at the end opposite its target, so it counts as incomplete before its first
    // step. The single-step rows rely on this: one call takes the alpha across the whole range.
    EXPECT_EQ(fx.alpha, c.type == kEffectFadeIn ? 0 : 255);
    EXPECT_FALSE(LessonEffectsComplete(fx));
    for (size_t i = 0; i < c.alphas.size(); ++i) {
      const bool more = LessonFadeStep(&fx, c.speed);
      EXPECT_EQ(fx.alpha, c.alphas[i]) << "step " << i;
      // The step returns true while more steps are needed, so the step that reaches the end
      // already returns false. With three alphas that is true, true, false.
      EXPECT_EQ(more, i + 1 < c.alphas.size()) << "step " << i;
    }
    EXPECT_TRUE(LessonEffectsComplete(fx));
    EXPECT_FALSE(LessonFadeStep(&fx, c.speed)) << "a finished fade stays finished";
  }
  // A speed of 0 once never moved the fade: it is held to 1 a step.
  LessonImageEffects fx;
  LessonFadeBegin(&fx, kEffectFadeIn);
  // The cap of 1000 ends the loop even if the alpha does not move, so a regression fails the count
  // below instead of hanging the run.
  int steps = 0;
  while (LessonFadeStep(&fx, 0) && steps < 1000) ++steps;
  // The step that completes the fade returns false and is not counted by the loop, hence the one
  // added: 254 counted steps and the final one make 255.
  EXPECT_EQ(steps + 1, 255);
  LessonFadeBegin(&fx, kEffectNone);
  EXPECT_TRUE(LessonEffectsComplete(fx)) << "no fade: nothing to wait for";
}

TEST(LessonEffects, MovesReachTheTargetInTheirTimeAndLoopingOnesStartOver) {
  LessonImageEffects fx;
  // The move covers 200 to the left and 150 up in 1000 ms. The path below has ten ticks, so each
  // one moves the image by 20 and 15: 300 to 280, 200 to 185.
  LessonMoveBegin(&fx, 300, 200, 100, 50, 1000, false);
  EXPECT_EQ(fx.x, 300);
  const std::pair<int32_t, int32_t> path[] = {{280, 185}, {260, 170}, {240, 155}, {220, 140}, {200, 125},
                                              {180, 110}, {160, 95},  {140, 80},  {120, 65},  {100, 50}};
  for (size_t i = 0; i < std::size(path); ++i) {
    // Completion is checked before the step, so the last pass still finds the move unfinished at
    // 120, 65. The check after the loop then sees it complete on arrival.
    EXPECT_FALSE(LessonEffectsComplete(fx)) << "tick " << i;
    LessonMoveStep(&fx, kGraphicsShowTickMs);
    EXPECT_EQ(fx.x, path[i].first) << "tick " << i;
    EXPECT_EQ(fx.y, path[i].second) << "tick " << i;
  }
  EXPECT_TRUE(LessonEffectsComplete(fx));
  LessonMoveStep(&fx, kGraphicsShowTickMs);
  EXPECT_EQ(fx.x, 100) << "it rests at the target";

  // A time of 0 (or less) arrives at the first tick instead of dividing by it.
  for (int32_t time : {0, -5}) {
    LessonMoveBegin(&fx, 10, 10, 90, 40, time, false);
    LessonMoveStep(&fx, kGraphicsShowTickMs);
    EXPECT_EQ(fx.x, 90) << time;
    EXPECT_EQ(fx.y, 40) << time;
    EXPECT_TRUE(LessonEffectsComplete(fx)) << time;
  }

  // Two steps of 100 ms use up the 200 ms: x goes 50, 100. The third step starts over and advances
  // in the same call, so x is 50 and not 0, while completion stays set. An event waiting for a
  // looping move would otherwise lose its answer again.
  LessonMoveBegin(&fx, 0, 0, 100, 0, 200, true);
  LessonMoveStep(&fx, 100);
  LessonMoveStep(&fx, 100);
  EXPECT_EQ(fx.x, 100);
  EXPECT_TRUE(LessonEffectsComplete(fx)) << "a looping move has completed once it first arrives";
  LessonMoveStep(&fx, 100);
  EXPECT_EQ(fx.x, 50) << "then starts over";
  EXPECT_TRUE(LessonEffectsComplete(fx));
}

// The window of a moving image has to hold the image at both ends of its path. With a 64 by 64
// image going from 300, 200 to 100, 50, it begins at the smaller coordinates and measures 200 + 64
// = 264 by 150 + 64 = 214.
TEST(LessonEffects, AMovingWindowSpansStartAndTargetCutToTheHost) {
  struct Case {
    int32_t x, y, toX, toY, hostW, hostH;
    LessonSpan want;
  } const cases[] = {
      {300, 200, 100, 50, 1280, 1024, {100, 50, 264, 214}},
      {100, 50, 300, 200, 1280, 1024, {100, 50, 264, 214}},  // either way round
      {300, 200, 100, 50, 320, 240, {100, 50, 220, 190}},    // cut at the host's far edges
      {-40, 10, 60, -20, 1280, 1024, {0, 0, 124, 74}},       // begins at the host's origin at the latest
  };
  for (const Case& c : cases) {
    // The cuts keep the far edge where it belongs. On a 320 by 240 host the third row leaves 320 -
    // 100 = 220 and 240 - 50 = 190. In the fourth the left edge moves from -40 to 0, but the right
    // edge stays at 60 + 64 = 124, and the lower one at 10 + 64 = 74.
    const LessonSpan s = LessonMoveSpan(c.x, c.y, c.toX, c.toY, 64, 64, c.hostW, c.hostH);
    EXPECT_EQ(s.x, c.want.x) << c.x << "," << c.y;
    EXPECT_EQ(s.y, c.want.y) << c.x << "," << c.y;
    EXPECT_EQ(s.dx, c.want.dx) << c.x << "," << c.y;
    EXPECT_EQ(s.dy, c.want.dy) << c.x << "," << c.y;
  }
}

TEST(LessonEffects, AnimationsShowEachFrameOnceOrWrapRound) {
  // The counter holds the frame the next tick will show. A tick returns that frame and moves the
  // counter on; past the last frame of a single run it returns -1, which means there is nothing
  // new to draw.
  int32_t active = 0;
  std::vector<int32_t> shown;
  for (int tick = 0; tick < 12; ++tick) shown.push_back(LessonAnimationTick(&active, 10, false));
  EXPECT_EQ(shown, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1, -1}));
  EXPECT_TRUE(LessonAnimationDone(active, 10, false));

  active = 0;
  shown.clear();
  for (int tick = 0; tick < 7; ++tick) {
    shown.push_back(LessonAnimationTick(&active, 3, true));
    // The wrap happens as the counter moves on, not when the next frame is shown: after frame 2 of
    // three the counter is already 0, so it can index the frames at any time.
    EXPECT_LT(active, 3) << "a looping animation's next frame stays within its frames";
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{0, 1, 2, 0, 1, 2, 0}));
  EXPECT_TRUE(LessonAnimationDone(0, 3, true)) << "a looping animation never holds a lesson";
  // A counter of 2 with three frames means that the last frame is still to be shown, so the run is
  // not done yet. It is done once the counter has passed it.
  active = 2;
  EXPECT_FALSE(LessonAnimationDone(active, 3, false));
  EXPECT_EQ(LessonAnimationTick(&active, 0, true), -1) << "no frames: nothing to draw";
  EXPECT_EQ(LessonAnimationFrameMs(0), kAnimationMinFrameMs) << "a 0 ms interval would spin";
  EXPECT_EQ(LessonAnimationFrameMs(50), 50);
}

TEST(LessonEffects, PixelsNearTheTransparentColourAreKeyedOut) {
  // Magenta has the same red and blue, so its value reads the same as 0xRRGGBB and as 0x00BBGGRR.
  // This table therefore tests the tolerance and not the byte order.
  const int32_t magenta = 0x00FF00FF;  // 0x00BBGGRR
  struct Case {
    uint32_t rgb;
    int32_t tolerance;
    bool near;
  } const cases[] = {
      {0xFF00FF, 0, true},   {0xFE00FF, 0, false},  {0xF008F4, 15, true},
      {0xF010F4, 15, false}, {0x000000, 255, true}, {0xFF00FF, -3, true},
  };
  // The tolerance applies to each channel by itself. 0xF008F4 differs from magenta by 15, 8 and
  // 11, all within 15, while 0xF010F4 differs by 16 in green and that one channel rules it out. A
  // tolerance of -3 still matches the exact colour.
  for (const Case& c : cases)
    EXPECT_EQ(LessonNearColour(c.rgb, magenta, c.tolerance), c.near)
        << std::hex << c.rgb << " " << c.tolerance;
  std::vector<uint32_t> pixels{0xFFFF00FF, 0xFF123456};
  // Keying out clears the alpha byte and leaves the colour bits as they were: 0xFFFF00FF becomes
  // 0x00FF00FF. A pixel that does not match stays opaque.
  LessonKeyOut(&pixels, magenta, 0);
  EXPECT_EQ(pixels, (std::vector<uint32_t>{0x00FF00FF, 0xFF123456}));
}

// --- windows

void WriteGif(const std::string& path, int w, int h, const std::vector<uint32_t>& palette,
              const std::vector<int>& frames) {
  // Frames are given as indices into the palette, one flat colour a frame. The stream is a
  // temporary that closes at the end of the statement, so the file is complete when a test opens
  // it.
  std::ofstream(path, std::ios::binary) << MediaSampleGif(w, h, palette, frames);
}

// With the default rim width of 0 no pixel meets the rim condition, and the picture is one flat
// colour.
void WriteBmp(const std::string& path, int w, int h, uint32_t rgb, uint32_t rim = 0, int rimWidth = 0) {
  QImage image(w, h, QImage::Format_RGB32);
  // QColor ignores the alpha byte of a QRgb, so a plain 0xRRGGBB constant fills the picture with
  // an opaque colour.
  image.fill(QColor(QRgb{rgb}));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x < rimWidth || y < rimWidth || x >= w - rimWidth || y >= h - rimWidth) image.setPixel(x, y, rim);
  // A failed assertion here returns from this helper alone; the calling test carries on and fails
  // later where it needs the picture.
  ASSERT_TRUE(image.save(QString::fromStdString(path), "BMP"));
}

// Differs from the colours of the pictures used here, so a pixel of this colour means that the
// host shows through at that point.
constexpr uint32_t kHostColour = 0x204060;

// Runs the overlay windows over a real host widget and reads the result back from the screen
// contents. Time is in the hands of the test: a graphic started through windows_ advances when
// LessonGraphicsTick is called for its event.
class GraphicsWindowsTest : public LessonTest {
 protected:
  void SetUp() override {
    // A fatal failure here skips the test body, but TearDown still runs; host_ is then null and
    // deleting it does nothing.
    ASSERT_TRUE(TestGui());
    host_ = new QWidget;
    host_->setAutoFillBackground(true);
    QPalette palette = host_->palette();
    palette.setColor(QPalette::Window, QColor(QRgb{kHostColour}));
    host_->setPalette(palette);
    host_->resize(640, 480);
    host_->show();
    // Fills the table of calls through which the tests and the LessonPlayer start, query, pause
    // and remove overlays. Both must use the same table, or the player would act on other windows
    // than the ones checked.
    LessonOverlayWindowsInstall(&windows_, host_);
    LessonGraphicsManualTicks(true);
  }
  void TearDown() override {
    // Overlays go before the host they lie over. The pause states are then reset, so that a test
    // that stopped between pausing and resuming does not leave the ticks of the next one doing
    // nothing.
    LessonOverlayCloseAll();
    LessonGraphicsManualTicks(false);
    LessonGraphicsPause(kKindGraphics, false);
    LessonGraphicsPause(kKindAnimation, false);
    // Widgets released with deleteLater normally wait for the event loop, which does not run here.
    // Sending the deferred deletes now destroys them while the host still exists.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete host_;
    QLPE_EventTest = {};
  }
  // Reads the host together with what lies over it. A point outside the grab gives 0xFFFFFFFF,
  // which cannot equal an expected colour, since those leave the top byte 0.
  uint32_t Pixel(int x, int y) {
    int32_t w = 0, h = 0;
    const std::vector<uint32_t> pixels = PlatformGrabHost(host_, &w, &h);
    if (x < 0 || y < 0 || x >= w || y >= h) return 0xFFFFFFFF;
    return pixels[static_cast<size_t>(y) * w + x];
  }
  LessonGraphicsView View(const QLPE_Event* e) {
    LessonGraphicsView v;
    EXPECT_TRUE(LessonGraphicsViewOf(e, &v));
    return v;
  }
  // Drags with the left button from the point in the window by the offset.
  static void Drag(QWidget* w, QPoint from, QPoint by) {
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    // The move is built by hand to carry the left button as held down while naming no button as
    // changed, which is how Qt describes a drag. The global position is taken before the window
    // has moved.
    QMouseEvent move(QEvent::MouseMove, QPointF(from + by), QPointF(w->mapToGlobal(from + by)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(w, &move);
    QTest::mouseRelease(w, Qt::LeftButton, {}, from + by);
  }

  QWidget* host_ = nullptr;
  LessonWindows windows_;
};

TEST_F(GraphicsWindowsTest, AGraphicFadesInTickByTickThenShowsItsKeyedPixels) {
  const std::string picture = Path("callout.bmp");
  WriteBmp(picture, 80, 60, 0xF0F000, 0xFF00FF, 5);  // a magenta rim round a yellow figure
  QLPE_Event* e = QLPE_EventAlloc(kKindGraphics);
  QLPE_GraphicsPart& g = QLPE_Part(e)->graphics;
  // The unary plus passes a copy of the value, so the macro does not bind a reference to the field
  // itself. Later checks of event fields do the same.
  EXPECT_EQ(+(g.showEffect), kEffectFadeIn) << "a new graphic fades in";
  TextCopy(g.file, picture);
  g.x = 100, g.y = 120;
  g.showSpeed = 100;
  g.transparent = 1, g.transparentColour = 0x00FF00FF, g.tolerance = 0;
  g.wait = 1;
  ASSERT_EQ(QLPE_StartEvent(e, windows_, nullptr), 1);
  EXPECT_EQ(View(e).alpha, 0);
  EXPECT_EQ(View(e).tickMs, kGraphicsShowTickMs);
  // The picture begins at 100, 120, so this point is 40, 30 within it: inside the yellow figure
  // and well clear of the rim.
  EXPECT_EQ(Pixel(140, 150), kHostColour) << "nothing shows before the first tick";
  EXPECT_FALSE(windows_.overlayComplete(e, true));
  for (int32_t want : {100, 200}) {
    ASSERT_TRUE(LessonGraphicsTick(e));
    EXPECT_EQ(View(e).alpha, want);
    EXPECT_FALSE(windows_.overlayComplete(e, true));
  }
  // At alpha 200 the pixel is a mixture of figure and host. The test only asks that it is neither
  // of the two, not for an exact blend.
  const uint32_t half = Pixel(140, 150);
  EXPECT_NE(half, kHostColour);
  EXPECT_NE(half, 0xF0F000u) << "part way: the figure over the host";
  ASSERT_TRUE(LessonGraphicsTick(e));
  EXPECT_EQ(View(e).alpha, 255);
  EXPECT_EQ(View(e).tickMs, 0) << "the timer stops once the fade has completed";
  EXPECT_TRUE(windows_.overlayComplete(e, true));
  EXPECT_EQ(Pixel(140, 150), 0xF0F000u);
  // Point 102, 122 is 2, 2 within the picture and so inside the rim of 5. Point 181 lies beyond
  // the right edge at 100 + 80 = 180.
  EXPECT_EQ(Pixel(102, 122), kHostColour) << "the transparent rim lets the host through";
  EXPECT_EQ(Pixel(181, 150), kHostColour) << "the window is the picture's size";
  // Stop without a fade-out: gone at once.
  EXPECT_EQ(QLPE_TerminateEvent(e, windows_), 1);
  EXPECT_FALSE(windows_.overlayShown(e));
  EXPECT_FALSE(QLPE_EventTest.underTest);
  // The overlay is looked up by its event, so the event is freed only after its window has been
  // removed.
  QLPE_EventFree(e);
}

TEST_F(GraphicsWindowsTest, AMovingGraphicCrossesItsSpanAndPausedTicksWait) {
  const std::string picture = Path("dot.bmp");
  WriteBmp(picture, 64, 64, 0x00E000);
  QLPE_Event* e = QLPE_EventAlloc(kKindGraphics);
  QLPE_GraphicsPart& g = QLPE_Part(e)->graphics;
  TextCopy(g.file, picture);
  // Without a fade the image is opaque from the start, so its pixels can be compared exactly and
  // completion depends on the move alone.
  g.showEffect = kEffectNone;
  g.move = 1, g.x = 300, g.y = 200, g.moveX = 100, g.moveY = 50, g.moveTime = 500;
  ASSERT_EQ(QLPE_StartEvent(e, windows_, nullptr), 1);
  LessonGraphicsView v = View(e);
  EXPECT_EQ(v.window.x, 100);
  EXPECT_EQ(v.window.y, 50);
  EXPECT_EQ(v.window.dx, 264);
  EXPECT_EQ(v.window.dy, 214);
  // The window stays put over the whole span and the image moves inside it. The span begins at
  // 100, so an image starting at 300 has the offset 300 - 100 = 200, which falls to 0 on arrival.
  EXPECT_EQ(v.imageX, 200) << "the image starts at its own place in the span";
  EXPECT_EQ(Pixel(310, 210), 0x00E000u);
  windows_.pauseOverlays(true);
  LessonGraphicsTick(e);
  EXPECT_EQ(View(e).imageX, 200) << "paused: the tick does nothing";
  windows_.pauseOverlays(false);
  // A time of 500 ms takes five ticks of 40 across and 30 up. The tick given while paused must not
  // count.
  for (int tick = 0; tick < 5; ++tick) LessonGraphicsTick(e);
  v = View(e);
  EXPECT_EQ(v.imageX, 0);
  EXPECT_EQ(v.imageY, 0);
  EXPECT_TRUE(windows_.overlayComplete(e, true));
  EXPECT_EQ(Pixel(110, 60), 0x00E000u);
  EXPECT_EQ(Pixel(310, 210), kHostColour);
  QLPE_TerminateEvent(e, windows_);
  QLPE_EventFree(e);
}

TEST_F(GraphicsWindowsTest, StartsThatCannotShowSayWhyAndLeaveNothingUnderTest) {
  const std::string junk = Path("junk.gif");
  std::ofstream(junk) << "not an image";
  const std::pair<std::string, std::string> cases[] = {
      {"", kMsgNoImage},
      {Path("missing.gif"), "Unable to open " + Path("missing.gif") + " file"},
      {junk, kMsgCantLoadImage},
  };
  for (int kind : {kKindGraphics, kKindAnimation}) {
    for (const auto& [file, message] : cases) {
      QLPE_Event* e = QLPE_EventAlloc(kind);
      TextCopy(kind == kKindGraphics ? QLPE_Part(e)->graphics.file : QLPE_Part(e)->animation.file, file);
      EXPECT_EQ(QLPE_StartEvent(e, windows_, nullptr), 0) << file;
      EXPECT_FALSE(QLPE_EventTest.underTest);
      // Comparing the whole list asks for exactly one message. It is cleared afterwards because
      // the next case would otherwise find this text in front of its own.
      EXPECT_EQ(messages_.Texts(), std::vector<std::string>{message}) << kind;
      messages_.Clear();
      EXPECT_TRUE(windows_.overlayComplete(e, true)) << "nothing shown: nothing to wait for";
      QLPE_EventFree(e);
    }
  }
}

TEST_F(GraphicsWindowsTest, AnAnimationPlaysItsFramesOnceOrLoops) {
  const std::string gif = Path("blink.gif");
  const std::vector<uint32_t> palette{0xE00000, 0x00E000, 0x0000E0};
  WriteGif(gif, 20, 10, palette, {0, 1, 2});
  for (int loop : {0, 1}) {
    SCOPED_TRACE(loop ? "looping" : "once");
    QLPE_Event* e = QLPE_EventAlloc(kKindAnimation);
    QLPE_AnimationPart& a = QLPE_Part(e)->animation;
    EXPECT_EQ(+(a.frameTime), 50);
    TextCopy(a.file, gif);
    a.x = 40, a.y = 30, a.loop = loop, a.wait = 1;
    a.frameTime = 0;
    ASSERT_EQ(QLPE_StartEvent(e, windows_, nullptr), 1);
    EXPECT_EQ(View(e).frameCount, 3);
    EXPECT_EQ(View(e).tickMs, kAnimationMinFrameMs);
    // Before the first tick a single run still has frames to show, while a looping one already
    // counts as complete. A looping animation with its wait flag set thus does not hold the lesson
    // for ever.
    EXPECT_EQ(windows_.overlayComplete(e, true), loop == 1);
    for (int tick = 0; tick < 4; ++tick) {
      LessonGraphicsTick(e);
      // In a lesson the first tick shows frame 0, so tick and frame agree. The loop's fourth tick
      // returns to frame 0, since 3 % 3 is 0.
      EXPECT_EQ(Pixel(45, 35), palette[static_cast<size_t>(tick % 3)]) << "tick " << tick;
      if (tick == 1) {
        windows_.pauseOverlays(true);
        LessonGraphicsTick(e);
        EXPECT_EQ(View(e).frame, 1) << "paused: the frame stays";
        windows_.pauseOverlays(false);
      }
      if (!loop && tick == 2) {
        EXPECT_TRUE(windows_.overlayComplete(e, true)) << "the last frame has shown";
        // One tick beyond the end must change nothing but leave the timer stopped. The loop is
        // left here because the colour expected at the fourth tick holds for a looping run alone.
        LessonGraphicsTick(e);
        EXPECT_EQ(View(e).frame, 2) << "it stays on its last frame";
        EXPECT_EQ(View(e).tickMs, 0);
        break;
      }
    }
    EXPECT_EQ(QLPE_TerminateEvent(e, windows_), 1);
    EXPECT_FALSE(windows_.overlayShown(e));
    QLPE_EventFree(e);
  }
}

TEST_F(GraphicsWindowsTest, ATerminateWaitsForAGraphicToFadeOut) {
  const std::string picture = Path("sign.bmp");
  WriteBmp(picture, 40, 40, 0xE0E0E0);
  for (int hide : {kEffectFadeOut, kEffectNone}) {
    SCOPED_TRACE(hide ? "fade out" : "no effect");
    QLPE_Lesson lesson{};
    NewLesson(&lesson);
    QLPE_Segment* s = LessonPtr(lesson.firstSegment);
    QLPE_Event* g = QLPE_EventAlloc(kKindGraphics);
    QLPE_GraphicsPart& gp = QLPE_Part(g)->graphics;
    TextCopy(gp.file, picture);
    // Fading out at 128 takes two ticks: 255 to 127, and then to 0, as the fade stops at the end
    // of its range.
    gp.showEffect = kEffectNone, gp.hideEffect = hide, gp.hideSpeed = 128;
    QLPE_SegmentAppendEvent(s, g);
    QLPE_Event* stop = QLPE_EventAlloc(kKindTerminate);
    QLPE_Part(stop)->terminate.eventNumber = g->eventNumber;
    QLPE_SegmentAppendEvent(s, stop);
    // A pause far longer than the test keeps the lesson from running out of events while the
    // windows are being checked.
    QLPE_Event* hold = QLPE_EventAlloc(kKindPause);
    QLPE_Part(hold)->pause.milliseconds = 1000000;
    QLPE_SegmentAppendEvent(s, hold);
    LessonPlayer player;
    player.windows = windows_;
    ASSERT_TRUE(player.StartLesson(&lesson));
    // Steps until the Terminate is the current event but has not acted yet. The limit of 10 keeps
    // a player that never gets there from looping for ever, and the assertion below reports it.
    for (int n = 0; n < 10 && player.CurrentRun()->event != stop; ++n) player.Step();
    ASSERT_EQ(player.CurrentRun()->event, stop);
    EXPECT_TRUE(windows_.overlayShown(g));
    player.Step();  // the Terminate begins the removal
    if (hide == kEffectNone) {
      EXPECT_FALSE(windows_.overlayShown(g)) << "gone at once";
      EXPECT_TRUE(player.CurrentRun()->done) << "and the Terminate ends in the same frame";
    } else {
      EXPECT_TRUE(windows_.overlayShown(g));
      EXPECT_TRUE(View(g).removing);
      EXPECT_EQ(View(g).tickMs, kGraphicsHideTickMs);
      // Stepping the player does not advance the fade, which moves by graphics ticks alone here.
      // The Terminate therefore stays current however often the player steps, until the two ticks
      // below have removed the window.
      player.Step();
      EXPECT_EQ(player.CurrentRun()->event, stop) << "the Terminate waits for the fade";
      LessonGraphicsTick(g);
      EXPECT_EQ(View(g).alpha, 127);
      LessonGraphicsTick(g);
      EXPECT_FALSE(windows_.overlayShown(g)) << "faded out, the window goes";
      player.Step();
      EXPECT_TRUE(player.CurrentRun()->done);
    }
    player.EndLesson();
  }
}

TEST_F(GraphicsWindowsTest, AWaitingGraphicAndAPauseWaitingForItHoldTheLessonUntilItHasAppeared) {
  const std::string picture = Path("sign.bmp");
  WriteBmp(picture, 40, 40, 0xE0E0E0);
  for (bool byPause : {false, true}) {
    SCOPED_TRACE(byPause ? "a Pause waits for it" : "its own wait flag");
    QLPE_Lesson lesson{};
    NewLesson(&lesson);
    QLPE_Segment* s = LessonPtr(lesson.firstSegment);
    QLPE_Event* g = QLPE_EventAlloc(kKindGraphics);
    QLPE_GraphicsPart& gp = QLPE_Part(g)->graphics;
    TextCopy(gp.file, picture);
    // Fading in at 128 takes two ticks: 0 to 128, and then to 255, as 256 is held back. That gives
    // one state half way and one complete.
    gp.showEffect = kEffectFadeIn, gp.showSpeed = 128;
    gp.wait = byPause ? 0 : 1;
    QLPE_SegmentAppendEvent(s, g);
    // The event expected to hold the lesson: the graphic itself, or the Pause that names it. In
    // the second case the graphic's own flag is 0, so the Pause alone can cause the wait.
    QLPE_Event* waiting = g;
    if (byPause) {
      waiting = QLPE_EventAlloc(kKindPause);
      QLPE_Part(waiting)->pause.waitForEvent = 1;
      QLPE_Part(waiting)->pause.eventId = g->eventNumber;
      QLPE_SegmentAppendEvent(s, waiting);
    }
    QLPE_Event* after = QLPE_EventAlloc(kKindPause);
    QLPE_Part(after)->pause.milliseconds = 1000000;
    QLPE_SegmentAppendEvent(s, after);
    LessonPlayer player;
    player.windows = windows_;
    ASSERT_TRUE(player.StartLesson(&lesson));
    for (int n = 0; n < 10 && player.CurrentRun()->event != waiting; ++n) player.Step();
    // Four further steps show that the player is really held here and was not just passing through
    // this event.
    for (int n = 0; n < 4; ++n) player.Step();
    EXPECT_EQ(player.CurrentRun()->event, waiting) << "held while the image fades in";
    EXPECT_FALSE(player.CurrentRun()->done);
    LessonGraphicsTick(g);
    player.Step();
    EXPECT_FALSE(player.CurrentRun()->done) << "half way";
    LessonGraphicsTick(g);
    player.Step();
    EXPECT_TRUE(player.CurrentRun()->done) << "it has appeared";
    // Finishing and moving on take separate steps: the step above marks the event done, and this
    // one makes the next event current.
    player.Step();
    EXPECT_EQ(player.CurrentRun()->event, after);
    EXPECT_TRUE(windows_.overlayShown(g)) << "the image stays";
    player.EndLesson();
  }
}

TEST_F(GraphicsWindowsTest, EditWindowsPlaceAGraphicAndATimerAndTheirDragsReachTheDialog) {
  const std::string picture = Path("sign.bmp");
  WriteBmp(picture, 90, 70, 0xE0E0E0);
  QLPE_Engine.host.captionHeight = 22;
  // Static, so that the lambda needs no capture and converts to a plain function pointer. The
  // initialiser runs once per process, hence the assignment that resets the count when the test is
  // repeated.
  static int moved = 0;
  moved = 0;
  const auto count = [](void*) { ++moved; };

  QLPE_EventUnion graphic{};
  TextCopy(graphic.graphics.file, picture);
  void* window = LessonOverlayEditOpen(kKindGraphics, &graphic, count, nullptr);
  ASSERT_NE(window, nullptr);
  auto* w = static_cast<QWidget*>(window);
  EXPECT_EQ(+(graphic.graphics.y), 22) << "the corner moves below a caption strip";
  EXPECT_EQ(w->geometry(), QRect(0, 22, 90, 70)) << "at the picture's own size";
  Drag(w, QPoint(40, 30), QPoint(10, 5));
  EXPECT_EQ(+(graphic.graphics.x), 10) << "moving the window by 10 moves X by 10";
  EXPECT_EQ(+(graphic.graphics.y), 27);
  // A stored size of 0 stands for the picture's natural size. Dragging the window must not write
  // 90 by 70 here, or the graphic would no longer follow its picture.
  EXPECT_EQ(+(graphic.graphics.dx), 0) << "a move keeps the natural size";
  EXPECT_GE(moved, 2);
  LessonOverlayEditClose(window);

  // The timer's position window has no clock: it shows the target time.
  QLPE_EventUnion timer{};
  timer.timer.seconds = 3700;
  window = LessonOverlayEditOpen(kKindTimer, &timer, count, nullptr);
  ASSERT_NE(window, nullptr);
  w = static_cast<QWidget*>(window);
  int32_t naturalW = 0, naturalH = 0;
  LessonTimerNaturalSize(timer.timer, &naturalW, &naturalH);
  EXPECT_EQ(w->geometry(), QRect(0, 22, naturalW, naturalH));
  // Grabbing the last column at half height takes the right edge and no corner, so the drag
  // changes the width alone. The timer began without a stored size; sizing it writes both, the
  // natural height included.
  Drag(w, QPoint(w->width() - 1, naturalH / 2), QPoint(30, 0));
  EXPECT_EQ(+(timer.timer.dx), naturalW + 30) << "its right edge sizes it";
  EXPECT_EQ(+(timer.timer.dy), naturalH);
  EXPECT_EQ(+(timer.timer.seconds), 3700);
  LessonOverlayEditClose(window);

  // A sized timer opens exactly at its stored place and size.
  timer.timer.x = 200, timer.timer.y = 0, timer.timer.dx = 120, timer.timer.dy = 40;
  window = LessonOverlayEditOpen(kKindTimer, &timer, count, nullptr);
  ASSERT_NE(window, nullptr);
  // The caption height is still 22, yet y stays 0: a timer with a stored size is not moved below
  // the caption strip.
  EXPECT_EQ(static_cast<QWidget*>(window)->geometry(), QRect(200, 0, 120, 40));
  LessonOverlayEditClose(window);
  QLPE_Engine.host.captionHeight = 0;
}

TEST_F(GraphicsWindowsTest, AnAnimationPlaysInItsEditWindowAsItWillInTheLesson) {
  const std::string gif = Path("blink.gif");
  const std::vector<uint32_t> palette{0xE00000, 0x00E000, 0x0000E0};
  WriteGif(gif, 20, 10, palette, {0, 1, 2});
  QLPE_EventUnion u{};
  QLPE_AnimationPart& a = u.animation;
  TextCopy(a.file, gif);
  a.x = 40, a.y = 30;

  // Its own timer plays it at the time between frames.
  a.frameTime = 0;  // held to the shortest interval
  void* window = LessonOverlayEditOpen(kKindAnimation, &u, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Pixel(45, 35), palette[0]) << "it opens on its first frame";
  // Waits with the event loop running, so the window's own timer can fire. It asks only that the
  // first frame has gone, because the frame reached by then depends on timing.
  EXPECT_TRUE(QTest::qWaitFor([&] { return Pixel(45, 35) != palette[0]; }, kTestGuiWaitMs))
      << "the frames move on";
  LessonOverlayEditClose(window);

  // Tick by tick: once round resting on the last frame, or round and round.
  a.frameTime = 60000;  // the test gives every tick
  // An edit window opens already showing frame 0, so its first tick brings frame 1, whereas in a
  // lesson the first tick shows frame 0.
  const struct {
    int loop;
    std::vector<int> frames;  // after each tick
  } cases[] = {{0, {1, 2, 2, 2}}, {1, {1, 2, 0, 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.loop ? "looping" : "once");
    a.loop = c.loop;
    window = LessonOverlayEditOpen(kKindAnimation, &u, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Pixel(45, 35), palette[0]);
    for (size_t tick = 0; tick < c.frames.size(); ++tick) {
      // In a single run ticks 0 and 1 bring frames 1 and 2, tick 2 rests on frame 2 and still
      // returns true, and tick 3 returns false.
      EXPECT_EQ(LessonOverlayEditTick(window), c.loop || tick < 3) << "a single run stops its timer";
      EXPECT_EQ(Pixel(45, 35), palette[static_cast<size_t>(c.frames[tick])]) << "tick " << tick;
    }
    LessonOverlayEditClose(window);
  }

  // Placing it keeps the frame it has reached.
  a.loop = 1;
  window = LessonOverlayEditOpen(kKindAnimation, &u, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  LessonOverlayEditTick(window);
  // The drag takes the window from 40, 30 to 140, 80, so 145, 85 is the same point of the picture
  // as 45, 35 before. It must still show frame 1, and the next tick goes on to frame 2.
  Drag(static_cast<QWidget*>(window), QPoint(5, 5), QPoint(100, 50));
  EXPECT_EQ(+(a.x), 140);
  EXPECT_EQ(Pixel(145, 85), palette[1]);
  LessonOverlayEditTick(window);
  EXPECT_EQ(Pixel(145, 85), palette[2]);
  LessonOverlayEditClose(window);
}

// --- the dialogs' preview

class GraphicsDialogsTest : public LessonTest {
 protected:
  void SetUp() override { ASSERT_TRUE(TestGui()); }
  void TearDown() override {
    QLPE_EventTest = {};
    QLPE_Engine.defaults = LessonEventDefaults{};  // an Animation's OK keeps its choices for new ones
  }
  // The colour (0xRRGGBB) at the preview's top-left; kNothing when it shows nothing.
  static constexpr uint32_t kNothing = 0xFFFFFFFF;
  // Dropping the alpha byte keeps a real colour, white included, apart from kNothing, whose top
  // byte is set.
  static uint32_t Shown(ScriptedDialog& d) {
    const std::optional<PlatformArgbImage>& p = d.pictures[1031];
    return p && !p->pixels.empty() ? p->pixels[0] & 0xFFFFFF : kNothing;
  }

  ScriptedDialogs dialogs_;
  LessonDialogContext context_;
};

TEST_F(GraphicsDialogsTest, TheAnimationPreviewShowsTheFrameAskedForAndFollowsTheFile) {
  const std::vector<uint32_t> palette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
  const std::string four = Path("four.gif"), two = Path("two.gif");
  WriteGif(four, 8, 6, palette, {0, 1, 2, 3});
  WriteGif(two, 8, 6, palette, {3, 2});
  QLPE_Event* e = QLPE_EventAlloc(kKindAnimation);
  TextCopy(QLPE_Part(e)->animation.file, four);
  // The script is queued first and runs inside the LessonEventDialog call below, which is why it
  // may capture locals by reference. It has to end by pressing a button: 2 makes the call return
  // false, 1 makes it return true.
  g_script.push_back([&](ScriptedDialog& d) {
    EXPECT_EQ(d.ItemText(11103), "1");
    EXPECT_EQ(d.ItemText(1063), "4");
    EXPECT_EQ(d.spinRanges[11103], std::make_pair(1, 4));
    EXPECT_EQ(Shown(d), 0xFF0000u);
    // Frame# n shows frame n - 1; numbers past either end show the end frame.
    const struct {
      const char* typed;
      uint32_t colour;
    } cases[] = {{"3", 0x0000FF}, {"4", 0xFFFF00}, {"9", 0xFFFF00}, {"0", 0xFF0000}, {"x", 0xFF0000}};
    // Numbers are held to 1 to 4: 9 shows the fourth frame and 0 the first. Text that is no number
    // shows the first frame too.
    for (const auto& c : cases) {
      d.Type(11103, c.typed);
      EXPECT_EQ(Shown(d), c.colour) << "Frame# " << c.typed;
    }
    // Frame 2 is green in the first file and blue in the second, so the colour proves that the
    // number was kept and the new file was read.
    d.Type(11103, "2");
    d.Type(1022, two);
    EXPECT_EQ(d.ItemText(1063), "2") << "the frames of the file named now";
    EXPECT_EQ(d.spinRanges[11103], std::make_pair(1, 2));
    EXPECT_EQ(Shown(d), 0x0000FFu) << "the second frame of the new file";
    d.Type(1022, Path("missing.gif"));
    EXPECT_EQ(d.ItemText(1063), "0");
    EXPECT_EQ(Shown(d), kNothing);
    d.Press(2);
  });
  EXPECT_FALSE(LessonEventDialog(e, &context_, false));
  // The first dialog was left with button 2, so the event still names the file with four frames;
  // its first frame is red.
  g_script.push_back([&](ScriptedDialog& d) {
    EXPECT_EQ(d.ItemText(11103), "1") << "each opening starts at the first frame";
    EXPECT_EQ(Shown(d), 0xFF0000u);
    d.Press(2);
  });
  EXPECT_FALSE(LessonEventDialog(e, &context_, false));
  QLPE_EventFree(e);
}

TEST_F(GraphicsDialogsTest, TheTransparentColourIsPickedOnThePreview) {
  const std::string picture = Path("sign.bmp");
  WriteBmp(picture, 40, 30, 0x336699);
  for (int kind : {kKindGraphics, kKindAnimation}) {
    QLPE_Event* e = QLPE_EventAlloc(kind);
    g_script.push_back([&](ScriptedDialog& d) {
      EXPECT_EQ(Shown(d), kNothing) << kind;
      d.Type(1022, picture);
      ASSERT_TRUE(d.pictures[1031].has_value()) << kind;
      EXPECT_EQ(d.pictures[1031]->width, 40);
      EXPECT_EQ(Shown(d), 0x336699u) << "the file as it is, before any transparency";
      d.Check(105, true);
      d.Press(1023);
      EXPECT_EQ(d.picking, 1031) << "the colour is picked on the preview";
      // The picked colour is in 0x00BBGGRR order: the picture's 0x336699 has red 33, green 66 and
      // blue 99, which gives 0x996633. The script supplies the value itself, so the test covers
      // its way from the pick to the swatch and into the event.
      d.PickAt(0x996633);
      EXPECT_EQ(d.colours[1024], 0x996633u) << "the swatch shows the colour picked";
      d.Press(1);
    });
    ASSERT_TRUE(LessonEventDialog(e, &context_, false)) << kind;
    const QLPE_EventUnion& u = *QLPE_Part(e);
    const int32_t colour =
        kind == kKindGraphics ? +u.graphics.transparentColour : +u.animation.transparentColour;
    EXPECT_EQ(colour, 0x996633) << kind;
    QLPE_EventFree(e);
  }
}

}  // namespace
