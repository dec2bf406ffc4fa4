#pragma once
// The modeless message box (203): no caption, one centred text (1212), placed over the main
// window. One box serves two uses: a "please wait" text while the machine does something the
// operator waits for (positioning, setting the clearance, a spindle or pump coming up), and
// the request to bring the machine's remote keypad back to its main menu (918), which takes
// the place of a "please wait" text.
//
// It has no parent, so it stays on the screen however the main window is arranged.

#include <QDialog>
#include <QPointer>

class QLabel;

class CDlgEscRemote final : public QDialog {
  Q_OBJECT
 public:
  // frame: the window it is placed over.
  explicit CDlgEscRemote(QWidget* frame);

  // Esc leaves it open: it goes when what it waits for is done.
  void reject() override {}

  // The text of the string id (the clearance texts with their gap); nothing when unchanged.
  void SetTextId(int textId);
  int TextId() const { return Id; }

 private:
  QPointer<QWidget> Frame;
  QLabel* Text;
  int Id = 0;
};
