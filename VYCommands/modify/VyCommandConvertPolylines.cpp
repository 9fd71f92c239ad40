/*
 * Converts polylines between the lightweight and the 2D form, in place. Execute asks for the
 * direction first and the selection second, then passes each object to toHeavy or toLight. Both
 * return false for an object of another kind, so a mixed selection is accepted and only real
 * conversions enter the printed count. The two onlyLinesInPolyline functions at the end are
 * independent of the command and keep no state.
 */
#include "VyCommandConvertPolylines.h"

#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDbPolyline.h"
#include "geometry/VyCurvesHelper.h"

#include <QCoreApplication>

#include <memory>
#include <vector>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandConvertPolylines", text, comment));
}

const char* kOptionComment = "[GROUP LINE] Command Option: Upper- and Lowercase letters are relevant.";

// The lightweight polyline as a 2D one in its place; false when it stays as it is.
bool toHeavy(OdDbObject* object)
{
  OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::cast(object);
  if (!polyline)
    return false;
  OdSmartPtr<OdDb2dPolyline> result;
  // Asked to transfer, the converter hands the id over itself.
  return VyCurvesHelper::ConvertPolylineTo2dPolyline(polyline.get(), result, true);
}

bool toLight(OdDbObject* object)
{
  OdSmartPtr<OdDb2dPolyline> polyline = OdDb2dPolyline::cast(object);
  if (!polyline)
    return false;
  OdSmartPtr<OdDbPolyline> result;
  if (!VyCurvesHelper::Convert2dPolylineToPolyline(polyline.get(), result, true) || !result)
    return false;
  // The vertex ids have to be collected before handOverTo, while the 2D polyline still stands in
  // the drawing as their owner.
  std::vector<OdDbObjectId> vertices;
  polyline->ownedObjects(vertices);
  if (polyline->handOverTo(result.get(), true, true) != eOk)
    return false;
  // The vertices left the drawing with their polyline.
  for (OdDbObjectId id : vertices)
    if (OdDbObjectPtr vertex = id.openObject(OdDb::kForWrite))
      vertex->erase();
  return true;
}
} // namespace

OdString CVyCommandConvertPolylines::localName() const
{
  return tr("CONVERTPOLYLINE", "Command Name: Needs to be unique and all uppercase.");
}

int CVyCommandConvertPolylines::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyKeywordArray options;
  options.push_back(L"_Heavy", tr("Heavy", kOptionComment));
  options.push_back(L"_Light", tr("Light", kOptionComment));
  io->beginInputWithKeywords(0, options);
  CVyString answer;
  const int chosen =
      io->GetKeyword(io->FormatOptionsPrompt(options.At(0).local, tr("Specify polyline conversion option")),
                     L"_Heavy", answer);
  if (chosen == kVyCancel)
    return kVyCancel;
  const CVyString keyword = io->GetInputKeyword();

  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
  io->beginInput(0);
  const int selected = io->GetSelection(CVyString(), set.get());
  if (selected == kVyNone)
    return kVyNormal;
  if (selected != kVyNormal)
    return selected;
  // With neither keyword both flags stay false, so nothing is converted and the message reports 0.
  const bool heavy = keyword.equalNoCase(L"_Heavy"), light = keyword.equalNoCase(L"_Light");
  int count = 0;
  // The loop walks its own copy of the ids, because each conversion replaces an object of the
  // selection.
  for (OdDbObjectId id : std::vector<OdDbObjectId>(set->Ids()))
  {
    OdDbObjectPtr object = id.isNull() ? OdDbObjectPtr() : id.openObject(OdDb::kForWrite);
    if (object && ((heavy && toHeavy(object.get())) || (light && toLight(object.get()))))
      ++count;
  }
  io->PrintMessage(CVyString(tr("%1 polyline entities converted.").toQString().arg(count)));
  return kVyNormal;
}

bool onlyLinesInPolyline(OdSmartPtr<OdDbPolyline> polyline)
{
  // A null polyline has no curved segment and so counts as straight.
  if (!polyline)
    return true;
  for (unsigned i = 0; i < polyline->numVerts(); ++i)
    if (polyline->segType(i) == OdDbPolyline::kArc)
      return false;
  return true;
}

bool onlyLinesInPolyline(OdSmartPtr<OdDb2dPolyline> polyline)
{
  if (!polyline)
    return true;
  // Bulge is the tangent of a quarter of the arc's angle: 0 is straight, 1 a half circle. The
  // comparison has no tolerance, so a bulge of 1e-12 already makes the answer false.
  for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step())
    if (OdSmartPtr<OdDb2dVertex> vertex = OdDb2dVertex::cast(it->entity().get()))
      if (!(vertex->bulge() == 0.0))
        return false;
  return true;
}
