#pragma once
// The insert/edit dialogs of Rich Text events (placement, look and a page
// editor over the event's pages) and of Rich Text Display events (which page
// of the named Rich Text event to show).
#include "lesson/editor/lesson_dialogs.h"

// Run the kind's dialog; true on OK.
bool LessonRichTextDialog(QLPE_Event* event, LessonDialogContext* context);
bool LessonRichDisplayDialog(QLPE_Event* event, LessonDialogContext* context);

// The "Rich Text Select" list of the Rich Text events at or before the
// position; the one chosen, or null when there is none or the author cancels.
QLPE_Event* LessonRichTextSelect(QLPE_Event* position, void* owner);

constexpr const char* kRichSelectCaption = "Rich Text Select";
constexpr const char* kMsgRichSelect = "You have to make a selection";
constexpr int kRichSelectList = 101;
constexpr const char* kRichDialogCaption = "Rich Text Event";
constexpr const char* kRichDisplayDialogCaption = "Rich Text Display Event";
constexpr const char* kMsgRichAssign = "Error assigning the Rich Text event";

// Item numbers: the "General" tab's items from kRichGeneral, the "Text
// pages" tab's from kRichPages (one dialog holds both tabs).
constexpr int kRichTabs = 103;
constexpr int kRichGeneral = 2000, kRichPages = 3000;
constexpr int kRichColored = kRichGeneral + 104, kRichTransparent = kRichGeneral + 108,
              kRichSemitransparent = kRichGeneral + 102, kRichFrame = kRichGeneral + 105,
              kRichPicture = kRichGeneral + 117, kRichBrowse = kRichGeneral + 103,
              kRichX = kRichGeneral + 109;
constexpr int kRichEditor = kRichPages + 102, kRichFont = kRichPages + 106,
              kRichTextColour = kRichPages + 130, kRichBackColour = kRichPages + 107,
              kRichTextSwatch = kRichPages + 1001, kRichBackSwatch = kRichPages + 1002,
              kRichLeft = kRichPages + 129, kRichCentre = kRichPages + 197, kRichRight = kRichPages + 131,
              kRichMarginLeft = kRichPages + 104, kRichMarginRight = kRichPages + 105,
              kRichMarginTop = kRichPages + 114, kRichMarginBottom = kRichPages + 116,
              kRichPageNumber = kRichPages + 103, kRichPageCount = kRichPages + 110,
              kRichInsertPage = kRichPages + 112, kRichDeletePage = kRichPages + 113;
// The display dialog's page view, page number and count.
constexpr int kDisplayEditor = 102, kDisplayPageNumber = 103, kDisplayPageCount = 110;
