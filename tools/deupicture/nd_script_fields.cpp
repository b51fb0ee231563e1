/*
 * Lays script values over the navigation display's prepared record each frame. Fields holds one
 * table from name to setter, built on first use; NdSetField looks a name up and runs its setter,
 * which checks the value before it touches the record. ScriptedNd::Prepare lets the base class
 * prepare inputs, then applies its list in order, so a later line wins over an earlier one for the
 * same field. What NdSetField refuses goes on to NdSetMapField, which writes into inputs or into a
 * copy of the map lists that inputs then points at.
 */
#include "nd_script_fields.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "deu/formats/nd/nd_constants.h"
#include "deu/formats/nd/nd_labels.h"
#include "nd_map_fields.h"

namespace {

using Setter = std::function<bool(NDInputs&, const std::string&)>;

bool Number(const std::string& text, double* v) {
  char* end = nullptr;
  *v = std::strtod(text.c_str(), &end);
  return !text.empty() && end && *end == '\0';
}

template <size_t N>
void Copy(char (&field)[N], const std::string& text) {
  // The full width is usable here, with no byte held back for a closing zero: with N of 5, "ABCDE"
  // goes in whole. Shorter texts are padded with zeros and longer ones cut.
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(N, text.size()));
}

// A data word's value (made valid) and its status.
std::pair<std::string, Setter> ValueOf(const std::string& name, CDWDOUBLE NDInputs::*word) {
  // The lambda holds a pointer to member and not an address, so one table serves any NDInputs.
  // Writing the value also sets the status, so a NAME.status line must follow the line for NAME;
  // in the other order its status is overwritten.
  return {name, [word](NDInputs& in, const std::string& t) {
            double v;
            if (!Number(t, &v)) return false;
            (in.*word).value = v;
            (in.*word).ssm = SSM_NO;
            return true;
          }};
}
// Changes the status alone and leaves the word's value in place. Numbers from 0 to 3 pass, and a
// fraction is dropped: 2.7 becomes 2.
std::pair<std::string, Setter> StatusOf(const std::string& name, CDWDOUBLE NDInputs::*word) {
  return {name + ".status", [word](NDInputs& in, const std::string& t) {
            double v;
            if (!Number(t, &v) || v < 0 || v > 3) return false;
            (in.*word).ssm = static_cast<DW_SSM>(v);
            return true;
          }};
}
// For members held as bare numbers and not as data words. No range is tested, so the script has to
// give a value that T can hold; a whole-number member loses the fraction.
template <class T>
std::pair<std::string, Setter> Plain(const std::string& name, T NDInputs::*field) {
  return {name, [field](NDInputs& in, const std::string& t) {
            double v;
            if (!Number(t, &v)) return false;
            in.*field = static_cast<T>(v);
            return true;
          }};
}

