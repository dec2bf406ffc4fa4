#pragma once
// What one call of CKweltDoc::OpenFile carries from step to step: the open file, the error to
// show at the failure end, and what the engraving branches tell the success end.

#include <cstdint>
#include <memory>
#include <string>

#include "raster/pictures/img_file.h"

struct TOpenState {
  int Flags = 0;
  std::unique_ptr<TImgFile> File;
  // The message of the failure end: a string id (0: none), 1227 naming the record type of
  // SizeIndex; Text, when not empty, is shown instead.
  int ErrorId = 0;
  int SizeIndex = -1;
  std::string Text;
  // A layout converted between impact and laser engraving (question 449 answered Yes).
  bool ModeConverted = false;
  // A DXF or G-code file converted into a vector file, with the drawing's origin.
  bool VecConverted = false;
  int32_t OrgX = 0, OrgY = 0;
  // The open ended without a message to show: the user declined, or the message was shown.
  bool Quiet = false;

  bool Failed() const { return Quiet || ErrorId != 0 || !Text.empty(); }
  // Fails with the id, or quietly for 0.
  void FailWith(int id) {
    if (id == 0)
      Quiet = true;
    else
      Fail(id);
  }
  void Fail(int id) {
    if (!Failed()) ErrorId = id;
  }
};

// Messages of opening.
enum : int {
  MSG_OPEN_CANT_SET_MODE = 137,   // "Can't set proper mode"
  MSG_OPEN_READ_ERRORS = 251,     // "Error reading %d layer(s)"
  MSG_OPEN_CONTOUR = 267,         // "Can't open workpiece contour file\n(%s)"
  MSG_OPEN_NOT_EDITABLE = 355,    // "Can't open image for editing. ..."
  MSG_OPEN_MODE_DIFFERS = 449,    // the layout's impact/laser mode differs
  MSG_OPEN_CANT_OPEN = 509,       // "Can't open file"
  MSG_OPEN_Z_WITH_XY = 573,       // "This file does not suite for vector engraving. ..."
  MSG_OPEN_NO_GFILE = 649,        // "Can't convert vector file to G-file"
  MSG_OPEN_CAPTION = 810,         // "Image error"
  MSG_OPEN_IMAGE = 834,           // "Can't open image (layout) file"
  MSG_OPEN_DISK_FULL = 876,       // "Disk full. ..."
  MSG_OPEN_NOT_FIXED = 962,       // "Image is not located on fixed drive. ..."
  MSG_OPEN_ADJUST_LAYERS = 1200,  // "Error occured while reading adjustment layers"
  MSG_CAPTION_WARN = 811,
  MSG_CAPTION_ERR = 812
};
