// Rich text pages as lessons store them: their font sizes across screens.
#include <gtest/gtest.h>

#include <string>

#include "exec/fixed_text.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_file.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_test_files.h"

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
