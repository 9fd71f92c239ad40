#pragma once
#include "CVyTracker.h"

class CVyDocument;

// The rail a dimension's grip slides along while it is dragged. Grip edits hand it to their
// point requests as a deferred tracker; dimensions of this build move their grips freely, so
// it shows nothing.
class CVyDimRailTracker : public CVyTracker
{
public:
  explicit CVyDimRailTracker(CVyDocument* document) : m_document(document) {}
  CVyString GetName() const override { return CVyString(L"DimRail"); }
  CVyDocument* GetDocument() const { return m_document; }

private:
  CVyDocument* m_document;
};
