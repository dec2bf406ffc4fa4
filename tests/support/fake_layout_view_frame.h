#pragma once
// The document's seam to a main frame's layout view, answered as the frame does: in engraving
// it shows the view as asked, elsewhere only off is granted. Switches the fake frame's flag;
// installed for the lifetime of the object.

#include "common/frame/state_queries.h"
#include "document/seams/null/window/null_doc_frame_services.h"
#include "support/fake_main_frame.h"
#include "support/installed_seam.h"

class TFakeLayoutViewFrame final : public TNullDocFrameServices {
 public:
  explicit TFakeLayoutViewFrame(TFakeMainFrame& main) : Main(main) {}
  bool SetLayoutView(bool on) override {
    if (!IsEngraveMode()) return !on;
    Main.LayoutView = on;
    return true;
  }

 private:
  TFakeMainFrame& Main;
  TInstalledSeam<IDocFrameServices> Installed{gDocFrameServices, this};
};
