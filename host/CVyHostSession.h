#pragma once
#include "CVyString.h"
#include "CVyExecutionContext.h"
#include "OdGePoint3d.h"

#include <functional>
#include <memory>
#include <vector>

class CVyCommandLine;
class CVyHostEvents;
class CVyDocument;
class CVyUserIO;

// One session of the host: the command module loaded through the dynamic linker and the
// command loop over a command line (terminal, script, window or test).
class CVyHostSession
{
public:
  static const wchar_t* const kModuleName;
  // Loaded with the command module, before it.
  static const wchar_t* const kPatternModuleName;

  // Who answers the session's input, which decides what dialogs do.
  struct Interaction
  {
    // The lines come from a script (or a stream that is no terminal): nobody answers a dialog,
    // and dialog commands with a command-line twin run the twin.
    bool script = false;
    // There is no window, only the command line: dialog commands ask on the command line
    // unless a dialog can be seen and answered.
    bool commandLineOnly = false;
    // A dialog that opens can be seen and answered by a person.
    bool dialogsVisible = true;
  };

  explicit CVyHostSession(CVyCommandLine* commandLine);
  ~CVyHostSession();

  CVyHostSession(const CVyHostSession&) = delete;
  CVyHostSession& operator=(const CVyHostSession&) = delete;

  // Loads the pattern module (when it is there) and the command module by name. Raises
  // OdError naming the command module's file and the reason.
  void LoadModule(const OdString& moduleName = kModuleName);
  void UnloadModule();
  bool IsModuleLoaded() const { return !m_moduleName.isEmpty(); }

  // The window and tests answer dialogs; a headless or script session says how it is fed.
  void SetInteraction(const Interaction& interaction);
  const Interaction& GetInteraction() const { return m_interaction; }

  // Runs one command by name as typed at "Command: "; false when no command has that name.
  // byProgram: program code starts the command on its own (CVyCommandContext::IsNonInteractive).
  bool RunCommand(const CVyString& name, bool byProgram = false);
  // Reads commands until the end of input.
  void RunCommandLoop();

  CVyCommandLine* CommandLine() const { return m_commandLine; }

  // Whether a command runs now (the posted closes and quits wait for it).
  bool IsCommandRunning() const { return m_commandDepth > 0; }
  // Ends the command loop once the running command returned; the hook (the window closing
  // its command line) is called too. The documents close with the session.
  void Quit();
  bool IsQuitting() const { return m_quitting; }
  void SetQuitHook(std::function<void()> hook) { m_quitHook = std::move(hook); }

  // The document commands run in: the active document of the document manager; a command run
  // without one gets a new drawing. The session closes every document when it ends.
  CVyDocument* ActiveDocument() const;
  CVyDocument* NewDocument();

  // Opens the drawing in a new document that becomes the active one; false with the reason in
  // `error` when the file is refused (the open documents stay as they were). Each entity the
  // drawing was read without is told on the command line.
  bool OpenDrawing(const CVyString& path, CVyString& error);
  // Writes the active document's drawing; false with the reason in `error`. A failed save
  // leaves an existing file as it was.
  bool SaveDrawing(const CVyString& path, CVyString& error);

  // Told of each command's user-input service once it is set up, and with null when the
  // command ended; the window shows its preview and gives it the view's scale.
  void SetUserIOHook(std::function<void(CVyUserIO*)> hook) { m_userIOHook = std::move(hook); }

private:
  // A click at "Command:": the click selection starts there.
  void ClickSelect(const OdGePoint3d& point);
  // A click at "Command:" on a grip of the selection: the grip becomes hot and the grip
  // editing starts from it (the hatch pattern commands for a hatch grip in their modes).
  // False when no grip lies there.
  bool GripClick(const OdGePoint3d& point);
  // Escape at "Command:": nothing is selected any more.
  void ClearSelection();

  CVyCommandLine* m_commandLine;
  Interaction m_interaction;
  std::function<void(CVyUserIO*)> m_userIOHook;
  std::vector<CVyUserIO*> m_userIOs; // of the commands running, innermost last
  OdString m_moduleName;
  bool m_patternModuleLoaded = false;
  CVyString m_lastCommand;
  CVyExpressionParser m_expressionParser;
  CVyExecutionContext m_executionContext;
  std::unique_ptr<CVyHostEvents> m_events;
  std::function<void()> m_quitHook;
  int m_commandDepth = 0;
  int m_lastResult = 0;
  bool m_quitting = false;
};
