// flighttrace [--readme | --person | --late-person] [folder] [minutes] [cruise ft]: flies the sample flight
// on the whole trainer (preflight on the CDU, alignment, the instructor's start-up, the mode control panel
// set for the take-off, then the sample pilot (with
// --readme the README's first flight as a trainee flies it, readme_pilot.h) from the
// take-off to the landing, or for the given minutes of flight) and writes
// into the folder flight.csv, one row a second (the aircraft, the modes
// and what VNAV works to, the CDU's scratchpad), and flight.png: the
// aircraft's ground track over the FMC's active route as it held it in
// flight (its course lines and turn arcs), and its vertical profile along the distance flown over
// the profile the FMC predicted at the take-off (the altitudes the LEGS page
// predicts, the level between the top of climb and of descent) and the
// route's altitude constraints. It prints the time and the fuel on board
// the FMC predicted at the take-off for each fix and for the destination
// against those flown (the destination's at the runway threshold).
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/autoflight/csaptmc_output.h"
#include "blocks/fms/fmc_output.h"
#include "blocks/sim/csaero_output.h"
#include "blocks/sim/cseng_output.h"
#include "blocks/sim/csenv_output.h"
#include "blocks/sim/csnvvhf_output.h"
#include "build_paths.h"
#include "drawn_path.h"
#include "exec/module_data_table.h"
#include "flight_deck.h"
#include "fms/csfmfmc.h"
#include "instructor.h"
#include "lib/great_circle.h"
#include "mcp_settings.h"
#include "readme_pilot.h"
#include "sample_pilot.h"

extern CSFMFMC cSFMFMC1;

