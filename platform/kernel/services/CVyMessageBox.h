#pragma once
#include <QMessageBox>
#include <QString>
#include <functional>

// The kernel's message box. With a visible window it is a modal Qt box; without one (the
// headless command line, scripts, tests) the question is asked on the command line, with the
// buttons as keywords and Enter for the default button.
class CVyMessageBox
{
public:
  // Button sets of the numeric style word (low four bits) and the answers, as the message-box
  // style numbers are commonly understood.
  enum Style
  {
    kOk = 0,
    kOkCancel = 1,
    kAbortRetryIgnore = 2,
    kYesNoCancel = 3,
    kYesNo = 4,
    kRetryCancel = 5,
    kYesNoCancelWarning = 9, // the host's own Yes, No and Cancel question (0x39 with the icon)
    kIconError = 0x10,
    kIconQuestion = 0x20,
    kIconWarning = 0x30,
    kIconInformation = 0x40,
    kDefaultButton2 = 0x100,
    kDefaultButton3 = 0x200
  };
  enum Answer
  {
    kAnswerOk = 1,
    kAnswerCancel = 2,
    kAnswerAbort = 3,
    kAnswerRetry = 4,
    kAnswerIgnore = 5,
    kAnswerYes = 6,
    kAnswerNo = 7
  };

  // A box by style word; the answer number. 0x1000 alone is a plain notice with OK. Without
  // allowWindow the question goes to the command line even where a window is shown.
  static int Show(QWidget* parent, const QString& text, const QString& title, int style,
                  bool allowWindow = true);

  // Answers every box by style word in place of the person (tests of the window's way);
  // none removes it.
  using StandIn = std::function<int(const QString& text, const QString& title, int style)>;
  static void SetStandIn(StandIn standIn);

  static QMessageBox::StandardButton warning(QWidget* parent, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
  static QMessageBox::StandardButton critical(QWidget* parent, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
  static QMessageBox::StandardButton information(QWidget* parent, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
  static QMessageBox::StandardButton question(QWidget* parent, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

  // True when boxes are shown as windows: a visible parent or a visible main window.
  static bool UsesWindow(QWidget* parent);

  static QMessageBox::StandardButton Ask(QMessageBox::Icon icon, QWidget* parent, const QString& title,
    const QString& text, QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton);
};
