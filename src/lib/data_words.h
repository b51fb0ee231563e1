#pragma once
// Avionics data words: a value followed by its 16-bit status DW_SSM, which
// tells the receiver whether the value may be used. Packed value classes,
// copied field by field. A producer sets a word from a raw number in which
// agreed sentinels stand for the non-normal states.
#include <cmath>
#include <cstdint>

using DW_SSM = int16_t;
constexpr DW_SSM SSM_FW = 0;     // failure warning
constexpr DW_SSM SSM_NCD = 1;    // no computed data
constexpr DW_SSM SSM_FT = 2;     // functional test
constexpr DW_SSM SSM_NO = 3;     // normal operation
constexpr DW_SSM SSM_SPARE = 4;  // spare status: settable and testable, used by no state

#pragma pack(push, 1)

// The five status setters and tests of every word; Word holds the field ssm.
template <typename Word>
struct DwStatusOps {
  void SetFW() { Self().ssm = SSM_FW; }
  void SetNCD() { Self().ssm = SSM_NCD; }
  void SetFT() { Self().ssm = SSM_FT; }
  void SetNO() { Self().ssm = SSM_NO; }
  void SetSpare() { Self().ssm = SSM_SPARE; }
  bool IsFW() const { return Self().ssm == SSM_FW; }
  bool IsNCD() const { return Self().ssm == SSM_NCD; }
  bool IsFT() const { return Self().ssm == SSM_FT; }
  bool IsNO() const { return Self().ssm == SSM_NO; }
  bool IsSpare() const { return Self().ssm == SSM_SPARE; }

 private:
  Word& Self() { return static_cast<Word&>(*this); }
  const Word& Self() const { return static_cast<const Word&>(*this); }
};

// Status from a raw value: the failure, no-data and test sentinels give their
// status, anything else normal operation.
inline DW_SSM DwStatusFromRaw(double raw, double failure, double noData, double test) {
  if (raw == failure) return SSM_FW;
  if (raw == noData) return SSM_NCD;
  if (raw == test) return SSM_FT;
  return SSM_NO;
}

// Integer and double words with an extra field of Extra bytes (1 to 6)
// between value and status, and the double word whose flag counts the value
// a hundred times.
template <int Extra>
struct CDWINTX : DwStatusOps<CDWINTX<Extra>> {
  static_assert(Extra >= 1 && Extra <= 6);
  int32_t value;
  uint8_t extra[Extra];
  DW_SSM ssm;
  double Number() const { return value; }
};
template <int Extra>
struct CDWDOUBLEX : DwStatusOps<CDWDOUBLEX<Extra>> {
  static_assert(Extra >= 1 && Extra <= 6);
  double value;
  uint8_t extra[Extra];
  DW_SSM ssm;
  double Number() const { return value; }
};
struct CDWDOUBLE100 : DwStatusOps<CDWDOUBLE100> {
  double value;
  uint8_t hundreds;  // set: the value counts a hundred times
  DW_SSM ssm;
  double Number() const { return hundreds ? value * 100.0 : value; }
  // Whole part, times 100 when flagged: what a conversion to another word keeps.
  double Whole() const { return std::trunc(value) * (hundreds ? 100.0 : 1.0); }
};

class CDWINT;

class CDWDOUBLE : public DwStatusOps<CDWDOUBLE> {
 public:
  CDWDOUBLE() : ssm(SSM_NCD) {}
  ~CDWDOUBLE() {}
  CDWDOUBLE(const CDWDOUBLE&) = default;
  CDWDOUBLE& operator=(const CDWDOUBLE&) = default;
  void InitZero() {
    value = 0.0;
    ssm = SSM_FW;
  }
  DW_SSM Set(double raw, double failure, double noData, double test) {
    // No-data is tested first here.
    if (raw == noData) {
      value = 0.0;
      ssm = SSM_NCD;
    } else {
      ssm = DwStatusFromRaw(raw, failure, noData, test);
      value = ssm == SSM_NO ? raw : 0.0;
    }
    return ssm;
  }
  bool IsFailed() const { return IsFW(); }
  bool IsNoData() const { return IsNCD(); }
  bool IsValid() const { return IsNO(); }
  double GetValue() const { return ssm == SSM_NO ? value : 0.0; }

