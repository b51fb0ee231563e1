#include "nd_script_fields.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>

#include "deu/nd_constants.h"
#include "deu/nd_labels.h"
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
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(N, text.size()));
}

// A data word's value (made valid) and its status.
std::pair<std::string, Setter> ValueOf(const std::string& name, CDWDOUBLE NDInputs::*word) {
  return {name, [word](NDInputs& in, const std::string& t) {
            double v;
            if (!Number(t, &v)) return false;
            (in.*word).value = v;
            (in.*word).ssm = SSM_NO;
            return true;
          }};
}
std::pair<std::string, Setter> StatusOf(const std::string& name, CDWDOUBLE NDInputs::*word) {
  return {name + ".status", [word](NDInputs& in, const std::string& t) {
            double v;
            if (!Number(t, &v) || v < 0 || v > 3) return false;
            (in.*word).ssm = static_cast<DW_SSM>(v);
            return true;
          }};
}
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
        {"nd.bearing1.distance", &NDInputs::bearing1Distance}};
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
    return f;
  }();
  return fields;
}

}  // namespace

bool NdSetField(NDInputs* in, const std::string& name, const std::string& value) {
  const auto it = Fields().find(name);
  return it != Fields().end() && it->second(*in, value);
}

std::string NdScriptFields() {
  std::string names;
  for (const auto& [name, setter] : Fields()) names += (names.empty() ? "" : " ") + name;
  return names;
}

void ScriptedNd::Prepare(const CSEIDEU& unit) {
  CDEUFMT_ND::Prepare(unit);
  bool mapped = false;
  for (const auto& [name, value] : fields) {
    if (NdSetField(&inputs, name, value)) continue;
    if (!mapped) {
      if (!maps) maps = std::make_unique<DeuMapInputs>();
      if (inputs.mapLists) *maps = *inputs.mapLists;
      mapped = true;
    }
    NdSetMapField(&inputs, maps.get(), name, value);
  }
  if (mapped) inputs.mapLists = maps.get();
}