const std::map<std::string, Setter>& Fields() {
  // The lambda runs once, at the first call, and the map is constant afterwards. When a name comes
  // twice, insert keeps the entry already there while an f[...] assignment replaces it, so a new
  // name must not repeat an old one.
  static const std::map<std::string, Setter> fields = [] {
    std::map<std::string, Setter> f;
    const std::pair<const char*, CDWDOUBLE NDInputs::*> words[] = {
        {"nd.heading", &NDInputs::headingReference},
        {"nd.track", &NDInputs::trackReference},
        {"nd.drift", &NDInputs::driftAngle},
        {"nd.groundspeed", &NDInputs::groundSpeed},
        {"nd.course", &NDInputs::selectedCourse},
        {"nd.frequency", &NDInputs::navFrequency},
        {"nd.deviation", &NDInputs::navDeviation},
        {"nd.localizer", &NDInputs::localizerDeviation},
        {"nd.glideslope", &NDInputs::glideslopeDeviation},
        {"nd.dme", &NDInputs::dmeDistance},
        {"nd.altarc", &NDInputs::altitudeArcDistance},
        {"nd.magheading", &NDInputs::magneticHeading},
        {"nd.magtrack", &NDInputs::magneticTrack},
        {"nd.bearing1.frequency", &NDInputs::bearing1Frequency},
        {"nd.bearing1.distance", &NDInputs::bearing1Distance},
        {"nd.tas", &NDInputs::trueAirspeed},
        {"nd.eta", &NDInputs::waypointEta},
        {"nd.wptdistance", &NDInputs::waypointDistance},
        {"nd.bearing2.frequency", &NDInputs::bearing2Frequency},
        {"nd.bearing2.distance", &NDInputs::bearing2Distance},
        {"nd.vdev", &NDInputs::verticalDeviation},
        {"nd.lat", &NDInputs::presentLat},
        {"nd.lon", &NDInputs::presentLon},
        {"nd.trueheading", &NDInputs::trueHeading},
        {"nd.truetrack", &NDInputs::trueTrack},
        {"nd.radaralt", &NDInputs::radarAltitudeInput}};
    for (const auto& [name, word] : words) {
      f.insert(ValueOf(name, word));
      f.insert(StatusOf(name, word));
    }
    f.insert(Plain("nd.mode", &NDInputs::mode));
    f.insert(Plain("nd.centred", &NDInputs::centred));
    f.insert(Plain("nd.powered", &NDInputs::displayPowered));
    f.insert(Plain("nd.headingup", &NDInputs::headingUp));
    f.insert(Plain("nd.trackup", &NDInputs::trackUp));
    f.insert(Plain("nd.refsource", &NDInputs::refSourceFlag));
    f.insert(Plain("nd.refalert", &NDInputs::refSourceAlert));
    f.insert(Plain("nd.vor1fail", &NDInputs::vor1Fail));
    f.insert(Plain("nd.vor2fail", &NDInputs::vor2Fail));
    f.insert(Plain("nd.adf1fail", &NDInputs::adf1Fail));
    f.insert(Plain("nd.dme1fail", &NDInputs::dme1Fail));
    f.insert(Plain("nd.dme2fail", &NDInputs::dme2Fail));
    f.insert(Plain("nd.fcc1", &NDInputs::fccFlag1));
    f.insert(Plain("nd.fcc2", &NDInputs::fccFlag2));
    f.insert(Plain("nd.adf1mode", &NDInputs::adf1Mode));
    f.insert(Plain("nd.adf2fail", &NDInputs::adf2Fail));
    f.insert(Plain("nd.adf2mode", &NDInputs::adf2Mode));
    f.insert(Plain("nd.sweep", &NDInputs::sweepSwitch));
    f.insert(Plain("nd.sweepangle", &NDInputs::sweepAngle));
    f.insert(Plain("nd.wxswitch", &NDInputs::ecpByte53));
    f.insert(Plain("nd.radarflag", &NDInputs::radarFlag));
    f.insert(Plain("nd.radartest", &NDInputs::radarModeTest));
    f.insert(Plain("nd.radardatafail", &NDInputs::radarDataFail));
    f.insert(Plain("nd.arpt", &NDInputs::showAirports));
    f.insert(Plain("nd.wpt", &NDInputs::showWaypoints));
    f.insert(Plain("nd.sta", &NDInputs::showStations));
    f.insert(Plain("nd.mapstatus", &NDInputs::mapStatus));
    f.insert(Plain("nd.traffic", &NDInputs::trafficSelected));
    f.insert(Plain("nd.trafficmode", &NDInputs::trafficMode));
    f.insert(Plain("nd.vdevshown", &NDInputs::verticalDeviationShown));
    f.insert(Plain("nd.mismatch", &NDInputs::navModeMismatch));
    // The active waypoint's identifier.
    f["nd.waypoint"] = [](NDInputs& in, const std::string& t) {
      Copy(in.waypointIdent, t);
      in.waypointIdentStatus = SSM_NO;
      return true;
    };
    // Bearing pointer 2: 0 none, 1 ADF, 2 VOR.
    f["nd.bearing2"] = [](NDInputs& in, const std::string& t) {
      double v;
      if (!Number(t, &v) || v < 0 || v > 2) return false;
      in.bearing2LabelStatus = v == 0 ? SSM_NCD : SSM_NO;
      Copy(in.bearing2Label, v == 0 ? "" : NDpointerLabel(v == 1, 2));
      // Only ADF gets cyan. Choice 0 falls to green along with VOR, but its label is empty and
      // marked SSM_NCD.
      in.bearing2Pen = static_cast<uint8_t>(v == 1 ? kNdPenCyan : kNdPenGreen);
      return true;
    };
    f["nd.bearing2.ident"] = [](NDInputs& in, const std::string& t) {
      Copy(in.bearing2Ident, t);
      in.bearing2IdentStatus = SSM_NO;
      return true;
    };
    // The side text of side 1 or 2, with the map status that shows it.
    f["nd.side"] = [](NDInputs& in, const std::string& t) {
      double v;
      if (!Number(t, &v) || (v != 1 && v != 2)) return false;
      Copy(in.sideText, kNdSideTexts[static_cast<int>(v) - 1]);
      return true;
    };
    // The radar's mode (1 to 3, 0 none) and gain, as the preparation writes their texts.
    f["nd.radarmode"] = [](NDInputs& in, const std::string& t) {
      double v;
      if (!Number(t, &v) || v < 0 || v > 3) return false;
      // Mode 1 is entry 0 of the texts, so mode 3 reads entry 2. Mode 0 has no entry and is caught
      // first, giving an empty text.
      Copy(in.radarModeText, v == 0 ? "" : kNdRadarModeTexts[static_cast<int>(v) - 1]);
      in.radarModeStatus = v == 0 ? SSM_NCD : SSM_NO;
      return true;
    };
    f["nd.radargain"] = [](NDInputs& in, const std::string& t) {
      double v;
      if (!Number(t, &v) || std::fabs(v) > 99) return false;
      char text[16];
      // The limit of 99 either way keeps the number to a sign and two digits. The fraction is cut
      // toward zero, so -3.7 is passed on as -3.
      std::snprintf(text, sizeof text, kNdRadarGainFormat, static_cast<int>(v));
      Copy(in.radarGainText, text);
      in.radarGainStatus = SSM_NO;
      return true;
    };
    f["nd.fmcmessage"] = [](NDInputs& in, const std::string& t) {
      double v;
      if (!Number(t, &v) || (v != 0 && v != 1)) return false;
      // The two message lines start 28 bytes apart, each with at most 27 characters. strncpy adds
      // no closing zero when a line fills its 27, so the zeros at bytes 27 and 55 come from this
      // clearing. It also removes the old message when the value is 0.
      std::memset(in.fmcMessage.text, 0, sizeof in.fmcMessage.text);
      in.fmcMessage.flag = static_cast<uint8_t>(v);
      in.fmcMessage.pen = v ? kNdPenMessage : 0;
      if (v) {
        std::strncpy(in.fmcMessage.text, kNdFmcMessageLines[0], 27);
        std::strncpy(in.fmcMessage.text + 28, kNdFmcMessageLines[1], 27);
      }
      return true;
    };
    // A radar return list as points DISTANCE/BEARING (NM, degrees from the
    // display's up direction) joined by commas: "nd.wx1 20/350,25/10,18/15".
    for (int list = 0; list < kNdRadarLists; ++list) {
      f["nd.wx" + std::to_string(list)] = [list](NDInputs& in, const std::string& t) {
        // The points are gathered in a local list, so a bad point anywhere leaves the record's
        // list as it was. Slots beyond the last point keep the unused markers filled in first.
        NDRadarList l;
        std::fill(std::begin(l.distance), std::end(l.distance), kNdRadarUnusedDistance);
        std::fill(std::begin(l.bearing), std::end(l.bearing), kNdRadarUnusedBearing);
        size_t at = 0;
        while (at < t.size()) {
          // After the last comma find gives npos, which min turns into the end of the text. In
          // "20/350,25/10" the first comma is at 6; the second search ends at 12, and at becomes
          // 13, which stops the loop.
          const size_t comma = std::min(t.find(',', at), t.size());
          const std::string point = t.substr(at, comma - at);
          const size_t slash = point.find('/');
          double d, b;
          // The slot test comes before any write, so one point too many refuses the list instead
          // of running past the arrays.
          if (slash == std::string::npos || l.count >= kNdRadarSlots || !Number(point.substr(0, slash), &d) ||
              !Number(point.substr(slash + 1), &b))
            return false;
          l.distance[l.count] = d;
          l.bearing[l.count] = b;
          ++l.count;
          at = comma + 1;
        }
        if (l.count == 0) return false;
        in.radarPolygons[list] = l;
        return true;
      };
    }
    f.insert(Plain("nd.routedata", &NDInputs::showRouteData));
    f["nd.range"] = [](NDInputs& in, const std::string& t) {
      double v;
      if (!Number(t, &v) || v < 1 || v > 640) return false;
      in.rangeNm.value = static_cast<int32_t>(v);
      in.rangeNm.ssm = SSM_NO;
      return true;
    };
    // The course receiver: 1 VOR side 1, 2 VOR side 2, 3 ILS side 1, 4 ILS side 2.
    f["nd.receiver"] = [](NDInputs& in, const std::string& t) {
      double v;
      if (!Number(t, &v) || v < 1 || v > 4) return false;
      const int k = static_cast<int>(v);
      // Numbers above 2 are ILS and odd ones are side 1: 3 gives ILS on side 1, and 2 gives VOR on
      // side 2.
      Copy(in.navLabel, NDreceiverLabel(k > 2, k % 2 ? 1 : 2));
      in.navLabelStatus = SSM_NO;
      return true;
    };
    f["nd.ident"] = [](NDInputs& in, const std::string& t) {
      Copy(in.navIdent, t);
      in.navIdentStatus = SSM_NO;
      return true;
    };
    // Bearing pointer 1: 0 none, 1 ADF, 2 VOR.
    f["nd.bearing1"] = [](NDInputs& in, const std::string& t) {
      double v;
      if (!Number(t, &v) || v < 0 || v > 2) return false;
      in.bearing1LabelStatus = v == 0 ? SSM_NCD : SSM_NO;
      Copy(in.bearing1Label, v == 0 ? "" : NDpointerLabel(v == 1, 1));
      in.bearing1Pen = static_cast<uint8_t>(v == 1 ? kNdPenCyan : kNdPenGreen);
      return true;
    };
    f["nd.bearing1.ident"] = [](NDInputs& in, const std::string& t) {
      Copy(in.bearing1Ident, t);
      in.bearing1IdentStatus = SSM_NO;
      return true;
    };
    // Range marks, symbols, wind, trend vector, traffic and the plan map.
    const std::pair<const char*, CDWDOUBLE NDInputs::*> symbolWords[] = {
        {"nd.bearing1.bearing", &NDInputs::bearing1Bearing},
        {"nd.bearing2.bearing", &NDInputs::bearing2Bearing},
        {"nd.windspeed", &NDInputs::windSpeed},
        {"nd.winddirection", &NDInputs::windDirection},
        {"nd.planlat", &NDInputs::planRefLat},
        {"nd.planlon", &NDInputs::planRefLon}};
    for (const auto& [name, word] : symbolWords) {
      f.insert(ValueOf(name, word));
      f.insert(StatusOf(name, word));
    }
    f.insert(Plain("nd.selheading", &NDInputs::selectedHeading));
    // The selected heading and its status are separate members. Unlike with the data words,
    // nd.selheading leaves the status alone, so these two lines may come in either order.
    f.insert(Plain("nd.selheading.status", &NDInputs::selectedHeadingStatus));
    f.insert(Plain("nd.headingline", &NDInputs::headingLineVisible));
    f.insert(Plain("nd.vorto", &NDInputs::vorTo));
    f.insert(Plain("nd.windshown", &NDInputs::windShown));
    f.insert(Plain("nd.ecp53", &NDInputs::ecpByte53));
    // The turn of the curved trend vector: "radius,value" (NM, signed degrees).
    f["nd.turn"] = [](NDInputs& in, const std::string& t) {
      double r, v;
      if (std::sscanf(t.c_str(), "%lf,%lf", &r, &v) != 2) return false;
      in.fmcPair = {r, SSM_NO, v, SSM_NO, {SSM_NO, SSM_NO}};
      return true;
    };
    // Traffic records 0 to 29: "bearing,distance,altitude,relative-altitude,
    // level,vertical-rate", the collision-avoidance markers where a value is none.
    for (int i = 0; i < kNdTrafficRecords; ++i) {
      f["nd.traffic." + std::to_string(i)] = [i](NDInputs& in, const std::string& t) {
        // Starts from an empty record and replaces the old one whole, so nothing of the prepared
        // traffic in that place is mixed in. With fewer than six numbers the prepared record
        // stays.
        NDTrafficRecord r{};
        if (std::sscanf(t.c_str(), "%lf,%lf,%lf,%lf,%lf,%lf", &r.bearing, &r.distance, &r.altitude,
                        &r.relativeAltitude, &r.threatLevel, &r.verticalRate) != 6)
          return false;
        r.id = i;
        r.spare = -888.0;
        r.valid = 1;
        in.trafficRecords[i] = r;
        return true;
      };
    }
    return f;
  }();
  return fields;
}

}  // namespace

