/*
 * Runs a display unit on data chosen by a script and takes pictures of its two views. The script
 * runner reads one line at a time and hands it to the rig, which sets a field, adds a route entry
 * or runs frames. Simple inputs are written at once into members that ModuleDataTable points to;
 * the pfd and att fields are kept as setters that run inside Prepare. The constructor replaces
 * slots of that shared table and the destructor restores them, so rigs whose lifetimes overlap
 * must be destroyed in reverse order of creation.
 */
#include "deu_picture_rig.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <sstream>

#include "deu/deu_constants.h"
#include "deu/deu_options.h"
#include "exec/config_file.h"
#include "gfx/qsd.h"
#include "nd_map_fields.h"

namespace {

// Marks a latitude or longitude in the FMC block as holding no point, since zero would be a real
// position.
constexpr float kNoProfilePoint = -999.0f;

using Setter = std::function<void(double)>;
using RecordSetter = std::function<void(PFDInputs&)>;

// The primary flight display's record fields a script may set. A data word
// takes the value with status 3 ("pfd.airspeed 250") or a status of its own
// ("pfd.airspeed.ssm 0").
const std::map<std::string, CDWDOUBLE PFDInputs::*>& PfdWords() {
  // One member pointer reaches both the value and the status of a word, so a single entry serves
  // both forms of the name.
  static const std::map<std::string, CDWDOUBLE PFDInputs::*> words = {
      {"airspeed", &PFDInputs::airspeed},
      {"mach", &PFDInputs::mach},
      {"groundSpeed", &PFDInputs::groundSpeed},
      {"speedRefA", &PFDInputs::speedRefA},
      {"speedRefB", &PFDInputs::speedRefB},
      {"speedRefC", &PFDInputs::speedRefC},
      {"speedRefD", &PFDInputs::speedRefD},
      {"speedRefE", &PFDInputs::speedRefE},
      {"speedRefF", &PFDInputs::speedRefF},
      {"maxSpeed", &PFDInputs::maxSpeed},
      {"minSpeed", &PFDInputs::minSpeed},
      {"maxManeuverSpeed", &PFDInputs::maxManeuverSpeed},
      {"minManeuverSpeed", &PFDInputs::minManeuverSpeed},
      {"selectedSpeed", &PFDInputs::selectedSpeed},
      {"speedTrend", &PFDInputs::speedTrend},
      {"speedBandA", &PFDInputs::speedBandA},
      {"speedBandB", &PFDInputs::speedBandB},
      {"verticalSpeed", &PFDInputs::verticalSpeed},
      {"selectedVerticalSpeed", &PFDInputs::selectedVerticalSpeed},
      {"vsBandUpperRed", &PFDInputs::vsBandUpperRed},
      {"vsBandLowerRed", &PFDInputs::vsBandLowerRed},
      {"vsBandGreenA", &PFDInputs::vsBandGreenA},
      {"vsBandGreenB", &PFDInputs::vsBandGreenB},
      {"heading", &PFDInputs::heading},
      {"selectedHeading", &PFDInputs::selectedHeading},
      {"track", &PFDInputs::track},
      {"altitude", &PFDInputs::altitude},
      {"landingAltitude", &PFDInputs::landingAltitude},
      {"selectedAltitude", &PFDInputs::selectedAltitude},
      {"baroInches", &PFDInputs::baroInches},
      {"baroHpa", &PFDInputs::baroHpa},
      {"baroPreselInches", &PFDInputs::baroPreselInches},
      {"baroPreselHpa", &PFDInputs::baroPreselHpa},
      {"radioAltitude", &PFDInputs::radioAltitude},
      {"aoa", &PFDInputs::aoa},
      {"aoaStall", &PFDInputs::aoaStall},
      {"aoaApproach", &PFDInputs::aoaApproach},
      {"pitch", &PFDInputs::pitch},
      {"roll", &PFDInputs::roll},
      {"fdPitch", &PFDInputs::fdPitch},
      {"fdRoll", &PFDInputs::fdRoll},
      {"pitchLimit", &PFDInputs::pitchLimit},
      {"sideslip", &PFDInputs::sideslip},
      {"fpvVertical", &PFDInputs::fpvVertical},
      {"fpvLateral", &PFDInputs::fpvLateral},
      {"tcasPitchLower", &PFDInputs::tcasPitchLower},
      {"tcasPitchUpper", &PFDInputs::tcasPitchUpper},
      {"navFrequency", &PFDInputs::navFrequency},
      {"navCourse", &PFDInputs::navCourse},
      {"navDistance", &PFDInputs::navDistance},
      {"locDeviation", &PFDInputs::locDeviation},
      {"gsDeviation", &PFDInputs::gsDeviation},
  };
  return words;
}

// These flags have no status, so a name with .ssm after it is not found for them.
const std::map<std::string, uint8_t PFDInputs::*>& PfdBytes() {
  static const std::map<std::string, uint8_t PFDInputs::*> bytes = {
      {"powered", &PFDInputs::powered},
      {"optionFlashing", &PFDInputs::optionFlashing},
      {"optionSpeedReadout", &PFDInputs::optionSpeedReadout},
      {"optionSpeedBand", &PFDInputs::optionSpeedBand},
      {"optionFixedSpeedMark", &PFDInputs::optionFixedSpeedMark},
      {"optionAfdsWarning", &PFDInputs::optionAfdsWarning},
      {"vSpeedFlag", &PFDInputs::vSpeedFlag},
      {"airspeedDisagree", &PFDInputs::airspeedDisagree},
      {"headingTrue", &PFDInputs::headingTrue},
      {"headingTrueCaution", &PFDInputs::headingTrueCaution},
      {"fmaLeftCaution", &PFDInputs::fmaLeftCaution},
      {"fmaRightCaution", &PFDInputs::fmaRightCaution},
      {"fmaLeftCautionBox", &PFDInputs::fmaLeftCautionBox},
      {"fmaRightCautionBox", &PFDInputs::fmaRightCautionBox},
      {"afdsWarning", &PFDInputs::afdsWarning},
      {"afdsWarningBox", &PFDInputs::afdsWarningBox},
      {"pitchModeChanged", &PFDInputs::pitchModeChanged},
      {"rollModeChanged", &PFDInputs::rollModeChanged},
      {"thrustModeChanged", &PFDInputs::thrustModeChanged},
      {"afdsStatusChanged", &PFDInputs::afdsStatusChanged},
      {"thrustModePen", &PFDInputs::thrustModePen},
      {"displaySourceCaution", &PFDInputs::displaySourceCaution},
      {"sourceCautionA", &PFDInputs::sourceCautionA},
      {"sourceCautionB", &PFDInputs::sourceCautionB},
      {"altitudeQfe", &PFDInputs::altitudeQfe},
      {"metricShown", &PFDInputs::metricShown},
      {"altitudeAlertApproach", &PFDInputs::altitudeAlertApproach},
      {"altitudeAlertDeviation", &PFDInputs::altitudeAlertDeviation},
      {"altitudeDisagree", &PFDInputs::altitudeDisagree},
      {"baroStandard", &PFDInputs::baroStandard},
      {"baroPreselShown", &PFDInputs::baroPreselShown},
      {"baroAlert", &PFDInputs::baroAlert},
      {"baroMinimumsShown", &PFDInputs::baroMinimumsShown},
      {"baroMinimumsAlert", &PFDInputs::baroMinimumsAlert},
      {"baroMinimumsFlash", &PFDInputs::baroMinimumsFlash},
      {"optionLandingAltitudeBar", &PFDInputs::optionLandingAltitudeBar},
      {"radioAltAlert", &PFDInputs::radioAltAlert},
      {"radioAltBoxed", &PFDInputs::radioAltBoxed},
      {"radioMinimumsShown", &PFDInputs::radioMinimumsShown},
      {"radioMinimumsAlert", &PFDInputs::radioMinimumsAlert},
      {"radioMinimumsFlash", &PFDInputs::radioMinimumsFlash},
      {"optionRadioAltDial", &PFDInputs::optionRadioAltDial},
      {"optionRadioAltMarks", &PFDInputs::optionRadioAltMarks},
      {"optionAoa", &PFDInputs::optionAoa},
      {"optionSpeedReferenceLabel", &PFDInputs::optionSpeedReferenceLabel},
      {"centreAnnunShown", &PFDInputs::centreAnnunShown},
      {"centreAnnunPen", &PFDInputs::centreAnnunPen},
      {"markerShown", &PFDInputs::markerShown},
      {"markerFlashing", &PFDInputs::markerFlashing},
      {"markerPen", &PFDInputs::markerPen},
      {"sideAnnunShown", &PFDInputs::sideAnnunShown},
      {"cornerAnnunShown", &PFDInputs::cornerAnnunShown},
      {"optionVBar", &PFDInputs::optionVBar},
      {"optionRisingRunway", &PFDInputs::optionRisingRunway},
      {"sideslipLarge", &PFDInputs::sideslipLarge},
      {"bankAngleExcess", &PFDInputs::bankAngleExcess},
      {"fpvSelected", &PFDInputs::fpvSelected},
      {"pitchDisagree", &PFDInputs::pitchDisagree},
      {"rollDisagree", &PFDInputs::rollDisagree},
      {"navFrequencyDiffers", &PFDInputs::navFrequencyDiffers},
      {"navFrequencyDisagree", &PFDInputs::navFrequencyDisagree},
      {"navCourseDisagree", &PFDInputs::navCourseDisagree},
      {"locExpanded", &PFDInputs::locExpanded},
      {"locAlert", &PFDInputs::locAlert},
      {"locFlashPhase", &PFDInputs::locFlashPhase},
      {"gsAlert", &PFDInputs::gsAlert},
      {"gsFlashPhase", &PFDInputs::gsFlashPhase},
  };
  return bytes;
}

// Integer data words and plain integers of the record, by offset: the
// record is packed, so they are written byte-wise.
const std::map<std::string, size_t>& PfdIntWords() {
  // The offsets lead to the start of a CDWINT, not to its number. The offset of the value or the
  // status inside it is added when the field is written.
  static const std::map<std::string, size_t> words = {
      {"baroMinimums", offsetof(PFDInputs, baroMinimums)},
      {"radioMinimums", offsetof(PFDInputs, radioMinimums)},
      {"altitudeMetres", offsetof(PFDInputs, altitudeMetres)},
      {"selectedAltitudeMetres", offsetof(PFDInputs, selectedAltitudeMetres)},
      {"speedValueInt", offsetof(PFDInputs, speedValueInt)},
  };
  return words;
}

// Here the offset leads straight to the number, as there is no status around it.
const std::map<std::string, size_t>& PfdInts() {
  static const std::map<std::string, size_t> ints = {
      {"baroUnits", offsetof(PFDInputs, baroUnits)},
      {"minimumsType", offsetof(PFDInputs, minimumsType)},
      {"speedSourceMode", offsetof(PFDInputs, speedSourceMode)},
  };
  return ints;
}

// The offset must be that of the 32-bit number itself. For an integer data word the caller first
// adds the offset of value inside CDWINT.
void PutInt(PFDInputs& r, size_t offset, int32_t value) {
  std::memcpy(reinterpret_cast<char*>(&r) + offset, &value, sizeof value);
}

// Unlike PutInt, this takes the offset of the whole data word and adds the place of the status
// itself.
void PutIntStatus(PFDInputs& r, size_t offset, DW_SSM ssm) {
  std::memcpy(reinterpret_cast<char*>(&r) + offset + offsetof(CDWINT, ssm), &ssm, sizeof ssm);
}

// Offset and size of each text field.
const std::map<std::string, std::pair<size_t, size_t>>& PfdTexts() {
  static const std::map<std::string, std::pair<size_t, size_t>> texts = {
      {"thrustModeText", {offsetof(PFDInputs, thrustModeText), sizeof PFDInputs::thrustModeText}},
      {"pitchModeText", {offsetof(PFDInputs, pitchModeText), sizeof PFDInputs::pitchModeText}},
      {"pitchArmedText", {offsetof(PFDInputs, pitchArmedText), sizeof PFDInputs::pitchArmedText}},
      {"rollModeText", {offsetof(PFDInputs, rollModeText), sizeof PFDInputs::rollModeText}},
      {"rollArmedText", {offsetof(PFDInputs, rollArmedText), sizeof PFDInputs::rollArmedText}},
      {"afdsStatusText", {offsetof(PFDInputs, afdsStatusText), sizeof PFDInputs::afdsStatusText}},
      {"centreAnnunText", {offsetof(PFDInputs, centreAnnunText), sizeof PFDInputs::centreAnnunText}},
      {"markerText", {offsetof(PFDInputs, markerText), sizeof PFDInputs::markerText}},
      {"navIdent", {offsetof(PFDInputs, navIdent), sizeof PFDInputs::navIdent}},
  };
  return texts;
}

// The setter of a numeric record field, or an empty one for a name the rig does not know.
RecordSetter PfdSetter(const std::string& name, double v) {
  // The status suffix is tested first, then the tables are searched, and last come the names that
  // are in no table. Nothing is written here: the returned setter holds the place and the value
  // until a record is passed to it.
  const std::string ssm = ".ssm";
  // The name must be longer than the suffix, so ".ssm" alone is not taken as a status. For
  // "airspeed.ssm", 12 characters long, the comparison starts at 8 and the word is "airspeed".
  if (name.size() > ssm.size() && name.compare(name.size() - ssm.size(), ssm.size(), ssm) == 0) {
    const std::string word = name.substr(0, name.size() - ssm.size());
    if (const auto i = PfdIntWords().find(word); i != PfdIntWords().end())
      return [o = i->second, v](PFDInputs& r) { PutIntStatus(r, o, static_cast<DW_SSM>(v)); };
    // What is left must be a word with a floating-point value. Its setter changes the status and
    // leaves the value that is already in the record.
    const auto it = PfdWords().find(word);
    if (it == PfdWords().end()) return {};
    return [m = it->second, v](PFDInputs& r) { (r.*m).ssm = static_cast<DW_SSM>(v); };
  }
  // Value and status are set together, so a status already in the record cannot stay behind with
  // the new value.
  if (const auto it = PfdWords().find(name); it != PfdWords().end())
    return [m = it->second, v](PFDInputs& r) {
      (r.*m).value = v;
      (r.*m).ssm = SSM_NO;
    };
  if (const auto it = PfdIntWords().find(name); it != PfdIntWords().end())
    return [o = it->second, v](PFDInputs& r) {
      // The fraction is cut off: 2500.9 is stored as 2500.
      PutInt(r, o + offsetof(CDWINT, value), static_cast<int32_t>(v));
      PutIntStatus(r, o, SSM_NO);
    };
  if (const auto it = PfdInts().find(name); it != PfdInts().end())
    return [o = it->second, v](PFDInputs& r) { PutInt(r, o, static_cast<int32_t>(v)); };
  // The value is cut to a whole number and must fit a byte, 0 to 255.
  if (const auto it = PfdBytes().find(name); it != PfdBytes().end())
    return [m = it->second, v](PFDInputs& r) { r.*m = static_cast<uint8_t>(v); };
  // These fields are plain numbers, and where there is a status it is a field with a name of its
  // own. Setting selectedMach therefore leaves selectedMachStatus as it was.
  if (name == "selectedMach") return [v](PFDInputs& r) { r.selectedMach = v; };
  if (name == "selectedMachAsCas") return [v](PFDInputs& r) { r.selectedMachAsCas = v; };
  if (name == "navIdentStatus") return [v](PFDInputs& r) { r.navIdentStatus = static_cast<DW_SSM>(v); };
  if (name == "selectedMachStatus")
    return [v](PFDInputs& r) { r.selectedMachStatus = static_cast<DW_SSM>(v); };
  if (name == "speedBug1") return [v](PFDInputs& r) { r.speedBug1 = v; };
  if (name == "speedBug2") return [v](PFDInputs& r) { r.speedBug2 = v; };
  if (name == "speedBug1Label") return [v](PFDInputs& r) { r.speedBug1Label = static_cast<int32_t>(v); };
  if (name == "speedBug2Label") return [v](PFDInputs& r) { r.speedBug2Label = static_cast<int32_t>(v); };
  // An empty setter is how the caller learns that the name is unknown; it must test for this
  // before storing the setter.
  return {};
}

constexpr const char* kPfdPrefix = "pfd.";

// Searching backwards from position 0 can match at the start alone, so this is a test for the
// prefix.
bool IsPfdField(const std::string& field) { return field.rfind(kPfdPrefix, 0) == 0; }

constexpr const char* kAttPrefix = "att.";

bool IsAttField(const std::string& field) { return field.rfind(kAttPrefix, 0) == 0; }

}  // namespace

