/*
 * Connects the work log file with the list built in memory, for the dialog and for the text
 * report. WriteWorkListReport loads the list through LoadWorkList, joins headings, rows and total
 * into one string, and only then touches the report file.
 */
#include "work/worklist/work_list_report.h"

#include <vector>

#include "common/files/file_replace.h"
#include "common/texts/append_format.h"
#include "common/texts/string_table.h"
#include "link/worklist/work_log_file.h"
#include "work/worklist/work_list_texts.h"

TWorkListLoad LoadWorkList(const std::string& listPath, int mode, bool inches, TWorkList& list) {
  std::vector<TWorkLogRec> records;
  const TWorkLogRead read = ReadWorkLogFile(listPath, records);
  if (read == TWorkLogRead::Damaged) {
    // Clears what the caller's list held before, so no old rows stay beside the error.
    list = {};
    return TWorkListLoad::Damaged;
  }
  // Empty alone suppresses the total.
  list = MakeWorkList(records, mode, inches, read != TWorkLogRead::Empty);
  return TWorkListLoad::Ok;
}

TWorkListReport WriteWorkListReport(const std::string& listPath, const std::string& reportPath,
                                    int mode, bool inches) {
  TWorkList list;
  if (LoadWorkList(listPath, mode, inches, list) != TWorkListLoad::Ok)
    return TWorkListReport::Damaged;
  std::string text = WorkListReportHeadings(mode);
  // Each ReportLine already ends with its own line feed; ToCrLf converts them all at the end.
  for (const TWorkListRow& row : list.Rows) text += row.ReportLine;
  if (!list.Total.empty()) AppendF(text, "\n%s\n", list.Total.c_str());
  return ReplaceFileData(reportPath, ToCrLf(text)) ? TWorkListReport::Written
                                                   : TWorkListReport::NotWritten;
}

std::string FormatReportWritten(const std::string& reportPath) {
  std::string out;
  const std::string format = LoadStr(WLS_REPORT_WRITTEN);
  AppendF(out, format.c_str(), reportPath.c_str());
  return out;
}
