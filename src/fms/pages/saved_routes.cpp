// The saved-route file store of the page manager: the list of the route
// folder's files, saving a route as a file, loading one back, deleting one.
// Every file is read whole through the program's opener, checked by the
// route-file reader, and kept only when all of it is sound.
#include "fms/pages/saved_routes.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "exec/confined_path.h"
#include "exec/file_write.h"
#include "exec/fixed_text.h"
#include "exec/main_window.h"
#include "exec/shell_settings.h"
#include "exec/whole_file.h"
#include "fms/csfmfmc.h"
#include "fms/fmc_texts.h"
#include "fms/page_manager.h"
#include "fms/pages/route_file.h"
#include "ndb/finders.h"
#include "ndb/store.h"
#include "platform/message_box.h"

namespace {

// A text longer than 511 characters is cut off. A format that uses only the first string is fine:
// surplus arguments are ignored.
std::string BoxText(const char* format, const std::string& a, const std::string& b) {
  char text[512];
  std::snprintf(text, sizeof text, format, a.c_str(), b.c_str());
  return text;
}

void Box(const char* format, const std::string& a, const std::string& b = std::string()) {
  XEQMessageBox(BoxText(format, a, b).c_str(), kFmcCaption, MB_OK | MB_ICONINFORMATION | MB_SYSTEMMODAL);
}

// The problems the last listing told: the list is built again at every FMC
// start and reset (both CDUs' pages, a power-up), and a file that stays as it
// was is told only the first time.
std::vector<std::string>& ListingProblems() {
  static std::vector<std::string> told;
  return told;
}

// Both "a" and "a/" joined with "b" give "a/b"; an empty folder gives the bare name. The test for
// empty comes first because back() may not be called on an empty string.
std::string Join(const std::string& folder, const std::string& name) {
  return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The text must be longer than the ending, so a file name that is nothing but the extension does
// not count.
bool EndsWith(const std::string& s, const char* end) {
  const size_t n = std::strlen(end);
  return s.size() > n && s.compare(s.size() - n, n, end) == 0;
}

// The names of the route files in the folder, in name order, so that the
// list does not depend on the order the system keeps them in.
std::vector<std::string> RouteFileNames(const std::string& folder) {
  std::vector<std::string> names;
  DIR* d = opendir(folder.c_str());
  if (!d) return names;
  // The name is copied at once because the next readdir may overwrite the entry. Names over the
  // length limit and those starting with a dot, which include the folder's own "." and "..", are
  // passed over. The extension must match in case too.
  while (const dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name.size() <= kRouteFileNameMax && name[0] != '.' && EndsWith(name, kRouteFileExtension))
      names.push_back(name);
  }
  closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

// Reads and checks one route file; false (after a box) when it cannot be
// read or is damaged, and quietly for a file that is no route file. With
// problems set the box's text goes there instead.
bool ReadRouteFile(const std::string& folder, const std::string& name, RouteFileContents* out, bool* ours,
                   std::vector<std::string>* problems = nullptr) {
  *ours = false;
  const std::string path = Join(folder, name);
  // One place decides where a problem goes: a listing collects the texts to compare them with
  // those told before, while a single load shows its box at once.
  const auto tell = [&](const char* format, const std::string& why) {
    if (problems) {
      problems->push_back(BoxText(format, path, why));
    } else {
      Box(format, path, why);
    }
  };
  std::string text;
  const WholeFileResult r = ReadWholeFile(path, &text, kRouteFileMaxBytes, folder);
  if (r != WholeFileResult::kOk) {
    tell(kRouteFileUnreadableText, r == WholeFileResult::kTooLarge ? "it is longer than a route file can be"
                                   : r == WholeFileResult::kOutsideFolder ? "it leads out of the route folder"
                                                                          : WholeFileProblem(r));
    return false;
  }
  std::string problem;
  // A damaged file still sets ours, as it was recognised as a route file; one of another sort
  // leaves it false and adds no text. Both return false, so only ours tells them apart.
  switch (ParseRouteFile(text, out, &problem)) {
    case RouteFileParse::kOk:
      *ours = true;
      return true;
    case RouteFileParse::kNotRouteFile:
      return false;
    case RouteFileParse::kDamaged:
      *ours = true;
      tell(kRouteFileDamagedText, problem);
      return false;
  }
  return false;
}

// Turns an empty text into null, so that an airport without a region in the file is looked up with
// no region rather than an empty one.
const char* TextOrNone(const char* s) { return s && *s ? s : nullptr; }

// Taking the array by reference keeps its size known, which a plain pointer would lose.
template <size_t N>
std::string Ident(const char (&text)[N]) {
  return std::string(TextView(text));
}

}  // namespace

// The user's folder wins; next comes the default folder beside the program. When the program's
// folder is unknown the default name stays relative, and so depends on the working directory.
std::string SavedRouteFolder() {
  if (UserPaths.routes[0]) return UserPaths.routes;
  const char* exe = ExeFolder();
  return exe && *exe ? Join(exe, kDefaultRouteFolder) : std::string(kDefaultRouteFolder);
}

// Rebuilds the list from the files on disk. Entries can move, so an index taken before this call
// may stand for another file after it.
void CPAGEMGR::ListSavedRoutes(const std::string& folder) {
  // The list is rebuilt aside and takes the old one's place whole.
  SavedRouteEntry list[kSavedRouteMax] = {};
  int count = 0;
  // A folder that cannot be made is told but does not end the listing: if it cannot be opened
  // either, the names come back empty and so does the list.
  if (!folder.empty() && !MakeFolders(folder.c_str())) Box(kRouteFolderText, folder);
  std::vector<std::string> problems;
  // Names arrive sorted, so when there are more sound files than places, the ones kept are the
  // first by file name. Files that fail the check take no place.
  for (const std::string& name : RouteFileNames(folder)) {
    if (count >= kSavedRouteMax) break;
    RouteFileContents file;
    bool ours = false;
    if (!ReadRouteFile(folder, name, &file, &ours, &problems)) continue;
    SavedRouteEntry& e = list[count++];
    TextCopy(e.fileName, name);
    TextCopy(e.formTag, file.formTag);
    TextCopy(e.routeName, file.name);
    TextCopy(e.originIdent, file.origin.ident);
    TextCopy(e.destinationIdent, file.destination.ident);
    e.originKind = file.origin.kind;
    e.destinationKind = file.destination.kind;
    e.originLatitude = file.origin.latitude;
    e.originLongitude = file.origin.longitude;
    e.destinationLatitude = file.destination.latitude;
    e.destinationLongitude = file.destination.longitude;
  }
  // Routes of equal name keep their file name order because the sort is stable. Loading all
  // entries of one name in turn therefore ends with the same file every time.
  std::stable_sort(list, list + count, [](const SavedRouteEntry& a, const SavedRouteEntry& b) {
    return std::strcmp(a.routeName, b.routeName) < 0;
  });
  // The whole array is copied, not just count entries, so the places past the end are cleared of
  // the old list.
  std::copy(std::begin(list), std::end(list), std::begin(savedRoutes));
  savedRouteCount = count;
  std::vector<std::string>& told = ListingProblems();
  // A problem is known by its full text, path and reason included. The new problems then replace
  // the remembered ones, so a file that was mended and breaks again is told again.
  for (const std::string& text : problems) {
    if (std::find(told.begin(), told.end(), text) == told.end())
      XEQMessageBox(text.c_str(), kFmcCaption, MB_OK | MB_ICONINFORMATION | MB_SYSTEMMODAL);
  }
  told = std::move(problems);
}

// Gives the first entry of that name. A null name finds nothing, index may be null, and it is left
// untouched when nothing matches.
bool CPAGEMGR::FindSavedRoute(const char* name, int* index) const {
  for (int i = 0; name && i < savedRouteCount && i < kSavedRouteMax; ++i) {
    if (std::strcmp(savedRoutes[i].routeName, name) == 0) {
      if (index) *index = i;
      return true;
    }
  }
  return false;
}

// Null without a manager, a leg or a via. The cast is there only because SegmentLastLeg takes a
// leg that is not const.
const FlightPlanLeg* CPAGEMGR::AirwayExitLeg(const FlightPlanLeg* leg) const {
  if (!fmc || !leg || leg->via.IsNull()) return nullptr;
  return fmc->planManager.SegmentLastLeg(const_cast<FlightPlanLeg*>(leg));
}

namespace {

std::string NameOf(const NdbProcedure* p) { return p ? Ident(p->name) : std::string(); }
std::string NameOf(const NdbTransition* t) { return t ? Ident(t->name) : std::string(); }

// The test for a zero type is needed: strchr also finds the terminator, so a zero type would match
// every set.
bool TypeIn(const NdbTransition* t, const char* set) { return t && t->type && std::strchr(set, t->type); }

// The route's elements, one (or two) per route line.
std::vector<NdbRouteElement> RouteElements(const CPAGEMGR& mgr, const CFPLMGR& plans,
                                           const FlightPlan* plan) {
  // The walk begins at the leg after the head; SaveRoute passes the origin separately as the
  // file's from end.
  std::vector<NdbRouteElement> out;
  const FlightPlanLeg* line = plans.Next(plans.Head(plan));
  // The limit ends the walk even if the chain of legs should loop.
  for (size_t n = 0; line && line->kind != kLegEnd && n < kFplWalkLimit; ++n) {
    // A gap gives no element and is left by a single leg, while other lines are left by NextLine.
    if (line->kind == kLegGap) {
      line = plans.Next(line);
      continue;
    }
    const NdbRecord* fix = plans.FixOf(line);
    switch (line->viaKind) {
      case kViaDeparture: {
        const NdbProcedure* sid = NdbDatabase.Get(plan->departure);
        const NdbTransition* t = NdbDatabase.Get(plan->depEnrouteTransition);
        // With a transition of type 3 or 6 the line becomes two elements: the departure, naming
        // the transition as its end, and then the transition itself. Otherwise one element does.
        if (TypeIn(t, "36")) {
          out.push_back(RouteFileElement('k', NameOf(sid), 'D', NameOf(t)));
          out.push_back(RouteFileElement('e', NameOf(t), 0, ""));
        } else {
          out.push_back(RouteFileElement('k', NameOf(sid), 0, ""));
        }
        break;
      }
      case kViaArrival: {
        const NdbProcedure* star = NdbDatabase.Get(plan->arrival);
        const NdbTransition* t = NdbDatabase.Get(plan->arrivalEnrouteTransition);
        // The order is the reverse of a departure's: the transition is flown first, so its element
        // precedes the arrival's.
        if (TypeIn(t, "147")) {
          out.push_back(RouteFileElement('h', NameOf(t), 0, ""));
          out.push_back(RouteFileElement('g', NameOf(star), 'D', NameOf(t)));
        } else {
          out.push_back(RouteFileElement('g', NameOf(star), 0, ""));
        }
        break;
      }
      case kViaApproach:
        out.push_back(RouteFileElement('j', NameOf(NdbDatabase.Get(plan->approach)), 0, ""));
        break;
      case kViaAirway: {
        const auto* airway = reinterpret_cast<const NdbAirway*>(CFPLMGR::ViaOf(line));
        const FlightPlanLeg* exit = mgr.AirwayExitLeg(line);
        // A procedure that joins the airway at a fix of it takes that leg
        // over: the airway still leads to it.
        const FlightPlanLeg* after = plans.Next(exit);
        // If the airway's last leg ends at B but the next leg's fix C also lies on the airway, the
        // element is written to C. Gap and end legs are ruled out first, as neither carries the
        // route on.
        if (airway && after && after->kind != kLegGap && after->kind != kLegEnd &&
            plans.FixIndexOnVia(airway, 'R', plans.FixOf(after)))
          exit = after;
        const NdbRecord* exitFix = plans.FixOf(exit);
        // Without an airway record or an exit fix the case falls through, and the line is written
        // as a direct to its own fix.
        if (airway && exitFix) {
          out.push_back(RouteFileElement('a', Ident(airway->name), exit->fixKind, Ident(exitFix->ident)));
          break;
        }
        [[fallthrough]];
      }
      default:
        // Approach transition and missed approach lines, and lines without a fix, still add an
        // empty element, so the line keeps its place in the sequence.
        if (fix && line->viaKind != kViaApproachTransition && line->viaKind != kViaMissed)
          out.push_back(RouteFileElement('d', "", line->fixKind, Ident(fix->ident)));
        else
          out.push_back(RouteFileElement(0, "", 0, ""));
        break;
    }
    line = plans.NextLine(const_cast<FlightPlanLeg*>(line));
  }
  return out;
}

// For a leg with one of these fix kinds SaveRoute leaves the point's region empty, even when the
// fix record is an airport.
bool PilotKind(char kind) { return kind == 'L' || kind == 'K' || kind == '$' || kind == 'T'; }

}  // namespace

// Writes the plan in the form the option selects, over the target entry's file or into a new one,
// and rebuilds the list. True only when the file was written; without a manager, a plan or a
// folder it returns before anything is written.
bool CPAGEMGR::SaveRoute(const FlightPlan* plan) {
  if (!fmc || !plan) return false;
  const CFPLMGR& plans = fmc->planManager;
  const std::string folder = SavedRouteFolder();
  if (!MakeFolders(folder.c_str())) {
    Box(kRouteFolderText, folder);
    return false;
  }
  const std::string name = plans.RouteName(plan);
  const NdbAirport* origin = NdbDatabase.Get(plan->origin);
  const NdbAirport* destination = NdbDatabase.Get(plan->destination);
  RouteFileEnd from;
  RouteFileEnd to;
  if (origin) {
    from.ident = Ident(origin->ident);
    from.region = Ident(origin->region);
    from.kind = static_cast<char>(origin->kind);
    from.latitude = origin->latitude;
    from.longitude = origin->longitude;
  }
  if (destination) {
    to.ident = Ident(destination->ident);
    to.region = Ident(destination->region);
    to.kind = static_cast<char>(destination->kind);
    to.latitude = destination->latitude;
    to.longitude = destination->longitude;
  }
  std::string text;
  // The choice matters for loading: LoadSavedRoute accepts only the company form, so a position
  // file is listed but cannot be loaded back through it.
  if (fmc->options.RouteFileFormatOption()) {
    text = WriteCompanyRouteFile(name, from, to, RouteElements(*this, plans, plan));
  } else {
    std::vector<RouteFilePoint> points;
    const FlightPlanLeg* leg = plans.Head(plan);
    // Unlike RouteElements this walk includes the head and takes single legs rather than lines.
    // Only segment and direct legs with a fix become points; the others are skipped without ending
    // the walk.
    for (size_t n = 0; leg && leg->kind != kLegEnd && n < kFplWalkLimit; ++n, leg = plans.Next(leg)) {
      const NdbRecord* fix = plans.FixOf(leg);
      if ((leg->kind != kLegSegment && leg->kind != kLegDirect) || !fix) continue;
      RouteFilePoint p{Ident(fix->ident), "", fix->latitude, fix->longitude};
      // The cast to an airport record is valid only because the record's kind was tested first;
      // other points keep an empty region.
      if (!PilotKind(leg->fixKind) && fix->kind == kNdbAirport)
        p.region = Ident(reinterpret_cast<const NdbAirport*>(fix)->region);
      points.push_back(p);
    }
    if (!origin) to = RouteFileEnd{};
    text = WritePositionRouteFile(name, from, to, points);
  }

  bool written = false;
  // A target within the list means replacing that entry's file. Any other value, such as a
  // negative one, means a new file.
  if (savedRouteTarget >= 0 && savedRouteTarget < savedRouteCount) {
    const std::string path = Join(folder, savedRoutes[savedRouteTarget].fileName);
    const FileWriteResult r = WriteFileReplacing(path, text);
    if (r != FileWriteResult::kOk) Box(kRouteFileNotWrittenText, path, FileWriteProblem(r));
    written = r == FileWriteResult::kOk;
  } else {
    // The first number whose name neither the list nor the folder has: a
    // new file never takes the place of another.
    bool failed = false;
    // With number 0 in the list and 1 only in the folder, the file gets 2. A name already taken
    // moves on to the next number, but any other write error ends the search, as another number
    // would hardly help.
    for (int n = 0; n < kRouteFileNumberLimit && !written && !failed; ++n) {
      char file[32];
      std::snprintf(file, sizeof file, kRouteFileNewFormat, n);
      bool listed = false;
      for (int i = 0; i < savedRouteCount && i < kSavedRouteMax; ++i)
        listed = listed || std::strcmp(savedRoutes[i].fileName, file) == 0;
      if (listed) continue;
      const std::string path = Join(folder, file);
      const FileWriteResult r = WriteNewFile(path, text);
      // The folder may hold files the list left out, such as damaged ones, so the writer's own
      // answer decides whether a name is free.
      if (r == FileWriteResult::kExists) continue;
      if (r != FileWriteResult::kOk) {
        Box(kRouteFileNotWrittenText, path, FileWriteProblem(r));
        failed = true;
      } else {
        written = true;
      }
    }
    // Reached without a failure only when every number up to the limit is taken; a write error has
    // already had its box.
    if (!written && !failed) Box(kRouteFileNoNameText, folder);
  }
  // The list is rebuilt after a failed write as well, so it shows what the folder really holds.
  ListSavedRoutes(folder);
  return written;
}

// Reads the file afresh instead of relying on the list, as it may have changed since. Until the
// file and both airports have passed, page 15 is not touched, so a failure leaves an earlier load
// in place.
bool CPAGEMGR::LoadSavedRoute(const std::string& folder, int index) {
  CPAGE15* page = Find<CPAGE15>();
  if (!page || index < 0 || index >= savedRouteCount || index >= kSavedRouteMax) return false;
  const SavedRouteEntry& entry = savedRoutes[index];
  RouteFileContents file;
  bool ours = false;
  if (!ReadRouteFile(folder, entry.fileName, &file, &ours) || file.form != RouteFileForm::kCompany)
    return false;
  const std::string path = Join(folder, entry.fileName);
  const NdbAirport* origin = nullptr;
  const NdbAirport* destination = nullptr;
  // Both ends go through the same steps: each pair joins an end of the file with the pointer its
  // airport goes to. An end without an ident is allowed and leaves that pointer null; an ident the
  // database lacks ends the load with a box.
  for (auto [end, airport] : {std::pair{&file.origin, &origin}, std::pair{&file.destination, &destination}}) {
    if (end->ident.empty()) continue;
    *airport = NDBfindAirport(end->ident.c_str(), TextOrNone(end->region.c_str()));
    if (!*airport) {
      Box(kRouteFileAirportText, path, end->ident);
      return false;
    }
  }
  // The whole file is sound: it replaces what an earlier load held.
  page->Release();
  TextCopy(page->loadedName, file.name);
  page->loadedOrigin = NdbDatabase.arena.RefOf(origin);
  page->loadedDestination = NdbDatabase.arena.RefOf(destination);
  // The elements are moved rather than copied; file is not used after this.
  page->loadedElements = std::move(file.elements);
  return true;
}

// An index outside the list deletes nothing, but the list is rebuilt all the same.
void CPAGEMGR::DeleteSavedRoute(int index) {
  const std::string folder = SavedRouteFolder();
  if (index >= 0 && index < savedRouteCount && index < kSavedRouteMax) {
    const std::string path = Join(folder, savedRoutes[index].fileName);
    // The folder check comes first, so unlink is never called for a path that fails it. Both
    // failures show the same box.
    if (!PathInsideFolder(path, folder) || ::unlink(path.c_str()) != 0) Box(kRouteFileNotDeletedText, path);
  }
  ListSavedRoutes(folder);
}