// The base class runs first and the script's values go on top of what it leaves in inputs. In the
// other order the base class could overwrite them. The setters are kept and run again on each call
// for the same reason.
void DeuRigAttDial::Prepare(const DeuPreparedRecords& records) {
  CDEUFMT_ATTDIAL::Prepare(records);
  for (const auto& [name, set] : fields) set(inputs);
}

// As with the attitude dial, the script's values have to come after the base class has done its
// work.
void DeuRigPfd::Prepare(const DeuPreparedRecords& records) {
  CDEUFMT_PFD::Prepare(records);
  for (const auto& [name, set] : fields) set(inputs);
}

// The records arrive as const, so a copy is made and its engine pointer turned to the rig's
// sample. The copy lasts just for this call, and the other pointers in it still lead to the
// caller's data.
void DeuRigEngine1::Prepare(const DeuPreparedRecords& records) {
  DeuPreparedRecords own = records;
  own.engine1 = &sample;
  CDEUFMT_ENGINE1::Prepare(own);
}

// The same exchange as for the first engine format, with the pointer to the second engine record.
void DeuRigEngine2::Prepare(const DeuPreparedRecords& records) {
  DeuPreparedRecords own = records;
  own.engine2 = &sample;
  CDEUFMT_ENGINE2::Prepare(own);
}

