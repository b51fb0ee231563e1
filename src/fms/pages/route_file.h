#pragma once
// Saved route files as text: the three forms, their tags and separators, the
// reader that checks every token and field of a file before anything of it
// is kept, and the writers. Plain code on strings: the file store
// (saved_routes.cpp) reads and writes the files, and the fuzz target feeds
// the reader directly. The form is docs/formats/saved-routes.md.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ndb/records.h"

// File names: the pattern the list takes, new files' names, their limits.
constexpr const char* kRouteFileExtension = ".rte";
constexpr const char* kRouteFileNewFormat = "route%03d.rte";  // n = 0, 1, 2 ...
constexpr int kRouteFileNumberLimit = 1000;                   // n below it
constexpr size_t kRouteFileNameMax = 12;                      // characters of a listed file's name
// The form tags (first token of a file).
constexpr const char* kRouteFormTagCompany = "TRVROUTE2";  // the form that loads
constexpr const char* kRouteFormTagPosition = "TRVPOINTS2";
constexpr const char* kRouteFormTagOld = "TRVROUTE1";
// Fields of the company-route form's tokens, and a field without a value.
constexpr char kRouteFileSeparator = ',';
constexpr const char* kRouteFileNoValue = "_";
// Limits of what a file may hold.
constexpr size_t kRouteFileMaxBytes = 64 * 1024;
constexpr int kRouteFileMaxElements = 200;   // elements (company form) or points (position form)
constexpr size_t kRouteNameMax = 10;         // characters of a route name
constexpr size_t kRouteAirportMax = 5;       // characters of an origin or destination identifier
constexpr size_t kRouteRegionMax = 2;        // characters of a region code
constexpr size_t kRouteElementIdentMax = 7;  // characters of an element's identifiers
constexpr size_t kRouteTokenMax = 64;        // characters of any token

enum class RouteFileForm { kNone, kCompany, kPosition, kOld };

// One end of a route in the position and old forms.
struct RouteFileEnd {
  std::string ident;       // "" none
  std::string region;      // company form only
  char kind = '\0';        // position form only
  float latitude = -999;   // deg, position form only
  float longitude = -999;  // deg
};

// What a file holds, in the staging copy the reader fills.
struct RouteFileContents {
  RouteFileForm form = RouteFileForm::kNone;
  std::string formTag;
  std::string name;
  RouteFileEnd origin;
  RouteFileEnd destination;
  std::vector<NdbRouteElement> elements;  // company form
  int pointCount = 0;                     // position form
};

enum class RouteFileParse {
  kOk,
  kNotRouteFile,  // the first token is no form tag: not one of ours
  kDamaged,       // a form tag, then something the form does not allow
};

// Reads a whole file's text. On kOk *out holds it; otherwise *out is
// unchanged and *problem (kDamaged) says what is wrong.
RouteFileParse ParseRouteFile(std::string_view text, RouteFileContents* out, std::string* problem);

// Whether a name can be a saved route's name: 1-10 printable characters
// without a blank, the separator, a comma or the no-value mark.
bool RouteNameSavable(std::string_view name);

// The company-route form of a route: name, its ends (identifier and region),
// its elements in route order.
std::string WriteCompanyRouteFile(const std::string& name, const RouteFileEnd& origin,
                                  const RouteFileEnd& destination,
                                  const std::vector<NdbRouteElement>& elements);

// A point of the position form: identifier, region ("" for a pilot
// waypoint), position.
struct RouteFilePoint {
  std::string ident;
  std::string region;
  float latitude;   // deg
  float longitude;  // deg
};
// The position form: name, the origin when it has one (kind set), the
// destination when both have one, then the points.
std::string WritePositionRouteFile(const std::string& name, const RouteFileEnd& origin,
                                   const RouteFileEnd& destination,
                                   const std::vector<RouteFilePoint>& points);

// An element of a route file: kind letter and its two identifiers with the
// second's kind letter ('\0' and "" for none).
NdbRouteElement RouteFileElement(char kind, std::string_view ident1, char kind2, std::string_view ident2);
