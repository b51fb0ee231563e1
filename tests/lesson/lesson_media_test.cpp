// Audio and Video events: starting them through a fake media player (the
// virtual display has no sound), the player waiting for them, their dialogs,
// and a real video over a host window read back as pixels.
#include "lesson/lesson_media.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "exec/fixed_text.h"
#include "lesson/editor/lesson_dialogs.h"
#include "lesson/editor/lesson_event_test.h"
#include "lesson/editor/lesson_media_dialogs.h"
#include "lesson/editor/lesson_overlay_dialogs.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_test_files.h"
#include "media_samples.h"
#include "platform/dialog.h"
#include "platform/media_support.h"
#include "platform/overlay_window.h"
#include "scripted_dialog.h"
#include "support/test_gui.h"

namespace {

// What the fake player was asked and the state of what it plays.
struct FakeMedia {
  // One entry per playback that was started. Entries stay after the playback is gone, so a test
  // can still ask how it ended; alive turns false when the playback object is destroyed.
  struct Played {
    std::string path;
    bool video = false;
    LessonPlace place;
    bool controls = false;
    bool paused = false;
    bool finished = false;
    bool alive = true;
  };
  std::vector<Played> played;
  // Set to false, this makes every file one that cannot be played.
  bool decodes = true;
};
FakeMedia g_media;

// Holds an index and not a pointer to its entry, because adding another entry can move the whole
// vector.
class FakePlayback : public PlatformPlayback {
 public:
  explicit FakePlayback(size_t index) : m_index(index) {}
  // There is no stop call: the owner stops a playback by destroying it, and this is where the
  // tests see that happen.
  ~FakePlayback() override { g_media.played[m_index].alive = false; }
  void Pause() override { g_media.played[m_index].paused = true; }
  void Resume() override { g_media.played[m_index].paused = false; }
  bool Finished() const override { return g_media.played[m_index].finished; }

 private:
  size_t m_index;
};

class FakeBackend : public LessonMediaBackend {
 public:
  std::unique_ptr<PlatformPlayback> PlaySound(const std::string& path) override {
    return Play({path, false, {}, false});
  }
  std::unique_ptr<PlatformPlayback> PlayVideo(const std::string& path, void*, const LessonPlace& place,
                                              bool controls) override {
    return Play({path, true, place, controls});
  }

 private:
  // A refused file returns null and adds no entry, so played.back() is still the playback started
  // before it. The failure tests rely on that.
  std::unique_ptr<PlatformPlayback> Play(FakeMedia::Played p) {
    if (!g_media.decodes) return nullptr;
    g_media.played.push_back(p);
    return std::make_unique<FakePlayback>(g_media.played.size() - 1);
  }
};

// Puts the fake backend under the media code for the length of one test. The constructor hands out
// the addresses of its members, and the destructor withdraws them while the members still exist.
class LessonMediaTest : public LessonTest {
 protected:
  LessonMediaTest() {
    g_media = FakeMedia{};
    LessonMediaSetBackend(&backend_);
    LessonMediaInstall(&windows_, &host_);
    // The files only have to exist, as the fake does not read them. Each stream is a temporary
    // that closes at the end of its statement.
    std::ofstream(Path("tone.wav")) << "RIFF";
    std::ofstream(Path("chime.wav")) << "RIFF";
    std::ofstream(Path("clip.avi")) << "RIFF";
  }
  ~LessonMediaTest() override {
    // Closing comes first: it destroys the playbacks still open, and their destructors write to
    // the entries in g_media, which the next test's constructor throws away.
    LessonMediaCloseAll();
    LessonMediaSetBackend(nullptr);
    QLPE_EventTest = {};
  }
  // The caller owns the event. A test either frees it or appends it to a lesson, which then frees
  // it.
  QLPE_Event* Audio(const std::string& file, bool wait = false) {
    QLPE_Event* e = QLPE_EventAlloc(kKindAudio);
    TextCopy(QLPE_Part(e)->audio.file, file);
    QLPE_Part(e)->audio.wait = wait ? 1 : 0;
    return e;
  }
  QLPE_Event* Video(const std::string& file, bool wait = false) {
    QLPE_Event* e = QLPE_EventAlloc(kKindVideo);
    TextCopy(QLPE_Part(e)->video.file, file);
    QLPE_Part(e)->video.wait = wait ? 1 : 0;
    return e;
  }

