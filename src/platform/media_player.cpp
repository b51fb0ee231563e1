/*
 * Plays sound and video files through Qt Multimedia; a build without it answers null to both. Each
 * start chooses the backend, checks what it needs (an audio device for a sound, a GUI and a host
 * for a video), waits in a local event loop for the file to load and then plays. Video frames
 * arrive at a sink, become pictures on the CPU and are painted by a child widget of the host. The
 * playback object owns the player but not the widget, which may go first with its host.
 */
#include "platform/media_player.h"

#include <cstdlib>
#include <cstring>
#include <set>

#include <QApplication>

#if TARVEN_HAVE_MULTIMEDIA
#include <QAudioDevice>
#include <QAudioOutput>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPainter>
#include <QPointer>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>
#include <QWidget>
#endif

namespace {

// The backend that decodes WAV, MP3 and AVI on this system; another one may
// be chosen through the toolkit's own variable.
constexpr const char* kMediaBackendVariable = "QT_MEDIA_BACKEND";
constexpr const char* kMediaBackend = "ffmpeg";

}  // namespace

void PlatformMediaSelectBackend() {
  static bool chosen = false;
  if (chosen) return;
  chosen = true;
  // A value already in the environment wins. Qt reads the variable when it first loads a backend,
  // so setting it later would change nothing.
  if (qEnvironmentVariableIsEmpty(kMediaBackendVariable)) qputenv(kMediaBackendVariable, kMediaBackend);
}

#if !TARVEN_HAVE_MULTIMEDIA

std::unique_ptr<PlatformPlayback> PlatformPlaySound(const std::string&) { return nullptr; }
std::unique_ptr<PlatformPlayback> PlatformPlayVideo(const std::string&, void*, const PlatformRect&, bool) {
  return nullptr;
}
void PlatformVideoRaiseAll() {}

#else

