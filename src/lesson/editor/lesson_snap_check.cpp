/*
 * Walks a lesson's segments and event trees, hands the snapshots it meets to a check callback and
 * appends a text entry for each one that fails. Tree drives the walk and calls Event, which checks
 * snapshots and passes jumps on to Jump; Jump only queues lesson names. Once its own segments are
 * done, Tree empties that queue, loading each named lesson and calling itself on it. One Check
 * object carries the visited names, the queue and the report through this recursion.
 * QLPE_SnapCheckLesson wraps the walk with the installed check, the progress window and the report
 * file.
 */
#include "lesson/editor/lesson_snap_check.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "exec/file_write.h"
#include "exec/fixed_text.h"
#include "exec/text_format.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_file.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_paths.h"
#include "lesson/lesson_snapshots.h"
#include "platform/message_box.h"
#include "platform/progress_window.h"

namespace {

// Limits the entries waiting on the stack, not the levels of nesting: with 100 waiting, a
// keystroke's right branch or an event's children are passed over.
constexpr int kMaxDepth = 100;
constexpr size_t kSnapDetailsMax = size_t{1} << 20;

// Orders lesson names without regard to case, so jumps to "Intro" and "INTRO" count as one lesson
// in the visited set.
struct CaseLess {
  bool operator()(const std::string& a, const std::string& b) const {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
  }
};

// The rows of the progress window.
enum ProgressRow : size_t { kRowLesson, kRowSegment, kRowEvent, kRowStatus };

// Holds references to the callback and to the details text, so both must outlive the walk. The
// callback refills that text during the walk.
struct Check {
  const LessonSnapCheck& check;
  const std::string& details;
  std::string* report;
  PlatformProgress* progress;
  // Names enter when they are queued, not when they are loaded, so two jumps to one lesson queue
  // it once and lessons that jump to each other cannot loop.
  std::set<std::string, CaseLess> visited;
  std::vector<std::string> queue;  // lessons to check next, the latest last