  CDWDOUBLE& operator=(const CDWINT& w);
  template <int N>
  CDWDOUBLE& operator=(const CDWINTX<N>& w) {
    return Assign(w.value, w.ssm);
  }
  template <int N>
  CDWDOUBLE& operator=(const CDWDOUBLEX<N>& w) {
    return Assign(std::trunc(w.value), w.ssm);
  }
  CDWDOUBLE& operator=(const CDWDOUBLE100& w) { return Assign(w.Whole(), w.ssm); }
  CDWDOUBLE& operator=(double v) {
    value = std::trunc(v);
    return *this;
  }
  CDWDOUBLE& operator=(float v) {
    value = v;
    return *this;
  }
  CDWDOUBLE& operator=(int32_t v) {
    value = v;
    return *this;
  }
  CDWDOUBLE& operator=(int16_t v) {
    value = v;
    return *this;
  }

  bool operator==(const CDWDOUBLE& w) const { return ssm == w.ssm && value == w.value; }
  bool operator==(const CDWINT& w) const;
  template <int N>
  bool operator==(const CDWINTX<N>& w) const {
    return ssm == w.ssm && value == w.Number();
  }
  template <int N>
  bool operator==(const CDWDOUBLEX<N>& w) const {
    return ssm == w.ssm && value == w.Number();
  }
  bool operator==(const CDWDOUBLE100& w) const { return ssm == w.ssm && value == w.Number(); }
  // With a plain number: equal only in normal operation.
  bool operator==(double v) const { return ssm == SSM_NO && value == v; }
  bool operator==(float v) const { return *this == static_cast<double>(v); }
  bool operator==(int32_t v) const { return *this == static_cast<double>(v); }
  bool operator==(int16_t v) const { return *this == static_cast<double>(v); }
  template <typename T>
  bool operator!=(const T& other) const {
    return !(*this == other);
  }

  int Snap();
  double Number() const { return value; }

  double value;
  DW_SSM ssm;

 private:
  CDWDOUBLE& Assign(double v, DW_SSM s) {
    value = v;
    ssm = s;
    return *this;
  }
};

class CDWINT : public DwStatusOps<CDWINT> {
 public:
  DW_SSM Set(int32_t raw, double failure, double noData, double test) {
    ssm = DwStatusFromRaw(raw, failure, noData, test);
    value = ssm == SSM_NO ? raw : 0;
    return ssm;
  }
  void SetValue(int32_t v) { value = v; }
  int32_t GetRaw() const { return value; }
  int32_t GetValue() const { return ssm == SSM_NO ? value : 0; }
  int16_t GetValue16() const { return static_cast<int16_t>(GetValue()); }

  CDWINT& operator=(const CDWDOUBLE& w) { return Assign(Truncate(w.value), w.ssm); }
  template <int N>
  CDWINT& operator=(const CDWINTX<N>& w) {
    return Assign(w.value, w.ssm);
  }
  template <int N>
  CDWINT& operator=(const CDWDOUBLEX<N>& w) {
    return Assign(Truncate(w.value), w.ssm);
  }
  CDWINT& operator=(const CDWDOUBLE100& w) {
    return Assign(Truncate(w.value) * (w.hundreds ? 100 : 1), w.ssm);
  }
  CDWINT& operator=(double v) {
    value = Truncate(v);
    return *this;
  }
  CDWINT& operator=(float v) {
    value = Truncate(v);
    return *this;
  }
  CDWINT& operator=(int32_t v) {
    value = v;
    return *this;
  }
  CDWINT& operator=(int16_t v) {
    value = v;
    return *this;
  }

  bool operator==(const CDWINT& w) const { return ssm == w.ssm && value == w.value; }
  bool operator==(const CDWDOUBLE& w) const { return ssm == w.ssm && value == w.value; }
  template <int N>
  bool operator==(const CDWINTX<N>& w) const {
    return ssm == w.ssm && value == w.value;
  }
  template <int N>
  bool operator==(const CDWDOUBLEX<N>& w) const {
    return ssm == w.ssm && value == w.Number();
  }
  bool operator==(const CDWDOUBLE100& w) const { return ssm == w.ssm && value == w.Number(); }
  bool operator==(double v) const { return ssm == SSM_NO && value == v; }
  bool operator==(float v) const { return *this == static_cast<double>(v); }
  bool operator==(int32_t v) const { return ssm == SSM_NO && value == v; }
  bool operator==(int16_t v) const { return *this == static_cast<int32_t>(v); }
  template <typename T>
  bool operator!=(const T& other) const {
    return !(*this == other);
  }

