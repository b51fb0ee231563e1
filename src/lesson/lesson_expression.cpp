/*
 * Evaluates an expression by splitting it into tokens and parsing them by recursive descent: Expr
 * handles the loosely binding operators, Term "*" and "/", Factor "!", parentheses and single
 * operands, and Operand looks up what a name or literal is worth. Values are computed while
 * parsing, with no tree in between. The first error is kept in m_error, and the loops test it to
 * stop.
 */
#include "lesson/lesson_expression.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "lesson/lesson_heap.h"

namespace {

// strchr also finds the terminating zero of its list, hence the second test.
bool IsOperator(char c) { return std::strchr("!&|+-*/()", c) != nullptr && c != '\0'; }

struct Token {
  char op = 0;  // 0: an operand
  std::string operand;
};

// A text carries the number 0, so it counts as 0 wherever a number is needed: 5 + "ab" is 5.
struct Value {
  double number = 0;
  std::string text;
  bool isText = false;
};

Value Number(double n) { return Value{n, {}, false}; }

// Blanks outside double quotes dropped; operators split the rest.
std::vector<Token> Tokens(std::string_view text) {
  std::vector<Token> tokens;
  std::string operand;
  bool inOperand = false, quoted = false;
  auto flush = [&] {
    if (inOperand) tokens.push_back({0, operand});
    operand.clear();
    inOperand = false;
  };
  // Blanks are skipped before this is updated, so "& &" is read as "&&" too. It is reset after a
  // pair, so "&&&" gives two operators and fails in the parser.
  char previous = 0;
  for (char c : text) {
    if (c == '"') quoted = !quoted;
    // Dropping a blank does not end an operand: "1 2" is read as 12.
    if (!quoted && c != '"' && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) continue;
    // "&&" and "||" (as the editor's hint writes them) are "&" and "|".
    const bool doubled = !quoted && (c == '&' || c == '|') && previous == c;
    previous = quoted ? 0 : c;
    if (doubled) {
      previous = 0;
      continue;
    }
    if (!quoted && c != '"' && IsOperator(c)) {
      flush();
      tokens.push_back({c, {}});
    } else {
      // Quotes stay in the operand, since Operand tells a text by them; an operator inside quotes
      // also lands here, so "a+b" in quotes is one token.
      operand += c;
      inOperand = true;
    }
  }
  flush();
  return tokens;
}

// Accepts a number only if it fills the whole string. With trailing characters it returns false,
// but out already holds the leading number.
bool ParseNumber(const std::string& s, double* out) {
  const char* end = s.data() + s.size();
  const auto [ptr, ec] = std::from_chars(s.data(), end, *out);
  return ec == std::errc() && ptr == end;
}

class Parser {
 public:
  // The context is kept by reference and must outlive the parser.
  Parser(std::vector<Token> tokens, const LessonExpressionContext& context)
      : m_tokens(std::move(tokens)), m_context(context) {}

  bool Run(Value* out) {
    *out = Expr();
    if (m_error.empty() && m_pos < m_tokens.size()) m_error = kExprParentheses;  // a ")" too many
    return m_error.empty();
  }
  std::string m_error;

 private:
  // The end of the tokens and an operand both give 0, so callers that must tell them apart ask
  // AtEnd as well.
  char Peek() const { return m_pos < m_tokens.size() ? m_tokens[m_pos].op : '\0'; }
  bool AtEnd() const { return m_pos >= m_tokens.size(); }
  bool Fail(const std::string& error) {
    if (m_error.empty()) m_error = error;
    return false;
  }
  // What may follow a binary operator: an operand, "(" or "!".
  bool OperandFollows() {
    if (AtEnd() || Peek() == ')') return Fail(kExprMissing);
    // A sign may open a level but not follow an operator: "2*-3" is refused, "2*(-3)" is accepted.
    if (Peek() != 0 && Peek() != '(' && Peek() != '!') return Fail(kExprTwoOperands);
    return true;
  }

  Value Expr() {
    Value v;
    const char sign = Peek();
    if (sign == '+' || sign == '-') {
      ++m_pos;
      if (!OperandFollows()) return v;
      // The sign applies to the whole first term and to nothing after it: -2*3+10 is -6+10 = 4.
      v = Term();
      if (sign == '-') v = Number(-v.number);
    } else if (sign == '&' || sign == '|' || sign == '*' || sign == '/' || AtEnd() || sign == ')') {
      Fail(kExprMissing);
      return v;
    } else {
      v = Term();
    }
    // Since these operators share one level, 1|0+2 is (1|0)+2 = 3, not 1.
    while (m_error.empty()) {
      const char op = Peek();
      if (op != '&' && op != '|' && op != '+' && op != '-') break;
      ++m_pos;
      if (!OperandFollows()) break;
      const Value r = Term();
      if (!m_error.empty()) break;
      if (op == '&') {
        v = Number(v.number != 0 && r.number != 0 ? 1 : 0);
      } else if (op == '|') {
        // Two texts are joined; any other mix is added as numbers.
        v = Number(v.number != 0 || r.number != 0 ? 1 : 0);
      } else if (op == '+' && v.isText && r.isText) {
        v.text += r.text;
      } else {
        v = Number(op == '+' ? v.number + r.number : v.number - r.number);
      }
    }
    return v;
  }

  Value Term() {
    Value v = Factor();
    while (m_error.empty()) {
      const char op = Peek();
      if (op != '*' && op != '/') break;
      ++m_pos;
      if (!OperandFollows()) break;
      const Value r = Factor();
      if (!m_error.empty()) break;
      if (op == '/' && r.number == 0) {
        Fail(kExprDivision);
        break;
      }
      v = Number(op == '*' ? v.number * r.number : v.number / r.number);
    }
    return v;
  }

