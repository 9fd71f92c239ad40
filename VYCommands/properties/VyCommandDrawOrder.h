/*
 * Declares one command that asks for the kind of move and four that fix it in advance. Each
 * Execute only passes an Option to the shared DoDrawOrder, so a change to the selection or the
 * move itself reaches all five commands.
 */
#pragma once
#include "CVyCommand.h"
#include "OdDbObjectId.h"

#include <vector>

// DISPLAYORDER: moves entities of the current space to the front or the back of the drawing
// order, or above or under reference entities. The four subclasses make one change each
// without asking which.
class CVyCommandDrawOrder : public CVyCommand
{
public:
  // The values must stay contiguous and in this order: DoDrawOrder tests the range kAsk to kUnder,
  // and GetOption takes kFront to kUnder as already decided.
  enum Option
  {
    kAsk = 0,
    kFront = 1,
    kBack = 2,
    kAbove = 3,
    kUnder = 4
  };

  // Runs for the four subclasses too, so they carry the same flag.
  CVyCommandDrawOrder() { AddFlags(2); }
  OdString globalName() const override { return L"_DISPLAYORDER"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override { return DoDrawOrder(context, kAsk); }
  // The subclasses don't override this, so they open the same help page.
  int GetHelpId() const override { return 1527; }

protected:
  int DoDrawOrder(CVyCommandContext* context, int option);

private:
  typedef std::vector<OdDbObjectId> Ids;
  int GetEntities(CVyCommandContext* context, Ids& ids);
  int GetOption(CVyCommandContext* context, int& option);
  int GetReferenceEntities(CVyCommandContext* context, const Ids& ids, Ids& references);
};

class CVyCommandDrawOrder_FRONT : public CVyCommandDrawOrder
{
public:
  OdString globalName() const override { return L"_DISPLAYORDER_FRONT"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override { return DoDrawOrder(context, kFront); }
};

class CVyCommandDrawOrder_BACK : public CVyCommandDrawOrder
{
public:
  OdString globalName() const override { return L"_DISPLAYORDER_BACK"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override { return DoDrawOrder(context, kBack); }
};

// Asks for two selections, first the entities to move and then the references.
class CVyCommandDrawOrder_ABOVE : public CVyCommandDrawOrder
{
public:
  OdString globalName() const override { return L"_DISPLAYORDER_ABOVE"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override { return DoDrawOrder(context, kAbove); }
};

class CVyCommandDrawOrder_UNDER : public CVyCommandDrawOrder
{
public:
  OdString globalName() const override { return L"_DISPLAYORDER_UNDER"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override { return DoDrawOrder(context, kUnder); }
};