// The steps depend on each other: the driver is loaded before its views are made, and the unit
// must exist before its output is published. A driver or view that fails clears ok, but the rest
// of the rig is still built.
DeuPictureRig::DeuPictureRig(const char* driverFolder) : fmc(std::make_unique<FmcOutputBlock>()) {
  // Clearing the block gives every field a known start, so the marker has to be written after
  // this.
  std::memset(fmc.get(), 0, sizeof(FmcOutputBlock));
  // The FMC publishes no profile points until it has predictions.
  fmc->predPoint0Lat = kNoProfilePoint;
  fmc->predPoint0Lon = kNoProfilePoint;
  fmc->predPoint1Lat = kNoProfilePoint;
  fmc->predPoint1Lon = kNoProfilePoint;
  fmc->predPoint8Lat = kNoProfilePoint;
  fmc->predPoint8Lon = kNoProfilePoint;
  fmc->predKind2Lat = kNoProfilePoint;
  fmc->predKind2Lon = kNoProfilePoint;
  fmc->predKind1Lat = kNoProfilePoint;
  fmc->predKind1Lon = kNoProfilePoint;
  // The number of floats is taken from the first array and used for both, so the second must be at
  // least as long.
  for (size_t i = 0; i < sizeof fmc->routePredictionOutputA / sizeof(float); ++i) {
    fmc->routePredictionOutputA[i] = kNoProfilePoint;
    fmc->routePredictionOutputB[i] = kNoProfilePoint;
  }
  // This has to come before Publish changes the slots, because the destructor puts this state
  // back.
  savedSlots = ModuleDataTable;
  // The width is two views with 10 pixels at the left, between them and at the right, which makes
  // the 30; the height has 10 above and below. The second view starts at 20 plus the size of one
  // view.
  host.resize(2 * kDeuRigViewSize + 30, kDeuRigViewSize + 20);
  ok = QSDloadDriverFrom(nullptr, &host, 1, driverFolder) == 1;
  // The loop ends at the first view that cannot be made, as ok is part of its condition.
  for (int u = 0; u < 2 && ok; ++u)
    ok = QSDcreateView(&host, kDeuViewNames[u], 10 + u * (kDeuRigViewSize + 10), 10, kDeuRigViewSize,
                       kDeuRigViewSize) == 1;
  // The executive is created before the unit, and the destructor releases them the other way
  // round.
  exec = std::make_unique<CXEQ>();
  unit = std::make_unique<CSEIDEU>("CSEIDEU@cSDEU1", CSEIDEUreadInputs, XEQ_RATE_EVERY_FRAME, 0);
  // Both codes start with the same plain format. A pfd field or "rig.nd 1" in the script later
  // puts the rig's own format in its place.
  unit->SetFormat(kDeuCodePfd, &format);
  unit->SetFormat(kDeuCodeNd, &format);
  unit->SetFormat(kDeuCodeMapDial, &mapDial);
  // Air data and inertial values carry no markers unless a script sets them.
  for (int s = 0; s < 2; ++s) {
    // Each channel gets the size of the view made for it above; the two have to agree.
    du[s].channel.configured = du[s].channel.enabled = 1;
    du[s].channel.width = du[s].channel.height = kDeuRigViewSize;
    du[s].channel.SetLevel(1.0);
    lrra[s].radioAltitude = 2500.0;
  }
  env.onGround = 0;
  // This comes last because one slot takes the address of the unit's output.
  Publish();
}

