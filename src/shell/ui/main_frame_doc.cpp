// The main frame's part of the document: holding it, its commands, the recent items of the File
// menu, and the document's say in closing the window.

#include <QApplication>
#include <QCloseEvent>
#include <QMetaObject>

#include "common/config/recent_docs.h"
#include "common/config/recent_menu.h"
#include "common/config/recent_open.h"
#include "common/files/data_folder.h"
#include "common/frame/message_boxes.h"
#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "document/psd/psd_update.h"
#include "document/ui/layer_name_dlg.h"
#include "document/ui/layout_name_dlg.h"
#include "document/undo/undo_record.h"
#include "shell/command_ids.h"
#include "shell/doc_commands.h"
#include "shell/frame_doc_services.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/mode_menu_bar.h"
#include "surface/grid/scan_grid.h"
#include "trace/frame_set.h"
#include "trace/thread/trace_thread.h"

namespace {

constexpr int MSG_HANDED_FILE_NOT_OPENED = 61112;

bool IsRecentCommand(int id) {
  return (id >= RECENT_CMD_FIRST && id <= RECENT_CMD_LAST) || id == ID_OPEN_LAST;
}

}  // namespace

// Created once the configuration is read: the document's temporary names and the undo files
// carry the configuration in force.
void CMainFrame::CreateDocument() {
  // The layer table starts with its empty placeholder layer; one a test made stays its own.
  if (!gLayers) {
    ResetLayers();
    DeleteAllLyrs(true);
    OwnsLayers = true;
  }
  gUndo.InitNames(true);
  Doc = std::make_unique<CKweltDoc>();
  gDoc = Doc.get();
  // The workpiece scan grid is one file per configuration.
  gScanGrid.Path = GetCfgDataPath("imgg.kwv");
  UpdateRecentMenu();
}

// What the document asks of the frame, answered for whichever document it holds.
void CMainFrame::CreateDocServices() {
  DocServices = std::make_unique<TFrameDocServices>(TFrameDocServices::THooks{
      [this](int mode) { return SetWorkMode(mode, XOptions.IsLaserEngrave != 0, false) != 0; },
      [this] { UpdateWindowTitle(); }, [this] { PauseForShutdown(); },
      [this] { return SessionEnding; },
      [](std::string& name) { return RunLayerNameDlg(name); }, RunLayoutNameDlg,
      [this](bool on) { return SetLayoutView(on); }});
}

void CMainFrame::DestroyDocument() {
  // The trace thread reads the layers' pictures: it ends before they go.
  EndTraceThread();
  gFrameSet.Reset(true);
  if (gDoc == Doc.get()) gDoc = nullptr;
  Doc.reset();
  if (OwnsLayers) {
    delete gLayers;
    gLayers = nullptr;
    OwnsLayers = false;
  }
}

void CMainFrame::OpenStartDocument(const std::string& path) {
  if (!gDoc || path.empty()) return;
  gDoc->OnOpenDocument(path);
  UpdateRecentMenu();
  UpdateWindowTitle();
}

void CMainFrame::OpenHandedDocument(const std::string& path) {
  BringToFront();
  // A job, a continue dialog or an open question would lose what it waits for under a new
  // document: the operator opens the file once that is over.
  if (QApplication::activeModalWidget() || !CommandUi(ID_FILE_OPEN, CommandState()).Enabled) {
    ErrorWin(FormatPathText(MSG_HANDED_FILE_NOT_OPENED, path));
    return;
  }
  OpenStartDocument(path);
}

bool CMainFrame::RunDocCommand(int id) {
  if (!gDoc) return false;
  switch (id) {
    case ID_FILE_OPEN:
      gDoc->OpenFile("", OPEN_FROM_FRAME);
      break;
    case ID_FILE_SAVE:
      gDoc->OnFileSave();
      break;
    case ID_FILE_SAVE_AS:
      gDoc->OnFileSaveAs();
      break;
    case ID_SAVE_LAYOUT:
      gDoc->OnSaveLayout();
      break;
    case ID_FILE_CLOSE:
      CloseDocument();
      break;
    case ID_UPDATE_PSD_LAYOUT:
      UpdatePsdLayout();
      break;
    case ID_EDIT_UNDO:
    case ID_EDIT_REDO:
    case ID_UNDO_TO_OPEN_FILE:
      RunUndoCommand(id);
      break;
    default:
      if (!IsRecentCommand(id)) return false;
      OpenRecentLayout(gRecentDocs, id == ID_OPEN_LAST ? RECENT_CMD_FIRST : id,
                       MakeRecentOpenSteps(FirstIdleDone, [this] { UpdateRecentMenu(); }));
      break;
  }
  UpdateRecentMenu();
  UpdateWindowTitle();
  return true;
}

// As a single-document program closes its document: the save question, then a new empty one.
void CMainFrame::CloseDocument() {
  if (!gDoc->SaveModified()) return;
  gDoc->OnNewDocument();
}

// The document's say ends with its save question.
bool CMainFrame::CanCloseDocument() { return !gDoc || gDoc->CanCloseFrame(); }

void CMainFrame::UpdateRecentMenu() {
  std::string text;
  gRecentDocs.Format(text);
  RecentShown = text;
  ModeMenus->SetRecentItems(MakeRecentMenuItems(gRecentDocs));
}
