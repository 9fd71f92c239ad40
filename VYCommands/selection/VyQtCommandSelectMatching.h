#pragma once
#include "CVyCommand.h"
#include "OdDbObjectId.h"

class CVyDocument;
struct vyt_resbufW;

// SELECTMATCHING: selects every entity of the drawing of the same type as a selected one and
// with the same values of the properties the settings choose.
class CVyQtCommandSelectMatching : public CVyCommand
{
public:
  CVyQtCommandSelectMatching()
  {
    SetFlags(0x1);
    AddFlags(0x4000002);
  }

  OdString globalName() const override { return L"_SELECTMATCHING"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1612; }

  // The chain of conditions an entity must meet to match the entity `id` under the mask in
  // force; null for no document or an id that is no entity. The caller releases it through
  // the document's node allocator.
  static vyt_resbufW* getFilter(CVyDocument* document, OdDbObjectId id);
  static vyt_resbufW* createNodeForDimensionStyle(CVyDocument* document, OdDbObjectId styleId);
  static vyt_resbufW* createNodeForTextStyle(CVyDocument* document, OdDbObjectId styleId);
  static vyt_resbufW* createNodeForXRef(CVyDocument* document, OdDbObjectId definitionId);
};
