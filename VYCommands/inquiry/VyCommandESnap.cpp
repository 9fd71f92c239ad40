/*
 * Turns a typed comma list of snap names into a bit mask and stores it as the running snap
 * setting. Execute loops on its prompt: "?" prints the names and ends, a list that ParseModes
 * rejects is asked for again, and an accepted one goes both to the application's OSMODE value and
 * to the active database. Parser and listing read the same table, so a mode added there is
 * accepted and listed alike.
 */
#include "VyCommandESnap.h"

#include "CVyApplicationServices.h"
#include "CVyDocument.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"

#include <QStringList>

namespace
{
const char* const kContext = "CVyCommandESnap";

QString tr(const char* text)
{
  return QCoreApplication::translate(kContext, text);
}

struct Mode
{
  const char* name;
  int bit;
};
const Mode kModes[] = {{"END", 0x1},    {"MID", 0x2},    {"CEN", 0x4},    {"NOD", 0x8},    {"QUA", 0x10},
                       {"INT", 0x20},   {"INS", 0x40},   {"PER", 0x80},   {"TAN", 0x100},  {"NEA", 0x200},
                       {"QUICK", 0x400}, {"APP", 0x800}, {"EXT", 0x1000}, {"PAR", 0x2000}};
} // namespace

OdString CVyCommandESnap::localName() const
{
  return CVyString(QCoreApplication::translate(kContext, "-ENTITYSNAP", "Command Name: Needs to be unique and all uppercase."));
}

// A leading underscore is dropped and case is ignored, so "_end,mid" gives 0x1 | 0x2 = 3. An empty
// list is valid and gives 0.
bool CVyCommandESnap::ParseModes(const QString& list, int& modes)
{
  modes = 0;
  for (QString name : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
  {
    name = name.trimmed().toUpper();
    if (name.startsWith(QLatin1Char('_')))
      name.remove(0, 1);
    // Adds no bit but clears none either: "NONE,END" still gives 1.
    if (name == QLatin1String("NONE") || name == QLatin1String("OFF"))
      continue;
    bool known = false;
    // Three letters or more must begin a table name: "qui" finds QUICK, 0x400.
    for (const Mode& mode : kModes)
      if (name.size() >= 3 && QString::fromLatin1(mode.name).startsWith(name))
      {
        modes |= mode.bit;
        known = true;
        break;
      }
    if (!known)
      return false;
  }
  return true;
}

int CVyCommandESnap::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  for (;;)
  {
    io->SetInputFlags(0);
    CVyString answer;
    const int r = io->GetString(io->FormatPrompt(CVyString(tr("Specify active esnaps list"))), false, answer);
    if (r != kVyNormal)
      return r;
    const QString text = answer.toQString().trimmed();
    if (text == QLatin1String("?"))
    {
      QStringList names;
      for (const Mode& mode : kModes)
        names << QString::fromLatin1(mode.name);
      io->PrintMessage(CVyString(tr("Available ESnaps:") + QLatin1Char(' ') + names.join(QStringLiteral(", "))));
      return kVyNormal;
    }
    int modes = 0;
    if (!ParseModes(text, modes))
    {
      io->PrintMessage(CVyString(tr("Invalid entity snap modes.")));
      continue;
    }
    GetVySystemServices()->GetApplicationServices()->SetInt(L"OSMODE", modes);
    if (CVyDatabase* db = GetActiveVyDatabase(context))
      db->setOSMODE(OdInt16(modes));
    return kVyNormal;
  }
}
