#pragma once
// The application: what happens before the main frame exists and after it is gone. Start-up
// takes the session's end (and Ctrl-C) from its first moment, fills the run's pixel offset
// table, reads the state file (always that of configuration 1), reads the command line, refuses
// a second copy of the same version and configuration, makes the main frame, says once when
// nothing can be saved in the data folder, and gives the frame its saved placement. It then
// feeds the frame its idle passes and passes on the requests of other copies and of the
// session's end. Shutdown writes the state file once more.
//
// An end that arrives during the start-up closes the start-up's message boxes as Escape would
// and ends the program once the frame exists, saving as a closed window does.

#include <QObject>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

class CIdleHook;
class CInstanceGuard;
class CMainFrame;
class CSessionEnd;

class CKweltApp final : public QObject {
  Q_OBJECT
 public:
  CKweltApp();
  ~CKweltApp() override;

  // args: the command line after the program's name. True to run the event loop; false to end
  // the program at once (another copy runs).
  bool InitInstance(const std::vector<std::string>& args);
  // After the event loop: the frame goes, the state file is written once more. Gives the
  // event loop's exit code back.
  int ExitInstance(int exitCode);

  CMainFrame* Frame() const { return MainFrame.get(); }
  // The document the command line named; it opens once the main window shows.
  const std::string& DocumentPath() const { return Document; }

 private:
  void OnEndRequested();
  void CloseStartupDialog();

  bool Started = false;
  bool EndPending = false;
  // While an end is pending during the start-up: closes each message box the start-up opens.
  QTimer DialogCloser;
  std::unique_ptr<CInstanceGuard> Guard;
  std::unique_ptr<CMainFrame> MainFrame;
  std::unique_ptr<CIdleHook> Idle;
  std::unique_ptr<CSessionEnd> SessionEnd;
  std::string Document;
};