  void Show(ProgressRow row, const std::string& text) const {
    if (progress) progress->SetRow(row, text);
  }
};

std::string Numbered(const char* what, int32_t number, std::string_view text) {
  return what + std::to_string(number) + ": " + std::string(text);
}

// Reads the details as they stand now, so it must run straight after the failed check, before
// another check replaces them. Nothing sets the status row back to "Valid" afterwards.
void Entry(Check& c, const QLPE_Lesson* lesson, const QLPE_Segment* s, const QLPE_Event* e) {
  c.Show(kRowStatus, "Invalid");
  std::string& r = *c.report;
  r += std::string(79, '-') + "\n";
  r += "Invalid Snapshot:\n";
  r += "Lesson: " + std::string(TextView(lesson->fileName)) + "\n";
  r += "Segment" + std::to_string(s->number) + ": " + std::string(TextView(s->label)) + "\n";
  r += "Event" + std::to_string(e->eventNumber) + ": " + std::string(TextView(e->description)) + ".\n";
  r += "Details:";
  if (c.details.empty()) {
    r += "No details:\n";
  } else {
    r += "\n" + std::string(20, '=') + "\n" + c.details;
    // Puts the closing rule on a line of its own when the details end without a line break.
    if (r.back() != '\n') r += "\n";
    r += std::string(20, '=') + "\n";
  }
}

bool Snapshot(Check& c, int32_t number) {
  const std::filesystem::path file(QLPE_SnapFileName(number));
  return c.check(file.parent_path().string(), file.filename().string());
}

bool Event(Check& c, const QLPE_Lesson* lesson, const QLPE_Segment* s, const QLPE_Event* e);

// Passes over null slots, other kinds and jumps without a file name, so callers can hand in their
// slots untested. Queuing never fails the check; the target is judged when Tree loads it.
bool Jump(Check& c, const QLPE_Event* jump) {
  const QLPE_EventUnion* u = jump ? QLPE_Part(jump) : nullptr;
  if (!u || jump->kind != kKindJump || !u->jump.fname[0]) return true;
  const std::string name(TextView(u->jump.fname));
  if (c.visited.insert(name).second) c.queue.push_back(name);
  return true;
}

// Gives false when at least one snapshot of this event failed. An event without a kind part counts
// as valid.
bool Event(Check& c, const QLPE_Lesson* lesson, const QLPE_Segment* s, const QLPE_Event* e) {
  const QLPE_EventUnion* u = QLPE_Part(e);
  if (!u) return true;
  bool valid = true;
  switch (e->kind) {
    case kKindSnapShot:
      c.Show(kRowEvent, Numbered("Snapshot", e->eventNumber, TextView(e->description)));
      if (!Snapshot(c, u->snap.snapshot)) {
        Entry(c, lesson, s, e);
        valid = false;
      }
      break;
    case kKindJump:
      Jump(c, e);
      break;
    case kKindKeySequence: {
      std::vector<const QLPE_Keystroke*> stack;
      // Follows the next chain to its end, then takes up the right branches put aside, the latest
      // first. If A has right branch R and next B, the order is A, B, R.
      for (const QLPE_Keystroke* k = LessonPtr(u->keys.first); k || !stack.empty();) {
        if (!k) {
          k = stack.back();
          stack.pop_back();
          continue;
        }
        if (k->kind == 1)
          c.Show(kRowEvent, Numbered("Keystroke Sequence", e->eventNumber, TextView(e->description)));
        // The walk goes on after a failure, so one key sequence can add several entries.
        if (k->kind == 1 && !Snapshot(c, k->snapshot)) {
          Entry(c, lesson, s, e);
          valid = false;
        }
        if (LessonPtr(k->right) && static_cast<int>(stack.size()) < kMaxDepth)
          stack.push_back(LessonPtr(k->right));
        k = LessonPtr(k->next);
      }
      break;
    }
    case kKindMonitor:
      Jump(c, LessonPtr(u->trigger.jump));
      break;
    case kKindTestQuestion:
      for (const auto& j : u->test.jumps) Jump(c, LessonPtr(j));
      break;
    case kKindMenu:
      for (const QLPE_MenuSelection* m = LessonPtr(u->menu.first); m; m = LessonPtr(m->next))
        Jump(c, LessonPtr(m->jump));
      break;
    default:
      break;
  }
  return valid;
}

// The nested call drains the same queue, so a loaded lesson stays in memory until the lessons
// still waiting behind it have been checked too.
bool Tree(Check& c, const QLPE_Lesson* lesson) {
  bool valid = true;
  c.Show(kRowLesson, std::string(TextView(lesson->fileName)));
  int count = 0;
  for (const QLPE_Segment* s = LessonPtr(lesson->firstSegment); s; s = LessonPtr(s->next), ++count) {
    // Cycles through 0, 10 and so on to 90: the eleventh segment shows 0 again and the twelfth 10.
    if (c.progress) c.progress->SetValue(count % 10 * 10);
    c.Show(kRowSegment, Numbered("#", s->number, TextView(s->label)));
    c.Show(kRowEvent, "");
    // Depth first: an event, its sub-events, then its next sibling.
    std::vector<const QLPE_Event*> stack;
    for (const QLPE_Event* e = LessonPtr(s->firstEvent); e || !stack.empty();) {
      if (!e) {
        e = stack.back();
        stack.pop_back();
        continue;
      }
      // Event stands before the && so that it runs even after a failure; with the operands
      // swapped, the first invalid snapshot would end the checking of later events.
      valid = Event(c, lesson, s, e) && valid;
      if (LessonPtr(e->firstChild) && static_cast<int>(stack.size()) < kMaxDepth) {
        if (LessonPtr(e->next)) stack.push_back(LessonPtr(e->next));
        e = LessonPtr(e->firstChild);
      } else {
        e = LessonPtr(e->next);
      }
    }
  }
  while (!c.queue.empty()) {
    const std::string name = c.queue.back();
    c.queue.pop_back();
    // Loaded as a run would load it (its snapshots unpacked to be checked),
    // the editor's lesson folder kept.
    LessonEngine& engine = QLPE_Engine;
    // The modified flag is saved along with the folder, and both are put back before the result is
    // looked at, so a failed load leaves them unchanged as well.
    const std::string folder = engine.currentFolder;
    const bool modified = engine.modified;
    QLPE_Lesson other{};
    const bool loaded = QLPE_LessonLoad(name.c_str(), &other, 0) != 0;
    engine.currentFolder = folder;
    engine.modified = modified;
    // A lesson that does not load changes neither the result nor the report.
    if (!loaded) continue;
    valid = Tree(c, &other) && valid;
    QLPE_LessonFree(&other);
  }
  return valid;
}

}  // namespace