  FakeBackend backend_;
  int host_ = 0;  // stands for the host window: the fake shows nothing
  LessonWindows windows_;
};

TEST(LessonVideoPlace, TheGivenSizeWhenBothAreSetElseAHundredSquare) {
  struct Case {
    // A size counts only when both sides are set. With 320 x 0 the width is dropped too, and the
    // place becomes 100 x 100.
    int32_t dx, dy, wantDx, wantDy;
  } cases[] = {{320, 0, 100, 100}, {320, 240, 320, 240}, {0, 240, 100, 100}, {0, 0, 100, 100}};
  for (const Case& c : cases) {
    QLPE_VideoPart v{};
    v.x = 15, v.y = 25, v.dx = c.dx, v.dy = c.dy;
    const LessonPlace p = LessonVideoPlace(v);
    EXPECT_EQ(p.x, 15);
    EXPECT_EQ(p.y, 25) << "a started video keeps its place, also at the corner";
    EXPECT_EQ(p.dx, c.wantDx) << c.dx << " x " << c.dy;
    EXPECT_EQ(p.dy, c.wantDy) << c.dx << " x " << c.dy;
  }
}

TEST_F(LessonMediaTest, ASoundThatCannotPlaySaysWhyAndStopsTheOneBefore) {
  struct Case {
    std::string file;
    bool decodes;
    std::vector<std::string> messages;
  } const cases[] = {
      {"", true, {"No audio file was defined"}},
      {Path("missing.wav"),
       true,
       {"Audio Event: File " + Path("missing.wav") + " cannot be found", "MCI driver can't play the audio"}},
      {Path("tone.wav"), false, {"MCI driver can't play the audio"}},
      {"/etc/passwd",
       true,
       {"/etc/passwd lies outside the lesson, configuration, snapshot and scratch folders and is not opened",
        "Audio Event: File /etc/passwd cannot be found", "MCI driver can't play the audio"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The row before may have turned decoding off, and the good sound started next needs it on.
    g_media.decodes = true;
    QLPE_Event* before = Audio(Path("tone.wav"));
    ASSERT_EQ(QLPE_StartEvent(before, windows_, nullptr), 1);
    ASSERT_TRUE(g_media.played.back().alive);
    // Cleared after the good start, so that the list compared below holds only what the failing
    // start reports.
    messages_.Clear();
    g_media.decodes = c.decodes;
    QLPE_Event* e = Audio(c.file);
    EXPECT_EQ(QLPE_StartEvent(e, windows_, nullptr), 0);
    EXPECT_FALSE(QLPE_EventTest.underTest) << "the dialog's button stays Test";
    EXPECT_EQ(messages_.Texts(), c.messages);
    // The last entry is still the good sound, since none of these failing starts adds one. Even a
    // start that fails must therefore stop what was playing.
    EXPECT_FALSE(g_media.played.back().alive) << "nothing plays afterwards";
    EXPECT_TRUE(QLPE_AudioEvIsFinished());
    QLPE_EventFree(before);
    QLPE_EventFree(e);
  }
}

TEST_F(LessonMediaTest, OneSoundAtATimePausedResumedAndStoppedByTheTest) {
  QLPE_Event* first = Audio(Path("tone.wav"));
  QLPE_Event* second = Audio(Path("chime.wav"));
  ASSERT_EQ(QLPE_StartEvent(first, windows_, nullptr), 1);
  EXPECT_TRUE(QLPE_EventTest.underTest);
  // The first event is still the one under test here; starting another takes its place without a
  // Stop in between.
  ASSERT_EQ(QLPE_StartEvent(second, windows_, nullptr), 1);
  ASSERT_EQ(g_media.played.size(), 2u);
  EXPECT_FALSE(g_media.played[0].alive) << "the next sound stops the one before";
  EXPECT_FALSE(QLPE_AudioEvIsFinished());
  windows_.pauseAudio(true);
  EXPECT_TRUE(g_media.played[1].paused);
  windows_.pauseAudio(false);
  EXPECT_FALSE(g_media.played[1].paused);
  // A sound that has run out counts as finished, but its playback object stays until someone stops
  // it, so alive is still true at this point.
  g_media.played[1].finished = true;
  EXPECT_TRUE(QLPE_AudioEvIsFinished());
  // Stop works also after the sound has ended by itself.
  EXPECT_EQ(QLPE_TerminateEvent(second, windows_), 1);
  EXPECT_FALSE(g_media.played[1].alive);
  EXPECT_FALSE(QLPE_EventTest.underTest);
  EXPECT_TRUE(messages_.Texts().empty());
  QLPE_EventFree(first);
  QLPE_EventFree(second);
}

TEST_F(LessonMediaTest, AVideoPlaysWherePlacedOnceAndAFileThatDoesNotPlayIsReported) {
  QLPE_Event* e = Video(Path("clip.avi"));
  QLPE_VideoPart& v = QLPE_Part(e)->video;
  v.x = 40, v.y = 30, v.dx = 320, v.dy = 240, v.controls = 1;
  ASSERT_EQ(QLPE_StartEvent(e, windows_, nullptr), 1);
  ASSERT_EQ(g_media.played.size(), 1u);
  EXPECT_TRUE(g_media.played[0].video);
  EXPECT_EQ(g_media.played[0].place.x, 40);
  EXPECT_EQ(g_media.played[0].place.dy, 240);
  EXPECT_TRUE(g_media.played[0].controls);
  // Clears the running test by hand, so that the next start is refused because the window is open
  // and for no other reason.
  QLPE_EventTest = {};
  EXPECT_EQ(QLPE_StartEvent(e, windows_, nullptr), 0) << "its window is still up";
  EXPECT_EQ(g_media.played.size(), 1u);
  EXPECT_TRUE(messages_.Texts().empty());
  // Puts the event back under test, as it was before the line that cleared it, so that Stop has
  // something to end.
  QLPE_EventTest = {true, e};
  EXPECT_EQ(QLPE_TerminateEvent(e, windows_), 1);
  EXPECT_FALSE(g_media.played[0].alive) << "Stop closes the window";

  struct Case {
    std::string file;
    bool decodes;
    std::string message;
  } const cases[] = {
      {"", true, "No video file was defined"},
      {Path("missing.avi"), true, "Video Event: File " + Path("missing.avi") + " cannot be found"},
      {Path("clip.avi"), false, "Video Event: File " + Path("clip.avi") + " cannot be played"},
  };
  // The same event serves for all rows with only its file name changed. That works because its
  // window was closed above; with the window still up, a start would be refused without any
  // message.
  for (const Case& c : cases) {
    messages_.Clear();
    g_media.decodes = c.decodes;
    TextCopy(v.file, c.file);
    EXPECT_EQ(QLPE_StartEvent(e, windows_, nullptr), 0) << c.file;
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{c.message});
    EXPECT_FALSE(QLPE_VideoEvShown(e));
    EXPECT_FALSE(QLPE_EventTest.underTest);
  }
  QLPE_EventFree(e);
}

// --- the player

int64_t g_now = 0;
// Nothing moves g_now, so for the player no time passes. A timed pause cannot run out, and the
// lesson goes on only for the reasons a test provides.
int64_t FakeClock() { return g_now; }

class MediaPlayerTest : public LessonMediaTest {
 protected:
  MediaPlayerTest() {
    player_.clock = &FakeClock;
    // The base class constructor has run by now, so these windows already carry the media
    // functions it installed.
    player_.windows = windows_;
    NewLesson(&lesson_);
  }
  ~MediaPlayerTest() override {
    // The player was started on lesson_ and must let go of it before the lesson's blocks are
    // freed.
    player_.EndLesson();
    if (LessonPtr(lesson_.firstSegment)) QLPE_LessonFree(&lesson_);
  }
  // Passes the event to the lesson. Tests do not free it themselves: it goes when the lesson does.
  QLPE_Event* Append(QLPE_Event* e) {
    QLPE_SegmentAppendEvent(LessonPtr(lesson_.firstSegment), e);
    return e;
  }
  QLPE_Event* AppendKind(int kind) { return Append(QLPE_EventAlloc(kind)); }
  // Frames until the event is current, at most limit; -1 when it never is.
  int FramesUntil(const QLPE_Event* e, int limit = 20) {
    // Round 0 looks before it steps, so an event that is already current gives 0. A call that
    // gives up has still moved the player on by limit frames, and the next call carries on from
    // there.
    for (int n = 0; n <= limit; ++n) {
      if (n > 0) player_.Step();
      if (player_.CurrentRun() && player_.CurrentRun()->event == e) return n;
    }
    return -1;
  }

  QLPE_Lesson lesson_{};
  LessonPlayer player_;
};

TEST_F(MediaPlayerTest, AWaitingSoundHoldsTheLessonUntilItEndsAlsoAcrossAFreeze) {
  AppendKind(kKindText);  // not shown: a marker
  Append(Audio(Path("tone.wav"), true));
  QLPE_Event* after = AppendKind(kKindText);
  ASSERT_TRUE(player_.StartLesson(&lesson_));
  EXPECT_EQ(FramesUntil(after, 6), -1) << "the sound has not ended";
  // Several frames have passed with one playback, so the player does not start the sound anew in
  // each frame.
  ASSERT_EQ(g_media.played.size(), 1u);
  EXPECT_TRUE(player_.block.audioActive);
  // The instructor's media pause pauses the sound; resume plays it on.
  player_.inputs.pauseMedia = 1;
  // The request is held for a single step and then taken back, so that the later resume is not met
  // by a pause that is still set.
  player_.Step();
  player_.inputs.pauseMedia = 0;
  EXPECT_TRUE(g_media.played[0].paused);
  player_.inputs.resumeMedia = 1;
  player_.Step();
  player_.inputs.resumeMedia = 0;
  EXPECT_FALSE(g_media.played[0].paused);
  // A freeze stops the sound; the event starts over once the lesson goes on.
  player_.inputs.freezeLesson = 1;
  player_.Step();
  EXPECT_FALSE(g_media.played[0].alive);
  // Marks the stopped sound as ended, to show that a frozen player does not take this as the end
  // of the event.
  g_media.played[0].finished = true;
  player_.Step();
  EXPECT_NE(player_.CurrentRun()->event, after) << "nothing finishes while frozen";
  player_.inputs.freezeLesson = 0;
  // The event has started over with a new sound that has not ended, so the lesson must be held
  // again.
  EXPECT_EQ(FramesUntil(after, 4), -1);
  ASSERT_EQ(g_media.played.size(), 2u) << "played again from its start";
  g_media.played[1].finished = true;
  EXPECT_GE(FramesUntil(after, 3), 1);
  player_.EndLesson();
  EXPECT_FALSE(g_media.played[1].alive);
}

TEST_F(MediaPlayerTest, ALessonGoesOnOverANonWaitingVideoAndAWaitingOneClosesAtItsEnd) {
  Append(Video(Path("clip.avi"), false));
  QLPE_Event* text = AppendKind(kKindText);
  QLPE_Event* waiting = Append(Video(Path("clip.avi"), true));
  QLPE_Event* last = AppendKind(kKindText);
  ASSERT_TRUE(player_.StartLesson(&lesson_));
  // At least 1 means that the text was not yet current before the first step, so the player really
  // moved on to it.
  EXPECT_GE(FramesUntil(text, 4), 1);
  ASSERT_EQ(g_media.played.size(), 1u);
  EXPECT_TRUE(g_media.played[0].alive) << "the first video plays on while the text shows";
  EXPECT_GE(FramesUntil(waiting, 4), 1);
  // The second video has its wait flag set and has not ended, so the lesson stays on it for all
  // five frames.
  EXPECT_EQ(FramesUntil(last, 5), -1);
  ASSERT_EQ(g_media.played.size(), 2u);
  g_media.played[1].finished = true;
  EXPECT_GE(FramesUntil(last, 3), 1);
  EXPECT_FALSE(g_media.played[1].alive) << "a waited-for video's window closes at its end";
  EXPECT_TRUE(g_media.played[0].alive);
  player_.EndLesson();
  EXPECT_FALSE(g_media.played[0].alive) << "the end of the lesson closes every video";
}

TEST_F(MediaPlayerTest, APauseWaitingForASoundWaitsOnlyForOneStillPlaying) {
  // Pause waiting for event n: (the sound's wait flag, a later sound between, sound ends) -> frames held.
  struct Case {
    // Only a sound that is still playing and is the latest one can hold the pause. One that was
    // waited for has already ended, and one followed by another sound was stopped by it.
    bool wait;
    bool laterSound;
    bool holds;
  } const cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "wait " << c.wait << " later sound " << c.laterSound);
    if (LessonPtr(lesson_.firstSegment)) QLPE_LessonFree(&lesson_);
    NewLesson(&lesson_);
    // The old entries can go only because EndLesson at the end of the round before has closed its
    // sounds. A playback still open would later write to an entry that no longer exists.
    g_media = FakeMedia{};
    QLPE_Event* sound = Append(Audio(Path("tone.wav"), false));
    if (c.laterSound) Append(Audio(Path("tone.wav"), false));
    QLPE_Event* pause = AppendKind(kKindPause);
    QLPE_Part(pause)->pause.waitForEvent = 1;
    QLPE_Part(pause)->pause.eventId = sound->eventNumber;
    QLPE_Event* last = AppendKind(kKindText);
    // Its own wait flag: the sound was waited for when the pause comes.
    QLPE_Part(sound)->audio.wait = c.wait ? 1 : 0;
    if (c.wait) {
      ASSERT_TRUE(player_.StartLesson(&lesson_));
      // The sound holds the lesson by its own flag here. It has to end before the pause is
      // reached, and then the pause finds nothing left to wait for.
      ASSERT_EQ(FramesUntil(pause, 3), -1);
      ASSERT_FALSE(g_media.played.empty());
      g_media.played[0].finished = true;
    } else {
      ASSERT_TRUE(player_.StartLesson(&lesson_));
    }
    // A result of -1 after 8 frames means that the pause is holding. The clock stands still, so
    // time cannot be what ends it.
    const int frames = FramesUntil(last, 8);
    EXPECT_EQ(frames == -1, c.holds);
    if (c.holds) {
      g_media.played.back().finished = true;
      EXPECT_GE(FramesUntil(last, 3), 1) << "goes on once the sound has ended";
    }
    player_.EndLesson();
  }
}

