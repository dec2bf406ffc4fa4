#pragma once
// The milling pane's scene: the active command list as the coloured path, the part up to the
// current line faded as milled, the current line and the tool body standing at its end.

#include "views/gl/scene_3d.h"
#include "views/toolpath_3d/tool_body.h"

class TToolpathScene final : public IScene3D {
 public:
  // The active command list holds commands.
  bool HasData() const override;
  // The toolpath's extent with the tool's height on top, millimetres, each side at least 1 mm.
  TSceneBox GetSceneBox() const override;
  bool Paint(IScenePainter& painter) const override;
  // The tool body for the current tool settings, built again only when they change.
  const TToolBody& ToolBody() const;

 private:
  mutable TToolShape BodyShape{-1};
  mutable bool BodyEngraving = false;
  mutable TToolBody Body;
};

IScene3D& ToolpathScene();
// The tool body the milling pane shows.
const TToolBody& ToolpathToolBody();
