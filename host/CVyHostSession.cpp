#include "CVyHostSession.h"
#include "CVyGripPointSetEx.h"
#include "CVyMultiModesGripPE.h"
#include "OdDbEntity.h"

#include "CVyHostEvents.h"
#include "CVyMainWindow.h"
#include "CVyCommand.h"
#include "CVyCommandContext.h"
#include "CVyCommandLine.h"
#include "CVyCommandState.h"
#include "CVyDocument.h"
#include "CVyDatabase.h"
#include "CVyHostDbExtension.h"
#include "CVyDocumentManager.h"
#include "CVySystemServices.h"
#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "OdEdCommandStack.h"
#include "OdEdEditor.h"
#include "OdRxDynamicLinker.h"

#include <QCoreApplication>

#include <new>

namespace
{
QString tr(const char* text)
{
  return QCoreApplication::translate("CVyHostSession", text);
}

// "LINE" and "_LINE" name the same command; "-LAYER" names the command-line twin "_-LAYER".
OdEdCommandPtr findCommand(const CVyString& typed)
{
  OdEdCommandStack* stack = odedRegCmds();
  if (OdEdCommandPtr cmd = stack->lookupCmd(typed))
    return cmd;
  if (typed.getLength() && typed[0] != L'_')
    return stack->lookupGlobalCmd(OdString(L"_") + typed);
  return OdEdCommandPtr();
}
// Marks the document as running a command for the scope of the run, fed as the session is. A
// command may close its own document: the mark is then gone with it.
class CommandRun
{
public:
  CommandRun(CVyDocument* document, const CVyHostSession::Interaction& interaction, OdEdCommand* command)
    : m_document(document)
  {
    CVyCommandState* state = document->GetCommandState();
    m_flags = state->Flags();
    state->SetFlag(CVyCommandState::kScriptRunning, interaction.script);
    state->SetFlag(CVyCommandState::kCommandLineOnly, interaction.commandLineOnly);
    state->BeginCommand(command);
  }
  ~CommandRun()
  {
    if (!GetVySystemServices()->GetDocumentManager()->HasDocument(m_document))
      return;
    CVyCommandState* state = m_document->GetCommandState();
    state->EndCommand();
    if (!state->IsCommandActive())
    {
      state->SetFlag(CVyCommandState::kScriptRunning, m_flags & CVyCommandState::kScriptRunning);
      state->SetFlag(CVyCommandState::kCommandLineOnly, m_flags & CVyCommandState::kCommandLineOnly);
    }
  }
  CommandRun(const CommandRun&) = delete;
  CommandRun& operator=(const CommandRun&) = delete;

private:
  CVyDocument* m_document;
  unsigned int m_flags = 0;
};

// The undo group around one command run. The database is held: a command may close its
// document.
class CommandUndo
{
public:
  void Begin(OdDbDatabase* database, bool grouped)
  {
    m_database = database;
    m_transactions = database->numActiveTransactions();
    m_grouped = grouped;
    if (grouped)
      database->beginCommandUndo();
  }

  // Ends the transactions and blocks the command left open; when it failed, reverts what it
  // changed.
  void End(bool failed)
  {
    OdDbDatabasePtr database = m_database;
    m_database = nullptr;
    if (database.isNull())
      return;
    while (database->numActiveTransactions() > m_transactions)
      failed ? database->abortTransaction() : database->endTransaction();
    if (m_grouped)
      database->endCommandUndo(failed);
  }

private:
  OdDbDatabasePtr m_database;
  int m_transactions = 0;
  bool m_grouped = false;
};
} // namespace

const wchar_t* const CVyHostSession::kModuleName = L"VYCommands";
const wchar_t* const CVyHostSession::kPatternModuleName = L"VyAssocPattern";

