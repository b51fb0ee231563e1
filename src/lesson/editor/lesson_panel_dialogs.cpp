/*
 * Runs the dialogs of four kinds of event that act on cockpit panels, with LessonPanelDialog
 * choosing by kind. Each runner makes a scratch event, keeps its state on the stack and sets a
 * file-level pointer to it for the callbacks. Panel and Layout edit the parts inside the shared
 * QLPE_PanelReq, whose flags also carry requests about the shown panels. Panning edits a copy in
 * its state, and Dim panels edits the scratch record itself. OK moves the part into the event.
 * Shared pointers and callbacks are cleared before a runner returns, because the state they lead
 * to goes with it.
 */
#include "lesson/editor/lesson_panel_dialogs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "exec/fixed_text.h"
#include "lesson/editor/lesson_dialog_kit.h"
#include "lesson/editor/lesson_event_test.h"
#include "lesson/editor/lesson_fields.h"
#include "lesson/editor/lesson_panel_fields.h"
#include "lesson/keystroke_filter.h"
#include "lesson/lesson_dim_panels.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_panel_requests.h"
#include "lesson/lesson_player.h"
#include "platform/dialog.h"

namespace {

using lesson_kit::Add;
using lesson_kit::Item;

std::string Number(int32_t v) { return std::to_string(v); }

// A number typed into a field: at most its first 9 characters.
int32_t Field(PlatformDialog* d, int id) { return LessonParseInt(d->ItemText(id).substr(0, 9)); }

// Writes the text only when it differs, so the caret of a field being typed
// into stays where it is.
void ShowNumber(PlatformDialog* d, int id, int32_t v) {
  const std::string text = Number(v);
  if (d->ItemText(id) != text) d->SetItemText(id, text.c_str());
}

// A panel PFD titled Primary reads "PFD [Primary]", and one without a title reads as its name.
std::string PanelLine(const LessonPanelEntry& e) {
  return e.title.empty() ? e.name : e.name + " [" + e.title + "]";
}

// --- the Panel event

struct PanelState {
  QLPE_Event* event;
  // Filled when a test starts, so the test plays the present fields while the event stays as it
  // was.
  QLPE_Event* scratch;
  LessonDialogContext* context;
  PlatformDialog* dialog = nullptr;
  bool linking = false;  // a typed DX or DY sets the other
  bool filling = false;  // the lists change by the dialog's own hand
};
// Null outside a run; the updatePosition callback tests it before touching the dialog.
PanelState* g_panel = nullptr;

// The order must match the values array in PanelShowFields, which pairs the two by index.
constexpr int kPanelFields[] = {109, 110, 111, 112, 114, 115};
// The place in this array is the action's number, so PanelInit can index it with the action.
constexpr int kActionRadios[] = {1037, 1038, 1039};

// The working part lives in the shared request record and not in PanelState, so a change made
// there from outside the dialog is what the fields show next. PanelDialog must load it before the
// dialog opens.
QLPE_PanelPart& PanelWork() { return QLPE_PanelReq.panel; }

// Null when the working part's name is not among the listed panels, so callers have to test it.
const LessonPanelEntry* ChosenPanel() { return QLPE_PanelListFind(TextView(PanelWork().name)); }

// Brings the six number fields and the scale row in line with the working part. The view fields
// are open only for a listed virtual panel with action 0.
void PanelShowFields(PlatformDialog* d) {
  const QLPE_PanelPart& p = PanelWork();
  const int32_t values[] = {p.x, p.y, p.dx, p.dy, p.viewX, p.viewY};
  for (int i = 0; i < 6; ++i) ShowNumber(d, kPanelFields[i], values[i]);
  const LessonPanelEntry* e = ChosenPanel();
  const bool view = e && p.action == 0 && e->isVirtual;
  for (int id : {114, 115, 1043}) d->EnableItem(id, view);
  if (e && e->isVirtual) {
    // Selecting a row could come back as a change message and be taken for the user's choice, so
    // the flag makes PanelProc ignore it. Row 1 stands for 0.5 on both axes; other scales show as
    // row 0.
    g_panel->filling = true;
    d->SelectListItem(1043, p.scaleX == 0.5 && p.scaleY == 0.5 ? 1 : 0);
    g_panel->filling = false;
  }
}

// Row i shows widths[i] and heights[i], and PanelProc uses the chosen row as that index. A null
// entry empties the list.
void PanelFillSizes(PlatformDialog* d, const LessonPanelEntry* e) {
  g_panel->filling = true;
  d->ClearList(1036);
  for (int32_t i = 0; e && i < e->sizeCount && i < kPanelDefaultSizes; ++i) {
    char line[48];
    std::snprintf(line, sizeof line, "%d X %d", e->widths[i], e->heights[i]);
    d->AddListText(1036, line);
  }
  d->SelectListItem(1036, -1);
  g_panel->filling = false;
}

// The row order counts: PanelProc takes row 0 as 1.0 and row 1 as 0.5. For a panel that is not
// virtual the list is left empty.
void PanelFillScales(PlatformDialog* d, const LessonPanelEntry* e) {
  g_panel->filling = true;
  d->ClearList(1043);
  if (e && e->isVirtual) {
    d->AddListText(1043, "100%");
    d->AddListText(1043, "50%");
  }
  g_panel->filling = false;
}

// Takes all six fields together before placing, testing or accepting. The change handler skips
// text that is not a whole number, so until then the working part may lag behind the fields.
void PanelReadFields(PlatformDialog* d) {
  QLPE_PanelPart& p = PanelWork();
  p.x = Field(d, 109), p.y = Field(d, 110), p.dx = Field(d, 111), p.dy = Field(d, 112);
  p.viewX = Field(d, 114), p.viewY = Field(d, 115);
}

// Runs on each timer tick and after an action or edit mode change, so that the buttons follow
// flags which can change outside the dialog.
void PanelTimer(PlatformDialog* d) {
  LessonPanelRequests& r = QLPE_PanelReq;
  const QLPE_PanelPart& p = PanelWork();
  // Placement has ended without the dialog's button, so the button's text and the mode are brought
  // back in step.
  if (r.editMode && !r.placementActive) {
    d->SetItemText(101, "Edit");
    r.editMode = false;
  }
  const bool testing = QLPE_EventTest.underTest;
  const bool named = p.name[0] != 0, display = p.action == 0;
  d->EnableItem(1035, !r.placementActive);
  d->EnableItem(101, named && display && !testing);
  // Stays enabled during a test, as the same button ends it, but not during placement. Button 101
  // is the reverse: closed in a test, open in placement so that it can stop it.
  d->EnableItem(1102, named && display && !r.placementActive);
  for (int id : {109, 110, 111, 112}) d->EnableItem(id, display && !r.placementActive);
  for (int id : {1036, 1040, 1041}) d->EnableItem(id, display);
}

// DX typed sets DY (or DY typed sets DX) in the first default size's proportions.
void PanelLinkSize(PlatformDialog* d, bool typedDx) {
  QLPE_PanelPart& p = PanelWork();
  (typedDx ? p.dx : p.dy) = Field(d, typedDx ? 111 : 112);
  const LessonPanelEntry* e = ChosenPanel();
  // The typed side has already been stored above. The other side follows only for a named, listed
  // panel with action 0, the aspect box ticked and at least one default size.
  if (!g_panel->linking || !p.name[0] || p.action != 0 || !p.keepAspect || !e || e->sizeCount < 1) return;
  const int32_t w = e->widths[0], h = e->heights[0];
  // The record is packed: the other side is worked out in an aligned copy.
  int32_t other = typedDx ? p.dy : p.dx;
  // With a first default size of 400 X 300, a typed DX of 200 passes (200, 400, 300), while a
  // typed DY of 150 passes (150, 300, 400): the typed side's own default comes first. A false
  // result leaves the other side alone.
  const bool linked =
      typedDx ? QLPE_PanelDlgLinkedSize(p.dx, w, h, &other) : QLPE_PanelDlgLinkedSize(p.dy, h, w, &other);
  if (!linked) return;
  (typedDx ? p.dy : p.dx) = other;
  // Writing the other field raises its own change, which would work the typed side out again.
  // Linking is off for the length of that write.
  g_panel->linking = false;
  ShowNumber(d, typedDx ? 112 : 111, typedDx ? p.dy : p.dx);
  g_panel->linking = true;
}

// Takes the panel picked in list 1035. Its row is the index into QLPE_PanelHost.panels, so the
// list must be filled in that order.
void PanelChosen(PlatformDialog* d) {
  const int index = d->FindListText(1035, d->ItemText(1035).c_str());
  const std::vector<LessonPanelEntry>& list = QLPE_PanelHost.panels;
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  const LessonPanelEntry& e = list[static_cast<size_t>(index)];
  QLPE_PanelPart& p = PanelWork();
  QLPE_PanelReq.panelChanged = 1;
  // A different panel starts with size 0 by 0, as the old size belonged to the old panel. Picking
  // the same one again, whatever the letter case, keeps the size.
  if (!TextEqualNoCase(e.name, TextView(p.name))) {
    p.dx = p.dy = 0;
    TextCopy(p.name, e.name);
    QLPE_PanelReq.display = 1;
  }
  // The scale rows must exist before PanelShowFields selects one of them.
  PanelFillScales(d, &e);
  PanelFillSizes(d, &e);
  PanelShowFields(d);
}

void PanelInit(PlatformDialog* d) {
  PanelState& s = *g_panel;
  LessonPanelRequests& r = QLPE_PanelReq;
  QLPE_PanelPart& p = PanelWork();
  s.dialog = d;
  r.dialogOpened = 1;
  d->CheckItem(1040, p.overlap != 0);
  d->CheckItem(1052, p.keepAspect != 0);
  d->CheckItem(1041, p.removeAtEnd != 0);
  // An action outside 0 to 2 checks no radio button, and the test keeps the index inside the three
  // entries.
  if (p.action >= 0 && p.action < 3) d->CheckItem(kActionRadios[p.action], true);
  if (p.action == 0) r.display = 1;
  if (p.action == 1) r.removal = 1;
  // Filling and selecting must not reach PanelChosen, which acts on changes of this list as on the
  // user's own pick.
  s.filling = true;
  const std::vector<LessonPanelEntry>& list = QLPE_PanelHost.panels;
  int selected = -1;
  for (size_t i = 0; i < list.size(); ++i) {
    d->AddListText(1035, PanelLine(list[i]).c_str());
    if (selected < 0 && TextEqualNoCase(list[i].name, TextView(p.name))) selected = static_cast<int>(i);
  }
  d->SelectListItem(1035, selected);
  // A panel the cockpit does not list still shows its name as text, and the working part keeps
  // that name.
  if (selected < 0) d->SetItemText(1035, std::string(TextView(p.name)).c_str());
  s.filling = false;
  const LessonPanelEntry* e = selected >= 0 ? &list[static_cast<size_t>(selected)] : nullptr;
  PanelFillScales(d, e);
  PanelFillSizes(d, e);
  lesson_kit::SetCommon(d, s.event);
  d->StartTimer(1, 100);
  s.linking = true;
  // Lets code outside the dialog have the fields shown again after it has changed the working
  // part. PanelDialog takes the callback away when the run ends.
  r.updatePosition = [] {
    if (g_panel && g_panel->dialog) PanelShowFields(g_panel->dialog);
  };
  PanelShowFields(d);
  PanelTimer(d);
}

intptr_t PanelProc(PlatformDialog* d, unsigned message, intptr_t w, intptr_t) {
  PanelState& s = *g_panel;
  LessonPanelRequests& r = QLPE_PanelReq;
  QLPE_PanelPart& p = PanelWork();
  const bool testing = QLPE_EventTest.underTest;
  if (message == PLATFORM_DLG_INIT) {
    PanelInit(d);
    return 1;
  }
  if (message == PLATFORM_DLG_TIMER) {
    PanelTimer(d);
    return 1;
  }
  if (message == PLATFORM_DLG_CHANGE) {
    // Changes made while the dialog fills its own lists are dropped here, before one can write to
    // the working part.
    if (s.filling) return 1;
    if (w == 1035) PanelChosen(d);
    if (w == 1036) {
      const int i = d->FindListText(1036, d->ItemText(1036).c_str());
      const LessonPanelEntry* e = ChosenPanel();
      if (e && i >= 0 && i < e->sizeCount) {
        // The row is the index of the default size, so both sides come from the same entry and the
        // aspect link is not needed.
        p.dx = e->widths[i], p.dy = e->heights[i];
        if (p.action == 0) r.display = 1;
        PanelShowFields(d);
      }
    }
    if (w == 1043) {
      // The view's scale of a virtual panel, shown at once.
      const int i = d->FindListText(1043, d->ItemText(1043).c_str());
      if (i == 0 || i == 1) {
        p.scaleX = p.scaleY = i == 1 ? 0.5 : 1.0;
        if (p.action == 0) r.display = 1;
      }
    }
    // Taken as typed, so showing the fields again keeps what was typed; a
    // field that is no number (yet) leaves the panel where it is.
    if (!LessonIsInt(d->ItemText(static_cast<int>(w)))) return 1;
    if (w == 111 || w == 112) PanelLinkSize(d, w == 111);
    if (w == 109) p.x = Field(d, 109);
    if (w == 110) p.y = Field(d, 110);
    if (w == 114) p.viewX = Field(d, 114);
    if (w == 115) p.viewY = Field(d, 115);
    return 1;
  }
  if (message != PLATFORM_DLG_COMMAND) return 0;
  switch (w) {
    case 1040:
      p.overlap = d->IsChecked(1040) ? 1 : 0;
      return 1;
    case 1041:
      p.removeAtEnd = d->IsChecked(1041) ? 1 : 0;
      return 1;
    case 1052:
      p.keepAspect = d->IsChecked(1052) ? 1 : 0;
      return 1;
    case 1037:
    case 1038:
    case 1039:
      // Buttons 1037, 1038 and 1039 stand for actions 0, 1 and 2. The two calls after it open or
      // close the fields that depend on the action.
      p.action = w == 1037 ? 0 : w == 1038 ? 1 : 2;
      PanelShowFields(d);
      PanelTimer(d);
      return 1;
    case 101:
      if (testing) return 1;
      // The same button starts and stops placement. On a stop both flags are cleared here, so the
      // next PanelTimer finds nothing to put right.
      if (r.editMode) {
        d->SetItemText(101, "Edit");
        r.placementActive = false;
        r.display = 1;
        r.editMode = false;
      } else {
        d->SetItemText(101, "Stop");
        // Read before placement starts, so that it works from the typed numbers.
        PanelReadFields(d);
        QLPE_PanelDlgPlacementOn();
        r.editMode = true;
      }
      PanelTimer(d);
      return 1;
    case 1102:
      if (testing) {
        d->SetItemText(1102, "Test");
        // Stopping the test also asks for the panel's removal, next to ending the scratch event.
        r.removal = r.panelChanged = 1;
        QLPE_TerminateEvent(s.scratch, s.context->windows);
      } else {
        PanelReadFields(d);
        s.scratch->score = LessonParseInt(d->ItemText(113).substr(0, 255));
        QLPE_Part(s.scratch)->panel = p;
        lesson_kit::StartTest(d, s.scratch, s.context);
      }
      return 1;
    case 1:
      // OK does nothing while a test runs, since closing would take the scratch event from under
      // it, or while one of the seven fields, the score included, is not a whole number.
      if (testing || !lesson_kit::WholeNumbers(d, {109, 110, 111, 112, 114, 115, 113})) return 1;
      r.placementActive = r.editMode = false;
      // The cockpit goes back to the panels it showed when the dialog
      // opened, as the lesson will find it: the event shows its panel only
      // when it plays.
      r.display = 0;
      if (p.action == 0) r.removal = 1;
      r.panelChanged = 1;
      PanelReadFields(d);
      lesson_kit::GetCommon(d, s.event);
      // The one place where the Panel dialog writes the kind part into the event.
      QLPE_Part(s.event)->panel = p;
      d->End(1);
      return 1;
    case 2:
      if (testing) return 1;
      r.placementActive = r.editMode = false;
      // Cancel makes the same request as OK, because choosing a panel or a size may already have
      // asked for it to be shown.
      if (p.action == 0) r.removal = 1;
      r.panelChanged = 1;
      d->End(0);
      return 1;
    default:
      return 0;
  }
}

bool PanelDialog(QLPE_Event* event, LessonDialogContext* context) {
  const PlatformDialogTemplate& t = BuiltInDialog("event-panel");

  QLPE_Event* scratch = QLPE_EventAlloc(kKindPanel);
  if (!scratch) return false;
  *QLPE_Part(scratch) = *QLPE_Part(event);
  LessonPanelRequests& r = QLPE_PanelReq;
  // Must come before the run, as PanelInit fills the controls from the shared record.
  r.panel = QLPE_Part(event)->panel;
  r.placementActive = r.editMode = false;
  PanelState state{event, scratch, context};
  g_panel = &state;
  const intptr_t result = PlatformRunDialog(t, context->owner, &PanelProc, 0, true);
  g_panel = nullptr;
  r.updatePosition = nullptr;
  r.placementActive = r.editMode = false;
  // A test still playing this scratch event is ended first, as the event is freed next.
  if (QLPE_EventTest.underTest && QLPE_EventTest.started == scratch)
    QLPE_TerminateEvent(scratch, context->windows);
  QLPE_EventFree(scratch);
  return result == 1;
}

// --- the Layout event

struct LayoutState {
  QLPE_Event* event;
  QLPE_Event* scratch;
  LessonDialogContext* context;
  // Null until the dialog is initialised; LayoutFillNames returns at once before that.
  PlatformDialog* dialog = nullptr;
  bool filling = false;
};
LayoutState* g_layout = nullptr;

// Installed as the fillLayoutNames callback for the length of the run. It fills the list with the
// given names, selects the one that fits the event's stored layout and takes it into the working
// record.
void LayoutFillNames(const std::vector<std::string>& names) {
  if (!g_layout || !g_layout->dialog) return;
  PlatformDialog* d = g_layout->dialog;
  LessonPanelRequests& r = QLPE_PanelReq;
  const std::string wanted(TextView(QLPE_Part(g_layout->event)->layout.layout));
  g_layout->filling = true;
  d->ClearList(1032);
  int selected = -1;
  for (size_t i = 0; i < names.size(); ++i) {
    d->AddListText(1032, names[i].c_str());
    // Each name is cut to the length of the wanted one before comparing, so a stored "Main"
    // selects "MAIN DECK". The first fit wins.
    const std::string_view head = std::string_view(names[i]).substr(0, wanted.size());
    // An empty wanted name would fit every line, so it selects nothing.
    if (selected < 0 && !wanted.empty() && TextEqualNoCase(head, wanted)) selected = static_cast<int>(i);
  }
  d->SelectListItem(1032, selected);
  if (selected < 0) d->SetItemText(1032, "");
  g_layout->filling = false;
  if (selected >= 0) {
    // The name is stored in full as listed, in place of the possibly shorter one from the event,
    // and the request flag is raised for it.
    TextCopy(r.layout.layout, names[static_cast<size_t>(selected)]);
    r.layoutNameRequest = 1;
  }
}

// Stores the file in the working record first and then requests it from there, so both hold the
// same text of at most 254 characters.
void LayoutTakeFile(const std::string& file) {
  TextCopy(QLPE_PanelReq.layout.file, file.substr(0, 254));
  QLPE_LayoutDlgRequestFile(TextView(QLPE_PanelReq.layout.file).data());
}

intptr_t LayoutProc(PlatformDialog* d, unsigned message, intptr_t w, intptr_t) {
  LayoutState& s = *g_layout;
  LessonPanelRequests& r = QLPE_PanelReq;
  const bool testing = QLPE_EventTest.underTest;
  if (message == PLATFORM_DLG_INIT) {
    s.dialog = d;
    const std::string file(TextView(r.layout.file));
    d->SetItemText(1033, file.c_str());
    if (!file.empty()) QLPE_LayoutDlgRequestFile(file.c_str());
    lesson_kit::SetCommon(d, s.event);
    r.dialogOpened = 1;
    return 1;
  }
  if (message == PLATFORM_DLG_CHANGE) {
    if (w == 1033) LayoutTakeFile(d->ItemText(1033));
    // While LayoutFillNames works, the selection is the dialog's own and is not taken as a choice.
    if (w == 1032 && !s.filling) {
      TextCopy(r.layout.layout, d->ItemText(1032).substr(0, 254));
      r.layoutNameRequest = 1;
    }
    return 1;
  }
  if (message != PLATFORM_DLG_COMMAND) return 0;
  switch (w) {
    case 103: {
      PlatformFileQuestion q;
      q.title = "Layout File";
      q.folder = QLPE_Engine.currentFolder;
      q.filters = {{"Layout files(*.cfg)", "*.cfg"}};
      q.save = false;
      const std::string path = PlatformChooseFile(s.context->owner, q);
      if (!path.empty()) {
        d->SetItemText(1033, path.substr(0, 254).c_str());
        LayoutTakeFile(path);
      }
      return 1;
    }
    case 1:
      if (testing) return 1;
      lesson_kit::GetCommon(d, s.event);
      // The working record reaches the event here and nowhere else, so Cancel leaves the event's
      // layout as it was.
      QLPE_Part(s.event)->layout = r.layout;
      d->End(1);
      return 1;
    case 2:
      if (testing) return 1;
      r.panelChanged = 1;
      d->End(0);
      return 1;
    default:
      return 0;
  }
}

bool LayoutDialog(QLPE_Event* event, LessonDialogContext* context) {
  const PlatformDialogTemplate& t = BuiltInDialog("event-layout");

  QLPE_Event* scratch = QLPE_EventAlloc(kKindLayout);
  if (!scratch) return false;
  *QLPE_Part(scratch) = *QLPE_Part(event);
  LessonPanelRequests& r = QLPE_PanelReq;
  r.layout = QLPE_Part(event)->layout;
  r.layoutDialogOpen = true;
  // Old requests are dropped before the run, and again after it, so that none is carried into or
  // out of this dialog.
  r.layoutFileRequest = r.layoutNameRequest = 0;
  r.fillLayoutNames = &LayoutFillNames;
  LayoutState state{event, scratch, context};
  g_layout = &state;
  const intptr_t result = PlatformRunDialog(t, context->owner, &LayoutProc, 0, true);
  g_layout = nullptr;
  r.layoutDialogOpen = false;
  r.fillLayoutNames = nullptr;
  r.layoutFileRequest = r.layoutNameRequest = 0;
  QLPE_EventFree(scratch);
  return result == 1;
}

// --- the WPD Panning event

struct PanningState {
  QLPE_Event* event;
  QLPE_Event* scratch;
  LessonDialogContext* context;
  // The record being edited. QLPE_PanelReq.panning points at it during the run, so it can also
  // change from outside the dialog.
  QLPE_WpdPanningPart work;
  PlatformDialog* dialog = nullptr;
  PlatformDialog* stop = nullptr;  // the Stop window while the dialog steps aside
  bool filling = false;            // the list changes by the dialog's own hand
};
PanningState* g_panning = nullptr;

std::string PanningName(const QLPE_WpdPanningPart& p) { return std::string(TextView(p.panel)); }

// False for an empty name, for a service that is not set and for a service that returns 0. The
// callers use the four outputs only after true.
bool PanelOrigin(const std::string& name, int32_t* x, int32_t* y, float* sx, float* sy) {
  const auto origin = QLPE_Keyseq.services.getPanelOrigin;
  return !name.empty() && origin && origin(name.c_str(), x, y, sx, sy) != 0;
}

void PanningShowXY(PlatformDialog* d) {
  ShowNumber(d, 109, g_panning->work.x);
  ShowNumber(d, 110, g_panning->work.y);
}

// Brings typed values into range as they are stored: a speed of 9 becomes 5 and an x of -20
// becomes 0.
void PanningReadFields(PlatformDialog* d) {
  QLPE_WpdPanningPart& p = g_panning->work;
  p.speed = std::clamp(Field(d, 1011), 1, 5);
  p.x = std::max(0, Field(d, 109));
  p.y = std::max(0, Field(d, 110));
}

// Declared ahead because StopWindowClosed sends the dialog its own Test command.
intptr_t PanningProc(PlatformDialog* d, unsigned message, intptr_t w, intptr_t);

// Closing the Stop window brings the dialog back; a test still playing ends.
void StopWindowClosed() {
  if (!g_panning) return;
  PanningState& s = *g_panning;
  s.stop = nullptr;
  QLPE_PanelReq.panningEdit = false;
  if (PlatformDialog* owner = s.dialog) {
    owner->SetShown(true, false);
    if (QLPE_EventTest.underTest) {
      // With a test running, command 1102 takes its stop branch, so closing the Stop window ends
      // the test just as the button would.
      PanningProc(owner, PLATFORM_DLG_COMMAND, 1102, 0);
    } else {
      owner->SetItemText(1102, "Test");
    }
    // The working view may have changed while the dialog was hidden, so the numbers are shown
    // again.
    PanningShowXY(owner);
  }
}

intptr_t StopProc(PlatformDialog* d, unsigned message, intptr_t w, intptr_t) {
  if (message == PLATFORM_DLG_INIT) {
    if (g_panning) g_panning->stop = d;
    return 1;
  }
  if (message != PLATFORM_DLG_COMMAND || (w != 1 && w != 2)) return 0;
  // Compared before End, while d is certain to exist. A window that is not the state's own closes
  // without bringing the dialog back.
  const bool ours = g_panning && g_panning->stop == d;
  d->End(0);
  if (ours) StopWindowClosed();
  return 1;
}

// Hides the dialog and opens the Stop window without waiting for it. If it cannot be opened, the
// closing step runs at once, as the dialog would otherwise stay hidden.
void OpenStopWindow(PlatformDialog* d) {
  d->SetShown(false);
  const PlatformDialogTemplate& t = BuiltInDialog("panning-stop");
  if (!PlatformRunDialog(t, g_panning->context->owner, &StopProc, 0, false)) StopWindowClosed();
}

// Asks for the state saved by PanningInit, so that each edit and each test starts from the same
// one. Without a player nothing is restored.
void PanningRestoreSnapshot() {
  if (LessonPlayer* player = g_panning->context->player)
    player->RequestSnapshotRestore(kPanningSnapshot, QLPE_Engine.scratchFolder.c_str(), false);
}

void PanningInit(PlatformDialog* d) {
  PanningState& s = *g_panning;
  QLPE_WpdPanningPart& p = s.work;
  s.dialog = d;
  lesson_kit::SetCommon(d, s.event);
  d->CheckItem(1012, p.autoscroll != 0);
  d->SetItemText(1011, Number(p.speed).c_str());
  d->EnableItem(1011, p.autoscroll != 0);
  // The shown panels, the event's own selected.
  std::vector<std::string> shown;
  char name[sizeof p.panel + 1] = {};
  s.filling = true;
  // The service takes the index to start from and gives back the one it found, or a negative
  // number at the end. Adding 1 moves the search past the panel just listed. With no service the
  // list stays empty.
  for (int32_t i = 0; QLPE_PanelHost.nextShownPanel;) {
    i = QLPE_PanelHost.nextShownPanel(i, name, sizeof name);
    if (i < 0) break;
    shown.emplace_back(name);
    d->AddListText(1014, name);
    ++i;
  }
  d->EnableItem(101, !shown.empty());
  d->EnableItem(1102, !shown.empty());
  // An event without a panel starts with the first one shown.
  if (p.panel[0] == 0 && !shown.empty()) TextCopy(p.panel, shown.front());
  const std::string panel = PanningName(p);
  const auto it = std::find(shown.begin(), shown.end(), panel);
  // A panel that is not shown selects no row, and the next line still puts its name in the field.
  d->SelectListItem(1014, it == shown.end() ? -1 : static_cast<int>(it - shown.begin()));
  d->SetItemText(1014, panel.c_str());
  s.filling = false;
  d->EnableItem(3, !panel.empty());
  // The stored view at the scale the panel shows now.
  int32_t x = 0, y = 0;
  float sx = 0, sy = 0;
  if (PanelOrigin(panel, &x, &y, &sx, &sy)) {
    // The position is converted from the stored scale to the present one and rounded: x = 100
    // stored at 0.5 and shown at 1.0 gives floor(200.5) = 200. A zero scale cannot be divided by,
    // so the present origin is taken instead.
    if (p.scaleX != 0 && p.scaleY != 0) {
      p.x = static_cast<int32_t>(std::floor(p.x * static_cast<double>(sx) / p.scaleX + 0.5));
      p.y = static_cast<int32_t>(std::floor(p.y * static_cast<double>(sy) / p.scaleY + 0.5));
    } else {
      p.x = x, p.y = y;
    }
    // Stored with the converted position, since the two are valid only as a pair.
    p.scaleX = sx, p.scaleY = sy;
  }
  if (LessonPlayer* player = s.context->player)
    player->RequestSnapshotSave(kPanningSnapshot, QLPE_Engine.scratchFolder.c_str());
  PanningShowXY(d);
  d->StartTimer(1, 100);
}

intptr_t PanningProc(PlatformDialog* d, unsigned message, intptr_t w, intptr_t) {
  PanningState& s = *g_panning;
  QLPE_WpdPanningPart& p = s.work;
  const bool testing = QLPE_EventTest.underTest;
  if (message == PLATFORM_DLG_INIT) {
    PanningInit(d);
    return 1;
  }
  if (message == PLATFORM_DLG_TIMER) {
    // A test whose view was reached has ended by itself.
    if (!testing && d->ItemText(1102) == "Stop") d->SetItemText(1102, "Test");
    return 1;
  }
  if (message == PLATFORM_DLG_CHANGE) {
    if (w == 1011) {
      const int32_t typed = Field(d, 1011);
      p.speed = std::clamp(typed, 1, 5);
      // Written back only when the value was out of range: 7 becomes 5, and the change this raises
      // finds 5 already in range and stops there.
      if (p.speed != typed) d->SetItemText(1011, Number(p.speed).c_str());
    }
    if (w == 1014 && !s.filling) {
      // Leaves room in the fixed array for the closing zero.
      TextCopy(p.panel, d->ItemText(1014).substr(0, sizeof p.panel - 1));
      d->EnableItem(3, p.panel[0] != 0);
    }
    return 1;
  }
  if (message != PLATFORM_DLG_COMMAND) return 0;
  switch (w) {
    case 3: {
      int32_t x = 0, y = 0;
      float sx = 0, sy = 0;
      // Takes the panel's present view with its scale. When it cannot be had, the working values
      // stay as they are.
      if (PanelOrigin(PanningName(p), &x, &y, &sx, &sy)) {
        p.x = x, p.y = y, p.scaleX = sx, p.scaleY = sy;
        PanningShowXY(d);
      }
      return 1;
    }
    case 1012:
      p.autoscroll = d->IsChecked(1012) ? 1 : 0;
      d->EnableItem(1011, p.autoscroll != 0);
      return 1;
    case 101:
      if (testing) return 1;
      PanningReadFields(d);
      PanningRestoreSnapshot();
      // Set before the Stop window opens, because a failed opening runs StopWindowClosed, which
      // clears it.
      QLPE_PanelReq.panningEdit = true;
      OpenStopWindow(d);
      return 1;
    case 1102:
      if (testing) {
        lesson_kit::StopTest(d, s.scratch, s.context);
        return 1;
      }
      PanningReadFields(d);
      s.scratch->score = LessonParseInt(d->ItemText(113).substr(0, 255));
      QLPE_Part(s.scratch)->wpd = p;
      PanningRestoreSnapshot();
      // Opened before the test starts: if it cannot open, StopWindowClosed then finds no test
      // running and just brings the dialog back.
      OpenStopWindow(d);
      lesson_kit::StartTest(d, s.scratch, s.context);
      return 1;
    case 1:
      if (testing) return 1;
      PanningReadFields(d);
      lesson_kit::GetCommon(d, s.event);
      QLPE_Part(s.event)->wpd = p;
      d->End(1);
      return 1;
    case 2:
      if (testing) return 1;
      d->End(0);
      return 1;
    default:
      return 0;
  }
}

bool PanningDialog(QLPE_Event* event, LessonDialogContext* context) {
  const PlatformDialogTemplate& t = BuiltInDialog("event-panning");

  QLPE_Event* scratch = QLPE_EventAlloc(kKindWpdPanning);
  if (!scratch) return false;
  *QLPE_Part(scratch) = *QLPE_Part(event);
  PanningState state{event, scratch, context, QLPE_Part(event)->wpd};
  g_panning = &state;
  LessonPanelRequests& r = QLPE_PanelReq;
  // Points into this function's stack, so it has to be cleared before the return.
  r.panning = &state.work;
  r.panningEdit = false;
  const intptr_t result = PlatformRunDialog(t, context->owner, &PanningProc, 0, true);
  r.panningEdit = false;
  r.panning = nullptr;
  // The Stop window does not block, so one may still be open here. It is closed while g_panning
  // still points at the state.
  if (state.stop) state.stop->End(0);
  g_panning = nullptr;
  if (QLPE_EventTest.underTest && QLPE_EventTest.started == scratch)
    QLPE_TerminateEvent(scratch, context->windows);
  r.panningEnded = nullptr;
  QLPE_EventFree(scratch);
  return result == 1;
}

// --- the Dim panels event

struct DimState {
  QLPE_Event* event;
  QLPE_Event* scratch;  // its record is the one the dialog edits
};
DimState* g_dim = nullptr;

// The controls that choose single panels, closed while the all-panels box is ticked.
constexpr int kDimControls[] = {1088, 1089, 1090, 1091, 1094, 1095};

void DimRefresh(PlatformDialog* d) {
  const QLPE_DimPanelsPart& part = QLPE_Part(g_dim->scratch)->dim;
  for (int id : kDimControls) d->EnableItem(id, part.allPanels == 0);
  d->ClearList(1089);
  for (const std::string& name : QLPE_DimpanelsNames(part)) d->AddListText(1089, name.c_str());
}

// One line per panel in the host's order, so a row of list 1088 is an index into this result.
std::vector<std::string> DimAvailable() {
  std::vector<std::string> lines;
  for (const LessonPanelEntry& e : QLPE_PanelHost.panels) lines.push_back(PanelLine(e));
  return lines;
}

// Commands that change the record break out of the switch to the refresh at the end, while OK and
// Cancel return directly. A new command that edits the names should break as well.
intptr_t DimProc(PlatformDialog* d, unsigned message, intptr_t w, intptr_t) {
  DimState& s = *g_dim;
  QLPE_DimPanelsPart& part = QLPE_Part(s.scratch)->dim;
  if (message == PLATFORM_DLG_INIT) {
    d->CheckItem(1092, part.allPanels != 0);
    d->SetItemText(11102, Number(part.percent).c_str());
    for (const std::string& line : DimAvailable()) d->AddListText(1088, line.c_str());
    lesson_kit::SetCommon(d, s.event);
    DimRefresh(d);
    return 1;
  }
  if (message == PLATFORM_DLG_CHANGE) {
    if (w == 11102) part.percent = Field(d, 11102);
    return 1;
  }
  if (message != PLATFORM_DLG_COMMAND) return 0;
  switch (w) {
    case 1090: {
      const std::vector<std::string> lines = DimAvailable();
      std::vector<std::string> chosen;
      // The lines are built again from the present panels, which may be fewer than when the list
      // was filled, so each row is checked.
      for (int i : d->SelectedListItems(1088))
        if (i >= 0 && i < static_cast<int>(lines.size())) chosen.push_back(lines[static_cast<size_t>(i)]);
      if (!QLPE_DimpanelsAdd(&part, chosen)) QLPE_MessageBox(kMsgDimNoMemory);
      break;
    }
    case 1091:
      QLPE_DimpanelsDelete(&part, d->SelectedListItems(1089));
      break;
    case 1094:
      if (!QLPE_DimpanelsAddAll(&part, DimAvailable())) QLPE_MessageBox(kMsgDimNoMemory);
      break;
    case 1095:
      QLPE_DimpanelsDeleteAll(&part);
      break;
    case 1092:
      part.allPanels = d->IsChecked(1092) ? 1 : 0;
      break;
    case 1:
      part.percent = Field(d, 11102);
      lesson_kit::GetCommon(d, s.event);
      // The edited record takes the dialog's names; the scratch frees the old.
      std::swap(QLPE_Part(s.event)->dim, part);
      d->End(1);
      return 1;
    case 2:
      d->End(0);
      return 1;
    default:
      return 0;
  }
  DimRefresh(d);
  return 1;
}

// The scratch event is a full working copy, since the names belong to the record that holds them
// and a plain copy of the part would leave two owners.
bool DimDialog(QLPE_Event* event, LessonDialogContext* context) {
  const PlatformDialogTemplate& t = BuiltInDialog("event-dim-panels");

  DimState state{event, LessonDialogWorkingCopy(event)};
  if (!state.scratch) return false;
  g_dim = &state;
  const intptr_t result = PlatformRunDialog(t, context->owner, &DimProc, 0, true);
  g_dim = nullptr;
  // After OK this frees the names the event had before, by way of the swap; after Cancel it frees
  // the edited ones.
  QLPE_EventFree(state.scratch);
  return result == 1;
}

}  // namespace

bool LessonPanelDialogKind(int kind) {
  return kind == kKindPanel || kind == kKindLayout || kind == kKindWpdPanning || kind == kKindDimPanels;
}

// False means either that the dialog did not end with OK or that the kind is not handled here.
// LessonPanelDialogKind tells the two apart beforehand.
bool LessonPanelDialog(QLPE_Event* event, LessonDialogContext* context) {
  switch (event->kind) {
    case kKindPanel:
      return PanelDialog(event, context);
    case kKindLayout:
      return LayoutDialog(event, context);
    case kKindWpdPanning:
      return PanningDialog(event, context);
    case kKindDimPanels:
      return DimDialog(event, context);
    default:
      return false;
  }
}
