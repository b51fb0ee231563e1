// Rich text pages as lessons store them: their font sizes across screens.
#include <gtest/gtest.h>

#include <string>

#include "exec/fixed_text.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_file.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_rtf.h"
#include "lesson/lesson_test_files.h"
#include "platform/rich_text.h"

namespace {

class LessonRichTextTest : public LessonTest {
 protected:
  // The first page's text after writing a lesson with a host of dpi and
  // reading it back on a host of hostDpi.
  std::string PageAfterLoad(int32_t dpi, int32_t hostDpi, const std::string& rtf) {
    QLPE_Lesson lesson{};
    NewLesson(&lesson);
    QLPE_Event* e = AddFilledEvent(LessonPtr(lesson.firstSegment), kKindRichText, Path(""));
    QLPE_RichTextBlock* page = LessonPtr(QLPE_Part(e)->rich.first);
    EXPECT_TRUE(QLPE_RichTextBlockSetText(page, rtf.data(), static_cast<int32_t>(rtf.size())));
    QLPE_Engine.host.dpiX = QLPE_Engine.host.dpiY = dpi;
    const std::string bytes = Bytes(&lesson);
    QLPE_LessonFree(&lesson);
    QLPE_Engine.host.dpiX = QLPE_Engine.host.dpiY = hostDpi;
    QLPE_Lesson read{};
    std::string text;
    if (LessonReadBytes(bytes, Path("les/a/lesson.lpn").c_str(), &read)) {
      for (QLPE_Event* ev = LessonPtr(LessonPtr(read.firstSegment)->firstEvent); ev;
           ev = LessonPtr(ev->next)) {
        if (ev->kind != kKindRichText) continue;
        const QLPE_RichTextBlock* b = LessonPtr(QLPE_Part(ev)->rich.first);
        text.assign(LessonPtr(b->text), static_cast<size_t>(b->length));
      }
      QLPE_LessonFree(&read);
    }
    QLPE_Engine.host.dpiX = QLPE_Engine.host.dpiY = 96;
    return text;
  }
};

TEST_F(LessonRichTextTest, FontSizesFollowTheScreenAndAHostWithoutDpiKeepsThem) {
  const std::string rtf = "{\\rtf1\\fs24 Hello \\fs36 big}";
  EXPECT_EQ(PageAfterLoad(96, 96, rtf), rtf) << "the stored length holds no terminator";
  EXPECT_EQ(PageAfterLoad(96, 192, rtf), "{\\rtf1\\fs12 Hello \\fs18 big}");
  // A host that reports no dpi once divided every size by zero.
  EXPECT_EQ(PageAfterLoad(96, 0, rtf), rtf);
}

}  // namespace

namespace {

PlatformRichRun MakeRun(const char* text, const char* font, int32_t halfPoints, bool bold, bool italic,
                        bool underline, uint32_t colour) {
  PlatformRichRun r;
  r.text = text, r.font = font, r.halfPoints = halfPoints;
  r.bold = bold, r.italic = italic, r.underline = underline, r.colour = colour;
  return r;
}

// Two paragraphs: a centred heading, then a left one of mixed runs with a
// line break, braces, a backslash and an accented letter.
PlatformRichText TwoBlocks() {
  PlatformRichText text(2);
  text[0].alignment = 1;
  text[0].runs = {MakeRun("Engine fire", "Arial", 32, true, false, false, 0x0000FF)};
  text[1].alignment = 0;
  text[1].runs = {MakeRun("Pull the handle {1} \\ turn", "Arial", 24, false, false, false, 0),
                  MakeRun(" left", "Times New Roman", 24, false, true, true, 0x00FF00),
                  MakeRun("\nthen wait 10 s \xe9t\xe9", "Arial", 20, false, false, false, 0)};
  return text;
}

TEST(LessonRtf, TwoBlocksGoThroughRtfAndADocumentAndBackUnchanged) {
  const PlatformRichText text = TwoBlocks();
  const std::string rtf = LessonRtfWrite(text);
  PlatformRichText read;
  ASSERT_TRUE(LessonRtfRead(rtf, &read)) << rtf;
  EXPECT_EQ(read, text) << rtf;
  void* document = PlatformRichDocumentNew(read);
  ASSERT_NE(document, nullptr);
  const PlatformRichText back = PlatformRichDocumentRead(document);
  PlatformRichDocumentFree(document);
  EXPECT_EQ(back, text);
  EXPECT_EQ(LessonRtfWrite(back), rtf);
}

TEST(LessonRtf, ReadsWhatOtherWritersAddAndRefusesWhatIsNoRtf) {
  PlatformRichText read;
  // An unnumbered font table, a skipped destination, \b0 and \ulnone, a
  // control symbol, and a colour without a table entry.
  ASSERT_TRUE(
      LessonRtfRead("{\\rtf1\\ansi{\\fonttbl\\f0\\fswiss Helv;}{\\*\\generator x;}"
                    "{\\colortbl;\\red255\\green0\\blue0;}\\pard\\qr\\f0\\fs22\\b\\cf1 A\\b0\\ul B"
                    "\\ulnone\\~C\\cf9 D\\par E}",
                    &read));
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].alignment, 2);
  ASSERT_EQ(read[0].runs.size(), 4u);
  EXPECT_EQ(read[0].runs[0], MakeRun("A", "Helv", 22, true, false, false, 0x0000FF));
  EXPECT_EQ(read[0].runs[1], MakeRun("B", "Helv", 22, false, false, true, 0x0000FF));
  EXPECT_EQ(read[0].runs[2].text, "C");
  EXPECT_EQ(read[0].runs[3].colour, 0u) << "a colour past the table is the automatic one";
  EXPECT_EQ(read[1].alignment, 2) << "a paragraph keeps the alignment until \\pard";
  for (const char* bad : {"plain text", "{\\rtf1 open", "{\\rtf1 {\\b x}", ""})
    EXPECT_FALSE(LessonRtfRead(bad, &read)) << bad;
}

}  // namespace
