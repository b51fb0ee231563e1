#pragma once
// The expressions of Trigger and Monitor events and of lesson values.
//
// "*" and "/" bind tighter than "&", "|", "+" and "-", which share one level
// and apply from left to right; parentheses group; "!" negates what follows
// it, and a "+" or "-" that opens a level keeps or negates it. In a trigger
// an operand is a number or a component's name (upper-case letters); in a
// value it is a lesson parameter's name, a text in double quotes or a number.
#include <cstdint>
#include <functional>
#include <string>

#include "lesson/lesson_records.h"

constexpr size_t kExpressionMaxLength = 4999;
constexpr int kExpressionMaxDepth = 64;

struct LessonExpressionContext {
  bool valueContext = false;
  const QLPE_Lesson* lesson = nullptr;  // the parameters of a value
  int32_t componentCount = 0;
  // 1.0 when the component's test holds, else 0.0.
  std::function<double(int32_t index)> component;
};

// The value of the expression in number (and text when given room); an
// error text, or empty on success.
std::string QLPE_Evaluate(const char* expression, const LessonExpressionContext& context, double* number,
                          std::string* text = nullptr);

// Component names: 0 "A" .. 25 "Z", 26 "AA" .. 51 "AZ", 52 "AAA" ...
std::string QLPE_TrigCompLetters(int32_t index);
// The index of a name read by its length and last letter; -1 for no name.
int32_t QLPE_TrigCompIndex(const char* name);

constexpr const char* kExprNotOperator = "Improper use of ! operator";
constexpr const char* kExprTwoOperands = "Two operands in a row";
constexpr const char* kExprDivision = "Division by zero";
constexpr const char* kExprQuotes = "The string literals should have double qoutes around them";
constexpr const char* kExprNotNumber = "%s is not a number";
constexpr const char* kExprBadIndex = "Not allowed index occurred in the trigger";
constexpr const char* kExprParentheses = "The parentheses of the expression do not match";
constexpr const char* kExprMissing = "An operand is missing in the expression";
constexpr const char* kExprTooLong = "The expression is longer than 4999 characters";
constexpr const char* kExprTooDeep = "The expression nests more than 64 parentheses deep";
