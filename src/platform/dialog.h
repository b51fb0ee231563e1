#pragma once
// Dialogs built in code and registered by name, run modally or modelessly
// with a dialog procedure that receives their initialisation and commands.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas.h"
#include "platform/rich_text.h"

struct PlatformDialogItem {
  // TEXT: centred, wrapped; LABEL: one line from the left; EDIT, MULTILINE:
  // text the user types; COMBO: a list with a line the user may type into;
  // RADIO: one of the dialog's radio buttons; GROUP: a frame with a title;
  // CHECK: a check box (a command when clicked); LIST: a list of lines (a
  // command with its id when a line is double-clicked, a change when the
  // selection moves); SWATCH: a box filled with a colour; RICH: formatted
  // text the user types; TABS: tabs named by the text split at '|' (a change
  // when another is chosen); PICTURE: a picture fitted into the box, on which
  // a colour may be picked; SPIN: a whole number typed or stepped within a
  // range (a change when it changes); TREE: lines under lines (a change when
  // the selection moves, a command when a line is double-clicked);
  // OWNERDRAWN: a button whose face the procedure paints (PLATFORM_DLG_DRAW),
  // or else the picture or colour it is given, or else its text.
  enum Kind {
    TEXT,
    BUTTON,
    LABEL,
    EDIT,
    MULTILINE,
    COMBO,
    RADIO,
    GROUP,
    CHECK,
    LIST,
    SWATCH,
    RICH,
    TABS,
    PICTURE,
    SPIN,
    TREE,
    OWNERDRAWN
  };
  Kind kind = TEXT;
  int id = 0;  // item number; a button's command number
  std::string text;
  PlatformRect rect;         // px inside the dialog
  bool isDefault = false;    // the button Enter presses
  int maxLength = 0;         // EDIT, COMBO: characters kept; 0 no limit
  bool hidden = false;       // shown only once ShowItem says so
  bool multiSelect = false;  // LIST: the user may select several lines
  int tab = 0;               // n > 0: shown only while the dialog's TABS show tab n - 1
  bool operator==(const PlatformDialogItem&) const = default;
};

// An item at x, y of width w and height h.
inline PlatformDialogItem PlatformDialogItemAt(PlatformDialogItem::Kind kind, int id, const char* text, int x,
                                               int y, int w, int h) {
  PlatformDialogItem item;
  item.kind = kind;
  item.id = id;
  item.text = text;
  item.rect = {x, y, x + w, y + h};
  return item;
}

struct PlatformDialogTemplate {
  std::string caption;
  int width = 0, height = 0;  // px
  int pointSize = 9;          // font size of the dialog's texts
  // Modal to its owner window only: other windows (the trainer's, with the
  // windows an author drags over it) still take the mouse.
  bool ownerModal = false;
  std::vector<PlatformDialogItem> items;
  bool operator==(const PlatformDialogTemplate&) const = default;
};

// Messages a dialog procedure receives.
constexpr unsigned PLATFORM_DLG_INIT = 1;     // wParam 0, lParam the initialisation value
constexpr unsigned PLATFORM_DLG_COMMAND = 2;  // wParam the command (button) number
constexpr unsigned PLATFORM_DLG_CHANGE = 3;   // wParam the item whose text or selection changed
constexpr unsigned PLATFORM_DLG_TIMER = 4;    // wParam the timer's number
constexpr unsigned PLATFORM_DLG_PICKED = 5;   // wParam the PICTURE, lParam the colour picked, 0x00BBGGRR
constexpr unsigned PLATFORM_DLG_DRAW = 6;     // wParam the OWNERDRAWN, lParam its PlatformDialogDrawing*

// An OWNERDRAWN button's face to paint: the procedure returns non-zero when
// it painted it.
struct PlatformDialogDrawing {
  PlatformCanvas* canvas = nullptr;
  PlatformRect rect;  // the face, px inside the button
  bool pressed = false, focused = false, enabled = true;
};

