#pragma once
// "Choose the machine" (417): the USB machines present, when the machine port is automatic and
// not exactly one is present. The list follows the machines plugged in or out every 800 ms;
// "Start" (enabled only with a machine listed) or a double click on a line makes that machine
// the record's LastMxPort and closes with OK.

#include <QDialog>

#include "link/search/port_list_model.h"
#include "link/ports/mx_port_list.h"

class QListWidget;
class QPushButton;
class QTimer;
struct TOptions;

class CDlgMxPortList final : public QDialog {
  Q_OBJECT
 public:
  CDlgMxPortList(TOptions& options, QWidget* parent = nullptr);

 private:
  void Fill();
  void OnStart();

  TOptions& Options;
  TMxPortListModel Model;
  QListWidget* List = nullptr;
  QPushButton* Start = nullptr;
  QTimer* Timer = nullptr;
};

// The port list over the window given (the main window), installed as gMxPortChooser while it
// lives.
class CQtMxPortChooser final : public IMxPortChooser {
 public:
  explicit CQtMxPortChooser(QWidget* window);
  ~CQtMxPortChooser() override;
  CQtMxPortChooser(const CQtMxPortChooser&) = delete;
  CQtMxPortChooser& operator=(const CQtMxPortChooser&) = delete;

  int ChooseMxPort(TOptions& o) override;

 private:
  QWidget* Window;
};