DeuPictureRig::~DeuPictureRig() {
  // The terminate pass runs just when an initialise pass was started, so a rig that ran no frames
  // skips it. It needs the unit and the table's slots, so it comes before they are released.
  if (initialised) CXEQ::Execute(XEQ_TERMINATE, 0.1, 0);
  unit.reset();
  exec.reset();
  // The slots hold addresses inside this object, so they must be replaced before its members are
  // destroyed.
  ModuleDataTable = savedSlots;
  // The driver goes after the unit, and just if it was loaded and both views were made.
  if (ok) QSDunloadDriver();
}

// The table receives plain addresses of the rig's members, so the rig must stay in one place while
// it is in use. Later changes to these members are seen through the table without publishing
// again. The mcp block is left out here and joins when a script sets its altitude.
void DeuPictureRig::Publish() {
  ModuleDataTable[kSlotCSENV] = &env;
  ModuleDataTable[kSlotCSNVIRU1] = &iru[0];
  ModuleDataTable[kSlotCSNVIRU2] = &iru[1];
  ModuleDataTable[kSlotCSNVADC1] = &adc[0];
  ModuleDataTable[kSlotCSNVADC2] = &adc[1];
  ModuleDataTable[kSlotCSNVLRRA1] = &lrra[0];
  ModuleDataTable[kSlotCSNVLRRA2] = &lrra[1];
  ModuleDataTable[kSlotCSHWDUCO] = &du[0];
  ModuleDataTable[kSlotCSHWDUCI] = &du[1];
  ModuleDataTable[kSlotCSHWFLP] = &flap;
  ModuleDataTable[kSlotCSFMFMC] = fmc.get();
  ModuleDataTable[kSlotCSEIDEU] = &unit->output;
}

