// vycad: the host's command line on a drawing.
#include "CVyHostSession.h"
#include "CVyHostWindow.h"
#include "CVyWindowCommandLine.h"
#include "CVyStreamCommandLine.h"
#include "OdError.h"
#include "VyHostOptions.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace
{
QString tr(const char* text)
{
  return QCoreApplication::translate("vycad", text);
}

void printError(const QString& message)
{
  std::fprintf(stderr, "vycad: %s\n", message.toUtf8().constData());
}

bool dialogsCanBeSeen()
{
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// The session in the window: the command loop reads from the window's command line and ends
// when the window closes.
int runWindow(const VyHostOptions& options)
{
  // Closing the window ends the command loop, which ends the session; Qt must not quit first.
  QApplication::setQuitOnLastWindowClosed(false);
  CVyHostWindow window;
  window.Show();
  CVyHostSession session(window.CommandLine());
  window.Attach(session);
  // EXIT ends the window's command line, and with it the session.
  session.SetQuitHook([&window] { window.CommandLine()->Close(); });
  auto fail = [&](const QString& message) {
    printError(message);
    QMessageBox::critical(window.MainWindow(), QCoreApplication::applicationName(), message);
    return 1;
  };
  try
  {
    session.LoadModule();
  }
  catch (const OdError& e)
  {
    return fail(e.description().toQString());
  }
  CVyString error;
  if (!options.drawing.isEmpty() && !session.OpenDrawing(CVyString(options.drawing), error))
    return fail(error.toQString());
  if (!session.ActiveDocument())
    session.NewDocument();
  window.ShowActiveDocument();
  session.RunCommandLoop();
  if (!options.save.isEmpty() && !session.SaveDrawing(CVyString(options.save), error))
    return fail(error.toQString());
  return 0;
}
} // namespace

int main(int argc, char** argv)
{
  // Without a display the host still runs: dialogs open under the offscreen platform.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName("vycad");

  const VyHostOptions options = VyHostOptions::Parse(app.arguments());
  if (options.help)
  {
    std::fputs(VyHostOptions::Usage().toUtf8().constData(), stdout);
    return 0;
  }
  if (!options.error.isEmpty())
  {
    printError(options.error);
    std::fputs(VyHostOptions::Usage().toUtf8().constData(), stderr);
    return 2;
  }
  if (options.WantsWindow(QGuiApplication::platformName()))
    return runWindow(options);

  std::FILE* input = stdin;
  if (!options.script.isEmpty())
  {
    input = std::fopen(options.script.toLocal8Bit().constData(), "r");
    if (!input)
    {
      printError(tr("cannot open script %1").arg(options.script));
      return 1;
    }
  }
  const bool fromTerminal = input == stdin && isatty(fileno(stdin));
  CVyStreamCommandLine commandLine(input, stdout, !fromTerminal);

  int exitCode = 0;
  {
    CVyHostSession session(&commandLine);
    // Without a terminal nobody answers; a dialog is seen only on a real display.
    CVyHostSession::Interaction interaction;
    interaction.script = !fromTerminal;
    interaction.commandLineOnly = true;
    interaction.dialogsVisible = fromTerminal && dialogsCanBeSeen();
    session.SetInteraction(interaction);
    try
    {
      session.LoadModule();
    }
    catch (const OdError& e)
    {
      printError(e.description().toQString());
      exitCode = 1;
    }
    CVyString error;
    if (exitCode == 0 && !options.drawing.isEmpty() && !session.OpenDrawing(CVyString(options.drawing), error))
    {
      printError(error.toQString());
      exitCode = 1;
    }
    if (exitCode == 0)
      session.RunCommandLoop();
    if (exitCode == 0 && !options.save.isEmpty() && !session.SaveDrawing(CVyString(options.save), error))
    {
      printError(error.toQString());
      exitCode = 1;
    }
  }
  if (input != stdin)
    std::fclose(input);
  return exitCode;
}
