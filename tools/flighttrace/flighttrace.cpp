// flighttrace [folder] [minutes]: flies the sample flight on the whole
// trainer (preflight on the CDU, alignment, the mode control panel set for
// the take-off, then the given minutes of frames) and writes into the folder
// flight.csv, one row a second, and flight.png: the aircraft's ground track
// over the FMC's active route image (its course lines and turns), and its
// altitude over the route fixes' altitude constraints.
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "autoflight/csapfcc_output.h"
#include "exec/module_data_table.h"
#include "flight_deck.h"
#include "fms/fmc_output.h"
#include "instructor.h"
#include "io/cio_levers.h"
#include "sim/csaero_output.h"
#include "sim/csenv_output.h"

namespace {

struct Sample {
  double seconds, lat, lon, altitude, cas, groundSpeed;
  float fmcLat, fmcLon, crossTrack;
  int pitchMode, rollMode;
  std::string active;
};

Sample Take(const flight::FlightDeck& deck) {
  const CSENVOutput& env = *ModuleData<kSlotCSENV>();
  const CSAEROOutput& aero = *ModuleData<kSlotCSAERO>();
  const FmcOutputBlock& fmc = *ModuleData<kSlotCSFMFMC>();
  const CSAPFCCOutput& fcc = *ModuleData<kSlotCSAPFCC1>();
  const std::string active = flight::FieldText(fmc.activeWaypointName, sizeof fmc.activeWaypointName);
  return {deck.Seconds(),          env.latitude,     env.longitude, env.altitude,
          aero.calibratedAirspeed, aero.groundSpeed, fmc.fmcLat,    fmc.fmcLon,
          fmc.crossTrackError,     fcc.pitchMode,    fcc.rollMode,  active};
}

bool WriteCsv(const std::string& path, const std::vector<Sample>& samples) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  std::fprintf(f,
               "seconds,latitude,longitude,altitude,cas,groundspeed,fmc_lat,fmc_lon,cross_track,pitch_mode,"
               "roll_mode,active_waypoint\n");
  for (const Sample& s : samples)
    std::fprintf(f, "%.1f,%.6f,%.6f,%.0f,%.1f,%.1f,%.6f,%.6f,%.3f,%d,%d,%s\n", s.seconds, s.lat, s.lon,
                 s.altitude, s.cas, s.groundSpeed, s.fmcLat, s.fmcLon, s.crossTrack, s.pitchMode, s.rollMode,
                 s.active.c_str());
  return std::fclose(f) == 0;
}

// The route image's path: each entry's course line and the turn joining it
// to the next (drawn as its chord), in order.
std::vector<std::pair<double, double>> RoutePath() {
  std::vector<std::pair<double, double>> path;
  for (const FmcMapRouteEntry& e : flight::ActiveRouteImage()) {
    if (e.point1Lat == -999.0f || e.point2Lat == -999.0f) continue;
    // The entries are packed: the points are copied, never referenced.
    const float points[4] = {e.point1Lat, e.point1Lon, e.point2Lat, e.point2Lon};
    path.emplace_back(points[0], points[1]);
    path.emplace_back(points[2], points[3]);
  }
  return path;
}

// The route image's fixes with a position.
struct Fix {
  double lat, lon;
  float altitude;
  std::string ident;
};
std::vector<Fix> RouteFixes() {
  std::vector<Fix> fixes;
  for (const FmcMapRouteEntry& e : flight::ActiveRouteImage()) {
    if (e.fixLat == -999.0f || e.fixLon == -999.0f) continue;
    fixes.push_back({e.fixLat, e.fixLon, e.altitude1, flight::FieldText(e.fixIdent, sizeof e.fixIdent)});
  }
  return fixes;
}

