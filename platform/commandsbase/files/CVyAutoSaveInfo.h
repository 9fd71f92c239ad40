#pragma once
#include "OdRxObject.h"

class CVyDocument;
class CVyString;

// The automatic save's record of a drawing, kept in its "AUTOSAVE" entry: whether the drawing
// changed after its last automatic save. A fresh record says it did; Init makes the record
// stored after a copy. The drawing empties the entry on every change, so a fresh record
// stands for it again.
class CVyAutoSaveInfo : public OdRxObject
{
public:
  bool IsChanged() const { return m_changed; }
  void Init() { m_changed = false; }

private:
  bool m_changed = true;
};

// Writes the commands the host ran in the document to the file, one global name a line, the
// oldest first, after a line naming the drawing. False when the file cannot be written.
bool SaveHistory(CVyDocument* document, const CVyString& path);
