/*
 * Turns one script line, a name with a comma-separated value, into writes on the navigation
 * display's input record or its map lists. NdMapFieldKnown and NdSetMapField both go through Set,
 * which splits the value once and then tries the names in turn until one matches. A branch checks
 * its value before it writes, so a refused line leaves both records as they were. Nothing is kept
 * between calls, but order matters where two names touch the same data, as nd.fixN and nd.ringsN
 * do.
 */
#include "nd_map_fields.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

namespace {

// An empty part between commas counts, but one after a last comma does not: "1,,2" gives three
// parts, "1,2," gives two and an empty value gives none. The part counts tested in Set rest on
// this.
std::vector<std::string> Parts(const std::string& value) {
  std::vector<std::string> parts;
  std::stringstream s(value);
  std::string part;
  while (std::getline(s, part, ',')) parts.push_back(part);
  return parts;
}

// strtod stops at the first character it cannot use, so the text is a number only when it stops at
// the closing zero: "12x" stops at the x and is refused. An empty text would pass that test, hence
// its own check.
bool Number(const std::string& text, double* v) {
  char* end = nullptr;
  *v = std::strtod(text.c_str(), &end);
  return !text.empty() && end && *end == '\0';
}

// Numbers at the given places of the parts; texts elsewhere.
bool Numbers(const std::vector<std::string>& p, std::initializer_list<size_t> at, double* out) {
  // Results are packed in the order of the places, not stored under their part numbers: for places
  // 0, 1 and 3 the fourth part lands in out[2]. After a failure the first values may already be
  // written.
  for (size_t i : at)
    if (i >= p.size() || !Number(p[i], out++)) return false;
  return true;
}

// Cuts the text at N - 1 characters and zeroes the rest, so the field ends in a zero and keeps
// nothing of a longer text it held before.
template <size_t N>
void Copy(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(N - 1, text.size()));
}

CDWDOUBLE Word(double v) {
  CDWDOUBLE w;
  w.value = v;
  w.ssm = SSM_NO;
  return w;
}

// The index after a name's stem, 1-based up to n; 0 when it is not one.
int Index(const std::string& name, const char* stem, int n) {
  const size_t len = std::strlen(stem);
  if (name.compare(0, len, stem) != 0) return 0;
  // atoi ignores what follows the digits, so the number is written out again and compared with the
  // whole rest of the name: "nd.fix2" gives 2, while "nd.fix02" and "nd.fix2x" give 0.
  const int i = std::atoi(name.c_str() + len);
  return i >= 1 && i <= n && std::to_string(i) == name.substr(len) ? i : 0;
}