CVyHostSession::CVyHostSession(CVyCommandLine* commandLine) : m_commandLine(commandLine)
{
  CVyCommandLine::SetCurrent(commandLine);
  static CVyHostDbExtension dbExtension;
  SetVyDbExtension(&dbExtension);
  m_executionContext.SetExpressionParser(&m_expressionParser);
  CVyExecutionContext::SetActiveVyExecutionContext(&m_executionContext);
  m_events = std::make_unique<CVyHostEvents>(*this);
  // The document manager starts "_DOCINIT" in the documents it makes through the session.
  GetVySystemServices()->GetDocumentManager()->SetCommandRunner([this](const CVyString& name) {
    m_lastResult = kVyError;
    RunCommand(name, true);
    return m_lastResult;
  });
  if (CVyMainWindow* window = GetVySystemServices()->GetMainWindow())
    window->installEventFilter(m_events.get());
}

void CVyHostSession::Quit()
{
  m_quitting = true;
  if (m_quitHook)
    m_quitHook();
}

CVyHostSession::~CVyHostSession()
{
  GetVySystemServices()->SetDialogsAnswerable(true);
  if (CVyMainWindow* window = GetVySystemServices()->GetMainWindow(false))
    window->removeEventFilter(m_events.get());
  GetVySystemServices()->GetDocumentManager()->SetCommandRunner(nullptr);
  UnloadModule();
  GetVySystemServices()->GetDocumentManager()->CloseAllDocuments();
  if (CVyExecutionContext::GetActiveVyExecutionContext() == &m_executionContext)
    CVyExecutionContext::SetActiveVyExecutionContext(nullptr);
  if (CVyCommandLine::Current() == m_commandLine)
    CVyCommandLine::SetCurrent(nullptr);
}

void CVyHostSession::SetInteraction(const Interaction& interaction)
{
  m_interaction = interaction;
  GetVySystemServices()->SetDialogsAnswerable(!interaction.script && interaction.dialogsVisible);
}

CVyDocument* CVyHostSession::ActiveDocument() const
{
  return GetVySystemServices()->GetDocumentManager()->GetActiveDocument();
}

CVyDocument* CVyHostSession::NewDocument()
{
  return GetVySystemServices()->GetDocumentManager()->NewDocument();
}

bool CVyHostSession::OpenDrawing(const CVyString& path, CVyString& error)
{
  std::vector<CVyString> leftOut;
  if (!GetVySystemServices()->GetDocumentManager()->OpenDocument(path, &error, &leftOut))
    return false;
  for (const CVyString& message : leftOut)
    m_commandLine->Print(message);
  return true;
}

bool CVyHostSession::SaveDrawing(const CVyString& path, CVyString& error)
{
  CVyDocument* document = ActiveDocument();
  if (!document)
    document = NewDocument();
  try
  {
    document->GetDatabase()->writeFile(path);
  }
  catch (const OdError& e)
  {
    error = CVyString(tr("Cannot save %1: %2").arg(path.toQString(), e.description().toQString()));
    return false;
  }
  document->SetFileName(path);
  return true;
}

void CVyHostSession::LoadModule(const OdString& moduleName)
{
  // The command module registers the pattern-editing commands only where the pattern module
  // is there already; a host without it still runs.
  if (odrxDynamicLinker()->getModule(kPatternModuleName).isNull())
    m_patternModuleLoaded = !odrxDynamicLinker()->loadModule(kPatternModuleName, true).isNull();
  odrxDynamicLinker()->loadModule(moduleName);
  m_moduleName = moduleName;
}

void CVyHostSession::UnloadModule()
{
  if (m_moduleName.isEmpty())
    return;
  odrxDynamicLinker()->unloadModule(m_moduleName);
  m_moduleName.empty();
  if (m_patternModuleLoaded)
    odrxDynamicLinker()->unloadModule(kPatternModuleName);
  m_patternModuleLoaded = false;
}

