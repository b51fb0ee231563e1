// The report form's layout: its controls, their ids and places.
#include "dr/cdr.h"

PlatformDialogTemplate DrFormTemplate() {
  using K = PlatformDialogItem;
  PlatformDialogTemplate t;
  t.width = 690;
  t.height = 500;
  const auto add = [&t](K::Kind kind, int id, const char* text, PlatformRect r, int maxLength = 0) {
    PlatformDialogItem item;
    item.kind = kind;
    item.id = id;
    item.text = text;
    item.rect = r;
    item.maxLength = maxLength;
    t.items.push_back(item);
    return t.items.size() - 1;
  };
  constexpr int kNoId = -1;
  add(K::LABEL, kNoId, "Author", {10, 12, 90, 32});
  add(K::EDIT, kDrItemAuthor, "", {90, 10, 340, 34}, 49);
  add(K::LABEL, kNoId, "Test Guide", {10, 46, 90, 66});
  add(K::EDIT, kDrItemTestGuide, "", {90, 44, 340, 68}, 49);
  add(K::LABEL, kNoId, "Subsystem", {10, 80, 90, 100});
  add(K::COMBO, kDrItemSubsystem, "", {90, 78, 340, 104}, 49);

  add(K::GROUP, kDrItemPriorityGroup, "Priority", {355, 4, 470, 124});
  const char* priorities[] = {"None", "High", "Medium", "Low"};
  for (int i = 0; i < 4; ++i)
    add(K::RADIO, kDrItemPriorityNone + i, priorities[i], {367, 26 + i * 24, 465, 48 + i * 24});

  const char* facts[] = {"Project", "Version", "Creation Date", "Last Update"};
  const int factIds[] = {kDrItemProject, kDrItemVersion, kDrItemCreationDate, kDrItemLastUpdate};
  for (int i = 0; i < 4; ++i) {
    add(K::LABEL, kNoId, facts[i], {485, 10 + i * 28, 580, 32 + i * 28});
    add(K::LABEL, factIds[i], "", {580, 10 + i * 28, 685, 32 + i * 28});
  }

  add(K::LABEL, kNoId, "What did the program do wrong?", {10, 132, 400, 152});
  add(K::MULTILINE, kDrItemText1, "", {10, 152, 680, 252});
  add(K::LABEL, kNoId, "What should the program do?", {10, 260, 400, 280});
  add(K::MULTILINE, kDrItemText2, "", {10, 280, 680, 380});
  add(K::LABEL, kNoId, "Document Reference if available:", {10, 392, 230, 412});
  add(K::EDIT, kDrItemDocumentRef, "", {230, 390, 680, 414}, 74);

  add(K::LABEL, kNoId, "Current Record", {10, 426, 110, 446});
  add(K::BUTTON, kDrItemFirst, "|<", {110, 422, 145, 448});
  add(K::BUTTON, kDrItemPrevious, "<", {148, 422, 183, 448});
  add(K::EDIT, kDrItemCurrentRecord, "", {186, 422, 236, 448}, 3);
  add(K::BUTTON, kDrItemNext, ">", {239, 422, 274, 448});
  add(K::BUTTON, kDrItemLast, ">|", {277, 422, 312, 448});
  add(K::LABEL, kNoId, "Num Records", {325, 426, 415, 446});
  add(K::LABEL, kDrItemNumRecords, "", {415, 426, 460, 446});
  const size_t deleted = add(K::LABEL, kDrItemDeletedMark, "DELETED", {470, 426, 560, 446});
  t.items[deleted].hidden = true;

  const size_t ok = add(K::BUTTON, kDrItemOk, "OK", {10, 462, 110, 490});
  t.items[ok].isDefault = true;
  add(K::BUTTON, kDrItemCancel, "Cancel", {120, 462, 220, 490});
  add(K::BUTTON, kDrItemDelete, "Delete", {230, 462, 330, 490});
  add(K::BUTTON, kDrItemGetSnap, "Get Snap", {340, 462, 440, 490});
  return t;
}