bool Set(NDInputs* in, DeuMapInputs* m, const std::string& name, const std::string& value) {
  const auto p = Parts(value);
  // Numbers does not check the room in its output. The longest record below, nd.map.tunedN, needs
  // six of these eight places.
  double v[8];
  if (name == "nd.position") {
    if (p.size() != 2 || !Numbers(p, {0, 1}, v)) return false;
    in->presentLat = Word(v[0]);
    in->presentLon = Word(v[1]);
    return true;
  }
  struct TrueWord {
    const char* name;
    CDWDOUBLE NDInputs::*word;
  };
  const TrueWord words[] = {{"nd.trueheading", &NDInputs::trueHeading},
                            {"nd.truetrack", &NDInputs::trueTrack}};
  for (const TrueWord& w : words)
    if (name == w.name) {
      if (p.size() != 1 || !Numbers(p, {0}, v)) return false;
      in->*w.word = Word(v[0]);
      return true;
    }
  if (name == "nd.planref") {
    if (p.size() != 2 || !Numbers(p, {0, 1}, v)) return false;
    in->planRefLat = Word(v[0]);
    in->planRefLon = Word(v[1]);
    return true;
  }
  if (name == "nd.iru" || name == "nd.gps") {
    if (p.size() != 2 || !Numbers(p, {0, 1}, v)) return false;
    NDPosition& s = name == "nd.iru" ? in->inertialPosition : in->gpsPosition;
    s = {v[0], v[1], SSM_NO, SSM_NO};
    return true;
  }
  struct Flag {
    const char* name;
    uint8_t NDInputs::*field;
  };
  const Flag flags[] = {{"nd.showstations", &NDInputs::showStations},
                        {"nd.showairports", &NDInputs::showAirports},
                        {"nd.showwaypoints", &NDInputs::showWaypoints},
                        {"nd.showposition", &NDInputs::showPosition},
                        {"nd.courselines", &NDInputs::optionFlag38}};
  for (const Flag& f : flags)
    if (name == f.name) {
      if (value != "0" && value != "1") return false;
      in->*f.field = value == "1";
      return true;
    }
  // nd.profileN lat,lon: the FMC's profile point N (1 T/C, 2 T/D, 3 E/D, 4 DECEL, 5 unlabelled)
  if (int i = Index(name, "nd.profile", kNdProfilePoints)) {
    if (p.size() != 2 || !Numbers(p, {0, 1}, v)) return false;
    in->profilePoints[i - 1] = {v[0], v[1], SSM_NO, SSM_NO};
    return true;
  }
  // nd.fixN lat,lon,ident,kind
  if (int i = Index(name, "nd.fix", kNdFixRecords)) {
    if (p.size() != 4 || !Numbers(p, {0, 1, 3}, v)) return false;
    NDFixRecord& f = in->fixRecords[i - 1];
    f.lat = Word(v[0]);
    f.lon = Word(v[1]);
    Copy(f.ident, p[2]);
    f.kind = static_cast<int16_t>(v[2]);
    // A new fix starts without rings and radials, whatever the record held. A line for nd.ringsN
    // or nd.radialsN must therefore come after nd.fixN for the same N, or its values are lost
    // here.
    for (double& d : f.distances) d = -2.0;
    for (double& r : f.radials) r = -888.0;
    return true;
  }
  // nd.ringsN / nd.radialsN: four values, -2 / -888 for none.
  if (int i = Index(name, "nd.rings", kNdFixRecords)) {
    if (p.size() != 4 || !Numbers(p, {0, 1, 2, 3}, v)) return false;
    std::copy(v, v + 4, in->fixRecords[i - 1].distances);
    return true;
  }
  if (int i = Index(name, "nd.radials", kNdFixRecords)) {
    if (p.size() != 4 || !Numbers(p, {0, 1, 2, 3}, v)) return false;
    std::copy(v, v + 4, in->fixRecords[i - 1].radials);
    return true;
  }
  // nd.map.tunedN lat,lon,ident,kind,course,bearing,distance
  if (int i = Index(name, "nd.map.tuned", 2)) {
    if (p.size() != 7 || !Numbers(p, {0, 1, 3, 4, 5, 6}, v)) return false;
    DeuTunedNavaid& t = m->tunedNavaids[i - 1];
    t.lat = Word(v[0]);
    t.lon = Word(v[1]);
    Copy(t.ident, p[2]);
    t.kind = static_cast<int16_t>(v[2]);
    t.kindStatus = SSM_NO;
    t.course = Word(v[3]);
    t.bearing = Word(v[4]);
    t.radial = Word(v[5]);
    return true;
  }
  // nd.map.stationN / nd.map.waypointN lat,lon,ident[,kind]
  if (int i = Index(name, "nd.map.station", 50)) {
    if (p.size() != 4 || !Numbers(p, {0, 1, 3}, v)) return false;
    DeuMapPoint& s = m->nearbyStations[i - 1];
    s = {v[0], v[1], {}, static_cast<int16_t>(v[2])};
    Copy(s.ident, p[2]);
    return true;
  }
  if (int i = Index(name, "nd.map.waypoint", 100)) {
    if (p.size() != 3 || !Numbers(p, {0, 1}, v)) return false;
    DeuMapPoint& s = m->nearbyWaypoints[i - 1];
    s = {v[0], v[1], {}, 5};
    Copy(s.ident, p[2]);
    return true;
  }
  // nd.map.airportN / nd.map.fmcairportN lat,lon,ident
  const bool fmc = Index(name, "nd.map.fmcairport", 50) != 0;
  // Both names share this branch: fmc picks the list as well as the kind. The stems already differ
  // right after "nd.map.", so neither name can match the other's.
  if (int i = fmc ? Index(name, "nd.map.fmcairport", 50) : Index(name, "nd.map.airport", 50)) {
    if (p.size() != 3 || !Numbers(p, {0, 1}, v)) return false;
    DeuMapPlace& a = (fmc ? m->fmcAirports : m->nearbyAirports)[i - 1];
    a = {};
    a.lat = v[0];
    a.lon = v[1];
    Copy(a.ident, p[2]);
    a.kind = fmc ? 5 : 6;
    a.value = -888.0;
    a.reference1 = a.reference2 = -2.0;
    return true;
  }
  // nd.map.runwayN lat,lon,airport,runway,length,heading
  if (int i = Index(name, "nd.map.runway", 18)) {
    if (p.size() != 6 || !Numbers(p, {0, 1, 4, 5}, v)) return false;
    DeuMapPlace& r = m->runways[i - 1];
    r = {};
    r.lat = v[0];
    r.lon = v[1];
    Copy(r.ident, p[2]);
    Copy(r.secondText, p[3]);
    r.kind = 2;
    r.reference1 = v[2];  // length, NM
    r.reference2 = 0.0;
    r.value = v[3];  // heading
    return true;
  }
  return false;
}

}  // namespace

// A trial run of Set on throwaway records. The result of Set depends on the name and value alone,
// so this answer agrees with what NdSetMapField returns for the same line.
bool NdMapFieldKnown(const std::string& name, const std::string& value) {
  NDInputs in{};
  auto maps = std::make_unique<DeuMapInputs>();
  return Set(&in, maps.get(), name, value);
}

bool NdSetMapField(NDInputs* in, DeuMapInputs* maps, const std::string& name, const std::string& value) {
  return Set(in, maps, name, value);
}

// N stands for a number counted from 1. Set does not read this list, so a name added there has to
// be added here by hand.
std::string NdMapFieldNames() {
  return "nd.position nd.trueheading nd.truetrack nd.planref nd.iru nd.gps nd.showstations nd.showairports "
         "nd.showwaypoints "
         "nd.showposition nd.courselines nd.profileN nd.fixN nd.ringsN nd.radialsN nd.map.tunedN "
         "nd.map.stationN "
         "nd.map.waypointN nd.map.airportN nd.map.fmcairportN nd.map.runwayN";
}