// For example, "lessons/intro.v2.dat" gives "lessons/intro.err"; a name without a point is used
// whole.
std::string LessonSnapReportName(const std::string& lessonFile) {
  const std::filesystem::path path(lessonFile);
  std::filesystem::path folder = path.parent_path();
  // An untitled lesson has no folder of its own: the editor's lesson folder.
  if (folder.empty())
    folder = QLPE_Engine.currentFolder.empty() ? QLPE_Engine.lessonFolder : QLPE_Engine.currentFolder;
  const std::string name = path.filename().string();
  return (folder / (name.substr(0, name.find('.')) + ".err")).string();
}

int (*QLPE_SnapshotFileCheck)(const char* name, const char* folder) = nullptr;

// The result says that the check ran and its report was written, not that the snapshots are valid.
// The report is written in both cases, so a valid lesson leaves an empty file in place of an
// earlier report.
bool QLPE_SnapCheckLesson(const QLPE_Lesson* lesson, void* owner) {
  if (!lesson || !QLPE_SnapshotFileCheck) return false;
  const std::string reportName = LessonSnapReportName(std::string(TextView(lesson->fileName)));
  std::string details;
  const auto check = [&details](const std::string& folder, const std::string& name) {
    // The module appends to its report: each check starts without one.
    const std::string err = (std::filesystem::path(folder) / "snap.err").string();
    std::remove(err.c_str());
    if (QLPE_SnapshotFileCheck(name.c_str(), folder.c_str()) == 0) return true;
    // Emptied first, so that an unreadable report gives "No details:" rather than the text of an
    // earlier failure.
    details.clear();
    std::string text;
    if (LessonReadFile(err, &text, kSnapDetailsMax) == WholeFileResult::kOk) {
      // Its first line names the file checked; a report of one line is kept whole.
      const size_t end = text.find('\n');
      // "a.snp\nbad size\n" becomes "bad size\n", while "a.snp\n" has nothing after its first line
      // and stays as it is.
      details = end == std::string::npos || end + 1 == text.size() ? text : text.substr(end + 1);
    }
    std::remove(err.c_str());
    return false;
  };
  std::string report;
  const std::unique_ptr<PlatformProgress> progress = PlatformOpenProgress(
      owner, kSnapCheckProgressCaption, {"Lesson:", "Segment:", "Event:", "Status:"}, 99);
  if (progress) progress->SetRow(kRowStatus, "Valid");
  const bool valid = LessonSnapCheckLesson(lesson, check, details, &report, progress.get());
  if (WriteFileReplacing(reportName, report) != FileWriteResult::kOk) {
    QLPE_MessageBoxF(kMsgSnapReportNotOpened, reportName.c_str());
    return false;
  }
  const std::string text =
      valid ? std::string(kMsgSnapsValid) : TextFormat(kMsgSnapsInvalid, reportName.c_str());
  // Told while the progress window still shows where the check ended.
  PlatformMessageBox(nullptr, text.c_str(), kSnapCheckCaption, MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL);
  return true;
}

bool LessonSnapCheckLesson(const QLPE_Lesson* lesson, const LessonSnapCheck& check,
                           const std::string& details, std::string* report, PlatformProgress* progress) {
  Check c{check, details, report, progress, {}, {}};
  // Counts the starting lesson as visited, so a jump back to it does not check it again.
  c.visited.insert(std::string(TextView(lesson->fileName)));
  return Tree(c, lesson);
}
