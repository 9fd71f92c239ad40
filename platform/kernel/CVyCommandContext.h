#pragma once
#include "OdEdCommand.h"

class CVyDocument;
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

  // Whether the run may show dialogs and message boxes: a person sees the window and no script
  // feeds the document. Otherwise the command asks on the command line.
  bool CanShowDialogs() const;
  bool AsksOnCommandLine() const { return !CanShowDialogs(); }

  int Result() const { return m_result; }
  void SetResult(int result) { m_result = result; }

private:
  CVyUserIO* m_userIO;
  CVyDocument* m_document;
  int m_result = 0;
};

// Whether file names are asked in file dialogs: FILEDIA is 1 and the run may show dialogs
// (never in scripts or sessions without a window).
bool GetEffectiveFileDia(CVyCommandContext* context);
