// The question box of the user-input service.
#include "CVyMessageBox.h"
#include "CVyUserIO.h"

int CVyUserIO::MessageBox(bool useDialog, const CVyString& text, const CVyString& title, int style)
{
  // Indexed by the answer itself, so the order must follow the answer constants of CVyMessageBox;
  // a cancel returns before the lookup.
  static const wchar_t* const kKeywords[] = {nullptr, L"_OK", L"_CANCEL", L"_ABORT", L"_RETRY",
                                             L"_IGNORE", L"_YES", L"_NO"};
  const int answer = CVyMessageBox::Show(nullptr, text.toQString(), title.toQString(), style, useDialog);
  if (answer == CVyMessageBox::kAnswerCancel)
    return kVyCancel;
  // Guards the index: slot 0 is only filler and has no word.
  if (answer < 1 || answer > CVyMessageBox::kAnswerNo)
    return kVyError;
  m_inputKeyword = CVyString(kKeywords[answer]);
  return kVyKeyword;
}
