/*
 * Covers message boxes when there is no window to show them: the question goes to the current
 * command line, and typed input is turned into a button. Queued input stands for the person
 * typing, and the recorded prompts and messages are checked afterwards. With no command line at
 * all, a question is answered without waiting. The last test replaces the box with a function and
 * follows its answer through the user input object, which reports it as a code and a keyword.
 */
#include "CVyMessageBox.h"
#include "CVyQueuedCommandLine.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"

#include <gtest/gtest.h>

namespace
{
// Makes the queued line the current command line for the test's duration.
struct CurrentLine
{
  CVyQueuedCommandLine line;
  CurrentLine() { CVyCommandLine::SetCurrent(&line); }
  // The current line is a global pointer to a member of this object, so it must be cleared before
  // the member goes.
  ~CurrentLine() { CVyCommandLine::SetCurrent(nullptr); }
};
} // namespace

TEST(MessageBoxWithoutWindow, AsksOnTheCommandLine)
{
  using M = CVyMessageBox;
  struct Case
  {
    int style;
    QStringList typed;
    int answer;
    int invalid; // number of "Invalid option." messages
  };
  // Typed words match a button in any letter case and may be cut to the first letter. An unknown
  // word costs one message and the question is asked again, as with "maybe". A queue that runs dry
  // cancels where the box has a Cancel button, even if OK is the default.
  const Case cases[] = {
    {M::kOkCancel, {""}, M::kAnswerOk, 0},
    {M::kOkCancel, {"cancel"}, M::kAnswerCancel, 0},
    {M::kOkCancel, {"C"}, M::kAnswerCancel, 0},
    {M::kOkCancel, {"maybe", "", }, M::kAnswerOk, 1},
    {M::kOkCancel, {"*Cancel*"}, M::kAnswerCancel, 0},
    {M::kOkCancel, {}, M::kAnswerCancel, 0}, // end of input closes the box
    {M::kOkCancel | M::kDefaultButton2, {""}, M::kAnswerCancel, 0},
    {M::kYesNo | M::kIconQuestion, {"n"}, M::kAnswerNo, 0},
    {M::kYesNo, {"YES"}, M::kAnswerYes, 0},
    {M::kYesNoCancel, {}, M::kAnswerCancel, 0},
    {M::kAbortRetryIgnore, {"r"}, M::kAnswerRetry, 0},
    {M::kYesNo | M::kDefaultButton3, {""}, M::kAnswerYes, 0}, // no third button: the first
    // The host's own Yes/No/Cancel question with a warning (0x39), and the plain notice.
    {0x39, {"no"}, M::kAnswerNo, 0},
    {0x39, {"c"}, M::kAnswerCancel, 0},
    {0x39, {"*Cancel*"}, M::kAnswerCancel, 0},
    {0x1000, {}, M::kAnswerOk, 0},
  };
  for (const Case& c : cases)
  {
    // A new line for every case keeps messages and unused input of one case out of the next.
    CurrentLine current;
    current.line.Type(c.typed);
    EXPECT_EQ(GetVySystemServices()->MessageBox(L"Delete it?", L"vycad", c.style), c.answer)
      << c.style << " " << c.typed.join('|').toStdString();
    EXPECT_EQ(current.line.Messages().count("Invalid option."), c.invalid);
    // The question itself must come first, ahead of any complaint about the input.
    EXPECT_EQ(current.line.Messages().front(), "vycad: Delete it?");
  }
}

TEST(MessageBoxWithoutWindow, PromptShowsTheButtonsAndTheDefault)
{
  CurrentLine current;
  current.line.Type("");
  CVyMessageBox::question(nullptr, "Save", "Save changes?",
                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No);
  // The prompt lists the buttons in box order and puts the default in angle brackets. No is the
  // default here because the call names it as such, although Yes comes first.
  EXPECT_EQ(current.line.Prompts(), QStringList({"[Yes/No/Cancel] <No>: "}));
}

TEST(MessageBoxWithoutWindow, AnOkBoxOnlyTellsAndAnUnattendedQuestionIsCancelled)
{
  {
    CurrentLine current;
    EXPECT_EQ(GetVySystemServices()->MessageBox(L"Done.", L"", CVyMessageBox::kOk), CVyMessageBox::kAnswerOk);
    // A box with a single OK has nothing to ask, so it prints its text and returns without using
    // up input.
    EXPECT_TRUE(current.line.Prompts().isEmpty());
    EXPECT_EQ(current.line.Messages(), QStringList({"Done."}));
  }
  // What follows holds only when no command line is current; one left over from an earlier test
  // would make the question wait for input there.
  ASSERT_EQ(CVyCommandLine::Current(), nullptr);
  // With nobody to answer, the question counts as cancelled, so an erase would not go ahead.
  EXPECT_EQ(GetVySystemServices()->MessageBox(L"Erase?", L"", CVyMessageBox::kOkCancel),
            CVyMessageBox::kAnswerCancel);
  EXPECT_EQ(CVyMessageBox::warning(nullptr, "t", "x"), QMessageBox::Ok);
}

TEST(MessageBoxStandIn, AnswersInPlaceOfThePersonAndTheQuestionBoxReportsKeywords)
{
  CVyUserIO io(nullptr);
  struct Case
  {
    int answer;
    int code;
    const char* keyword;
  };
  // Each button comes back as a keyword with its name in capitals after an underscore. Cancel has
  // a code of its own, and an answer that is no button, here 0, is reported as an error.
  const Case cases[] = {
    {CVyMessageBox::kAnswerYes, kVyKeyword, "_YES"},
    {CVyMessageBox::kAnswerNo, kVyKeyword, "_NO"},
    {CVyMessageBox::kAnswerRetry, kVyKeyword, "_RETRY"},
    {CVyMessageBox::kAnswerCancel, kVyCancel, ""},
    {0, kVyError, ""},
  };
  for (const Case& c : cases)
  {
    int style = -1;
    CVyMessageBox::SetStandIn([&](const QString&, const QString&, int s) {
      style = s;
      return c.answer;
    });
    const int code = io.MessageBox(true, L"Save changes?", L"vycad", 0x39);
    // Removed before the checks: the function refers to locals of this loop and must not outlive
    // them.
    CVyMessageBox::SetStandIn(nullptr);
    EXPECT_EQ(style, 0x39);
    EXPECT_EQ(code, c.code) << c.answer;
    // The keyword is compared only for keyword codes; for cancel and error the table's third
    // column is not used.
    if (code == kVyKeyword)
      EXPECT_EQ(io.GetInputKeyword().toQString(), c.keyword);
  }
}
