/*
 * Derives a status from a number that may itself be a fail or no-data marker: one shared test
 * takes each quantity family's own marker pair, and integers are compared directly.
 */
#include "deu/common/deu_markers.h"

#include <cmath>

namespace {

DW_SSM ByMarkers(double value, double fail, double noData) {
  // Without the finite test a NaN, equal to no marker, would come out as SSM_NO.
  if (value == fail || !std::isfinite(value)) return SSM_FW;
  if (value == noData) return SSM_NCD;
  return SSM_NO;
}

}  // namespace

DW_SSM DEUstatusS(double value) { return ByMarkers(value, kDeuFail, kDeuNoData); }
DW_SSM DEUstatusF(double value) { return ByMarkers(value, kDeuFreqFail, kDeuFreqNoData); }
DW_SSM DEUstatusD(double value) { return ByMarkers(value, kDeuDistFail, kDeuDistNoData); }
DW_SSM DEUstatusV(double value) { return ByMarkers(value, kDeuVertFail, kDeuVertNoData); }
DW_SSM DEUstatusA(double value) { return ByMarkers(value, kDeuAltFail, kDeuAltNoData); }

DW_SSM DEUstatusI(int32_t value) {
  if (value == kDeuIntFail) return SSM_FW;
  if (value == kDeuIntNoData) return SSM_NCD;
  return SSM_NO;
}

DW_SSM DEUstatusW(DW_SSM source) { return source == SSM_FW || source == SSM_NCD ? source : SSM_NO; }

int32_t DEUwholeOr(double value, int32_t bad) {
  // Compared before the conversion: a NaN fails both tests.
  if (!(value > -2147483649.0 && value < 2147483648.0)) return bad;
  // The cast truncates toward zero, so 2147483647.9 still fits and gives 2147483647.
  return static_cast<int32_t>(value);
}
