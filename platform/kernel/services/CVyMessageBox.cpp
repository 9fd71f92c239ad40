#include "CVyMessageBox.h"
#include "CVyCommandLine.h"
#include "CVySystemServices.h"
#include "CVyMainWindow.h"

#include <QCoreApplication>
#include <QStringList>
#include <vector>

namespace
{
CVyMessageBox::StandIn g_standIn;

QString tr(const char* text)
{
  return QCoreApplication::translate("CVyMessageBox", text);
}

// The label is the untranslated source text. It goes through tr each time it is shown or matched,
// so it follows the translation loaded at that moment.
struct Button
{
  QMessageBox::StandardButton button;
  const char* label;
};

// In the order the buttons are offered.
const Button kButtons[] = {
  {QMessageBox::Ok, QT_TRANSLATE_NOOP("CVyMessageBox", "OK")},
  {QMessageBox::Save, QT_TRANSLATE_NOOP("CVyMessageBox", "Save")},
  {QMessageBox::SaveAll, QT_TRANSLATE_NOOP("CVyMessageBox", "SaveAll")},
  {QMessageBox::Open, QT_TRANSLATE_NOOP("CVyMessageBox", "Open")},
  {QMessageBox::Yes, QT_TRANSLATE_NOOP("CVyMessageBox", "Yes")},
  {QMessageBox::YesToAll, QT_TRANSLATE_NOOP("CVyMessageBox", "YesToAll")},
  {QMessageBox::No, QT_TRANSLATE_NOOP("CVyMessageBox", "No")},
  {QMessageBox::NoToAll, QT_TRANSLATE_NOOP("CVyMessageBox", "NoToAll")},
  {QMessageBox::Abort, QT_TRANSLATE_NOOP("CVyMessageBox", "Abort")},
  {QMessageBox::Retry, QT_TRANSLATE_NOOP("CVyMessageBox", "Retry")},
  {QMessageBox::Ignore, QT_TRANSLATE_NOOP("CVyMessageBox", "Ignore")},
  {QMessageBox::Close, QT_TRANSLATE_NOOP("CVyMessageBox", "Close")},
  {QMessageBox::Discard, QT_TRANSLATE_NOOP("CVyMessageBox", "Discard")},
  {QMessageBox::Apply, QT_TRANSLATE_NOOP("CVyMessageBox", "Apply")},
  {QMessageBox::Reset, QT_TRANSLATE_NOOP("CVyMessageBox", "Reset")},
  {QMessageBox::Cancel, QT_TRANSLATE_NOOP("CVyMessageBox", "Cancel")},
};

// The result follows the table's order, not the caller's: Cancel | Yes gives Yes, Cancel. Buttons
// the table lacks are dropped, and OK stands in when none remain, so the list is never empty and
// front() is valid.
std::vector<Button> offered(QMessageBox::StandardButtons buttons)
{
  std::vector<Button> list;
  for (const Button& b : kButtons)
    if (buttons.testFlag(b.button))
      list.push_back(b);
  if (list.empty())
    list.push_back(kButtons[0]);
  return list;
}

// The answer of a box that is closed without a choice.
QMessageBox::StandardButton escapeButton(const std::vector<Button>& list, QMessageBox::StandardButton fallback)
{
  // The order of preference is fixed, whatever the list's order: Yes, No and Cancel give Cancel,
  // Yes and No give No. OK alone matches nothing and gives the fallback.
  for (QMessageBox::StandardButton b : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Abort,
                                        QMessageBox::Close, QMessageBox::Ignore})
    for (const Button& offeredButton : list)
      if (offeredButton.button == b)
        return b;
  return fallback;
}

