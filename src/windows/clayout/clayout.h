#pragma once
// CLAYOUT: the executive module that hosts the layout editor. Its pre-frame
// callback reads its options and, once the editor is enabled, what the panel
// host reports of the selected panel and the keys; every frame it opens the
// editor on F11, follows the host's selection and keys, and publishes its
// requests to the panel host and the snapshot module as one-frame pulses.
// The editor's window, dialogs and file commands run between frames.
#include <memory>
#include <string>

#include "blocks/windows/clayout_output.h"
#include "exec/cxeq.h"
#include "platform/layout_editor_dialogs.h"
#include "platform/layout_editor_view.h"
#include "windows/clayout/layout_edit.h"
#include "windows/clayout/layout_writer.h"

// options.dat [LAYOUTEDITOR].
constexpr const char* kClayoutSection = "LAYOUTEDITOR";
constexpr const char* kClayoutRunKey = "RUN";
constexpr const char* kClayoutThumbWidthKey = "THUMBNAILWIDTH";
constexpr const char* kClayoutThumbHeightKey = "THUMBNAILHEIGHT";
constexpr const char* kClayoutRebarKey = "REBAR";  // non-zero hides the main tool bar
// The name of a configuration made by New until it is saved as a file of its own.
constexpr const char* kClayoutUntitled = "$layout$.tmp";

// Commands of the editor's menus and tool bars.
enum ClayoutCommand : int {
  kCmdSetDefault = 1,
  kCmdThumbnails = 3,
  kCmdSaveAs = 40003,
  kCmdExit = 40004,
  kCmdPanelProperties = 40011,
  kCmdLayoutProperties = 40014,
  kCmdDeletePanel = 40016,
  kCmdDeleteLayout = 40017,
  kCmdNewLayout = 40018,
  kCmdInsertFromFile = 40019,
  kCmdNew = 40020,
  kCmdOpen = 40021,
  kCmdSave = 40022,
  kCmdCopyPanel = 40023,
  kCmdCopyPanel2 = 40024,
  kCmdLayoutManager = 40026,
  kCmdPasteLayout = 40030,
  kCmdCopyLayout = 40031,
  kCmdUndo = 40034,
  kCmdRedo = 40036,
  kCmdDefaultLayout = 40028,
  kCmdLayoutOffset = 40056,
  kCmdOpenBackup = 40057,
  kCmdBackup = 40058,
  kCmdNextRun = 40059,
  // Items of the panel's right-click menu; its sizes take the ids from kCmdFirstSize.
  kCmdFirstSize = 2,
  kCmdPercent = 10101,
  kCmdDouble = 10102,
  kCmdHalf = 10103,
  // The host's right click, run after the frame.
  kCmdPanelMenu = 10201,
  kCmdLayoutMenu = 10202,
};

// Texts of the editor's questions and messages.
constexpr const char* kClayoutTitle = "Layout Editor - [%s]";
constexpr const char* kClayoutTitleModified = "Layout Editor - [%s *]";
constexpr const char* kClayoutMsgSaveChanges = "Save changes to %s?";
constexpr const char* kClayoutMsgRestore = "Do you want to restore the\noriginal layout?";
// What the answers do: the restore is of the whole trainer, and no file changes.
constexpr const char* kClayoutMsgRestoreWhat =
    "\n\nYes: the trainer goes back to where it was when the editor opened, the aircraft and the panels "
    "too. A layout you saved stays saved: PANELS shows it, and so does the next start.\n"
    "No: the trainer and the panels stay as they are now.";
constexpr const char* kClayoutMsgReadOnly =
    "%s\n\nThis file is read-only. You must save to a different filename.";
constexpr const char* kClayoutMsgWriteFailed = "%s\n\nThe file could not be written; it is as it was.";
constexpr const char* kClayoutMsgOptionsReadOnly =
    "%s\n\nThis file is read-only. Ask the administrator who set it to change it.";
constexpr const char* kClayoutMsgDeleteLayout = "Delete [%s] layout. Do you want to proceed?";
constexpr const char* kClayoutMsgNoSelectedPanel = "No selected panel";
constexpr const char* kClayoutMsgSure = "Are you sure?";
constexpr const char* kClayoutMsgNoEditor = "The Layout Editor could not be opened: not enough memory.";
constexpr const char* kClayoutSizeText = "%d X %d";
constexpr const char* kClayoutPercentText = "Percent...";
constexpr const char* kClayoutPercentStart = "100";  // what the Percent dialog shows first
constexpr const char* kClayoutInsertCaption = "Insert from file - [%s]";
constexpr const char* kClayoutInsertOpenCaption = "Open - Insert From File";
constexpr const char* kClayoutFileFilter = "Config File";
// The box of a panel-set file chosen outside the panel folder (%s: the folder).
constexpr const char* kClayoutMsgOutsideFolder = "Panel sets are kept in %s: choose a file there.";
constexpr int kClayoutInsertTitleMax = 49;  // characters of the file title in that caption

