/*
 * Compares what the two display units show with the blocks the simulated computers publish, and
 * gives each difference as a line of text. Each check gets the display electronics unit through
 * its singleton, picks the flight or navigation format object, and reads that format's inputs
 * beside the published module data. A missing unit, format or block ends a check early, with one
 * explanatory line or a marker value, so the frames that fill both sides must have run first. The
 * last function turns three of these lists into test failures and then compares a picture of both
 * panels with a stored reference.
 */
#include "display_checks.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/autoflight/csaptmc_output.h"
#include "blocks/fms/fmc_output.h"
#include "blocks/sim/csnvadc_output.h"
#include "blocks/sim/csnviru_output.h"
#include "build_paths.h"
#include "deu/common/deu_map_lists.h"
#include "deu/cseideu.h"
#include "deu/formats/pfd/pfd_altitude_tape.h"
#include "deu/formats/pfd/pfd_heading.h"
#include "deu/formats/pfd/pfd_layout.h"
#include "deu/formats/pfd/pfd_speed_tape.h"
#include "exec/module_data_table.h"
#include "flight_deck.h"
#include "lib/data_words.h"
#include "support/pixel_compare.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"

namespace flight {

namespace {

// The panels of display units 1 and 2 (their views carry the same names).
constexpr const char* kUnitPanels[2] = {"DU_CO", "DU_CI"};
constexpr int kPictureGap = 10;  // px between the two units in the picture

// Default stream formatting keeps six significant digits, so 47.12341 and 47.12343 both print as
// 47.1234. The text serves messages only; the checks compare the numbers themselves, and a
// reported pair may therefore look equal.
std::string Number(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// A real position, not one of the blocks' markers (-999, -888, -10000).
bool RealPosition(double lat, double lon) { return std::fabs(lat) <= 90.0 && std::fabs(lon) <= 180.0; }

// Whole degrees 0 to 359, as the heading card's index reads them.
long WholeDegrees(double heading) {
  // Rounding comes before the wrap, so 359.6 becomes 360 and then 0. The remainder keeps the sign
  // of a negative heading: -0.6 rounds to -1 and needs the added 360 to read 359.
  const long d = std::lround(heading) % 360;
  return d < 0 ? d + 360 : d;
}

// Null when the unit holds no format object for the code or one of another type, since a dynamic
// cast of either gives null. Callers must test the result before they read its inputs.
const CDEUFMT_PFD* ShownPfd(const CSEIDEU& unit) {
  return dynamic_cast<const CDEUFMT_PFD*>(unit.FormatFor(kDeuCodePfd));
}
const CDEUFMT_ND* ShownNd(const CSEIDEU& unit) {
  return dynamic_cast<const CDEUFMT_ND*>(unit.FormatFor(kDeuCodeNd));
}

// The flight mode annunciator's words for the modes the computers publish,
// by published code; a code missing here shows no word.
struct ModeWord {
  int code;
  const char* word;
};
// Takeoff and go-around share one word, so a matching text does not tell these two codes apart.
// The messages print the numeric code for that reason among others.
constexpr ModeWord kPitchWords[] = {{kPitchTakeoff, "TO/GA"},      {kPitchAltHold, "ALT HOLD"},
                                    {kPitchAltCapture, "ALT ACQ"}, {kPitchVs, "V/S"},
                                    {kPitchVnav, "VNAV"},          {kPitchLevelChange, "MCP SPD"},
                                    {kPitchGlideslope, "G/S"},     {kPitchFlare, "FLARE"},
                                    {kPitchGoAround, "TO/GA"},     {kPitchVnavPath, "VNAV PTH"},
                                    {kPitchVnavSpeed, "VNAV SPD"}, {kPitchVnavLevel, "VNAV ALT"}};
constexpr ModeWord kRollWords[] = {{kRollHdgSel, "HDG SEL"}, {kRollLnav, "LNAV"}, {kRollLocVor, "VOR/LOC"}};
constexpr ModeWord kArmedPitchWords[] = {{kArmedPitchGlideslope, "G/S"},
                                         {kArmedPitchFlare, "FLARE"},
                                         {kArmedPitchVnav, "VNAV"},
                                         {kArmedPitchVs, "V/S"}};
constexpr ModeWord kArmedRollWords[] = {{kArmedRollLocVor, "VOR/LOC"}, {kArmedRollLnav, "LNAV"}};
constexpr ModeWord kThrustWords[] = {{kTmcModeSpeed, "MCP SPD"}, {kTmcModeRetard, "RETARD"},
                                     {kTmcModeThrust, "N1"},     {kTmcModeHold, "THR HLD"},
                                     {kTmcModeGoAround, "GA"},   {kTmcModeFmcSpeed, "FMC SPD"}};

// The table's length is deduced from the array, so entries can be added without touching a count.
// A code with no entry gives an empty string, which makes the caller expect a blank annunciation
// instead of skipping the comparison.
template <size_t N>
std::string Word(const ModeWord (&words)[N], int code) {
  for (const ModeWord& w : words)
    if (w.code == code) return w.word;
  return "";
}

// The search for the terminator stops at the array's size, so a text that fills its field with no
// null is still read whole and not past its end.
template <size_t N>
std::string Shown(const char (&text)[N]) {
  return std::string(text, strnlen(text, N));
}

// Takes a zero-based index, 0 for display unit 1. A panel that is not found gives null, as does a
// found panel without a window, and the picture code treats both alike.
QWidget* UnitWindow(int unit) {
  YRDA_PANEL* panel = YRDAfindPanel(YRDAstate().topPanel, kUnitPanels[unit]);
  return panel ? static_cast<QWidget*>(panel->window) : nullptr;
}

}  // namespace

std::vector<std::string> PfdReadoutDisagreements() {
  std::vector<std::string> out;
  const CSEIDEU* unit = CSEIDEU::Instance();
  const CDEUFMT_PFD* pfd = unit ? ShownPfd(*unit) : nullptr;
  if (!pfd) return {"no primary flight display in the display electronics unit"};
  // A wrong format code is noted without returning: the format object exists whether or not the
  // unit shows it, so its inputs can still be compared below.
  if (unit->formatCode[0] != kDeuCodePfd)
    out.push_back("display unit 1 shows format " + std::to_string(unit->formatCode[0]) + ", not the PFD");
  // The air data computer and inertial unit the display chose.
  const CSNVADCOutput* adc =
      unit->src.airData == 0 ? ModuleData<kSlotCSNVADC1>() : ModuleData<kSlotCSNVADC2>();
  // The inertial source is selected separately from the air data source, so the display may draw
  // on computer 1 for one and computer 2 for the other. Following its own selection avoids
  // reporting a difference that is only between the two sides.
  const CSNVIRUOutput* iru =
      unit->src.inertial == 0 ? ModuleData<kSlotCSNVIRU1>() : ModuleData<kSlotCSNVIRU2>();
  if (!adc || !iru) return {"no air data computer or inertial unit publishes"};
  const PFDInputs& in = pfd->inputs;

  // Speed: the readout shows the calibrated airspeed held between the tape's
  // floor and the readout's top, in whole knots.
  if (in.airspeed.ssm != SSM_NO) {
    out.push_back("the speed readout is not shown (status " + std::to_string(in.airspeed.ssm) + ")");
  } else {
    const double published = static_cast<float>(adc->calibratedAirspeed);
    // Both sides are clamped before rounding. When the display and the computer are both below the
    // floor they give the same whole number, however far apart the raw speeds are.
    const auto shown = std::lround(std::clamp(in.airspeed.value, pfd::kSpeedFloor, pfd::kSpeedReadoutTop));
    const auto expected = std::lround(std::clamp(published, pfd::kSpeedFloor, pfd::kSpeedReadoutTop));
    // The readout and the tape are held to the same expected number separately, so a tape that
    // strays fails even when the readout is right.
    if (shown != expected || std::lround(PfdSpeedTape::DisplayedSpeed(in.airspeed.value)) != expected)
      out.push_back("speed readout " + std::to_string(shown) + " kt, tape at " +
                    Number(PfdSpeedTape::DisplayedSpeed(in.airspeed.value)) +
                    " kt; the air data computer publishes " + Number(published) + " kt");
  }
  // Altitude: the barometric altitude within the tape's limits, whole feet.
  if (in.altitude.ssm != SSM_NO) {
    out.push_back("the altitude readout is not shown (status " + std::to_string(in.altitude.ssm) + ")");
  } else {
    const double published = static_cast<float>(adc->baroAltitude);
    const auto shown = std::lround(PfdAltitudeTape::LimitedAltitude(in.altitude.value));
    // The tape's own limiting function is applied to the published altitude as well, so a value
    // beyond the limits is expected at the limit and is not reported.
    const auto expected = std::lround(PfdAltitudeTape::LimitedAltitude(published));
    if (shown != expected)
      out.push_back("altitude readout " + std::to_string(shown) + " ft; the air data computer publishes " +
                    Number(published) + " ft");
  }
  // Heading: magnetic unless the display shows true; the card's mark at the
  // index and the heading in whole degrees.
  if (in.heading.ssm != SSM_NO) {
    out.push_back("the heading is not shown (status " + std::to_string(in.heading.ssm) + ")");
  } else {
    // The display's own true or magnetic setting picks the published heading. Comparing against
    // the other one would be off by the local variation.
    const double published = in.headingTrue ? iru->trueHeading : iru->magneticHeading;
    double angle = 0.0, publishedAngle = 0.0;
    const int mark = PfdHeadingScale::HeadingMark(in.heading.value, 0, &angle);
    const int expectedMark = PfdHeadingScale::HeadingMark(published, 0, &publishedAngle);
    // Wrapped whole degrees are compared, so 359.7 and 0.2 agree at 0. The angles that come back
    // with the marks are not part of the comparison.
    if (WholeDegrees(in.heading.value) != WholeDegrees(published) || mark != expectedMark)
      out.push_back(std::string("heading ") + std::to_string(WholeDegrees(in.heading.value)) +
                    (in.headingTrue ? " true" : "") + " (card mark " + std::to_string(mark) +
                    " at the index); the inertial unit publishes " + Number(published));
  }
  return out;
}

std::vector<std::string> FmaDisagreements() {
  const CSEIDEU* unit = CSEIDEU::Instance();
  const CDEUFMT_PFD* pfd = unit ? ShownPfd(*unit) : nullptr;
  if (!pfd) return {"no primary flight display in the display electronics unit"};
  // The unit shows the computer whose autopilot is engaged, its own side's
  // first; with neither engaged its own side's.
  const int own = unit->src.own;
  const CSAPFCCOutput* fcc[2] = {ModuleData<kSlotCSAPFCC1>(), ModuleData<kSlotCSAPFCC2>()};
  const CSAPTMCOutput* tmc = ModuleData<kSlotCSAPTMC>();
  if (!fcc[0] || !fcc[1] || !tmc) return {"no flight-control or thrust-management computer publishes"};
  // The side number must be 0 or 1, because one minus it indexes the other computer. With both
  // autopilots engaged the first test already holds and the own side wins; the other side is used
  // only when it alone is engaged.
  const CSAPFCCOutput& f = fcc[own]->apEngaged || !fcc[1 - own]->apEngaged ? *fcc[own] : *fcc[1 - own];
  const int pitch = f.pitchMode, roll = f.rollMode, armedPitch = f.armedPitchMode,
            armedRoll = f.armedRollMode;
  // Stays empty under an autopilot warning or any status code other than the two tested, so the
  // annunciator is then expected to show no status text.
  std::string status;
  if (!f.apWarning && f.apStatusCode == kApStatusEngaged)
    status = f.singleChannel ? "1 CH" : "CMD";
  else if (!f.apWarning && f.apStatusCode == kApStatusFdOn)
    status = "FD";
  // The armed state outranks the mode: with the thrust mode published but only armed, the expected
  // word is ARM and not N1. A failure message still prints the mode code beneath it.
  const std::string thrust = tmc->armedOnly ? "ARM" : Word(kThrustWords, tmc->modeCode);

  const PFDInputs& in = pfd->inputs;
  struct Line {
    const char* what;
    std::string shown, expected;
    int code;
  };
  const Line lines[] = {
      {"thrust mode", Shown(in.thrustModeText), thrust, tmc->modeCode},
      {"roll mode", Shown(in.rollModeText), Word(kRollWords, roll), roll},
      {"pitch mode", Shown(in.pitchModeText), Word(kPitchWords, pitch), pitch},
      {"armed roll mode", Shown(in.rollArmedText), Word(kArmedRollWords, armedRoll), armedRoll},
      {"armed pitch mode", Shown(in.pitchArmedText), Word(kArmedPitchWords, armedPitch), armedPitch},
      {"autoflight status", Shown(in.afdsStatusText), status, f.apStatusCode}};
  std::vector<std::string> out;
  for (const Line& l : lines) {
    if (l.shown != l.expected)
      out.push_back(std::string(l.what) + " shows \"" + l.shown + "\"; published code " +
                    std::to_string(l.code) + " is \"" + l.expected + "\"");
  }
  return out;
}

std::string FmaThrustShown() {
  const CSEIDEU* unit = CSEIDEU::Instance();
  const CDEUFMT_PFD* pfd = unit ? ShownPfd(*unit) : nullptr;
  return pfd ? Shown(pfd->inputs.thrustModeText) : std::string();
}

std::vector<std::string> NdRouteDisagreements() {
  std::vector<std::string> out;
  const CSEIDEU* unit = CSEIDEU::Instance();
  const CDEUFMT_ND* nd = unit ? ShownNd(*unit) : nullptr;
  const FmcOutputBlock* fmc = ModuleData<kSlotCSFMFMC>();
  if (!nd || !fmc) return {"no navigation display or no FMC block"};
  if (unit->formatCode[1] != kDeuCodeNd)
    out.push_back("display unit 2 shows format " + std::to_string(unit->formatCode[1]) + ", not the ND");
  if (!nd->inputs.mapLists) return {"the navigation display has no route lists"};
  // Only the first leg list is compared with the active route. The null test above must come
  // first, as this binds a reference through the pointer.
  const NDMapLegList& drawn = nd->inputs.mapLists->mapLegLists[0];

  // The active route image's entries that have a place on the map, in order.
  std::vector<const FmcMapRouteEntry*> image;
  for (const FmcMapRouteEntry& e : flight::ActiveRouteImage()) {
    // Either a usable first point or a usable fix is enough to keep an entry. One with markers in
    // both places is dropped, so it does not count towards the number of legs expected.
    if (RealPosition(e.point1Lat, e.point1Lon) || RealPosition(e.fixLat, e.fixLon)) image.push_back(&e);
  }
  if (image.empty()) out.push_back("the FMC's active route image has no entry to draw");
  // Legs are paired by position, not by name. One entry missing from the middle therefore brings
  // this line and usually a mismatch for the legs after it; the first message is the one to start
  // from.
  if (drawn.count != static_cast<int>(image.size()))
    out.push_back("the navigation display's route has " + std::to_string(drawn.count) + " legs, the image " +
                  std::to_string(image.size()));
  // A negative count is raised to zero before the conversion, which would otherwise turn it into a
  // huge unsigned number. With 12 image entries and 10 drawn legs, the first 10 are compared.
  const size_t n = std::min(image.size(), static_cast<size_t>(std::max(drawn.count, 0)));
  for (size_t i = 0; i < n; ++i) {
    const FmcMapRouteEntry& e = *image[i];
    const NDMapLeg& leg = drawn.legs[i];
    const std::string want = flight::FieldText(e.fixIdent, sizeof e.fixIdent),
                      got = flight::FieldText(leg.fixIdent, sizeof leg.fixIdent);
    const std::string where = "leg " + std::to_string(i + 1) + " (" + want + ")";
    if (want != got) out.push_back(where + ": the navigation display has " + got);
    // Positions travel as the image's floats.
    auto same = [](double shown, float published) { return shown == static_cast<double>(published); };
    // Exact equality works here because widening a float to double loses nothing. If positions
    // were ever recomputed on the way to the display, this would need a tolerance.
    if (!same(leg.fixLat, e.fixLat) || !same(leg.fixLon, e.fixLon))
      out.push_back(where + ": fix at " + Number(leg.fixLat) + " " + Number(leg.fixLon) + ", the image " +
                    Number(e.fixLat) + " " + Number(e.fixLon));
    if (!same(leg.position1Lat, e.point1Lat) || !same(leg.position1Lon, e.point1Lon) ||
        !same(leg.position2Lat, e.point2Lat) || !same(leg.position2Lon, e.point2Lon))
      out.push_back(where + ": the path's points differ from the image's");
  }
  return out;
}

std::vector<std::string> NdFmcDisagreements() {
  const CSEIDEU* unit = CSEIDEU::Instance();
  const CDEUFMT_ND* nd = unit ? ShownNd(*unit) : nullptr;
  const FmcOutputBlock* fmc = ModuleData<kSlotCSFMFMC>();
  if (!nd || !fmc) return {"no navigation display or no FMC block"};
  std::vector<std::string> out;
  const CDWDOUBLE& v = nd->inputs.verticalDeviation;
  const float published[2] = {fmc->vnavDeviation, 0};  // the block is packed
  // Checked in both directions: a valid deviation must be shown with exactly the published value,
  // and an invalid one must leave the scale blank. Invalid and blank together add no line.
  if (fmc->vnavDeviationValid) {
    if (v.ssm != SSM_NO)
      out.push_back("the FMC publishes a path deviation of " + Number(published[0]) +
                    " ft; the navigation display's scale has status " + std::to_string(int{v.ssm}));
    else if (v.value != static_cast<double>(published[0]))
      out.push_back("the navigation display's path deviation is " + Number(v.value) + " ft, the FMC's " +
                    Number(published[0]));
  } else if (v.ssm == SSM_NO) {
    out.push_back("the navigation display shows a path deviation of " + Number(v.value) +
                  " ft the FMC does not publish");
  }
  // Both flags are reduced to zero or non-zero first, so differing non-zero values still count as
  // agreement.
  if ((nd->inputs.fmcMessage.flag != 0) != (fmc->fmcMessage != 0))
    out.push_back(std::string("the navigation display's FMC MESSAGE is ") +
                  (nd->inputs.fmcMessage.flag ? "shown" : "not shown") + ", the FMC's flag " +
                  std::to_string(int{fmc->fmcMessage}));
  return out;
}

int NdFmcMessageShown() {
  const CSEIDEU* unit = CSEIDEU::Instance();
  const CDEUFMT_ND* nd = unit ? ShownNd(*unit) : nullptr;
  return nd ? (nd->inputs.fmcMessage.flag ? 1 : 0) : -1;
}

bool NdPathDeviation(double* feet) {
  const CSEIDEU* unit = CSEIDEU::Instance();
  const CDEUFMT_ND* nd = unit ? ShownNd(*unit) : nullptr;
  // On false the caller's variable is left untouched, so callers should initialise it if they read
  // it regardless of the result.
  if (!nd || nd->inputs.verticalDeviation.ssm != SSM_NO) return false;
  *feet = nd->inputs.verticalDeviation.value;
  return true;
}

int PfdAltitudeOnQfe() {
  const CSEIDEU* unit = CSEIDEU::Instance();
  const CDEUFMT_PFD* pfd = unit ? ShownPfd(*unit) : nullptr;
  return pfd ? (pfd->inputs.altitudeQfe ? 1 : 0) : -1;
}

QImage DisplayUnitsPicture() {
  QImage units[2];
  for (int u = 0; u < 2; ++u) {
    QWidget* window = UnitWindow(u);
    if (!window) return {};
    units[u] = window->grab().toImage();
  }
  // Wide enough for both units and the gap, and as tall as the taller one: two pictures of 400 by
  // 400 pixels give 810 by 400.
  QImage both(units[0].width() + kPictureGap + units[1].width(),
              std::max(units[0].height(), units[1].height()), QImage::Format_RGB32);
  // A new QImage starts with undefined pixels. Without the fill, the gap and the area below a
  // shorter unit could vary between runs and upset the picture comparison.
  both.fill(Qt::black);
  QPainter p(&both);
  p.drawImage(0, 0, units[0]);
  p.drawImage(units[0].width() + kPictureGap, 0, units[1]);
  return both;
}

void ExpectDisplaysAgree(const std::string& stage) {
  SCOPED_TRACE("displays at " + stage);
  // These failures are non-fatal, so one run lists the disagreements of all three checks and still
  // goes on to the picture.
  for (const std::string& d : PfdReadoutDisagreements()) ADD_FAILURE() << "PFD: " << d;
  for (const std::string& d : FmaDisagreements()) ADD_FAILURE() << "FMA: " << d;
  for (const std::string& d : NdRouteDisagreements()) ADD_FAILURE() << "ND: " << d;

  const QImage picture = DisplayUnitsPicture();
  // The fatal assertion leaves only this function; the calling test carries on unless it checks
  // for the failure itself.
  ASSERT_FALSE(picture.isNull()) << "the display units' panels are not shown";
  const std::string name = "du_" + stage;
  const std::string reference = std::string(TARVEN_FIXTURES) + "/flight/" + name + ".png";
  // The stage becomes part of the file name, so "cruise" looks for du_cruise.png and the text must
  // be usable in a path. Without a reference the run saves its own picture and still fails, so a
  // new stage cannot pass unnoticed.
  if (!std::filesystem::exists(reference)) {
    const std::filesystem::path folder = std::filesystem::current_path() / "picture-diffs";
    std::filesystem::create_directories(folder);
    const std::string written = (folder / (name + ".actual.png")).string();
    picture.save(QString::fromStdString(written));
    ADD_FAILURE() << "no reference picture " << reference << "; this run's picture is " << written;
    return;
  }
  EXPECT_TRUE(MatchesPicture(picture, reference, "flight_" + name));
}

}  // namespace flight