// The rig switch and the two prefixed groups are handled first, and the remaining names are looked
// up in a table. False means the name is unknown and nothing was changed.
bool DeuPictureRig::Set(const std::string& field, double v) {
  if (field == "rig.dials") {
    // The options as the unit reads them, with the glass displays off.
    DEUreadOptions(OptionsDat, &unit->options, &unit->extraOptions);
    // The sense is turned round: "rig.dials 1" clears the flag and "rig.dials 0" sets it.
    unit->options.flag[kDeuFlagGlassDisplays] = v == 0.0;
    // With this cleared, the unit does not take its next frame for the first one, where it would
    // read the options again and lose the choice made here.
    unit->firstCall = 0;
    return true;
  }
  if (IsAttField(field)) {
    AttDialSetter set = AttDialNumberSetter(field.substr(std::strlen(kAttPrefix)), v);
    if (!set) return false;
    // The full script name is the key, so setting a field again replaces the earlier setter.
    attDial.fields[field] = std::move(set);
    // Any att field is enough to bring in the rig's attitude-dial format; without it the stored
    // setters would not run.
    unit->SetFormat(kDeuCodeAttDial, &attDial);
    return true;
  }
  if (IsPfdField(field)) {
    RecordSetter set = PfdSetter(field.substr(std::strlen(kPfdPrefix)), v);
    if (!set) return false;
    pfd.fields[field] = std::move(set);
    // From here on the rig's own format stands for this code instead of the plain one, so the
    // stored fields reach the display.
    unit->SetFormat(kDeuCodePfd, &pfd);
    return true;
  }
  // Some inputs are floats and others doubles; the entries below take f or v to match their field.
  const float f = static_cast<float>(v);
  // The table is built anew on each call because its entries refer to this call's v and f. They
  // must not outlive the call, so the table cannot be made static as the ones above are.
  const std::map<std::string, Setter> fields = {
      {"adc1.airspeed", [&](double) { adc[0].calibratedAirspeed = v; }},
      {"adc2.airspeed", [&](double) { adc[1].calibratedAirspeed = v; }},
      {"adc1.altitude", [&](double) { adc[0].baroAltitude = v; }},
      {"adc2.altitude", [&](double) { adc[1].baroAltitude = v; }},
      {"adc1.mach", [&](double) { adc[0].machNumber = v; }},
      {"iru1.pitch", [&](double) { iru[0].pitchAttitude = f; }},
      {"iru2.pitch", [&](double) { iru[1].pitchAttitude = f; }},
      {"iru1.roll", [&](double) { iru[0].bankAngle = f; }},
      {"iru2.roll", [&](double) { iru[1].bankAngle = f; }},
      {"iru1.heading", [&](double) { iru[0].magneticHeading = f; }},
      {"iru2.heading", [&](double) { iru[1].magneticHeading = f; }},
      {"env.onground", [&](double) { env.onGround = v != 0.0; }},
      {"lrra1.altitude", [&](double) { lrra[0].radioAltitude = v; }},
      {"flap.lever", [&](double) { flap.handle = static_cast<int32_t>(v); }},
      {"fmc.weight", [&](double) { fmc->pageValueOut = f; }},
      {"fmc.lat", [&](double) { fmc->fmcLat = f, fmc->fmcLatD = v; }},
      {"fmc.lon", [&](double) { fmc->fmcLon = f, fmc->fmcLonD = v; }},
      {"fmc.centrelat", [&](double) { fmc->mapCentreLat[0] = fmc->mapCentreLat[1] = v; }},
      {"fmc.centrelon", [&](double) { fmc->mapCentreLon[0] = fmc->mapCentreLon[1] = v; }},
      {"fmc.modified", [&](double) { fmc->routeImageFlags[0] = static_cast<uint8_t>(v); }},
      {"fmc.v1", [&](double) { fmc->v1Entry = static_cast<int32_t>(v); }},
      {"fmc.vr", [&](double) { fmc->rotationSpeed = static_cast<int32_t>(v); }},
      {"fmc.v2", [&](double) { fmc->v2Entry = static_cast<int32_t>(v); }},
      {"fmc.transition", [&](double) { fmc->transitionAltitude = f; }},
      {"mcp.altitude",
       [&](double) {
         mcp.selectedAltitude = static_cast<int32_t>(v);
         // The slot is filled at the first use, so a script that sets no altitude leaves whatever
         // the slot held before the rig was made.
         ModuleDataTable[kSlotCSHWMCP] = &mcp;
       }},
      {"iru1.track", [&](double) { iru[0].trueTrack = iru[0].magneticTrack = f; }},
      // Both units aligning: their attitude, headings and tracks are the no-data marker.
      {"iru.aligning",
       [&](double) {
         // Both units are marked at once. A later line such as "iru1.pitch 5" can still give one
         // of the values back.
         for (CSNVIRUOutput& u : iru)
           u.pitchAttitude = u.bankAngle = u.magneticHeading = u.trueHeading = u.magneticTrack = u.trueTrack =
               -888.0f;
       }},
      {"du1.failed", [&](double) { du[0].channel.failed = v != 0.0; }},
      {"du2.failed", [&](double) { du[1].channel.failed = v != 0.0; }},
      {"du1.monochrome", [&](double) { du[0].monochromeRequest = v != 0.0; }},
      {"du2.monochrome", [&](double) { du[1].monochromeRequest = v != 0.0; }},
  };
  const auto it = fields.find(field);
  if (it == fields.end()) return false;
  it->second(v);
  return true;
}