TEST_F(MediaPlayerTest, RepeatAudioPlaysTheLastSoundBeforeTheCurrentEventAgain) {
  Append(Audio(Path("tone.wav"), false));
  QLPE_Event* pause = AppendKind(kKindPause);
  // With the clock standing still the pause stays current, so a second playback can only come from
  // the repeat request.
  QLPE_Part(pause)->pause.milliseconds = 1000000;
  ASSERT_TRUE(player_.StartLesson(&lesson_));
  ASSERT_GE(FramesUntil(pause, 4), 1);
  ASSERT_EQ(g_media.played.size(), 1u);
  player_.inputs.repeatAudio = 1;
  player_.Step();
  ASSERT_EQ(g_media.played.size(), 2u);
  EXPECT_EQ(g_media.played[1].path, Path("tone.wav"));
  EXPECT_FALSE(g_media.played[0].alive);
  EXPECT_TRUE(messages_.Texts().empty());
}

// --- the dialogs

class MediaDialogsTest : public LessonMediaTest {
 protected:
  MediaDialogsTest() { context_.windows = windows_; }
  ScriptedDialogs scripted_;
  LessonDialogContext context_;
};

TEST_F(MediaDialogsTest, TheAudioDialogPlaysWhatIsTypedAndEscStopsIt) {
  QLPE_Event* e = Audio("old.wav", true);
  e->score = 4;
  // The script is called while LessonEventDialog below is running and uses this test's variables
  // by reference. It plays the user: 102 is the file name, 105 the wait box, 113 the score, and
  // 1102 the button that changes between Test and Stop.
  g_script = {[&](ScriptedDialog& d) {
    EXPECT_EQ(d.ItemText(102), "old.wav");
    EXPECT_TRUE(d.IsChecked(105));
    d.SetItemText(102, Path("tone.wav").c_str());
    d.Press(1102);
    EXPECT_EQ(d.ItemText(1102), "Stop");
    ASSERT_EQ(g_media.played.size(), 1u);
    EXPECT_EQ(g_media.played[0].path, Path("tone.wav"));
    d.Press(1);
    EXPECT_FALSE(d.ended) << "OK waits for Stop";
    d.Press(2);  // Esc
    EXPECT_FALSE(d.ended) << "Esc stops the sound, not the dialog";
    EXPECT_FALSE(g_media.played[0].alive);
    EXPECT_EQ(d.ItemText(1102), "Test");
    d.Press(105);
    EXPECT_FALSE(d.IsChecked(105));
    // The name is 8 + 260 + 4 = 272 characters long. OK reports that it is too long and leaves the
    // dialog open, so a shorter name can still be typed.
    d.SetItemText(102, ("/sounds/" + std::string(260, 's') + ".wav").c_str());
    d.Press(1);
    EXPECT_FALSE(d.ended) << "a path that does not fit is refused, not cut";
    d.SetItemText(102, "new.wav");
    d.SetItemText(113, "9");
    d.Press(1);
  }};
  ASSERT_TRUE(LessonEventDialog(e, &context_, false));
  EXPECT_EQ(g_captions.back(), "Audio Event");
  EXPECT_EQ(TextView(QLPE_Part(e)->audio.file), "new.wav");
  EXPECT_EQ(+(QLPE_Part(e)->audio.wait), 0);
  EXPECT_EQ(+(e->score), 9);
  // Exactly one message: neither the refused OK during the test nor the Esc that stopped the sound
  // reports anything.
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{kMsgFileNameTooLong});
  QLPE_EventFree(e);
}

