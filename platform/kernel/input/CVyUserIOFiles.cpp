// File-name requests of the user-input service.
#include "CVyMainWindow.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLayout>
#include <QMenu>
#include <QToolButton>

namespace
{
// Fixes the translation context to "CVyUserIO", so the free functions here and the class methods
// look their texts up in the same place.
QString tr(const char* text)
{
  return QCoreApplication::translate("CVyUserIO", text);
}

// A dialog only where a person sees the window; scripts and the headless command line type.
bool dialogShown(const bool* useDialog)
{
  // A null pointer counts as no dialog, the same as a pointer to false.
  if (!useDialog || !*useDialog)
    return false;
  CVySystemServices* services = GetVySystemServices();
  // The window must exist and be visible. A true result therefore also proves that the services
  // and the main window are non-null, which the dialog functions below rely on.
  CVyMainWindow* window = services ? services->GetMainWindow(false) : nullptr;
  return window && window->isVisible();
}

// Reports 1 for a given name and 0 for none; callers may pass null when they don't want the
// answer.
void setAnswer(int* answer, bool given)
{
  if (answer)
    *answer = given ? 1 : 0;
}
// The template dialog of a new drawing: a template file (answer 1), or through the
// "Open without template" button a drawing without one (2 imperial, 3 metric, empty name).
QString templateDialog(QWidget* parent, const QString& title, const QString& start, const QString& filter,
                       QString& chosenFilter, int& answer)
{
  QFileDialog dialog(parent, title, start, filter);
  // The extra button is added to the dialog's own layout, which only Qt's widget dialog has; a
  // native one could not show it.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (!chosenFilter.isEmpty())
    dialog.selectNameFilter(chosenFilter);
  // The dialog owns the button and the button owns the menu, so all of them go when the local
  // dialog leaves scope.
  auto* button = new QToolButton(&dialog);
  button->setObjectName(QStringLiteral("noTemplate"));
  button->setText(tr("Open without template"));
  button->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(button);
  // Captures by reference are fine here because the dialog runs inside this function; value is
  // copied into the slot so that each action keeps its own number.
  const auto offer = [&](const QString& text, const char* name, int value) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    QObject::connect(action, &QAction::triggered, &dialog, [&dialog, &answer, value] {
      answer = value;
      // done() is protected in QFileDialog but public in QDialog, hence the cast. Calling it
      // directly also skips the file check of accept(), so the dialog can close with no file
      // selected.
      static_cast<QDialog&>(dialog).done(QDialog::Accepted);
    });
  };
  offer(tr("No template - imperial"), "noTemplateImperial", 2);
  offer(tr("No template - metric"), "noTemplateMetric", 3);
  button->setMenu(menu);
  if (dialog.layout())
    dialog.layout()->addWidget(button);
  // Must be set before exec(): it stands for a normal file choice, and a menu action overwrites it
  // with 2 or 3 while the dialog runs.
  answer = 1;
  const bool accepted = dialog.exec() == QDialog::Accepted;
  // Read before the cancel check, so the caller learns the last filter even if the dialog is
  // dismissed.
  chosenFilter = dialog.selectedNameFilter();
  if (!accepted)
  {
    answer = 0;
    return QString();
  }
  // With answer 2 or 3 the name stays empty even if a file happened to be highlighted in the list.
  return answer == 1 && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first() : QString();
}

