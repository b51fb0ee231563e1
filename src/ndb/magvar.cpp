/*
 * Fills the store's variation grid from a text table and answers variation queries from it. Both
 * loaders go through Load, which replaces the grid and adds the yearly change to each cell as it
 * is read, so queries need no date. A query interpolates between four neighbouring cells, taking
 * differences the short way round the circle. For a record, the value stored in it is preferred
 * and the grid is the fallback. Without a grid a position query gives 0, so loading has to come
 * first.
 */
#include "ndb/magvar.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <new>
#include <string>
#include <string_view>

#include "exec/main_window.h"
#include "exec/text_format.h"
#include "ndb/file_format.h"
#include "ndb/identity.h"
#include "ndb/loader_io.h"
#include "ndb/records.h"
#include "ndb/store.h"
#include "platform/message_box.h"

namespace {

// The tag takes columns 1 to 14 of the first line; the table's base year is read from column 16
// onwards.
constexpr std::string_view kMagic = "@VKTMAGVARv1_0";
// Years of change applied when the table is loaded without a date.
constexpr float kMagicYears = 6.0f;
constexpr size_t kLineLength = 78;

void Report(const std::string& text, const char* caption) {
  XEQMessageBox(text.c_str(), caption, MB_OK | MB_ICONINFORMATION);
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Columns first..last (1-based) of a line, trimmed.
std::string_view Columns(std::string_view line, size_t first, size_t last) {
  // A line that ends before the first column gives an empty field; substr would throw for a start
  // beyond the end. A line that ends inside the field gives what is there.
  if (line.size() < first) return {};
  return Trim(line.substr(first - 1, last - first + 1));
}

// from_chars accepts no plus sign, so one is removed first. The whole field must be a number:
// "12x" fails, although *v may already hold 12, so callers must not use the value after false.
bool ParseInt(std::string_view s, int* v) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  const auto r = std::from_chars(s.data(), s.data() + s.size(), *v);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}
bool ParseFloat(std::string_view s, float* v) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  const auto r = std::from_chars(s.data(), s.data() + s.size(), *v);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Uses the same month / 12 + day / 365 sum as NDBloadMagVarForDate, in UTC: 1 July 2020 gives
// about 2020.586.
double TodayAsYear() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  gmtime_r(&now, &t);
  return (t.tm_year + 1900) + (t.tm_mon + 1) / 12.0 + t.tm_mday / 365.0;
}

// A table's lines are printable text.
bool PlainText(std::string_view line) {
  for (const char c : line) {
    const auto b = static_cast<unsigned char>(c);
    if ((b < 0x20 && b != '\t') || b >= 0x7f) return false;
  }
  return true;
}

// years < 0: the years from the table's base year to `date`.
void Load(const char* file, double date) {
  NdbStore& s = NdbDatabase;
  // The old grid goes first, so a failed allocation leaves none and queries return 0.
  s.magVar.reset();
  auto grid = std::unique_ptr<NdbMagVarGrid>(new (std::nothrow) NdbMagVarGrid);
  if (!grid) {
    Report("ERROR: Unable to allocate MAGVAR Lat memory", kNdbCaptionError);
    return;
  }
  for (auto& row : grid->rows) {
    // The parentheses zero the row, so a cell that the table does not mention reads as 0.
    row.reset(new (std::nothrow) float[NdbMagVarGrid::kColumns]());
    if (!row) {
      Report("ERROR: Unable to allocate MAGVAR Lon memory", kNdbCaptionError);
      return;
    }
  }
  // Installed before the file is opened: when opening fails, a grid of zeros remains.
  s.magVar = std::move(grid);
  NdbFile f;
  const NdbFile::OpenResult opened = f.Open(NdbJoinPath(s.currentDir, file ? file : ""));
  if (f.ReportWrongFile(opened)) return;
  if (opened != NdbFile::kOpened) {
    Report("Error: Unable to open magvar file [" + f.Path() + "]", kNdbCaptionError);
    return;
  }
  std::string_view l;
  float years = 0;
  bool first = true;
  NdbFile::LineResult next;
  while ((next = f.Next(&l, kLineLength)) != NdbFile::kEnd) {
    if (first && (next == NdbFile::kBad || !PlainText(l))) {
      // Not a table of another year but no table at all: nothing of it is taken.
      Report(TextFormat(kNdbMsgNotMagVar, f.Path().c_str()), kNdbCaptionError);
      return;
    }
    if (l.size() > kLineLength) l = l.substr(0, kLineLength);
    if (first) {
      first = false;
      if (l.substr(0, kMagic.size()) == kMagic) {
        years = kMagicYears;
        if (date >= 0) {
          int base = 0;
          // With a base year of 2010 and a date of 2015.5 the change is applied for 5.5 years. An
          // unreadable base year applies none.
          years = ParseInt(Columns(l, 16, l.size()), &base) ? static_cast<float>(date - base) : 0.0f;
        }
        continue;
      }
      // Without the tag, years stays 0 and the cells are taken without their yearly change.
      Report("Magnetic variation table is out of date\n loading anyway", kNdbCaptionWarning);
      continue;  // line 1 is never a cell
    }
    int lon = 0, lat = 0;
    float variation = 0, change = 0;
    // Lines whose position or variation does not parse are passed over without a message, as blank
    // lines are.
    if (!ParseInt(Columns(l, 1, 9), &lon) || !ParseInt(Columns(l, 10, 17), &lat) ||
        !ParseFloat(Columns(l, 18, 25), &variation))
      continue;
    // Reset explicitly because a failed parse may have written part of a number.
    if (!ParseFloat(Columns(l, 28, 34), &change)) change = 0;
    // Cells are 2 degrees apart: latitude 46 gives row 68 and longitude 10 gives column 95.
    const int r = (lat + 90) / 2;
    const int c = (lon + 180) / 2;
    // The degrees are tested as well as the indices, because integer division rounds toward zero:
    // latitude -91 would give row 0, not a negative row.
    if (lat < -90 || lon < -180 || r < 0 || c < 0 || r >= static_cast<int>(NdbMagVarGrid::kRows) ||
        c >= static_cast<int>(NdbMagVarGrid::kColumns))
      continue;
    // A variation of 3.0 with a change of 0.1 over 6 years is stored as 3.6.
    s.magVar->rows[r][c] = variation + change * years;
  }
}

