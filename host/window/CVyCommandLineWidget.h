#pragma once
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The window's command line: the history of prompts, answers and messages above, the prompt
// and the input line below. Enter gives the line, Escape cancels.
class CVyCommandLineWidget : public QWidget
{
  Q_OBJECT
public:
  explicit CVyCommandLineWidget(QWidget* parent = nullptr);

  void SetPrompt(const QString& prompt);
  QString Prompt() const;
  // Adds a line to the history.
  void AppendHistory(const QString& text);
  // A message with markup (italics, a fixed-width table) as rich text.
  void AppendHistoryHtml(const QString& html);
  QString History() const;
  QLineEdit* InputLine() const { return m_input; }
  // Gives a key typed elsewhere (in the view) to the input line.
  void TypeKey(QKeyEvent* event);

signals:
  void LineEntered(const QString& line);
  void Cancelled();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // The profile's limit of history lines.
  void KeepHistoryLimit();
  QPlainTextEdit* m_history;
  QLabel* m_prompt;
  QLineEdit* m_input;
};
