// Breakpoints and values of the stall-warning tables, in this one place.
// Variants 300 and 900 had no data of their own: 300 takes the shape of the
// 700 (the airframe closest to it in size), 900 that of the 800 (its
// stretched sister). The lift tables hold a few measured rows per variant;
// the curves between them are interpolated once, here, when the arrays are
// built.
#include "autoflight/swc_tables.h"

#include <cstddef>
#include <vector>

namespace {

constexpr int kVariantCount = 5;  // 300, 600, 700, 800, 900

int VariantIndex(int code) {
  for (int i = 0; i < kVariantCount; ++i)
    if (kSwcVariants[i] == code) return i;
  return 0;
}

// Flap lever detents of the flap-indexed tables.
constexpr int kDetents = 9;
constexpr float kDetent[kDetents] = {0, 1, 2, 5, 10, 15, 25, 30, 40};

// Slot 1, stall angle of attack by detent.
constexpr float kStallAlpha[kVariantCount][kDetents] = {
    {13.3f, 22.3f, 21.9f, 21.5f, 21.5f, 21.7f, 21.8f, 21.9f, 20.2f},  // 300, as 700
    {14.3f, 23.5f, 23.0f, 22.5f, 23.0f, 22.9f, 22.8f, 23.5f, 22.2f},  // 600
    {13.3f, 22.3f, 21.9f, 21.5f, 21.5f, 21.7f, 21.8f, 21.9f, 20.2f},  // 700
    {13.0f, 20.8f, 20.4f, 20.0f, 20.9f, 21.1f, 21.2f, 21.3f, 19.6f},  // 800
    {13.0f, 20.8f, 20.4f, 20.0f, 20.9f, 21.1f, 21.2f, 21.3f, 19.6f},  // 900, as 800
};

// Slot 2, Mach reduction.
constexpr int kMachPoints = 7;
constexpr float kMach[kMachPoints] = {0.0f, 0.4f, 0.5f, 0.6f, 0.7f, 0.76f, 1.0f};
constexpr float kMachReduction[kVariantCount][kMachPoints] = {
    {0, 0, 1.4f, 3.1f, 7.7f, 9.5f, 9.5f},  // 300, as 700
    {0, 0, 2.4f, 4.1f, 8.7f, 10.5f, 10.5f}, {0, 0, 1.4f, 3.1f, 7.7f, 9.5f, 9.5f},
    {0, 0, 1.1f, 2.8f, 7.4f, 9.2f, 9.2f},   {0, 0, 1.1f, 2.8f, 7.4f, 9.2f, 9.2f},  // 900, as 800
};

// Slot 3, speed-brake factor.
constexpr float kSpeedBrake[][2] = {{-0.1f, 1}, {0, 1}, {3.4f, 0.3f}, {10, 0}, {11, 0}};

// Slot 4, Mach factor, on the Mach points of slot 2.
constexpr float kMachFactor[kMachPoints] = {1.48f, 1.48f, 1.49f, 1.5f, 1.51f, 1.52f, 1.52f};

// Slot 5, minimum speed by detent.
constexpr float kMinSpeed[kDetents] = {60, 105, 105, 100, 95, 95, 95, 90, 90};

// Slot 6, thrust effect: x thrust coefficient, one curve per detent.
constexpr int kThrustPoints = 5;
constexpr float kThrustX[kThrustPoints] = {0, 0.64f, 0.88f, 1.2f, 1.4f};
constexpr float kThrustSmallFlap[kThrustPoints] = {0, 0, 0, 6.7f, 6.7f};        // detents 0 .. 10
constexpr float kThrustLargeFlap[kThrustPoints] = {0, 0, 5.82f, 13.6f, 13.6f};  // detents 15 .. 40

// Slot 7, vane: x -8 .. 34 in steps of 2, curves at flap 0, 30 and 40.
constexpr int kVanePoints = 22;
constexpr float kVaneFlap[3] = {0, 30, 40};
constexpr float kVane[3][kVanePoints] = {
    {-20,    -16.25f, -13,    -9,     -6.25f, -2,    1.5f,   4.75f, 8.5f, 11.5f, 15,
     18.25f, 21.5f,   24.75f, 27.75f, 30.5f,  33.5f, 36.25f, 39,    42,   44.5f, 47},
    {-19,   -15,    -11, -7.5f, -4, -0.25f, 3,  6.25f,  9.75f, 13,     16.5f,
     19.5f, 22.75f, 26,  29,    32, 35,     38, 40.75f, 43.5f, 46.25f, 48.75f},
    {-19.5f, -15.5f, -12,   -8.5f, -5, -0.75f, 2.25f, 6.25f,  9.75f, 13,     16.5f,
     19.5f,  22.5f,  25.5f, 28.5f, 31, 34,     37,    39.75f, 42.5f, 45.25f, 47.75f},
};

// Slot 8, vane correction: x 0 .. 13, curves at flap 0, 1, 5, 15, 30, 40.
constexpr int kCorrectionPoints = 14;
constexpr float kCorrectionFlap[6] = {0, 1, 5, 15, 30, 40};
constexpr float kCorrection[6][kCorrectionPoints] = {
    {0, 0, -0.05f, -0.1f, -0.2f, -0.3f, -0.4f, -0.5f, -0.65f, -0.8f, -0.95f, -1.2f, -1.5f, -1.8f},
    {0, 0, -0.05f, -0.1f, -0.2f, -0.3f, -0.4f, -0.5f, -0.65f, -0.8f, -0.95f, -1.2f, -1.5f, -1.8f},
    {0, 0, -0.1f, -0.2f, -0.35f, -0.45f, -0.6f, -0.7f, -0.85f, -1, -1.15f, -1.3f, -1.5f, -1.8f},
    {0, 0, -0.05f, -0.1f, -0.2f, -0.25f, -0.3f, -0.4f, -0.5f, -0.65f, -0.8f, -1.1f, -1.4f, -1.7f},
    {0, 0, 0, 0, -0.07f, -0.15f, -0.2f, -0.25f, -0.35f, -0.45f, -0.6f, -0.8f, -1.1f, -1.5f},
    {0, 0, -0.05f, -0.1f, -0.2f, -0.25f, -0.3f, -0.37f, -0.45f, -0.59f, -0.71f, -1, -1.3f, -1.6f},
};

// Slot 9, manoeuvre margin by detent.
constexpr float kMargin[kVariantCount][kDetents] = {
    {1, 1.39f, 1.34f, 1.28f, 1.25f, 1.22f, 1.22f, 1, 1},  // 300, as 700
    {1, 1.44f, 1.38f, 1.32f, 1.36f, 1.3f, 1.25f, 1, 1},
    {1, 1.39f, 1.34f, 1.28f, 1.25f, 1.22f, 1.22f, 1, 1},
    {1, 1.42f, 1.37f, 1.32f, 1.29f, 1.27f, 1.27f, 1, 1},
    {1, 1.42f, 1.37f, 1.32f, 1.29f, 1.27f, 1.27f, 1, 1},  // 900, as 800
};

// Slot 10, flap lift: 26 angles of attack; measured rows at flap 0 and
// flap 40 (angle, lift coefficient); the detents between take the share
// flap / 40 of the way from the flap-0 row to the flap-40 row.
constexpr int kFlapLiftPoints = 26;
constexpr float kFlapLiftAlpha[kFlapLiftPoints] = {-13, -12, -10, -8, -6, -4, -2, 0,  2,  4,  6,  8,  10,
                                                   12,  14,  16,  18, 20, 22, 24, 26, 28, 30, 32, 34, 36};
struct Row {
  std::vector<float> x, y;
};
const Row kFlapLiftRows[kVariantCount][2] = {
    {{{-13, -6, 0, 10, 20, 30, 34, 36}, {0.044f, 0.044f, 0.478f, 1.1f, 1.68f, 2.04f, 2.076f, 2.076f}},
     {{-13, 0, 10, 20, 30, 34, 36}, {0.62f, 1.3f, 1.87f, 2.36f, 2.63f, 2.68f, 2.68f}}},  // 300, as 700
    {{{-13, -8, -6, 0, 10, 20, 30, 34, 36},
      {0.01f, 0.01f, 0.106f, 0.542f, 1.131f, 1.637f, 1.904f, 1.917f, 1.917f}},
     {{-13, 0, 10, 20, 30, 34, 36}, {0.603f, 1.298f, 1.835f, 2.273f, 2.516f, 2.562f, 2.562f}}},
    {{{-13, -6, 0, 10, 20, 30, 34, 36}, {0.044f, 0.044f, 0.478f, 1.1f, 1.68f, 2.04f, 2.076f, 2.076f}},
     {{-13, 0, 10, 20, 30, 34, 36}, {0.62f, 1.3f, 1.87f, 2.36f, 2.63f, 2.68f, 2.68f}}},
    {{{-13, -8, -6, 0, 10, 20, 30, 34, 36}, {0.02f, 0.02f, 0.11f, 0.52f, 1.12f, 1.66f, 1.95f, 1.97f, 1.97f}},
     {{-13, 0, 10, 20, 30, 34, 36}, {0.653f, 1.36f, 1.9f, 2.35f, 2.6f, 2.641f, 2.641f}}},
    {{{-13, -8, -6, 0, 10, 20, 30, 34, 36}, {0.02f, 0.02f, 0.11f, 0.52f, 1.12f, 1.66f, 1.95f, 1.97f, 1.97f}},
     {{-13, 0, 10, 20, 30, 34, 36}, {0.653f, 1.36f, 1.9f, 2.35f, 2.6f, 2.641f, 2.641f}}},  // 900, as 800
};

// Slot 11, clean lift: 37 angles of attack -5 .. 31, curves at the Mach
// numbers below. Pairs of curves hold one row, so the lift is constant
// within a band and steps between bands. Measured rows at Mach 0.35 and
// 0.66; the bands between take a quarter of the way per band.
constexpr int kCleanLiftPoints = 37;
constexpr int kCleanCurves = 8;
constexpr float kCleanMach[kCleanCurves] = {0.35f, 0.36f, 0.45f, 0.46f, 0.55f, 0.56f, 0.65f, 0.66f};
constexpr float kCleanBand[kCleanCurves] = {0, 1, 1, 2, 2, 3, 3, 4};  // quarters of the way
const Row kCleanLiftRows[kVariantCount][2] = {
    {{{-5, -4, 0, 10, 20, 30, 31}, {0.128f, 0.128f, 0.35f, 0.9f, 1.41f, 1.788f, 1.788f}},
     {{-5, 0, 10, 20, 30, 31}, {0.153f, 0.433f, 0.97f, 1.41f, 1.788f, 1.788f}}},  // 300, as 700
    {{{-5, -4, 0, 10, 20, 30, 31}, {0.204f, 0.204f, 0.422f, 0.964f, 1.481f, 1.873f, 1.873f}},
     {{-5, 0, 10, 20, 30, 31}, {0.229f, 0.505f, 1.034f, 1.481f, 1.873f, 1.873f}}},
    {{{-5, -4, 0, 10, 20, 30, 31}, {0.128f, 0.128f, 0.35f, 0.9f, 1.41f, 1.788f, 1.788f}},
     {{-5, 0, 10, 20, 30, 31}, {0.153f, 0.433f, 0.97f, 1.41f, 1.788f, 1.788f}}},
    {{{-5, -4, 0, 10, 20, 30, 31}, {0.172f, 0.172f, 0.39f, 0.93f, 1.44f, 1.829f, 1.829f}},
     {{-5, 0, 10, 20, 30, 31}, {0.197f, 0.473f, 1.0f, 1.44f, 1.829f, 1.829f}}},
    {{{-5, -4, 0, 10, 20, 30, 31}, {0.172f, 0.172f, 0.39f, 0.93f, 1.44f, 1.829f, 1.829f}},
     {{-5, 0, 10, 20, 30, 31}, {0.197f, 0.473f, 1.0f, 1.44f, 1.829f, 1.829f}}},  // 900, as 800
};

// Linear interpolation along a measured row, its ends held.
float Along(const Row& row, float x) {
  const std::size_t n = row.x.size();
  if (x <= row.x[0]) return row.y[0];
  for (std::size_t i = 1; i < n; ++i) {
    if (x <= row.x[i]) {
      const float f = (x - row.x[i - 1]) / (row.x[i] - row.x[i - 1]);
      return row.y[i - 1] + f * (row.y[i] - row.y[i - 1]);
    }
  }
  return row.y[n - 1];
}

// An array in the interpolation-table layout, written curve by curve.
class Builder {
 public:
  explicit Builder(int curves) { data.push_back(static_cast<float>(curves)); }
  void Curve(float z, int points) {
    data.push_back(z);
    data.push_back(static_cast<float>(points));
  }
  void Single(int points) { data.push_back(static_cast<float>(points)); }
  void Point(float x, float y) {
    data.push_back(x);
    data.push_back(y);
  }
  std::vector<float> data;
};

std::vector<float> Curve2D(const float* x, const float* y, int n) {
  Builder b(1);
  b.Single(n);
  for (int i = 0; i < n; ++i) b.Point(x[i], y[i]);
  return b.data;
}

struct TableData {
  // [slot - 1][variant]; the shared slots repeat one array per variant.
  std::vector<float> arrays[kSwcLastTable][kVariantCount];

