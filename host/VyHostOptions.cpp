/*
 * Turns the program's arguments into a VyHostOptions and tells from it whether a window is wanted.
 * Parse reads from left to right and stops at the first error, so a caller has to look at error
 * before relying on the other fields. User-visible texts go through tr, under one translation
 * context.
 */
#include "VyHostOptions.h"

#include <QCoreApplication>

namespace
{
QString tr(const char* text)
{
  return QCoreApplication::translate("VyHostOptions", text);
}
} // namespace

VyHostOptions VyHostOptions::Parse(const QStringList& arguments)
{
  VyHostOptions options;
  // Starts at 1 because the first argument is the program's own name.
  for (int i = 1; i < arguments.size(); ++i)
  {
    const QString arg = arguments[i];
    // Takes the next argument as it stands and moves i past it, so the loop does not read the file
    // name again as a drawing.
    auto value = [&](QString& target) {
      if (i + 1 >= arguments.size())
        options.error = tr("%1 needs a file name").arg(arg);
      else
        target = arguments[++i];
    };
    if (arg == "--script")
      value(options.script);
    else if (arg == "--save")
      value(options.save);
    else if (arg == "--headless")
      options.headless = true;
    else if (arg == "--help" || arg == "-h")
      options.help = true;
    else if (arg.startsWith("--"))
      options.error = tr("unknown option %1").arg(arg);
    else if (options.drawing.isEmpty())
      options.drawing = arg;
    else
      options.error = tr("only one drawing can be opened");
    if (!options.error.isEmpty())
      break;
  }
  return options;
}

QString VyHostOptions::Usage()
{
  return tr("usage: vycad [DRAWING] [--script FILE] [--save FILE] [--headless]\n"
            "  DRAWING        the drawing to open (a new drawing when none is given)\n"
            "  --script FILE  read the commands from FILE instead of the terminal\n"
            "  --save FILE    write the drawing to FILE when the session ends\n"
            "  --headless     the command line in the terminal, without the window\n");
}

bool VyHostOptions::WantsWindow(const QString& platform) const
{
  if (headless || !script.isEmpty())
    return false;
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}