// The file dialog of a file-name request.
int dialogFileName(const QString& title, const CVyString& defaultName, int* answer, CVyString& result, int kind,
                   const CVyString& filter, const CVyString& startFolder, int* filterIndex, int flags)
{
  QString start = startFolder.toQString();
  // The default name is joined to the start folder so that the dialog opens there with the name
  // preset; an absolute default name replaces the folder. "." adds nothing.
  if (!defaultName.isEmpty() && defaultName != CVyString(L"."))
    start = QDir(start).filePath(defaultName.toQString());
  QString chosenFilter;
  const QStringList filters = filter.toQString().split(QStringLiteral(";;"));
  // The index is zero-based: with "A (*.a);;B (*.b)" and index 1 the dialog starts on "B (*.b)".
  // An index out of range leaves the filter empty and the choice to the dialog.
  if (filterIndex && *filterIndex >= 0 && *filterIndex < filters.size())
    chosenFilter = filters[*filterIndex];
  // No null check: callers must have passed dialogShown() first.
  QWidget* parent = GetVySystemServices()->GetMainWindow(false);
  if (flags & CVyUserIO::kVyFileOfferNoTemplate)
  {
    int given = 1;
    const QString name = templateDialog(parent, title, start, filter.toQString(), chosenFilter, given);
    // indexOf() gives -1 for a filter not in the list; max() turns that into 0. The index is
    // written back on cancel as well.
    if (filterIndex)
      *filterIndex = std::max(0, int(filters.indexOf(chosenFilter)));
    // Written directly because setAnswer() would reduce the answers 2 and 3 to 1.
    if (answer)
      *answer = given;
    // An empty name means cancel only with answer 1. With 2 or 3 it is a success, and result
    // becomes empty.
    if (given == 0 || (given == 1 && name.isEmpty()))
      return kVyCancel;
    result = CVyString(name);
    return kVyNormal;
  }
  // Kind 1 asks for a name to save to, which may be new. If the file must exist, kind 1 gets the
  // open dialog too, like the other kinds.
  const QString name = (kind == 1 && !(flags & CVyUserIO::kVyFileMustExist))
                         ? QFileDialog::getSaveFileName(parent, title, start, filter.toQString(), &chosenFilter)
                         : QFileDialog::getOpenFileName(parent, title, start, filter.toQString(), &chosenFilter);
  if (filterIndex)
    *filterIndex = std::max(0, int(filters.indexOf(chosenFilter)));
  setAnswer(answer, !name.isEmpty());
  // On cancel result keeps its former value.
  if (name.isEmpty())
    return kVyCancel;
  result = CVyString(name);
  return kVyNormal;
}

// The dialog for several files.
int dialogFileNames(const QString& title, int* answer, std::vector<CVyString>& results, const CVyString& filter,
                    const CVyString& startFolder, int* filterIndex)
{
  QString chosenFilter;
  const QStringList filters = filter.toQString().split(QStringLiteral(";;"));
  if (filterIndex && *filterIndex >= 0 && *filterIndex < filters.size())
    chosenFilter = filters[*filterIndex];
  const QStringList names = QFileDialog::getOpenFileNames(GetVySystemServices()->GetMainWindow(false), title,
                                                          startFolder.toQString(), filter.toQString(), &chosenFilter);
  if (filterIndex)
    *filterIndex = std::max(0, int(filters.indexOf(chosenFilter)));
  // Names are appended, so entries already in results stay in front of them.
  for (const QString& n : names)
    results.emplace_back(n);
  setAnswer(answer, !names.isEmpty());
  return names.isEmpty() ? kVyCancel : kVyNormal;
}
} // namespace

// Prompts on the command line until a name is acceptable or the request ends with another code.
// The typed text is completed in steps, first the extension and then the folder, and only then
// checked; result is written only on success.
int CVyUserIO::TypedFileName(const CVyString& prompt, const CVyString& defaultName,
                             const CVyString& defaultExtension, const CVyString& startFolder, int flags,
                             CVyString& result)
{
  // "." names the start folder, not a file: no default then.
  const CVyString def = defaultName == CVyString(L".") ? CVyString() : defaultName;
  // Points into the local def, which outlives the loop; null tells the prompt and the input call
  // that there is no default.
  const CVyString* defPtr = def.isEmpty() ? nullptr : &def;
  // A prompt that ends in ": " comes formatted already.
  const QString text = prompt.isEmpty() ? tr("Specify file name") : prompt.toQString();
  const CVyString shown = text.endsWith(QLatin1String(": ")) ? CVyString(text) : FormatStringPrompt(CVyString(text), defPtr);
  // Kept to be put back before every pass, so a repeated prompt accepts the same keywords and
  // input as the first one, whatever the previous pass did to the members.
  const int keepFlags = m_flags;
  const CVyKeywordArray keepKeywords = m_keywords;
  for (;;)
  {
    CVyString typed;
    m_flags = keepFlags;
    m_keywords = keepKeywords;
    // This is the three-argument overload, not the dialog one below. Any code but kVyNormal goes
    // to the caller unchanged.
    const int code = GetFileName(shown, defPtr, typed);
    if (code != kVyNormal)
      return code;
    QString name = typed.toQString();
    // The extension may come with or without its dot: "plan" becomes "plan.txt" for both "txt" and
    // ".txt". A name with a suffix, such as "plan.bak", is kept.
    if (QFileInfo(name).suffix().isEmpty() && !defaultExtension.isEmpty())
      name += '.' + defaultExtension.toQString().remove(QLatin1Char('.'));
    // Absolute names are left alone. Without a start folder a relative name stays relative.
    if (QFileInfo(name).isRelative() && !startFolder.isEmpty())
      name = QDir(startFolder.toQString()).filePath(name);
    // isFile() also turns down a folder name; the user sees the completed path and is asked again.
    if ((flags & kVyFileMustExist) && !QFileInfo(name).isFile())
    {
      PrintMessage(CVyString(tr("Cannot find the file \"%1\".").arg(name)));
      continue;
    }
    result = CVyString(name);
    return kVyNormal;
  }
}

