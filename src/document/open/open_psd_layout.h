#pragma once
// Opening a layered grey Photoshop file in engraving: its visible layers become pictures beside
// it and the layers of a layout there, placed where they lie in the file, at the step its
// resolution asks for.

#include <string>

class CKweltDoc;

// Asks question 949 when the layout file exists: Yes keeps the path, No lets the user choose
// another one in the file dialog. False when the user stopped.
bool ConfirmLayoutPath(std::string& layoutPath);

// Makes the layout of the Photoshop file; on success the path is the layout's. False when the
// open ended (its message shown, or the user stopped).
bool OpenPsdLayout(CKweltDoc& doc, std::string& path);
