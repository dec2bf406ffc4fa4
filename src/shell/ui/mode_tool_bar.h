#pragma once
// The toolbar of the work mode. Each button shows its command's picture alone, with the
// command's caption as its tooltip; every button is the picture and 7 pixels more in each
// direction. The pictures are the program's own, drawn for a 24-pixel grid and built into the
// program; the standard document and editing commands show the desktop theme's picture where
// the theme has one.

#include <QIcon>
#include <QToolBar>

class CModeToolBar final : public QToolBar {
  Q_OBJECT
 public:
  explicit CModeToolBar(QWidget* parent);

  // The image scale of the screen and options (1 or 2): pictures and buttons grow with it.
  void SetImageScale(int scale);
  int PictureSide() const { return Side; }
  int ButtonSide() const;

 protected:
  // A button added for a command gets the command's picture and its size.
  void actionEvent(QActionEvent* event) override;

 private:
  void FitButton(QAction* action);

  int Side;
};

// The picture of a toolbar command; a null icon for a command no toolbar carries.
QIcon ToolbarIcon(int cmd);
