#pragma once
// Message boxes. Every box of the system goes through PlatformMessageBox, whose
// sink a test can replace to capture the exact texts without blocking.
//
// A box raised inside a frame never stops the frames: a box that only tells
// (OK alone) is shown without a loop of its own and answered OK at once. Such
// boxes show one at a time, in the order raised; the same text again while
// its box is up or waiting counts as a repeat, shown in the box. Only a
// question (any other button set) waits for its answer inside the frame.

// Style bits: one button set, optionally one icon, optionally system-modal.
constexpr unsigned MB_OK = 0x0000;
constexpr unsigned MB_OKCANCEL = 0x0001;
constexpr unsigned MB_YESNOCANCEL = 0x0003;
constexpr unsigned MB_YESNO = 0x0004;
constexpr unsigned MB_RETRYCANCEL = 0x0005;
constexpr unsigned MB_BUTTONMASK = 0x000F;
constexpr unsigned MB_ICONERROR = 0x0010;
constexpr unsigned MB_ICONQUESTION = 0x0020;
constexpr unsigned MB_ICONWARNING = 0x0030;
constexpr unsigned MB_ICONINFORMATION = 0x0040;
constexpr unsigned MB_ICONMASK = 0x00F0;
constexpr unsigned MB_SYSTEMMODAL = 0x1000;

// Answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDRETRY = 4;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// owner: the window the box belongs to (opaque handle, may be null).
using MessageBoxSink = int (*)(void* owner, const char* text, const char* caption, unsigned style);

int PlatformMessageBox(void* owner, const char* text, const char* caption, unsigned style);
// A box that only tells (OK alone), raised outside a frame too without
// waiting for it: shown as a frame's boxes are (a start-up warning must not
// hold the start). Answers IDOK.
int PlatformNoticeBox(void* owner, const char* text, const char* caption, unsigned style);

// Texts the frame's boxes add: the count of a text raised more than once.
constexpr const char* kMessageRepeatText = "This message came %d times.";
// Boxes raised inside frames that wait their turn behind the one shown; a
// further new text goes to standard error only.
constexpr int kMessageWaitingMax = 16;

// Marks the frame in progress while it lives (the main window's frame timer
// holds one around each tick). Scopes nest.
class PlatformFrameScope {
 public:
  PlatformFrameScope();
  ~PlatformFrameScope();
  PlatformFrameScope(const PlatformFrameScope&) = delete;
  PlatformFrameScope& operator=(const PlatformFrameScope&) = delete;
};
bool PlatformInFrame();

// Makes and drops a box that is never shown, so that the first box of a run
// does not stall its frame; the GUI's start-up calls it.
void PlatformPrepareMessageBoxes();

// Closes every box raised inside a frame that is still up or waiting; the
// GUI's shutdown calls it.
void PlatformCloseFrameBoxes();

// Replaces the sink; null restores the default. Returns the previous sink.
// The default writes "caption: text" to stderr and, once the GUI is started
// (PlatformInitGui), shows a box, owned by owner or, without one, a window of
// its own: modal, answered with the button pressed, except inside a frame as
// said above. Without a GUI it answers as if OK/Yes had been pressed.
MessageBoxSink PlatformSetMessageBoxSink(MessageBoxSink sink);

// The answer a box without a user gives: OK for OK boxes, Cancel for
// Retry/Cancel (nothing would change on a retry), Yes for the others.
int PlatformDefaultAnswer(unsigned style);
