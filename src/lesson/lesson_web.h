#pragma once
// Web lessons: the lesson folder may be a web location, and then every file a
// lesson names is fetched into a local cache before it is opened. Only files
// below that location are fetched, only over https: (or file: for a folder
// on this machine), each cut off at a size limit, and each kept under a name
// made from a hash of its address. Nothing fetched is ever run.
#include <cstddef>
#include <string>
#include <vector>

#include "lesson/lesson_records.h"

// A lesson folder holding one of these is a web location.
constexpr const char* kLessonWebMarkers[] = {"https://", "http://", "file://"};
// The cache: a folder of the lesson scratch folder.
constexpr const char* kLessonWebCacheFolder = "webcache";
constexpr size_t kLessonWebMaxBytes = size_t{64} << 20;
constexpr int kLessonWebTimeoutMs = 30000;

// Every file name field a lesson's events fetch is this long.
constexpr size_t kLessonNameSize = 255;
// What the trainee sees while the lesson waits for its files.
constexpr const char* kLessonDownloadingText = "Fetching the lesson's files...";

constexpr const char* kMsgWebFetch = "Can't fetch %s: %s";

// True when the folder names a web location.
bool LessonIsWebLocation(const std::string& folder);
// True when the name is an address of the web location base: the same scheme
// and host, a path below the base's, and no "." or ".." step, plain or
// percent-encoded.
bool LessonWebInside(const std::string& address, const std::string& base);
// The cache's name for an address: 16 hex digits of its hash, then the
// extension of its file name (letters and digits, at most 8, lower case).
std::string LessonWebCacheName(const std::string& address);
// The cache folder, made when missing; empty when it cannot be made.
std::string LessonWebCacheFolder();

// Fetches an address below the engine's web location into the cache (once:
// a file already there is used again) and returns the local path; empty with
// the reason in *error otherwise. Blocks: the prefetch thread calls it, and
// the frame only for a lesson file itself.
std::string LessonWebFetch(const std::string& address, std::string* error);
// The same with the location and the scratch folder given: the prefetch
// thread takes them under the player lock and fetches without it.
std::string LessonWebFetchFrom(const std::string& address, const std::string& base,
                               const std::string& scratch, std::string* error);

// The file name fields of an event that name files to fetch ahead, with
// those of the sub-events the prefetch walks (a Monitor's jump, a Menu's
// selections' jumps, a Hotspot's graphics): pointers into the events' parts.
// A lesson a Jump names keeps its address once fetched (keepAddress): the
// names inside that lesson are read against its own location, not the cache.
struct LessonWebField {
  char* name;
  bool keepAddress;
};
std::vector<LessonWebField> LessonWebFields(QLPE_Event* event);
