/*
 * Moves the DXF import settings between the options in force and a plain form record.
 * DxfOptFormFrom turns the stored integers into texts and flags; StoreDxfOptForm goes the other
 * way through a scratch TOptions, so XOptions changes only after the last edit has parsed. Both
 * walk DxfOptFields() by index, which ties each entry of Edits to its option. Both need the same
 * inches value, since an untouched edit is recognised by formatting its option again and comparing
 * the texts.
 */
#include "toolpath/dxf_convert/dxf_opt_edit.h"

#include "common/config/config_file.h"
#include "common/config/config_file_names.h"
#include "common/config/config_sections.h"
#include "common/files/data_folder.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"

namespace {

constexpr int kDxfOptWrongValue = 838;
constexpr int kDxfOptAskReset = 260;
constexpr int kDxfOptInch = 191;
constexpr int kDxfOptInchPerS = 619;
constexpr int kDxfOptLastAnchor = 8;

}  // namespace

TDxfOptForm DxfOptFormFrom(const TOptions& o, bool inches, bool offerLayersByColour) {
  TDxfOptForm form;
  const auto& fields = DxfOptFields();
  for (size_t i = 0; i < fields.size(); ++i)
    form.Edits[i] = FormatDxfOptValue(fields[i], o.*fields[i].Option, inches);
  form.WpzPos = o.DxfWpzPos;
  form.Units = o.IsDxfInches != 0 ? DXF_UNITS_INCHES : DXF_UNITS_MM;
  form.Sort = o.IsDxfSort != 0;
  form.G5 = o.IsDxfG5 != 0;
  form.OrigXY0 = o.IsDxfOrigXY0 != 0;
  form.LyrColor = offerLayersByColour && o.IsDxfLyrColor != 0;
  return form;
}

std::string DxfOptLengthUnit(bool inches) { return inches ? LoadStr(kDxfOptInch) : "mm"; }

std::string DxfOptFeedUnit(bool inches) { return inches ? LoadStr(kDxfOptInchPerS) : "mm/s"; }

TDxfOptStore StoreDxfOptForm(const TDxfOptForm& form, bool inches, bool offerLayersByColour,
                             int& badControl) {
  badControl = 0;
  // Starts from the defaults, so whatever is not assigned below, such as an anchor out of range,
  // reaches XOptions as its default and not as its former value.
  TOptions typed;
  const auto& fields = DxfOptFields();
  for (size_t i = 0; i < fields.size(); ++i) {
    const TDxfOptField& f = fields[i];
    // A value shown rounded (lengths to a ten-thousandth of an inch, feeds to a thousandth of
    // an inch per second) would come back changed, or as 0 and refused: one left as shown
    // stays as it is.
    const int current = XOptions.*f.Option;
    // Example: 100 micrometres show as 0.0039 inches, which would parse back as 99. The range test
    // sends an option already outside its key's range through the parser's check even when its
    // text is unchanged.
    if (current >= f.Min && current <= f.Max &&
        form.Edits[i] == FormatDxfOptValue(f, current, inches)) {
      typed.*f.Option = current;
      continue;
    }
    if (!ParseDxfOptValue(f, form.Edits[i], inches, typed.*f.Option)) {
      ErrorWinId(kDxfOptWrongValue, STR_CAPTION_ERROR);
      badControl = f.ControlId;
      return TDxfOptStore::WrongValue;
    }
  }
  // A list always has one of its items chosen; anything else keeps the default.
  if (form.WpzPos >= 0 && form.WpzPos <= kDxfOptLastAnchor) typed.DxfWpzPos = form.WpzPos;
  typed.IsDxfInches = form.Units == DXF_UNITS_INCHES ? 1 : 0;
  typed.IsDxfG5 = form.G5 ? 1 : 0;
  typed.IsDxfSort = form.Sort ? 1 : 0;
  typed.IsDxfOrigXY0 = form.OrigXY0 ? 1 : 0;
  if (offerLayersByColour) typed.IsDxfLyrColor = form.LyrColor ? 1 : 0;
  // The copy precedes the write because the writer is handed XOptions itself; after a failed write
  // the new settings therefore stay in force.
  XOptions.CopyDxfImport(typed);
  return WriteCfgFile(GetDataPath(GetCfgFileName()), XOptions, CFG_ALL_SECTIONS)
             ? TDxfOptStore::Stored
             : TDxfOptStore::NotWritten;
}

bool ResetDxfOptions() {
  // No is the default button, so a hasty Enter changes nothing.
  if (YesNoDialogId(kDxfOptAskReset, STR_CAPTION_WARNING, MB_YESNO | MB_DEFBUTTON2) != IDYES)
    return false;
  XOptions.CopyDxfImport(TOptions());
  return true;
}
