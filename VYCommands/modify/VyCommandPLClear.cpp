/*
 * Thins out lightweight polylines whose neighbouring vertices share a point. Execute takes the
 * selection, opens its lightweight polylines for writing one after another and passes them to
 * clean, which asks coincident about pairs of vertices and returns how many it removed. The counts
 * are summed over the run and printed in one closing message.
 */
#include "VyCommandPLClear.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "OdDbPolyline.h"

#include <QCoreApplication>

#include <memory>

namespace
{
bool coincident(const OdDbPolyline* polyline, unsigned a, unsigned b)
{
  OdGePoint3d p, q;
  polyline->getPointAt(a, p);
  polyline->getPointAt(b, q);
  return p.isEqualTo(q);
}

// The vertices removed. Of coincident neighbours the later one stays: its bulge and widths
// describe the segment that leaves the shared point.
int clean(OdDbPolyline* polyline)
{
  int removed = 0;
  // Written as i + 1 because numVerts() is unsigned: numVerts() - 1 would wrap on an empty
  // polyline. The count is read again on each pass, since removals shrink it.
  for (unsigned i = 0; i + 1 < polyline->numVerts();)
  {
    if (coincident(polyline, i, i + 1))
    {
      // The index stays put, so a run collapses in place: with vertices 0, 1 and 2 on one point,
      // index 0 is removed twice and the former vertex 2 remains.
      polyline->removeVertexAt(i);
      ++removed;
    }
    else
      ++i;
  }
  const unsigned count = polyline->numVerts();
  // Here the last vertex goes, not the first, because the closing segment between them has no
  // length. The count test keeps a single vertex from being compared with itself.
  if (polyline->isClosed() && count >= 2 && coincident(polyline, 0, count - 1))
  {
    polyline->removeVertexAt(count - 1);
    ++removed;
  }
  return removed;
}
} // namespace

OdString CVyCommandPLClear::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandPLClear", "CLEARLWPOLYLINE",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandPLClear::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io || !context->getDocument() || !context->getDocument()->GetDatabase())
    return kVyError;
  io->SetInputFlags(0);
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
  const int result = io->GetSelection(1, set.get(), 0x7f1ff, CVyString(), CVyString(), 0, 0, 0, 0x79, 0);
  if (result == kVyNone)
    return kVyNormal;
  if (result != kVyNormal)
    return result;
  int removed = 0, changed = 0, found = 0;
  for (OdDbObjectId id : set->Ids())
  {
    // A read-only open sorts out other object types first, so that they are not opened for
    // writing.
    if (!OdDbPolyline::cast(id.openObject().get()))
      continue;
    OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::cast(id.openObject(OdDb::kForWrite).get());
    // One on a locked layer cannot be written: it is left alone and not counted.
    if (!polyline)
      continue;
    ++found;
    const int gone = clean(polyline.get());
    removed += gone;
    if (gone > 0)
      ++changed;
  }
  io->PrintMessage(CVyString(QCoreApplication::translate("CVyCommandPLClear", "Removed %1 vertices in %2 Polylines from %3 selected.")
                               .arg(removed)
                               .arg(changed)
                               .arg(found)));
  set->Clear();
  return kVyNormal;
}
