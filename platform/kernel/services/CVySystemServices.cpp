/*
 * Holds the application's long-lived services in one object and offers the small system tasks that
 * commands need. The constructor builds the profile, documents, layouts and settings, and
 * GetVySystemServices hands out the single instance. The main window is kept apart from that
 * object, because it has to be deleted while QApplication still exists. Folder memory, support
 * paths and history length are read from the profile at each call, so changes take effect at once.
 * Typed input passes through a queue, first in, first out.
 */
#include "CVySystemServices.h"
#include "VyResultCodes.h"
#include "CVyApplicationServices.h"
#include "CVyCommandLine.h"
#include "CVyDocumentManager.h"
#include "CVyExecutionContext.h"
#include "CVyFileBuf.h"
#include "CVyLayoutManager.h"
#include "CVyMainWindow.h"
#include "CVyMessageBox.h"
#include "CVyProfileStore.h"
#include "CVySettingsService.h"
#include "OdCharMapper.h"
#include "OdResBuf.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QPointer>

namespace
{
// Becomes null by itself when the window is deleted elsewhere, so the later delete then does
// nothing.
QPointer<CVyMainWindow> g_mainWindow;

// The window must go before QApplication does, not with the static services.
void deleteMainWindow()
{
  delete g_mainWindow.data();
}
} // namespace