  Value Factor() {
    Value v;
    const char op = Peek();
    if (op == '!') {
      // "!" negates the term that follows it.
      ++m_pos;
      if (!OperandFollows()) return v;
      // Takes a whole term, not one factor: !A*B is !(A*B), so A = 1 and B = 0 give 1.
      v = Term();
      return Number(v.number == 0 ? 1 : 0);
    }
    if (op == '(') {
      ++m_pos;
      // Each "(" recurses through Expr, Term and Factor, so the limit bounds the call stack; 64
      // levels pass, the 65th is refused.
      if (++m_depth > kExpressionMaxDepth) {
        Fail(kExprTooDeep);
        return v;
      }
      v = Expr();
      --m_depth;
      if (!m_error.empty()) return v;
      if (Peek() != ')') {
        Fail(kExprParentheses);
        return v;
      }
      ++m_pos;
    } else if (op == 0 && !AtEnd()) {
      v = Operand(m_tokens[m_pos++].operand);
    } else {
      Fail(kExprMissing);
      return v;
    }
    // After an operand: an operator, ")" or the end.
    if (m_error.empty()) {
      if (Peek() == '!') Fail(kExprNotOperator);
      if (Peek() == '(' || (Peek() == 0 && !AtEnd())) Fail(kExprTwoOperands);
    }
    return v;
  }

  Value NotNumber(const std::string& s) {
    char text[300];
    // 255 characters of the operand and the message fit in the buffer together.
    std::snprintf(text, sizeof text, kExprNotNumber, s.substr(0, 255).c_str());
    Fail(text);
    return {};
  }

  Value Operand(const std::string& s) {
    Value v;
    if (m_context.valueContext) {
      // Parameters are looked up first, so one named like a number hides that number.
      if (const QLPE_LessonParam* p = FindParam(s)) {
        const std::string value(p->value, strnlen(p->value, sizeof p->value));
        const int32_t type = p->type;
        if (type == 1) return Value{0, value, true};
        double n = 0;
        // The result is ignored on purpose of leniency: a value of "12x" counts as 12, and one
        // with no leading number as 0.
        ParseNumber(value, &n);
        return Number(n);
      }
      if (s[0] == '"') {
        // Refuses a lone quote, an unclosed text and characters after the closing quote.
        if (s.size() < 2 || s.back() != '"') {
          Fail(kExprQuotes);
          return v;
        }
        return Value{0, s.substr(1, s.size() - 2), true};
      }
      double n = 0;
      if (!ParseNumber(s, &n)) return NotNumber(s);
      return Number(n);
    }
    // A trigger: a number is its value, upper-case letters name a component.
    if ((s[0] >= '0' && s[0] <= '9') || s[0] == '.') {
      double n = 0;
      if (!ParseNumber(s, &n)) return NotNumber(s);
      return Number(n);
    }
    // A name with any other character gets index -1 and ends in the same error as a component that
    // does not exist.
    const bool letters = std::all_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    const int32_t index = letters ? QLPE_TrigCompIndex(s.c_str()) : -1;
    if (index < 0 || index >= m_context.componentCount) {
      Fail(kExprBadIndex);
      return v;
    }
    return Number(m_context.component ? m_context.component(index) : 0.0);
  }

  const QLPE_LessonParam* FindParam(const std::string& name) const {
    const QLPE_Lesson* lesson = m_context.lesson;
    const QLPE_LessonParam* params = lesson ? LessonPtr(lesson->params) : nullptr;
    if (!params) return nullptr;
    const int32_t stored = lesson->paramCount;
    const int32_t count = std::clamp(stored, 0, kLessonMaxParams);
    // Names match by exact case and the first match wins. strnlen keeps the comparison inside a
    // field that has no terminating zero.
    for (int32_t i = 0; i < count; ++i)
      if (std::string_view(params[i].name, strnlen(params[i].name, sizeof params[i].name)) == name)
        return &params[i];
    return nullptr;
  }

  std::vector<Token> m_tokens;
  const LessonExpressionContext& m_context;
  size_t m_pos = 0;
  int m_depth = 0;
};

}  // namespace

std::string QLPE_Evaluate(const char* expression, const LessonExpressionContext& context, double* number,
                          std::string* text) {
  const std::string_view source(expression ? expression : "");
  // Cleared before anything can fail, so after an error the caller reads 0 and an empty text,
  // never an old result.
  if (number) *number = 0;
  if (text) text->clear();
  if (source.size() > kExpressionMaxLength) return kExprTooLong;
  Parser parser(Tokens(source), context);
  Value v;
  if (!parser.Run(&v)) return parser.m_error;
  if (number) *number = v.number;
  if (text && v.isText) *text = v.text;
  return {};
}

std::string QLPE_TrigCompLetters(int32_t index) {
  if (index < 0) return {};
  // Index 27 is one "A" for 27 / 26 and then the letter 27 % 26 = 1, so "AB".
  return std::string(static_cast<size_t>(index / 26), 'A') + static_cast<char>('A' + index % 26);
}

int32_t QLPE_TrigCompIndex(const char* name) {
  if (!name || !name[0]) return -1;
  const size_t length = std::strlen(name);
  const char last = name[length - 1];
  if (last < 'A' || last > 'Z' || length > 1000) return -1;
  // "AB" gives 1 * 26 + 1 = 27. The letters before the last count by number only, so "QB" is 27 as
  // well.
  return static_cast<int32_t>((length - 1) * 26 + static_cast<size_t>(last - 'A'));
}
