/*
 * Presents a chain of 2D pieces as one curve by working through a 3D twin, which impl() hands to
 * the base class and which also converts the parameters. The 2D pieces are kept beside it for
 * callers that ask for them. Both lists must match in order, because an index from
 * globalToLocalParam is also meant for curveAt.
 */
#pragma once
#include "OdGeCompositeCurve3d.h"
#include "OdGeCurve2d.h"

// A chain of 2D curves (see OdGeCompositeCurve3d for the parameters).
class OdGeCompositeCurve2d : public OdGeCurve2d
{
public:
  OdGeCompositeCurve2d() = default;
  // Throws OdError(eInvalidInput) as OdGeCompositeCurve3d does.
  explicit OdGeCompositeCurve2d(const std::vector<const OdGeCurve2d*>& curves,
                                const OdGeTol& tol = OdGeContext::gTol);
  // Written by hand because copying the shared pointers alone would leave both objects with the
  // same pieces.
  OdGeCompositeCurve2d(const OdGeCompositeCurve2d& other);
  OdGeCompositeCurve2d& operator=(const OdGeCompositeCurve2d& other);

  OdGeCompositeCurve2d& setCurveList(const std::vector<const OdGeCurve2d*>& curves,
                                     const OdGeTol& tol = OdGeContext::gTol);
  int numCurves() const { return static_cast<int>(m_curves.size()); }
  const OdGeCurve2d& curveAt(int index) const;
  // The pointers stay owned by this object and should not be used after it is changed or
  // destroyed.
  void getCurveList(std::vector<const OdGeCurve2d*>& curves) const;
  double globalToLocalParam(double param, int& index) const { return m_chain.globalToLocalParam(param, index); }
  double localToGlobalParam(double param, int index) const { return m_chain.localToGlobalParam(param, index); }

  OdGe::EntityId type() const override { return OdGe::kCompositeCrv2d; }
  bool isKindOf(OdGe::EntityId id) const override
  {
    return id == OdGe::kCompositeCrv2d || OdGeCurve2d::isKindOf(id);
  }
  OdGeEntity2d* copy() const override { return new OdGeCompositeCurve2d(*this); }
  OdGeEntity2d& transformBy(const OdGeMatrix2d& m) override;
  OdGeCurve2d& reverseParam() override;

protected:
  const OdGeCurve3d& impl() const override { return m_chain; }
  OdGeCurve3d& impl() override { return m_chain; }

private:
  std::vector<std::shared_ptr<OdGeCurve2d>> m_curves;
  OdGeCompositeCurve3d m_chain;
};