// The application and settings services take the raw profile pointer, so the profile must be
// initialized before them; the order of declaration in the class decides that, not the order of
// this list.
CVySystemServices::CVySystemServices()
  : m_profile(std::make_unique<CVyProfileStore>()),
    m_application(std::make_unique<CVyApplicationServices>(m_profile.get())),
    m_layouts(std::make_unique<CVyLayoutManager>()),
    m_settings(std::make_unique<CVySettingsService>(m_profile.get())),
    m_documents(std::make_unique<CVyDocumentManager>()),
    // mkdtemp underneath: a new folder of a name nobody can guess, mode 0700, made here on the
    // main thread before any task asks for it; only what it made is removed.
    m_tempFolder(std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/vycad-XXXXXX")))
{
  m_application->SetLayoutManager(m_layouts.get());
  CVyFileBuf::rxInit();
}

CVySystemServices::~CVySystemServices()
{
  // Documents are closed while the other services still exist; the remaining members are destroyed
  // after this body.
  m_documents.reset();
}

CVyString CVySystemServices::GetTempFolder()
{
  // Without a folder of its own the session writes beside others' files, always through
  // names made exclusively (QTemporaryFile), and removes nothing there.
  if (!m_tempFolder->isValid())
    return CVyString(QDir::tempPath() + QLatin1Char('/'));
  // The closing slash lets a caller append a file name directly.
  return CVyString(m_tempFolder->path() + QLatin1Char('/'));
}

void CVySystemServices::Print(const CVyString& message, int, int)
{
  if (VyIsSystemOutputSuppressed())
    return;
  // Without a current command line the message is dropped.
  if (CVyCommandLine* line = CVyCommandLine::Current())
    line->Print(message);
}

int CVySystemServices::MessageBox(const CVyString& text, const CVyString& title, int style)
{
  return CVyMessageBox::Show(nullptr, text.toQString(), title.toQString(), style);
}

CVyMainWindow* CVySystemServices::GetMainWindow(bool create)
{
  // A window needs a QApplication; under a plain QCoreApplication the cast fails and the answer
  // stays null even when creation is asked for.
  if (!g_mainWindow && create && qobject_cast<QApplication*>(QCoreApplication::instance()))
  {
    g_mainWindow = new CVyMainWindow;
    // Qt runs this routine while the application object is being destroyed.
    qAddPostRoutine(deleteMainWindow);
  }
  return g_mainWindow.data();
}

QWidget* CVySystemServices::GetMainWidget()
{
  return GetMainWindow();
}

void CVySystemServices::CallMimeHook(QMimeData* data, OdDbDatabase* database, int width, int height)
{
  if (m_mimeHook)
    m_mimeHook(data, database, width, height);
}

namespace
{
const char* const kHistoryLinesKey = "CommandLine/MaxHistoryLines";
const int kDefaultHistoryLines = 1000;
} // namespace

int CVySystemServices::GetCommandHistoryLines() const
{
  return m_profile->Value(QLatin1String(kHistoryLinesKey), kDefaultHistoryLines).toInt();
}

void CVySystemServices::SetCommandHistoryLines(int lines)
{
  m_profile->SetValue(QLatin1String(kHistoryLinesKey), lines);
}

bool CVySystemServices::IsCommandHistoryShown()
{
  // Asking must not create a window, hence false; with no window the history counts as shown.
  CVyMainWindow* window = GetMainWindow(false);
  return !window || window->IsCommandHistoryShown();
}

void CVySystemServices::ShowCommandHistory()
{
  if (CVyMainWindow* window = GetMainWindow(false))
    window->ShowCommandHistory();
}

CVySystemServices* GetVySystemServices()
{
  static CVySystemServices services;
  return &services;
}

bool CVySystemServices::QueueTypedInput(int, const OdResBuf* input)
{
  // Tested before the string check below, which would refuse a cancel because it carries no
  // string. It is queued as the text "*Cancel*".
  if (input && input->restype() == kVyCancel)
  {
    m_typedInput.push_back(CVyString(L"*Cancel*"));
    return true;
  }
  if (!input || input->restype() != OdResBuf::kRtString)
    return false;
  m_typedInput.push_back(CVyString(input->getString()));
  return true;
}

bool CVySystemServices::TakeTypedInput(CVyString& text)
{
  // On an empty queue the caller's text is left untouched.
  if (m_typedInput.empty())
    return false;
  text = m_typedInput.front();
  m_typedInput.pop_front();
  return true;
}

bool CVySystemServices::OpenFolder(const QString& folder)
{
  // An opener that was set replaces the desktop entirely, and its answer is passed on.
  if (m_folderOpener)
    return m_folderOpener(folder);
  return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

bool CVySystemServices::IsValidFileName(const CVyString& name) const
{
  // The name may carry a path. Its last part must be a real name, while the forbidden characters
  // are looked for in the whole text: "plans/a.dwg" passes, "plans/" and "a?.dwg" do not.
  const QString text = name.toQString();
  const QString file = QFileInfo(text).fileName();
  if (file.isEmpty() || file == QLatin1String(".") || file == QLatin1String(".."))
    return false;
  for (const QChar c : text)
    if (c.unicode() < 0x20 || QStringLiteral("*?\"<>|").contains(c))
      return false;
  return true;
}

int CVySystemServices::GetSystemCodePage() const
{
  QTextCodec* codec = QTextCodec::codecForLocale();
  return OdCharMapper::codepageOfCodec(OdString(codec ? QString::fromLatin1(codec->name()) : QString()));
}

// Looks first at the name as typed, relative to the current folder, then in the user's search
// folders in order, and last in the default support folder, so a user's file wins over a supplied
// one. The result is an absolute path, or empty when nothing is found.
CVyString CVySystemServices::FindFile(const CVyString& name) const
{
  const QString typed = name.toQString();
  if (typed.isEmpty())
    return CVyString();
  if (QFileInfo::exists(typed))
    return CVyString(QFileInfo(typed).absoluteFilePath());
  // A full path that does not exist is not searched for elsewhere.
  if (QFileInfo(typed).isAbsolute())
    return CVyString();
  // Empty parts are skipped, since QDir takes an empty path as the current folder: "/a;; /b" gives
  // "/a" and, after trimming, "/b".
  QStringList folders = m_profile->Value(QStringLiteral("Files/Support File Search Path"))
                          .toString()
                          .split(QLatin1Char(';'), QString::SkipEmptyParts);
  folders << DefaultSupportFolder().toQString();
  for (const QString& folder : folders)
  {
    const QString candidate = QDir(folder.trimmed()).filePath(typed);
    if (QFileInfo::exists(candidate))
      return CVyString(QFileInfo(candidate).absoluteFilePath());
  }
  return CVyString();
}

CVyString CVySystemServices::DefaultSupportFolder() const
{
  if (!m_defaultSupportFolder.isNull())
    return CVyString(m_defaultSupportFolder);
  // Unless a folder was set, this is "support" beside the executable.
  return CVyString(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("support")));
}

CVyString CVySystemServices::GetRememberedFolder(int kind) const
{
  const QString folder = m_profile->Value(QStringLiteral("Folders/Kind%1").arg(kind)).toString();
  // Each kind has its own key, such as "Folders/Kind3"; one not yet remembered falls back to the
  // current folder.
  return CVyString(folder.isEmpty() ? QDir::currentPath() : folder);
}

void CVySystemServices::RememberFolderOf(int kind, const CVyString& path)
{
  // Keeps the folder without the file name: "/work/a.dwg" stores "/work". A relative path is first
  // resolved against the current folder.
  m_profile->SetValue(QStringLiteral("Folders/Kind%1").arg(kind), QFileInfo(path.toQString()).absolutePath());
}
