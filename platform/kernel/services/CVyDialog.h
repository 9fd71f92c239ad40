#pragma once
#include <QDialog>

// The base of the host's modal dialogs: parented to the main window unless told otherwise,
// with the host's help button in the title bar; F1 and the help button call Help.
class CVyDialog : public QDialog
{
  Q_OBJECT
public:
  explicit CVyDialog(QWidget* parent = nullptr, bool modal = true, Qt::WindowFlags flags = Qt::WindowFlags());

  // The topic Help shows; a dialog whose topic follows its own state overrides it.
  virtual int GetHelpId() const { return m_helpId; }
  void SetHelpId(int id) { m_helpId = id; }

  // Shows the dialog's help; the base says on the command line that there is none.
  virtual void Help();

  // Runs the dialog modally, the active document marked as waiting on it. Where nobody can
  // answer (CVySystemServices::CanAnswerDialogs), it is not shown: a line says so and it ends
  // as Cancel would.
  int exec() override;

signals:
  void helpRequested(int helpId);

protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  int m_helpId = 0;
};
