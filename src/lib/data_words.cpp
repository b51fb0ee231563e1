/*
 * Builds decimal words from frequency words, combines booleans that carry a status, and splits
 * seconds into degrees, minutes and seconds. And and XorAssign go through WorseStatus, so one
 * failed or no-data word spoils the result. Or and Xor go through ValidWins, where one normal word
 * is enough.
 */
#include "lib/data_words.h"

#include <cmath>
#include <initializer_list>

CDWBCD::CDWBCD(const CDWFREQADF& f) : CDWBCD() {
  // Digits 0, 3, 5, 0 with the half flag give 350500 Hz.
  SetValue(f.d[0] * 1000000 + f.d[1] * 100000 + f.d[2] * 10000 + f.d[3] * 1000 + (f.half ? 500 : 0));
  // SetValue does not touch the status, which would otherwise stay at the default constructor's
  // failure.
  ssm = f.ssm;
}

CDWBCD::CDWBCD(const CDWFREQVHF& f) : CDWBCD() {
  SetValue(100000000 + f.d[0] * 10000000 + f.d[1] * 1000000 + f.d[2] * 100000 + (f.half ? 50000 : 0));
  ssm = f.ssm;
}

namespace {

// The ladder of the worse status: failure, then no data, then test.
bool WorseStatus(const CDWBOOL& l, const CDWBOOL& r, CDWBOOL* out) {
  for (DW_SSM s : {SSM_FW, SSM_NCD}) {
    if (l.ssm == s || r.ssm == s) {
      *out = CDWBOOL(false, s);
      return true;
    }
  }
  // Functional test is left to the caller, and *out is unchanged.
  return false;
}

// A word in normal operation wins; without one the result is false with the
// best status either word has.
CDWBOOL ValidWins(const CDWBOOL& l, const CDWBOOL& r, bool both) {
  const bool ln = l.ssm == SSM_NO;
  const bool rn = r.ssm == SSM_NO;
  if (ln && rn) return CDWBOOL(both, SSM_NO);
  if (ln) return CDWBOOL(l.value != 0, SSM_NO);
  if (rn) return CDWBOOL(r.value != 0, SSM_NO);
  for (DW_SSM s : {SSM_FT, SSM_NCD})
    if (l.ssm == s || r.ssm == s) return CDWBOOL(false, s);
  return CDWBOOL(false, SSM_FW);
}

}  // namespace

CDWBOOL CDWBOOL::And(const CDWBOOL& r) const {
  CDWBOOL out(false, SSM_FW);
  if (WorseStatus(*this, r, &out)) return out;
  const bool v = value != 0 && r.value != 0;
  return CDWBOOL(v, ssm == SSM_FT || r.ssm == SSM_FT ? SSM_FT : SSM_NO);
}

CDWBOOL CDWBOOL::Or(const CDWBOOL& r) const { return ValidWins(*this, r, value != 0 || r.value != 0); }

CDWBOOL CDWBOOL::Xor(const CDWBOOL& r) const { return ValidWins(*this, r, (value != 0) != (r.value != 0)); }

CDWBOOL& CDWBOOL::XorAssign(const CDWBOOL& r) {
  CDWBOOL out(false, SSM_FW);
  if (!WorseStatus(*this, r, &out)) {
    // Unlike Xor, a normal word paired with a failed one has already ended as false with failure.
    out = ssm == SSM_FT || r.ssm == SSM_FT ? CDWBOOL(false, SSM_FT)
                                           : CDWBOOL((value != 0) != (r.value != 0), SSM_NO);
  }
  return *this = out;
}

namespace {
// Bounded to the 16-bit range (NaN gives 0).
int16_t Field16(double v) {
  if (!(v == v)) return 0;
  // Bounding precedes the cast because converting an out-of-range double is undefined.
  return static_cast<int16_t>(v > 32767.0 ? 32767.0 : (v < -32768.0 ? -32768.0 : v));
}
}  // namespace

void CDWDMS::SetSeconds(double total) {
  // A total of 3725.9 gives 1, 2 and 5; the fraction is dropped.
  degrees = Field16(std::floor(total / 3600.0));
  minutes = Field16(std::floor(std::fmod(total, 3600.0) / 60.0));
  seconds = Field16(std::trunc(std::fmod(total, 60.0)));
}
