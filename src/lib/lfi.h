#pragma once
// Interpolation tables: lookup objects over a caller's breakpoint array, with
// every segment's line computed once, answering forward and inverse lookups by
// piecewise-linear interpolation in two, three and four dimensions.
//
// A caller's array (LFIarray) is 32-bit floats; counts are stored as floats
// and read by truncation toward zero.
//   2-D: [0] 1, [1] n, then n pairs (x, y).
//   3-D: [0] N (2 or more), then per curve: z, n, n pairs. Curves ascend in z.
//   4-D: [0] M, then per table: w and one 3-D array. Tables ascend in w.
// The array is not copied: it must outlive the table built over it.
#include <cstdint>
#include <vector>

using LFIarray = float;

struct LFItable {
  const LFIarray* data = nullptr;
  // One entry per point of every curve, curve after curve: entries 0..n-2
  // belong to the segments, entry n-1 repeats the last segment's.
  std::vector<float> slopes;
  std::vector<float> intercepts;  // the segment lines' values at x = 0
  // Per curve of a 3-D table (empty in a 2-D table): index of its z in data,
  // and where its entries begin in slopes and intercepts.
  std::vector<int32_t> curves;
  std::vector<int32_t> curveSlopes;
  std::vector<int32_t> curveIntercepts;
  // Per curve (one entry in a 2-D table): bounds over its points.
  std::vector<float> maxX, maxY, minX, minY;
};

struct LFItable4D {
  const LFIarray* data = nullptr;
  std::vector<float> wValues;
  std::vector<LFItable> tables;  // one 3-D table per w
};

// Points a merged or sliced work curve can hold.
constexpr int kLFIscratchPoints = 100;
// Floats of a work curve's array: [0] its coordinate, [1] its count, pairs.
constexpr int kLFIscratchData = 256;

// A single-curve work record of the library.
struct LFIscratchCurve {
  float data[kLFIscratchData];
  float slopes[kLFIscratchPoints];
  float intercepts[kLFIscratchPoints];
};

// Record 0 receives merges; records 1 and 2 are slices A and B of a 4-D
// inverse or z lookup. Shared, so those lookups are not re-entrant.
enum LFIscratchSlot : int { kLFImerged = 0, kLFIsliceA = 1, kLFIsliceB = 2 };
extern LFIscratchCurve LFIscratch[3];

// Caption of the library's message boxes.
constexpr const char* kLFIcaption = "Interpolation Table";

LFItable* LFIinit(const LFIarray* data);
LFItable4D* LFIinit4D(const LFIarray* data);
void LFIfree(LFItable* table);
void LFIfree4D(LFItable4D* table);

float LFIgety(const LFItable* table, float x, float z);
float LFIgetx(const LFItable* table, float y, float z);
float LFIgetx2(const LFItable* table, float y, float z, int16_t occurrence);
float LFIgetz(const LFItable* table, float x, float y);

float LFI4Dgety(const LFItable4D* table, float x, float z, float w);
float LFI4Dgetx(const LFItable4D* table, float y, float z, float w);
float LFI4Dgetz(const LFItable4D* table, float x, float y, float w);

// Internal steps, public for their tests.
// Segment of a curve of n pairs holding x (or y); ends extend outward.
int LFIsegmentByX(const float* pairs, int n, float x);
int LFIsegmentByY(const float* pairs, int n, float y);
// Segment of the occurrence-th crossing of y along the curve (from 1); the
// last segment when there are fewer crossings.
int LFIsegmentByYNth(const float* pairs, int n, float y, int occurrence);
bool LFIcreate(LFItable* table, const LFIarray* data);
void LFIscratchInit();
// Curve of table at z into a scratch slot; false when it cannot be taken.
bool LFIslice(const LFItable* table, int slot, float z);
// Curve z-versus-y of a 3-D table at x into a scratch slot.
bool LFIcreateZY(const LFItable* table, int slot, float x);
// Merges curve A (at za) and curve B (at zb) at z into the merged record.
// Returns 1, or 0 when the merged curve would not fit.
int LFIcreateData(float za, const float* pointsA, int countA, const float* slopesA, const float* interceptsA,
                  float zb, const float* pointsB, int countB, const float* slopesB, const float* interceptsB,
                  float z);