QMessageBox::StandardButton askOnCommandLine(const QString& title, const QString& text,
  const std::vector<Button>& list, QMessageBox::StandardButton defaultButton)
{
  CVyCommandLine* line = CVyCommandLine::Current();
  const QMessageBox::StandardButton escape = escapeButton(list, defaultButton);
  // With no command line no one can be asked. A lone button counts as pressed; otherwise the box
  // counts as closed, so Yes and No give No even where Yes is the default.
  if (!line)
    return list.size() == 1 ? list.front().button : escape;
  const QString shownTitle = title.isEmpty() ? QString() : title + QStringLiteral(": ");
  line->Print(CVyString(shownTitle + text));
  // One button leaves nothing to choose, so the text is printed and no reply is awaited.
  if (list.size() == 1)
    return list.front().button;

  QStringList labels;
  QString defaultLabel;
  for (const Button& b : list)
  {
    labels << tr(b.label);
    if (b.button == defaultButton)
      defaultLabel = tr(b.label);
  }
  // Yes, No and Cancel with No as default give "[Yes/No/Cancel] <No>: ".
  const CVyString prompt(QStringLiteral("[%1] <%2>: ").arg(labels.join('/'), defaultLabel));
  CVyString reply;
  // When no line can be read the loop ends, and the question is answered as if the box had been
  // closed.
  while (line->ReadLine(prompt, reply))
  {
    const QString typed = reply.Trimmed().toQString();
    if (typed.isEmpty())
      return defaultButton;
    // Both forms of a cancelled prompt are caught before the labels are compared; otherwise they
    // would be refused as invalid options.
    if (typed == QLatin1String("*Cancel*") || typed == QLatin1String("\x1b"))
      return escape;
    std::vector<QMessageBox::StandardButton> matches;
    for (const Button& b : list)
    {
      const QString label = tr(b.label);
      // A full label wins at once, so "Yes" chooses Yes although YesToAll begins with it too. "Y"
      // would match both and be asked again, but it is enough where only Yes begins so.
      if (label.compare(typed, Qt::CaseInsensitive) == 0)
        return b.button;
      if (label.startsWith(typed, Qt::CaseInsensitive))
        matches.push_back(b.button);
    }
    if (matches.size() == 1)
      return matches.front();
    line->Print(CVyString(tr("Invalid option.")));
  }
  return escape;
}

// The flag set has no order, so the same buttons are also listed by position, for the default's
// index to count in.
struct StyleButtons
{
  QMessageBox::StandardButtons buttons;
  std::vector<QMessageBox::StandardButton> order;
};

StyleButtons buttonsOfStyle(int style)
{
  // The lowest hex digit of the style selects the buttons; an unknown one gives OK alone.
  switch (style & 0xf)
  {
  case CVyMessageBox::kOkCancel:
    return {QMessageBox::Ok | QMessageBox::Cancel, {QMessageBox::Ok, QMessageBox::Cancel}};
  case CVyMessageBox::kAbortRetryIgnore:
    return {QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore,
            {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}};
  case CVyMessageBox::kYesNoCancel:
  case CVyMessageBox::kYesNoCancelWarning:
    return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
            {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}};
  case CVyMessageBox::kYesNo:
    return {QMessageBox::Yes | QMessageBox::No, {QMessageBox::Yes, QMessageBox::No}};
  case CVyMessageBox::kRetryCancel:
    return {QMessageBox::Retry | QMessageBox::Cancel, {QMessageBox::Retry, QMessageBox::Cancel}};
  default:
    return {QMessageBox::Ok, {QMessageBox::Ok}};
  }
}

QMessageBox::Icon iconOfStyle(int style)
{
  // The second hex digit selects the icon, independently of the buttons.
  switch (style & 0xf0)
  {
  case CVyMessageBox::kIconError:
    return QMessageBox::Critical;
  case CVyMessageBox::kIconQuestion:
    return QMessageBox::Question;
  case CVyMessageBox::kIconWarning:
    return QMessageBox::Warning;
  case CVyMessageBox::kIconInformation:
    return QMessageBox::Information;
  default:
    return QMessageBox::NoIcon;
  }
}