namespace {

struct Sample {
  double seconds, lat, lon, altitude, cas, groundSpeed, verticalSpeed, flown;
  float fmcLat, fmcLon, crossTrack, vnavTarget, glideslope;
  int pitchMode, rollMode, thrustMode;
  double n1, fuelFlow, fuel;
  std::string active, phase;
  // VNAV's work: its outputs valid, why the speed limit was chosen (1 a
  // waypoint's speed constraint, 2 and 3 the restrictions, 4 the fixed
  // descent speed, 5 the MCP speed, 8 a limit; 0 none) and that speed (kt
  // or Mach, -999 none), the deviation from the descent path (ft above it,
  // -99999 none), and the left CDU's scratchpad. The file leaves a field
  // without a value empty.
  int vnavValid, speedSource;
  float limitSpeed, pathDeviation;
  std::string scratchpad;
  // The deviation the FMC publishes for the crew (ft, -99999 none), the
  // selected altitude (ft), the flap lever (detent) and VNAV's phase.
  float publishedDeviation;
  int mcpAltitude, flapDetent, vnavPhase;
};

Sample Take(const flight::FlightDeck& deck, double flown, flight::FlightPhase phase) {
  const CSENVOutput& env = *ModuleData<kSlotCSENV>();
  const CSAEROOutput& aero = *ModuleData<kSlotCSAERO>();
  const FmcOutputBlock& fmc = *ModuleData<kSlotCSFMFMC>();
  const CSAPFCCOutput& fcc = *ModuleData<kSlotCSAPFCC1>();
  const CSNVVHFOutput& vhf = *ModuleData<kSlotCSNVVHF1>();
  const FmcSpeedTarget speed = cSFMFMC1.verticalGuidance->SpeedTarget();
  return {deck.Seconds(),
          env.latitude,
          env.longitude,
          env.altitude,
          aero.calibratedAirspeed,
          aero.groundSpeed,
          aero.verticalSpeed,
          flown,
          fmc.fmcLat,
          fmc.fmcLon,
          fmc.crossTrackError,
          fmc.vnavTargetSpeed,
          vhf.glideslopeDeviation,
          fcc.pitchMode,
          fcc.rollMode,
          ModuleData<kSlotCSAPTMC>()->modeCode,
          ModuleData<kSlotCSENG>()->fanSpeed[0],
          ModuleData<kSlotCSENG>()->totalFuelFlow,
          ModuleData<kSlotCSENG>()->fuelQuantity,
          flight::FieldText(fmc.activeWaypointName, sizeof fmc.activeWaypointName),
          flight::PhaseName(phase),
          fmc.vnavValid,
          speed.source,
          speed.limitSpeed,
          cSFMFMC1.verticalGuidance->Descent().deviation,
          deck.Scratchpad(),
          fmc.vnavDeviationValid ? float{fmc.vnavDeviation} : -99999.0f,
          flight::SelectedAltitude(),
          cSFMFMC1.in.flapHandle,
          fmc.vnavPhaseOut};
}

// A value, or an empty field for its no-value marker.
std::string Field(float v, float none, const char* format) {
  if (v == none) return "";
  char text[32];
  std::snprintf(text, sizeof text, format, v);
  return text;
}

// A text field in quotes, its own quotes doubled.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

bool WriteCsv(const std::string& path, const std::vector<Sample>& samples) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  std::fprintf(
      f,
      "seconds,latitude,longitude,altitude,cas,groundspeed,vertical_speed,flown_nm,fmc_lat,fmc_lon,"
      "cross_track,vnav_target,glideslope,pitch_mode,roll_mode,thrust_mode,n1,fuel_flow,fuel,active_waypoint,"
      "phase,vnav_valid,speed_source,limit_speed,path_deviation,scratchpad,published_deviation,mcp_altitude,"
      "flap_detent,vnav_phase\n");
  for (const Sample& s : samples)
    std::fprintf(f,
                 "%.1f,%.6f,%.6f,%.0f,%.1f,%.1f,%.0f,%.2f,%.6f,%.6f,%.3f,%.3f,%.2f,%d,%d,%d,%.1f,%.0f,%.0f,"
                 "%s,%s,%d,%d,%s,%s,%s,%s,%d,%d,%d\n",
                 s.seconds, s.lat, s.lon, s.altitude, s.cas, s.groundSpeed, s.verticalSpeed, s.flown,
                 s.fmcLat, s.fmcLon, s.crossTrack, s.vnavTarget, s.glideslope, s.pitchMode, s.rollMode,
                 s.thrustMode, s.n1, s.fuelFlow, s.fuel, s.active.c_str(), s.phase.c_str(), s.vnavValid,
                 s.speedSource, Field(s.limitSpeed, -999.0f, "%.3f").c_str(),
                 Field(s.pathDeviation, -99999.0f, "%.0f").c_str(), Quoted(s.scratchpad).c_str(),
                 Field(s.publishedDeviation, -99999.0f, "%.0f").c_str(), s.mcpAltitude, s.flapDetent,
                 s.vnavPhase);
  return std::fclose(f) == 0;
}

// The path the route image draws, each straight leg and each turn arc as a
// line through points (latitude, longitude) a few degrees of turn apart.
using Polyline = std::vector<std::pair<double, double>>;
std::vector<Polyline> RoutePath(const std::vector<FmcMapRouteEntry>& image) {
  std::vector<Polyline> lines;
  const auto placed = std::find_if(image.begin(), image.end(),
                                   [](const FmcMapRouteEntry& e) { return e.point1Lat != -999.0f; });
  if (placed == image.end()) return lines;
  const flight::Plane plane{placed->point1Lat, placed->point1Lon};
  for (const flight::PathPiece& p : flight::DrawnPath(image, plane)) {
    Polyline line;
    if (!p.arc) {
      line = {plane.LatLon(p.ax, p.ay), plane.LatLon(p.bx, p.by)};
    } else {
      const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(p.sweep) / (5.0 * M_PI / 180))));
      for (int k = 0; k <= steps; ++k) {
        const double a = p.from + p.sweep * k / steps;
        line.push_back(plane.LatLon(p.cx + p.r * std::cos(a), p.cy + p.r * std::sin(a)));
      }
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// The route image's fixes with a position and their altitude constraints.
struct Fix {
  double lat, lon;
  float altitude1, altitude2;
  int type;
  std::string ident;
};
std::vector<Fix> RouteFixes() {
  std::vector<Fix> fixes;
  for (const FmcMapRouteEntry& e : flight::ActiveRouteImage()) {
    if (e.fixLat == -999.0f || e.fixLon == -999.0f) continue;
    fixes.push_back({e.fixLat, e.fixLon, e.altitude1, e.altitude2, e.altitudeType,
                     flight::FieldText(e.fixIdent, sizeof e.fixIdent)});
  }
  return fixes;
}

