#pragma once
// The milling pane's scene: the active command list as the coloured path, the part up to the
// current line faded as milled, the scanned surface's mesh, the frames of a running scan or
// contour move, the current line and the tool body standing where the tool is.

#include "views/gl/scene_3d.h"
#include "views/toolpath_3d/tool_body.h"

class TToolpathScene final : public IScene3D {
 public:
  // The active command list holds commands.
  bool HasData() const override;
  // The toolpath's extent with the tool's height on top, millimetres, each side at least 1 mm.
  TSceneBox GetSceneBox() const override;
  // Half the diagonal of the box, its X and Y grown to the scan grid's extent while the
  // scanned surface is shown, times 1.56.
  double GetSceneRadius() const override;
  bool Paint(IScenePainter& painter) const override;
  // The tool body for the current tool settings, built again only when they change.
  const TToolBody& ToolBody() const;
  // Where running work or a saved job last put the tool, mm; false when it was there already
  // (within 0.0001 mm).
  bool SetToolPos(const double mm[3]);

 private:
  mutable TToolShape BodyShape{-1};
  mutable bool BodyEngraving = false;
  mutable TToolBody Body;
  // The tool's last position: the current line's end, or where work put it.
  mutable double ToolPos[3] = {};
};

IScene3D& ToolpathScene();
// The tool body the milling pane shows.
const TToolBody& ToolpathToolBody();
// Sets the milling pane's tool position (TToolpathScene::SetToolPos).
bool SetToolpathToolPos(const double mm[3]);
