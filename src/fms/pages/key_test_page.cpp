// Page 51, the key test.
#include "fms/pages/key_test_page.h"

#include <cstring>

#include "fms/cdu/smcdu.h"
#include "fms/page_constants.h"
#include "fms/page_ids.h"
#include "fms/pages/index_status_pages.h"
#include "fms/pages/page_record_transfer.h"

namespace {

// Highlights the pressed key's mark on the screen and sets the mark of the key before it back to
// normal. A key event first restores the mark of the stored last key, then writes the new one, and
// stores the new key last, so double presses can be recognised against the old values. INIT REF
// and RTE show the page again, and a flag carries the stored key across that showing.
constexpr int kMarkColour = 1;
constexpr int kLeft6 = 6;

// Entries follow the line-key numbers, so key k is at index k - 1: key 7 finds index 6, which is
// 1R at column 23, row 4.
constexpr KeyTestMark kLineMarks[12] = {{1, 4, "1L"},  {1, 5, "2L"},  {1, 6, "3L"},  {1, 7, "4L"},
                                        {1, 8, "5L"},  {1, 9, "6L"},  {23, 4, "1R"}, {23, 5, "2R"},
                                        {23, 6, "3R"}, {23, 7, "4R"}, {23, 8, "5R"}, {23, 9, "6R"}};
constexpr KeyTestMark kInitRefMark = {2, 2, "INI"};
constexpr KeyTestMark kRouteMark = {6, 2, "RTE"};
constexpr KeyTestMark kPrevMark = {4, 5, "PRV"};
constexpr KeyTestMark kNextMark = {8, 5, "NXT"};

}  // namespace

const KeyTestMark* KeyTestMarkOf(bool lineKey, int key) {
  if (lineKey) return key >= 1 && key <= 12 ? &kLineMarks[key - 1] : nullptr;
  switch (key) {
    case kFunctionInitRef:
      return &kInitRefMark;
    case kFunctionRoute:
      return &kRouteMark;
    case kFunctionPrevPage:
      return &kPrevMark;
    case kFunctionNextPage:
      return &kNextMark;
    default:
      return nullptr;
  }
}

void CPAGE51::WriteMark(const PageContext& c, const KeyTestMark& mark, bool highlight) {
  const int width = static_cast<int>(std::strlen(mark.text));
  c.cdu.ClearText(mark.column, mark.row, width);
  c.cdu.WriteText(mark.text, mark.column, mark.row, kMarkColour, true, highlight);
}

// INIT REF and RTE show the page again, which redraws their marks.
void CPAGE51::RestoreMark(const PageContext& c, int key, bool wasLineKey, bool wasFunctionKey) {
  // Zero means that no key has been pressed since the page opened, so there is no mark to restore.
  if (key == 0) return;
  if (wasLineKey) {
    if (const KeyTestMark* m = KeyTestMarkOf(true, key)) WriteMark(c, *m, false);
  } else if (wasFunctionKey && (key == kFunctionPrevPage || key == kFunctionNextPage)) {
    WriteMark(c, *KeyTestMarkOf(false, key), false);
  }
}

void CPAGE51::HandleEvent(CduPageEvent event, const PageContext& c) {
  switch (event) {
    case kPageShown:
      // INIT REF and RTE show the page again; that must not forget the key
      // pressed, or INIT REF twice could never open the index.
      // The page drawn again from its file has lost the key's mark: write it.
      if (reshown) {
        // The flag serves one showing only; the next ordinary opening must clear the stored key.
        reshown = false;
        if (const KeyTestMark* m = KeyTestMarkOf(lastLineKey != 0, lastKey)) WriteMark(c, *m, true);
        break;
      }
      lastKey = 0;
      lastLineKey = lastFunction = spare = 0;
      break;
    case kPageLineKey: {
      const int key = c.cdu.block.lineKey;
      if (key < 1 || key > 12) break;
      // Restoring comes before highlighting: when the same key is pressed twice, the opposite
      // order would leave its mark normal.
      RestoreMark(c, lastKey, lastLineKey != 0, lastFunction != 0);
      WriteMark(c, *KeyTestMarkOf(true, key), true);
      // lastLineKey is tested too because line keys and functions share one number field. This
      // must run before lastKey is overwritten below.
      if (key == kLeft6 && lastLineKey && lastKey == kLeft6) c.cdu.ShowPage(kKeyTestNextPage);
      lastKey = static_cast<int16_t>(key);
      lastLineKey = 1;
      lastFunction = 0;
      break;
    }
    case kPageFunctionKey: {
      const int f = c.cdu.block.functionNumber;
      RestoreMark(c, lastKey, lastLineKey != 0, lastFunction != 0);
      if (f == kFunctionInitRef || f == kFunctionRoute) {
        c.cdu.ShowPage(kKeyTestPage);
        reshown = true;
        WriteMark(c, *KeyTestMarkOf(false, f), true);
        if (f == kFunctionInitRef && lastFunction && lastKey == kFunctionInitRef) {
          // The index replaces the page, so the flag is dropped; otherwise the next opening of
          // page 51 would keep the old key.
          reshown = false;
          c.cdu.ShowPage(kIndexPage);
        }
      } else if (f == kFunctionPrevPage || f == kFunctionNextPage) {
        WriteMark(c, *KeyTestMarkOf(false, f), true);
      }
      // Functions without a mark are stored as well, so another function key between two INIT REF
      // presses breaks the double press.
      lastKey = static_cast<int16_t>(f);
      lastFunction = 1;
      lastLineKey = 0;
      break;
    }
    default:
      break;
  }
}

int CPAGE51::Snap() {
  PAGE_SNAP(spare, SNAP_FLAGS);         // #4
  PAGE_SNAP(lastFunction, SNAP_FLAGS);  // #3
  PAGE_SNAP(lastKey, SNAP_INT16);       // #1
  PAGE_SNAP(lastLineKey, SNAP_FLAGS);   // #2
  return 1;
}