// Copies the bytes because the offsets used, such as 9 and 25, are not aligned for a float.
float ReadFloat(const void* record, size_t offset) {
  float v;
  std::memcpy(&v, static_cast<const uint8_t*>(record) + offset, sizeof v);
  return v;
}

}  // namespace

void NDBloadMagVar(const char* file) { Load(file, -1.0); }

void NDBloadMagVarForDate(const char* file, int year, int month, int day) {
  double date = year + month / 12.0 + day / 365.0;
  // An impossible date is replaced by today's. Both are positive, so Load counts from the base
  // year and not by its fixed number of years.
  if (year < 1900 || year > 2020 || month < 1 || month > 12 || day < 1 || day > 31) date = TodayAsYear();
  Load(file, date);
}

namespace {

// Variation difference into -180 .. 180: near the magnetic poles neighbouring
// cells lie either side of 180 degrees.
float Turn(float from, float to) {
  // From 179 to -179 the difference is -358, which becomes a turn of 2 degrees.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

}  // namespace

float NDBmagVar(float lat, float lon) {
  const NdbMagVarGrid* g = NdbDatabase.magVar.get();
  // The ranges are written as negated tests so that NaN, which fails every comparison, also gives
  // 0.
  if (lat == -999.0f || lon == -999.0f || !(lat >= -90.0f && lat <= 90.0f) ||
      !(lon >= -180.0f && lon <= 180.0f) || !g)
    return 0.0f;
  const float y = lat + 90.0f;
  const float x = lon + 180.0f;
  // The pole row and the 180th meridian are the grid's last row and column:
  // a point on them takes their values.
  const int i = std::min(static_cast<int>(y / 2.0f) + 1, static_cast<int>(NdbMagVarGrid::kRows) - 1);
  const int j = std::min(static_cast<int>(x / 2.0f) + 1, static_cast<int>(NdbMagVarGrid::kColumns) - 1);
  const float a = g->rows[i][j];
  // The other corners as turns from the first, so that the interpolation goes
  // the short way round.
  const float b = a + Turn(a, g->rows[i][j - 1]);
  const float c = a + Turn(a, g->rows[i - 1][j]);
  const float d = a + Turn(a, g->rows[i - 1][j - 1]);
  // The share of the lower row, i - 1. At latitude 47, y is 137 and i is 69, so t is 0.5; on row i
  // itself it is 0.
  const float t = (2.0f * i - y) / 2.0f;
  const float e = a + (c - a) * t;
  const float f = b + (d - b) * t;
  // The same for longitude, as the share of column j - 1.
  const float u = (2.0f * j - x) / 2.0f;
  const float v = e + (f - e) * u;
  // Adding turns to the first corner can leave the range, so the result is brought back above -180
  // and up to 180: 181 becomes -179.
  return v > 180.0f ? v - 360.0f : (v <= -180.0f ? v + 360.0f : v);
}

float NDBrecordMagVar(const void* record, char kind) {
  if (!record) return kNdbNoMagVar;
  // Stays 0 for kinds without a variation of their own. The others are byte offsets into the
  // record and must follow its layout.
  size_t offset = 0;
  switch (kind) {
    case 'A':
    case 'E':
      offset = 25;
      break;
    case 'B':
      offset = 35;
      break;
    case 'D':
      offset = 48;
      break;
    case 'I':
      offset = 55;
      break;
    case 'K':
      offset = 41;
      break;
    default:
      break;
  }
  if (offset) {
    const float own = ReadFloat(record, offset);
    // A record marked as having no value falls through to the grid.
    if (own != kNdbNoValue) return own;
  }
  // Latitude and longitude are read at bytes 9 and 13 whatever the kind, so the record must begin
  // with the common head.
  return NDBmagVar(ReadFloat(record, 9), ReadFloat(record, 13));
}
