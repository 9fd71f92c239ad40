#pragma once
#include "CVyKeywordArray.h"
#include "CVyString.h"
#include "VyResultCodes.h"
#include "OdGePoint3d.h"

class CVyCommandLine;
class CVyCommandContext;

// The user-input service of a command: asks on the command line and parses what is typed.
// Each request prints its prompt and reads the next line; a reply that fits nothing gets the
// request's message and the same prompt again.
class CVyUserIO
{
public:
  explicit CVyUserIO(CVyCommandLine* commandLine);

  // The flag word and keywords of the next request. Keywords given here are accepted even when
  // the prompt was formatted before they were added.
  void SetInputFlags(int flags);
  void SetInputFlagsAndKeywords(int flags, const CVyKeywordArray& keywords);
  int InputFlags() const { return m_flags; }
  const CVyKeywordArray& Keywords() const { return m_keywords; }

  // The prompt as shown: the text, the keywords registered now in brackets, then ": ".
  CVyString FormatPrompt(const CVyString& text) const;

  int GetString(const CVyString& prompt, bool allowSpaces, CVyString& result);
  int GetKeyword(const CVyString& prompt, const CVyString& defaultGlobalKeyword, CVyString& result);
  int GetInteger(const CVyString& prompt, int& result);
  int GetReal(const CVyString& prompt, double& result);
  // "x,y[,z]"; `basePoint`, when given, is the point that "@dx,dy" is relative to.
  int GetPoint(const CVyString& prompt, const OdGePoint3d* basePoint, OdGePoint3d& result);

  // The global keyword of the last kVyKeyword result, without its underscore.
  CVyString GetInputKeyword() const { return m_inputKeyword; }
  CVyString GetLastInputText() const { return m_lastInput; }

  void PrintMessage(const CVyString& message);
  CVyCommandLine* CommandLine() const { return m_commandLine; }

private:
  enum class Reply
  {
    Text,
    Empty,
    Cancel,
    Keyword
  };
  Reply Read(const CVyString& prompt, CVyString& text);
  void EndRequest();

  CVyCommandLine* m_commandLine;
  int m_flags = 0;
  CVyKeywordArray m_keywords;
  CVyString m_inputKeyword;
  CVyString m_lastInput;
};

CVyUserIO* GetVyUserIO(CVyCommandContext* context);