// All checks come before the block is changed, so a refused entry leaves the route as it was.
bool DeuPictureRig::AddRouteEntry(const std::string& text) {
  std::istringstream words(text);
  // The path and symbol are read as int, since reading into a byte would take one character: "7"
  // would give its character code and not 7.
  int image = -1, path = 0, symbol = 0;
  float lat1, lon1, lat2, lon2, course1, course2, radius, altitude = -10000.0f;
  std::string turn, ident;
  // These twelve words are required, and the altitude after them may be left out.
  if (!(words >> image >> path >> symbol >> lat1 >> lon1 >> lat2 >> lon2 >> course1 >> course2 >> radius >>
        turn >> ident))
    return false;
  FmcMapRouteEntry e{};
  // The name may fill fixIdent to its last byte, in which case no zero follows it. The turn has to
  // be a single character, because just one is stored.
  if (image < 0 || image >= kFmcRouteImages || turn.size() != 1 || ident.size() > sizeof e.fixIdent)
    return false;
  // A failed read can leave 0 in the variable, which would look like a real altitude, so the
  // marker is put back.
  if (!(words >> altitude)) altitude = -10000.0f;
  e.point1Lat = lat1, e.point1Lon = lon1, e.point2Lat = lat2, e.point2Lon = lon2;
  e.course1 = course1, e.course2 = course2, e.turnRadius = radius;
  e.altitude1 = altitude;
  e.altitude2 = -10000.0f;
  // This is a reference, so raising it below raises the count in the block itself.
  int16_t& count = fmc->routeImageCounts[image];
  // The count is used as the index of the new entry and so must be checked before the store.
  if (count < 0 || count >= kFmcMapRouteEntries) return false;
  e.pathCode = static_cast<uint8_t>(path);
  e.fixSymbol = static_cast<uint8_t>(symbol);
  e.turnLetter = static_cast<uint8_t>(turn[0]);
  // The fix is placed at the end point of the leg.
  e.fixLat = e.point2Lat, e.fixLon = e.point2Lon;
  // The entry started as all zeros, so a shorter name is followed by zeros.
  std::memcpy(e.fixIdent, ident.data(), ident.size());
  e.predictedTime = -1.0f;
  // With a count of 3 the entry goes into element 3 and the count becomes 4.
  fmc->routeImages[image][count++] = e;
  return true;
}

