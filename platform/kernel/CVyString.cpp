#include "CVyString.h"

CVyString CVyString::Trimmed() const
{
  CVyString s(*this);
  s.trimLeft();
  s.trimRight();
  return s;
}
