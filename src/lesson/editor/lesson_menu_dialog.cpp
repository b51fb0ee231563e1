// The Menu event's dialog: four pages (components, window, heading,
// selections) chosen by the buttons along its top, on a copy of the event;
// Test shows the menu window.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "lesson/editor/lesson_dialog_kit.h"
#include "lesson/editor/lesson_event_test.h"
#include "lesson/editor/lesson_jump_dialog.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_menu.h"
#include "lesson/lesson_menu_layout_window.h"
#include "lesson/lesson_model.h"

using namespace lesson_kit;

namespace {

// Five rows are on screen. The same index in kRowEdits, kRowChecks, kRowJumps and kRowRadios means
// the same row, and row i shows selection firstRow + i of the chain.
constexpr int kRowEdits[5] = {10191, 10192, 10193, 10194, 10195};
// The rows' jump controls are offset: their own numbers meet the dialog's
// Score field (113).
constexpr int kRowOffset = 400000;
constexpr int kRowChecks[5] = {kRowOffset + 110, kRowOffset + 112, kRowOffset + 105, kRowOffset + 107,
                               kRowOffset + 109};
constexpr int kRowJumps[5] = {kRowOffset + 111, kRowOffset + 113, kRowOffset + 106, kRowOffset + 108,
                              kRowOffset + 114};
constexpr int kRowRadios[5] = {1004, 1005, 1006, 1007, 1008};
constexpr int kTabs[4] = {5001, 5002, 5003, 5004};
constexpr int kRowUp = 1031, kRowDown = 1032;  // the rows' scrolling
// The style pages repeat their controls: each page's ids are offset.
constexpr int kPageOffset = 100000;

// The dialog's state. scratch is both the working copy the pages edit and the event Test plays;
// event is the one being edited. firstRow is the chain index shown in the top row, focusedRow the
// screen row Insert and Delete act on, or -1 while none has been picked. pageItems lists the
// control ids of each page for ShowPage.
struct MenuState {
  QLPE_Event* event;
  QLPE_Event* scratch;
  LessonDialogContext* context;
  int firstRow = 0;
  int focusedRow = -1;
  std::vector<int> pageItems[4] = {};
};
MenuState* g_menu = nullptr;

// The menu part inside the scratch event. It needs g_menu, so it and the functions built on it
// work just while MenuDialog runs.
QLPE_MenuPart& Work() { return QLPE_Part(g_menu->scratch)->menu; }

// --- the components page

void ShowRows(PlatformDialog* d) {
  const QLPE_MenuPart& m = Work();
  for (int row = 0; row < 5; ++row) {
    // Rows past the end of the chain get null and are shown empty: with four selections and
    // firstRow 2, rows 0 and 1 show selections 2 and 3, and rows 2 to 4 are blank.
    const QLPE_MenuSelection* s = QLPE_MenuSelectionAt(m, g_menu->firstRow + row);
    d->SetItemText(kRowEdits[row], s ? std::string(TextView(s->text)).c_str() : "");
    d->CheckItem(kRowChecks[row], s && LessonPtr(s->jump));
  }
  d->EnableItem(kRowUp, QLPE_MenuSelectionCount(m) > 0);
  d->EnableItem(kRowDown, QLPE_MenuSelectionCount(m) > 0);
}

// Switches the components page between its two forms: a menu has a jump per row and scrolling, a
// test has radio buttons marking the correct answer. ShowPage must call this after showing page 0,
// because it shows the controls of both forms.
void ShowType(PlatformDialog* d) {
  const bool test = Work().isTest == 1;
  d->SetItemText(3350, test ? "Question" : "Heading");
  d->SetItemText(3351, test ? "Answers" : "Selections");
  for (int row = 0; row < 5; ++row) {
    d->ShowItem(kRowChecks[row], !test);
    d->ShowItem(kRowJumps[row], !test);
    d->ShowItem(kRowRadios[row], test);
    d->CheckItem(kRowRadios[row], test && Work().correct == row);
  }
  d->ShowItem(kRowUp, !test);
  d->ShowItem(kRowDown, !test);
}

// Reads the rows back: texts replace, extend or empty the chain.
void ReadRows(PlatformDialog* d) {
  // The rows must be read before anything changes firstRow or the chain, because a box is matched
  // to its selection by position alone. Insert, Delete, RowJump and the scroll buttons therefore
  // start by coming here.
  QLPE_MenuPart& m = Work();
  TextCopy(m.text, d->ItemText(10190).substr(0, 4999));
  for (int row = 0; row < 5; ++row) {
    const std::string text = d->ItemText(kRowEdits[row]).substr(0, 4999);
    QLPE_MenuSelection* s = QLPE_MenuSelectionAt(m, g_menu->firstRow + row);
    if (!text.empty()) {
      if (!s) {
        s = QLPE_MenuSelectionAlloc();
        if (!s) return;
        // A typed row beyond the chain is appended after the last selection, whatever its screen
        // row. A null last means the chain is empty, and the new selection becomes its head.
        QLPE_MenuSelection* last = QLPE_MenuSelectionAt(m, QLPE_MenuSelectionCount(m) - 1);
        if (last) {
          QLPE_MenuSelectionLink(&m, last, s, 1);
        } else {
          m.first = LessonRef(s);
        }
      }
      TextCopy(s->text, text);
    } else if (s) {
      // Emptying a box clears the text but keeps the selection and its jump in the chain; Delete
      // is what unlinks one.
      std::memset(s->text, 0, sizeof s->text);
    } else {
      // Beyond the end of the chain, reading stops at the first empty box.
      return;
    }
  }
}

// Null while no row has been picked, and also when the picked row lies past the end of the chain.
QLPE_MenuSelection* FocusedSelection() {
  if (g_menu->focusedRow < 0) return nullptr;
  return QLPE_MenuSelectionAt(Work(), g_menu->firstRow + g_menu->focusedRow);
}

void Insert(PlatformDialog* d, bool after) {
  QLPE_MenuPart& m = Work();
  // A test has one radio button per answer and no scrolling, so it takes no sixth answer.
  if (m.isTest == 1 && QLPE_MenuSelectionCount(m) >= 5) return;
  ReadRows(d);
  QLPE_MenuSelection* s = QLPE_MenuSelectionAlloc();
  if (!s) return;
  // In an empty chain the new selection becomes the head and no picked row is needed.
  if (!LessonPtr(m.first)) {
    m.first = LessonRef(s);
  } else if (QLPE_MenuSelection* at = FocusedSelection()) {
    QLPE_MenuSelectionLink(&m, at, s, after ? 1 : 0);
    // Inserting before the first selection leaves the new one without a previous, so the head must
    // be moved to it or the chain would start one too late.
    if (!LessonPtr(s->previous)) m.first = LessonRef(s);
    // Past five selections the view moves on by one: adding the sixth with firstRow 0 makes the
    // rows show selections 1 to 5.
    if (QLPE_MenuSelectionCount(m) > 5) ++g_menu->firstRow;
  } else {
    // The new selection was not linked anywhere, so it is freed here before the message.
    QLPE_MenuSelectionFree(s);
    QLPE_MessageBox(kMsgMenuNoRow);
    return;
  }
  ShowRows(d);
}

void Delete(PlatformDialog* d) {
  ReadRows(d);
  QLPE_MenuSelection* s = FocusedSelection();
  if (!s) return;
  QLPE_MenuSelectionUnlink(&Work(), s);
  // The view steps back by one along with the shorter chain, and stays at 0 when it is already at
  // the top.
  if (g_menu->firstRow > 0) --g_menu->firstRow;
  ShowRows(d);
}

// Handles both the jump button and the check box of a row. Checking a box without a jump, or
// pressing the button, opens the jump's editor; clicking the box of a row that has a jump removes
// it. Reading the rows first gives freshly typed text a selection that can hold the jump.
void RowJump(PlatformDialog* d, int row, bool fromCheck) {
  ReadRows(d);
  QLPE_MenuSelection* s = QLPE_MenuSelectionAt(Work(), g_menu->firstRow + row);
  if (!s) {
    QLPE_MessageBox(kMsgMenuNoItem);
    d->CheckItem(kRowChecks[row], false);
    return;
  }
  if (fromCheck && LessonPtr(s->jump)) {
    // The slot owns its event: it is freed first, then the reference is cleared so that nothing
    // points at it.
    QLPE_EventFree(LessonPtr(s->jump));
    s->jump = {};
  } else {
    LessonEditJumpSlot(&s->jump, g_menu->context);
  }
  // The box is set from the slot itself, so it is right also when the editor was left without
  // making a jump.
  d->CheckItem(kRowChecks[row], LessonPtr(s->jump) != nullptr);
}

// --- the style pages: fill, border, text, alignment and place

// One style page's values, copied out of the packed record and back.
struct StyleFields {
  uint8_t fillType = 0;
  int32_t fillColour = 0;
  QLPE_MenuBorder border{};
  // False for the window page, which has no text settings; the colour, font and alignment below
  // then keep their defaults and PutStyle leaves them out.
  bool hasText = false;
  int32_t textColour = 0;
  QLPE_LogFont font{};
  uint8_t alignment = 0;
  int32_t place[4] = {};
  // How many entries of place are in use: four, or three on the selections page, whose area has no
  // height field.
  int places = 4;
};

// Page 1 is the window, page 2 the heading and page 3 the selection area. The result is a copy, so
// a change reaches the record just through PutStyle with the same page number.
StyleFields Style(int page) {
  const QLPE_MenuPart& m = Work();
  StyleFields f;
  if (page == 1) {
    f.fillType = m.fillType, f.fillColour = m.fillColour, f.border = m.border;
    f.place[0] = m.x, f.place[1] = m.y, f.place[2] = m.dx, f.place[3] = m.dy;
  } else if (page == 2) {
    f.fillType = m.headingFillType, f.fillColour = m.headingFillColour, f.border = m.headingBorder;
    f.hasText = true, f.textColour = m.headingTextColour, f.font = m.headingFont,
    f.alignment = m.headingAlignment;
    f.place[0] = m.headingX, f.place[1] = m.headingY, f.place[2] = m.headingDx, f.place[3] = m.headingDy;
  } else {
    f.fillType = m.selectionFillType, f.fillColour = m.selectionFillColour, f.border = m.selectionBorder;
    f.hasText = true, f.textColour = m.selectionTextColour, f.font = m.selectionFont;
    f.alignment = m.selectionAlignment;
    f.place[0] = m.areaX, f.place[1] = m.areaY, f.place[2] = m.areaDx, f.places = 3;
  }
  return f;
}

// Overwrites the page's whole group of fields, so f should start out from Style(page); a freshly
// made StyleFields would reset whatever the caller did not set.
void PutStyle(int page, const StyleFields& f) {
  QLPE_MenuPart& m = Work();
  if (page == 1) {
    m.fillType = f.fillType, m.fillColour = f.fillColour, m.border = f.border;
    m.x = f.place[0], m.y = f.place[1], m.dx = f.place[2], m.dy = f.place[3];
  } else if (page == 2) {
    m.headingFillType = f.fillType, m.headingFillColour = f.fillColour, m.headingBorder = f.border;
    m.headingTextColour = f.textColour, m.headingFont = f.font, m.headingAlignment = f.alignment;
    m.headingX = f.place[0], m.headingY = f.place[1], m.headingDx = f.place[2], m.headingDy = f.place[3];
  } else {
    m.selectionFillType = f.fillType, m.selectionFillColour = f.fillColour, m.selectionBorder = f.border;
    m.selectionTextColour = f.textColour, m.selectionFont = f.font, m.selectionAlignment = f.alignment;
    m.areaX = f.place[0], m.areaY = f.place[1], m.areaDx = f.place[2];
  }
}

// The position in this table is the border type that gets stored: 10120 is type 0 and 10121 is
// type 5. ShowStyle and StyleCommand both rely on that order.
constexpr int kBorderRadios[6] = {10120, 10116, 10117, 10118, 10119, 10121};

void ShowStyle(PlatformDialog* d, int page) {
  // Page 2 turns control 10133 into 210133.
  const int o = page * kPageOffset;
  const StyleFields f = Style(page);
  static const int kFill1[4] = {10133, 10199, 10136, 108};    // types 0, 1, 2, 5
  static const int kFillN[4] = {10133, 10136, 10135, 10134};  // types 0, 2, 3, 4
  static const uint8_t kTypes1[4] = {0, 1, 2, 5};
  static const uint8_t kTypesN[4] = {0, 2, 3, 4};
  // Control and type are paired by index, and the window page offers other types than the other
  // two. On page 2, i = 1 checks control 210136 when the fill type is 2.
  for (int i = 0; i < 4; ++i) {
    const uint8_t type = page == 1 ? kTypes1[i] : kTypesN[i];
    d->CheckItem(o + (page == 1 ? kFill1[i] : kFillN[i]), f.fillType == type);
  }
  // The fill colour can be chosen for type 2 alone, as the border colour below can for border type
  // 5; a border of type 0 has no thickness to edit.
  d->EnableItem(o + 10131, f.fillType == 2);
  for (int i = 0; i < 6; ++i) d->CheckItem(o + kBorderRadios[i], f.border.type == i);
  d->EnableItem(o + 10113, f.border.type == 5);
  d->EnableItem(o + 10, f.border.type != 0);
  d->SetItemText(o + 10, std::to_string(f.border.thickness).c_str());
  d->SetItemColour(o + 10130, static_cast<uint32_t>(f.fillColour));
  d->SetItemColour(o + 10114, static_cast<uint32_t>(f.border.colour));
  if (f.hasText) {
    d->SetItemColour(o + 10138, static_cast<uint32_t>(f.textColour));
    for (int i = 0; i < 3; ++i) d->CheckItem(o + 10141 + i, f.alignment == i);
  }
  for (int i = 0; i < f.places; ++i) d->SetItemText(o + 109 + i, std::to_string(f.place[i]).c_str());
  if (page == 1) {
    SetText(d, o + 117, Work().file, sizeof Work().file);
    d->CheckItem(o + 10187, Work().scroll != 0);
    d->CheckItem(o + 10122, Work().movable != 0);
  }
  if (page == 3) {
    d->SetItemText(o + 10170, std::to_string(Work().spacing).c_str());
    SetText(d, o + 10172, Work().bullet, sizeof Work().bullet);
    d->CheckItem(o + 10164, Work().highlightIndent != 0);
    d->SetItemColour(o + 10160, static_cast<uint32_t>(Work().highlightBack));
    d->SetItemColour(o + 10162, static_cast<uint32_t>(Work().highlightText));
  }
}

void ReadStyle(PlatformDialog* d, int page) {
  const int o = page * kPageOffset;
  // Starting from the stored values keeps the colours, font, fill and border type, which have no
  // text box to be read from, when PutStyle writes the group back.
  StyleFields f = Style(page);
  // Out of range thickness is pulled to the nearest limit: 0 becomes 1 and 250 becomes 100.
  f.border.thickness = std::clamp(LessonParseInt(d->ItemText(o + 10)), 1, 100);
  // Nine characters keep the number within 32 bits: the largest is 999999999.
  for (int i = 0; i < f.places; ++i) f.place[i] = LessonParseInt(d->ItemText(o + 109 + i).substr(0, 9));
  PutStyle(page, f);
  if (page == 1) TextCopy(Work().file, d->ItemText(o + 117).substr(0, 249));
  if (page == 3) {
    Work().spacing = std::clamp(LessonParseInt(d->ItemText(o + 10170)), 0, 1000);
    TextCopy(Work().bullet, d->ItemText(o + 10172).substr(0, 249));
  }
}

// The fields ReadStyle reads as whole numbers.
std::vector<int> NumberFields() {
  std::vector<int> ids;
  for (int page = 1; page < 4; ++page) {
    const int o = page * kPageOffset;
    ids.push_back(o + 10);
    // The selections page adds three boxes here, 300109 to 300111, the other two pages four each.
    // A number box added to ReadStyle has to be listed here too.
    for (int i = 0; i < Style(page).places; ++i) ids.push_back(o + 109 + i);
    if (page == 3) ids.push_back(o + 10170);
  }
  return ids;
}

// Brings the working copy up to date with the boxes of all four pages, hidden ones included. The
// layout window, Test and OK need this before they use the copy.
void ReadPages(PlatformDialog* d) {
  ReadRows(d);
  for (int page = 1; page < 4; ++page) ReadStyle(d, page);
}

// Handles the commands of the three style pages and returns false for ids outside them. Id 210136
// gives page 2 and control 10136, which sets fill type 2; a row's jump id such as 400111 gives
// page 4 and is not taken.
bool StyleCommand(PlatformDialog* d, int id) {
  const int page = id / kPageOffset;
  if (page < 1 || page > 3) return false;
  const int c = id % kPageOffset;
  // What has been typed is stored first, because ShowStyle at the end rewrites the page's boxes
  // from the record and would otherwise bring back the old values.
  ReadStyle(d, page);
  StyleFields f = Style(page);
  MenuState& s = *g_menu;
  QLPE_MenuPart& m = Work();
  // Returns the colour passed in when the choice is cancelled, so the assignments below then
  // change nothing.
  auto colour = [&](int32_t value) {
    auto chosen = static_cast<uint32_t>(value);
    if (PlatformChooseColour(s.context->owner, &chosen, s.context->customColours))
      return static_cast<int32_t>(chosen);
    return value;
  };
  switch (c) {
    case 10133:
      f.fillType = 0;
      break;
    case 10136:
      f.fillType = 2;
      break;
    case 10199:
      f.fillType = 1;
      break;
    case 108:
      f.fillType = 5;
      break;
    case 10135:
      f.fillType = 3;
      break;
    case 10134:
      f.fillType = 4;
      break;
    case 10131:
      f.fillColour = colour(f.fillColour);
      break;
    case 10113:
      f.border.colour = colour(f.border.colour);
      break;
    case 10139:
      if (f.hasText) f.textColour = colour(f.textColour);
      break;
    case 10161:
      // The highlight, scroll and movable settings are not part of StyleFields. They go straight
      // into the record, and the PutStyle below does not touch them.
      m.highlightBack = colour(m.highlightBack);
      break;
    case 10163:
      m.highlightText = colour(m.highlightText);
      break;
    case 10164:
      m.highlightIndent = d->IsChecked(id) ? 1 : 0;
      break;
    case 10187:
      m.scroll = d->IsChecked(id) ? 1 : 0;
      break;
    case 10122:
      m.movable = d->IsChecked(id) ? 1 : 0;
      break;
    case 10141:
    case 10142:
    case 10143:
      // The three radio ids follow one another, so 10141 stores 0 and 10143 stores 2.
      if (f.hasText) f.alignment = static_cast<uint8_t>(c - 10141);
      break;
    case 10140: {
      if (!f.hasText) break;
      PlatformFontChoice font;
      font.face = std::string(TextView(f.font.faceName));
      font.height = f.font.height;
      font.weight = f.font.weight;
      font.colour = static_cast<uint32_t>(f.textColour);
      // The font choice also carries a colour, which replaces the text colour. On cancel f keeps
      // its old font and colour.
      if (PlatformChooseFont(s.context->owner, &font)) {
        TextCopy(f.font.faceName, font.face);
        f.font.height = font.height;
        f.font.weight = font.weight;
        f.font.italic = font.italic, f.font.underline = font.underline, f.font.strikeOut = font.strikeOut;
        f.textColour = static_cast<int32_t>(font.colour);
      }
      break;
    }
    case 103:
    case 10173: {
      PlatformFileQuestion q;
      q.title = "Bitmap";
      q.folder = QLPE_Engine.currentFolder;
      q.filters = {{"Bitmap files(*.bmp,*.jpg)", "*.bmp *.jpg"}};
      q.save = false;
      const std::string path = PlatformChooseFile(s.context->owner, q);
      // The path goes into the text box alone, cut to the 249 characters ReadStyle would take; the
      // record gets it at the next read. Control 103 fills the window's file box, the other one
      // the bullet's.
      if (!path.empty())
        d->SetItemText(page * kPageOffset + (c == 103 ? 117 : 10172), path.substr(0, 249).c_str());
      return true;
    }
    default:
      // Border radios are found by their place in the table. An id that matches none changes
      // nothing, and the page is simply shown again.
      for (int i = 0; i < 6; ++i)
        if (c == kBorderRadios[i]) f.border.type = static_cast<uint8_t>(i);
      break;
  }
  PutStyle(page, f);
  ShowStyle(d, page);
  return true;
}

// The places the layout window changed: the window's, the heading's and
// the selection area's fields of the three style pages.
void ShowPlaces(PlatformDialog* d) {
  for (int page = 1; page < 4; ++page) {
    const StyleFields f = Style(page);
    for (int i = 0; i < f.places; ++i)
      d->SetItemText(page * kPageOffset + 109 + i, std::to_string(f.place[i]).c_str());
  }
}

void ShowPage(PlatformDialog* d, int page) {
  for (int p = 0; p < 4; ++p)
    for (int id : g_menu->pageItems[p]) d->ShowItem(id, p == page);
  // The loop above has just shown the controls of both menu and test, so the ones that do not fit
  // the type are hidden again.
  if (page == 0) ShowType(d);
}

// Directs the dialog's messages. Row controls are matched first, then the style pages, then the
// buttons in the switch. Changes go into m, which lies in the scratch event.
intptr_t MenuProc(PlatformDialog* d, unsigned message, intptr_t w, intptr_t) {
  MenuState& s = *g_menu;
  QLPE_MenuPart& m = Work();
  const bool testing = QLPE_EventTest.underTest;
  if (message == PLATFORM_DLG_INIT) {
    SetCommon(d, s.event);
    // The list order matters: index 1 is the test, and the change message below turns the index
    // found into isTest, with anything else counting as a menu.
    d->AddListText(1003, "Menu");
    d->AddListText(1003, "Test");
    d->SelectListItem(1003, m.isTest == 1 ? 1 : 0);
    d->SetItemText(1003, m.isTest == 1 ? "Test" : "Menu");
    SetText(d, 10190, m.text, sizeof m.text);
    ShowRows(d);
    for (int page = 1; page < 4; ++page) ShowStyle(d, page);
    ShowPage(d, 0);
    return 1;
  }
  if (message == PLATFORM_DLG_CHANGE) {
    if (w == 1003) {
      m.isTest = d->FindListText(1003, d->ItemText(1003).c_str()) == 1 ? 1 : 0;
      ShowType(d);
    }
    // A change message from a row's edit box makes that row the target of the next Insert or
    // Delete.
    for (int row = 0; row < 5; ++row)
      if (w == kRowEdits[row]) s.focusedRow = row;
    return 1;
  }
  if (message != PLATFORM_DLG_COMMAND) return 0;
  // While a test runs just its own button works; OK and Cancel are swallowed too, so the scratch
  // event is not edited while it plays.
  if (testing && w != 1102) return 1;
  for (int p = 0; p < 4; ++p)
    if (w == kTabs[p]) {
      ShowPage(d, p);
      return 1;
    }
  for (int row = 0; row < 5; ++row) {
    if (w == kRowJumps[row] || w == kRowChecks[row]) {
      RowJump(d, row, w == kRowChecks[row]);
      return 1;
    }
    if (w == kRowRadios[row]) {
      m.correct = row;
      return 1;
    }
  }
  if (StyleCommand(d, static_cast<int>(w))) return 1;
  switch (w) {
    case kRowUp:
    case kRowDown: {
      ReadRows(d);
      const int count = QLPE_MenuSelectionCount(m);
      // The top row stays within the chain: with three selections and firstRow 2, scrolling down
      // leaves it at 2. The inner max keeps the upper limit at 0 for an empty chain, since clamp
      // needs limits in order.
      s.firstRow = std::clamp(s.firstRow + (w == kRowUp ? -1 : 1), 0, std::max(count - 1, 0));
      ShowRows(d);
      return 1;
    }
    case 10196:
    case 10197:
      // 10196 inserts after the picked row, 10197 before it.
      Insert(d, w == 10196);
      return 1;
    case 10102:
      Delete(d);
      return 1;
    case 101:
      ReadPages(d);
      // The layout window works on the record itself, so typed places are read in beforehand and
      // the callback shows the changed ones afterwards.
      QLPE_MenuEvEdit(&m, [d] { ShowPlaces(d); });
      return 1;
    case 1102:
      if (testing) {
        d->SetItemText(1102, "Test");
        QLPE_TerminateEvent(s.scratch, s.context->windows);
      } else {
        ReadPages(d);
        LessonMenuLayoutClose();  // one menu window at a time
        // The score box belongs to the common fields, not to the menu part, so ReadPages does not
        // bring it and the test event gets it here.
        s.scratch->score = LessonParseInt(d->ItemText(113));
        lesson_kit::StartTest(d, s.scratch, s.context);
      }
      return 1;
    case 1:
    case 2:
      // The callback copies the whole scratch event over the edited one and reports whether the
      // copy was made. NumberFields supplies the ids of the boxes that hold whole numbers.
      return OkOrCancel(d, w, s.event, NumberFields(), [&] {
        ReadPages(d);
        LessonMenuTemplateTake(m);
        return QLPE_EventCopy(s.event, s.scratch) != 0;
      });
    default:
      return 0;
  }
}

bool MenuDialog(QLPE_Event* event, LessonDialogContext* context) {
  const PlatformDialogTemplate& t = BuiltInDialog("event-selection-menu");
  MenuState state{event, LessonDialogWorkingCopy(event), context};
  if (!state.scratch) return false;
  // Template tabs 1 to 4 become pages 0 to 3. Items with another tab value are not listed, so
  // ShowPage leaves them alone whichever page is shown.
  for (const Item& item : t.items)
    if (item.tab >= 1 && item.tab <= 4) state.pageItems[item.tab - 1].push_back(item.id);

  // The previous state is kept and put back, so a menu dialog run from inside another one returns
  // the outer dialog its own state.
  MenuState* outer = g_menu;
  g_menu = &state;
  const intptr_t result = PlatformRunDialog(t, context->owner, &MenuProc, 0, true);
  // Must come before g_menu changes and the scratch event is freed: the layout window edits that
  // event's record, and its callback reads it through Work().
  LessonMenuLayoutClose();
  g_menu = outer;
  // A test still showing this dialog's event is ended before the event is freed below.
  if (QLPE_EventTest.underTest && QLPE_EventTest.started == state.scratch)
    QLPE_TerminateEvent(state.scratch, context->windows);
  QLPE_EventFree(state.scratch);
  return result == 1;
}

}  // namespace

bool LessonMenuKindDialog(QLPE_Event* event, LessonDialogContext* context, bool* ok) {
  // For another kind ok is left unwritten, so the caller may read it just after a true result.
  if (event->kind != kKindMenu) return false;
  *ok = MenuDialog(event, context);
  return true;
}