TEST_F(MediaDialogsTest, TheVideoDialogTestsACopyAndCancelLeavesTheEventAsItWas) {
  QLPE_Event* e = Video(Path("clip.avi"));
  // Only the width is stored. The height of 200 typed in the dialog completes the size, so the
  // test plays at 320 x 200 and not at the default of 100 x 100.
  QLPE_Part(e)->video.dx = 320;
  g_script = {[&](ScriptedDialog& d) {
    EXPECT_EQ(d.ItemText(111), "320");
    d.SetItemText(109, "12");
    d.SetItemText(112, "200");
    d.Press(104);
    d.Press(105);
    d.Press(1102);
    ASSERT_EQ(g_media.played.size(), 1u);
    EXPECT_EQ(g_media.played[0].place.dx, 320);
    EXPECT_EQ(g_media.played[0].place.dy, 200);
    EXPECT_EQ(g_media.played[0].place.x, 12);
    EXPECT_TRUE(g_media.played[0].controls);
    // Unlike Esc in the audio dialog, this press does not stop the playback. It is ignored until
    // the button has been pressed again to stop the video, and only then does the same press close
    // the dialog.
    d.Press(2);
    EXPECT_FALSE(d.ended) << "Cancel waits for Stop";
    d.Press(1102);
    EXPECT_FALSE(g_media.played[0].alive);
    d.Press(2);
  }};
  EXPECT_FALSE(LessonEventDialog(e, &context_, false));
  EXPECT_EQ(g_captions.back(), "Video Event");
  const QLPE_VideoPart& v = QLPE_Part(e)->video;
  // The typed values were played during the test but went to a working copy, so after Cancel the
  // event still has its zeros.
  EXPECT_EQ(+(v.x), 0);
  EXPECT_EQ(+(v.dy), 0);
  EXPECT_EQ(+(v.controls), 0);
  EXPECT_EQ(+(v.wait), 0);

  // The second round opens the same event and leaves with OK, to show that the values ignored
  // after Cancel are now stored: 110 is the y place, 104 the controls and 105 the wait flag.
  g_script = {[&](ScriptedDialog& d) {
    d.SetItemText(110, "77");
    d.Press(104);
    d.Press(105);
    d.Press(1);
  }};
  ASSERT_TRUE(LessonEventDialog(e, &context_, false));
  EXPECT_EQ(+(v.y), 77);
  EXPECT_EQ(+(v.controls), 1);
  EXPECT_EQ(+(v.wait), 1);
  QLPE_EventFree(e);
}

