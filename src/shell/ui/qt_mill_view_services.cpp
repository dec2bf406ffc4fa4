/*
 * Answers questions about the G-code listing and the 3D pane by asking the window's callbacks for
 * the current view or pane on each call. No pointer is kept between calls, so a view that comes or
 * goes later is noticed. Without one, getters give zeros or a default camera and commands do
 * nothing to it.
 */
#include "shell/ui/qt_mill_view_services.h"

#include "toolpath/model/toolpath.h"
#include "views/gl/camera_presets.h"
#include "views/ui/kwelt_view.h"
#include "views/ui/pane_camera.h"
#include "views/ui/view3d_pane.h"

CQtMillViewServices::CQtMillViewServices(std::function<IView3DPane*()> pane,
                                         std::function<bool()> shown,
                                         std::function<bool()> settingsOpen,
                                         std::function<CKweltView*()> view)
    : Pane(std::move(pane)),
      Shown(std::move(shown)),
      SettingsOpen(std::move(settingsOpen)),
      View(std::move(view)) {}

bool CQtMillViewServices::HasMainView() { return View() != nullptr; }

void CQtMillViewServices::GetListingPos(int& top, int& cursor) {
  // Set first, so that the caller gets 0 and 0 when there is no view.
  top = cursor = 0;
  if (CKweltView* v = View()) v->GetListingPos(top, cursor);
}

void CQtMillViewServices::ScrollListingTo(int top, int cursor) {
  if (CKweltView* v = View()) v->ScrollListingTo(top, cursor);
}

int CQtMillViewServices::GetListingLinesPerPage() {
  CKweltView* v = View();
  // A caller that divides by the page size must allow for 0, the answer without a view.
  return v ? v->ListingLinesPerPage() : 0;
}

void CQtMillViewServices::ResetListing() {
  if (CKweltView* v = View()) v->ResetListing();
}

void CQtMillViewServices::RefreshListing(int lineCount) {
  // Comes before the view learns its new line count, and runs even without a view.
  gToolpath.FetchViewBlocks(0);
  if (CKweltView* v = View()) v->SetListingLineCount(lineCount);
}

void CQtMillViewServices::RenewListingFont() {
  CKweltView* v = View();
  if (!v) return;
  v->SetListingFont(false, true);
  v->SetListingFont(true, true);
}

bool CQtMillViewServices::Has3DView() { return Pane() != nullptr; }

void CQtMillViewServices::Redraw3DView() {
  if (IView3DPane* p = Pane()) p->Camera().Redraw();
}

// Shown is asked only once a pane exists.
bool CQtMillViewServices::IsSplitView() { return Pane() != nullptr && Shown(); }

TCamera3D CQtMillViewServices::GetCamera3D() {
  IView3DPane* pane = Pane();
  return pane ? pane->Camera().Camera().Camera() : TCamera3D{};
}

void CQtMillViewServices::ResetView3D(const TCamera3D* camera) {
  if (IView3DPane* pane = Pane()) pane->Camera().Reset(false, camera);
}

// The leading :: is needed: a bare name would find this member, which would call itself without
// end.
int CQtMillViewServices::GetPresetViewType(const TCamera3D& camera) { return ::GetPresetViewType(camera); }

void CQtMillViewServices::SetPresetViewAngles(TCamera3D& camera, int preset) {
  ::SetPresetViewAngles(camera, preset);
}

std::array<double, 4> CQtMillViewServices::ZeroAngleQuat() { return QuatFromAngles(0.0, 0.0, 0.0); }
