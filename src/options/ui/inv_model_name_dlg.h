#pragma once
// CInvModelNameDlg: "Inverter name", the name and manufacturer of a new inverter model or of the
// current one. Both fields start with the current model's; OK refuses an empty name and one
// another model holds, and leaves the cleaned name and manufacturer for the caller.

#include <QDialog>
#include <string>

class QLineEdit;
class TOptions;

constexpr int INV_NAME_DLG_ID = 964;

class CInvModelNameDlg final : public QDialog {
  Q_OBJECT
 public:
  CInvModelNameDlg(QWidget* parent, const TOptions& options, bool isNew);
  void accept() override;

  const std::string& Name() const { return NameText; }
  const std::string& Manuf() const { return ManufText; }

 private:
  const TOptions& Options;
  bool IsNew;
  QLineEdit* NameEdit = nullptr;
  QLineEdit* ManufEdit = nullptr;
  std::string NameText, ManufText;
};