  TableData() {
    for (int v = 0; v < kVariantCount; ++v) {
      arrays[0][v] = Curve2D(kDetent, kStallAlpha[v], kDetents);
      arrays[1][v] = Curve2D(kMach, kMachReduction[v], kMachPoints);
      {
        Builder b(1);
        b.Single(5);
        for (const auto& p : kSpeedBrake) b.Point(p[0], p[1]);
        arrays[2][v] = b.data;
      }
      arrays[3][v] = Curve2D(kMach, kMachFactor, kMachPoints);
      arrays[4][v] = Curve2D(kDetent, kMinSpeed, kDetents);
      {
        Builder b(kDetents);
        for (int d = 0; d < kDetents; ++d) {
          b.Curve(kDetent[d], kThrustPoints);
          const float* y = kDetent[d] <= 10 ? kThrustSmallFlap : kThrustLargeFlap;
          for (int i = 0; i < kThrustPoints; ++i) b.Point(kThrustX[i], y[i]);
        }
        arrays[5][v] = b.data;
      }
      {
        Builder b(3);
        for (int c = 0; c < 3; ++c) {
          b.Curve(kVaneFlap[c], kVanePoints);
          for (int i = 0; i < kVanePoints; ++i) b.Point(-8.0f + 2.0f * static_cast<float>(i), kVane[c][i]);
        }
        arrays[6][v] = b.data;
      }
      {
        Builder b(6);
        for (int c = 0; c < 6; ++c) {
          b.Curve(kCorrectionFlap[c], kCorrectionPoints);
          for (int i = 0; i < kCorrectionPoints; ++i) b.Point(static_cast<float>(i), kCorrection[c][i]);
        }
        arrays[7][v] = b.data;
      }
      arrays[8][v] = Curve2D(kDetent, kMargin[v], kDetents);
      {
        Builder b(kDetents);
        for (int d = 0; d < kDetents; ++d) {
          const float share = kDetent[d] / 40.0f;
          b.Curve(kDetent[d], kFlapLiftPoints);
          for (float a : kFlapLiftAlpha) {
            const float lo = Along(kFlapLiftRows[v][0], a), hi = Along(kFlapLiftRows[v][1], a);
            b.Point(a, lo + share * (hi - lo));
          }
        }
        arrays[9][v] = b.data;
      }
      {
        Builder b(kCleanCurves);
        for (int c = 0; c < kCleanCurves; ++c) {
          const float share = kCleanBand[c] / 4.0f;
          b.Curve(kCleanMach[c], kCleanLiftPoints);
          for (int i = 0; i < kCleanLiftPoints; ++i) {
            const float a = -5.0f + static_cast<float>(i);
            const float lo = Along(kCleanLiftRows[v][0], a), hi = Along(kCleanLiftRows[v][1], a);
            b.Point(a, lo + share * (hi - lo));
          }
        }
        arrays[10][v] = b.data;
      }
    }
  }
};

const TableData& Data() {
  static const TableData data;
  return data;
}

constexpr const char* kNames[kSwcLastTable] = {
    "SWC stall alpha table", "SWC Mach reduction table",  "SWC speed brake table",
    "SWC Mach factor table", "SWC minimum speed table",   "SWC thrust effect table",
    "SWC vane table",        "SWC vane correction table", "SWC manoeuvre margin table",
    "SWC flap lift table",   "SWC clean lift table",
};

}  // namespace

int SwcDataVariant(int code) { return kSwcVariants[VariantIndex(code)]; }

const LFIarray* SwcTableData(int slot, int code) {
  if (slot < 1 || slot > kSwcLastTable) return nullptr;
  return Data().arrays[slot - 1][VariantIndex(code)].data();
}

const char* SwcTableName(int slot) {
  if (slot < 1 || slot > kSwcLastTable) return "SWC table";
  return kNames[slot - 1];
}
