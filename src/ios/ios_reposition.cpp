// Repositioning from the instructor station: the airport and navaid
// lookups, the runway presets of an airport, the identifier editors (airport
// reposition, navaid reposition, reference airport) and the position preset.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "exec/config_file.h"
#include "exec/file_write.h"
#include "exec/fixed_text.h"
#include "exec/text_format.h"
#include "exec/whole_file.h"
#include "ios/ios_page_fields.h"
#include "ios/ios_station.h"
#include "ios/ios_values.h"
#include "ndb/finders.h"
#include "ndb/records.h"
#include "ndb/store.h"

namespace {

// The %s slots are filled by TextFormat in order, so each text here must keep the number and order
// of the arguments passed at its call.
constexpr const char* kAirportNotFound = "The airport %s is not in the navigation database.";
constexpr const char* kNavaidNotFound = "The navaid %s is not in the navigation database.";
constexpr const char* kPresetFileMissing = "The runway presets cannot be read from %s: %s.";
constexpr const char* kPresetNotWritten = "The position preset cannot be written to %s: %s.";
constexpr const char* kRunwayListTitle = "Runways of %s";
constexpr const char* kAirportTitle = "Reposition to an airport";
constexpr const char* kRefAirportTitle = "Reference airport";
constexpr const char* kNavaidTitle = "Reposition over a navaid";
constexpr const char* kAirportLabel = "AIRPORT";
// Index i here belongs to kIosEntryFields[i], kIosIdentLabelLines[i] and NavaidFieldText(i). The
// accept step also reads fields 1 to 3 as altitude, speed and heading, so a new order must be made
// in all of these places.
constexpr const char* kNavaidLabels[4] = {"NAVAID", "ALTITUDE (FT)", "SPEED (KT)", "HEADING (DEG)"};

// Line ends off, A-Z upper case (never the locale's).
void Normalise(std::string& ident) {
  while (!ident.empty() && (ident.back() == '\r' || ident.back() == '\n')) ident.pop_back();
  for (char& c : ident)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

}  // namespace

using ios_pages::Trim;

// Normalises ident in the caller's string, then looks for an airport and, only if acceptWaypoints
// is 1, for a waypoint. The waypoint case returns 1 with *record untouched, so callers pass a
// zeroed record and test its kind before using the position.
int32_t IosStation::LookupAirport(std::string& ident, NdbAirport* record) {
  Normalise(ident);
  if (const NdbAirport* a = NDBfindAirport(ident.c_str(), nullptr)) {
    std::memcpy(record, a, sizeof *a);
    entryValid = 1;
  } else {
    entryValid = acceptWaypoints == 1 && NDBfindWaypoint(ident.c_str(), nullptr) ? 1 : 0;
  }
  return entryValid;
}

// Tries the VHF navaids first and the ADF ones only when that fails, so an identifier present in
// both gives the VHF station. At most one record is written. A waypoint match returns 1 with
// neither written, which is why callers zero both and look at kind.
int32_t IosStation::LookupNavaid(std::string& ident, NdbVhf* vhf, NdbAdf* adf) {
  Normalise(ident);
  if (const NdbVhf* v = NDBfindVhf(ident.c_str(), nullptr)) {
    std::memcpy(vhf, v, sizeof *v);
    entryValid = 1;
  } else if (const NdbAdf* a = NDBfindAdf(ident.c_str(), nullptr)) {
    std::memcpy(adf, a, sizeof *a);
    entryValid = 1;
  } else {
    entryValid = acceptWaypoints == 1 && NDBfindWaypoint(ident.c_str(), nullptr) ? 1 : 0;
  }
  return entryValid;
}

// Returns the number of presets now held for ident. A file that cannot be read gives 0 and a
// message box, while a readable file without lines for the airport gives 0 silently.
int32_t IosStation::LoadRunwayPresets(const std::string& ident) {
  const std::string path = settings.runwayPresetFolder + "/" + kIosRunwayPresetFile;
  std::string text;
  const WholeFileResult r = ReadWholeFile(path, &text, kIosRunwayFileMaxBytes, settings.runwayPresetFolder);
  if (r != WholeFileResult::kOk) {
    if (panels)
      panels->MessageBox(TextFormat(kPresetFileMissing, path.c_str(), WholeFileProblem(r)).c_str(), nullptr,
                         kIosBoxError);
    return 0;
  }
  // The parser stops at kIosRunwayPresets entries, and that limit is what bounds the index in the
  // loop below.
  const std::vector<RunwayPreset> presets = IosRunwayPresets(text, ident.c_str());
  // Emptied first, so a shorter list leaves no runway of the previous airport behind its last
  // entry.
  runwayPresets = {};
  runwayPresetCount = static_cast<int32_t>(presets.size());
  if (panels) panels->ListClear(kIosRunwayPanel, kIosRunwayList);
  for (int32_t i = 0; i < runwayPresetCount; ++i) {
    runwayPresets[i] = presets[i];
    if (panels)
      panels->ListAdd(kIosRunwayPanel, kIosRunwayList, std::string(TextView(presets[i].name)).c_str());
  }
  return runwayPresetCount;
}

// ---------------------------------------------------------------- identifier editors

std::string IosStation::OfferedIdent() const {
  // RunwayList stores the identifier with a leading '@'. It is skipped here, so "@EDDF" is offered
  // as "EDDF".
  const std::string last = repositionIdent[0] == '@' ? repositionIdent + 1 : repositionIdent;
  if (in.nearestAirport) {
    // The nearest airport wins only with ndbState 2 or when nothing was used before. With "@EDDF"
    // stored and EDDM nearest, state 2 offers EDDM and another state offers EDDF.
    if (in.ndbState == 2 || last.empty()) return std::string(TextView(in.nearestAirport->ident));
    return last;
  }
  return last;
}

// Sets up the shared identifier panel for a single entry. Texts and fields are prepared before the
// panel opens; if it does not open, the focus, the modal state and currentPage are left alone.
void IosStation::IdentEditorOpen(bool reference) {
  const char* field = kIosEntryFields[1];
  // emplace adds the key only if it is missing. An earlier text stays until the opened field is
  // read back below.
  editTexts.emplace(field, "");
  panels->ClearTexts(kIosIdentPanel);
  panels->SetText(kIosIdentPanel, kIosIdentTitleLine, reference ? kRefAirportTitle : kAirportTitle);
  panels->SetText(kIosIdentPanel, kIosIdentLabelLines[0], "");
  panels->SetText(kIosIdentPanel, kIosIdentLabelLines[1], kAirportLabel);
  // The navaid editor shows all the entry fields of this same panel, so they are hidden before the
  // one needed here is shown.
  for (const char* f : kIosEntryFields) panels->ShowEdit(kIosIdentPanel, f, false);
  panels->ShowEdit(kIosIdentPanel, field, true);
  std::string offered;
  // Only the reference airport starts from fmcText3; a blank text there falls back to the same
  // offer as the airport reposition.
  if (reference) offered = Trim(std::string(TextView(in.fmcText3)));
  if (offered.empty()) offered = OfferedIdent();
  panels->SetEditText(kIosIdentPanel, field, offered.c_str());
  if (!OpenInArea(kIosIdentPanel)) return;
  FocusField(kIosIdentPanel, field);
  editField = field;
  editTexts[field] = Trim(panels->EditText(kIosIdentPanel, field, 19));
  SetPanelModal(kIosIdentPanel, true);
  SetPagesModal(false);
  // SetPagesModal gave currentPage the page set's value: the editor keeps it.
  currentPage = reference ? kIosCmdRefAirportEditor : kIosCmdAirportEditor;
}

void IosStation::IdentEditorClose() {
  // The page is given up only when CloseEditorPopup returns false; otherwise currentPage stays as
  // that call left it.
  if (!CloseEditorPopup(kIosIdentPanel)) currentPage = -1;
}

void IosStation::IdentEditorCancel() {
  // Flag 1 lets RefreshNavaidFields write the field again, so a cancelled entry no longer counts
  // as typed. find is used so that a name without a flag is not added.
  if (const auto f = pageNames.find(activeField); f != pageNames.end()) f->second = 1;
  IdentEditorClose();
}

// Cancel and close; else the keys of the frame, then Enter typed in a
// field: the editor's accept.
int32_t IosStation::IdentEditorStep(int32_t mode, int32_t (IosStation::*editor)(int32_t), bool focus) {
  if (mode == kIosEditorCancel) {
    IdentEditorCancel();
    return 1;
  }
  if (mode == kIosEditorClose) {
    IdentEditorClose();
    return 1;
  }
  // A negative result goes on to the fields and 0 ends the step. Anything else is run as a mode of
  // the same editor, which may come back here once more for cancel or close.
  if (const int32_t key = EditorKeyMode(); key >= 0) return key != 0 ? (this->*editor)(key) : 1;
  for (const std::string& f : panels->EditFields(kIosIdentPanel)) {
    // Only the first focused field is handled; the break at the end of the loop body ends the
    // search after it.
    if (!panels->EditFocused(kIosIdentPanel, f.c_str())) continue;
    if (panels->TakeEditEnter(kIosIdentPanel, f.c_str())) return (this->*editor)(kIosEditorAccept);
    // The focus has moved to another field. editField must follow, because RefreshNavaidFields
    // holds back all its writing while that field has the focus.
    if (!TextEqualNoCase(activeField, f)) {
      editField = activeField = f;
      if (focus) FocusField(kIosIdentPanel, f);
    }
    break;
  }
  return 1;
}

// Opens the panel, or on accept turns the typed airport into a reposition request. A return of 0
// means there is no panel, it is not shown, or the entry was refused; after a refusal the panel
// stays open with the focus back in the field.
int32_t IosStation::AirportRepositionEditor(int32_t mode) {
  if (!panels) return 0;
  if (mode == kIosEditorOpen) {
    if (!panels->PanelExists(kIosIdentPanel)) return 0;
    IdentEditorOpen(false);
    return 1;
  }
  if (!Shown(kIosIdentPanel)) return 0;
  switch (mode) {
    // Answered here so that it does not reach IdentEditorStep, where keys and fields would be
    // processed.
    case 4:
      return 1;
    case kIosEditorAccept: {
      std::string ident = Trim(panels->EditText(kIosIdentPanel, kIosEntryFields[1], 19));
      NdbAirport airport{};
      // An identifier only a waypoint has gives no airport record: it is
      // refused like an unknown one, never taken as latitude 0, longitude 0.
      if (!LookupAirport(ident, &airport) || airport.kind == 0) {
        // LookupAirport sets entryValid to 1 for a waypoint match, so the refusal has to set it
        // back.
        entryValid = 0;
        panels->MessageBox(TextFormat(kAirportNotFound, ident.c_str()).c_str(), kIosBoxCaption, kIosBoxError);
        FocusField(kIosIdentPanel, kIosEntryFields[1]);
        return 0;
      }
      TextCopy(repositionIdent, std::string(TextView(airport.ident)));
      // The airport's elevation goes out as the altitude and the speed is 0. kIosNoPosition stands
      // in the heading's place, as no runway has been chosen.
      RequestReposition(airport.latitude, airport.longitude, airport.elevation, kIosNoPosition, 0.0);
      // Set for the moves to an airport, here and in PresetMoveNow; the navaid editor and the
      // runway presets leave it alone.
      repositionPending = 1;
      IdentEditorClose();
      return 1;
    }
    default:
      return IdentEditorStep(mode, &IosStation::AirportRepositionEditor);
  }
}

// Accepting publishes nothing yet. It swaps the identifier panel for the runway list of the typed
// airport, and the reference is set only when RunwayList takes an entry from that list.
int32_t IosStation::RefAirportEditor(int32_t mode) {
  if (!panels) return 0;
  if (mode == kIosEditorOpen) {
    if (!panels->PanelExists(kIosIdentPanel)) return 0;
    IdentEditorOpen(true);
    return 1;
  }
  if (!Shown(kIosIdentPanel)) return 0;
  switch (mode) {
    case kIosEditorAccept: {
      std::string ident = Trim(panels->EditText(kIosIdentPanel, kIosEntryFields[1], 19));
      activeField = kIosEntryFields[1];
      // Closed directly and not through IdentEditorClose, which can set currentPage to -1.
      // RunwayList needs the value 35 to tell a reference runway from a reposition.
      panels->SetModal(kIosIdentPanel, false);
      panels->Close(kIosIdentPanel);
      if (Shown(kIosRunwayPanel)) return 1;
      Normalise(ident);
      panels->ListClear(kIosRunwayPanel, kIosRunwayList);
      if (!OpenInArea(kIosRunwayPanel)) return 1;
      panels->SetModal(kIosRunwayPanel, true);
      panels->SetText(kIosRunwayPanel, kIosRunwayList, TextFormat(kRunwayListTitle, ident.c_str()).c_str());
      // An empty identifier skips reading the file; the list then opens empty and its take hotspot
      // is disabled.
      const int32_t n = ident.empty() ? 0 : LoadRunwayPresets(ident);
      // Preselects the reference runway already published, so reopening the list shows the current
      // choice.
      if (n > 0) panels->ListSelect(kIosRunwayPanel, kIosRunwayList, out.refRunwayIdent);
      panels->HotspotEnable(kIosRunwayPanel, kIosRunwayTakeHotspot, n > 0);
      // currentPage stays 35: the list's take sets the reference runway.
      return 1;
    }
    default:
      return IdentEditorStep(mode, &IosStation::RefAirportEditor);
  }
}

// Handles four entries at once: identifier, altitude, speed and heading. Opening records what the
// station wrote in each field, and both the refresh and the accept step compare against that
// record to tell typed text from their own.
int32_t IosStation::NavaidRepositionEditor(int32_t mode) {
  if (!panels) return 0;
  if (mode == kIosEditorOpen) {
    if (!panels->PanelExists(kIosIdentPanel)) return 0;
    panels->ClearTexts(kIosIdentPanel);
    panels->SetText(kIosIdentPanel, kIosIdentTitleLine, kNavaidTitle);
    panels->SetText(kIosIdentPanel, kIosIdentSecondLine, "");
    for (int i = 0; i < 4; ++i) {
      const char* f = kIosEntryFields[i];
      panels->SetText(kIosIdentPanel, kIosIdentLabelLines[i], kNavaidLabels[i]);
      panels->ShowEdit(kIosIdentPanel, f, true);
      // Altitude, speed and heading are filled in each time; the identifier is written only when a
      // nearest airport is known and ndbState is 2.
      if (i > 0 || (in.nearestAirport && in.ndbState == 2))
        panels->SetEditText(kIosIdentPanel, f, NavaidFieldText(i).c_str());
      editTexts[f] = Trim(panels->EditText(kIosIdentPanel, f, 19));
      // Flag 1 means the field follows the live values; RefreshNavaidFields sets it to 0 once the
      // instructor has typed something else.
      pageNames[f] = 1;
    }
    // The identifier that counts as unchanged when the entry is accepted.
    navaidIdentSeen = editTexts[kIosEntryFields[0]];
    if (!OpenInArea(kIosIdentPanel)) return 1;
    SetPanelModal(kIosIdentPanel, true);
    SetPagesModal(false);
    currentPage = kIosCmdNavaidEditor;
    return 1;
  }
  if (!Shown(kIosIdentPanel)) return 0;
  switch (mode) {
    case kIosEditorAccept: {
      // Every entry is checked before anything is stored: a refused altitude,
      // speed or heading leaves the aircraft where it is.
      std::string ident = Trim(panels->EditText(kIosIdentPanel, kIosEntryFields[0], 19));
      // Case does not count as a change: "fra" typed over "FRA" keeps the position.
      const bool identChanged = !TextEqualNoCase(ident, navaidIdentSeen);
      NdbVhf vhf{};
      NdbAdf adf{};
      // An unchanged identifier is not looked up, so both records stay zeroed and no position is
      // taken from them.
      if (identChanged && !LookupNavaid(ident, &vhf, &adf)) {
        panels->MessageBox(TextFormat(kNavaidNotFound, ident.c_str()).c_str(), kIosBoxCaption, kIosBoxError);
        panels->FocusPanel(kIosIdentPanel);
        return 0;
      }
      // In the order of entry fields 1 to 3, which the loop relies on when it pairs limits[i] with
      // field i + 1.
      const IosLimit limits[3] = {kIosLimitAltitude, kIosLimitSpeed, kIosLimitHeading};
      double values[3];
      for (int i = 0; i < 3; ++i) {
        const std::string text = Trim(panels->EditText(kIosIdentPanel, kIosEntryFields[i + 1], 19));
        const IosRange& r = settings.limits[limits[i]];
        if (!CheckIntRange(IosLeadingInt(text), r.minimum, r.maximum, kIosLimitInfo[limits[i]].label)) {
          FocusField(kIosIdentPanel, kIosEntryFields[i + 1]);
          return 0;
        }
        values[i] = IosLeadingReal(text);
      }
      // A navaid moves the aircraft over it; a waypoint-only identifier or an
      // unchanged one keeps the position and sets the rest.
      double latitude = kIosNoPosition, longitude = kIosNoPosition;
      if (identChanged) {
        TextCopy(repositionIdent, ident);
        // A kind other than 0 shows which record the lookup filled. Both are 0 for a waypoint, and
        // the position then stays at kIosNoPosition.
        if (vhf.kind != 0) {
          latitude = vhf.latitude;
          longitude = vhf.longitude;
        } else if (adf.kind != 0) {
          latitude = adf.latitude;
          longitude = adf.longitude;
        }
        navaidIdentSeen = ident;
      }
      // An earlier request is still being published. Its target is passed on again, since
      // RequestReposition overwrites latitude and longitude and kIosNoPosition would cancel that
      // move.
      if (latitude == kIosNoPosition && repositionFrames > 0) {
        latitude = out.repositionLatitude;
        longitude = out.repositionLongitude;
      }
      // RequestReposition takes heading before speed, while the fields have speed first; hence
      // index 2 ahead of index 1.
      RequestReposition(latitude, longitude, values[0], values[2], values[1]);
      // State 1 is frozen, so the aircraft is held at the new altitude, speed and heading.
      freezeControl.SetState(1);
      IdentEditorClose();
      return 1;
    }
    default:
      return IdentEditorStep(mode, &IosStation::NavaidRepositionEditor, true);
  }
}

// The text the station itself would put in field i, with i from 0 to 3. Unlike OfferedIdent it
// does not fall back to the nearest airport when no identifier is stored.
std::string IosStation::NavaidFieldText(int i) const {
  if (i == 0) {
    if (in.nearestAirport && in.ndbState == 2) return std::string(TextView(in.nearestAirport->ident));
    return repositionIdent[0] == '@' ? repositionIdent + 1 : repositionIdent;
  }
  const double values[3] = {in.adcAltitude, in.aeroAirspeed, in.aeroHeading};
  // formats.mass is accepted by the settings only as an integer conversion, so the value is made
  // an integer before it is printed.
  return IosPrintInt(settings.formats.mass, IosFieldInteger(values[i - 1]));
}

// Keeps the open navaid editor in step with the live values. The first pass finds fields the
// instructor has changed and the second rewrites the others, so the passes cannot be swapped
// without losing typed text.
void IosStation::RefreshNavaidFields() {
  if (!Shown(kIosIdentPanel)) return;
  // A text other than the one the station last wrote was typed: that field
  // keeps it.
  for (const char* f : kIosEntryFields) {
    const auto flag = pageNames.find(f);
    if (flag != pageNames.end() && flag->second == 1 &&
        Trim(panels->EditText(kIosIdentPanel, f, 19)) != editTexts[f])
      flag->second = 0;
  }
  // Nothing moves under the instructor's typing, nor before a reposition
  // asked for has been carried out.
  if (!editField.empty() && panels->EditFocused(kIosIdentPanel, editField.c_str())) return;
  if (repositionFrames != 0 || out.reposition) return;
  for (int i = 0; i < 4; ++i) {
    const char* f = kIosEntryFields[i];
    if (panels->EditFocused(kIosIdentPanel, f)) continue;
    const auto flag = pageNames.find(f);
    if (flag == pageNames.end() || flag->second != 1) continue;
    const std::string text = NavaidFieldText(i);
    // Nothing is written when the field already shows the value.
    if (Trim(panels->EditText(kIosIdentPanel, f, 19)) == Trim(text)) continue;
    panels->SetEditText(kIosIdentPanel, f, text.c_str());
    // The baseline is what the panel gives back, not what was sent. If the two differed, the next
    // call would take the difference for typing and stop updating the field.
    editTexts[f] = Trim(panels->EditText(kIosIdentPanel, f, 19));
    // Without this an identifier written by the station would look changed on accept and move the
    // aircraft.
    if (i == 0) navaidIdentSeen = editTexts[f];
  }
}

// ---------------------------------------------------------------- position preset

int32_t IosStation::PositionPreset(int32_t mode) {
  if (!panels) return 0;
  const bool shown = Shown(kIosPresetPanel);
  // Mode 0 opens the panel, 1 accepts the entry and any other value closes without a move. All but
  // 0 need the panel to be shown.
  if (mode != 0 && !shown) return 0;
  const std::string folder = settings.snapshotFolder;
  if (mode == 0) {
    currentPage = kIosCmdPositionPreset;
    if (shown) return 1;
    // Made on first use, so the instructor finds the file to edit.
    std::error_code e;
    if (!std::filesystem::exists(std::filesystem::path(folder) / kIosPresetFile, e))
      WritePresetFile(folder, {});
    ConfigFile file(kIosPresetFile);
    // Zeroed, so a file that fails to load gives an empty identifier and the default position
    // decides below.
    char value[kIosPresetIdent + 1] = {};
    if (file.Load(folder.c_str()) == 0)
      file.GetStringDef(kIosPresetSection, kIosPresetKey, value, sizeof value, "");
    std::string ident = value;
    // This may give an empty text too, when no airport lies at the default position; the field
    // then opens blank.
    if (ident.empty()) ident = AirportAtPosition(settings.defaultLatitude, settings.defaultLongitude);
    panels->SetEditText(kIosPresetPanel, kIosPresetField, ident.c_str());
    if (OpenInArea(kIosPresetPanel)) {
      SetPanelModal(kIosPresetPanel, true);
      FocusField(kIosPresetPanel, kIosPresetField);
    }
    return 1;
  }
  if (mode == 1) {
    std::string ident = Trim(panels->EditText(kIosPresetPanel, kIosPresetField, kIosPresetIdent));
    NdbAirport airport{};
    // Only an airport has a position to go to: a waypoint-only identifier is
    // refused like an unknown one.
    if (!LookupAirport(ident, &airport) || airport.kind == 0) {
      entryValid = 0;
      panels->MessageBox(TextFormat(kAirportNotFound, ident.c_str()).c_str(), kIosBoxCaption, kIosBoxError);
      // The panel stays open for another try. Unlike the airport reposition editor, a refusal
      // returns 1 here.
      return 1;
    }
    // LookupAirport has already put ident in upper case, so the file gets that form. A failed
    // write only warns, and the move goes ahead.
    WritePresetFile(folder, ident);
    presetMove = {airport.latitude, airport.longitude, airport.elevation, ident};
    // The preset snapshot first; the move once it is restored, or the
    // restore would undo it. Without the file the move alone.
    StartGroundReset(true);
  }
  // Reached after an accepted entry and after a cancel, so a refusal before the cancel does not
  // leave entryValid at 0.
  entryValid = 1;
  currentPage = -1;
  SetPanelModal(kIosPresetPanel, false);
  panels->Close(kIosPresetPanel);
  return 1;
}

// Second half of an accepted preset: publishes the target kept in presetMove, whose position was
// copied from the database when the entry was accepted.
void IosStation::PresetMoveNow() {
  RequestReposition(presetMove.latitude, presetMove.longitude, presetMove.elevation, kIosNoPosition, 0.0);
  repositionPending = 1;
}

// Writes the file as one section with one key, so anything else in it is lost. An empty ident
// writes the key without a value, which PositionPreset reads back as no preset.
void IosStation::WritePresetFile(const std::string& folder, const std::string& ident) {
  const std::string path = folder + "/" + kIosPresetFile;
  const FileWriteResult w = WriteFileReplacing(
      path, std::string("[") + kIosPresetSection + "]\n" + kIosPresetKey + "=" + ident + "\n");
  if (w != FileWriteResult::kOk)
    panels->MessageBox(TextFormat(kPresetNotWritten, path.c_str(), FileWriteProblem(w)).c_str(),
                       kIosBoxCaption, kIosBoxWarning);
}

// Goes through the buckets one by one and returns the first airport within the limit on both axes,
// or an empty text.
std::string IosStation::AirportAtPosition(double latitude, double longitude) {
  // The options give the position in decimal degrees, the database in
  // degrees, minutes and seconds: the same place differs in the last bits of
  // the stored floats, so "at" is within a metre or so.
  constexpr double kSamePlace = 1e-5;  // deg
  for (size_t b = 0; b < kNdbBuckets; ++b) {
    const NdbAirport* a = NdbDatabase.Bucket(NdbDatabase.airports, b);
    // The test of a skips a bucket without a table.
    for (uint32_t i = 0; a && i < NdbDatabase.airports.count[b]; ++i)
      if (std::fabs(a[i].latitude - latitude) <= kSamePlace &&
          std::fabs(a[i].longitude - longitude) <= kSamePlace)
        return std::string(TextView(a[i].ident));
  }
  return {};
}
