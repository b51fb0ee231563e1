/*
 * Prints lines of text through Qt, or through a function put in its place. PlatformPrintLines
 * picks which of the two runs; the Qt path copies the lines, shows the print or preview dialog and
 * paints from that copy. Painting keeps no state between runs, so the preview can ask for the
 * pages again.
 */
#include "platform/print.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWidget>
#include <algorithm>

namespace {

PlatformPrinter g_printer = nullptr;

// Lines from x = 50 and y = 50 device units; the line height is the
// printer's default font's.
void Paint(QPrinter* printer, const std::vector<PlatformPrintLine>& lines) {
  QPainter painter;
  if (!painter.begin(printer)) return;
  // At 1200 dpi the scale is 2: the margins of 50 become 100 pixels and a line height of 40
  // becomes 80.
  const double scale = printer->resolution() / 600.0;
  const QFont plain = painter.font();
  const int lineHeight = QFontMetrics(plain, printer).height();
  const int left = static_cast<int>(50 * scale), top = static_cast<int>(50 * scale);
  const int pageHeight = printer->pageLayout().paintRectPixels(printer->resolution()).height();
  int y = top;
  for (const PlatformPrintLine& line : lines) {
    QFont f = plain;
    if (line.height > 0) {
      f = QFont(QStringLiteral("Arial"));
      f.setPixelSize(std::max(1, static_cast<int>(line.height * scale)));
      f.setWeight(static_cast<QFont::Weight>(std::clamp(line.weight, 100, 900)));
    }
    painter.setFont(f);
    const int height = std::max(lineHeight, QFontMetrics(f, printer).height());
    // A line at the top of a page is drawn there even when it is too tall, since a new page would
    // not make it fit.
    if (y + height > pageHeight && y > top) {
      printer->newPage();
      y = top;
    }
    painter.drawText(left, y + QFontMetrics(f, printer).ascent(), QString::fromLatin1(line.text.c_str()));
    // The step counts line heights of the default font, not of the line's own; an advance below 1
    // counts as 1.
    y += lineHeight * std::max(1, line.advance);
    if (line.endsPage) {
      printer->newPage();
      y = top;
    }
  }
  painter.end();
}

bool QtPrint(void* owner, const std::string& name, const std::vector<PlatformPrintLine>& lines,
             bool preview) {
  // The dialogs are widgets, so a plain QCoreApplication is not enough.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  std::vector<PlatformPrintLine> body = lines;
  // A page break after the last line would print an empty page.
  if (!body.empty()) body.back().endsPage = false;
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QString::fromLatin1(name.c_str()));
  auto* parent = static_cast<QWidget*>(owner);
  if (preview) {
    QPrintPreviewDialog dialog(&printer, parent);
    // Holding body by reference works because exec returns only after the dialog has closed.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [&](QPrinter* p) { Paint(p, body); });
    return dialog.exec() == QDialog::Accepted;
  }
  QPrintDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  Paint(&printer, body);
  return true;
}

}  // namespace

bool PlatformPrintLines(void* owner, const std::string& documentName,
                        const std::vector<PlatformPrintLine>& lines, bool preview) {
  return (g_printer ? g_printer : QtPrint)(owner, documentName, lines, preview);
}

// Handing the returned pointer back later undoes the change; null stands for QtPrint.
PlatformPrinter PlatformSetPrinter(PlatformPrinter printer) {
  const PlatformPrinter previous = g_printer;
  g_printer = printer;
  return previous;
}