// --- the real player over a window

constexpr uint32_t kHostColour = 0x204060;

class RealMediaTest : public LessonTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TestGui());
    // Skipping returns before the host is made, but TearDown still runs. It then deletes a null
    // host_, which does nothing.
    if (!PlatformMediaPlaybackAvailable()) GTEST_SKIP() << "no media playback in this build";
    host_ = new QWidget;
    host_->setAutoFillBackground(true);
    QPalette palette = host_->palette();
    palette.setColor(QPalette::Window, QColor(QRgb{kHostColour}));
    host_->setPalette(palette);
    host_->resize(480, 360);
    host_->show();
    LessonMediaInstall(&windows_, host_);
    LessonOverlayWindowsInstall(&windows_, host_);
  }
  void TearDown() override {
    LessonMediaCloseAll();
    LessonOverlayCloseAll();
    // Windows closed with deleteLater go only when this event is delivered, and no event loop is
    // running to do so. They are removed here, while the host they were shown over still exists.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete host_;
    QLPE_EventTest = {};
  }
  uint32_t Pixel(int x, int y) {
    int32_t w = 0, h = 0;
    const std::vector<uint32_t> pixels = PlatformGrabHost(host_, &w, &h);
    // A point outside the grabbed picture gives 0xFFFFFFFF. The picture is stored row by row, so a
    // point inside it is found at y * w + x.
    if (x < 0 || y < 0 || x >= w || y >= h) return 0xFFFFFFFF;
    return pixels[static_cast<size_t>(y) * w + x];
  }
  // Lets the player run until the pixel is not black and not the host's.
  uint32_t DecodedPixel(int x, int y) {
    QElapsedTimer t;
    t.start();
    uint32_t p = Pixel(x, y);
    // Frames arrive through the event loop, so events are processed between two looks at the
    // pixel. After 5 seconds the last colour seen is returned and the caller's checks decide.
    while ((p == 0 || p == kHostColour) && t.elapsed() < 5000) {
      QApplication::processEvents(QEventLoop::AllEvents, 50);
      p = Pixel(x, y);
    }
    return p;
  }

  QWidget* host_ = nullptr;
  LessonWindows windows_;
};

