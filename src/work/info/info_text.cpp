/*
 * Reads a control's shown text back from the frame and writes only differences.
 */
#include "work/info/info_text.h"

#include "work/frame/work_frame.h"

bool SetInfoTextIfChanged(int id, const std::string& text) {
  IWorkFrame& frame = WorkFrame();
  if (frame.GetInfoText(id) == text) return false;
  frame.SetInfoText(id, text);
  return true;
}
