#pragma once
// Answers for the pattern dialog in tests of the commands that open it.
#include "CVyQtDialogButtonBox.h"
#include "VyDialogAnswer.h"
#include "VyDlgArray.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <functional>
#include <vector>

namespace VyPatternTest
{
using Answer = std::function<void(CVyDlgArray&)>;

// Answers the pattern dialog each time it opens, in order; a dialog left open is cancelled.
inline void answerDialogs(std::vector<Answer> answers, bool again = false)
{
  if (answers.empty())
    return;
  Answer first = answers.front();
  answers.erase(answers.begin());
  VyAnswerNextDialog(
    [first, answers](QDialog* shown) {
      auto* dialog = qobject_cast<CVyDlgArray*>(shown);
      ASSERT_TRUE(dialog);
      answerDialogs(answers, true);
      first(*dialog);
    },
    again);
}

inline void ok(CVyDlgArray& d)
{
  d.form().buttonBox->button(QDialogButtonBox::Ok)->click();
}

inline void cancel(CVyDlgArray& d)
{
  d.form().buttonBox->button(QDialogButtonBox::Cancel)->click();
}

inline void preview(CVyDlgArray& d)
{
  d.form().buttonBox->button(QDialogButtonBox::Reset)->click();
}
} // namespace VyPatternTest