// The initialise pass runs once, ahead of the first frame, so settings made earlier in the script
// are in place when it does. The result is 1 when all passes succeed and 0 at the first failure.
int DeuPictureRig::RunFrames(int n) {
  if (!initialised) {
    // The flag is set before the pass is tried. A failed pass is therefore not repeated, and the
    // destructor still runs the terminate pass.
    initialised = true;
    if (!CXEQ::Execute(XEQ_INITIALIZE, 0.1, 0)) return 0;
  }
  for (int i = 0; i < n; ++i)
    if (!CXEQ::Execute(XEQ_RUN, 0.1, 0)) return 0;
  return 1;
}

bool DeuPictureRig::SetNdText(const std::string& field, const std::string& value) {
  if (field == "rig.nd") {
    if (value != "0" && value != "1") return false;
    // The two formats have different types, and the cast gives the choice one common pointer type.
    unit->SetFormat(kDeuCodeNd, value == "1" ? static_cast<CDEUFMT*>(&nd) : &format);
    return true;
  }
  if (field.rfind("nd.", 0) != 0) return false;
  // The field is first tried on a record that is thrown away, which checks name and value while
  // the script line is still at hand. The stored text is what counts later.
  NDInputs scratch{};
  if (!NdSetField(&scratch, field, value) && !NdMapFieldKnown(field, value)) return false;
  // Entries are added in script order and repeats are kept. Storing a field does not switch
  // formats, so the script also needs "rig.nd 1".
  nd.fields.emplace_back(field, value);
  return true;
}

// Each kind of field is tested in turn and whatever matches none is refused at the end. That
// includes "rig.glass" with a value other than 0 or 1.
bool DeuPictureRig::SetText(const std::string& field, const std::string& value) {
  if (field == "rig.glass" && (value == "0" || value == "1")) {
    // The unit's options as it reads them at its first frame, with the display kind the script chose.
    unit->firstCall = 0;
    DEUreadOptions(OptionsDat, &unit->options, &unit->extraOptions);
    // This flag is the one "rig.dials" changes, with the opposite sense: "rig.glass 1" and
    // "rig.dials 0" both set it.
    unit->options.flag[kDeuFlagGlassDisplays] = value == "1";
    return true;
  }
  if (field.rfind("mapdial.", 0) == 0) return mapDial.Set(field, value);
  if (field == "rig.nd" || field.rfind("nd.", 0) == 0) return SetNdText(field, value);
  if (field == "rig.engine") {
    bool second = false;
    // The call receives both samples and reports through second which engine format the name
    // belongs to. An unknown name returns before any format is changed.
    if (!EngineSampleFor(value, &engine1.sample, &engine2.sample, &second)) return false;
    // The chosen format and its code have to go together, so both depend on the same flag.
    unit->SetFormat(second ? kDeuCodeEngine2 : kDeuCodeEngine1,
                    second ? static_cast<CDEUFMT*>(&engine2) : &engine1);
    unit->in.displaySelector[0] = second ? 4 : 2;  // display unit 2 shows code 9 or 8
    return true;
  }
  if (IsAttField(field)) {
    // This lookup knows text fields alone; a numeric att field given here comes back empty and is
    // refused.
    AttDialSetter set = AttDialTextSetter(field.substr(std::strlen(kAttPrefix)), value);
    if (!set) return false;
    attDial.fields[field] = std::move(set);
    unit->SetFormat(kDeuCodeAttDial, &attDial);
    return true;
  }
  if (!IsPfdField(field)) return false;
  const auto it = PfdTexts().find(field.substr(std::strlen(kPfdPrefix)));
  if (it == PfdTexts().end()) return false;
  const auto [offset, size] = it->second;
  // The text is held by copy because the setter runs in a later Prepare, after the script line is
  // gone.
  pfd.fields[field] = [offset, size, value](PFDInputs& r) {
    char* text = reinterpret_cast<char*>(&r) + offset;
    // The old text is cleared to the end of the field first. At most size - 1 characters follow,
    // so a closing zero remains.
    std::memset(text, 0, size);
    std::memcpy(text, value.data(), std::min(value.size(), size - 1));
  };
  unit->SetFormat(kDeuCodePfd, &pfd);
  return true;
}