int answerOf(QMessageBox::StandardButton button)
{
  switch (button)
  {
  case QMessageBox::Ok:
    return CVyMessageBox::kAnswerOk;
  case QMessageBox::Abort:
    return CVyMessageBox::kAnswerAbort;
  case QMessageBox::Retry:
    return CVyMessageBox::kAnswerRetry;
  case QMessageBox::Ignore:
    return CVyMessageBox::kAnswerIgnore;
  case QMessageBox::Yes:
    return CVyMessageBox::kAnswerYes;
  case QMessageBox::No:
    return CVyMessageBox::kAnswerNo;
  // Cancel ends here, together with the buttons that no style offers.
  default:
    return CVyMessageBox::kAnswerCancel;
  }
}
} // namespace

bool CVyMessageBox::UsesWindow(QWidget* parent)
{
  // A visible parent is enough by itself; otherwise the main window must exist and be visible.
  if (parent && parent->isVisible())
    return true;
  CVyMainWindow* window = GetVySystemServices()->GetMainWindow(false);
  return window && window->isVisible();
}

QMessageBox::StandardButton CVyMessageBox::Ask(QMessageBox::Icon icon, QWidget* parent, const QString& title,
  const QString& text, QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
  const std::vector<Button> list = offered(buttons);
  // A default that is not among the buttons is replaced by the first one offered, so Cancel | Yes
  // with NoButton defaults to Yes.
  if (defaultButton == QMessageBox::NoButton || !buttons.testFlag(defaultButton))
    defaultButton = list.front().button;
  if (!UsesWindow(parent))
    return askOnCommandLine(title, text, list, defaultButton);

  if (!parent)
    parent = GetVySystemServices()->GetMainWindow();
  QMessageBox box(icon, title, text, buttons, parent);
  box.setDefaultButton(defaultButton);
  // For standard buttons exec returns the button's own value, so a cast is enough. If the box is
  // closed without a choice Qt picks the answer; escapeButton serves the command line only.
  const int answer = box.exec();
  return static_cast<QMessageBox::StandardButton>(answer);
}

void CVyMessageBox::SetStandIn(StandIn standIn)
{
  g_standIn = std::move(standIn);
}

int CVyMessageBox::Show(QWidget* parent, const QString& text, const QString& title, int style, bool allowWindow)
{
  if (g_standIn)
    return g_standIn(text, title, style);
  const StyleButtons set = buttonsOfStyle(style);
  // The third hex digit is the default's position, counted from 0: style 0x124 gives 1, the second
  // button. An index past the end, such as 2 with two buttons, falls back to the first.
  size_t defaultIndex = static_cast<size_t>((style & 0xf00) >> 8);
  if (defaultIndex >= set.order.size())
    defaultIndex = 0;
  QMessageBox::Icon icon = iconOfStyle(style);
  // This style has the same buttons as kYesNoCancel but sets the warning icon, whatever the icon
  // digit says.
  if ((style & 0xf) == kYesNoCancelWarning)
    icon = QMessageBox::Warning;
  // The icon is lost on this path, as the command line prints only title and text.
  if (!allowWindow)
    return answerOf(askOnCommandLine(title, text, offered(set.buttons), set.order[defaultIndex]));
  return answerOf(Ask(icon, parent, title, text, set.buttons, set.order[defaultIndex]));
}

// This method and the three after it differ only in the icon, so on the command line they ask
// alike.
QMessageBox::StandardButton CVyMessageBox::warning(QWidget* parent, const QString& title, const QString& text,
  QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
  return Ask(QMessageBox::Warning, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton CVyMessageBox::critical(QWidget* parent, const QString& title, const QString& text,
  QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
  return Ask(QMessageBox::Critical, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton CVyMessageBox::information(QWidget* parent, const QString& title,
  const QString& text, QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
  return Ask(QMessageBox::Information, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton CVyMessageBox::question(QWidget* parent, const QString& title, const QString& text,
  QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
  return Ask(QMessageBox::Question, parent, title, text, buttons, defaultButton);
}