namespace {

// How long a start waits for the player to have read the file.
constexpr int kLoadWaitMs = 3000;
// Height of the play bar of a video with controls; width of its frame.
constexpr int kBarHeight = 26;
constexpr int kFrame = 2;

// A core application without widgets does not count, since creating a QWidget under one aborts the
// program.
bool HaveGui() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

bool Failed(const QMediaPlayer& p) {
  return p.error() != QMediaPlayer::NoError || p.mediaStatus() == QMediaPlayer::InvalidMedia;
}

// Sets the source and waits (without taking user input) until the player has
// read it; true when it can play.
bool Load(QMediaPlayer* player, const std::string& path) {
  const QString file = QString::fromLocal8Bit(path.c_str());
  // A missing file or a directory fails here at once, without entering the wait below.
  if (!QFileInfo(file).isFile()) return false;
  player->setSource(QUrl::fromLocalFile(file));
  // The status may already have moved on inside setSource; waiting then could sit out the whole
  // timeout for a signal that has gone by.
  if (player->mediaStatus() == QMediaPlayer::LoadingMedia && !Failed(*player)) {
    QEventLoop loop;
    QTimer::singleShot(kLoadWaitMs, &loop, &QEventLoop::quit);
    // A status change, an error or the timer ends the wait. Which one it was is not kept, so the
    // state is read afresh afterwards.
    QObject::connect(player, &QMediaPlayer::mediaStatusChanged, &loop, &QEventLoop::quit);
    QObject::connect(player, &QMediaPlayer::errorOccurred, &loop, &QEventLoop::quit);
    // Timers and paint events still run in here, so other code of the program may be entered
    // before Load returns; clicks and keys stay queued.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  // A file still loading when the time is up counts as one that cannot play.
  const QMediaPlayer::MediaStatus status = player->mediaStatus();
  return !Failed(*player) && status != QMediaPlayer::NoMedia && status != QMediaPlayer::LoadingMedia;
}

// The decoder's audio thread fails on a system without sound output: sound
// is only asked for when there is a device.
bool HaveAudioDevice() { return !QMediaDevices::audioOutputs().isEmpty(); }

class Playback : public PlatformPlayback {
 public:
  Playback() {
    if (HaveAudioDevice()) m_player.setAudioOutput(&m_output);
  }
  void Pause() override { m_player.pause(); }
  void Resume() override {
    // Only a paused player goes on: play() after the end would start the file over.
    if (m_player.playbackState() == QMediaPlayer::PausedState) m_player.play();
  }
  bool Finished() const override {
    return Failed(m_player) || m_player.mediaStatus() == QMediaPlayer::EndOfMedia;
  }
  bool Start(const std::string& path) {
    if (!Load(&m_player, path)) return false;
    m_player.play();
    // Catches an error that play() raises at once; a later one shows through Finished().
    return !Failed(m_player);
  }
  QMediaPlayer* Player() { return &m_player; }

 private:
  // Declared before the player, so it is destroyed after it: the player does not own its output
  // and must not outlive it.
  QAudioOutput m_output;
  QMediaPlayer m_player;
};

// Bright luma can leave the range: 255 with neutral chroma gives (298 * 239 + 128) >> 8 = 278,
// which is cut to 255.
int Clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// A decoded frame as a picture. Converted here rather than by the toolkit,
// which renders the YUV formats through the GPU (software GL here).
QImage FrameImage(QVideoFrame frame) {
  if (!frame.isValid() || !frame.map(QVideoFrame::ReadOnly)) return {};
  const QVideoFrameFormat::PixelFormat format = frame.pixelFormat();
  const int w = frame.width(), h = frame.height();
  QImage out;
  QImage::Format direct = QVideoFrameFormat::imageFormatFromPixelFormat(format);
  // Video pictures are opaque: a fourth byte left 0 by the file is no alpha.
  if (direct == QImage::Format_ARGB32) direct = QImage::Format_RGB32;
  if (direct == QImage::Format_RGBA8888) direct = QImage::Format_RGBX8888;
  const bool planar = format == QVideoFrameFormat::Format_YUV420P || format == QVideoFrameFormat::Format_YV12;
  const bool nv12 = format == QVideoFrameFormat::Format_NV12;
  if (direct != QImage::Format_Invalid) {
    // Rows may run upwards (a negative stride, from bottom-up files); a
    // frame whose rows are shorter than its format says is not read.
    const int stride = frame.bytesPerLine(0);
    // The bytes of pixels in a row, without padding: 640 pixels of 32 bits make 2560, and the
    // stride may be larger.
    const int rowBytes = w * QImage::toPixelFormat(direct).bitsPerPixel() / 8;
    if (std::abs(stride) >= rowBytes && std::abs(frame.mappedBytes(0)) >= std::abs(stride) * h) {
      out = QImage(w, h, direct);
      // Copied row by row because the two strides may differ; bits(0) is taken as the top row, and
      // a negative stride steps backwards from it.
      for (int y = 0; y < h; ++y) std::memcpy(out.scanLine(y), frame.bits(0) + y * stride, rowBytes);
    }
  } else if (planar || nv12) {
    // Studio-range BT.601, the decoders' default for such frames.
    out = QImage(w, h, QImage::Format_RGB32);
    const uchar* yPlane = frame.bits(0);
    // YV12 stores V before U, so U is plane 2 and V is plane 3 - 2 = 1; YUV420P has them the other
    // way round.
    const int uPlaneIndex = format == QVideoFrameFormat::Format_YV12 ? 2 : 1;
    for (int y = 0; y < h; ++y) {
      auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
      const uchar* yRow = yPlane + y * frame.bytesPerLine(0);
      for (int x = 0; x < w; ++x) {
        int u = 0, v = 0;
        if (nv12) {
          // One chroma pair serves a block of 2 by 2 pixels: (6, 4) and (7, 5) both read row 2,
          // bytes 6 and 7.
          const uchar* uv = frame.bits(1) + (y / 2) * frame.bytesPerLine(1) + (x / 2) * 2;
          u = uv[0], v = uv[1];
        } else {
          u = frame.bits(uPlaneIndex)[(y / 2) * frame.bytesPerLine(uPlaneIndex) + x / 2];
          v = frame.bits(3 - uPlaneIndex)[(y / 2) * frame.bytesPerLine(3 - uPlaneIndex) + x / 2];
        }
        // Fixed point with factors scaled by 256; adding 128 before the shift rounds. With neutral
        // chroma, luma 16 gives 0 and luma 235 gives (298 * 219 + 128) >> 8 = 255.
        const int c = 298 * (yRow[x] - 16), d = u - 128, e = v - 128;
        line[x] = qRgb(Clamp255((c + 409 * e + 128) >> 8), Clamp255((c - 100 * d - 208 * e + 128) >> 8),
                       Clamp255((c + 516 * d + 128) >> 8));
      }
    }
  }
  frame.unmap();
  return out;
}

// The video windows alive now: the constructor enters each one and the destructor takes it out, so
// no pointer here outlives its window.
std::set<QWidget*>& VideoWindows() {
  static std::set<QWidget*> windows;
  return windows;
}

// The window a video plays in: the newest frame drawn over the client area,
// with an optional frame and play bar.
class VideoWindow : public QWidget {
 public:
  VideoWindow(QWidget* host, QMediaPlayer* player, bool controls) : QWidget(host), m_controls(controls) {
    VideoWindows().insert(this);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Tells Qt not to clear the background first, so paintEvent has to cover the whole widget
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    // With the window as context, the connection ends with it and the picture is replaced in the
    // window's own thread. Only the client area is repainted, not the bar.
    QObject::connect(&m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
      m_frame = FrameImage(frame);
      update(Client());
    });
    player->setVideoSink(&m_sink);
    // Without controls the button and slider stay null; m_controls guards their use in Place.
    if (!controls) return;
    m_play = new QToolButton(this);
    m_play->setFocusPolicy(Qt::NoFocus);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setFocusPolicy(Qt::NoFocus);
    QObject::connect(m_play, &QToolButton::clicked, this, [player] {
      if (player->playbackState() == QMediaPlayer::PlayingState) {
        player->pause();
      } else {
        player->play();
      }
    });
    QObject::connect(
        player, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState s) {
          m_play->setIcon(style()->standardIcon(s == QMediaPlayer::PlayingState ? QStyle::SP_MediaPause
                                                                                : QStyle::SP_MediaPlay));
        });
    QObject::connect(player, &QMediaPlayer::durationChanged, m_slider,
                     [this](qint64 ms) { m_slider->setRange(0, static_cast<int>(ms)); });
    // While the user drags the handle it is left alone, or playback would pull it away from the
    // mouse.
    QObject::connect(player, &QMediaPlayer::positionChanged, m_slider, [this](qint64 ms) {
      if (!m_slider->isSliderDown()) m_slider->setValue(static_cast<int>(ms));
    });
    // sliderMoved comes from dragging only, so the setValue above does not seek the player.
    QObject::connect(m_slider, &QSlider::sliderMoved, player, [player](int ms) { player->setPosition(ms); });
    // Set once by hand, because the state signal comes only on a change.
    m_play->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
  }
  ~VideoWindow() override { VideoWindows().erase(this); }