// Views are numbered from 1 for the caller and from 0 in the name table, so u must be 1 or 2. A
// view that is not found gives a null image.
QImage DeuPictureRig::Picture(int u) const {
  auto* view = host.findChild<QWidget*>(kDeuViewNames[u - 1]);
  return view ? view->grab().toImage() : QImage();
}

// The names handled in Set are typed out here and must be added by hand when that table grows. The
// nd, map, map-dial and att names come from their own modules.
std::string DeuScriptFields() {
  return "adc1.airspeed adc2.airspeed adc1.altitude adc2.altitude adc1.mach iru1.pitch iru2.pitch iru1.roll "
         "iru2.roll "
         "iru1.heading iru2.heading env.onground lrra1.altitude flap.lever fmc.weight du1.failed du2.failed "
         "fmc.lat fmc.lon fmc.centrelat fmc.centrelon fmc.modified fmc.v1 fmc.vr fmc.v2 fmc.transition "
         "mcp.altitude "
         "iru1.track iru.aligning fmc.route "
         "du1.monochrome du2.monochrome rig.nd rig.engine " +
         NdScriptFields() + " " + NdMapFieldNames() + " " + MapDialScriptFields() +
         ", and the primary flight display's record: pfd.FIELD (a data word's value with status 3), "
         "pfd.FIELD.ssm, pfd.TEXTFIELD WORDS; rig.dials and the attitude-dial format's block: " +
         AttDialFieldNames();
}

// Lines take effect as they are read. On a failure the run stops there, and what earlier lines set
// stays in the rig. The error pointer may be null.
bool DeuRunScript(DeuPictureRig& rig, const std::string& script, std::string* error) {
  std::istringstream lines(script);
  std::string line;
  int number = 0;
  auto fail = [&](const char* why) {
    if (error) *error = "line " + std::to_string(number) + ": " + why + ": " + line;
    return false;
  };
  while (std::getline(lines, line)) {
    ++number;
    // The comment is cut from a copy; the whole line is kept for the error message. Without a '#'
    // the search gives npos and the full line is used.
    const std::string text = line.substr(0, line.find('#'));
    std::istringstream words(text);
    std::string command;
    // Blank and comment lines are skipped after they have been counted, so reported numbers match
    // the script.
    if (!(words >> command)) continue;
    // Text fields come first because their value may hold spaces, as in two words after
    // pfd.rollModeText. The rule of one word per line further down would refuse them.
    if ((IsPfdField(command) && PfdTexts().count(command.substr(std::strlen(kPfdPrefix)))) ||
        (IsAttField(command) && AttDialIsTextField(command.substr(std::strlen(kAttPrefix))))) {
      std::string value;
      // Leading blanks are dropped here and trailing spaces below. A name with nothing after it
      // gives an empty value, which clears the text.
      words >> std::ws;
      std::getline(words, value);
      while (!value.empty() && value.back() == ' ') value.pop_back();
      // The result needs no test, since the name was found in a text table just above.
      rig.SetText(command, value);
      continue;
    }
    if (command == "fmc.route") {
      std::string rest;
      std::getline(words, rest);
      // The rest of the line goes over unsplit, because an entry has many words and an optional
      // one at the end.
      if (!rig.AddRouteEntry(rest))
        return fail(
            "a route entry needs IMAGE PATH SYMBOL LAT1 LON1 LAT2 LON2 "
            "COURSE1 COURSE2 RADIUS TURN IDENT [ALTITUDE]");
      continue;
    }
    std::string word;
    if (!(words >> word)) return fail("a number is missing");
    std::string extra;
    if (words >> extra) return fail("more than a name and a number");
    // These values are words or exact texts, so they are passed on before the conversion to a
    // number, which would refuse a name.
    if (command == "rig.nd" || command == "rig.engine" || command.rfind("nd.", 0) == 0 ||
        command == "rig.glass" || command.rfind("mapdial.", 0) == 0) {
      if (!rig.SetText(command, word)) return fail("unknown field or value");
      continue;
    }
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    // The whole word must be a number: "12x" leaves "x" unread and is refused.
    if (*end != '\0') return fail("a number is missing");
    if (command == "frames") {
      // The range is checked before the value becomes an int. A fraction is then cut off, so 2.5
      // runs two frames.
      if (value < 1.0 || value > 10000.0) return fail("frames must be 1 to 10000");
      if (!rig.RunFrames(static_cast<int>(value))) return fail("a frame failed");
    } else if (!rig.Set(command, value)) {
      // Set checks names and not values, so a refusal here is reported as an unknown name.
      return fail("unknown field");
    }
  }
  return true;
}
