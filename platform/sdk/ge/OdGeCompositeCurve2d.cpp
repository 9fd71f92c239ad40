/*
 * Maintains a chain of plane curves in two forms: the 2D pieces handed out to callers, and a 3D
 * chain of the same pieces that impl() supplies. Each operation that changes the curve has to
 * change both forms in step, in the same order of pieces.
 */
#include "OdGeCompositeCurve2d.h"

#include "OdError.h"

OdGeCompositeCurve2d::OdGeCompositeCurve2d(const std::vector<const OdGeCurve2d*>& curves, const OdGeTol& tol)
{
  setCurveList(curves, tol);
}

OdGeCompositeCurve2d::OdGeCompositeCurve2d(const OdGeCompositeCurve2d& other)
    : OdGeCurve2d(other), m_chain(other.m_chain)
{
  for (const auto& c : other.m_curves)
  {
    m_curves.emplace_back(static_cast<OdGeCurve2d*>(c->copy()));
  }
  // copy() clones the 3D pieces, so later changes to one chain do not reach the other.
  m_chain = *std::unique_ptr<OdGeCompositeCurve3d>(static_cast<OdGeCompositeCurve3d*>(other.m_chain.copy()));
}

OdGeCompositeCurve2d& OdGeCompositeCurve2d::operator=(const OdGeCompositeCurve2d& other)
{
  if (this != &other)
  {
    // The full copy is made first, so a failure while copying leaves this object as it was.
    OdGeCompositeCurve2d copyOf(other);
    m_curves.swap(copyOf.m_curves);
    m_chain = copyOf.m_chain;
  }
  return *this;
}

OdGeCompositeCurve2d& OdGeCompositeCurve2d::setCurveList(const std::vector<const OdGeCurve2d*>& curves,
                                                         const OdGeTol& tol)
{
  std::vector<std::unique_ptr<OdGeCurve3d>> lifted;
  std::vector<const OdGeCurve3d*> list;
  std::vector<std::shared_ptr<OdGeCurve2d>> copies;
  for (const OdGeCurve2d* c : curves)
  {
    if (!c)
    {
      throw OdError(eInvalidInput);
    }
    lifted.emplace_back(c->convert3d());
    list.push_back(lifted.back().get());
    copies.emplace_back(static_cast<OdGeCurve2d*>(c->copy()));
  }
  // The 3D chain checks the list and may throw, so the 2D pieces are replaced only afterwards. It
  // clones its input, which lets lifted be freed on return.
  m_chain.setCurveList(list, tol);
  m_curves = std::move(copies);
  return *this;
}

const OdGeCurve2d& OdGeCompositeCurve2d::curveAt(int index) const
{
  if (index < 0 || index >= numCurves())
  {
    throw OdError(eInvalidIndex);
  }
  return *m_curves[static_cast<size_t>(index)];
}

void OdGeCompositeCurve2d::getCurveList(std::vector<const OdGeCurve2d*>& curves) const
{
  curves.clear();
  for (const auto& c : m_curves)
  {
    curves.push_back(c.get());
  }
}

OdGeEntity2d& OdGeCompositeCurve2d::transformBy(const OdGeMatrix2d& m)
{
  std::vector<std::shared_ptr<OdGeCurve2d>> moved;
  for (const auto& c : m_curves)
  {
    moved.emplace_back(static_cast<OdGeCurve2d*>(c->copy()));
    moved.back()->transformBy(m);
  }
  OdGeCurve2d::transformBy(m);
  m_curves = std::move(moved);
  return *this;
}

OdGeCurve2d& OdGeCompositeCurve2d::reverseParam()
{
  std::vector<std::shared_ptr<OdGeCurve2d>> reversed;
  // Pieces A, B become B reversed, A reversed, the same order that m_chain.reverseParam()
  // produces.
  for (auto it = m_curves.rbegin(); it != m_curves.rend(); ++it)
  {
    reversed.emplace_back(static_cast<OdGeCurve2d*>((*it)->copy()));
    reversed.back()->reverseParam();
  }
  m_chain.reverseParam();
  m_curves = std::move(reversed);
  return *this;
}
