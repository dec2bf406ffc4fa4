/*
 * Supplies document answers while gDocumentServices is null, keeping no state between calls: after
 * SetDocPath, GetDocPath still returns an empty string.
 */
#include "document/seams/null/window/null_document_services.h"

#include "common/frame/ui_services.h"

IDocumentServices* gDocumentServices = nullptr;

IDocumentServices& DocumentServices() {
  static TNullDocumentServices none;
  return gDocumentServices ? *gDocumentServices : none;
}

bool TNullDocumentServices::AskLayerFile(TLayerFileChoice& choice) {
  // Set along with the false result, so the caller can tell a dismissed dialog from a failure.
  choice.Cancelled = true;
  return false;
}

int TNullDocumentServices::LoadLayer(int, int, std::unique_ptr<TImgFile>&, const std::string&,
                                     const std::string&, int& errorId) {
  // Cleared so that an old value in the caller's variable is not reported as this call's error.
  // The file pointer is left untouched, so the caller still owns the image.
  errorId = 0;
  return -1;
}

std::string TNullDocumentServices::GetDocPath() { return {}; }

void TNullDocumentServices::SetDocPath(const std::string&) {}

bool TNullDocumentServices::SaveFile(const std::string&) { return false; }

int TNullDocumentServices::AskLayoutName(std::string&, std::vector<std::string>&) {
  return IDCANCEL;
}

void TNullDocumentServices::UpdateTitle() {}
