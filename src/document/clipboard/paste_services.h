#pragma once
// What pasting asks of windows and subsystems not built yet: the name dialog of a pasted layer
// with its "Crop black background" box, and the split of a pasted drawing into one vector file
// per colour layer. Until they exist the do-nothing version (null_paste_services.h) answers
// (docs/stand-ins.md).

#include <string>

#include "document/vectors/vector_path.h"

class IPasteServices {
 public:
  virtual ~IPasteServices() = default;
  // The layer name dialog for a pasted layer, proposing the name; for a picture it also shows
  // the crop choice. IDOK with the name (and choice), or another answer.
  virtual int AskPasteLayerName(std::string& name, bool vector, bool& crop) = 0;
  // Writes one vector file per colour layer of the layout (gLayers' colour table) from the
  // path; false when it cannot.
  virtual bool SplitVecPathToLayers(const TVecPath& path, const std::string& layoutPath) = 0;
};

extern IPasteServices* gPasteServices;

// The installed services, or the do-nothing ones.
IPasteServices& PasteServices();