  double Number() const { return value; }

  int32_t value;
  DW_SSM ssm;

 private:
  // Toward zero, bounded to the 32-bit range (NaN gives 0).
  static int32_t Truncate(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
  }
  CDWINT& Assign(int32_t v, DW_SSM s) {
    value = v;
    ssm = s;
    return *this;
  }
};

inline CDWDOUBLE& CDWDOUBLE::operator=(const CDWINT& w) { return Assign(w.value, w.ssm); }
inline bool CDWDOUBLE::operator==(const CDWINT& w) const { return ssm == w.ssm && value == w.value; }

// Frequency words: decimal digits of a radio frequency and their status.
struct CDWFREQADF : DwStatusOps<CDWFREQADF> {  // kHz: thousands, hundreds, tens, units; half-kHz flag
  uint8_t d[4];
  uint8_t half;
  DW_SSM ssm;
};
struct CDWFREQVHF : DwStatusOps<CDWFREQVHF> {  // MHz: tens, units, tenths; 0.05 MHz flag
  uint8_t d[3];
  uint8_t half;
  DW_SSM ssm;
};
template <int Digits>
struct CDWFREQDIGITS : DwStatusOps<CDWFREQDIGITS<Digits>> {  // leading 1, then the digits from 10^7 down
  static_assert(Digits >= 4 && Digits <= 6);
  uint8_t d[Digits];
  DW_SSM ssm;
};
using CDWFREQ4 = CDWFREQDIGITS<4>;
using CDWFREQ5 = CDWFREQDIGITS<5>;
using CDWFREQ6 = CDWFREQDIGITS<6>;

// A 32-bit value with its nine decimal digits (10^8 first).
class CDWBCD : public DwStatusOps<CDWBCD> {
 public:
  CDWBCD() : value(0), ssm(SSM_FW), digits{} {}
  explicit CDWBCD(const CDWFREQADF& f);
  explicit CDWBCD(const CDWFREQVHF& f);
  template <int N>
  explicit CDWBCD(const CDWFREQDIGITS<N>& f) : CDWBCD() {
    int32_t v = 100000000;
    int32_t place = 10000000;
    for (int i = 0; i < N; ++i, place /= 10) v += f.d[i] * place;
    SetValue(v);
    ssm = f.ssm;
  }
  // Failure, no-data and test sentinels, and a value of 0 or less (failure),
  // keep value and digits.
  DW_SSM Set(int32_t raw, double failure, double noData, double test) {
    ssm = DwStatusFromRaw(raw, failure, noData, test);
    if (ssm == SSM_NO && raw <= 0) ssm = SSM_FW;
    if (ssm == SSM_NO) SetValue(raw);
    return ssm;
  }
  void SetValue(int32_t v) {
    value = v;
    SplitDigits();
  }
  void SplitDigits() {
    if (value <= 0) return;
    int32_t place = 100000000;
    for (int i = 0; i < 9; ++i, place /= 10) digits[i] = static_cast<int16_t>((value / place) % 10);
  }
  bool operator==(const CDWBCD& w) const { return ssm == w.ssm && value == w.value; }
  bool operator!=(const CDWBCD& w) const { return !(*this == w); }
  template <typename F>
  bool operator==(const F& f) const {
    return *this == CDWBCD(f);
  }
  template <typename F>
  bool operator!=(const F& f) const {
    return !(*this == f);
  }

  int32_t value;  // Hz for a frequency
  DW_SSM ssm;
  int16_t digits[9];
};

class CDWBOOL : public DwStatusOps<CDWBOOL> {
 public:
  CDWBOOL() : ssm(SSM_NCD) {}
  CDWBOOL(bool v, DW_SSM s) : value(v ? 1 : 0), ssm(s) {}
  // The value counts only in normal operation or functional test.
  void Set(bool v, DW_SSM s) {
    value = (s == SSM_NO || s == SSM_FT) && v ? 1 : 0;
    ssm = s;
  }
  void SetValue(bool v) { value = v ? 1 : 0; }
  CDWBOOL& operator=(bool v) {
    SetValue(v);
    return *this;
  }
  bool Usable() const { return ssm == SSM_NO || ssm == SSM_FT; }
  bool IsTrue() const { return value != 0 && Usable(); }

