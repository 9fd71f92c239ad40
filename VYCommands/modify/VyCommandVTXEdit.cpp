/*
 * Edits one picked polyline vertex by vertex from a keyword prompt that repeats until the user
 * leaves or no vertex is left. Execute takes an object id from pickPolyline and keeps just that id
 * and a vertex index; the helpers reopen the polyline by id for each operation and branch on
 * whether it is lightweight or 2D. The index, the current point and the tracker describe the same
 * vertex and have to change together, which is what moveTo does. The vertex count is read again
 * before every round because an option may have changed it.
 */
#include "VyCommandVTXEdit.h"

#include "CVyCommandContext.h"
#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "CVyVertexTracker.h"
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDbBlockTable.h"
#include "OdDbPolyline.h"
#include "OdGeMatrix3d.h"

#include <QCoreApplication>

#include <algorithm>
#include <memory>

namespace
{
QString tr(const char* text)
{
  return QCoreApplication::translate("CVyCommandVTXEdit", text);
}

// The third argument is Qt's disambiguation text and takes part in the lookup, so changing it
// loses the translations stored under it.
QString option(const char* text)
{
  return QCoreApplication::translate("CVyCommandVTXEdit", text,
                                     "Command Option: Upper- and Lowercase letters are relevant.");
}

// A world point in the plane coordinates of a 2D polyline, at its elevation.
OdGePoint3d inPlane(const OdDb2dPolyline* polyline, const OdGePoint3d& world)
{
  // The z found in the plane is dropped in favour of the elevation, which projects the point along
  // the normal: with normal Z and elevation 5, world (2, 3, 9) becomes (2, 3, 5).
  const OdGePoint3d p = OdGeMatrix3d::worldToPlane(polyline->normal()) * world;
  return OdGePoint3d(p.x, p.y, polyline->elevation());
}

struct Option
{
  CVyString global;
  CVyString local;
};

// "Specify polyline" until a lightweight or 2D polyline is picked: its id, or a null id with
// the code that ends the command.
OdDbObjectId pickPolyline(CVyUserIO* io, CVySelectionSet* set, int& result)
{
  for (;;)
  {
    // The filters are set again in every round because they are cleared right after the pick.
    set->AddClassFilter(OdDb2dPolyline::desc());
    set->AddClassFilter(OdDbPolyline::desc());
    set->Clear();
    io->SetInputFlags(0);
    OdGePoint3d pick;
    result = io->GetEntity(io->FormatPrompt(CVyString(tr("Specify polyline"))), set, pick, 2, 0x79);
    set->ClearClassFilters();
    // kVyError ends the command as kVyNormal with a null id, so Execute returns without reporting
    // a failure.
    if (result == kVyError)
      result = kVyNormal;
    if (result != kVyNormal)
      return OdDbObjectId();
    if (!set->IsEmpty())
      break;
    io->PrintMessage(CVyString(tr("No entity found.")));
  }
  const OdDbObjectId id = set->FirstId();
  set->Clear();
  // Opening for write here tests early that the polyline can be changed. The temporary pointer is
  // gone after the condition, and just the id leaves the function. On failure the result is still
  // kVyNormal.
  if (id.isNull() || !id.openObject(OdDb::kForWrite))
  {
    io->PrintMessage(CVyString(tr("No valid entity found.")));
    return OdDbObjectId();
  }
  return id;
}
} // namespace

OdString CVyCommandVTXEdit::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandVTXEdit", "EDITVERTEX",
                                               "Command Name: Needs to be unique and all uppercase."));
}

// Reads the count of a lightweight polyline directly and walks the vertex objects of a 2D one.
// Other kinds give 0, which keeps Execute out of its loop.
int CVyCommandVTXEdit::numVerts(OdDbObjectId id)
{
  OdDbObjectPtr object = id.openObject();
  if (const OdDbPolyline* polyline = OdDbPolyline::cast(object.get()))
    return int(polyline->numVerts());
  if (const OdDb2dPolyline* polyline = OdDb2dPolyline::cast(object.get()))
  {
    int count = 0;
    // Only objects that cast to a 2D vertex count. getVertexAt skips by the same test, so an index
    // below this count finds a vertex there.
    for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step())
      if (OdDb2dVertex::cast(it->objectId().openObject().get()))
        ++count;
    return count;
  }
  return 0;
}

