#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "common/config/recent_docs.h"
#include "common/files/data_folder.h"
#include "common/files/path_names.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "document/doc/stone_info.h"
#include "document/layers/layer_table.h"
#include "document/layers/view_layer.h"
#include "document/layouts/recent_layouts.h"
#include "document/open/doc_open_dialog.h"
#include "document/open/doc_open_engrave.h"
#include "document/open/doc_open_kind.h"
#include "document/open/doc_open_mill.h"
#include "document/open/doc_open_space.h"
#include "document/open/doc_open_state.h"
#include "document/open/open_layout.h"
#include "document/seams/doc_frame_services.h"
#include "document/seams/document_services.h"
#include "document/seams/material_table_services.h"
#include "document/seams/panel_services.h"
#include "document/seams/toolpath_services.h"
#include "document/seams/trace_services.h"
#include "document/seams/view_services.h"
#include "document/seams/work_thread_services.h"

namespace {

// The view redraws after the document's contents went, and after the open.
constexpr int VIEW_CONTENTS_GONE = 255;
// The reason the "Save material" question gives when a document opens.
constexpr int MATERIAL_ASK_OPEN = 6;

bool IsResuming() {
  return (WorkThreadServices().GetResumeFlags() & (RESUME_SAVE_EXIT | RESUME_CONTINUE)) != 0;
}

// The questions before anything changes: a pending scaling, the current document, the current
// material. False when one of them stops the open.
bool AskBeforeOpen(CKweltDoc& doc, int flags) {
  if (!DocFrameServices().ApplyPendingTransform()) return false;
  if (flags & OPEN_ASK_SAVE) {
    if (!doc.SaveModified()) return false;
    doc.ClearModifiedLyrBits();
  }
  IPanelServices& panels = PanelServices();
  if (panels.GetMaterialState() != 0 &&
      !(WorkThreadServices().GetResumeFlags() & RESUME_CONTINUE) &&
      panels.AskMaterialName(MATERIAL_ASK_OPEN) == IDCANCEL)
    return false;
  return true;
}

// A file on removable media is better copied to the computer first; the user may go on.
bool AcceptDrive(const std::string& path, int flags) {
  if ((flags & OPEN_PASTE) || !IsRemovableMediaPath(path)) return true;
  return YesNoDialogId(MSG_OPEN_NOT_FIXED, MSG_CAPTION_WARN,
                       MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

// Opens the file and checks the disk. A write-protected file is opened for reading only and
// stays protected: the document works on its own copies and asks before writing back.
void OpenChosenFile(const std::string& path, TOpenState& state) {
  const int flags = state.Flags;
  const bool milling = XOptions.Mode == MD_MILL;
  bool writable = !milling;
  if (!(flags & (OPEN_CREATE | OPEN_PASTE))) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
      state.Fail(MSG_OPEN_NOT_EDITABLE);
      return;
    }
    writable = writable && access(path.c_str(), W_OK) == 0;
  }
  if (flags & OPEN_PASTE) return;
  state.File = (flags & OPEN_CREATE) ? TImgFile::Create(path) : TImgFile::Open(path, writable);
  if (!state.File) {
    state.Fail(milling ? MSG_OPEN_CANT_OPEN : MSG_OPEN_IMAGE);
    return;
  }
  if (!IsResuming() && !HasRoomToOpen(state.File->Length(), GetOpenDiskFreeMb()))
    state.Fail(MSG_OPEN_DISK_FULL);
}

// Records the document in the recent list, with its working layout when it is not a layout.
int RecordOpenDocument(CKweltDoc& doc, const std::string& path) {
  doc.SetPathName(path);
  const bool isLayout = gLayers->IsLayout != 0;
  TLayer& cur = gLayers->GetLyr(gLayers->CurSlot);
  const int scrollX = cur.ViewScrollX, scrollY = cur.ViewScrollY, zoom = cur.ViewZoom;
  TLayoutContext context;
  FillLayoutStone(doc.Stone, context);
  context.DocPath = path;
  const int recorded = SaveLayoutToSlot(gRecentDocs, path, isLayout, isLayout ? nullptr : &context);
  if (!isLayout) {
    cur.ViewScrollX = scrollX;
    cur.ViewScrollY = scrollY;
    cur.ViewZoom = zoom;
  }
  return recorded;
}

// The success end: the document is recorded, and the workpiece and the layer's position are
// kept as saved.
int FinishOpen(CKweltDoc& doc, const std::string& path, const TOpenState& state) {
  const int result = RecordOpenDocument(doc, path);
  if (!result) return 0;
  if (state.VecConverted) {
    gLayers->GetLyr(gLayers->CurSlot).Flags |= LF_CONVERTED;
    doc.Stone.ZeroKind = 0;
    doc.Stone.ZeroX = state.OrgX;
    doc.Stone.ZeroY = state.OrgY;
  }
  doc.KeepSavedState();
  MaterialTableServices().FindLayerMaterial(-1);
  if (state.ModeConverted) gLayers->ModifiedMask |= ALL_LAYERS_MASK;
  // The window names the file now open, whoever opened it (a command, or a rewritten toolpath
  // taking the place of its source).
  DocumentServices().UpdateTitle();
  if (XOptions.Mode == MD_MILL && !(state.Flags & OPEN_NO_DIVE_CHECK))
    ToolpathServices().CheckDeepDive(IsResuming());
  return result;
}

// The failure end: a new empty document with the material it had, and the message.
void FailOpen(CKweltDoc& doc, int materialIndex, const TOpenState& state) {
  doc.OnNewDocument();
  const TMaterialSetView set = MaterialTableServices().GetMaterialSet(-1);
  if (materialIndex >= 0 && materialIndex < set.Count && set.Materials) {
    TLayer& cur = gLayers->GetLyr(gLayers->CurSlot);
    cur.MaterialIndex = materialIndex;
    CopyMaterial(cur.Material, set.Materials[materialIndex]);
  }
  if (!state.Text.empty())
    ErrorWinStr(state.Text, MSG_OPEN_CAPTION);
  else if (state.ErrorId != 0)
    ErrorWinStr(LayoutMessageText(state.ErrorId, state.SizeIndex), MSG_OPEN_CAPTION);
}

// Whatever the outcome: the file closes, the views and panels show the document and the work
// view takes the keys.
void EndOpen(TOpenState& state) {
  state.File.reset();
  gLayers->SetImgFrameLyrs();
  ViewServices().UpdateView(VIEW_FULL_REFRESH);
  SaveRestoreLyrView(true);
  PanelServices().UpdateToolDlgs(ALL_PANELS, PANEL_ALL_AND_ENABLE);
  ViewServices().SetViewFocus();
}

}  // namespace

