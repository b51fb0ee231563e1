/*
 * Takes extremes and means over the leading values of a list, and appends rows of values to text
 * files. Requested counts are bounded to the list's length before looping. SIMsetProgramFolder has
 * to supply a folder before SIMlogRowOf will write.
 */
#include "lib/sim_helpers.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {

std::string g_programFolder;

int Bound(int n, int count) { return n < 0 ? 0 : (n > count ? count : n); }

template <typename Better>
double Extreme(int n, const double* values, int count, Better better) {
  if (count <= 0) return 0.0;
  n = Bound(n, count);
  // Starting from the first value makes a count of 0 return it.
  double result = values[0];
  for (int i = 1; i < n; ++i)
    if (better(values[i], result)) result = values[i];
  return result;
}

}  // namespace

double SIMmaxOf(int n, const double* values, int count) {
  return Extreme(n, values, count, [](double a, double b) { return a > b; });
}

double SIMminOf(int n, const double* values, int count) {
  return Extreme(n, values, count, [](double a, double b) { return a < b; });
}

double SIMmeanOf(int n, const double* values, int count) {
  if (count <= 0) return 0.0;
  n = Bound(n, count);
  // Avoids dividing by zero.
  if (n == 0) return values[0];
  double sum = 0.0;
  for (int i = 0; i < n; ++i) sum += values[i];
  return sum / n;
}

void SIMsetProgramFolder(const char* folder) { g_programFolder = folder ? folder : ""; }

bool SIMlogRowOf(const char* name, int n, const double* values, int count) {
  if (!name || !*name || g_programFolder.empty()) return false;
  const std::filesystem::path file(name);
  // The name is a plain file name inside the log folder.
  if (file.has_parent_path() || file.filename() != file || file == "." || file == "..") return false;
  const std::filesystem::path folder = std::filesystem::path(g_programFolder) / kSimLogFolder;
  std::error_code ec;
  // The error is not checked here, since a missing folder makes the open below fail.
  std::filesystem::create_directories(folder, ec);
  std::ofstream out(folder / file, std::ios::app);
  if (!out) return false;
  n = Bound(n, count);
  for (int i = 0; i < n; ++i) out << values[i] << kSimLogSeparator;
  out << '\n';
  // Closing flushes buffered text, so a late write error shows in the result.
  out.close();
  return !out.fail();
}
