#pragma once
// Choosing the file of a new layer.

#include "document/seams/document_services.h"

// The open dialog of pictures and vector files (cancel sets choice.Cancelled). For a layout
// member the layer is named from the file (834 when no name can be made), another name asked
// for when a layer has it, and the file copied beside the layout under its member name. The
// kind follows the extension: ".tap", ".nc", ".cnc", ".ncd", ".dxf" and ".kvx" are vector
// files, anything else a picture, which is made a BMP (ConvertPictureToBmp). A DXF or G-code
// file is imported into the program's vector format and the path becomes the converted file's;
// G-code also marks the kind LYR_FILE_CONVERTED. True when a usable file was chosen; else false
// with choice.ErrorId the message to show (0: none) or choice.Cancelled set.
bool AskLayerFile(TLayerFileChoice& choice, bool layoutMember);