// False covers both an unknown name and a refused value. ScriptedNd::Prepare cannot tell them
// apart and hands either on to the map fields.
bool NdSetField(NDInputs* in, const std::string& name, const std::string& value) {
  const auto it = Fields().find(name);
  return it != Fields().end() && it->second(*in, value);
}

// The names come in the map's sorted order, the .status names included. The nd.map. names are not
// in this table; NdMapFieldNames gives those.
std::string NdScriptFields() {
  std::string names;
  for (const auto& [name, setter] : Fields()) names += (names.empty() ? "" : " ") + name;
  return names;
}

void ScriptedNd::Prepare(const DeuPreparedRecords& records) {
  CDEUFMT_ND::Prepare(records);
  bool mapped = false;
  for (const auto& [name, value] : fields) {
    if (NdSetField(&inputs, name, value)) continue;
    if (!mapped) {
      if (!maps) maps = std::make_unique<DeuMapInputs>();
      // Copied at most once a frame, before the first map field is set: a second copy would wipe
      // out the map fields already laid down. The block itself lives on between frames and is not
      // refilled when the preparation gives no lists.
      if (inputs.mapLists) *maps = *inputs.mapLists;
      mapped = true;
    }
    // The result is dropped, so a line that neither setter accepts is passed over with no message.
    NdSetMapField(&inputs, maps.get(), name, value);
  }
  // Without a map field, inputs keeps the lists the preparation gave it. The copy is owned by this
  // object because inputs still holds its bare address after the call.
  if (mapped) inputs.mapLists = maps.get();
}