int CKweltDoc::OpenFile(const std::string& pathIn, int flags) {
  if (!AskBeforeOpen(*this, flags)) return 0;
  std::string path = pathIn;
  if (path.empty() && !AskOpenPath(XOptions.Mode, flags, path)) return 0;
  if (!AcceptDrive(path, flags)) return 0;

  // A layout is read whole first, so that one that cannot be opened leaves the document as it
  // is; its message shows at once.
  const TOpenKind kind = GetOpenKind(path);
  TLayoutToOpen layout;
  if (kind == TOpenKind::Layout && !(flags & (OPEN_CREATE | OPEN_PASTE))) {
    int sizeIndex = LAYOUT_SIZE_NONE;
    const int message = ReadLayoutToOpen(path, layout, sizeIndex);
    if (message < 0) return 0;
    if (message > 0) {
      ErrorWinStr(LayoutMessageText(message, sizeIndex), MSG_OPEN_CAPTION);
      return 0;
    }
  }

  // A toolpath that fails to read as the next one gives its place back to the one loaded now.
  const std::string keptToolpath =
      XOptions.Mode == MD_MILL && GetOpenWorkMode(path, XOptions.Mode) == MD_MILL &&
              ToolpathServices().GetToolpathCmdCount() > 0 && !SameRecentPath(PathName, path)
          ? PathName
          : std::string();

  // The trace thread reads the layers' pictures: a build that cannot be stopped keeps them.
  if (!TraceServices().StopTraceCalc()) return 0;
  DeleteContents();
  ViewServices().UpdateView(VIEW_CONTENTS_GONE);
  const int materialIndex = gLayers->GetLyr(gLayers->CurSlot).MaterialIndex;

  TOpenState state;
  state.Flags = flags;
  if (!DocFrameServices().SetWorkMode(GetOpenWorkMode(path, XOptions.Mode)))
    state.Fail(MSG_OPEN_CANT_SET_MODE);
  else
    OpenChosenFile(path, state);

  if (!state.Failed()) {
    switch (XOptions.Mode) {
      case MD_MILL: OpenMillFile(path, state); break;
      case MD_SURF: {
        state.File.reset();
        int errorId = 0;
        const bool create = (flags & OPEN_CREATE) != 0;
        if (!DocFrameServices().OpenRelief(path, errorId, create, !create))
          state.FailWith(errorId);
        break;
      }
      default: OpenEngravingFile(*this, path, kind, layout, state); break;
    }
  }

  int result = 0;
  if (!state.Failed())
    result = FinishOpen(*this, path, state);
  else
    FailOpen(*this, materialIndex, state);
  EndOpen(state);
  if (state.Failed() && !keptToolpath.empty()) OpenFile(keptToolpath, OPEN_NO_DIVE_CHECK);
  return result;
}
