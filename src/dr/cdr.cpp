/*
 * Lets a user file a discrepancy report while the simulation runs. Each frame CDRreadInputs
 * gathers paths, settings and the key state, and Run queues the form after the frame when the key
 * asks for it. The form's messages reach EntryFormProc, which hands them to InitForm,
 * UpdateFormControls, Changed and Command on the single module object. Command works through the
 * store, and the form's state hangs on store.current: up to store.count it names a stored report,
 * above that a new one not yet stored. Failures collect in lastError until ReportError shows them.
 */
#include "dr/cdr.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "dr/dr_messages.h"
#include "exec/app_settings.h"
#include "exec/config_file.h"
#include "exec/cxeq_app.h"
#include "exec/fixed_text.h"
#include "exec/gui_dialogs.h"
#include "exec/main_window.h"
#include "exec/shell_settings.h"
#include "exec/text_format.h"
#include "platform/main_window.h"
#include "platform/message_box.h"
#include "snap/snap_file.h"
#include "snap/snap_paths.h"
#include "snap/snap_transfer.h"

namespace {

// The one module object; the form's procedure works on it.
CDR* g_module = nullptr;

// Month first: day 7 of month 3 in 2024 gives 03/07/2024.
std::string DateText(DrDate d) { return TextFormat("%02d/%02d/%04d", d.month, d.day, d.year); }

// lstat does not follow links, so a link whose target is gone still counts as a taken name. Any
// failure of the call counts as absent.
bool Exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

}  // namespace

// The base class gets a plain function without an object, so the function finds its module through
// g_module and does nothing while that is null.
CDR::CDR(const char* name) : CXEQ(name, &CDRreadInputs, XEQ_RATE_EVERY_FRAME, 0), CSnapParticipant(name) {
  g_module = this;
}

CDR::~CDR() {
  // Only the registered object clears the pointer; destroying another one leaves the current
  // module in place.
  if (g_module == this) g_module = nullptr;
}

// The form and the store setup work from these copies rather than from the globals. The subsystem
// values come from settings, which Run fills at initialisation, so they are empty before it.
void CDRreadInputs() {
  CDR* m = g_module;
  if (!m) return;
  CDR::Inputs& in = m->in;
  // An empty reports path sends the DR file to the snapshot folder.
  TextCopy(in.drFolder, UserPaths.reports[0] ? UserPaths.reports : UserPaths.snapshots);
  TextCopy(in.snapFolder, UserPaths.snapshots);
  TextCopy(in.project, ShellOptions.drProject);
  TextCopy(in.subsystems, m->settings.subsystems);
  in.defaultSubsystem = m->settings.defaultSubsystem;
  in.projectNumber = ShellOptions.drProjectNum;
  // The key array counts from 0, so F4 is element 3. The option and the pointer are tested before
  // the element is read.
  in.openRequest = m->settings.drOption && AppSettings && AppSettings->fKeys[kDrKey - 1] ? 1 : 0;
  in.parent = XEQMainWindow;
}

// Any kind other than initialise and run does nothing and still returns 1.
int CDR::Run(int kind, double /*dt*/) {
  if (kind == XEQ_INITIALIZE) {
    int on = 0;
    UserCfg.GetIntDef(kApplicationSection, kKeyDrOption, &on, 0);
    settings.drOption = on != 0;
    // The labels SUBSYSTEM1, SUBSYSTEM2 ... while the list stays within its room.
    settings.subsystems.clear();
    // The labels must be numbered without a gap: the first one missing, empty or unreadable ends
    // the list, so with SUBSYSTEM1 and SUBSYSTEM3 only the first is taken.
    for (int i = 1;; ++i) {
      char label[51] = {};
      if (OptionsDat.GetString(kReportSection, TextFormat("%s%d", kKeyDrSubsystem, i).c_str(), label,
                               static_cast<int>(sizeof label)) != 0 ||
          !label[0])
        break;
      const std::string joined = settings.subsystems.empty()
                                     ? std::string(label)
                                     : settings.subsystems + kDrSubsystemSeparator + label;
      // 248 characters and a terminator fit the 255 bytes of in.subsystems. Five labels of 49
      // characters need 5 * 49 + 4 = 249 with their separators, so the fifth is left out, and the
      // loop ends without trying shorter ones after it.
      if (joined.size() > kDrSubsystemListMax) break;
      settings.subsystems = joined;
    }
    char def = 0;
    OptionsDat.GetByteDef(kReportSection, kKeyDrDefaultSubsystem, &def, 0);
    settings.defaultSubsystem = static_cast<uint8_t>(def);
  } else if (kind == XEQ_RUN) {
    OpenEntryForm();
  }
  return 1;
}