TEST_F(RealMediaTest, AVideoShowsItsFramesWherePlacedAndStopTakesItAway) {
  const std::string clip = Path("bars.avi");
  std::ofstream(clip, std::ios::binary) << MediaSampleBars();
  QLPE_Event* e = QLPE_EventAlloc(kKindVideo);
  QLPE_VideoPart& v = QLPE_Part(e)->video;
  TextCopy(v.file, clip);
  v.x = 100, v.y = 50, v.dx = 160, v.dy = 120;
  ASSERT_EQ(QLPE_StartEvent(e, windows_, nullptr), 1) << ::testing::PrintToString(messages_.Texts());
  // The first bar is white; the window's last bar black.
  const uint32_t first = DecodedPixel(105, 100);
  // Blue and red are only required to be above 0xC0, which leaves room for the changes that
  // decoding makes to a pure white.
  EXPECT_GT(first & 0xFF, 0xC0u) << std::hex << first;
  EXPECT_GT((first >> 16) & 0xFF, 0xC0u) << std::hex << first;
  // The video covers x from 100 to 259 and y from 50 to 169. The three points lie just left of it,
  // right of it and below it, so a video that is too large or misplaced would cover one of them.
  EXPECT_EQ(Pixel(99, 100), kHostColour);
  EXPECT_EQ(Pixel(261, 100), kHostColour);
  EXPECT_EQ(Pixel(150, 171), kHostColour);
  EXPECT_EQ(QLPE_TerminateEvent(e, windows_), 1);
  // Delivers the delayed deletion of the video window. Without it the window could still be in the
  // picture grabbed next.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Pixel(105, 100), kHostColour);
  QLPE_EventFree(e);

  // A file that is no video is refused at the start.
  std::ofstream(Path("not.avi")) << "not a video at all";
  QLPE_Event* bad = QLPE_EventAlloc(kKindVideo);
  TextCopy(QLPE_Part(bad)->video.file, Path("not.avi"));
  EXPECT_EQ(QLPE_StartEvent(bad, windows_, nullptr), 0);
  EXPECT_EQ(messages_.Texts(),
            std::vector<std::string>{"Video Event: File " + Path("not.avi") + " cannot be played"});
  QLPE_EventFree(bad);
}

