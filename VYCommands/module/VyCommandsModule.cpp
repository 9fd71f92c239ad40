#include "VyCommandsModule.h"

#include "CVyDocumentManager.h"
#include "CVySystemServices.h"
#include "OdEdCommandStack.h"
#include "VyPreviousPointHandler.h"

CVyCommandsModule::CVyCommandsModule()
  : m_registrar(m_members, CVyCommandRegistrar::ModuleTables(), &CVyCommandRegistrar::HostCondition)
{
}

CVyCommandsModule::~CVyCommandsModule() = default;

// The block-editor utility object comes with the block editor; until then there is none to
// create, and m_pBlockEditorUtils stays null.
void CVyCommandsModule::initApp()
{
  OdEdCommandStack* stack = odedRegCmds();
  if (!stack)
    return;
  m_registrar.Register(stack);
  if (m_registrar.SolidSetAdded())
    m_bSolidCommandsAdded = true;
  // The host asks the save question through the document manager when the application quits.
  GetVySystemServices()->GetDocumentManager()->SetSaveQuestion(&CVyCommandClose::SaveBeforeClose);
  GetVySystemServices()->GetDocumentManager()->SetFurtherFilesOpener(&CVyCommandDOCINIT::OpenFurtherFiles);
}

void CVyCommandsModule::uninitApp()
{
  CVyPreviousPointHandler::Clear();
  GetVySystemServices()->GetDocumentManager()->SetSaveQuestion(nullptr);
  GetVySystemServices()->GetDocumentManager()->SetFurtherFilesOpener(nullptr);
  OdEdCommandStack* stack = odedRegCmds();
  if (!stack)
    return;
  m_registrar.Unregister(stack);
}

std::vector<OdString> CVyCommandsModule::BuiltCommandNames() const
{
  std::vector<OdString> names;
  for (const VyRegistrationList::Entry& entry : VyRegistrationList::Entries())
    if (OdEdCommand* command = m_members.Command(entry.className))
      names.push_back(command->globalName());
  return names;
}