// Older files are walked in their stored order, three flags and then two texts, with no
// destination, because this class keeps none of it. The order and the sizes must stay as those
// files have them.
int CDR::Snap() {
  // Files before version 2 held the block and two texts.
  if (SnapVersion < 2) {
    for (int i = 0; i < 3; ++i) SNAPtransfer(nullptr, SNAP_FLAGS, 1);
    for (int i = 0; i < 2; ++i) SNAPtransfer(nullptr, SNAP_BYTES, kDrTextField);
  }
  return 1;
}

// The normalising works on the text alone and does not touch the disk, so the file need not exist
// yet.
std::string CDR::DrFilePath() const {
  // Without "." steps: the path is shown in the boxes.
  return std::filesystem::path(SNAPjoinPath(in.drFolder, DrFileStem(TextView(in.project)) + kDrFileExtension))
      .lexically_normal()
      .string();
}

void CDR::OpenEntryForm() {
  if (!in.openRequest || output.formOpen) return;
  // Set before queueing, so that a further request made before the form appears does not queue a
  // second one.
  output.formOpen = 1;
  // The form waits for its user after the frame; no frame runs meanwhile.
  PlatformRunAfterFrame([this] {
    // Lives to the end of the lambda, so it covers the clean-up after the dialog as well.
    PlatformFrameHold hold;
    GUI_RegisterTemplate(kDrFormTemplate, DrFormTemplate());
    GUI_DialogFromResource(nullptr, kDrFormTemplate, in.parent, &CDR::EntryFormProc, 1);
    form = nullptr;
    // Repeats what Close has done, for a dialog that ended without it; removing a file already
    // gone just fails unnoticed.
    DeleteTempSnapshot();
    output.formOpen = 0;
  });
}

void CDR::DeleteTempSnapshot() {
  if (!tempSnapshot.empty()) std::remove(tempSnapshot.c_str());
}

// Every way out through Command ends here: the temporary snapshot goes and the held record is
// released before the dialog ends. The result is 1 after OK on a writable file, otherwise 0.
void CDR::Close(PlatformDialog* d, intptr_t result) {
  DeleteTempSnapshot();
  store.ReleaseRecord(store.held);
  output.formOpen = 0;
  PlatformEndDialog(d, result);
}

