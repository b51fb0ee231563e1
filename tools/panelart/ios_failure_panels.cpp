// The failure page: the grouped failure list with its line pictures and
// the page's four buttons; the condition editor's pop-up with its three
// conditions; the line pictures' files.
#include <vector>

#include "ios/ios_failures.h"
#include "ios/ios_names.h"
#include "ios_panels.h"

namespace panelart::ios {

namespace {

// Two looks with the same legend, dark as state 0 and lit as state 1.
std::vector<Look> Lit(const char* legend) { return {{legend, false}, {legend, true}}; }

}  // namespace

// The picture tool draws its files from this same list, so a name changed here changes in the
// panel and in the bitmap together.
const std::vector<LinePicture>& FailureLinePictures() {
  static const std::vector<LinePicture> pictures = {{"ios_fail_off.bmp", kPictureInactive},
                                                    {"ios_fail_on.bmp", kPictureActive},
                                                    {"ios_fail_armed.bmp", kPictureArmed},
                                                    {"ios_group_closed.bmp", kPictureGroupClosed},
                                                    {"ios_group_open.bmp", kPictureGroupOpen}};
  return pictures;
}

void AddFailurePanels(std::vector<Panel>& panels) {
  Panel page{
      kIosFailurePanel,
      "ios_page5.yrd",
      "Failures",
      "ios_page5.bmp",
      "ios_page5_parts.bmp",
      640,
      420,
      {
          {kIosFailActivateHotspot, {480, 10, 150, 40}, {{"ACTIVATE", false}}, "Fail the selected item"},
          {kIosFailDeactivateHotspot, {480, 56, 150, 40}, {{"RESTORE", false}}, "Restore the selected item"},
          {kIosFailEditorHotspot,
           {480, 102, 150, 40},
           {{"ARM", false}},
           "Fail it when its conditions are met"},
          {kIosFailClearHotspot, {480, 370, 150, 40}, {{"RESTORE ALL", false}}, "Restore every item"},
      }};
  page.lists.push_back({kIosFailureList, {10, 10, 460, 400}});
  // The kind is also the index into kIosFailPictures, so the kinds have to stay within that table.
  for (const LinePicture& p : FailureLinePictures())
    page.drawObjects.push_back({kIosFailPictures[p.kind], p.file});
  panels.push_back(page);

  Panel editor{
      kIosFailEditorPanel, "ios_arm.yrd", "Arm a failure", "ios_arm.bmp", "ios_arm_parts.bmp", 420, 256, {}};
  editor.lines.push_back({kIosFailEditorPanel, 12, 10});
  // The legends belong to the unit names in n: a legend is read only where n has that unit's name,
  // so a row with null legends needs null unit names.
  const struct {
    const IosConditionNames& n;
    const char* legend;
    const char* unitA;
    const char* unitB;
  } rows[] = {{kIosSpeedCondition, "SPEED", nullptr, nullptr},
              {kIosAltitudeCondition, "ALTITUDE", "FT", "M"},
              {kIosTimeCondition, "TIME", "MIN", "SEC"}};
  // Rows start at 40, 96 and 152; the last ends at 196, above the ARM and CANCEL buttons at 212.
  int y = 40;
  for (const auto& r : rows) {
    editor.buttons.push_back({r.n.toggle, {12, y, 84, 44}, Lit(r.legend), "Use this condition"});
    editor.buttons.push_back({r.n.above, {100, y, 60, 44}, Lit("AT OR\nABOVE"), "Met at or above the value"});
    // A condition may have no such button. The columns are fixed, so the place stays empty and the
    // later buttons do not move left.
    if (r.n.below)
      editor.buttons.push_back(
          {r.n.below, {164, y, 60, 44}, Lit("AT OR\nBELOW"), "Met at or below the value"});
    if (r.n.unitA) editor.buttons.push_back({r.n.unitA, {228, y, 44, 44}, Lit(r.unitA), r.unitA});
    if (r.n.unitB) editor.buttons.push_back({r.n.unitB, {276, y, 44, 44}, Lit(r.unitB), r.unitB});
    // The field is 28 high in a row of 44, so 8 centres it. The last value makes it start hidden.
    editor.edits.push_back({r.n.field, {326, y + 8, 84, 28}, false});
    y += 56;
  }
  editor.buttons.push_back({kIosFailEditorOkHotspot, {12, 212, 130, 34}, {{"ARM", false}}, "Arm the item"});
  editor.buttons.push_back({kIosFailEditorCancelHotspot, {150, 212, 130, 34}, {{"CANCEL", false}}, "Close"});
  panels.push_back(editor);
}

}  // namespace panelart::ios
