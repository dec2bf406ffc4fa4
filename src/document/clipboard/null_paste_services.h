#pragma once
// Until the layer name dialog and the colour split exist (docs/stand-ins.md): the proposed
// name is taken with the crop choice as it stands, and no drawing can be split by colours.

#include "document/clipboard/paste_services.h"

class TNullPasteServices : public IPasteServices {
 public:
  int AskPasteLayerName(std::string& name, bool vector, bool& crop) override;
  bool SplitVecPathToLayers(const TVecPath& path, const std::string& layoutPath) override;
};
