#pragma once
// Page 51, the key test: each line key and the INIT REF, RTE, PREV PAGE and
// NEXT PAGE keys mark themselves highlighted on the screen, and the mark of
// the key pressed before goes back to normal. 6L twice opens page 49, INIT
// REF twice the index. The page writes the screen directly, without tags.
#include <cstdint>

#include "fms/cdu_page.h"
#include "fms/page_context.h"
#include "fms/page_events.h"
#include "fms/page_ids.h"

// Where a key's mark stands (1-based column and row) and its text.
struct KeyTestMark {
  int column;
  int row;
  const char* text;
};
// The mark of a line key (1-12) or of function 1, 2, 14 or 15; null for any
// other key.
const KeyTestMark* KeyTestMarkOf(bool lineKey, int key);

class CPAGE51 : public CduPage {
 public:
  int Snap() override;
  void HandleEvent(CduPageEvent event, const PageContext& c);
  void RestoreMark(const PageContext& c, int key, bool wasLineKey, bool wasFunctionKey);

 private:
  void WriteMark(const PageContext& c, const KeyTestMark& mark, bool highlight);
  int16_t lastKey = 0;       // line key 1-12 or function number; 0 none
  uint8_t lastLineKey = 0;   // the last key was a line key
  uint8_t lastFunction = 0;  // the last key was a function key
  uint8_t spare = 0;
  bool reshown = false;  // the page showed itself again: its key state stays
};
