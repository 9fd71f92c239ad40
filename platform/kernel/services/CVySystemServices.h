#pragma once
#include "CVyString.h"

#include <deque>
#include <functional>
#include <memory>

class QTemporaryDir;
class CVyApplicationServices;
class CVyDocumentManager;
class CVyLayoutManager;
class CVyMainWindow;
class CVyProfileStore;
class CVySettingsService;
class IVyBitmapDeviceFactory;
class OdDbDatabase;
class OdResBuf;
class QMimeData;
class QString;
class QWidget;

// The host's services as the module reaches them: documents, application settings and
// profile, the temporary-files folder, the command line, message boxes and the main window.
class CVySystemServices
{
public:
  CVySystemServices();
  ~CVySystemServices();

  CVySystemServices(const CVySystemServices&) = delete;
  CVySystemServices& operator=(const CVySystemServices&) = delete;

  CVyDocumentManager* GetDocumentManager() const { return m_documents.get(); }
  CVyApplicationServices* GetApplicationServices() const { return m_application.get(); }
  CVyProfileStore* GetProfileStore() const { return m_profile.get(); }
  CVySettingsService* GetSettingsService() const { return m_settings.get(); }
  // The host's own layout manager, the one the application services hand out by default.
  CVyLayoutManager* GetHostLayoutManager() const { return m_layouts.get(); }

  // The folder for temporary files, ending with '/', so that a file name can be appended.
  // A folder of its own, readable by this user only, removed with the services; a folder
  // this session did not make is never removed.
  CVyString GetTempFolder();

  // Prints a message on the command line; the two numbers are kept for callers that pass them.
  void Print(const CVyString& message, int = 0, int = 0);

  // Typed input that answers the next prompts of a command in place of the user, in order: a
  // string item (code 5005) holding a keyword or point text, as if typed, or a cancel item
  // (code -5002), which cancels the prompt as Escape does. False, with nothing queued, for any
  // other item. The first argument is kept for callers that pass it.
  bool QueueTypedInput(int, const OdResBuf* input);
  // The oldest queued input, taken off the queue; false when none waits.
  bool TakeTypedInput(CVyString& text);
  void ClearTypedInput() { m_typedInput.clear(); }

  // A message box by style word (CVyMessageBox::Style): 1 offers OK and Cancel and Cancel
  // answers 2. Without a visible window the question goes to the command line.
  int MessageBox(const CVyString& text, const CVyString& title, int style);

  // Whether a person can see and answer a modal dialog now; the host says no for scripts and
  // for sessions whose dialogs nobody sees. A CVyDialog run then ends at once as Cancel would.
  bool CanAnswerDialogs() const { return m_dialogsAnswerable; }
  void SetDialogsAnswerable(bool answerable) { m_dialogsAnswerable = answerable; }

  // The main window, made hidden on first use once a QApplication exists; none without one
  // or, when `create` is false, before it was made.
  CVyMainWindow* GetMainWindow(bool create = true);
  QWidget* GetMainWidget();

  // The hook that adds the host's own formats to clipboard data of a drawing.
  using MimeHook = std::function<void(QMimeData* data, OdDbDatabase* database, int width, int height)>;
  void SetMimeHook(MimeHook hook) { m_mimeHook = std::move(hook); }
  bool HasMimeHook() const { return static_cast<bool>(m_mimeHook); }
  void CallMimeHook(QMimeData* data, OdDbDatabase* database, int width, int height);

  // The full path of an existing file of that name: as given (relative to the working folder),
  // else in the profile's support folders ("Files/Support File Search Path", ';' between
  // them), then in the application's own support folder; empty when there is none.
  CVyString FindFile(const CVyString& name) const;
  // Whether the text can name a file: a file name after its folder, without control
  // characters or the characters file systems refuse ("*?\"<>|").
  bool IsValidFileName(const CVyString& name) const;
  // The folder of the files the application comes with (the standard linestyle files): the
  // "support" folder beside the application unless the host set another.
  CVyString DefaultSupportFolder() const;
  void SetDefaultSupportFolder(const CVyString& folder) { m_defaultSupportFolder = folder.toQString(); }
  // The system's code page (a drawing code-page number): the one its locale encodes text in.
  int GetSystemCodePage() const;
  // The folder remembered for a kind of file (0 drawings, 6 exports), and remembering the
  // folder of a file just used.
  CVyString GetRememberedFolder(int kind) const;
  void RememberFolderOf(int kind, const CVyString& path);

  // Shows a folder in the desktop's file manager (its file opener); false when it could not.
  // Tests put a stand-in in its place; none gives the desktop's back.
  using FolderOpener = std::function<bool(const QString& folder)>;
  bool OpenFolder(const QString& folder);
  void SetFolderOpener(FolderOpener opener) { m_folderOpener = std::move(opener); }

  // The profile's limit of lines the command history keeps; 0 or less: no limit.
  int GetCommandHistoryLines() const;
  void SetCommandHistoryLines(int lines);
  // The main window's command history (nothing to show without a window): whether it is
  // shown, and showing it.
  bool IsCommandHistoryShown();
  void ShowCommandHistory();

  // The host's file dialog: mode 4 names a file to write (the default extension added to a
  // name without one), any other mode an existing file to read. The filter is in the host's
  // form: a description and its patterns per kind, each followed by '&', and a closing '&'
  // ("Text (*.ext)&*.ext&&"). kVyNormal with the path in `result`; kVyCancel when nothing was
  // chosen or nobody can answer a dialog. Tests put a stand-in in its place; none removes it.
  int FileDialog(int mode, CVyString& result, QWidget* parent, const CVyString& title,
                 const CVyString& defaultExtension, const CVyString& filter, const CVyString& folder);
  using FileDialogStandIn = std::function<int(int mode, const CVyString& title, const CVyString& filter,
                                              const CVyString& folder, CVyString& result)>;
  void SetFileDialogStandIn(FileDialogStandIn standIn) { m_fileDialogStandIn = std::move(standIn); }

  // The bitmap-device factory, or none; not owned.
  IVyBitmapDeviceFactory* GetBitmapDeviceFactory() const { return m_bitmapDevices; }
  void SetBitmapDeviceFactory(IVyBitmapDeviceFactory* factory) { m_bitmapDevices = factory; }

private:
  QString m_defaultSupportFolder;
  std::unique_ptr<CVyProfileStore> m_profile;
  std::unique_ptr<CVyApplicationServices> m_application;
  std::unique_ptr<CVyLayoutManager> m_layouts;
  std::unique_ptr<CVySettingsService> m_settings;
  std::unique_ptr<CVyDocumentManager> m_documents;
  std::unique_ptr<QTemporaryDir> m_tempFolder;
  MimeHook m_mimeHook;
  FolderOpener m_folderOpener;
  IVyBitmapDeviceFactory* m_bitmapDevices = nullptr;
  FileDialogStandIn m_fileDialogStandIn;
  bool m_dialogsAnswerable = true;
  std::deque<CVyString> m_typedInput;
};

CVySystemServices* GetVySystemServices();
