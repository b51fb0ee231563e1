// The marker rules: each maps its two markers by exact comparison, and any
// other value (among them the other rules' markers) is normal operation.
#include <gtest/gtest.h>

#include "deu/common/deu_markers.h"

namespace {

struct RuleCase {
  const char* rule;
  DW_SSM (*status)(double);
  double fail, noData;
};

const RuleCase kRules[] = {
    {"S", DEUstatusS, -999.0, -888.0},     {"F", DEUstatusF, 0.0, -1.0},
    {"D", DEUstatusD, -1.0, -2.0},         {"V", DEUstatusV, -99999.0, -88888.0},
    {"A", DEUstatusA, -10000.0, -20000.0},
};

TEST(DeuMarkers, EachRuleMapsItsOwnMarkersExactlyAndEveryOtherValueIsNormal) {
  const double others[] = {-999.0,   -888.0,   0.0,      -1.0,   -2.0, -99999.0,
                           -88888.0, -10000.0, -20000.0, -998.9, 250.0};
  for (const RuleCase& r : kRules) {
    SCOPED_TRACE(r.rule);
    EXPECT_EQ(r.status(r.fail), SSM_FW);
    EXPECT_EQ(r.status(r.noData), SSM_NCD);
    for (double v : others)
      if (v != r.fail && v != r.noData) {
        EXPECT_EQ(r.status(v), SSM_NO) << v;
      }
  }
}

TEST(DeuMarkers, ATestMarkerIsNotAMarkerOfAnyRule) {
  for (const RuleCase& r : kRules) EXPECT_EQ(r.status(-777.0), SSM_NO) << r.rule;
}

}  // namespace