bool WritePng(const std::string& path, const std::vector<Sample>& samples, const std::vector<Fix>& fixes,
              const std::vector<std::pair<double, double>>& route) {
  constexpr int kWidth = 900, kMapHeight = 700, kProfileHeight = 300;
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
  p.setPen(QPen(QColor(255, 0, 255), 2));
  for (size_t i = 1; i < route.size(); ++i)
    p.drawLine(at(route[i - 1].first, route[i - 1].second), at(route[i].first, route[i].second));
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
  // The profile: altitude against time, with the constraints' altitudes as
  // dashed lines.
  const int top = kMapHeight;
  p.setPen(Qt::gray);
  p.drawLine(0, top, kWidth, top);
  const double t1 = samples.empty() ? 1.0 : std::max(samples.back().seconds, 1.0);
  double a1 = 1000;
  for (const Sample& s : samples) a1 = std::max(a1, s.altitude);
  for (const Fix& f : fixes) a1 = std::max<double>(a1, f.altitude);
  auto profile = [&](double t, double a) {
    return QPointF(20 + t / t1 * (kWidth - 40), top + kProfileHeight - 20 - a / a1 * (kProfileHeight - 40));
  };
  p.setPen(QPen(QColor(0, 200, 255), 1, Qt::DashLine));
  for (const Fix& f : fixes) {
    if (f.altitude <= -10000.0f) continue;
    p.drawLine(profile(0, f.altitude), profile(t1, f.altitude));
    p.drawText(profile(0, f.altitude) + QPointF(2, -2), QString::fromStdString(f.ident));
  }
  p.setPen(QPen(Qt::green, 2));
  for (size_t i = 1; i < samples.size(); ++i)
    p.drawLine(profile(samples[i - 1].seconds, samples[i - 1].altitude),
               profile(samples[i].seconds, samples[i].altitude));
  p.end();
  return image.save(QString::fromStdString(path));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : ".";
  const int minutes = argc > 2 ? std::atoi(argv[2]) : 2;
  flight::FlightDeck deck(TARVEN_BUILD_ROOT);
  if (!deck.Start() || !deck.AwaitCdu()) {
    std::fprintf(stderr, "flighttrace: %s\n", deck.Error().c_str());
    return 1;
  }
  std::vector<Sample> samples;
  auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      if (!deck.Frame()) return false;
      if (deck.FrameCount() % 10 == 0) samples.push_back(Take(deck));
    }
    return true;
  };
  const std::string problem = flight::KeySamplePreflight(deck);
  if (!problem.empty()) {
    std::fprintf(stderr, "flighttrace: preflight: %s\n", problem.c_str());
    return 1;
  }
  const FmcOutputBlock& fmc = *ModuleData<kSlotCSFMFMC>();
  while (fmc.fmcLat == -999.0f && deck.Seconds() < flight::kAlignLimitSeconds)
    if (!frames(600)) break;
  // The instructor's start-up (engines, runway, brakes), the pilot's set-up
  // and thrust; once airborne, CMD A and the gear up, then the flaps up on
  // the speed.
  const std::string started = flight::StartEnginesAndReleaseBrakes(deck);
  if (!started.empty()) {
    std::fprintf(stderr, "flighttrace: start-up: %s\n", started.c_str());
    return 1;
  }
  flight::SetUpForTakeoff(deck);
  deck.Thrust(flight::kTakeoffLeverPercent);
  const CSENVOutput& env = *ModuleData<kSlotCSENV>();
  const CSAEROOutput& aero = *ModuleData<kSlotCSAERO>();
  bool climbing = false;
  int flaps = 5;
  for (int i = 0; i < minutes * 60; ++i) {
    if (!frames(10)) break;
    if (!climbing && env.onGround == 0 && env.heightAboveGround > 400) {
      climbing = true;
      deck.PressCommand(0);
      deck.Gear(kGearLeverUp);
    }
    if (climbing && flaps == 5 && aero.calibratedAirspeed > 185) deck.Flaps(flaps = 1);
    if (climbing && flaps == 1 && aero.calibratedAirspeed > 205) deck.Flaps(flaps = 0);
  }
  const std::vector<Fix> fixes = RouteFixes();
  const bool ok = WriteCsv(folder + "/flight.csv", samples) &&
                  WritePng(folder + "/flight.png", samples, fixes, RoutePath());
  for (const std::string& m : deck.Messages()) std::fprintf(stderr, "box: %s\n", m.c_str());
  std::printf("%zu samples, %zu route fixes, %.0f s flown\n", samples.size(), fixes.size(), deck.Seconds());
  return ok ? 0 : 1;
}
