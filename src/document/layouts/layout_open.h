#pragma once
// The first steps of opening a layout file, shared by every caller that reads one: the file, its
// header and its version, each failure with the message the user sees; and the source file a
// working layout stands for.

#include <string>
#include <vector>

#include "document/layouts/layout_file.h"

// Messages of reading a layout.
enum : int {
  MSG_LAYOUT_CANT_OPEN = 247,        // "Can't open layout file"
  MSG_LAYOUT_READ_ERROR = 249,       // "Error reading layout file"
  MSG_LAYOUT_WORKPIECE_ERROR = 262,  // "Error reading layout file for image"
  MSG_LAYOUT_WRITE_ERROR = 277,      // "Error writing layout file"
  MSG_LAYOUT_VERSION = 1012,         // "Layout file has different version"
  MSG_LAYOUT_HEADER = 1225,          // "Error reading layout file header"
  MSG_LAYOUT_ELEMENT_SIZE = 1227     // "Wrong size of layout file element: %s. ..."
};

// Opens the layout at the path and checks its header and version. 0 on success with the
// header filled; else the message id (247, 1225, 1227 with sizeIndex set, or 1012) with the
// file closed.
int OpenLayoutForReading(TLayoutFile& file, const std::string& path, TLayoutHeader& header,
                         int& sizeIndex);
// An engraving layout's records as opening takes them. A layer record that cannot be read keeps
// its place with message 249 and nothing else, so that the others still load.
struct TLayoutLayerEntry {
  int ErrorId = 0;
  TLayoutLayer Rec;
  std::string Picture, Mask;  // as stored; the mask empty for none
};
struct TLayoutContents {
  TLayoutWorkpiece Workpiece;
  std::string Contour, Psd;               // as stored; empty for none
  std::vector<TLayoutLayerEntry> Layers;  // one per layer record the header counts
};
// Reads the workpiece record and the layer records of a layout opened and checked by
// OpenLayoutForReading. 0 with contents filled; 262, with contents untouched, when the
// workpiece record cannot be read or does not hold for the header's layer-record count.
int ReadLayoutContents(const TLayoutFile& file, const TLayoutHeader& header,
                       TLayoutContents& contents);
// A name stored in a layout, resolved against the layout's own folder: that folder joined with
// the name's file-name part ('/' and '\' both end a folder). Empty for an empty name.
std::string ResolveLayoutName(const std::string& layoutPath, const std::string& stored);

// The text of a layout message; 1227 names the record type of the size index.
std::string LayoutMessageText(int messageId, int sizeIndex);

// The source file a layout records: for engraving and relief scanning the picture name of its
// first layer record, for milling its toolpath file. False when the file cannot be read or has
// no such name.
bool GetLayoutSourceName(const std::string& layoutPath, std::string& name);
