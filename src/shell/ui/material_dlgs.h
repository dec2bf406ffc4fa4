#pragma once
// The material tables' two small dialogs: "Save material" (190), which asks for the name under
// which the current layer's material is saved, or for its new name, and whose No discards the
// layer's changes; and the add question (303, "Warning") before a default material replaces
// an entry of its name. Their work is the core's (materials/material_name_flow.h); the
// main frame installs them as the material tables' dialogs, together with the dialogs of the
// materials panels (materials/ui/).

#include <QDialog>
#include <string>

#include "materials/material_dialogs.h"

class QLineEdit;
class QPushButton;

// Control numbers of dialog 190.
constexpr int MTN_DLG_ID = 190;
constexpr int MTN_NAME_EDIT = 1198;
constexpr int MTN_NAME_LABEL = 1200;
// Dialog 303 and its text.
constexpr int MT_ADD_DLG_ID = 303;
constexpr int MT_ADD_TEXT = 1481;

class CMtNameDlg : public QDialog {
 public:
  CMtNameDlg(QWidget* parent, int flags);

 private:
  void OnYes();
  void OnNo();

  int Flags;
  QLineEdit* Name = nullptr;
};

class CDlgMtAdd : public QDialog {
 public:
  CDlgMtAdd(QWidget* parent, const std::string& text);
};

// The dialogs shown over the parent window.
class CQtMaterialDialogs final : public IMaterialDialogs {
 public:
  explicit CQtMaterialDialogs(QWidget* parent) : Parent(parent) {}
  int RunMtNameDlg(int flags) override;
  int AskMtAdd(const std::string& text) override;
  int RunMtList() override;
  bool RunMtColor(int32_t& color) override;
  bool RunAmpDotOptions(int& brightness, int& limit) override;
  bool RunRasterElementSize(int& size) override;

 private:
  QWidget* Parent;
};
