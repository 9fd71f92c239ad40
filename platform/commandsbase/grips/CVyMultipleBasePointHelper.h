#pragma once
#include "OdGePoint3d.h"

#include <vector>

class CVyDocument;

// The further base points a custom grip offers while it is dragged; they live as long as the
// helper, which a grip edit keeps for one point request.
class CVyMultipleBasePointHelper
{
public:
  CVyMultipleBasePointHelper(CVyDocument* document, const std::vector<OdGePoint3d>& points)
    : m_document(document), m_points(points)
  {
  }
  const std::vector<OdGePoint3d>& GetBasePoints() const { return m_points; }
  CVyDocument* GetDocument() const { return m_document; }

private:
  CVyDocument* m_document;
  std::vector<OdGePoint3d> m_points;
};
