/*
 * Converts paragraphs of formatted runs into a QTextDocument and back. Building moves one cursor
 * through a new document, giving each paragraph a block and each run a character format; reading
 * walks the blocks and their fragments and joins neighbours of equal format again. Both directions
 * share the same conventions for colours, half-point sizes and line breaks, so a change to one
 * needs its counterpart in the other. The caller owns the document it is given.
 */
#include "platform/rich_text.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

namespace {

// Red sits in the lowest byte: 0x000000FF becomes QColor(255, 0, 0).
QColor ColourOf(uint32_t c) { return QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff); }
uint32_t ColourRef(const QColor& c) {
  return static_cast<uint32_t>(c.red()) | static_cast<uint32_t>(c.green()) << 8 |
         static_cast<uint32_t>(c.blue()) << 16;
}

Qt::Alignment AlignmentOf(int alignment) {
  return alignment == 1 ? Qt::AlignHCenter : alignment == 2 ? Qt::AlignRight : Qt::AlignLeft;
}

}  // namespace

void* PlatformRichDocumentNew(const PlatformRichText& text) {
  auto* document = new QTextDocument;
  QTextCursor cursor(document);
  for (size_t i = 0; i < text.size(); ++i) {
    QTextBlockFormat block;
    block.setAlignment(AlignmentOf(text[i].alignment));
    // A new document already holds one empty block, which the first paragraph takes; inserting
    // there too would leave an empty paragraph in front.
    if (i == 0)
      cursor.setBlockFormat(block);
    else
      cursor.insertBlock(block);
    for (const PlatformRichRun& run : text[i].runs) {
      QTextCharFormat f;
      if (!run.font.empty()) f.setFontFamilies({QString::fromLatin1(run.font.c_str())});
      f.setFontPointSize(run.halfPoints / 2.0);
      f.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
      f.setFontItalic(run.italic);
      f.setFontUnderline(run.underline);
      f.setForeground(ColourOf(run.colour));
      QString chunk = QString::fromLatin1(run.text.data(), static_cast<qsizetype>(run.text.size()));
      // insertText starts a new block at a newline, which would split the paragraph; a line
      // separator breaks the line within the block.
      chunk.replace(QLatin1Char('\n'), QChar::LineSeparator);
      cursor.insertText(chunk, f);
    }
  }
  return document;
}

PlatformRichText PlatformRichDocumentRead(const void* document) {
  PlatformRichText out;
  const auto* d = static_cast<const QTextDocument*>(document);
  if (!d) return out;
  for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
    PlatformRichParagraph p;
    const Qt::Alignment a = b.blockFormat().alignment();
    // Other alignments, such as justified, are read as left.
    p.alignment = (a & Qt::AlignHCenter) ? 1 : (a & Qt::AlignRight) ? 2 : 0;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      const QTextCharFormat f = fragment.charFormat();
      PlatformRichRun run;
      const QStringList families = f.fontFamilies().toStringList();
      if (!families.isEmpty()) run.font = families.front().toLatin1().toStdString();
      // Text typed without a size of its own is in the document's font.
      const double points = f.fontPointSize() > 0 ? f.fontPointSize() : d->defaultFont().pointSizeF();
      // Adding 0.5 rounds to the nearest half point: 10.5 pt gives 21.5, cut to 21. A default font
      // sized in pixels reports -1 pt, and the run then keeps the struct's default of 24.
      run.halfPoints = points > 0 ? static_cast<int32_t>(points * 2 + 0.5) : PlatformRichRun{}.halfPoints;
      run.bold = f.fontWeight() >= QFont::Bold;
      run.italic = f.fontItalic();
      run.underline = f.fontUnderline();
      run.colour = ColourRef(f.foreground().color());
      QString chunk = fragment.text();
      chunk.replace(QChar::LineSeparator, QLatin1Char('\n'));
      run.text = chunk.toLatin1().toStdString();
      if (!p.runs.empty() && p.runs.back().SameFormat(run))
        p.runs.back().text += run.text;
      else
        p.runs.push_back(run);
    }
    out.push_back(p);
  }
  return out;
}

void PlatformRichDocumentFree(void* document) { delete static_cast<QTextDocument*>(document); }
