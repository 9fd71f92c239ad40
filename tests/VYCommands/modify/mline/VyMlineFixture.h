#pragma once
// Small multilines in a real drawing for the multiline engine tests.
#include "OdDbBlockTable.h"
#include "OdDbDatabase.h"
#include "OdDbDictionary.h"
#include "OdDbMline.h"
#include "OdDbMlineStyle.h"

#include <vector>

namespace VyMlineFixture
{
// A style with the elements at the offsets, stored in the drawing.
inline OdDbObjectId makeStyle(OdDbDatabase* db, const wchar_t* name, const std::vector<double>& offsets)
{
  OdDbMlineStylePtr style = OdDbMlineStyle::createObject();
  style->initMlineStyle();
  style->setName(name);
  while (style->numElements() > 0)
    style->removeElementAt(0);
  for (double offset : offsets)
    style->addElement(offset, OdCmColor(), db->getLinetypeByLayerId(), false);
  OdDbDictionaryPtr dict = db->getMLStyleDictionaryId(true).safeOpenObject(OdDb::kForWrite);
  return dict->setAt(name, style);
}

// A multiline of the style through the points, justified on its zero line, in model space.
inline OdDbMlinePtr addMline(OdDbDatabase* db, OdDbObjectId style, const std::vector<OdGePoint3d>& points,
                             bool closed = false)
{
  OdDbMlinePtr m = OdDbMline::createObject();
  m->setDatabaseDefaults(db);
  m->setStyle(style);
  m->setJustification(OdDbMline::kZero);
  m->setScale(1.0);
  for (const OdGePoint3d& p : points)
    m->appendSeg(p);
  m->setClosedMline(closed);
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  space->appendOdDbEntity(m);
  return m;
}

inline std::vector<double> params(const OdDbMlinePtr& m, int vertex, int element)
{
  OdMLSegmentArray p;
  m->getParametersAt(vertex, p);
  return p[size_t(element)].m_SegParams;
}

inline void setParams(const OdDbMlinePtr& m, int vertex, int element, const std::vector<double>& values)
{
  OdMLSegmentArray p;
  m->getParametersAt(vertex, p);
  p[size_t(element)].m_SegParams = values;
  m->setParametersAt(vertex, p);
}

// The stored positions after the miter distance.
inline std::vector<double> breaks(const OdDbMlinePtr& m, int vertex, int element)
{
  std::vector<double> p = params(m, vertex, element);
  if (!p.empty())
    p.erase(p.begin());
  return p;
}

inline std::vector<OdGePoint3d> line(int count, double step = 10.0)
{
  std::vector<OdGePoint3d> points;
  for (int i = 0; i < count; ++i)
    points.emplace_back(i * step, 0, 0);
  return points;
}

inline std::vector<OdGePoint3d> square(double side = 10.0)
{
  return {OdGePoint3d(0, 0, 0), OdGePoint3d(side, 0, 0), OdGePoint3d(side, side, 0), OdGePoint3d(0, side, 0)};
}
} // namespace VyMlineFixture
