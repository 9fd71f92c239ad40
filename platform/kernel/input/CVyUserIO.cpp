#include "CVyUserIO.h"
#include "CVyCommandContext.h"
#include "CVyCommandLine.h"

#include <QCoreApplication>
#include <QStringList>
#include <cmath>

namespace
{
QString tr(const char* text)
{
  return QCoreApplication::translate("CVyUserIO", text);
}

bool isCancel(const QString& text)
{
  return text == QLatin1String("*Cancel*") || text == QLatin1String("\x1b");
}

bool parseReal(const QString& text, double& value)
{
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(v))
    return false;
  value = v;
  return true;
}
} // namespace

CVyUserIO::CVyUserIO(CVyCommandLine* commandLine) : m_commandLine(commandLine) {}

void CVyUserIO::SetInputFlags(int flags)
{
  m_flags = flags;
  m_keywords.Clear();
}

void CVyUserIO::SetInputFlagsAndKeywords(int flags, const CVyKeywordArray& keywords)
{
  m_flags = flags;
  m_keywords = keywords;
}

CVyString CVyUserIO::FormatPrompt(const CVyString& text) const
{
  QString shown = text.toQString();
  if (!m_keywords.IsEmpty())
  {
    QStringList words;
    for (int i = 0; i < m_keywords.Count(); ++i)
      words << CVyKeywordArray::DisplayWord(m_keywords.At(i)).toQString();
    shown += QStringLiteral(" [%1]").arg(words.join('/'));
  }
  return CVyString(shown + QStringLiteral(": "));
}

CVyUserIO::Reply CVyUserIO::Read(const CVyString& prompt, CVyString& text)
{
  CVyString line;
  if (!m_commandLine || !m_commandLine->ReadLine(prompt, line))
    return Reply::Cancel;
  m_lastInput = line;
  const QString typed = line.toQString().trimmed();
  if (isCancel(typed))
    return Reply::Cancel;
  if (typed.isEmpty())
    return Reply::Empty;
  const int kw = m_keywords.Find(CVyString(typed));
  if (kw >= 0)
  {
    m_inputKeyword = CVyKeywordArray::ReportedWord(m_keywords.At(kw));
    return Reply::Keyword;
  }
  text = CVyString(typed);
  return Reply::Text;
}

// Flags and keywords hold for one request only.
void CVyUserIO::EndRequest()
{
  m_flags = 0;
  m_keywords.Clear();
}

int CVyUserIO::GetString(const CVyString& prompt, bool allowSpaces, CVyString& result)
{
  CVyString line;
  const bool read = m_commandLine && m_commandLine->ReadLine(prompt, line);
  EndRequest();
  if (!read || isCancel(line.toQString().trimmed()))
    return kVyCancel;
  m_lastInput = line;
  QString text = line.toQString();
  if (!allowSpaces)
    text = text.trimmed().section(' ', 0, 0);
  result = CVyString(text);
  return text.isEmpty() ? kVyNone : kVyNormal;
}

int CVyUserIO::GetKeyword(const CVyString& prompt, const CVyString& defaultGlobalKeyword, CVyString& result)
{
  for (;;)
  {
    CVyString text;
    switch (Read(prompt, text))
    {
    case Reply::Keyword:
      result = m_inputKeyword;
      EndRequest();
      return kVyNormal;
    case Reply::Empty:
      EndRequest();
      if (defaultGlobalKeyword.isEmpty())
        return kVyNone;
      result = defaultGlobalKeyword.getLength() && defaultGlobalKeyword[0] == L'_'
                 ? defaultGlobalKeyword.mid(1)
                 : defaultGlobalKeyword;
      return kVyNormal;
    case Reply::Cancel:
      EndRequest();
      return kVyCancel;
    case Reply::Text:
      PrintMessage(CVyString(tr("Invalid option keyword.")));
      break;
    }
  }
}

int CVyUserIO::GetInteger(const CVyString& prompt, int& result)
{
  for (;;)
  {
    CVyString text;
    const Reply reply = Read(prompt, text);
    if (reply == Reply::Text)
    {
      bool ok = false;
      const int value = text.toQString().toInt(&ok);
      if (ok)
      {
        EndRequest();
        result = value;
        return kVyNormal;
      }
      PrintMessage(CVyString(tr("Requires an integer value.")));
      continue;
    }
    EndRequest();
    return reply == Reply::Empty ? kVyNone : reply == Reply::Cancel ? kVyCancel : kVyKeyword;
  }
}

int CVyUserIO::GetReal(const CVyString& prompt, double& result)
{
  for (;;)
  {
    CVyString text;
    const Reply reply = Read(prompt, text);
    if (reply == Reply::Text)
    {
      double value = 0.0;
      if (parseReal(text.toQString(), value))
      {
        EndRequest();
        result = value;
        return kVyNormal;
      }
      PrintMessage(CVyString(tr("Requires a numeric value.")));
      continue;
    }
    EndRequest();
    return reply == Reply::Empty ? kVyNone : reply == Reply::Cancel ? kVyCancel : kVyKeyword;
  }
}

int CVyUserIO::GetPoint(const CVyString& prompt, const OdGePoint3d* basePoint, OdGePoint3d& result)
{
  for (;;)
  {
    CVyString text;
    const Reply reply = Read(prompt, text);
    if (reply == Reply::Text)
    {
      QString typed = text.toQString();
      const bool relative = typed.startsWith('@');
      if (relative)
        typed = typed.mid(1);
      const QStringList parts = typed.split(',');
      double c[3] = {0.0, 0.0, 0.0};
      bool ok = parts.size() == 2 || parts.size() == 3;
      for (int i = 0; ok && i < parts.size(); ++i)
        ok = parseReal(parts[i], c[i]);
      if (ok)
      {
        OdGePoint3d p(c[0], c[1], c[2]);
        if (relative)
        {
          const OdGePoint3d base = basePoint ? *basePoint : OdGePoint3d::kOrigin;
          p = OdGePoint3d(base.x + c[0], base.y + c[1], base.z + c[2]);
        }
        EndRequest();
        result = p;
        return kVyNormal;
      }
      PrintMessage(CVyString(tr("Invalid point.")));
      continue;
    }
    EndRequest();
    return reply == Reply::Empty ? kVyNone : reply == Reply::Cancel ? kVyCancel : kVyKeyword;
  }
}

void CVyUserIO::PrintMessage(const CVyString& message)
{
  if (m_commandLine)
    m_commandLine->Print(message);
}

CVyUserIO* GetVyUserIO(CVyCommandContext* context)
{
  return context ? context->UserIO() : nullptr;
}
