/*
 * Polls with a timer for a new modal dialog, hands it to the callback once, and rejects it if it
 * is still open afterwards.
 */
#include "VyDialogAnswer.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

void VyAnswerNextDialog(std::function<void(QDialog*)> answer, bool again)
{
  QPointer<QWidget> before = again ? nullptr : QApplication::activeModalWidget();
  auto* timer = new QTimer();
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, before, tries, answer] {
    QDialog* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || dialog == before.data())
    {
      // At 5 ms a tick, 1000 tries give up after about five seconds.
      if (++*tries > 1000)
        timer->deleteLater();
      return;
    }
    // Stopped before the answer runs, because an answer that spins the event loop would otherwise
    // let the timer fire again.
    timer->stop();
    timer->deleteLater();
    // The answer may delete the dialog; the guarded pointer then turns null.
    QPointer<QDialog> open(dialog);
    answer(dialog);
    if (open && open->isVisible() && QApplication::activeModalWidget() == open.data())
      open->reject();
  });
  timer->start(5);
}
