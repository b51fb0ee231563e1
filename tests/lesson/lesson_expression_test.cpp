// Trigger and value expressions: precedence, operands of both contexts and
// the errors, hostile input included.
#include "lesson/lesson_expression.h"

#include <gtest/gtest.h>

#include "exec/fixed_text.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_test_files.h"

namespace {

// Checks the expression evaluator in two contexts that share one fixture: trigger_ resolves
// letters through a callback into values_, while value_ resolves names through the parameters of
// lesson_. Each test evaluates texts and compares the returned error, which is empty on success,
// with the number or text written out. value_ keeps a pointer to lesson_, so the lesson is freed
// only in the destructor.
class LessonExpression : public LessonTest {
 protected:
  LessonExpression() {
    NewLesson(&lesson_);
    QLPE_LessonParam* params = LessonPtr(lesson_.params);
    TextCopy(params[0].name, "SPEED"), TextCopy(params[0].value, "250");
    TextCopy(params[1].name, "NAME"), TextCopy(params[1].value, "cd"), params[1].type = 1;
    lesson_.paramCount = 2;
    // Valid indices are 0 to 26, so the callback's special case for 26 is the last one; AB, index
    // 27, must be refused.
    trigger_.componentCount = 27;
    trigger_.component = [this](int32_t i) { return i < 3 ? values_[i] : i == 26 ? 1.0 : 0.0; };
    value_.valueContext = true;
    value_.lesson = &lesson_;
  }
  ~LessonExpression() override { QLPE_LessonFree(&lesson_); }

  QLPE_Lesson lesson_{};
  double values_[3] = {1, 1, 0};  // A, B, C
  LessonExpressionContext trigger_, value_;
};

// & and | share one precedence and group from the left: with A=1, B=1, C=0, A|B&C is (1|1)&0 = 0,
// where a tighter & would give 1.
TEST_F(LessonExpression, OperatorsBindAsWrittenAndLeftToRight) {
  struct Case {
    const char* text;
    double value;
  } const cases[] = {
      {"A|B&C", 0},  {"A&B|C", 1}, {"2+3*4", 14},  {"(2+3)*4", 20},
      {"-5", -5},    {"!C", 1},    {"!A", 0},      {"1", 1},
      {"BA", 1},     {"8/2/2", 2}, {"2*!C*A", 2},  {" ( A & ( B | C ) )", 1},
      {"10-2-3", 5}, {"-2*3", -6}, {"A&&B||C", 1}, {"A || B && C", 0},
  };
  for (const Case& c : cases) {
    // No case expects -99, so a result left unwritten fails the comparison.
    double v = -99;
    EXPECT_EQ(QLPE_Evaluate(c.text, trigger_, &v), "") << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
  // BA and AA name the same component: BA counts as 1*26+0.
  EXPECT_EQ(QLPE_TrigCompIndex("BA"), 26);
  EXPECT_EQ(QLPE_TrigCompIndex("AA"), 26);
  EXPECT_EQ(QLPE_TrigCompLetters(26), "AA");
  // Going back to letters, every full 26 becomes a leading A: 53 = 2*26+1 gives AA, then B.
  EXPECT_EQ(QLPE_TrigCompLetters(53), "AAB");
  EXPECT_EQ(QLPE_TrigCompIndex(nullptr), -1);
}

TEST_F(LessonExpression, ValuesReadParametersTextsAndNumbers) {
  double n = 0;
  std::string t;
  EXPECT_EQ(QLPE_Evaluate("\"ab\"+\"cd\"", value_, &n, &t), "");
  EXPECT_EQ(t, "abcd");
  EXPECT_EQ(QLPE_Evaluate("\"ab\" + NAME", value_, &n, &t), "");
  EXPECT_EQ(t, "abcd");
  EXPECT_EQ(QLPE_Evaluate("\"a b+c\"", value_, &n, &t), "");  // quotes keep blanks and operators
  EXPECT_EQ(t, "a b+c");
  EXPECT_EQ(QLPE_Evaluate("\"a&&b||c\"", value_, &n, &t), "");  // doubled only outside quotes
  EXPECT_EQ(t, "a&&b||c");
  EXPECT_EQ(QLPE_Evaluate("SPEED*2+0.5", value_, &n, &t), "");
  EXPECT_EQ(n, 500.5);
  // t still held the previous text, so a numeric result has to clear it.
  EXPECT_EQ(t, "");
}

TEST_F(LessonExpression, ErrorsNameTheFault) {
  const std::string longText(10000, 'A');
  const std::string deep = std::string(200, '(') + "1" + std::string(200, ')');
  struct Case {
    const LessonExpressionContext* context;
    std::string text;
    const char* error;
  } const cases[] = {
      {&trigger_, "B!A", kExprNotOperator},  {&trigger_, "A&|B", kExprTwoOperands},
      {&trigger_, "A*+B", kExprTwoOperands}, {&trigger_, "(A)B", kExprTwoOperands},
      {&value_, "1/0", kExprDivision},       {&value_, "12x", "12x is not a number"},
      {&value_, "\"ab", kExprQuotes},        {&trigger_, "12x", "12x is not a number"},
      {&trigger_, "AB", kExprBadIndex},  // index 27 of 27
      {&trigger_, "a", kExprBadIndex},       {&trigger_, "UNKNOWN", kExprBadIndex},
      {&trigger_, "(A&B", kExprParentheses}, {&trigger_, "A&B)", kExprParentheses},
      {&trigger_, "A&", kExprMissing},       {&trigger_, "", kExprMissing},
      {&trigger_, "()", kExprMissing},       {&trigger_, longText, kExprTooLong},
      {&trigger_, deep, kExprTooDeep},
  };
  for (const Case& c : cases) {
    // Starts nonzero to show that a failed evaluation resets the number to 0.
    double n = 7;
    EXPECT_EQ(QLPE_Evaluate(c.text.c_str(), *c.context, &n), c.error) << c.text.substr(0, 20);
    EXPECT_EQ(n, 0) << c.text.substr(0, 20);
  }
}

}  // namespace