// Finds a 2D polyline's vertex by walking from the start, as its vertices are separate objects.
// The result is open for write; it is null when the index is past the last vertex or the object is
// not a 2D polyline, so callers must test it.
OdSmartPtr<OdDb2dVertex> CVyCommandVTXEdit::getVertexAt(OdSmartPtr<OdDbObject> object, unsigned int index)
{
  const OdDb2dPolyline* polyline = OdDb2dPolyline::cast(object.get());
  if (!polyline)
    return OdSmartPtr<OdDb2dVertex>();
  unsigned int i = 0;
  for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step())
  {
    if (!OdDb2dVertex::cast(it->objectId().openObject().get()))
      continue;
    // Vertices are opened for reading while counting, and just the wanted one is opened again for
    // writing. Index 2 skips two vertices and returns the third.
    if (i++ == index)
      return OdDb2dVertex::cast(it->objectId().openObject(OdDb::kForWrite).get());
  }
  return OdSmartPtr<OdDb2dVertex>();
}

// An index out of range or another kind of entity gives the default-constructed point, not an
// error, so the caller has to keep the index valid.
OdGePoint3d CVyCommandVTXEdit::getPointAt(OdDbObjectId id, unsigned int index)
{
  OdDbObjectPtr object = id.openObject();
  OdGePoint3d point;
  if (const OdDbPolyline* polyline = OdDbPolyline::cast(object.get()))
  {
    if (index < polyline->numVerts())
      polyline->getPointAt(index, point);
  }
  else if (const OdDb2dPolyline* polyline = OdDb2dPolyline::cast(object.get()))
  {
    if (OdSmartPtr<OdDb2dVertex> vertex = getVertexAt(object, index))
      point = polyline->vertexPosition(*vertex);
  }
  return point;
}

void CVyCommandVTXEdit::addVertexAt(OdDbObjectId id, unsigned int index, const OdGePoint3d& point)
{
  OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
  if (OdDbPolyline* polyline = OdDbPolyline::cast(object.get()))
  {
    // A negative width takes the polyline's constant width.
    polyline->addVertexAt(index, polyline->toPlane(point), 0.0, -1.0, -1.0);
    return;
  }
  OdDb2dPolyline* polyline = OdDb2dPolyline::cast(object.get());
  if (!polyline)
    return;
  // A 2D vertex takes no negative width: it gets the polyline's default widths.
  OdSmartPtr<OdDb2dVertex> vertex = OdDb2dVertex::createObject();
  // The new vertex is filled in completely before it is inserted, with bulge 0 so that its segment
  // is straight.
  vertex->setDatabaseDefaults(polyline->database());
  vertex->setBulge(0.0);
  vertex->setPosition(inPlane(polyline, point));
  vertex->setStartWidth(polyline->defaultStartWidth());
  vertex->setEndWidth(polyline->defaultEndWidth());
  polyline->insertVertexAt(index, vertex.get());
}

// Writes the world point into the polyline's plane, so any height off that plane is lost. An index
// out of range changes nothing.
void CVyCommandVTXEdit::changeVertexPosition(OdDbObjectId id, unsigned int index, const OdGePoint3d& point)
{
  OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
  if (OdDbPolyline* polyline = OdDbPolyline::cast(object.get()))
  {
    if (index < polyline->numVerts())
      polyline->setPointAt(index, polyline->toPlane(point));
  }
  else if (const OdDb2dPolyline* polyline = OdDb2dPolyline::cast(object.get()))
  {
    if (OdSmartPtr<OdDb2dVertex> vertex = getVertexAt(object, index))
      vertex->setPosition(inPlane(polyline, point));
  }
}

// Removes the vertex but never the polyline itself; Execute erases that once the count has reached
// 0.
void CVyCommandVTXEdit::removeVertex(OdDbObjectId id, unsigned int index)
{
  OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
  if (OdDbPolyline* polyline = OdDbPolyline::cast(object.get()))
  {
    if (index < polyline->numVerts())
      polyline->removeVertexAt(index);
  }
  else if (OdDb2dPolyline* polyline = OdDb2dPolyline::cast(object.get()))
  {
    if (OdSmartPtr<OdDb2dVertex> vertex = getVertexAt(object, index))
      polyline->removeVertex(vertex.get());
  }
}

void CVyCommandVTXEdit::setWidthsAt(OdDbObjectId id, unsigned int index, double startWidth, double endWidth)
{
  OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
  if (OdDbPolyline* polyline = OdDbPolyline::cast(object.get()))
  {
    if (index < polyline->numVerts())
      polyline->setWidthsAt(index, startWidth, endWidth);
  }
  else if (OdSmartPtr<OdDb2dVertex> vertex = getVertexAt(object, index))
  {
    vertex->setStartWidth(startWidth);
    vertex->setEndWidth(endWidth);
  }
}

