#pragma once
// "Resume milling" (449): the tool stands over the saved resume point; the operator checks its
// height, chooses the plunge speed (mm/s, or inch/s with inches) and whether the spindle starts
// now. "Resume" brings the tool down to the point and milling goes on from the saved line; a
// speed the machine cannot run says 838 and the dialog stays. "Cancel" (or Esc) gives the
// resume up. Modeless; it deletes itself when it closes.

#include <QDialog>

class CLstEdit;
class QCheckBox;

class CDlgWContinueMill final : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgWContinueMill(QWidget* frame_window);
  void reject() override;

 private:
  void OnResume();

  CLstEdit* Speed = nullptr;
  QCheckBox* Spindle = nullptr;
};
