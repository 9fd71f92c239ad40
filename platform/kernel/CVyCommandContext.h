#pragma once
#include "OdEdCommand.h"

class CVyDocument;
class CVySelectionSet;
class CVyUserIO;

// The context of one command run: the user input of the run and, with the documents, the
// document and its database.
class CVyCommandContext : public OdEdCommandContext
{
public:
  explicit CVyCommandContext(CVyUserIO* userIO, CVyDocument* document = nullptr)
    : m_userIO(userIO), m_document(document)
  {
  }

  CVyUserIO* UserIO() const { return m_userIO; }
  // The document the command runs in, or none.
  CVyDocument* getDocument() const { return m_document; }
  // The current selection of the document (the one the user input and the document give);
  // null without a document.
  CVySelectionSet* GetCurrentSelection() const;

  int Result() const { return m_result; }
  void SetResult(int result) { m_result = result; }

  // The dialog query: 1 when a dialog of this run can be seen and answered, 0 where nobody can
  // answer one (a script, a session whose dialogs nobody sees). With 0, a dialog command runs
  // its command-line twin where CMDACTIVE says command line (0x20), and a dialog that opens
  // anyway ends as Cancel would.
  int DialogsWanted() const { return m_dialogsWanted ? 1 : 0; }
  void SetDialogsWanted(bool wanted) { m_dialogsWanted = wanted; }
  // True only when program code started the command on its own (another command, a service);
  // never for typed input, and a script's lines are typed input.
  bool IsNonInteractive() const { return m_nonInteractive; }
  void SetNonInteractive(bool nonInteractive) { m_nonInteractive = nonInteractive; }

private:
  CVyUserIO* m_userIO;
  CVyDocument* m_document;
  int m_result = 0;
  bool m_dialogsWanted = true;
  bool m_nonInteractive = false;
};

// Whether file names are asked in file dialogs for this run: FILEDIA is on and the run's
// dialogs can be answered. Otherwise they are typed on the command line (or read from the
// script).
bool GetEffectiveFileDia(CVyCommandContext* context);