  void Place(const PlatformRect& r) {
    setGeometry(r.left, r.top, std::max(1, r.Width()), std::max(1, r.Height()));
    if (m_controls) {
      // In a window of 200 by 100 the bar starts at (2, 72) and is 196 by 26; the slider starts at
      // x 32 and is 164 wide.
      const QRect bar(kFrame, height() - kFrame - kBarHeight, width() - 2 * kFrame, kBarHeight);
      m_play->setGeometry(bar.left(), bar.top(), kBarHeight, kBarHeight);
      m_slider->setGeometry(bar.left() + kBarHeight + 4, bar.top(), std::max(1, bar.width() - kBarHeight - 6),
                            kBarHeight);
    }
    raise();
    show();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (m_controls) {
      p.fillRect(rect(), palette().window());
      p.setPen(Qt::white);
      p.drawLine(0, 0, width() - 1, 0);
      p.drawLine(0, 0, 0, height() - 1);
      p.setPen(Qt::darkGray);
      p.drawLine(0, height() - 1, width() - 1, height() - 1);
      p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    }
    const QRect client = Client();
    // Black until the first frame arrives, and for a frame that could not be converted. A picture
    // is stretched to the client area without keeping its proportions.
    if (m_frame.isNull()) {
      p.fillRect(client, Qt::black);
    } else {
      p.drawImage(client, m_frame);
    }
  }

 private:
  // The area left for the picture: with controls, 200 by 100 leaves 196 by 70 at (2, 2), ending
  // where the bar begins.
  QRect Client() const {
    if (!m_controls) return rect();
    return QRect(kFrame, kFrame, width() - 2 * kFrame, height() - 2 * kFrame - kBarHeight);
  }

  bool m_controls;
  QVideoSink m_sink;
  QImage m_frame;
  QToolButton* m_play = nullptr;
  QSlider* m_slider = nullptr;
};

class VideoPlayback : public Playback {
 public:
  VideoPlayback(QWidget* host, bool controls) : m_window(new VideoWindow(host, Player(), controls)) {}
  // The sink is a member of the window, so the player is stopped and detached before the window
  // goes; the base class destroys the player only after this body. The pointer is null if the host
  // has already destroyed the window.
  ~VideoPlayback() override {
    Player()->stop();
    Player()->setVideoSink(nullptr);
    if (m_window) {
      m_window->hide();
      m_window->deleteLater();
    }
  }
  VideoWindow* Window() { return m_window; }

 private:
  QPointer<VideoWindow> m_window;
};

}  // namespace

std::unique_ptr<PlatformPlayback> PlatformPlaySound(const std::string& path) {
  PlatformMediaSelectBackend();
  if (!QCoreApplication::instance() || !HaveAudioDevice()) return nullptr;
  auto playback = std::make_unique<Playback>();
  if (!playback->Start(path)) return nullptr;
  return playback;
}

std::unique_ptr<PlatformPlayback> PlatformPlayVideo(const std::string& path, void* host,
                                                    const PlatformRect& rect, bool controls) {
  PlatformMediaSelectBackend();
  if (!HaveGui() || !host) return nullptr;
  auto playback = std::make_unique<VideoPlayback>(static_cast<QWidget*>(host), controls);
  // Placed before loading, so the window is up while the file is read; if the start fails,
  // dropping the playback closes it again.
  playback->Window()->Place(rect);
  if (!playback->Start(path)) return nullptr;
  return playback;
}

void PlatformVideoRaiseAll() {
  for (QWidget* w : VideoWindows()) w->raise();
}

#endif