struct PlatformArgbImage;

// A dialog being shown, as its procedure sees it.
class PlatformDialog {
 public:
  virtual void End(intptr_t result) = 0;
  virtual void SetItemText(int id, const char* text) = 0;
  virtual PlatformRect Rect() const = 0;  // px on the screen
  virtual void Move(int x, int y) = 0;
  // The items' state; a dialog without such items ignores them.
  virtual void SetTitle(const char*) {}
  virtual std::string ItemText(int) const { return {}; }
  virtual void EnableItem(int, bool) {}
  virtual void ShowItem(int, bool) {}
  virtual void CheckItem(int, bool) {}
  virtual void AddListText(int, const char*) {}
  // The index of text in a COMBO's list, letter case ignored; -1 none.
  virtual int FindListText(int, const char*) const { return -1; }
  virtual void SelectListItem(int, int) {}
  virtual void FocusItem(int) {}
  // A text field (one line, multiline or rich) shown but not typed into; it
  // leaves Enter to the dialog's default button.
  virtual void SetItemReadOnly(int, bool) {}
  virtual bool IsChecked(int) const { return false; }
  // LIST: the selected line, -1 none; emptying the list.
  virtual int SelectedListItem(int) const { return -1; }
  virtual void ClearList(int) {}
  // LIST with multiSelect: the selected lines in order; selecting one
  // line adds it to the selection or takes it away.
  virtual std::vector<int> SelectedListItems(int) const { return {}; }
  virtual void SetListItemSelected(int, int, bool) {}
  // Hides the dialog and shows it again (without taking the focus when
  // asked); a modal dialog stays running while hidden, and the trainer's
  // other windows take the mouse meanwhile.
  virtual void SetShown(bool, bool /*activate*/ = true) {}
  virtual bool Shown() const { return true; }
  // SWATCH: its colour, 0x00BBGGRR.
  virtual void SetItemColour(int, uint32_t) {}
  // PICTURE: the picture it shows (null: none), fitted into the box with its
  // pixels kept as they are (never blended). Picking: the picture holds the
  // mouse until the next left-button release; a release inside it picks
  // the colour of the dialog's pixel there (PLATFORM_DLG_PICKED), one
  // anywhere else picks nothing; either way the mouse is free again.
  virtual void SetItemPicture(int, const PlatformArgbImage*) {}
  virtual void PickItemColour(int) {}
  // SPIN: the lowest and highest number it takes.
  virtual void SetSpinRange(int, int, int) {}
  // TREE: a line added under parent (0: at the top level) and its handle
  // (> 0; 0 when the parent is unknown); the selected line's handle (0 none)
  // and a line's text. ClearList empties it.
  virtual int AddTreeItem(int, int /*parent*/, const char*) { return 0; }
  virtual void SelectTreeItem(int, int) {}
  virtual int SelectedTreeItem(int) const { return 0; }
  virtual std::string TreeItemText(int, int) const { return {}; }
  // OWNERDRAWN: paints its face again (SetItemPicture and SetItemColour
  // give it a picture or a colour).
  virtual void RedrawItem(int) {}
  // PLATFORM_DLG_TIMER with the timer's number every ms milliseconds.
  virtual void StartTimer(int, int) {}
  // RICH: its text; the format of its selection (the run at the cursor)
  // and changes to it; its background; margins of the text inside it; read-only.
  virtual void SetRichText(int, const PlatformRichText&) {}
  virtual PlatformRichText RichText(int) const { return {}; }
  virtual PlatformRichRun RichSelectionFormat(int) const { return {}; }
  virtual void SetRichSelectionFont(int, const PlatformRichRun&) {}
  virtual void SetRichSelectionColour(int, uint32_t) {}
  virtual void SetRichAlignment(int, int) {}  // the selected paragraphs: 0 left, 1 centre, 2 right
  virtual void SetRichBackground(int, uint32_t) {}
  virtual void SetRichMargins(int, int32_t, int32_t, int32_t, int32_t) {}  // left, top, right, bottom