// What the FMC predicted at the take-off: each fix at its distance along the
// route (NM) with the altitude the LEGS page predicts there (a constraint
// shown instead is not a prediction: left out, but for the runway's, where
// the descent ends), the top of climb and of descent as positions, and the
// level between them. A leg whose LEGS line shows no distance (some leg
// types show none) counts the great circle from the fix before it, as the
// route image places the two.
struct Prediction {
  std::vector<std::pair<double, double>> profile;     // NM, ft
  std::vector<std::pair<std::string, double>> fixes;  // ident, NM
  double topOfClimbLat = -999, topOfClimbLon = -999, topOfDescentLat = -999, topOfDescentLon = -999;
  double level = -10000;  // ft, of the top of climb
};

Prediction Predict(flight::FlightDeck& deck, double fieldElevation, const std::vector<Fix>& route) {
  Prediction p;
  const FmcOutputBlock& fmc = *ModuleData<kSlotCSFMFMC>();
  p.topOfClimbLat = fmc.predPoint0Lat, p.topOfClimbLon = fmc.predPoint0Lon;
  p.topOfDescentLat = fmc.predPoint1Lat, p.topOfDescentLon = fmc.predPoint1Lon;
  p.level = fmc.predPoint0Value;
  p.profile.emplace_back(0.0, fieldElevation);
  double along = 0;
  size_t next = 0;  // the route image's fixes are in the LEGS page's order
  const Fix* previous = nullptr;
  for (const flight::LegsLine& l : flight::ReadLegs(deck)) {
    const auto f = std::find_if(route.begin() + static_cast<std::ptrdiff_t>(next), route.end(),
                                [&](const Fix& x) { return x.ident == l.fix; });
    const Fix* fix = f == route.end() ? nullptr : &*f;
    if (fix) next = static_cast<size_t>(f - route.begin()) + 1;
    if (l.distance > 0)
      along += l.distance;
    else if (fix && previous)
      along += AVMgcDistance(previous->lat, previous->lon, fix->lat, fix->lon);
    if (fix) previous = fix;
    p.fixes.emplace_back(l.fix, along);
    const bool runway = l.fix.rfind("RW", 0) == 0;
    const double altitude = flight::LegsAltitude(l.speedAltitude);
    if (altitude >= 0 && (l.altitudePredicted || runway)) p.profile.emplace_back(along, altitude);
    if (runway) break;  // the missed approach is not flown
  }
  return p;
}

