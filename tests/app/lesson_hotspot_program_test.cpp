// A Hotspot event in the running trainer: while the lesson waits, the
// pointer over the hotspot's square brings its outline and its graphic (the
// attached Graphics event's picture) over the lesson window, and moving
// away takes both away.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QColor>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bundled_panel.h"
#include "exec/cxeq.h"
#include "exec/fixed_text.h"
#include "exec/main_window.h"
#include "lesson/clpn.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_hotspot.h"
#include "lesson/lesson_model.h"
#include "platform/lesson_overlays.h"
#include "support/message_capture.h"

namespace {

// A script object runs once per frame inside the trainer, starts a lesson built in memory, moves
// the pointer on and off the hotspot at fixed frames and stores what it saw in its fields. The
// test creates it before RunTheTrainer and judges the fields after that call returns. The lesson
// is a member and the script keeps a pointer to its graphic, so the object has to outlive the run.
class HotspotTrainee : public CXEQ {
 public:
  HotspotTrainee() : CXEQ("HotspotTrainee", nullptr, XEQ_RATE_EVERY_FRAME, 0) {}

  int Run(int kind, double) override {
    if (kind != XEQ_RUN) return 1;
    // frames goes up first, so f is 0 when frames reaches 40; the negative values before that
    // match no step.
    const int f = ++frames - kStart;
    auto* host = static_cast<QWidget*>(XEQMainWindow);
    if (f == 0) {
      // The picture lies in the lesson scratch folder, where lessons may read.
      picture = (std::filesystem::path(QLPE_Engine.scratchFolder) / "hotspot_sign.bmp").string();
      QImage sign(80, 60, QImage::Format_RGB32);
      sign.fill(QColor(0, 200, 0));
      pictureSaved = sign.save(QString::fromStdString(picture), "BMP");
      // The pointer is parked outside the square before the lesson starts, so the look at frame 6
      // does not depend on where it lay.
      QCursor::setPos(host->mapToGlobal(QPoint(20, 600)));
      QLPE_LessonNew(&lesson);
      QLPE_Event* spot = QLPE_EventAlloc(kKindHotspot);
      QLPE_HotspotPart& h = QLPE_Part(spot)->hotspot;
      h.type = kHotspotRectangle;
      h.pointCount = 4;
      const QLPE_HotspotPoint square[] = {{100, 100}, {300, 100}, {300, 250}, {100, 250}};
      for (int i = 0; i < 4; ++i) LessonPtr(h.points)[i] = square[i];
      h.highlightType = kHotspotOutline | kHotspotGraphic;
      h.highlightWidth = 3;
      h.highlightColour = 0x0000FF;
      graphic = QLPE_EventAlloc(kKindGraphics);
      QLPE_GraphicsPart& g = QLPE_Part(graphic)->graphics;
      TextCopy(g.file, picture.c_str());
      // The picture starts at x 320, right of the square's edge at 300, so it does not cover the
      // hotspot.
      g.x = 320, g.y = 100;
      g.showEffect = g.hideEffect = 0;
      // The graphic is linked through the hotspot alone and never appended to the segment, so the
      // lesson does not play it as a step of its own.
      h.graphics = LessonRef(graphic);
      QLPE_SegmentAppendEvent(LessonPtr(lesson.firstSegment), spot);
      QLPE_Event* pause = QLPE_EventAlloc(kKindPause);
      QLPE_Part(pause)->pause.milliseconds = 60000;
      QLPE_SegmentAppendEvent(LessonPtr(lesson.firstSegment), pause);
      CLPN* clpn = CLPN::Instance();
      started = clpn && clpn->player.StartLesson(&lesson);
    }
    LessonWindows* windows = CLPN::Instance() ? &CLPN::Instance()->player.windows : nullptr;
    // A missing player or an unset overlayShown reads as not shown.
    auto graphicShown = [&] { return windows && windows->overlayShown && windows->overlayShown(graphic); };
    if (f == 6) {
      beforeOver = graphicShown();
      QCursor::setPos(host->mapToGlobal(QPoint(200, 170)));
    }
    // Six frames pass between moving the pointer and looking, which gives the trainer time to
    // react.
    if (f == 12) {
      shownOver = graphicShown();
      outlinesOver = PlatformHotspotOutlineCount();
      over = host->grab().toImage();
      if (const char* out = std::getenv("TARVEN_HOTSPOT_SCREENSHOT"))
        QGuiApplication::primaryScreen()->grabWindow(0).save(out);
      QCursor::setPos(host->mapToGlobal(QPoint(20, 600)));
    }
    if (f == 18) {
      shownAway = graphicShown();
      outlinesAway = PlatformHotspotOutlineCount();
      std::filesystem::remove(picture);
      QCoreApplication::postEvent(host, new QCloseEvent);
    }
    return 1;
  }

  static constexpr int kStart = 40;
  std::string picture;
  int frames = 0, outlinesOver = -1, outlinesAway = -1;
  // The flags start opposite to what the test expects, and the counts at -1, so a step that never
  // ran fails the test.
  bool pictureSaved = false, started = false, beforeOver = true, shownOver = false, shownAway = true;
  QLPE_Lesson lesson{};
  QLPE_Event* graphic = nullptr;
  QImage over;
};

TEST(HotspotInTheTrainer, ThePointerOverTheHotspotShowsItsOutlineAndGraphicAndLeavingHidesThem) {
  HotspotTrainee trainee;
  MessageCapture boxes(IDYES, /*withMainWindow=*/false);
  EXPECT_EQ(bundled::RunTheTrainer(), 0);
  ASSERT_TRUE(trainee.pictureSaved);
  ASSERT_TRUE(trainee.started);
  EXPECT_FALSE(trainee.beforeOver) << "the graphic showed before the pointer came";
  EXPECT_TRUE(trainee.shownOver) << "no graphic with the pointer over the hotspot";
  EXPECT_EQ(trainee.outlinesOver, 1);
  ASSERT_FALSE(trainee.over.isNull());
  // The 80 by 60 picture at 320,100 has its middle at 360,130; its fill of 0,200,0 passes both
  // limits.
  const QColor inGraphic = trainee.over.pixelColor(360, 130);
  EXPECT_TRUE(inGraphic.green() > 150 && inGraphic.red() < 60) << "the picture is not on the lesson window";
  EXPECT_FALSE(trainee.shownAway) << "the graphic stayed after the pointer left";
  EXPECT_EQ(trainee.outlinesAway, 0);
}

}  // namespace
