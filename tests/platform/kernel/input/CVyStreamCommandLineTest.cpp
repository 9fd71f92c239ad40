// The terminal and script command line runs Qt's events, having no event loop around it.
#include "CVyStreamCommandLine.h"

#include <QCoreApplication>
#include <QTemporaryFile>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

TEST(StreamCommandLine, QueuedCallsRunBeforeEachLineOfAScript)
{
  QTemporaryFile script;
  ASSERT_TRUE(script.open());
  script.write("LINE\n0,0\n");
  script.flush();
  std::FILE* input = std::fopen(script.fileName().toLocal8Bit().constData(), "r");
  ASSERT_TRUE(input);
  std::FILE* output = std::tmpfile();
  CVyStreamCommandLine commandLine(input, output, true);

  int calls = 0;
  QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { ++calls; }, Qt::QueuedConnection);
  CVyString line;
  ASSERT_TRUE(commandLine.ReadLine(L"Command: ", line));
  EXPECT_EQ(line, CVyString(L"LINE"));
  EXPECT_EQ(calls, 1);
  ASSERT_TRUE(commandLine.ReadLine(L"p: ", line));
  EXPECT_FALSE(commandLine.ReadLine(L"p: ", line));
  std::fclose(input);
  std::fclose(output);
}

// While a terminal or pipe stays silent, timers still fire: here the timer is what types.
TEST(StreamCommandLine, TimersRunWhileTheInputWaits)
{
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::FILE* input = fdopen(fds[0], "r");
  std::FILE* output = std::tmpfile();
  CVyStreamCommandLine commandLine(input, output, false);

  const int writer = fds[1];
  QTimer::singleShot(30, [writer] {
    const char text[] = "typed later\nnext\n";
    ASSERT_EQ(write(writer, text, sizeof text - 1), ssize_t(sizeof text - 1));
    close(writer);
  });
  CVyString line;
  ASSERT_TRUE(commandLine.ReadLine(L"Command: ", line));
  EXPECT_EQ(line, CVyString(L"typed later"));
  // Nothing of the pipe waits in a buffer the next read would miss.
  ASSERT_TRUE(commandLine.ReadLine(L"Command: ", line));
  EXPECT_EQ(line, CVyString(L"next"));
  EXPECT_FALSE(commandLine.ReadLine(L"Command: ", line));
  std::fclose(input);
  std::fclose(output);
}