int CVyCommandVTXEdit::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
  int result = kVyNormal;
  const OdDbObjectId id = pickPolyline(io, set.get(), result);
  if (id.isNull())
    return result;

  int index = 0;
  OdGePoint3d current = getPointAt(id, 0);
  CVyVertexTracker tracker;
  tracker.SetPoint(current);
  std::vector<CVyTracker*> trackers{&tracker};
  // Next or Previous becomes the default after a step that succeeded, so accepting the default
  // keeps walking in the same direction.
  Option defaultOption{L"_Next", CVyString(option("Next"))};
  // Has to run after every change to the index or to the vertex it names, or the prompts and the
  // tracker would go on using the old point.
  auto moveTo = [&](int to) {
    index = to;
    current = getPointAt(id, unsigned(index));
    tracker.SetPoint(current);
  };
  auto askPoint = [&](const char* prompt, OdGePoint3d& point) {
    io->SetInputFlags(0);
    return io->GetPoint(io->FormatPrompt(CVyString(tr(prompt))), nullptr, &current, point, nullptr, CVyString(), 0,
                        &trackers);
  };
  auto askWidth = [&](const char* prompt, double& width) {
    // Widths below zero make no segment.
    io->SetInputFlags(kVyInputNoNegative);
    return io->GetDistance(io->FormatPrompt(CVyString(tr(prompt))), nullptr, &current, width, nullptr, CVyString(), 0,
                           &trackers);
  };

  for (int count = numVerts(id); count >= 1; count = numVerts(id))
  {
    CVyKeywordArray keywords{L"_Delete",   CVyString(option("Delete")),   L"_Insert", CVyString(option("Insert")),
                             L"_Move",     CVyString(option("Move")),     L"_Next",   CVyString(option("Next")),
                             L"_Previous", CVyString(option("Previous")), L"_eXit",   CVyString(option("eXit"))};
    // The prompt text is built while these six options are set. The second call, with Width added,
    // is what lets GetKeyword accept it.
    io->SetInputFlagsAndKeywords(0, keywords);
    const CVyString prompt = io->FormatOptionsPrompt(defaultOption.local, CVyString(tr("Specify vertex option")));
    // Width is taken but not shown.
    keywords.Add(L"_Width", CVyString(option("Width")));
    io->SetInputFlagsAndKeywords(0, keywords);
    CVyString chosen;
    result = io->GetKeyword(prompt, defaultOption.global, chosen);
    if (result == kVyCancel)
      return kVyCancel;
    if (chosen.EqualsNoCase(L"_NEXT"))
    {
      // Stepping stops at the last vertex and does not wrap: with 4 vertices and index 3, Next
      // changes neither the index nor the default option. Previous stops at index 0 in the same
      // way.
      if (index < count - 1)
      {
        defaultOption = {L"_Next", CVyString(option("Next"))};
        moveTo(index + 1);
      }
    }
    else if (chosen.EqualsNoCase(L"_PREVIOUS"))
    {
      if (index > 0)
      {
        defaultOption = {L"_Previous", CVyString(option("Previous"))};
        moveTo(index - 1);
      }
    }
    else if (chosen.EqualsNoCase(L"_INSERT") || chosen.EqualsNoCase(L"_MOVE"))
    {
      const bool insert = chosen.EqualsNoCase(L"_INSERT");
      OdGePoint3d point;
      result = askPoint(insert ? "Specify vertex point" : "Specify position", point);
      if (result != kVyNormal)
        return result;
      if (insert)
        addVertexAt(id, unsigned(index), point);
      else
        changeVertexPosition(id, unsigned(index), point);
      // The index stays and its point is read again. On a lightweight polyline, an insert at index
      // 2 makes the new vertex number 2 and the old one number 3.
      moveTo(index);
    }
    else if (chosen.EqualsNoCase(L"_DELETE"))
    {
      removeVertex(id, unsigned(index));
      // Leaves before moveTo, which would otherwise ask for the point of a vertex that no longer
      // exists.
      if (numVerts(id) <= 0)
        break;
      // Deleting vertex 3 makes vertex 2 current. Deleting vertex 0 keeps index 0, which now names
      // the vertex that followed it.
      moveTo(std::max(index - 1, 0));
    }
    else if (chosen.EqualsNoCase(L"_WIDTH"))
    {
      double start = 0.0, end = 0.0;
      // Both widths are asked before either is written, so ending the second prompt leaves the
      // vertex as it was.
      result = askWidth("Specify start width", start);
      if (result != kVyNormal)
        return result;
      result = askWidth("Specify end width", end);
      if (result != kVyNormal)
        return result;
      setWidthsAt(id, unsigned(index), start, end);
    }
    else if (chosen.EqualsNoCase(L"_EXIT"))
      break;
  }
  // Reached by eXit as well as by deleting the last vertex, so the count decides whether the empty
  // polyline is erased. Cancel and failed prompts return earlier and skip this, but keep the
  // changes already made.
  if (numVerts(id) < 1)
  {
    io->PrintMessage(CVyString(tr("All vertices erased.<br/>Polyline deleted.")));
    if (OdDbObjectPtr polyline = id.openObject(OdDb::kForWrite))
      polyline->erase(true);
  }
  return kVyNormal;
}
