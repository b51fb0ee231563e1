#pragma once
// Plain numeric helpers over a count and a list of values, and the row log
// that appends one line of values to a text file.
#include <initializer_list>

// The row log's folder below the program's folder, and the text between values.
constexpr const char* kSimLogFolder = "simlog";
constexpr const char* kSimLogSeparator = "\t";

// Over the first n of count values (n is bounded by count); with n of 0 or 1
// the first value. Empty lists give 0.
double SIMmaxOf(int n, const double* values, int count);
double SIMminOf(int n, const double* values, int count);
// Mean of the first n values; with n = 0 the first value.
double SIMmeanOf(int n, const double* values, int count);
// The folder the row-log folder is made in: the program's folder, which the
// program sets at start-up. Until it is set the row log writes nothing.
void SIMsetProgramFolder(const char* folder);

// Appends the first n values as one line to the file name in the row-log
// folder (created when missing); the file is opened and closed on every call.
// False when the name is empty or leaves the folder, no program folder is
// set, or the file cannot be written.
bool SIMlogRowOf(const char* name, int n, const double* values, int count);

// The variadic forms: SIMmax(n, v1, v2, ...). Each value is converted to
// double, so a count larger than the list never reads past it.
template <typename... V>
double SIMmax(int n, V... values) {
  const double list[] = {static_cast<double>(values)..., 0.0};
  return SIMmaxOf(n, list, static_cast<int>(sizeof...(V)));
}
template <typename... V>
double SIMmin(int n, V... values) {
  const double list[] = {static_cast<double>(values)..., 0.0};
  return SIMminOf(n, list, static_cast<int>(sizeof...(V)));
}
template <typename... V>
double SIMmean(int n, V... values) {
  const double list[] = {static_cast<double>(values)..., 0.0};
  return SIMmeanOf(n, list, static_cast<int>(sizeof...(V)));
}
template <typename... V>
bool SIMlogRow(const char* name, int n, V... values) {
  const double list[] = {static_cast<double>(values)..., 0.0};
  return SIMlogRowOf(name, n, list, static_cast<int>(sizeof...(V)));
}
