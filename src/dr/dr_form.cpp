// The report form's layout: its controls, their ids and places.
#include "dr/cdr.h"

PlatformDialogTemplate DrFormTemplate() {
  using K = PlatformDialogItem;
  PlatformDialogTemplate t;
  t.width = 730;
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
  add(K::LABEL, kNoId, "Author", {10, 12, 100, 32});
  add(K::EDIT, kDrItemAuthor, "", {100, 10, 350, 34}, 49);
  add(K::LABEL, kNoId, "Test Guide", {10, 46, 100, 66});
  add(K::EDIT, kDrItemTestGuide, "", {100, 44, 350, 68}, 49);
  add(K::LABEL, kNoId, "Subsystem", {10, 80, 100, 100});
  add(K::COMBO, kDrItemSubsystem, "", {100, 78, 350, 104}, 49);

  add(K::GROUP, kDrItemPriorityGroup, "Priority", {362, 4, 477, 124});
  const char* priorities[] = {"None", "High", "Medium", "Low"};
  for (int i = 0; i < 4; ++i)
    add(K::RADIO, kDrItemPriorityNone + i, priorities[i], {374, 26 + i * 24, 472, 48 + i * 24});

  const char* facts[] = {"Project", "Version", "Creation Date", "Last Update"};
  const int factIds[] = {kDrItemProject, kDrItemVersion, kDrItemCreationDate, kDrItemLastUpdate};
  for (int i = 0; i < 4; ++i) {
    add(K::LABEL, kNoId, facts[i], {490, 10 + i * 28, 600, 32 + i * 28});
    add(K::LABEL, factIds[i], "", {600, 10 + i * 28, 725, 32 + i * 28});
  }

  add(K::LABEL, kNoId, "What did the program do wrong?", {10, 132, 400, 152});
  add(K::MULTILINE, kDrItemText1, "", {10, 152, 720, 252});
  add(K::LABEL, kNoId, "What should the program do?", {10, 260, 400, 280});
  add(K::MULTILINE, kDrItemText2, "", {10, 280, 720, 380});
  add(K::LABEL, kNoId, "Document Reference if available:", {10, 392, 280, 412});
  add(K::EDIT, kDrItemDocumentRef, "", {280, 390, 720, 414}, 74);

  add(K::LABEL, kNoId, "Current Record", {10, 426, 135, 446});
  add(K::BUTTON, kDrItemFirst, "|<", {135, 422, 170, 448});
  add(K::BUTTON, kDrItemPrevious, "<", {173, 422, 208, 448});
  add(K::EDIT, kDrItemCurrentRecord, "", {211, 422, 261, 448}, 3);
  add(K::BUTTON, kDrItemNext, ">", {264, 422, 299, 448});
  add(K::BUTTON, kDrItemLast, ">|", {302, 422, 337, 448});
  add(K::LABEL, kNoId, "Num Records", {355, 426, 470, 446});
  add(K::LABEL, kDrItemNumRecords, "", {470, 426, 520, 446});
  const size_t deleted = add(K::LABEL, kDrItemDeletedMark, "DELETED", {530, 426, 640, 446});
  t.items[deleted].hidden = true;

  const size_t ok = add(K::BUTTON, kDrItemOk, "OK", {10, 462, 110, 490});
  t.items[ok].isDefault = true;
  add(K::BUTTON, kDrItemCancel, "Cancel", {120, 462, 220, 490});
  add(K::BUTTON, kDrItemDelete, "Delete", {230, 462, 330, 490});
  add(K::BUTTON, kDrItemGetSnap, "Get Snap", {340, 462, 440, 490});
  return t;
}
