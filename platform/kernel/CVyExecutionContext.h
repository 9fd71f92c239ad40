#pragma once

// Parses expressions typed at prompts. Scripts and nested commands may silence output: while
// system output is suppressed the system services print nothing, while command output is,
// commands' messages are not printed (DUMMYIO switches both on for the input it runs).
class CVyExpressionParser
{
public:
  void SuppressSystemOutput(bool suppress) { m_suppressSystem = suppress; }
  void SuppressCommandOutput(bool suppress) { m_suppressCommand = suppress; }
  bool IsSystemOutputSuppressed() const { return m_suppressSystem; }
  bool IsCommandOutputSuppressed() const { return m_suppressCommand; }

private:
  bool m_suppressSystem = false;
  bool m_suppressCommand = false;
};

// The execution context of the running command line: the expression parser, when there is
// one. The host makes one active while it runs the command loop.
class CVyExecutionContext
{
public:
  CVyExpressionParser* ExpressionParser() { return m_parser; }
  void SetExpressionParser(CVyExpressionParser* parser) { m_parser = parser; }

  static CVyExecutionContext* GetActiveVyExecutionContext();
  static void SetActiveVyExecutionContext(CVyExecutionContext* context);

private:
  CVyExpressionParser* m_parser = nullptr;
};

// Whether the active execution context silences the system's or the commands' messages now.
bool VyIsSystemOutputSuppressed();
bool VyIsCommandOutputSuppressed();
