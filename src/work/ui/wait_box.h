#pragma once
// The modeless "please wait" box (203): no caption, one centred text (1212), over the main
// window, while the machine does something the operator waits for (positioning, setting the
// clearance, a spindle or pump coming up).

#include <QDialog>

class QLabel;

class CDlgWaitBox final : public QDialog {
  Q_OBJECT
 public:
  // frame: the window that owns it and that it is placed over.
  explicit CDlgWaitBox(QWidget* frame);

  // Esc leaves it open: it goes when what it waits for is done.
  void reject() override {}

  // The text of the string id (the clearance texts with their gap); nothing when unchanged.
  void SetTextId(int textId);
  int TextId() const { return Id; }

 private:
  QLabel* Text;
  int Id = 0;
};