// The predicted profile with the top of climb and of descent at their
// distance flown and the level, in the order of the distance.
std::vector<std::pair<double, double>> PredictedProfile(const Prediction& predicted, double topOfClimb,
                                                        double topOfDescent) {
  std::vector<std::pair<double, double>> profile = predicted.profile;
  if (predicted.level > -10000)
    for (const double d : {topOfClimb, topOfDescent})
      if (d >= 0) profile.emplace_back(d, predicted.level);
  std::stable_sort(profile.begin(), profile.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  return profile;
}

// The distance flown (NM) when the aircraft passed nearest a position; -1
// when it never came within 3 NM.
double FlownAt(const std::vector<Sample>& samples, double lat, double lon) {
  double best = 3.0, at = -1;
  for (const Sample& s : samples) {
    const double d = AVMgcDistance(s.lat, s.lon, lat, lon);
    if (d < best) best = d, at = s.flown;
  }
  return at;
}

// What the FMC predicted at the take-off for the fixes of the active route
// and the destination (the time of day and the fuel on board there), and
// what the flight took to get there.
struct Forecast {
  struct Point {
    std::string fix;
    double predictedTime, predictedFuel, predictedAltitude;  // s of day, lb, ft
    double flownTime = -1, flownFuel = -1, flownAltitude = -1;
  };
  double time = -1, fuel = -1;  // at the take-off
  std::vector<Point> fixes;     // in the order of the predicted times
};

// The FMC clock, s of day with the fraction.
double ClockNow() { return cSFMFMC1.clock.secondsOfDay - cSFMFMC1.clock.second + cSFMFMC1.clockSeconds; }

Forecast ForecastNow(double fuel) {
  Forecast f;
  const CSFMFMC& fmc = cSFMFMC1;
  const FlightPlan& plan = fmc.planSet.plans[0];
  f.time = ClockNow(), f.fuel = fuel;
  for (const FlightPlanLeg* leg = fmc.planManager.Head(&plan); leg; leg = fmc.planManager.Next(leg)) {
    if (leg->kind == kLegEnd) break;
    const NdbRecord* fix = fmc.planManager.FixOf(leg);
    if (!fix || leg->kind == kLegHead) continue;
    const std::string ident = flight::FieldText(fix->ident, sizeof fix->ident);
    f.fixes.push_back({ident, leg->predValues[1], leg->predValue, leg->predAltitude});
    if (ident.rfind("RW", 0) == 0) break;  // the missed approach is not flown
  }
  const PlanSummaryBlock& summary = plan.summaryBlock;
  if (summary.tocArrival != -1)
    f.fixes.push_back({"T/C", static_cast<double>(summary.tocArrival), summary.tocFuel, summary.tocAltitude});
  f.fixes.push_back(
      {"destination", static_cast<double>(summary.destArrival), summary.destFuel, summary.destAltitude});
  std::stable_sort(f.fixes.begin(), f.fixes.end(),
                   [](const auto& a, const auto& b) { return a.predictedTime < b.predictedTime; });
  return f;
}

// The first point of that name not yet flown takes the time, fuel and
// altitude now.
void Flown(Forecast& f, const std::string& fix, double time, double fuel, double altitude) {
  for (Forecast::Point& p : f.fixes)
    if (p.fix == fix && p.flownTime < 0) {
      p.flownTime = time, p.flownFuel = fuel, p.flownAltitude = altitude;
      return;
    }
}

// Each fix's time and fuel burned from the take-off, predicted against
// flown, and the differences in percent of the flown.
void PrintForecast(const Forecast& f) {
  std::printf("predicted at the take-off against flown (from the take-off):\n");
  std::printf("%-12s %8s %8s %7s %9s %9s %7s %8s %8s\n", "fix", "pred s", "flown s", "time %", "pred lb",
              "flown lb", "fuel %", "pred ft", "flown ft");
  for (const Forecast::Point& p : f.fixes) {
    const double t0 = p.predictedTime - f.time, t1 = p.flownTime - f.time;
    const double b0 = f.fuel - p.predictedFuel, b1 = f.fuel - p.flownFuel;
    if (p.flownTime < 0) {
      std::printf("%-12s %8.0f %8s %7s %9.0f %9s %7s %8.0f %8s\n", p.fix.c_str(), t0, "-", "-", b0, "-", "-",
                  p.predictedAltitude, "-");
      continue;
    }
    std::printf("%-12s %8.0f %8.0f %+7.1f %9.0f %9.0f %+7.1f %8.0f %8.0f\n", p.fix.c_str(), t0, t1,
                t1 > 0 ? (t0 - t1) / t1 * 100 : 0.0, b0, b1, b1 > 0 ? (b0 - b1) / b1 * 100 : 0.0,
                p.predictedAltitude, p.flownAltitude);
  }
  const auto destination = std::find_if(f.fixes.begin(), f.fixes.end(),
                                        [](const Forecast::Point& p) { return p.fix == "destination"; });
  if (destination == f.fixes.end()) return;
  const Forecast::Point& d = *destination;
  const auto clock = [](double s) {
    const long t = std::lround(s);
    return std::to_string(t / 3600 % 24) + ":" + std::to_string(t / 60 % 60 / 10) +
           std::to_string(t / 60 % 10) + ":" + std::to_string(t % 60 / 10) + std::to_string(t % 10);
  };
  std::printf("destination: ETA %s predicted at the take-off, %s flown; fuel %.0f lb predicted, %s flown\n",
              clock(d.predictedTime).c_str(), d.flownTime < 0 ? "not" : clock(d.flownTime).c_str(),
              d.predictedFuel,
              d.flownTime < 0 ? "not" : (std::to_string(std::lround(d.flownFuel)) + " lb").c_str());
}

bool WritePng(const std::string& path, const std::vector<Sample>& samples, const std::vector<Fix>& fixes,
              const std::vector<Polyline>& route, const Prediction& predicted) {
  constexpr int kWidth = 1000, kMapHeight = 700, kProfileHeight = 360;
  QImage image(kWidth, kMapHeight + kProfileHeight, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The map: a square of latitude and longitude around everything drawn.
  double lat0 = 90, lat1 = -90, lon0 = 180, lon1 = -180;
  auto grow = [&](double lat, double lon) {
    lat0 = std::min(lat0, lat), lat1 = std::max(lat1, lat), lon0 = std::min(lon0, lon),
    lon1 = std::max(lon1, lon);
  };
  for (const Fix& f : fixes) grow(f.lat, f.lon);
  for (const Sample& s : samples) grow(s.lat, s.lon);
  if (lat0 > lat1) return false;
  const double cosLat = std::cos((lat0 + lat1) / 2 * M_PI / 180);
  const double span = std::max({(lat1 - lat0), (lon1 - lon0) * cosLat, 0.05}) * 1.1;
  const double midLat = (lat0 + lat1) / 2, midLon = (lon0 + lon1) / 2;
  auto at = [&](double lat, double lon) {
    return QPointF(kWidth / 2 + (lon - midLon) * cosLat / span * (kMapHeight - 40),
                   kMapHeight / 2 - (lat - midLat) / span * (kMapHeight - 40));
  };
  // Wider than the track, so the route shows on both sides of it.
  p.setPen(QPen(QColor(255, 0, 255), 6));
  for (const Polyline& line : route)
    for (size_t i = 1; i < line.size(); ++i)
      p.drawLine(at(line[i - 1].first, line[i - 1].second), at(line[i].first, line[i].second));
  p.setPen(Qt::white);
  for (const Fix& f : fixes) {
    const QPointF q = at(f.lat, f.lon);
    p.drawEllipse(q, 3, 3);
    p.drawText(q + QPointF(6, -6), QString::fromStdString(f.ident));
  }
  p.setPen(QPen(Qt::green, 2));
  for (size_t i = 1; i < samples.size(); ++i)
    p.drawLine(at(samples[i - 1].lat, samples[i - 1].lon), at(samples[i].lat, samples[i].lon));
  if (!samples.empty()) p.drawEllipse(at(samples.back().lat, samples.back().lon), 5, 5);
  p.setPen(QColor(0, 200, 255));
  for (const auto& [lat, lon, label] :
       {std::tuple{predicted.topOfClimbLat, predicted.topOfClimbLon, "T/C"},
        std::tuple{predicted.topOfDescentLat, predicted.topOfDescentLon, "T/D"}}) {
    if (lat == -999) continue;
    p.drawEllipse(at(lat, lon), 4, 4);
    p.drawText(at(lat, lon) + QPointF(6, 12), label);
  }
  p.setPen(Qt::gray);
  p.drawText(10, 20, "ground track (green) over the route (magenta)");

  // The profile: altitude along the distance flown; the prediction made at
  // the take-off (dashed) and the constraints at their fixes.
  const int top = kMapHeight;
  p.setPen(Qt::gray);
  p.drawLine(0, top, kWidth, top);
  double d1 = 1.0, a1 = 1000;
  for (const Sample& s : samples) d1 = std::max(d1, s.flown), a1 = std::max(a1, s.altitude);
  for (const auto& [d, a] : predicted.profile) d1 = std::max(d1, d), a1 = std::max(a1, a);
  a1 *= 1.1;
  // Room under the axis for three rows of fix names.
  auto profile = [&](double d, double a) {
    return QPointF(50 + d / d1 * (kWidth - 70), top + kProfileHeight - 44 - a / a1 * (kProfileHeight - 74));
  };
  p.setPen(QColor(90, 90, 90));
  for (int a = 0; a <= a1; a += 5000) {
    p.drawLine(profile(0, a), profile(d1, a));
    p.drawText(profile(0, a) + QPointF(-46, 4), QString::number(a));
  }
  const double topOfClimb = predicted.topOfClimbLat == -999
                                ? -1
                                : FlownAt(samples, predicted.topOfClimbLat, predicted.topOfClimbLon);
  const double topOfDescent = predicted.topOfDescentLat == -999
                                  ? -1
                                  : FlownAt(samples, predicted.topOfDescentLat, predicted.topOfDescentLon);
  const std::vector<std::pair<double, double>> line = PredictedProfile(predicted, topOfClimb, topOfDescent);
  p.setPen(QPen(QColor(0, 200, 255), 1, Qt::DashLine));
  for (size_t i = 1; i < line.size(); ++i)
    p.drawLine(profile(line[i - 1].first, line[i - 1].second), profile(line[i].first, line[i].second));
  p.setPen(QColor(0, 200, 255));
  for (const auto& [d, label] : {std::pair{topOfClimb, "T/C"}, std::pair{topOfDescent, "T/D"}}) {
    if (d < 0) continue;
    p.drawLine(profile(d, 0), profile(d, a1));
    p.drawText(profile(d, a1) + QPointF(3, 12), label);
  }
  // The fixes' names under the axis, a name that would run into the one
  // before it a row lower.
  const QFontMetrics metrics(p.font());
  std::vector<double> rowEnds;
  // A constraint: a bar at its altitude, with a triangle up for "at or
  // above", down for "at or below", both for "at" and for windows.
  for (const auto& [ident, d] : predicted.fixes) {
    const auto f = std::find_if(fixes.begin(), fixes.end(), [&](const Fix& x) { return x.ident == ident; });
    const QString name = QString::fromStdString(ident);
    const double x = profile(d, 0).x() - 12;
    size_t row = 0;
    while (row < rowEnds.size() && x < rowEnds[row] + 6) ++row;
    if (row == rowEnds.size()) rowEnds.push_back(0);
    rowEnds[row] = x + metrics.horizontalAdvance(name);
    p.setPen(QColor(160, 160, 160));
    p.drawText(QPointF(x, profile(d, 0).y() + 16 + 12 * static_cast<double>(row)), name);
    if (f == fixes.end() || f->altitude1 <= -10000.0f) continue;
    p.setPen(QPen(QColor(255, 180, 0), 2));
    for (const float a : {f->altitude1, f->altitude2}) {
      if (a <= -10000.0f) continue;
      const QPointF c = profile(d, a);
      p.drawLine(c - QPointF(8, 0), c + QPointF(8, 0));
      // Types: 1 at, 2 at or above, 3 at or below, 4 and 5 windows.
      const bool above = f->type != 3, below = f->type != 2;
      if (above) p.drawLine(c, c - QPointF(0, 8));
      if (below) p.drawLine(c, c + QPointF(0, 8));
    }
  }
  p.setPen(QPen(Qt::green, 2));
  for (size_t i = 1; i < samples.size(); ++i)
    p.drawLine(profile(samples[i - 1].flown, samples[i - 1].altitude),
               profile(samples[i].flown, samples[i].altitude));
  p.setPen(Qt::gray);
  p.drawText(10, top + 20, "altitude (green) along the distance flown, predicted at the take-off (dashed)");
  p.end();
  return image.save(QString::fromStdString(path));
}

}  // namespace

int main(int argc, char** argv) {
  // --readme: the README's first flight as a trainee flies it, instead of
  // the sample pilot's.
  std::vector<std::string> args(argv + 1, argv + argc);
  // --person, --late-person: the README's flight at a person's pace, with
  // every approach step half a minute late.
  const bool late = std::erase(args, std::string("--late-person")) > 0;
  const bool person = std::erase(args, std::string("--person")) > 0;
  const bool readme = std::erase(args, std::string("--readme")) > 0 || late || person;
  const std::string folder = args.size() > 0 ? args[0] : ".";
  const int minutes = args.size() > 1 ? std::atoi(args[1].c_str()) : 60;
  const int cruise = readme            ? flight::kReadmeCruise
                     : args.size() > 2 ? std::atoi(args[2].c_str())
                                       : flight::kWholeFlightCruise;
  flight::FlightDeck deck(TARVEN_BUILD_ROOT);
  const FmcOutputBlock& fmc = *ModuleData<kSlotCSFMFMC>();
  if (readme) {
    if (const std::string e = flight::FlyReadmePreflight(deck); !e.empty()) {
      std::fprintf(stderr, "flighttrace: README preflight: %s\n", e.c_str());
      return 1;
    }
  } else {
    if (!deck.Start() || !deck.AwaitCdu()) {
      std::fprintf(stderr, "flighttrace: %s\n", deck.Error().c_str());
      return 1;
    }
    const std::string problem = flight::KeySamplePreflight(deck);
    if (!problem.empty()) {
      std::fprintf(stderr, "flighttrace: preflight: %s\n", problem.c_str());
      return 1;
    }
    while (fmc.fmcLat == -999.0f && deck.Seconds() < flight::kAlignLimitSeconds)
      if (!deck.Frames(600)) break;
    // The instructor's start-up (engines, runway, brakes), the pilot's set-up
    // and TO/GA; the autothrottle sets the take-off thrust.
    const std::string started = flight::StartEnginesAndReleaseBrakes(deck);
    if (!started.empty()) {
      std::fprintf(stderr, "flighttrace: start-up: %s\n", started.c_str());
      return 1;
    }
    // Cleared to the whole flight's cruise level, keyed on PERF INIT, and the
    // approach speed chosen on APPROACH REF; what the FMC predicts and the
    // route's fixes as they stand before the take-off; the set-up with the MCP
    // altitude at the cruise level. The route drawn is the one the FMC holds
    // in flight (a later image holds only what is ahead: each leg is kept as
    // it was while it lay ahead).
    if (!flight::KeyCruiseAltitude(deck, cruise)) {
      std::fprintf(stderr, "flighttrace: PERF INIT does not take the cruise level:\n%s\n",
                   deck.CduScreen().c_str());
      return 1;
    }
    if (!flight::KeyApproachSpeed(deck)) {
      std::fprintf(stderr, "flighttrace: APPROACH REF does not take the approach speed:\n%s\n",
                   deck.CduScreen().c_str());
      return 1;
    }
    deck.Frames(100);
  }
  // LEGS predicts the route only from the FMC's own position.
  if (readme && deck.FramesUntil(flight::UnitsAligned,
                                 static_cast<int>(flight::kAlignLimitSeconds / flight::kFrameSeconds)))
    deck.Frames(100);
  const CSENVOutput& env = *ModuleData<kSlotCSENV>();
  const std::vector<Fix> fixes = RouteFixes();
  Prediction predicted = Predict(deck, env.altitude - env.heightAboveGround, fixes);
  flight::HeldRoute held;
  bool landing = false;
  if (readme) {
    if (const std::string e = flight::FlyReadmeTakeoff(deck); !e.empty()) {
      std::fprintf(stderr, "flighttrace: README take-off: %s\n", e.c_str());
      return 1;
    }
  } else {
    flight::SetUpForTakeoff(deck, [&](const std::string& step) {
      if (step == "ALT") flight::SetAltitude(deck, cruise);
    });
  }
  flight::SamplePilot samplePilot(deck, cruise);
  flight::ReadmePilot readmePilot(deck, late     ? flight::kLatePersonPace
                                        : person ? flight::kPersonPace
                                                 : flight::kReadmePace);
  struct {
    flight::SamplePilot& sample;
    flight::ReadmePilot& readme;
    bool flyReadme;
    flight::FlightPhase Phase() const { return flyReadme ? readme.Phase() : sample.Phase(); }
    void Step() { flyReadme ? readme.Step() : sample.Step(); }
    const std::vector<std::string>& Actions() const {
      return flyReadme ? readme.Actions() : sample.Actions();
    }
  } pilot{samplePilot, readmePilot, readme};
  std::vector<Sample> samples;
  Forecast forecast;
  std::string active = flight::FieldText(fmc.activeWaypointName, sizeof fmc.activeWaypointName);
  double flown = 0, lastLat = env.latitude, lastLon = env.longitude;
  for (int i = 0; i < minutes * 60 && pilot.Phase() != flight::FlightPhase::kStopped; ++i) {
    if (!deck.Frames(10)) break;
    flown += AVMgcDistance(lastLat, lastLon, env.latitude, env.longitude);
    lastLat = env.latitude, lastLon = env.longitude;
    pilot.Step();
    samples.push_back(Take(deck, flown, pilot.Phase()));
    // The route to the runway: past its threshold the image holds the missed approach.
    if (pilot.Phase() >= flight::FlightPhase::kApproach &&
        flight::PastArrivalThreshold(env.latitude, env.longitude) >= 0)
      landing = true;
    if (env.onGround == 0 && !landing) held.Take(flight::ActiveRouteImage());
    // The top of climb and of descent as predicted in the take-off.
    if (env.heightAboveGround < 1000 && predicted.topOfClimbLat == -999 && fmc.predPoint0Lat != -999.0f)
      predicted.topOfClimbLat = fmc.predPoint0Lat, predicted.topOfClimbLon = fmc.predPoint0Lon;
    if (env.heightAboveGround < 1000 && predicted.topOfDescentLat == -999 && fmc.predPoint1Lat != -999.0f)
      predicted.topOfDescentLat = fmc.predPoint1Lat, predicted.topOfDescentLon = fmc.predPoint1Lon;
    // The predictions at the lift-off; each fix's time and fuel where it
    // is sequenced, the destination's at the threshold.
    const double fuel = ModuleData<kSlotCSENG>()->fuelQuantity;
    if (forecast.time < 0 && env.onGround == 0) forecast = ForecastNow(fuel);
    if (forecast.time >= 0) {
      const std::string now = flight::FieldText(fmc.activeWaypointName, sizeof fmc.activeWaypointName);
      if (now != active) Flown(forecast, active, ClockNow(), fuel, env.altitude);
      if (env.altitude > cruise - 50) Flown(forecast, "T/C", ClockNow(), fuel, env.altitude);
      active = now;
      if (pilot.Phase() >= flight::FlightPhase::kApproach &&
          flight::PastArrivalThreshold(env.latitude, env.longitude) >= 0)
        Flown(forecast, "destination", ClockNow(), fuel, env.altitude);
    }
    const Sample& s = samples.back();
    if (i % 60 == 0)
      std::fprintf(stderr,
                   "%5.0f s %-13s %6.0f ft %5.1f kt %6.0f ft/min pitch %2d roll %d thrust %2d %s MCP %d\n",
                   s.seconds, s.phase.c_str(), s.altitude, s.cas, s.verticalSpeed, s.pitchMode, s.rollMode,
                   s.thrustMode, s.active.c_str(), flight::SelectedAltitude());
  }
  const bool ok = WriteCsv(folder + "/flight.csv", samples) &&
                  WritePng(folder + "/flight.png", samples, fixes, RoutePath(held.Entries()), predicted);
  for (const std::string& a : pilot.Actions()) std::printf("pilot: %s\n", a.c_str());
  if (forecast.time >= 0) PrintForecast(forecast);
  for (const std::string& m : deck.Messages()) std::fprintf(stderr, "box: %s\n", m.c_str());
  std::printf("%zu samples, %zu route fixes, %.0f s, %.1f NM flown, %s\n", samples.size(), fixes.size(),
              deck.Seconds(), flown, flight::PhaseName(pilot.Phase()));
  return ok ? 0 : 1;
}