bool CVyHostSession::RunCommand(const CVyString& name, bool byProgram)
{
  OdEdCommandPtr command = findCommand(name);
  if (!command)
    return false;

  const OdString globalName = command->globalName();
  OdEdEditor* editor = odedEditor();
  CommandUndo undo;
  CVyString failure;
  try
  {
    // The module is loaded first, so that its document reactors see the first drawing made.
    CVyDocument* document = ActiveDocument();
    if (!document)
      document = NewDocument();
    CVyCommandContext context(document->BindUserIO(m_commandLine), document);
    context.SetDialogsWanted(GetVySystemServices()->CanAnswerDialogs());
    context.SetNonInteractive(byProgram);
    // A command run inside another gives the outer one's service back when it ends.
    struct HookScope
    {
      CVyHostSession& session;
      ~HookScope()
      {
        session.m_userIOs.pop_back();
        if (session.m_userIOHook)
          session.m_userIOHook(session.m_userIOs.empty() ? nullptr : session.m_userIOs.back());
      }
    } hookScope{*this};
    m_userIOs.push_back(context.UserIO());
    // Whether this command takes what was selected before it; a command run inside another
    // gives the outer one's answer back.
    struct PickfirstScope
    {
      CVyUserIO* io;
      bool old;
      ~PickfirstScope() { io->SetPickfirstAllowed(old); }
    } pickfirstScope{context.UserIO(), context.UserIO()->IsPickfirstAllowed()};
    context.UserIO()->SetPickfirstAllowed(CVyUserIO::PickfirstAllowedFor(command->flags()));
    if (m_userIOHook)
      m_userIOHook(context.UserIO());
    CommandRun run(document, m_interaction, command.get());
    struct DepthScope
    {
      int& depth;
      ~DepthScope() { --depth; }
    } depthScope{++m_commandDepth};
    // Each command is one step of undo, unless it works on the undo history itself.
    undo.Begin(document->GetDatabase(), !(command->flags() & CVyCommand::kWorksOnUndoHistory));
    document->GetCommandState()->AddToHistory(CVyString(globalName));
    editor->fireCommandWillStart(globalName);
    command->execute(&context);
    undo.End(false);
    m_lastResult = context.Result();
    if (context.Result() == kVyCancel)
      editor->fireCommandCancelled(globalName);
    else if (context.Result() == kVyError)
      editor->fireCommandFailed(globalName);
    else
      editor->fireCommandEnded(globalName);
    return true;
  }
  catch (const OdError& e)
  {
    failure = CVyString(tr("Error: %1").arg(e.description().toQString()));
  }
  catch (const std::bad_alloc&)
  {
    failure = CVyString(tr("Error: not enough memory to end the command."));
  }
  catch (const std::exception& e)
  {
    failure = CVyString(tr("Error: %1").arg(QString::fromUtf8(e.what())));
  }
  catch (...)
  {
    failure = CVyString(tr("Error: the command failed."));
  }
  m_commandLine->Print(failure);
  // What the failed command changed is taken back, so that the drawing is as it was.
  try
  {
    undo.End(true);
  }
  catch (const OdError& e)
  {
    m_commandLine->Print(CVyString(tr("Error: the changes of the command could not all be taken back: %1")
                                     .arg(e.description().toQString())));
  }
  editor->fireCommandFailed(globalName);
  return true;
}

void CVyHostSession::ClickSelect(const OdGePoint3d& point)
{
  CVyDocument* document = ActiveDocument();
  if (!document)
    document = NewDocument();
  // The click is the selection's first point, in world coordinates whatever the UCS.
  auto number = [](double v) { return QString::number(v, 'g', 17); };
  document->BindUserIO(m_commandLine)
    ->TypeAhead({CVyString(QStringLiteral("*%1,%2,%3").arg(number(point.x), number(point.y), number(point.z)))});
  RunCommand(CVyString(L"_MAINSELECT"), true);
  // What the selection did not read is no command.
  if (CVyUserIO* io = document->ExistingUserIO())
    io->ClearTypedAhead();
  QCoreApplication::sendPostedEvents();
  m_events->PerformPending();
}

