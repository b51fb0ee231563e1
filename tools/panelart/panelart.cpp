// Draws the pictures of the cockpit panels as 8-bit palette bitmaps, or
// prints a panel's panel file or a panel client's names header. The CDU is
// drawn for a keyboard layout (KEYBOARD_LAYOUT of options.dat, 0 when not
// given).
//
//   panelart [--layout <n>] <panel folder>            every panel's pictures
//   panelart [--layout <n>] --panel-file <panel>      that panel's file (data/panels/ holds them)
//   panelart --names <cdu_names.h | mcp_names.h | ...>
//   prints a panel client's names header (src/io/panel_names/ holds them)
//
// A panel whose description is faulty (a look of a bitmap set it lacks, a
// name twice) is not written, and no picture is drawn while a panel is
// faulty or cuts a part its pictures do not hold.
#include <QApplication>
#include <QDir>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "fms/function_keys.h"
#include "panel_list.h"
#include "panel_names.h"
#include "pictures.h"

namespace {

std::string PanelNames() {
  std::string names;
  for (const std::string& n : panelart::DescribedPanelNames()) names += (names.empty() ? "" : " ") + n;
  return names;
}

int Usage() {
  std::fprintf(stderr,
               "usage: panelart [--layout <0-2>] <panel folder> | panelart [--layout <0-2>] --panel-file "
               "<panel> | panelart --names <header>\nthe panels: %s\n",
               PanelNames().c_str());
  return 2;
}

// Prints what is wrong with each panel's description; whether any is.
bool Faulty(const std::vector<panelart::PanelRecord>& panels) {
  bool faulty = false;
  for (const panelart::PanelRecord& p : panels) {
    for (const std::string& fault : panelart::RecordFaults(p)) {
      std::fprintf(stderr, "panelart: %s\n", fault.c_str());
      faulty = true;
    }
  }
  return faulty;
}

}  // namespace

int main(int argc, char** argv) {
  int layout = 0;
  int arg = 1;
  if (argc >= 3 && QByteArray(argv[1]) == "--layout") {
    bool ok = false;
    layout = QByteArray(argv[2]).toInt(&ok);
    if (!ok || layout < 0 || layout >= kKeyboardLayouts) {
      std::fprintf(stderr, "panelart: the keyboard layout is 0, 1 or 2, not %s\n", argv[2]);
      return 2;
    }
    arg = 3;
  }
  if (argc == 3 && arg == 1 && QByteArray(argv[1]) == "--names") {
    const panelart::PanelNamesHeader* header = panelart::FindNamesHeader(argv[2]);
    if (!header) {
      std::string files;
      for (const panelart::PanelNamesHeader& h : panelart::NamesHeaders()) files += std::string(" ") + h.file;
      std::fprintf(stderr, "panelart: no names header %s; the headers are%s\n", argv[2], files.c_str());
      return 2;
    }
    std::fputs(panelart::NamesHeaderText(*header).c_str(), stdout);
    return 0;
  }
  if (argc == arg + 2 && QByteArray(argv[arg]) == "--panel-file") {
    const QByteArray name = QByteArray(argv[arg + 1]).toUpper();
    const std::optional<panelart::PanelRecord> panel = panelart::DescribePanel(name.toStdString(), layout);
    if (!panel) {
      std::fprintf(stderr, "panelart: no panel %s; the panels are %s\n", argv[arg + 1], PanelNames().c_str());
      return 2;
    }
    if (Faulty({*panel})) return 1;
    std::fputs(panelart::PanelFileText(*panel).c_str(), stdout);
    return 0;
  }
  if (argc != arg + 1) return Usage();
  // The pictures of a faulty description are not drawn, so the build stops at it.
  std::vector<panelart::PanelRecord> panels;
  for (const std::string& name : panelart::DescribedPanelNames())
    panels.push_back(*panelart::DescribePanel(name, layout));
  if (Faulty(panels)) return 1;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString folder = QString::fromLocal8Bit(argv[arg]);
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "panelart: cannot make the folder %s\n", argv[arg]);
    return 1;
  }
  std::vector<panelart::Picture> pictures = panelart::CduPictures(layout);
  for (panelart::Picture& p : panelart::McpPictures()) pictures.push_back(std::move(p));
  for (panelart::Picture& p : panelart::NavPictures()) pictures.push_back(std::move(p));
  for (panelart::Picture& p : panelart::EcpPictures()) pictures.push_back(std::move(p));
  for (panelart::Picture& p : panelart::DuPictures()) pictures.push_back(std::move(p));
  for (panelart::Picture& p : panelart::AdfPictures()) pictures.push_back(std::move(p));
  for (panelart::Picture& p : panelart::LeverPictures()) pictures.push_back(std::move(p));
  for (panelart::Picture& p : panelart::WrpPictures()) pictures.push_back(std::move(p));
  for (panelart::Picture& p : panelart::IosPictures()) pictures.push_back(std::move(p));
  for (panelart::Picture& p : panelart::IosFailurePictures()) pictures.push_back(std::move(p));
  for (panelart::Picture& p : panelart::HighlightPictures()) pictures.push_back(std::move(p));
  std::vector<panelart::PictureSize> sizes;
  for (const panelart::Picture& p : pictures)
    sizes.push_back({p.file.toStdString(), p.image.width(), p.image.height()});
  bool misfit = false;
  for (const panelart::PanelRecord& p : panels) {
    for (const std::string& fault : panelart::PictureFaults(p, sizes)) {
      std::fprintf(stderr, "panelart: %s\n", fault.c_str());
      misfit = true;
    }
  }
  if (misfit) return 1;
  for (const panelart::Picture& picture : pictures) {
    const QString path = folder + "/" + picture.file;
    if (!picture.image.save(path, "BMP")) {
      std::fprintf(stderr, "panelart: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
