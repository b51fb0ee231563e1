#pragma once
// The lesson's print-out and its resources list as lines of text; the
// window prints them (fonts by style, a new page after each segment).
#include <string>
#include <vector>

#include "lesson/lesson_records.h"

enum class LessonPrintStyle { kTitle, kSegment, kEvent, kPlain };

struct LessonPrintLine {
  LessonPrintStyle style = LessonPrintStyle::kPlain;
  std::string text;
  bool endsPage = false;  // the page ends after this line
  bool operator==(const LessonPrintLine&) const = default;
};

// The title line of the print-out.
std::string LessonPrintTitle(const QLPE_Lesson* lesson);
// The document name the printer (and a PDF file's proposed name) takes: the
// lesson file's name without folder and extension, then suffix.
std::string LessonPrintDocumentName(const QLPE_Lesson* lesson, const std::string& suffix = "");
std::vector<LessonPrintLine> LessonPrintLines(const QLPE_Lesson* lesson);
// The lines one event prints (heading, common lines, the kind's lines).
std::vector<LessonPrintLine> LessonEventPrintLines(const QLPE_Event* event);

// The Resources dialog's tabs and what each lists.
constexpr const char* kResourceTabs[] = {"Bitmap files", "Audio files", "LP files"};
std::vector<std::string> LessonResources(const QLPE_Lesson* lesson, int tab);
std::string LessonResourcesTitle(const QLPE_Lesson* lesson);
std::vector<LessonPrintLine> LessonResourcesPrintLines(const QLPE_Lesson* lesson);
