/*
 * Shows a read-only history above a prompt and an input line. Enter takes the text out of the
 * input and emits LineEntered; Escape is caught in eventFilter, empties the input and emits
 * Cancelled. An entered line is not put into the history here: that grows only through the two
 * append methods. Both read the line limit from the system services again before they add text.
 */
#include "CVyCommandLineWidget.h"
#include "CVySystemServices.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

namespace
{
// Enough for a long session; older lines scroll away.
const int kHistoryLines = 5000;
} // namespace

CVyCommandLineWidget::CVyCommandLineWidget(QWidget* parent)
  : QWidget(parent), m_history(new QPlainTextEdit(this)), m_prompt(new QLabel(this)), m_input(new QLineEdit(this))
{
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  m_history->setReadOnly(true);
  // Holds only until the first append, when KeepHistoryLimit puts the current setting in its
  // place.
  m_history->setMaximumBlockCount(kHistoryLines);
  m_history->setFont(fixed);
  m_history->setFocusPolicy(Qt::NoFocus);
  m_prompt->setFont(fixed);
  m_input->setFont(fixed);
  m_input->setFrame(false);
  m_input->installEventFilter(this);

  auto* inputRow = new QHBoxLayout;
  inputRow->setContentsMargins(0, 0, 0, 0);
  inputRow->addWidget(m_prompt);
  inputRow->addWidget(m_input, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(1);
  layout->addWidget(m_history, 1);
  layout->addLayout(inputRow);
  setFocusProxy(m_input);

  connect(m_input, &QLineEdit::returnPressed, this, [this] {
    // The input is cleared before the signal goes out, so a slot finds it empty and may fill it
    // again.
    const QString line = m_input->text();
    m_input->clear();
    emit LineEntered(line);
  });
}

void CVyCommandLineWidget::SetPrompt(const QString& prompt)
{
  m_prompt->setText(prompt);
}

QString CVyCommandLineWidget::Prompt() const
{
  return m_prompt->text();
}

void CVyCommandLineWidget::AppendHistory(const QString& text)
{
  KeepHistoryLimit();
  m_history->appendPlainText(text);
  m_history->verticalScrollBar()->setValue(m_history->verticalScrollBar()->maximum());
}

void CVyCommandLineWidget::AppendHistoryHtml(const QString& html)
{
  KeepHistoryLimit();
  m_history->appendHtml(html);
  m_history->verticalScrollBar()->setValue(m_history->verticalScrollBar()->maximum());
}

void CVyCommandLineWidget::KeepHistoryLimit()
{
  const int lines = GetVySystemServices()->GetCommandHistoryLines();
  // QPlainTextEdit takes 0 as no limit, so a zero or negative setting keeps the whole history.
  m_history->setMaximumBlockCount(lines > 0 ? lines : 0);
}

QString CVyCommandLineWidget::History() const
{
  return m_history->toPlainText();
}

void CVyCommandLineWidget::TypeKey(QKeyEvent* event)
{
  m_input->setFocus();
  // The original event is being delivered to another widget, so the input gets a copy. sendEvent
  // returns only after delivery, which lets the copy live on the stack.
  QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                 ushort(event->count()));
  QApplication::sendEvent(m_input, &copy);
}

bool CVyCommandLineWidget::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == m_input && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
  {
    m_input->clear();
    emit Cancelled();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
