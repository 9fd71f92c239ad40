#pragma once
#include "CVyCommand.h"

#include <vector>

class CVyDatabase;
class CVyDocument;
class CVyUserIO;

// DELETELAYER: deletes layers with every entity on them, in every space and block definition,
// after naming them by typing or by picking an entity and confirming.
class CVyCommandLayDel : public CVyCommand
{
public:
  CVyCommandLayDel();
  OdString globalName() const override { return L"_DELETELAYER"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 3024; }

  // Deletes the named layers with their entities, refusing the active layer and layer 0, and
  // reports how many went.
  static void DeleteLayers(const std::vector<CVyString>& names, CVyDatabase* database, CVyDocument* document,
                           CVyUserIO* io);
};
