// Saved route files as text: reading into a staging copy, and writing.
#include "fms/pages/route_file.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "exec/fixed_text.h"

namespace {

// Whitespace-separated tokens, each checked for length as it is taken.
class Tokens {
 public:
  // Only a view is kept, and the tokens handed out are views into the same text, so the text must
  // outlive both.
  explicit Tokens(std::string_view text) : text_(text) {}
  // False at the end of the text; *tooLong when the token is longer than allowed.
  bool Next(std::string_view* token, bool* tooLong) {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
    // Blanks after the last token count as the end, so a final newline is no extra token.
    if (at_ >= text_.size()) return false;
    const size_t start = at_;
    while (at_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
    *token = text_.substr(start, at_ - start);
    *tooLong = token->size() > kRouteTokenMax;
    // A token over the limit is still consumed and returned with true, so callers must test
    // tooLong themselves. It is not written at the end of the text, which is why they set it to
    // false first.
    return true;
  }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

// Empty fields are kept, so n separators always give n + 1 fields: "A,,B" gives three and an empty
// token gives one. The callers' field counts depend on this.
std::vector<std::string_view> Split(std::string_view token, char separator) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (;;) {
    const size_t at = token.find(separator, start);
    fields.push_back(token.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return fields;
}

// Blanks and control characters fail. Empty text passes, so callers test for it separately. The
// cast matters because isgraph is undefined for negative char values.
bool Printable(std::string_view s) {
  for (char c : s)
    if (!std::isgraph(static_cast<unsigned char>(c))) return false;
  return true;
}

// A field that names something: 1..max printable characters, or the
// no-value mark (then *value is empty).
bool NameField(std::string_view field, size_t max, std::string* value) {
  // The mark is compared before the length, so it is accepted whatever max is. A truly empty field
  // is refused; absence has to be written out.
  if (field == kRouteFileNoValue) {
    value->clear();
    return true;
  }
  if (field.empty() || field.size() > max || !Printable(field)) return false;
  value->assign(field);
  return true;
}

// A kind letter field: one letter, or the no-value mark ('\0').
bool KindField(std::string_view field, char* kind) {
  if (field == kRouteFileNoValue) {
    *kind = '\0';
    return true;
  }
  // Any single printable character passes, a digit as well as a letter.
  if (field.size() != 1 || !std::isgraph(static_cast<unsigned char>(field[0]))) return false;
  *kind = field[0];
  return true;
}

// Decimal whole numbers from min to max, both included. Eleven characters are enough for
// -2147483648.
bool IntegerField(std::string_view field, long min, long max, long* value) {
  if (field.empty() || field.size() > 11) return false;
  const std::string s(field);
  char* end = nullptr;
  // strtol reports overflow through errno and does not reset it, so an older error would otherwise
  // refuse a good number.
  errno = 0;
  const long v = std::strtol(s.c_str(), &end, 10);
  // The whole field must be used up: "12x" stops at the x and is refused.
  if (errno != 0 || *end != '\0' || !std::isdigit(static_cast<unsigned char>(s.back()))) return false;
  if (v < min || v > max) return false;
  *value = v;
  return true;
}

bool AngleField(std::string_view field, float limit, float* value) {
  if (field.empty() || field.size() > 20) return false;
  const std::string s(field);
  char* end = nullptr;
  const float v = std::strtof(s.c_str(), &end);
  // strtof accepts "nan" and "inf". A NaN would slip past the limit, since comparing it is false,
  // so the finite test is needed. The limit itself passes: 90 is a valid latitude.
  if (*end != '\0' || !std::isfinite(v) || std::fabs(v) > limit) return false;
  *value = v;
  return true;
}

// The contents are built up in r, apart from the caller's copy. A form method that returns false
// has put the reason in problem, and the parse ends there. ParseRouteFile fills the members by
// position, so their order matters.
struct Parser {
  Tokens tokens;
  std::string* problem;
  RouteFileContents r;

  // It always returns false, so a check can report and leave in one statement.
  bool Fail(const std::string& why) {
    *problem = why;
    return false;
  }
  // The next token; false (with the problem) at the end or for a long one.
  bool Take(std::string_view* token, const char* what) {
    bool tooLong = false;
    if (!tokens.Next(token, &tooLong)) return Fail(std::string("the file ends before ") + what);
    if (tooLong)
      return Fail(std::string(what) + " is longer than " + std::to_string(kRouteTokenMax) + " characters");
    return true;
  }
  // Success and failure are reversed against Take: here another token is the error.
  bool AtEnd() {
    std::string_view token;
    bool tooLong = false;
    if (tokens.Next(&token, &tooLong)) return Fail("the file goes on after its last element");
    return true;
  }

  // The no-value mark and unprintable characters are refused under the same message as a wrong
  // length.
  bool RouteName(std::string_view field) {
    if (field.empty() || field.size() > kRouteNameMax || !Printable(field) || field == kRouteFileNoValue)
      return Fail("the route name is empty or longer than " + std::to_string(kRouteNameMax) + " characters");
    r.name.assign(field);
    return true;
  }

  // Reads one header token and then exactly as many element tokens as its last field says. Too few
  // fail in Take, too many in AtEnd.
  bool Company() {
    std::string_view header;
    if (!Take(&header, "the route header")) return false;
    const std::vector<std::string_view> f = Split(header, kRouteFileSeparator);
    if (f.size() != 9) return Fail("the route header does not have 9 fields");
    if (!RouteName(f[0])) return false;
    long unused = 0;
    long count = 0;
    if (!NameField(f[1], kRouteAirportMax, &r.origin.ident) ||
        !NameField(f[2], kRouteRegionMax, &r.origin.region) ||
        !NameField(f[4], kRouteAirportMax, &r.destination.ident) ||
        !NameField(f[5], kRouteRegionMax, &r.destination.region))
      return Fail("an airport or region of the route header is too long");
    // Equal lower and upper bounds turn the range check into a test for one exact value; the
    // results are not used.
    if (!IntegerField(f[3], -1, -1, &unused) || !IntegerField(f[6], -1, -1, &unused) ||
        !IntegerField(f[7], 0, 0, &unused))
      return Fail("the route header's fixed fields are not -1, -1 and 0");
    // The count is bounded before the reserve below, so a wrong number in the file can't ask for a
    // huge allocation.
    if (!IntegerField(f[8], 0, kRouteFileMaxElements, &count))
      return Fail("the element count is not a number from 0 to " + std::to_string(kRouteFileMaxElements));
    r.elements.reserve(static_cast<size_t>(count));
    for (long i = 0; i < count; ++i) {
      std::string_view token;
      const std::string which = "element " + std::to_string(i + 1);
      if (!Take(&token, which.c_str())) return false;
      const std::vector<std::string_view> e = Split(token, kRouteFileSeparator);
      if (e.size() != 5) return Fail(which + " does not have 5 fields");
      // The file numbers elements from 0 and the messages from 1: the third element of route ABC
      // must start with ABC2 and is reported as element 3.
      if (e[0] != r.name + std::to_string(i))
        return Fail(which + " does not carry the route's name and number");
      char kind = 0;
      char kind2 = 0;
      std::string ident1;
      std::string ident2;
      if (!KindField(e[1], &kind) || !KindField(e[3], &kind2))
        return Fail(which + " has a kind that is not one letter");
      if (!NameField(e[2], kRouteElementIdentMax, &ident1) ||
          !NameField(e[4], kRouteElementIdentMax, &ident2))
        return Fail(which + " has an identifier longer than " + std::to_string(kRouteElementIdentMax) +
                    " characters");
      // Absent kinds and identifiers, empty at this point, are turned into the stored marks by
      // RouteFileElement.
      r.elements.push_back(RouteFileElement(kind, ident1, kind2, ident2));
    }
    return AtEnd();
  }

  // An end of the position form: identifier, kind letter, latitude, longitude.
  bool PositionEnd(std::string_view token, RouteFileEnd* end) {
    // A false result is no error in itself and sets no problem, because the token may still be a
    // point. The end may then be partly filled, so the caller must drop it.
    const std::vector<std::string_view> f = Split(token, ',');
    if (f.size() != 4) return false;
    return NameField(f[0], kRouteAirportMax, &end->ident) && !end->ident.empty() &&
           KindField(f[1], &end->kind) && AngleField(f[2], 90.0f, &end->latitude) &&
           AngleField(f[3], 180.0f, &end->longitude);
  }

  // Reads the name, then tokens until the text ends, so no count is needed and a route without
  // points is accepted.
  bool Position() {
    std::string_view token;
    if (!Take(&token, "the route name")) return false;
    if (!RouteName(token)) return false;
    // The origin and the destination come first when the route has them;
    // a point has three fields, or four with a region code.
    int index = 0;
    bool tooLong = false;
    while (tokens.Next(&token, &tooLong)) {
      if (tooLong) return Fail("a point is longer than " + std::to_string(kRouteTokenMax) + " characters");
      RouteFileEnd end;
      // Up to two leading tokens may be ends, the first being the origin. A token whose second
      // field is longer than one character and not the no-value mark fails as an end and is tried
      // as a point with a region.
      if (index < 2 && r.pointCount == 0 && PositionEnd(token, &end)) {
        (index == 0 ? r.origin : r.destination) = end;
        ++index;
        continue;
      }
      // Once a point has been seen, no later token is taken as an end, even one of the same shape.
      index = 2;
      const std::vector<std::string_view> f = Split(token, ',');
      std::string ident;
      std::string region;
      float latitude = 0;
      float longitude = 0;
      const size_t n = f.size();
      // The position is counted from the back, so it is fields 1 and 2 of three, or 2 and 3 of
      // four. The values are checked here but not kept; only the number of points is.
      if ((n != 3 && n != 4) || !NameField(f[0], kRouteElementIdentMax, &ident) || ident.empty() ||
          (n == 4 && !NameField(f[1], kRouteRegionMax, &region)) || !AngleField(f[n - 2], 90.0f, &latitude) ||
          !AngleField(f[n - 1], 180.0f, &longitude))
        return Fail("point " + std::to_string(r.pointCount + 1) + " is not an identifier with a position");
      // The count goes up before the test, so exactly kRouteFileMaxElements points pass and one
      // more fails.
      if (++r.pointCount > kRouteFileMaxElements)
        return Fail("the route has more than " + std::to_string(kRouteFileMaxElements) + " points");
    }
    return true;
  }

  // Three tokens and nothing after them. The airports may be the no-value mark, which leaves them
  // empty.
  bool Old() {
    std::string_view token;
    if (!Take(&token, "the route name") || !RouteName(token)) return false;
    if (!Take(&token, "the origin")) return false;
    if (!NameField(token, kRouteAirportMax, &r.origin.ident)) return Fail("the origin is too long");
    if (!Take(&token, "the destination")) return false;
    if (!NameField(token, kRouteAirportMax, &r.destination.ident)) return Fail("the destination is too long");
    return AtEnd();
  }
};

}  // namespace

// Text without a known form tag is kNotRouteFile and sets no problem; text that is too long, or
// that fails after its tag, is kDamaged with a reason. The caller's contents are replaced only on
// kOk, so a failed read leaves them as they were.
RouteFileParse ParseRouteFile(std::string_view text, RouteFileContents* out, std::string* problem) {
  std::string ignored;
  // The parser writes its reason without testing the pointer, so a null one is pointed at a local
  // string.
  if (!problem) problem = &ignored;
  if (text.size() > kRouteFileMaxBytes) {
    *problem = "the file is longer than " + std::to_string(kRouteFileMaxBytes) + " bytes";
    return RouteFileParse::kDamaged;
  }
  Parser p{Tokens(text), problem, {}};
  std::string_view tag;
  bool tooLong = false;
  if (!p.tokens.Next(&tag, &tooLong) || tooLong) return RouteFileParse::kNotRouteFile;
  bool ok = false;
  if (tag == kRouteFormTagCompany) {
    p.r.form = RouteFileForm::kCompany;
    ok = p.Company();
  } else if (tag == kRouteFormTagPosition) {
    p.r.form = RouteFileForm::kPosition;
    ok = p.Position();
  } else if (tag == kRouteFormTagOld) {
    p.r.form = RouteFileForm::kOld;
    ok = p.Old();
  } else {
    return RouteFileParse::kNotRouteFile;
  }
  if (!ok) return RouteFileParse::kDamaged;
  // The tag is a view into the caller's text, so it is copied into the contents before they are
  // handed over.
  p.r.formTag.assign(tag);
  *out = std::move(p.r);
  return RouteFileParse::kOk;
}

// The name has to survive as one token and one field in either form, so both separators are
// refused. The no-value mark is refused anywhere in the name, which is stricter than the reader,
// who refuses only a name equal to it.
bool RouteNameSavable(std::string_view name) {
  if (name.empty() || name.size() > kRouteNameMax || !Printable(name)) return false;
  return name.find(kRouteFileSeparator) == std::string_view::npos &&
         name.find(',') == std::string_view::npos && name.find(kRouteFileNoValue) == std::string_view::npos;
}

// An absent kind is stored as an underscore and an empty identifier as the no-value mark. Kind
// turns the underscore back into the mark when the route is written.
NdbRouteElement RouteFileElement(char kind, std::string_view ident1, char kind2, std::string_view ident2) {
  NdbRouteElement e{};
  e.kind = kind ? kind : '_';
  TextCopy(e.text1, std::string(ident1.empty() ? std::string_view(kRouteFileNoValue) : ident1));
  e.letter = kind2 ? kind2 : '_';
  TextCopy(e.text2, std::string(ident2.empty() ? std::string_view(kRouteFileNoValue) : ident2));
  return e;
}

namespace {

// The counterpart of NameField, which refuses an empty field but reads the mark as empty.
std::string Field(std::string_view value) { return value.empty() ? kRouteFileNoValue : std::string(value); }

template <size_t N>
std::string Field(const char (&text)[N]) {
  return Field(TextView(text));
}

// Zero and the underscore both mean no kind and are written alike.
std::string Kind(char c) { return c && c != '_' ? std::string(1, c) : kRouteFileNoValue; }

// Six decimals keep a latitude to about 0.1 m, and the longest angle in range, -180.000000, has 11
// characters, well within the 20 that AngleField accepts.
std::string Angle(float v) {
  char text[24];
  std::snprintf(text, sizeof text, "%.6f", static_cast<double>(v));
  return text;
}

}  // namespace

// The text follows the field order that Parser::Company checks, so the two must change together.
// The name is not checked here: one containing the separator would add a field and the file could
// not be read back.
std::string WriteCompanyRouteFile(const std::string& name, const RouteFileEnd& origin,
                                  const RouteFileEnd& destination,
                                  const std::vector<NdbRouteElement>& elements) {
  const char s = kRouteFileSeparator;
  std::string out = std::string(kRouteFormTagCompany) + "\n";
  out += name + s + Field(origin.ident) + s + Field(origin.region) + s + "-1" + s + Field(destination.ident) +
         s + Field(destination.region) + s + "-1" + s + "0" + s + std::to_string(elements.size()) + "\n";
  // The number after the name starts at 0, as the reader expects.
  for (size_t i = 0; i < elements.size(); ++i) {
    const NdbRouteElement& e = elements[i];
    out += name + std::to_string(i) + s + Kind(e.kind) + s + Field(e.text1) + s + Kind(e.letter) + s +
           Field(e.text2) + "\n";
  }
  return out;
}

std::string WritePositionRouteFile(const std::string& name, const RouteFileEnd& origin,
                                   const RouteFileEnd& destination,
                                   const std::vector<RouteFilePoint>& points) {
  std::string out = std::string(kRouteFormTagPosition) + "\n" + name + "\n";
  auto end = [](const RouteFileEnd& e) {
    return e.ident + "," + Kind(e.kind) + "," + Angle(e.latitude) + "," + Angle(e.longitude) + "\n";
  };
  // The reader takes the first end as the origin, so a destination written alone would come back
  // as the origin. It is therefore left out when there is no origin.
  if (!origin.ident.empty()) {
    out += end(origin);
    if (!destination.ident.empty()) out += end(destination);
  }
  for (const RouteFilePoint& p : points) {
    out += p.ident;
    // A missing region is left out altogether instead of being marked, which gives the three-field
    // point.
    if (!p.region.empty()) out += "," + p.region;
    out += "," + Angle(p.latitude) + "," + Angle(p.longitude) + "\n";
  }
  return out;
}
