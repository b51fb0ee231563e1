// Draws the pictures of the cockpit panels as 8-bit palette bitmaps, or
// prints a panel's panel file. The CDU is drawn for a keyboard layout
// (KEYBOARD_LAYOUT of options.dat, 0 when not given).
//
//   panelart [--layout <n>] <panel folder>              every panel's pictures
//   panelart [--layout <n>] --panel-file <CDUL | MCP | NAVL | NAVR | ADF_L | ECPL | DU_CO | DU_CI | SMFLP |
//   SMGEAR | SMSBK | SMTHR | WRP_VUSK | IOSBAR | IOSQUICK | IOSRWY | IOSMAIN | IOSPAGE0 | IOSPAGE1
//   | IOSPAGE3 | IOSPAGE4 | IOSNUM>
//   prints that panel's file (data/panels/ holds them)
//   panelart --names <cdu_names.h | mcp_names.h | ...>
//   prints a panel client's names header (src/io/panel_names/ holds them)
#include <QApplication>
#include <QDir>
#include <cstdio>
#include <string>
#include <vector>

#include "fms/function_keys.h"
#include "ios_panels.h"
#include "panel_names.h"
#include "pictures.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: panelart [--layout <0-2>] <panel folder> | panelart [--layout <0-2>] --panel-file "
               "<CDUL|MCP|NAVL|NAVR|ADF_L|ECPL|DU_CO|DU_CI|SMFLP|SMGEAR|SMSBK|SMTHR|WRP_VUSK|IOSBAR|IOSQUICK|"
               "IOSRWY|IOSMAIN|IOSPAGE0|IOSPAGE1|IOSPAGE3|IOSPAGE4|IOSNUM> | panelart --names <header>\n");
  return 2;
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
    const QByteArray panel = QByteArray(argv[arg + 1]).toUpper();
    const std::string cockpit = panelart::DescribedPanelFileText({panel.toStdString(), layout});
    if (!cockpit.empty()) {
      std::fputs(cockpit.c_str(), stdout);
    } else if (panelart::ios::Find(panel.toStdString())) {
      std::fputs(panelart::ios::PanelFileText(panel.toStdString()).c_str(), stdout);
    } else {
      std::fprintf(stderr,
                   "panelart: no panel %s; the panels are CDUL, MCP, NAVL, NAVR, ADF_L, ECPL, DU_CO, DU_CI, "
                   "SMFLP, SMGEAR, SMSBK, SMTHR, WRP_VUSK, IOSBAR, IOSQUICK, IOSRWY, IOSMAIN, IOSPAGE0, "
                   "IOSPAGE1, IOSPAGE3, "
                   "IOSPAGE4 and IOSNUM\n",
                   argv[arg + 1]);
      return 2;
    }
    return 0;
  }
  if (argc != arg + 1) return Usage();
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
  for (const panelart::Picture& picture : pictures) {
    const QString path = folder + "/" + picture.file;
    if (!picture.image.save(path, "BMP")) {
      std::fprintf(stderr, "panelart: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