TEST_F(RealMediaTest, TheVideoEditFrameStartsBelowACaptionAndItsDragsMoveTheRecord) {
  QLPE_EventUnion work{};
  TextCopy(work.video.file, "clip.avi");
  static int refreshed = 0;
  // The counter is static so that the callback, which captures nothing, can reach it. It is set
  // again here because a static keeps its value when the test is repeated in one run.
  refreshed = 0;
  QLPE_Engine.host.captionHeight = 22;
  void* window = LessonOverlayEditOpen(
      kKindVideo, &work, [](void*) { ++refreshed; }, nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(+(work.video.y), 22) << "the corner moves below a caption strip";
  EXPECT_EQ(+(work.video.dx), 0) << "the natural size is not stored";
  auto* w = static_cast<QWidget*>(window);
  // The frame adds 2 pixels on each side: 100 + 2 * 2 = 104.
  EXPECT_EQ(w->size(), QSize(104, 104)) << "100 x 100 inside its frame";
  // Drag the inside 10 right and 4 down.
  const QPoint inside(50, 50);
  QTest::mousePress(w, Qt::LeftButton, {}, inside);
  // The move is built by hand so that it carries the left button as held down. The changed button
  // is NoButton, because a move neither presses nor releases one.
  QMouseEvent move(QEvent::MouseMove, QPointF(inside + QPoint(10, 4)),
                   QPointF(w->mapToGlobal(inside + QPoint(10, 4))), Qt::NoButton, Qt::LeftButton, {});
  QApplication::sendEvent(w, &move);
  EXPECT_EQ(+(work.video.x), 10);
  // The drag starts from the corner already moved below the caption, so 22 + 4 gives 26.
  EXPECT_EQ(+(work.video.y), 26);
  EXPECT_GE(refreshed, 2);
  QTest::mouseRelease(w, Qt::LeftButton, {}, inside + QPoint(10, 4));
  LessonOverlayEditClose(window);
}

TEST_F(RealMediaTest, ASoundPlaysToItsEndOrIsRefusedWithoutASoundOutput) {
  const std::string chime = Path("chime.wav");
  std::ofstream(chime, std::ios::binary) << MediaSampleChime();
  // The virtual display has no sound output: there the sound is refused
  // rather than handed to a decoder that cannot play it.
  std::unique_ptr<PlatformPlayback> sound = PlatformPlaySound(chime);
  // Without a sound output a null result is the expected answer, and the test ends here as passed.
  if (!sound) return;
  QElapsedTimer t;
  // The limit of 5 seconds turns a sound that does not end into a failed check instead of a test
  // that hangs.
  t.start();
  while (!sound->Finished() && t.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_TRUE(sound->Finished()) << "the 0.6 s chime has played to its end";
}

}  // namespace