class CLAYOUT : public CXEQ,
                public CLAYOUTPublisher,
                public PlatformLayoutEditorEvents,
                public PlatformPanelPropertiesEvents {
 public:
  CLAYOUT(const char* name, XEQPreFrameCallback callback, int rateType, int phase);
  ~CLAYOUT() override;

  int Run(int kind, double dt) override;
  void ReadOptions();
  static CLAYOUT* Instance();
  const CLAYOUTOutput& Published() const override { return output; }

  CLAYOUTOutput output{};
  LayoutEdit edit;

  // Options and start-up values.
  bool enabled = false;
  bool rebar = false;                         // the main tool bar is hidden
  int32_t thumbWidth = 80, thumbHeight = 70;  // px
  std::string configFolder, panelFile;
  // Inputs of the frame.
  bool f11 = false, shift = false, ctrl = false;
  bool keyDown = false;
  int32_t keyCode = 0;
  bool doubleClick = false;
  bool rightClick = false;
  std::string hostSelected;
  int32_t hostX = 0, hostY = 0, hostWidth = 0, hostHeight = 0, hostViewX = 0, hostViewY = 0;
  double hostScaleX = 1.0, hostScaleY = 1.0;

  bool IsOpen() const { return m_view != nullptr; }
  // Commands (also run by the window's menus and tool bars).
  void OnCommand(int id) override;
  void OnLayoutChosen(int index) override;
  void OnThumbnailActivated(int index) override;
  bool OnCloseRequest() override;
  void OnTimer() override;
  // Panel Properties.
  void OnPanelField(int field, int value, bool typed) override;
  void OnPanelSize(const std::string& text) override;
  void OnPanelKeepAspect(bool keep) override;
  void OnPanelVirtual(bool on) override;
  void OnPanelScale(bool full) override;
  void OnPanelClosed(bool ok) override;
  bool PanelPropertiesOpen() const { return m_panelView != nullptr; }
  const YRDA_CFGENTRY& PanelCopy() const { return m_panelCopy; }

  // The configuration written to its path; false when it was not (told),
  // or when the user did not keep panels that close each other.
  bool Write();
  // Yes, No or Cancel (IDYES, IDNO, IDCANCEL); IDOK when nothing changed.
  int QuerySave();
  // The file Open - Backup File brings back: the last Backup's copy, else
  // the one the last save kept; empty when neither exists.
  std::string BackupToOpen() const;

 private:
  int Init();
  void Step();
  void PostStep();
  void Shutdown();
  bool OpenEditor();
  void CloseEditor();
  void ReadCatalogue();
  void FillThumbnails();
  void RefreshLayouts();
  void UpdateTitle();
  void EnableCommands();
  void FollowHost();
  bool SaveAs();
  void ShowAsSaved();
  // A panel-set file of the configuration folder chosen in the open or save
  // box; empty when cancelled or refused.
  std::string AskFile(const char* caption, bool save) const;
  void NewConfiguration();
  void OpenConfiguration();
  void DropPanel(int x, int y, const std::string& bytes);
  void EditLayoutProperties();
  void EditPanelProperties();
  void RunLayoutManager();
  void InsertFromFile();
  void OffsetLayout();
  void PanelMenu();
  void LayoutMenu();
  void PercentOfSelected();
  // The size the full size (w x h) takes at percent; false for none.
  bool PercentSize(const std::string& panel, int percent, int32_t* w, int32_t* h) const;
  void StorePanelSize(int32_t w, int32_t h);
  bool DialogOpen() const { return m_modal > 0 || m_panelView != nullptr; }
  void SetNextRunConfiguration();

  std::unique_ptr<PlatformLayoutEditorView> m_view;
  bool m_closeView = false;
  bool m_wasKeyDown = false;
  int32_t m_lastKey = 0;
  bool m_thumbnailsShown = false;
  std::string m_backupName;
  int m_modal = 0;  // modal dialogs open
  std::unique_ptr<PlatformPanelPropertiesView> m_panelView;
  YRDA_CFGENTRY m_panelCopy{};
  bool m_keepAspect = false;
};

void CLAYOUTreadOptions();
