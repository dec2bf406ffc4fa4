#pragma once
// The document without a main frame (docs/stand-ins.md, "Without a window"): the layer-file and
// layout-name dialogs answer Cancel, loading a layer and saving a layout fail without a message,
// the document has no path and keeps none, and its title does not change.

#include "document/seams/document_services.h"

class TNullDocumentServices : public IDocumentServices {
 public:
  bool AskLayerFile(TLayerFileChoice& choice) override;
  int LoadLayer(int flags, int slot, std::unique_ptr<TImgFile>& file, const std::string& path,
                const std::string& maskPath, int& errorId) override;
  std::string GetDocPath() override;
  void SetDocPath(const std::string& path) override;
  bool SaveFile(const std::string& name) override;
  int AskLayoutName(std::string& name, std::vector<std::string>& replaced) override;
  void UpdateTitle() override;
};
