#pragma once
#include "OdEdCommand.h"

class CVyUserIO;

// The context of one command run: the user input of the run and, with the documents, the
// document and its database.
class CVyCommandContext : public OdEdCommandContext
{
public:
  explicit CVyCommandContext(CVyUserIO* userIO) : m_userIO(userIO) {}

  CVyUserIO* UserIO() const { return m_userIO; }

  int Result() const { return m_result; }
  void SetResult(int result) { m_result = result; }

private:
  CVyUserIO* m_userIO;
  int m_result = 0;
};
