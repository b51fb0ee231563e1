// Avionics data words: sentinels, status rules, conversions, frequency digits
// and the logic of boolean words.
#include "lib/data_words.h"

#include <gtest/gtest.h>

namespace {

constexpr double kFail = -999.0, kNcd = -888.0, kTest = -777.0;

// Writes both fields directly instead of going through Set, which stores 0 for a true value under
// a failure status. The logic table below needs words that are true and failed at once.
CDWBOOL Word(bool v, DW_SSM s) {
  CDWBOOL w;
  w.value = v ? 1 : 0;
  w.ssm = s;
  return w;
}

TEST(DataWordDouble, SentinelsAndStatusTests) {
  // A word that was never set reads as no data, so it must not pass as valid.
  CDWDOUBLE w;
  EXPECT_TRUE(w.IsNoData());
  EXPECT_FALSE(w.IsValid());
  const struct {
    double raw;
    DW_SSM status;
    double value;
  } cases[] = {{-888.0, SSM_NCD, 0}, {-999.0, SSM_FW, 0}, {-777.0, SSM_FT, 0}, {12.5, SSM_NO, 12.5}};
  for (const auto& c : cases) {
    // The same word is reused for each case, so every Set has to replace both the status and the
    // value the case before left behind.
    EXPECT_EQ(w.Set(c.raw, kFail, kNcd, kTest), c.status) << c.raw;
    EXPECT_EQ(+w.value, c.value);
  }
  // A no-data sentinel equal to the failure one reads as no data.
  EXPECT_EQ(w.Set(-1.0, -1.0, -1.0, kTest), SSM_NCD);
  w.InitZero();
  EXPECT_TRUE(w.IsFailed());
  EXPECT_EQ(w.GetValue(), 0.0);
  w.Set(7.0, kFail, kNcd, kTest);
  EXPECT_EQ(w.GetValue(), 7.0);
  w.SetFT();
  EXPECT_EQ(w.GetValue(), 0.0);  // a test value reads as 0
  w.SetSpare();
  EXPECT_TRUE(w.IsSpare());
  EXPECT_FALSE(w.IsFT());
}

TEST(DataWordDouble, ConversionsAndComparisons) {
  CDWDOUBLE d;
  d.SetNO();
  d = 12.75;  // a plain double keeps its whole part, the status stays
  EXPECT_EQ(+d.value, 12.0);
  EXPECT_TRUE(d.IsNO());
  d = 2.5f;
  EXPECT_EQ(+d.value, 2.5);
  // With hundreds set, the value loses its fraction first and is then multiplied by 100: 3.7
  // becomes 3, then 300. The source status comes along.
  CDWDOUBLE100 h{};
  h.value = 3.7;
  h.hundreds = 1;
  h.ssm = SSM_FT;
  d = h;
  EXPECT_EQ(+d.value, 300.0);
  EXPECT_TRUE(d.IsFT());
  CDWDOUBLEX<2> x{};
  // Truncation goes toward zero, so -4.9 gives -4 and not -5.
  x.value = -4.9;
  x.ssm = SSM_NO;
  d = x;
  EXPECT_EQ(+d.value, -4.0);
  CDWINT i{};
  i.value = 42;
  i.ssm = SSM_NO;
  d = i;
  EXPECT_TRUE(d == i);
  EXPECT_TRUE(d == 42);
  EXPECT_TRUE(d == 42.0);
  d.SetFT();
  EXPECT_FALSE(d == 42.0);  // plain numbers compare only in normal operation
  EXPECT_TRUE(d != 42);
  EXPECT_FALSE(d == i);  // statuses differ
  CDWPOSITION p{}, q{};
  p.latitude.InitZero();
  p.longitude.InitZero();
  q = p;
  EXPECT_TRUE(p == q);
  q.longitude.SetNO();
  EXPECT_TRUE(p != q);
}

TEST(DataWordInt, SentinelsAndPlainComparisons) {
  CDWINT w{};
  EXPECT_EQ(w.Set(-999, kFail, kNcd, kTest), SSM_FW);
  EXPECT_EQ(w.GetRaw(), 0);
  EXPECT_EQ(w.Set(15, kFail, kNcd, kTest), SSM_NO);
  EXPECT_TRUE(w == 15);
  // Functional test masks the number in GetValue and in plain comparisons only. GetRaw still finds
  // the stored 15.
  w.SetFT();
  EXPECT_FALSE(w == 15);  // equal values, but in functional test
  EXPECT_EQ(w.GetValue(), 0);
  EXPECT_EQ(w.GetRaw(), 15);
  // GetValue answered 0 in functional test, so the word returns to normal operation before the
  // converted number is read.
  w.SetNO();
  w = -7.9;
  EXPECT_EQ(w.GetValue16(), -7);
  CDWDOUBLE100 h{};
  h.value = 2.9;
  h.hundreds = 1;
  h.ssm = SSM_NCD;
  w = h;
  // 2.9 is cut to 2 and scaled to 200. It is read raw because the status copied with it is NCD.
  EXPECT_EQ(w.GetRaw(), 200);
  EXPECT_TRUE(w.IsNCD());
  w = 1e12;  // out of range: bounded, not undefined
  EXPECT_EQ(w.GetRaw(), INT32_MAX);
}

TEST(DataWordBcd, DigitsSentinelsAndFrequencies) {
  CDWBCD b;
  EXPECT_TRUE(b.IsFW());
  EXPECT_EQ(b.Set(123456789, kFail, kNcd, kTest), SSM_NO);
  // Index 0 holds the most significant digit, so 123456789 fills the array with 1 to 9 in order.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(+b.digits[i], i + 1);
  EXPECT_EQ(b.Set(0, kFail, kNcd, kTest), SSM_FW);  // 0 or less: failure, digits kept
  EXPECT_EQ(+b.digits[0], 1);
  EXPECT_EQ(+b.value, 123456789);
  CDWFREQVHF vhf{};
  // The VHF word leaves out its leading 1, and half adds a 5 after the last digit: 1, then 1 3 4,
  // then 5, padded with zeros to nine digits.
  vhf.d[0] = 1, vhf.d[1] = 3, vhf.d[2] = 4, vhf.half = 1, vhf.ssm = SSM_NO;
  CDWBCD v(vhf);
  EXPECT_EQ(+v.value, 113450000);
  const int16_t vhfDigits[9] = {1, 1, 3, 4, 5, 0, 0, 0, 0};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(+v.digits[i], vhfDigits[i]);
  EXPECT_TRUE(v == vhf);
  CDWFREQADF adf{};
  // No leading 1 is added here: 1 2 3 4 and the half digit 5, followed by two zeros, give 1234500.
  adf.d[0] = 1, adf.d[1] = 2, adf.d[2] = 3, adf.d[3] = 4, adf.half = 1, adf.ssm = SSM_NCD;
  CDWBCD a(adf);
  EXPECT_EQ(+a.value, 1234500);
  EXPECT_TRUE(a.IsNCD());
  EXPECT_TRUE(v != adf);
  CDWFREQ6 six{};
  // The six digits follow an added leading 1 and are padded with two zeros: 1, 123456, 00.
  const uint8_t d6[6] = {1, 2, 3, 4, 5, 6};
  for (int i = 0; i < 6; ++i) six.d[i] = d6[i];
  six.ssm = SSM_NO;
  EXPECT_EQ(+CDWBCD(six).value, 112345600);
}

TEST(DataWordBool, LogicBetweenWords) {
  // And takes the worse status, in the order FW, NCD, FT, NO, while Or and Xor take the better
  // one. In these rows Or and Xor count an operand as true only in NO: true in NCD with true in FT
  // gives false with status FT.
  const struct {
    CDWBOOL l, r;
    bool andV;
    DW_SSM andS;
    bool orV;
    DW_SSM orS;
    bool xorV;
    DW_SSM xorS;
  } cases[] = {
      {Word(true, SSM_NO), Word(true, SSM_FT), true, SSM_FT, true, SSM_NO, true, SSM_NO},
      {Word(true, SSM_NO), Word(true, SSM_FW), false, SSM_FW, true, SSM_NO, true, SSM_NO},
      {Word(true, SSM_NO), Word(false, SSM_NO), false, SSM_NO, true, SSM_NO, true, SSM_NO},
      {Word(true, SSM_NCD), Word(true, SSM_FT), false, SSM_NCD, false, SSM_FT, false, SSM_FT},
      {Word(true, SSM_NCD), Word(true, SSM_FW), false, SSM_FW, false, SSM_NCD, false, SSM_NCD},
      {Word(true, SSM_FW), Word(true, SSM_FW), false, SSM_FW, false, SSM_FW, false, SSM_FW},
  };
  for (const auto& c : cases) {
    const CDWBOOL a = c.l.And(c.r), o = c.l.Or(c.r), x = c.l.Xor(c.r);
    EXPECT_EQ(a.value != 0, c.andV);
    EXPECT_EQ(+a.ssm, c.andS);
    EXPECT_EQ(o.value != 0, c.orV);
    EXPECT_EQ(+o.ssm, c.orS);
    EXPECT_EQ(x.value != 0, c.xorV);
    EXPECT_EQ(+x.ssm, c.xorS);
    CDWBOOL l = c.l;
    l.AndAssign(c.r);
    EXPECT_TRUE(l == a);
  }
  // XorAssign follows the ladder of And.
  CDWBOOL l = Word(true, SSM_NO);
  // The assigning form takes the worse status, FT, and value 0, whereas Xor in the first row of
  // the table kept NO.
  l.XorAssign(Word(false, SSM_FT));
  EXPECT_TRUE(l.IsFT());
  EXPECT_EQ(+l.value, 0);
  l = Word(true, SSM_NO);
  l.XorAssign(Word(false, SSM_NO));
  EXPECT_TRUE(l.IsTrue());
  // Unlike Or between words, AnyTrue also accepts a true operand in functional test. One in NCD
  // does not count.
  EXPECT_TRUE(Word(false, SSM_NO).AnyTrue(Word(true, SSM_FT)));
  EXPECT_FALSE(Word(true, SSM_NCD).AnyTrue(Word(false, SSM_NO)));
}

TEST(DataWordBool, PlainBoolsAndSetting) {
  CDWBOOL w;
  EXPECT_TRUE(w.IsNCD());
  w.Set(true, SSM_FW);
  EXPECT_EQ(+w.value, 0);  // the value counts only in NO or FT
  w.Set(true, SSM_FT);
  EXPECT_TRUE(w.IsTrue());
  EXPECT_TRUE(w == true);
  EXPECT_TRUE(w.Or(false).IsTrue());
  CDWBOOL failed = Word(true, SSM_FW);
  EXPECT_FALSE(failed == true);
  EXPECT_TRUE(failed != true);
  EXPECT_EQ(+failed.Or(true).value, 0);  // not usable: false, status kept
  EXPECT_TRUE(failed.Or(true).IsFW());
  // The plain bool counts by itself here, even though Or with the same argument stays false on a
  // failed word.
  EXPECT_TRUE(failed.AnyTrue(true));
  CDWBOOL n = Word(true, SSM_NO);
  EXPECT_FALSE(n.Xor(true).IsTrue());
  n.AndAssign(false);
  EXPECT_FALSE(n.IsTrue());
  n = true;
  EXPECT_TRUE(n.IsTrue());
}

TEST(DataWordDms, SplitsSeconds) {
  CDWDMS d{};
  // The fraction is dropped and 3723 splits into 1 * 3600 + 2 * 60 + 3.
  d.SetSeconds(3723.9);
  EXPECT_EQ(+d.degrees, 1);
  EXPECT_EQ(+d.minutes, 2);
  EXPECT_EQ(+d.seconds, 3);
  d.SetSeconds(-61.5);
  EXPECT_EQ(+d.degrees, -1);
  EXPECT_EQ(+d.minutes, -2);
  EXPECT_EQ(+d.seconds, -1);
  CDWDMS e = d;
  EXPECT_TRUE(e == d);
  e.Set(1, 2, 3);
  EXPECT_TRUE(e != d);
}

}  // namespace
