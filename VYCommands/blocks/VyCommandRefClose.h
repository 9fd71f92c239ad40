#pragma once
#include "CVyString.h"

#include <QString>

class CVyCommandContext;

// The end of an in-place reference (component) edit.
class CVyCommandRefClose
{
public:
  // Ends the in-place editing session of the context's drawing: "_Save" or "_Yes" writes the
  // working set back into the block, any other answer throws it away; without an answer the
  // user is asked (-5002 when the question is cancelled). The edit names are cleared (the
  // block-edit name too with clearBlockEdit). Without an open session it says so; 5100.
  static int RefClose(CVyCommandContext* context, const CVyString* option, bool clearBlockEdit, bool patternEdit);

  // The close question: save, save as (only with a text for it) or discard; the standard
  // button value of the answer (Save, SaveAll, Discard), anything else for a cancel.
  static int messageBoxWithShortcuts(const QString& title, const QString& text, const QString& saveText,
                                     const QString& saveAsText, const QString& discardText, bool unused);
};
