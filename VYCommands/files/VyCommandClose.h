#pragma once
#include "CVyCommand.h"

class CVyDocument;

// CLOSE: closes the active drawing after the save question.
class CVyCommandClose : public CVyCommand
{
public:
  // Flag bits of SaveBeforeClose.
  enum SaveFlags
  {
    kMayAskOnCommandLine = 0x1,
    kRefuseWhileEditing = 0x2,
    kWriteBackup = 0x4,
    kQuestionBox = 0x8,
    kGiveUpWhenSuppressed = 0x10,
    kResetUnsupportedCount = 0x20,
    kDropLayerHistory = 0x40
  };

  CVyCommandClose();
  OdString globalName() const override { return L"_CLOSE"; }
  OdString localName() const override;
  int GetHelpId() const override { return 1000; }
  int Execute(CVyCommandContext* context) override;

  // The save question before a drawing is closed or replaced: "Save changes to %1?" for a
  // modified drawing, which Yes saves. 5100: the document may go (nothing to save, saved, or
  // No); 5000: saving was refused and the document stays; -5002 cancelled; -5001 no input,
  // no database, or the save failed.
  static int SaveBeforeClose(CVyCommandContext* context, CVyDocument* document, int flags);
  // Closes the document at once where the host's gate says so, else posts its close event.
  static void CloseDocument(CVyDocument* document);
};
