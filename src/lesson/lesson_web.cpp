/*
 * Recognises lessons held at a web location, fetches their files into a local cache, and lists the
 * file name fields of an event. A fetch passes the location checks before the cache is consulted,
 * so a cached copy is not returned for an address outside the base. The cache name is computed
 * from the address alone, which lets later calls find the same file without an index. The field
 * list is independent of fetching and gives pointers into the event's own parts.
 */
#include "lesson/lesson_web.h"

#include <strings.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "lesson/lesson_engine.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_hotspot.h"
#include "lesson/lesson_model.h"
#include "platform/web_fetch.h"

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Scheme and authority ("https://host:port"), and the path after them.
bool Split(const std::string& address, std::string* origin, std::string* path) {
  const size_t scheme = address.find("://");
  if (scheme == std::string::npos) return false;
  const size_t slash = address.find('/', scheme + 3);
  *origin = Lower(address.substr(0, slash == std::string::npos ? address.size() : slash));
  *path = slash == std::string::npos ? std::string("/") : address.substr(slash);
  return true;
}

// The inside test compares plain text, where "/a/../b" would seem to lie under "/a". Dot steps are
// therefore refused, together with encoded dots and separators, backslashes, queries and
// fragments. Lower case lets one test catch both %2E and %2e.
bool HasDotStep(const std::string& path) {
  const std::string p = Lower(path);
  if (p.find("%2e") != std::string::npos || p.find("%2f") != std::string::npos ||
      p.find("%5c") != std::string::npos || p.find('\\') != std::string::npos ||
      p.find('?') != std::string::npos || p.find('#') != std::string::npos)
    return true;
  size_t start = 0;
  while (start <= p.size()) {
    size_t end = p.find('/', start);
    if (end == std::string::npos) end = p.size();
    const std::string_view step(p.data() + start, end - start);
    // Only a whole step counts, so a file named "a..b" passes.
    if (step == "." || step == "..") return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

bool LessonIsWebLocation(const std::string& folder) {
  // The markers are matched against lower-case text, so they must be lower case themselves.
  const std::string f = Lower(folder);
  for (const char* marker : kLessonWebMarkers)
    if (f.find(marker) != std::string::npos) return true;
  return false;
}

bool LessonWebInside(const std::string& address, const std::string& base) {
  std::string origin, path, baseOrigin, basePath;
  if (!Split(address, &origin, &path) || !Split(base, &baseOrigin, &basePath)) return false;
  // Origins are compared as text: an address that spells out a port does not match a base that
  // omits it.
  if (origin != baseOrigin || HasDotStep(path) || HasDotStep(basePath)) return false;
  while (basePath.size() > 1 && basePath.back() == '/') basePath.pop_back();
  if (basePath == "/") return path.size() > 1;
  // With base "/les", "/les/a.txt" is inside. "/lesson/a.txt" is not, because the character after
  // the prefix is no slash, and "/les/" is not, because nothing follows it.
  return path.size() > basePath.size() + 1 && path.compare(0, basePath.size(), basePath) == 0 &&
         path[basePath.size()] == '/';
}

// The name is 16 hex digits from the whole address, plus the file's extension in lower case:
// ".JPEG" gives ".jpeg". Letter case in the address changes the digits.
std::string LessonWebCacheName(const std::string& address) {
  uint64_t hash = 1469598103934665603ULL;  // FNV-1a
  for (unsigned char c : address) {
    hash ^= c;
    hash *= 1099511628211ULL;
  }
  char name[40];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
  std::string out = name;
  const size_t slash = address.find_last_of('/');
  const std::string file = address.substr(slash == std::string::npos ? 0 : slash + 1);
  const size_t dot = file.find_last_of('.');
  if (dot == std::string::npos) return out;
  std::string ext;
  for (size_t i = dot + 1; i < file.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(file[i]);
    // A ninth character, or one that is no letter or digit, drops the extension altogether rather
    // than cutting it short.
    if (!std::isalnum(c) || ext.size() == 8) return out;
    ext += static_cast<char>(std::tolower(c));
  }
  return ext.empty() ? out : out + "." + ext;
}

namespace {

std::string CacheFolderOf(const std::string& scratch) {
  const std::string folder = (std::filesystem::path(scratch) / kLessonWebCacheFolder).string();
  // Without a scratch folder the path would be relative to the working directory, so the empty
  // check comes before any folder is made.
  if (scratch.empty() || !QLPE_MakePath(folder.c_str())) return {};
  return folder;
}

}  // namespace

std::string LessonWebCacheFolder() { return CacheFolderOf(QLPE_Engine.scratchFolder); }

std::string LessonWebFetch(const std::string& address, std::string* error) {
  return LessonWebFetchFrom(address, QLPE_Engine.webBase, QLPE_Engine.scratchFolder, error);
}

std::string LessonWebFetchFrom(const std::string& address, const std::string& base,
                               const std::string& scratch, std::string* error) {
  // The error pointer may be null; an empty result is what marks a failure.
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return std::string();
  };
  if (base.empty() || !LessonWebInside(address, base)) return fail("it lies outside the lesson location");
  if (strncasecmp(address.c_str(), "http://", 7) == 0) return fail("lessons are fetched over https: only");
  const std::string folder = CacheFolderOf(scratch);
  if (folder.empty()) return fail("the cache folder cannot be made");
  const std::string local = (std::filesystem::path(folder) / LessonWebCacheName(address)).string();
  std::error_code ec;
  // symlink_status does not follow links, so a link at this name is not taken as a cached copy. A
  // regular file is taken as complete whatever its age, so a changed file on the server is fetched
  // again only once the local copy is gone.
  if (std::filesystem::is_regular_file(std::filesystem::symlink_status(local, ec))) return local;
  std::string why;
  if (!PlatformFetchUrl(address, local, kLessonWebMaxBytes, kLessonWebTimeoutMs, &why)) {
    if (error) *error = why;
    return {};
  }
  return local;
}

// The result points into the parts, so it is valid only while the event and its sub-events stay in
// memory. An event linked from two places is listed from each.
std::vector<LessonWebField> LessonWebFields(QLPE_Event* event) {
  std::vector<LessonWebField> fields;
  std::vector<QLPE_Event*> pending{event};
  // Each event once: the sub-events named below have no further ones but a
  // damaged lesson may link an event to itself.
  for (size_t walked = 0; !pending.empty() && walked < 2048; ++walked) {
    QLPE_Event* e = pending.back();
    pending.pop_back();
    // Links may be null and are queued unchecked; this is where they are dropped.
    QLPE_EventUnion* part = e ? QLPE_Part(e) : nullptr;
    if (!part) continue;
    switch (e->kind) {
      case kKindText:
        fields.push_back({part->text.backBitmap, false});
        break;
      case kKindBitmap:
      case kKindAudio:
      case kKindJump:
      case kKindGraphics:
      case kKindLayout:
      case kKindAnimation:
        // The file name opens the part.
        fields.push_back({reinterpret_cast<char*>(part->raw), e->kind == kKindJump});
        break;
      case kKindRichText:
        fields.push_back({part->rich.file, false});
        break;
      case kKindMonitor:
        pending.push_back(LessonPtr(part->trigger.jump));
        break;
      case kKindMenu: {
        fields.push_back({part->menu.file, false});
        fields.push_back({part->menu.bullet, false});
        // Bounds the walk, since a selection list linked back to itself would not end.
        int guard = 0;
        for (QLPE_MenuSelection* s = LessonPtr(part->menu.first); s && guard < 1000;
             s = LessonPtr(s->next), ++guard)
          pending.insert(pending.begin(), LessonPtr(s->jump));
        break;
      }
      case kKindHotspot:
        // The graphic bit, alone or with the outline and comment: each shows the graphic.
        if (part->hotspot.highlightType & kHotspotGraphic)
          pending.push_back(LessonPtr(part->hotspot.graphics));
        break;
      default:
        break;
    }
  }
  return fields;
}