// Resets what an earlier form left behind, reads the DR file, saves the snapshot and only then
// fills the controls. The inputs must already be read, since the paths and the project come from
// them.
void CDR::InitForm(PlatformDialog* d) {
  form = d;
  store.held = -1;
  formDirty = formDisplaying = formBusy = false;
  priorityId = kDrItemPriorityNone;
  lastError = 0;
  d->SetTitle(kDrTitle);
  defaultSubsystemIndex = -1;
  d->StartTimer(kDrItemFormTimer, 100);
  tempSnapshot.clear();

  // The folder must exist before the DR file and the snapshot can be written into it.
  MakeFolders(in.drFolder);
  store.SetPath(DrFilePath());
  store.SetProjectName(TextView(in.project));
  store.SetVersionText(kVersionText);
  lastError = store.OpenDrFile();
  // The file is not kept open while the user types; the header and count read by the opening serve
  // the form from here on. An error waits in lastError until the form is filled.
  store.CloseDrFile();

  // The snapshot of this moment, under a name no file in the DR folder has.
  std::random_device seed;
  std::mt19937 random(seed());
  std::string name;
  do {
    // Eight hex digits, zero-padded: 0x1a2b gives dr00001a2b.tmp. The cast matches the format, as
    // the generator's result type can be wider than 32 bits.
    name = TextFormat("dr%08x.tmp", static_cast<unsigned>(random()));
  } while (Exists(SNAPjoinPath(in.drFolder, name)));
  tempSnapshot = SNAPjoinPath(in.drFolder, name);
  SNAPsaveFile(name.c_str(), in.drFolder);

  // One past the last means a new report: with 12 stored, the form opens on 13 and shows 12 as the
  // number of records.
  store.current = store.count + 1;
  d->SetItemText(kDrItemVersion, kVersionText);
  d->CheckItem(kDrItemPriorityNone, true);
  d->SetItemText(kDrItemNumRecords, std::to_string(store.count).c_str());
  d->SetItemText(kDrItemCurrentRecord, std::to_string(store.current).c_str());
  // Without a project number no report can be made. Close also removes the snapshot just saved.
  if (!FillSubsystemList(d)) {
    PlatformMessageBox(XEQMainWindow, kDrNoProjectText, kDrCaption, MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
    Close(d, 0);
    return;
  }
  // Replaces the configured name that FillSubsystemList put there with the one kept in the file.
  d->SetItemText(kDrItemProject, std::string(TextView(store.header.project)).c_str());
  d->SetItemText(kDrItemCreationDate, DateText(store.header.created).c_str());
  d->SetItemText(kDrItemLastUpdate, DateText(store.header.updated).c_str());
  if (defaultSubsystemIndex >= 0) d->SelectListItem(kDrItemSubsystem, defaultSubsystemIndex);
  d->FocusItem(kDrItemAuthor);
  if (store.ReadOnly()) ShowReadOnly(d);
  ReportError(d);
}

void CDR::ShowReadOnly(PlatformDialog* d) {
  // Nothing typed here could be stored: nothing can be typed.
  const char* why = store.Damaged()                           ? kDrWhyDamaged
                    : (store.header.state & kDrPrepared) != 0 ? kDrWhyPrepared
                                                              : kDrWhyConverted;
  d->SetTitle(TextFormat(kDrReadOnlyTitle, why).c_str());
  // A damaged file has said so already when it was opened.
  if (!store.Damaged())
    PlatformMessageBox(XEQMainWindow, TextFormat(kDrReadOnlyText, store.Path().c_str(), why).c_str(),
                       kDrCaption, MB_OK | MB_ICONINFORMATION);
  for (int id : {kDrItemText1, kDrItemAuthor, kDrItemTestGuide, kDrItemText2, kDrItemDocumentRef})
    d->SetItemReadOnly(id, true);
  d->EnableItem(kDrItemSubsystem, false);
  for (int id = kDrItemPriorityNone; id <= kDrItemPriorityNone + 3; ++id) d->EnableItem(id, false);
}

// Changed marks only stored reports as dirty, so for a new one the five text fields are looked at
// directly. A chosen subsystem or priority alone does not count as text.
bool CDR::UnstoredText(PlatformDialog* d) const {
  if (formDirty) return true;
  if (store.current <= store.count || store.ReadOnly()) return false;
  for (int id : {kDrItemText1, kDrItemAuthor, kDrItemTestGuide, kDrItemText2, kDrItemDocumentRef})
    if (!d->ItemText(id).empty()) return true;
  return false;
}

// Besides filling the list, tells whether a project number is configured; zero makes InitForm
// close the form.
bool CDR::FillSubsystemList(PlatformDialog* d) {
  const std::string list(TextView(in.subsystems));
  size_t start = 0;
  while (start < list.size()) {
    // "NAV|FMC" is cut at 3, then read from 4 to its end at 7; start becomes 8 and the loop stops.
    size_t end = list.find(kDrSubsystemSeparator, start);
    if (end == std::string::npos) end = list.size();
    d->AddListText(kDrItemSubsystem, list.substr(start, end - start).c_str());
    start = end + 1;
  }
  // From 1-based to 0-based: 1 selects entry 0, and 0 becomes -1, which means no default.
  defaultSubsystemIndex = static_cast<int8_t>(in.defaultSubsystem - 1);
  d->SetItemText(kDrItemProject, in.project);
  d->SetItemText(kDrItemVersion, kVersionText);
  return in.projectNumber != 0;
}

// Runs on each timer message and derives the buttons from the store and formDirty, so other code
// need not update them after a change.
void CDR::UpdateFormControls(PlatformDialog* d) {
  const bool existing = store.current <= store.count;
  const bool deleted = existing && store.currentStatus == kDrDeleted;
  // While an edit is open, neither a typed number nor the move buttons can leave the record; it
  // must be saved or discarded first.
  d->EnableItem(kDrItemCurrentRecord, !formDirty);
  const bool forward = store.current < store.count && !formDirty;
  const bool back = store.current != 1 && !formDirty;
  d->EnableItem(kDrItemNext, forward);
  d->EnableItem(kDrItemLast, forward);
  d->EnableItem(kDrItemFirst, back);
  d->EnableItem(kDrItemPrevious, back);
  d->EnableItem(kDrItemDelete, existing && !formDirty);
  // The record is looked at last, when a stored, undeleted report is known to be shown.
  d->EnableItem(kDrItemGetSnap, existing && !formDirty && !deleted && store.Record().head.snapshotLength > 0);
  // Moving about and extracting snapshots stay possible on a read-only file.
  if (store.ReadOnly()) {
    d->EnableItem(kDrItemDelete, false);
    d->EnableItem(kDrItemCancel, false);
    return;
  }
  if (formDirty) {
    d->SetItemText(kDrItemOk, "Save");
    d->SetItemText(kDrItemCancel, "Discard");
    d->EnableItem(kDrItemCancel, true);
    return;
  }
  d->SetItemText(kDrItemDelete, deleted ? "Undelete" : "Delete");
  d->SetItemText(kDrItemOk, "OK");
  d->SetItemText(kDrItemCancel, "Abandon");
  d->EnableItem(kDrItemCancel, !existing);
}

// Marks a stored report as edited. formDisplaying keeps the form's own filling in ShowRecord from
// counting as typing.
void CDR::Changed(int id) {
  const bool watched = id == kDrItemText1 || id == kDrItemAuthor || id == kDrItemTestGuide ||
                       id == kDrItemText2 || id == kDrItemDocumentRef || id == kDrItemSubsystem ||
                       (id >= kDrItemPriorityNone && id <= kDrItemPriorityNone + 3);
  if (!watched || formDisplaying || store.current > store.count || store.currentStatus == kDrDeleted ||
      store.ReadOnly())
    return;
  formDirty = true;
  if (form) form->EnableItem(kDrItemCancel, true);
}

// Fills the form from the record at store.current. The read's result stays in lastError for the
// caller to report.
void CDR::ShowRecord(PlatformDialog* d) {
  if (store.count == 0) return;
  formDisplaying = true;
  lastError = store.ReadRecord();
  const DrRecord& r = store.Record();
  const bool deleted = store.currentStatus == kDrDeleted;
  d->ShowItem(kDrItemDeletedMark, deleted);
  d->SetItemText(kDrItemCurrentRecord, std::to_string(store.current).c_str());
  d->SetItemText(kDrItemNumRecords, std::to_string(store.count).c_str());
  d->SetItemText(kDrItemVersion, std::string(TextView(r.head.version)).c_str());
  d->SetItemText(kDrItemText1, r.text1.c_str());
  d->SetItemText(kDrItemAuthor, std::string(TextView(r.head.author)).c_str());
  d->SetItemText(kDrItemTestGuide, std::string(TextView(r.head.testGuide)).c_str());
  d->SetItemText(kDrItemText2, r.text2.c_str());
  d->SetItemText(kDrItemDocumentRef, std::string(TextView(r.head.documentRef)).c_str());
  const std::string label(TextView(r.head.subsystem));
  const int found = d->FindListText(kDrItemSubsystem, label.c_str());
  if (found >= 0) {
    d->SelectListItem(kDrItemSubsystem, found);
  } else if (defaultSubsystemIndex >= 0) {
    d->SelectListItem(kDrItemSubsystem, defaultSubsystemIndex);
  } else {
    d->SetItemText(kDrItemSubsystem, label.c_str());
  }
  const int32_t priority = r.head.priority;
  // A stored priority outside 0 to 3 shows as none; 2 gives id 502. GatherForm turns the id back
  // into the number.
  priorityId = kDrItemPriorityNone + (priority >= 0 && priority <= 3 ? priority : 0);
  for (int id = kDrItemPriorityNone; id <= kDrItemPriorityNone + 3; ++id) d->CheckItem(id, id == priorityId);
  d->SetItemText(kDrItemLastUpdate, DateText(r.head.changed).c_str());
  formDisplaying = false;
}

// Only collects; the text lengths, version and snapshot length are not set here.
DrRecord CDR::GatherForm(PlatformDialog* d) const {
  DrRecord r;
  const int priority = priorityId - kDrItemPriorityNone;
  r.head.priority = priority >= 0 && priority <= 3 ? priority : 0;
  r.text1 = d->ItemText(kDrItemText1);
  r.text2 = d->ItemText(kDrItemText2);
  TextCopy(r.head.documentRef, d->ItemText(kDrItemDocumentRef));
  TextCopy(r.head.author, d->ItemText(kDrItemAuthor));
  TextCopy(r.head.testGuide, d->ItemText(kDrItemTestGuide));
  TextCopy(r.head.subsystem, d->ItemText(kDrItemSubsystem));
  r.head.projectNumber = in.projectNumber;
  r.head.changed = DrToday();
  return r;
}

void CDR::ReportError(PlatformDialog* d) {
  // Taken and cleared first, so one failure is told once. Codes start at 1 and the texts at 0:
  // code 2 picks the second text. An incomplete report gets no message here.
  const int code = lastError;
  lastError = 0;
  if (code == 0 || code == kDrIncomplete || code > 6) return;
  const std::string text = TextFormat(kDrErrorTexts[code - 1], store.Path().c_str());
  PlatformMessageBox(d ? XEQMainWindow : nullptr, text.c_str(), kDrCaption,
                     MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
}

// A case that breaks goes on to the error report and redisplay below; one that returns skips both,
// as it must after Close has ended the dialog.
void CDR::Command(PlatformDialog* d, int id) {
  bool show = false;
  // Remembered before any claim, which may change store.held, so the old record can be released
  // afterwards.
  const int previous = store.held;
  const bool isNew = store.current > store.count;
  // A new record is stored before the form moves away from it.
  const auto storeNew = [&] {
    lastError = store.AddRecord(GatherForm(d), tempSnapshot);
    return lastError == kDrOk;
  };
  switch (id) {
    case kDrItemOk: {
      const std::string typed = d->ItemText(kDrItemCurrentRecord);
      char* end = nullptr;
      const long n = std::strtol(typed.c_str(), &end, 10);
      while (end && (*end == ' ' || *end == '\t')) ++end;
      // A number that names no report is told, and the one shown comes back.
      if (end == typed.c_str() || *end != '\0' || (n != store.current && (n < 1 || n > store.count))) {
        // The current number is accepted even for a new report: with 12 stored, 13 passes and 14
        // is refused. The maximum keeps an empty file from offering 1 to 0.
        PlatformMessageBox(XEQMainWindow,
                           TextFormat(kDrNoSuchRecordText, typed.c_str(), std::max(store.count, 1)).c_str(),
                           kDrCaption, MB_OK | MB_ICONWARNING);
        d->SetItemText(kDrItemCurrentRecord, std::to_string(store.current).c_str());
        break;
      }
      if (n != store.current) {
        // The new record is claimed before the old one is released, so a refused claim leaves the
        // old one held. 1 means claimed, and larger values are error codes.
        const int r = store.ClaimRecord(static_cast<int>(n));
        if (r == 1) {
          if (previous > 0 && previous != store.held) store.ReleaseRecord(previous);
          show = true;
        } else if (r > 1) {
          lastError = r;
        }
        break;
      }
      if (isNew && store.ReadOnly()) {
        Close(d, 0);  // nothing could be typed, nothing to store
        return;
      }
      if (isNew) {
        if (!storeNew()) break;  // incomplete or failed: the form stays, the report is kept
        Close(d, 1);
        return;
      }
      if (formDirty) {
        lastError = store.UpdateRecord(GatherForm(d));
        formDirty = false;
        // After a good update the form already shows what was stored; otherwise the record is read
        // again.
        if (lastError != kDrOk || store.count == 0) show = true;
        break;
      }
      Close(d, 1);
      return;
    }
    case kDrItemCancel:
      // With an edit open this discards it by showing the stored record again; otherwise it closes
      // without asking, unlike Escape.
      if (formDirty) {
        formDirty = false;
        show = true;
        break;
      }
      Close(d, 0);
      return;
    case kDrItemEscape:
      // A report typed and not stored goes only when the user says so.
      if (UnstoredText(d) &&
          PlatformMessageBox(XEQMainWindow, kDrDropQuestion, kDrCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
      Close(d, 0);
      return;
    case kDrItemDelete:
      lastError = store.ToggleDeleted();
      show = true;
      break;
    case kDrItemGetSnap: {
      PlatformFileQuestion q;
      q.title = "Get Snap";
      q.folder = in.snapFolder;
      q.filters = {{"Snap Files(*.snp)", "*.snp"}, {"All Files(*.*)", "*.*"}};
      q.defaultExtension = "snp";
      const std::string target = PlatformChooseFile(XEQMainWindow, q);
      // An empty path means no file was chosen.
      if (!target.empty()) lastError = store.ExtractSnapshot(target, true);
      break;
    }
    case kDrItemFirst:
    case kDrItemPrevious:
    case kDrItemNext:
    case kDrItemLast: {
      // Zero stands for no move and is caught by the range check below.
      int target = 0;
      if (isNew && (id == kDrItemFirst || id == kDrItemPrevious)) {
        // A report that could not be stored keeps the form on it.
        const bool stored = storeNew();
        // An incomplete report does not block the move; any other failure does.
        if (!stored && lastError != kDrIncomplete) break;
        show = stored;  // the stored report at least
        // With 12 stored and 13 being typed, Previous leads to 12 both ways: stored, the count is
        // 13 and one is taken off; incomplete, the count is still 12.
        target = id == kDrItemFirst ? 1 : (stored ? store.count - 1 : store.count);
      } else if (id == kDrItemFirst) {
        target = 1;
      } else if (id == kDrItemPrevious) {
        target = store.current - 1;
      } else if (store.current < store.count) {
        target = id == kDrItemNext ? store.current + 1 : store.count;
      }
      if (target < 1 || target > store.count) break;
      const int r = store.ClaimRecord(target);
      if (r == 1) {
        if (previous > 0 && previous != store.held) store.ReleaseRecord(previous);
        show = true;
      } else if (r > 1) {
        lastError = r;
      }
      break;
    }
    default:
      if (id >= kDrItemPriorityNone && id <= kDrItemPriorityNone + 3) {
        // The four buttons act as one group: checking one clears the others.
        for (int p = kDrItemPriorityNone; p <= kDrItemPriorityNone + 3; ++p) d->CheckItem(p, p == id);
        priorityId = id;
        Changed(id);
      }
      return;
  }
  // Must come before ShowRecord, which overwrites lastError with the result of its own read; the
  // second call reports that one.
  ReportError(d);
  if (show) {
    if (store.current == 0) store.current = 1;
    ShowRecord(d);
    ReportError(d);
  }
}

// Returns 1 for messages it handled and 0 for the rest, or when no module exists.
intptr_t CDR::EntryFormProc(PlatformDialog* dialog, unsigned message, intptr_t wParam, intptr_t) {
  CDR* m = g_module;
  if (!m || !dialog) return 0;
  switch (message) {
    case PLATFORM_DLG_INIT:
      m->InitForm(dialog);
      return 1;
    case PLATFORM_DLG_TIMER:
      // A timer message arriving while the controls are being updated is passed over instead of
      // starting a nested update.
      if (!m->formBusy) {
        m->formBusy = true;
        m->UpdateFormControls(dialog);
        m->formBusy = false;
      }
      return 1;
    case PLATFORM_DLG_CHANGE:
      m->Changed(static_cast<int>(wParam));
      return 1;
    case PLATFORM_DLG_COMMAND:
      m->Command(dialog, static_cast<int>(wParam));
      return 1;
    default:
      return 0;
  }
}