 protected:
  ~PlatformDialog() = default;
};

// Returns non-zero when it handled the message.
using PlatformDialogProc = intptr_t (*)(PlatformDialog* dialog, unsigned message, intptr_t wParam,
                                        intptr_t lParam);

// Runs a dialog: modal returns the value PlatformEndDialog gave; modeless
// returns the dialog's handle (as an integer). 0 when it cannot be shown.
using PlatformDialogRunner = intptr_t (*)(const PlatformDialogTemplate& dlg, void* parent,
                                          PlatformDialogProc proc, intptr_t initParam, bool modal);
intptr_t PlatformRunDialog(const PlatformDialogTemplate& dlg, void* parent, PlatformDialogProc proc,
                           intptr_t initParam, bool modal);
// Test seam: replaces the runner (null restores Qt's); returns the previous one.
PlatformDialogRunner PlatformSetDialogRunner(PlatformDialogRunner runner);

// The common question for a file name: to save (an existing file is
// replaced only after the user agrees) or to open (the file must exist).
struct PlatformFileQuestion {
  std::string title;
  std::string folder;                                        // where it starts
  std::string file;                                          // the name it proposes
  std::vector<std::pair<std::string, std::string>> filters;  // {"Snap Files(*.snp)", "*.snp"}
  std::string defaultExtension;                              // "snp": added to a name without one
  bool save = true;
  bool confined = false;  // the user stays in folder: no other folder can be entered, a file
                          // named elsewhere is refused (empty), a bare name lands in folder;
                          // the dialog offers no folder buttons (up, new folder, back, forward)
  // The box that tells why a file named elsewhere is refused; its "%s" is
  // the folder (as a person reads it). Empty: no box.
  std::string outsideText;
  // Where the dialog opens centred (screen pixels); a width of 0: where the
  // window system puts it.
  int areaLeft = 0, areaTop = 0, areaWidth = 0, areaHeight = 0;
};
// The chosen file's full path; empty when the user cancelled.
using PlatformFileChooser = std::string (*)(void* owner, const PlatformFileQuestion& question);
std::string PlatformChooseFile(void* owner, const PlatformFileQuestion& question);
// Test seam: replaces the question (null restores Qt's); returns the previous one.
PlatformFileChooser PlatformSetFileChooser(PlatformFileChooser chooser);
// The same question asked once the current frame has ended (from the event
// loop), so the frame that asks is never held; done gets the answer. Without
// an event loop it is asked at once.
void PlatformChooseFileLater(void* owner, const PlatformFileQuestion& question,
                             std::function<void(const std::string& path)> done);

inline void PlatformEndDialog(PlatformDialog* d, intptr_t result) {
  if (d) d->End(result);
}
inline void PlatformSetDialogItemText(PlatformDialog* d, int id, const char* text) {
  if (d) d->SetItemText(id, text);
}
inline PlatformRect PlatformDialogRect(PlatformDialog* d) { return d ? d->Rect() : PlatformRect{}; }
inline void PlatformMoveDialog(PlatformDialog* d, int x, int y) {
  if (d) d->Move(x, y);
}

// The system's colour question, fully opened, starting at colour
// (0x00BBGGRR) with the caller's 16 custom colours (kept across calls).
// True and the colour chosen on OK.
bool PlatformChooseColour(void* owner, uint32_t* colour, uint32_t custom[16]);

// A font as the lesson's records keep it, and the system's font question
// with its effects (colour, underline, strike-out).
struct PlatformFontChoice {
  std::string face;
  int32_t height = 0;  // px; negative: the character height
  int32_t weight = 400;
  bool italic = false, underline = false, strikeOut = false;
  uint32_t colour = 0;  // 0x00BBGGRR
};
bool PlatformChooseFont(void* owner, PlatformFontChoice* font);