// Chooses between typed input and the dialog. The default extension is used only for typed names,
// the filter and its index only in the dialog.
int CVyUserIO::GetFileName(const bool* useDialog, const CVyString& prompt, const CVyString& defaultName,
                           int* answer, CVyString& result, quintptr, int kind, const CVyString& text,
                           const CVyString& defaultExtension, const CVyString& filter,
                           const CVyString& startFolder, int* filterIndex, CVyString* outText, int flags,
                           CVyString*)
{
  if (outText)
    *outText = CVyString();
  if (!dialogShown(useDialog))
  {
    // A typed template name is looked up by the caller, along the support folders too.
    const CVyString typedFolder = (flags & kVyFileOfferNoTemplate) ? CVyString() : startFolder;
    const int code = TypedFileName(prompt, defaultName, defaultExtension, typedFolder, flags, result);
    // Typed input answers 1 or 0; the values 2 and 3 come only from the template dialog.
    setAnswer(answer, code == kVyNormal);
    return code;
  }
  EndRequest();
  // The title is text, or the prompt if text is empty.
  return dialogFileName(text.isEmpty() ? prompt.toQString() : text.toQString(), defaultName, answer, result, kind,
                        filter, startFolder, filterIndex, flags);
}

int CVyUserIO::GetFileNames(const bool* useDialog, const CVyString& prompt, const CVyString& defaultName,
                            int* answer, std::vector<CVyString>& results, quintptr, int, const CVyString& text,
                            const CVyString& defaultExtension, const CVyString& filter,
                            const CVyString& startFolder, int* filterIndex, CVyString* outText, int flags,
                            CVyString*)
{
  if (outText)
    *outText = CVyString();
  // On the command line one name: the line after it is the next input (a script's next
  // command), not a further file.
  if (!dialogShown(useDialog))
  {
    CVyString name;
    const int code = TypedFileName(prompt, defaultName, defaultExtension, startFolder, flags, name);
    if (code == kVyNormal)
      results.push_back(name);
    // Here the answer is 1 for exactly one name added and 0 for none.
    setAnswer(answer, code == kVyNormal);
    return code;
  }
  EndRequest();
  return dialogFileNames(text.isEmpty() ? prompt.toQString() : text.toQString(), answer, results, filter, startFolder,
                         filterIndex);
}

int CVyUserIO::GetFileNameStatic_Obsolete(int* answer, CVyString& result, quintptr, int kind, const CVyString& text,
                                          const CVyString&, const CVyString& filter, const CVyString& startFolder,
                                          int* filterIndex, CVyString* outText, int flags, CVyString*)
{
  if (outText)
    *outText = CVyString();
  // Always asks for the dialog, so only the visibility of the main window decides.
  const bool useDialog = true;
  if (!dialogShown(&useDialog))
  {
    // There is no typed fallback here: without a visible window the call ends as cancelled, with
    // answer 0 and result untouched.
    setAnswer(answer, false);
    return kVyCancel;
  }
  // With an empty default name the dialog opens at the start folder itself.
  return dialogFileName(text.toQString(), CVyString(), answer, result, kind, filter, startFolder, filterIndex, flags);
}

int CVyUserIO::GetFileNamesStatic_Obsolete(int* answer, std::vector<CVyString>& results, quintptr, int,
                                           const CVyString& text, const CVyString&, const CVyString& filter,
                                           const CVyString& startFolder, int* filterIndex, CVyString* outText, int,
                                           CVyString*)
{
  if (outText)
    *outText = CVyString();
  const bool useDialog = true;
  if (!dialogShown(&useDialog))
  {
    // As in the single-file variant, no window means cancel; results gets no new entries.
    setAnswer(answer, false);
    return kVyCancel;
  }
  return dialogFileNames(text.toQString(), answer, results, filter, startFolder, filterIndex);
}