  bool operator==(const CDWBOOL& w) const { return ssm == w.ssm && (value != 0) == (w.value != 0); }
  bool operator!=(const CDWBOOL& w) const { return !(*this == w); }
  bool operator==(bool b) const { return Usable() && (value != 0) == b; }
  bool operator!=(bool b) const { return !(*this == b); }

  // Between words: And keeps the worse status; Or and Xor let a word in
  // normal operation win.
  CDWBOOL And(const CDWBOOL& r) const;
  CDWBOOL Or(const CDWBOOL& r) const;
  CDWBOOL Xor(const CDWBOOL& r) const;
  CDWBOOL& AndAssign(const CDWBOOL& r) { return *this = And(r); }
  CDWBOOL& OrAssign(const CDWBOOL& r) { return *this = Or(r); }
  CDWBOOL& XorAssign(const CDWBOOL& r);
  bool AnyTrue(const CDWBOOL& r) const { return IsTrue() || r.IsTrue(); }
  // With a plain bool: the word's value when usable (else false) combined
  // with b; the status stays.
  CDWBOOL And(bool b) const { return CDWBOOL(Usable() && ((value != 0) && b), ssm); }
  CDWBOOL Or(bool b) const { return CDWBOOL(Usable() && ((value != 0) || b), ssm); }
  CDWBOOL Xor(bool b) const { return CDWBOOL(Usable() && ((value != 0) != b), ssm); }
  CDWBOOL& AndAssign(bool b) { return *this = And(b); }
  CDWBOOL& OrAssign(bool b) { return *this = Or(b); }
  CDWBOOL& XorAssign(bool b) { return *this = Xor(b); }
  bool AnyTrue(bool b) const { return IsTrue() || b; }

  uint8_t value;  // 0 or 1
  DW_SSM ssm;
};

class CDWDMS : public DwStatusOps<CDWDMS> {
 public:
  void Set(int16_t d, int16_t m, int16_t s) {
    degrees = d;
    minutes = m;
    seconds = s;
  }
  void SetSeconds(double total);
  bool operator==(const CDWDMS& w) const {
    return ssm == w.ssm && degrees == w.degrees && minutes == w.minutes && seconds == w.seconds;
  }
  bool operator!=(const CDWDMS& w) const { return !(*this == w); }

  int16_t degrees;
  int16_t minutes;
  int16_t seconds;
  DW_SSM ssm;
};

// Words that carry only their status operations: a 16-bit value, or an
// uninterpreted value of Bytes bytes (3, 7 or 10).
struct CDWSHORT : DwStatusOps<CDWSHORT> {
  int16_t value;
  DW_SSM ssm;
};
template <int Bytes>
struct CDWBYTES : DwStatusOps<CDWBYTES<Bytes>> {
  uint8_t value[Bytes];
  DW_SSM ssm;
  void Set(const uint8_t (&v)[Bytes], DW_SSM s) {
    for (int i = 0; i < Bytes; ++i) value[i] = v[i];
    ssm = s;
  }
};

// A position as two double words; equal when both are equal.
struct CDWPOSITION {
  CDWDOUBLE latitude;   // deg
  CDWDOUBLE longitude;  // deg
  bool operator==(const CDWPOSITION& p) const { return latitude == p.latitude && longitude == p.longitude; }
  bool operator!=(const CDWPOSITION& p) const { return !(*this == p); }
};

#pragma pack(pop)

static_assert(sizeof(CDWBOOL) == 3);
static_assert(sizeof(CDWINT) == 6);
static_assert(sizeof(CDWDOUBLE) == 10);
static_assert(sizeof(CDWBCD) == 24);
static_assert(sizeof(CDWDMS) == 8);
static_assert(sizeof(CDWDOUBLE100) == 11);
static_assert(sizeof(CDWINTX<3>) == 9);
static_assert(sizeof(CDWPOSITION) == 20);