// A hatch's grip turned to its pattern angle or scale sets that; every other grip is edited.
static const wchar_t* GripCommand(const CVyGripPointEx& grip)
{
  OdDbEntityPtr owner = OdDbEntity::cast(grip.GetOwnerId().openObject().get());
  OdSmartPtr<CVyMultiModesGripPE> modes = CVyMultiModesGripPE::of(owner.get());
  switch (modes ? modes->mode(owner.get(), grip.GetGripData().get()) : 0)
  {
  case CVyMultiModesGripPE::kHatchPatternAngle:
    return L"_GRIPPATTERNROTATE";
  case CVyMultiModesGripPE::kHatchPatternScale:
    return L"_GRIPPATTERNSCALE";
  default:
    return L"_SNAPGRIP";
  }
}

bool CVyHostSession::GripClick(const OdGePoint3d& point)
{
  CVyDocument* document = ActiveDocument();
  CVyGripPointSetEx* grips = CVyGripPointSetEx::GetInstance(document);
  if (!grips)
    return false;
  grips->UpdateGrips();
  CVyGripPointExPtr grip = grips->GetGripByPoint(point, false);
  if (!grip)
    return false;
  OdGePoint3d at = point;
  grips->DoClickBegin({grip}, at);
  // The grip's own position is the editing's first point, in world coordinates.
  auto number = [](double v) { return QString::number(v, 'g', 17); };
  const CVyString first(QStringLiteral("*%1,%2,%3").arg(number(at.x), number(at.y), number(at.z)));
  // A command that turned the grip to another of its modes hands over to that mode's
  // command, still on the hot grip; each turn takes an answer of the user's.
  for (const wchar_t* command = GripCommand(*grip);;)
  {
    document->BindUserIO(m_commandLine)->TypeAhead({first});
    RunCommand(CVyString(command), true);
    if (CVyUserIO* io = document->ExistingUserIO())
      io->ClearTypedAhead();
    const wchar_t* next = GripCommand(*grip);
    if (CVyString(next) == CVyString(command))
      break;
    command = next;
  }
  grips->DoClickEnd(grips->GetActiveGrips(), true);
  if (m_userIOHook)
    m_userIOHook(nullptr);
  QCoreApplication::sendPostedEvents();
  m_events->PerformPending();
  return true;
}

void CVyHostSession::ClearSelection()
{
  if (CVyDocument* document = ActiveDocument())
    document->GetCurrentSelection()->ClearAndUnhighlight();
  // The window shows the selection again, as after a command.
  if (m_userIOHook)
    m_userIOHook(nullptr);
}

void CVyHostSession::RunCommandLoop()
{
  const CVyString prompt(tr("Command: "));
  CVyInputEvent event;
  bool shown = false;
  while (!m_quitting && m_commandLine->ReadEvent(prompt, shown, event))
  {
    // A cursor position is no answer: the prompt stays.
    shown = event.kind == CVyInputEvent::kCursor || event.kind == CVyInputEvent::kDrag ||
            event.kind == CVyInputEvent::kRelease;
    if (shown)
      continue;
    if (event.kind == CVyInputEvent::kPick)
    {
      if (!GripClick(event.point))
        ClickSelect(event.point);
      continue;
    }
    CVyString name = event.text.Trimmed();
    if (name == CVyString(L"*Cancel*"))
    {
      ClearSelection();
      continue;
    }
    if (name.isEmpty())
    {
      if (m_lastCommand.isEmpty())
        continue;
      name = m_lastCommand;
    }
    if (RunCommand(name))
      m_lastCommand = name;
    else
      m_commandLine->Print(CVyString(tr("Unknown command \"%1\".").arg(name.toQString())));
    // What the command posted (closing a document, quitting) happens now that it returned.
    QCoreApplication::sendPostedEvents();
    m_events->PerformPending();
  }
}
