#pragma once
#include "CVyCustomActionData.h"
#include "VyTrimExtendContainer.h"

#include <memory>

class CVyDatabase;
class CVyUserIO;

// The state of one run of the loop of TRIM or EXTEND.
struct CVyTrimExtendContainer::Run
{
  int by = kTrim;
  CVyUserIO* io = nullptr;
  CVyView* view = nullptr;
  CVyDatabase* database = nullptr;
  std::unique_ptr<CVySelectionSet> edgeSet;
  int pickMode = kTrim;
  int method = 3;
  bool recording = false;
  std::vector<OdDbObjectId> trimResults;
  QList<OdDbHandle> sourceHandles;
  QList<const OdRxClass*> sourceClasses;
  // The action records.
  std::vector<CVyCustomActionData> actionRecords;
  std::vector<std::uint64_t> pickedHandles;
  std::vector<CVyString> pickedClasses;
  std::vector<OdGePoint3d> pickPoints;
};
