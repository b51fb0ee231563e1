#pragma once
// The value fields of the station's pages and the small helpers the page
// files share.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "exec/fixed_text.h"
#include "ios/ios_station.h"
#include "ios/ios_values.h"

namespace ios_pages {

// The masses' editor titles; the unit by the mass-unit option.
inline constexpr const char* kUnitLb = "lb";
inline constexpr const char* kUnitKg = "kg";

// The value fields of the pages; the hPa field is not one (no editor), but
// it is committed and refreshed like them.
struct FieldRow {
  IosValueField field;
  const char* title;
  const char* unit;  // null: the mass unit
};
inline constexpr FieldRow kFields[] = {
    {{kIosMassField1, 17, true, kIosLimits}, "Gross weight", nullptr},
    {{kIosMassField2, 18, true, kIosLimits}, "Zero-fuel weight", nullptr},
    {{kIosMassField3, 19, true, kIosLimits}, "Fuel", nullptr},
    {{kIosLayerAltitudeField, 23, true, kIosLimitLayerAltitude}, "Wind layer altitude", "ft"},
    {{kIosLayerDirectionField, 24, true, kIosLimitLayerDirection}, "Wind layer direction", "deg"},
    {{kIosLayerSpeedField, 25, true, kIosLimitLayerSpeed}, "Wind layer speed", "kt"},
    {{kIosSurfaceDirectionField, 26, true, kIosLimitSurfaceDirection}, "Surface wind direction", "deg"},
    {{kIosSurfaceSpeedField, 27, true, kIosLimitSurfaceSpeed}, "Surface wind speed", "kt"},
    {{kIosIsaField, 28, true, kIosLimitIsa}, "ISA deviation", "deg C"},
    {{kIosInHgField, 29, true, kIosLimitInHg}, "Sea-level pressure", "inHg"},
    {{kIosHpaEntryField, 45, false, kIosLimitHpa}, "Sea-level pressure", "hPa"},
    {{kIosPaField, 46, false, kIosLimitPa}, "Sea-level pressure", "Pa"},
    {{kIosHpaField, 0, false, kIosLimitHpa}, "Sea-level pressure", "hPa"},
};

inline const FieldRow* RowOfType(int32_t type) {
  for (const FieldRow& r : kFields)
    if (r.field.editorType == type && type != 0) return &r;
  return nullptr;
}

inline bool Is(const std::string& a, const char* b) { return TextEqualNoCase(a, b); }
inline bool IsMassEditor(int32_t t) { return t >= 17 && t <= 19; }
inline bool IsWeatherEditor(int32_t t) { return (t >= 23 && t <= 29) || t == 45 || t == 46; }

inline std::string Trim(std::string t) {
  t.erase(0, t.find_first_not_of(" \t"));
  const size_t end = t.find_first_of("\r\n");
  if (end != std::string::npos) t.erase(end);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
  return t;
}

// A number cut toward zero to an int, saturated; not a number gives 0.
inline int32_t Whole(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int32_t>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}

// The block is packed: its weather integers are written by name.
inline void SetWeatherInt(CIOSOutput& o, const char* field, int32_t n) {
  if (Is(field, kIosLayerAltitudeField)) o.weatherTableA[1] = n;
  if (Is(field, kIosLayerDirectionField)) o.weatherTableB[1] = n;
  if (Is(field, kIosLayerSpeedField)) o.weatherTableC[1] = n;
  if (Is(field, kIosSurfaceDirectionField)) o.weatherTableB[0] = n;
  if (Is(field, kIosSurfaceSpeedField)) o.weatherTableC[0] = n;
  if (Is(field, kIosIsaField)) o.weatherInt = n;
}

// The masses likewise, by index (0 gross, 1 zero-fuel, 2 fuel).
inline void SetMass(CIOSOutput& o, int i, double v) {
  if (i == 0)
    o.massValue1 = v;
  else if (i == 1)
    o.massValue2 = v;
  else
    o.massValue3 = v;
}

// The sea-level pressure in its three units.
inline void SetPressure(CIOSOutput& o, const IosPressure& p) {
  o.pressureInHg = p.inHg;
  o.pressureHpa = p.hPa;
  o.pressurePa = p.pa;
}

inline std::string Number(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// The mass fields with the field definitions that offer them.
struct MassDefinition {
  const char* field;
  int32_t definition;
};
inline constexpr MassDefinition kMassDefinitions[3] = {
    {kIosMassField1, kIosFieldGross}, {kIosMassField2, kIosFieldZeroFuel}, {kIosMassField3, kIosFieldFuel}};

inline std::string EditorButton(const char* field) { return std::string(field) + kIosEditorSuffix; }

}  // namespace ios_pages
