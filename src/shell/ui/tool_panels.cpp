#include "shell/ui/tool_panels.h"

#include <QEvent>
#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <algorithm>

#include "common/frame/panel_stack.h"
#include "common/options/options_record.h"
#include "materials/legend/legend_values.h"

namespace {

bool IsRectEmpty(const TRect& r) { return r.right <= r.left || r.bottom <= r.top; }

bool Intersects(const TRect& a, const TRect& b) {
  if (IsRectEmpty(a) || IsRectEmpty(b)) return false;
  return std::max(a.left, b.left) < std::min(a.right, b.right) &&
         std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

TRect RectOf(const QRect& r) {
  return TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// The panels that Ctrl+Tab leaves alone: they follow work of their own.
bool IsSwitchedByCtrlTab(int index) {
  return index != PANEL_FRAMES && index != PANEL_REMOTE && index != PANEL_INPUT_CONTOUR;
}

}  // namespace

CToolPanels::CToolPanels(QWidget* frame, TContextSource context)
    : QObject(frame), Frame(frame), Context(std::move(context)) {}

CToolPanels::~CToolPanels() {
  for (TSlot& slot : Slots) {
    if (slot.Panel) slot.Panel->removeEventFilter(this);
  }
}

bool CToolPanels::IsAllowed(int index) const { return IsPanelAllowed(index, Context()); }

bool CToolPanels::IsOpen(int index) const {
  return index >= 0 && index < N_TOOL_PANELS && !Slots[index].Panel.isNull();
}

CToolDlg* CToolPanels::Panel(int index) const {
  return IsOpen(index) ? Slots[index].Panel.data() : nullptr;
}

int CToolPanels::CurrentSet() const {
  TPanelContext c = Context();
  return c.Mode == MD_ENGRAVE && c.LayoutView ? 0 : 1;
}

bool CToolPanels::ShowToolDlg(int index, bool show) {
  if (index < 0 || index >= N_TOOL_PANELS) return false;
  if (IsOpen(index) == show) return true;
  TSlot& slot = Slots[index];
  if (!show) {
    SaveToolDlgRect(index);
    QWidget* panel = slot.Panel;
    slot.Panel = nullptr;
    panel->removeEventFilter(this);
    delete panel;
    return true;
  }
  CToolDlg* panel = Factory ? Factory(index) : nullptr;
  if (!panel) return false;
  panel->setParent(Frame, Qt::Tool);
  panel->setAttribute(Qt::WA_DeleteOnClose);
  panel->installEventFilter(this);
  slot.Panel = panel;
  slot.Placed = false;
  PlaceToolDlg(index);
  panel->AfterCreate();
  Refresh(index, -1);
  // An open panel is in the order even before it was first activated (a window system may
  // never activate a tool window): Ctrl+Tab and full screen hide what is in the order.
  AddPanelOrder(index);
  panel->show();
  panel->raise();
  return true;
}

bool CToolPanels::TogglePanel(int index) {
  if (index < 0 || index >= N_TOOL_PANELS) return false;
  const bool open = !IsOpen(index);
  Slots[index].Shown = open;
  if (ShowToolDlg(index, open)) return true;
  Slots[index].Shown = false;
  return false;
}

void CToolPanels::UpdateToolDlgs(int index, int flags) {
  const bool vectorLayer = Context().VectorLayer;
  const int materials = MaterialsPanelFor(vectorLayer);
  if (index == -1) {
    if (IsOpen(PANEL_TONES) || IsOpen(PANEL_TONES_VEC)) {
      ShowToolDlg(materials == PANEL_TONES ? PANEL_TONES_VEC : PANEL_TONES, false);
      ShowToolDlg(materials, true);
    }
    for (int i = 0; i < N_TOOL_PANELS; ++i) Refresh(i, flags);
    // A refresh of every panel follows a change of the current layer or of its material, which
    // the full-screen legend shows too.
    RefreshLegendValues();
    return;
  }
  if (index == PANEL_TONES || index == PANEL_TONES_VEC) index = materials;
  if (index >= 0 && index < N_TOOL_PANELS) Refresh(index, flags);
}

void CToolPanels::Refresh(int index, int flags) {
  CToolDlg* panel = Panel(index);
  if (!panel) return;
  const unsigned bits = static_cast<unsigned>(flags);
  if (bits != TOOL_UPDATE_ENABLE) panel->Refresh(static_cast<int>(bits & ~TOOL_UPDATE_ENABLE));
  if (bits & TOOL_UPDATE_ENABLE) panel->UpdateEnable();
}

bool CToolPanels::IsSwitchWanted(bool layoutView) const {
  const std::array<int, 5> layout = {PANEL_WORK_REGION, PANEL_TONES, PANEL_TONES_VEC, PANEL_STONE,
                                     PANEL_LAYERS};
  const std::array<int, 5> other = {PANEL_WORK_REGION, PANEL_TONES, PANEL_TONES_VEC, PANEL_CYLINDER,
                                    PANEL_SURFACE};
  for (int i : layoutView ? layout : other) {
    if (Slots[i].Shown || Slots[i].Remembered) return true;
  }
  return false;
}

void CToolPanels::SwitchToolDlgs(bool show) {
  if (show == PanelsShown) return;
  if (!show) {
    bool any = false;
    for (int i = 0; i < N_TOOL_PANELS; ++i) any = any || (IsSwitchedByCtrlTab(i) && IsOpen(i));
    if (!any) return;
  }
  const std::vector<int> order = Order;
  if (show) Order.clear();
  for (int i : order) {
    if (!IsSwitchedByCtrlTab(i)) continue;
    if (show) {
      if (Slots[i].Remembered) ShowToolDlg(i, true);
      UpdateToolDlgs(i, static_cast<int>(TOOL_UPDATE_ENABLE));
    } else {
      Slots[i].Remembered = IsOpen(i);
      ShowToolDlg(i, false);
    }
  }
  PanelsShown = show;
}

void CToolPanels::SetActivationOrder(const std::vector<int>& order) {
  Order.clear();
  for (int i : order) AddPanelOrder(i);
}

void CToolPanels::NotePanelActivated(int index) {
  std::erase(Order, index);
  Order.push_back(index);
}

void CToolPanels::AddPanelOrder(int index) {
  if (index < 0 || index >= N_TOOL_PANELS) return;
  if (Order.size() < N_TOOL_PANELS && std::find(Order.begin(), Order.end(), index) == Order.end()) {
    Order.push_back(index);
  }
}

void CToolPanels::LoadPanelRect(int index, const TRect& screen) {
  TSlot& slot = Slots[index];
  std::optional<TPanelPos> pos = ParsePanelPos(gIniState.Values[INI_FIRST_PANEL_POS + index]);
  if (!pos) {
    slot.Shown = true;
    slot.Rect = {};
    return;
  }
  const TRect inner{screen.left + 4, screen.top + 4, screen.right - 4, screen.bottom - 4};
  slot.Rect = {pos->LayoutRect, pos->OtherRect};
  for (TRect& r : slot.Rect) {
    if (!Intersects(r, inner)) r = TRect{};
  }
  slot.Shown = pos->Visible != 0;
  slot.Remembered = pos->WantVisible != 0;
}

void CToolPanels::SaveToolDlgRect(int index) {
  TSlot& slot = Slots[index];
  if (!slot.Panel || !slot.Placed) return;
  slot.Rect[CurrentSet()] = RectOf(FramedRect(*slot.Panel));
}

QMargins CToolPanels::FrameMargins(const QWidget& panel) const {
  const QRect framed = panel.frameGeometry();
  const QRect inside = panel.geometry();
  if (framed != inside) {
    return {inside.left() - framed.left(), inside.top() - framed.top(),
            framed.right() - inside.right(), framed.bottom() - inside.bottom()};
  }
  if (PanelFrame) return *PanelFrame;
  const QRect main = Frame->frameGeometry();
  const QRect mainInside = Frame->geometry();
  return {mainInside.left() - main.left(), mainInside.top() - main.top(),
          main.right() - mainInside.right(), main.bottom() - mainInside.bottom()};
}

QRect CToolPanels::FramedRect(const QWidget& panel) const {
  // A panel never framed by the window system still gets one when shown: its place and size are
  // those of the frame it will have.
  return panel.geometry().marginsAdded(FrameMargins(panel));
}

void CToolPanels::KeepFramePlace(int index) {
  TSlot& slot = Slots[index];
  QWidget* panel = slot.Panel;
  if (!panel || !slot.FrameAt || !panel->isVisible()) return;
  if (panel->frameGeometry() == panel->geometry()) return;  // not framed yet
  PanelFrame = FrameMargins(*panel);
  const QPoint at = *slot.FrameAt;
  slot.FrameAt.reset();
  if (panel->frameGeometry().topLeft() != at) panel->move(at);
}

std::array<std::optional<TPanelPos>, N_TOOL_PANELS> CToolPanels::SavePanelRects() {
  std::array<std::optional<TPanelPos>, N_TOOL_PANELS> out;
  if (Context().FullScreen) return out;
  for (int i = 0; i < N_TOOL_PANELS; ++i) {
    if (!IsAllowed(i)) continue;
    SaveToolDlgRect(i);
    out[i] = PanelPos(i);
  }
  return out;
}

TPanelPos CToolPanels::PanelPos(int index) const {
  const TSlot& slot = Slots[index];
  return TPanelPos{slot.Rect[0], slot.Rect[1], slot.Shown ? 1 : 0, slot.Remembered ? 1 : 0};
}

void CToolPanels::PlaceToolDlg(int index) {
  TSlot& slot = Slots[index];
  QWidget* panel = slot.Panel;
  slot.Placed = true;
  panel->adjustSize();
  TRect& r = slot.Rect[CurrentSet()];
  if (IsRectEmpty(r)) {
    // At the right edge of the screen, clear of a vertical scroll bar's three quarters.
    const QScreen* screen = Frame->screen();
    const int screenWidth = screen ? screen->geometry().width() : Frame->width();
    const int scrollBar = Frame->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize size = FramedRect(*panel).size();
    const int left = screenWidth - scrollBar * 3 / 4 - size.width();
    r = TRect{left, 0, left + size.width(), size.height()};
  }
  // The saved rectangle is the frame's: a shown panel is moved by its frame, a panel not shown
  // yet is asked for there and checked once the window system has framed it.
  panel->move(r.left, r.top);
  slot.FrameAt = QPoint(r.left, r.top);
  KeepFramePlace(index);
}

int CToolPanels::IndexOf(const QObject* panel) const {
  for (int i = 0; i < N_TOOL_PANELS; ++i) {
    if (Slots[i].Panel == panel) return i;
  }
  return -1;
}

bool CToolPanels::eventFilter(QObject* watched, QEvent* event) {
  const int index = IndexOf(watched);
  if (index >= 0) {
    if (event->type() == QEvent::Close) {
      if (!Slots[index].Panel->CanClosePanel()) {
        event->ignore();
        return true;
      }
      // The panel's close box: the user no longer wants it.
      Slots[index].Shown = false;
      SaveToolDlgRect(index);
    } else if (event->type() == QEvent::WindowActivate) {
      NotePanelActivated(index);
    } else if (event->type() == QEvent::Move || event->type() == QEvent::Show) {
      KeepFramePlace(index);
    }
  }
  return QObject::eventFilter(watched, event);
}

bool CToolPanels::CanMake(int index) {
  if (IsOpen(index)) return true;
  // The work panels are not made to be measured: they follow work of their own.
  if (!IsSwitchedByCtrlTab(index)) return false;
  return !IsRectEmpty(NaturalSize(index));
}

TRect CToolPanels::NaturalSize(int index) {
  if (CToolDlg* open = Panel(index)) {
    const QSize size = FramedRect(*open).size();
    return TRect{0, 0, size.width(), size.height()};
  }
  // A closed work panel (frames, remote, input contour) keeps the size it had: making one
  // starts or ends work of its own (the input contour's record goes with its panel).
  if (!IsSwitchedByCtrlTab(index)) {
    const TRect& r = Slots[index].Rect[CurrentSet()];
    return IsRectEmpty(r) ? TRect{} : TRect{0, 0, r.right - r.left, r.bottom - r.top};
  }
  CToolDlg* panel = Factory ? Factory(index) : nullptr;
  if (!panel) return TRect{};
  panel->setParent(Frame, Qt::Tool);
  // Filled as it opens, so that it takes the size it shows with.
  panel->AfterCreate();
  panel->Refresh(static_cast<int>(~TOOL_UPDATE_ENABLE));
  panel->UpdateEnable();
  panel->adjustSize();
  // With the frame it will have: panels stacked by their insides alone lay their title bars
  // over the buttons of the panel above.
  const QSize size = FramedRect(*panel).size();
  delete panel;
  return TRect{0, 0, size.width(), size.height()};
}

void CToolPanels::ArrangeToolDlgs() {
  const int set = CurrentSet();
  bool reset = false;
  for (int i = 0; i < N_TOOL_PANELS; ++i) {
    if (!IsAllowed(i)) continue;
    if (IsRectEmpty(Slots[i].Rect[set])) {
      // A panel that cannot be made has no place to keep: it asks for no reset.
      if (CanMake(i)) reset = true;
    } else if (Slots[i].Shown) {
      AddPanelOrder(i);
    }
  }
  if (reset) {
    ResetAllPanels();
    return;
  }
  const std::vector<int> order = Order;
  for (int i : order) {
    if (i == PANEL_MILL_MODEL) continue;
    const bool allowed = IsAllowed(i);
    if (IsOpen(i)) {
      if (allowed) {
        PlaceToolDlg(i);
        Slots[i].Panel->raise();
        Slots[i].Panel->activateWindow();
      } else {
        ShowToolDlg(i, false);
      }
    } else if (allowed && Slots[i].Shown) {
      ShowToolDlg(i, true);
    }
  }
}

void CToolPanels::ResetAllPanels() {
  Order.clear();
  const int set = CurrentSet();
  const int other = 1 - set;
  std::array<std::array<TRect, N_TOOL_PANELS>, 2> sizes{};
  for (int i = 0; i < N_TOOL_PANELS; ++i) {
    TSlot& slot = Slots[i];
    const TRect natural = NaturalSize(i);
    ShowToolDlg(i, false);
    slot.Rect[set] = natural;
    if (IsRectEmpty(slot.Rect[other])) slot.Rect[other] = slot.Rect[set];
    for (int s = 0; s < 2; ++s) {
      const TRect& r = slot.Rect[s];
      sizes[s][i] = TRect{0, 0, r.right - r.left, r.bottom - r.top};
    }
  }
  TPanelStackArea area;
  const QScreen* screen = Frame->screen();
  const QRect work = screen ? screen->availableGeometry() : Frame->geometry();
  area.WorkArea = RectOf(work);
  area.ScrollBarWidth = Frame->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  area.CaptionHeight = Frame->style()->pixelMetric(QStyle::PM_TitleBarHeight);
  area.DlgFrameHeight = Frame->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
  if (auto* main = qobject_cast<QMainWindow*>(Frame); main && main->statusBar())
    area.StatusBarHeight = main->statusBar()->height();
  for (int s = 0; s < 2; ++s) {
    const std::array<TRect, N_TOOL_PANELS> placed = StackDefaultPanels(sizes[s], area);
    for (int i = 0; i < N_TOOL_PANELS; ++i) Slots[i].Rect[s] = placed[i];
  }
  for (int i = 0; i < N_TOOL_PANELS; ++i)
    gIniState.Values[INI_FIRST_PANEL_POS + i] = FormatPanelPos(PanelPos(i));
  if (Context().FullScreen) return;
  for (int i = 0; i < N_TOOL_PANELS; ++i) {
    if (!IsAllowed(i)) continue;
    const bool onlyWhenWanted = i == PANEL_FRAMES || i == PANEL_REMOTE || i == PANEL_INPUT_CONTOUR;
    if (!onlyWhenWanted) Slots[i].Shown = true;
    if (Slots[i].Shown) ShowToolDlg(i, true);
  }
}

void CToolPanels::RebuildPanels() {
  // The most recently activated comes back last, on top; a panel busy with work of its own
  // stays as it is.
  std::vector<int> open;
  for (int i = 0; i < N_TOOL_PANELS; ++i) {
    if (IsOpen(i) && std::find(Order.begin(), Order.end(), i) == Order.end()) open.push_back(i);
  }
  for (int i : Order) {
    if (IsOpen(i)) open.push_back(i);
  }
  std::erase_if(open, [this](int i) { return !Slots[i].Panel->CanClosePanel(); });
  for (int i : open) ShowToolDlg(i, false);
  for (int i : open) ShowToolDlg(i, true);
}
