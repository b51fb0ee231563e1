// The flap-speed table and the table builder of the flight-control computers.
#include "autoflight/flap_speed_table.h"

#include <string>

#include "exec/main_window.h"
#include "platform/message_box.h"

namespace {

// Curves by variant; every curve has the nine detents 0 .. 40.
constexpr int kVariants = 9;
constexpr int kDetents = 9;
// Column order for kSpeed: the constructor pairs the two arrays by index, so a detent inserted
// here needs a speed at the same place in each row.
constexpr float kDetent[kDetents] = {0, 1, 2, 5, 10, 15, 25, 30, 40};
constexpr float kVariant[kVariants] = {300, 400, 401, 500, 600, 700, 701, 800, 900};
constexpr float kSpeed[kVariants][kDetents] = {
    {210, 210, 200, 175, 168, 155, 150, 150, 150}, {210, 210, 200, 185, 168, 161, 150, 150, 150},
    {220, 210, 200, 185, 168, 161, 150, 150, 150}, {210, 210, 200, 175, 168, 155, 150, 150, 150},
    {209, 189, 179, 169, 169, 159, 149, 145, 145}, {214, 194, 184, 174, 164, 164, 154, 150, 150},
    {221, 201, 191, 181, 181, 171, 161, 150, 150}, {222, 202, 192, 182, 172, 172, 162, 150, 150},
    {222, 202, 192, 182, 172, 172, 162, 150, 150},
};

struct FlapSpeedData {
  // One count, then per variant a code, a detent count and nine detent and speed pairs: 1 + 9 * 20
  // = 181 values. The data begins 9, 300, 9, 0, 210, 1, 210. The size and the constructor's writes
  // must change together.
  float values[1 + kVariants * (2 + 2 * kDetents)];
  FlapSpeedData() : values{} {
    int at = 0;
    values[at++] = kVariants;
    for (int v = 0; v < kVariants; ++v) {
      values[at++] = kVariant[v];
      values[at++] = kDetents;
      for (int d = 0; d < kDetents; ++d) {
        values[at++] = kDetent[d];
        values[at++] = kSpeed[v][d];
      }
    }
  }
};

// The table keeps a pointer to its data: it lives as long as the program.
const FlapSpeedData kFlapSpeedData;

// A null name is replaced by empty text, because building a std::string from a null pointer is
// undefined.
void ReportFailure(const char* name) {
  const std::string text = std::string(name ? name : "") + kFccTableFailedSuffix;
  XEQMessageBox(text.c_str(), kFccTableCaption, MB_OK | MB_ICONINFORMATION | MB_SYSTEMMODAL);
}

}  // namespace

// Returns an existing table untouched, so repeated calls do not build a second one. On failure it
// reports and returns null, and the caller must be ready for that.
LFItable* FccCreateTable(LFItable* existing, const LFIarray* data, const char* name) {
  if (existing) return existing;
  LFItable* table = LFIinit(data);
  if (!table) ReportFailure(name);
  return table;
}

LFItable4D* FccCreateTable4D(LFItable4D* existing, const LFIarray* data, const char* name) {
  if (existing) return existing;
  LFItable4D* table = LFIinit4D(data);
  if (!table) ReportFailure(name);
  return table;
}

// The array may be filled by its constructor at start-up, so static initialisers in other source
// files should not rely on its contents.
const LFIarray* FccFlapSpeedData() { return kFlapSpeedData.values; }
