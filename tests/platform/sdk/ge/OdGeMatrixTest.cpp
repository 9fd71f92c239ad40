/*
 * Checks 3D and 2D matrices by applying them to points and vectors and comparing with known
 * images, or by undoing them with their inverse. A product applies its right factor first, which
 * the composed cases and the coordinate system checks depend on. Matrices that cannot be inverted,
 * and normals or mirror lines of zero length, are expected to raise OdError.
 */
#include "OdError.h"
#include "OdGeMatrix2d.h"
#include "OdGeMatrix3d.h"
#include "OdGePlane.h"
#include "OdGeScale3d.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Matrices that a round trip through inverse must give back.
std::vector<OdGeMatrix3d> invertibleMatrices()
{
  const OdGePoint3d c(3, -2, 7);
  // The entry scaled by 1e-6 has a determinant of about 1e-18 and must still be inverted, so a
  // singularity test that compares the bare determinant with something like 1e-10 would fail here.
  std::vector<OdGeMatrix3d> m = {
      OdGeMatrix3d::translation({1, 2, 3}),
      OdGeMatrix3d::rotation(0.7, {1, 2, 3}, c),
      OdGeMatrix3d::scaling(2.5, c),
      OdGeMatrix3d::scaling(OdGeScale3d(1, -2, 0.5), c),
      OdGeMatrix3d::mirroring(OdGePlane(c, OdGeVector3d(1, 1, 0))),
      OdGeMatrix3d::mirroring(c),
      OdGeMatrix3d::worldToPlane(OdGeVector3d(0.3, -0.2, 0.9)),
      OdGeMatrix3d::planeToWorld(OdGePlane(c, OdGeVector3d(2, 0, 1), OdGeVector3d(0, 1, 1))),
      OdGeMatrix3d::scaling(1e-6) * OdGeMatrix3d::rotation(2.0, OdGeVector3d::kXAxis),
  };
  // Picks its factors by index, so reordering the list above changes this product: translation
  // first, then the mirroring non-uniform scale, then the rotation.
  m.push_back(m[1] * m[3] * m[0]);
  return m;
}

TEST(OdGeMatrix3dTest, InverseRoundTrips)
{
  const OdGePoint3d probes[] = {{0, 0, 0}, {1, -4, 9}, {1e3, 2e3, -5e2}};
  for (const OdGeMatrix3d& m : invertibleMatrices())
  {
    const OdGeMatrix3d inv = m.inverse();
    EXPECT_TRUE((m * inv).isEqualTo(OdGeMatrix3d::kIdentity, OdGeTol(1e-9)));
    for (const OdGePoint3d& p : probes)
    {
      // Tests the other order, inverse times matrix, through points.
      EXPECT_TRUE((inv * (m * p)).isEqualTo(p, OdGeTol(1e-8)));
    }
  }
}

TEST(OdGeMatrix3dTest, SingularInverseIsAnError)
{
  const OdGeMatrix3d flat = OdGeMatrix3d::scaling(OdGeScale3d(1, 1, 0));
  EXPECT_THROW(flat.inverse(), OdError);
  OdGeMatrix3d untouched = OdGeMatrix3d::translation({1, 1, 1});
  // This overload reports failure by returning false and must leave its output argument as it was.
  EXPECT_FALSE(flat.inverse(untouched, 1e-10));
  EXPECT_TRUE(untouched.isEqualTo(OdGeMatrix3d::translation({1, 1, 1})));
  EXPECT_TRUE(flat.isSingular());
  // EXPECT_THROW sees only the exception type, so the call is repeated here to read the error
  // code.
  try
  {
    flat.inverse();
  }
  catch (const OdError& e)
  {
    EXPECT_EQ(e.code(), eDegenerateGeometry);
  }
}

TEST(OdGeMatrix3dTest, KnownImages)
{
  struct Case
  {
    OdGeMatrix3d m;
    OdGePoint3d in, out;
  };
  const OdGePoint3d c(1, 1, 0);
  // The images can be followed by hand: the projection moves (3, 4, 2) by -2 times (1, 0, 1) to
  // reach z = 0 at (1, 4, 0).
  const Case cases[] = {
      {OdGeMatrix3d::rotation(OdaPI2, OdGeVector3d::kZAxis, c), {2, 1, 5}, {1, 2, 5}},
      {OdGeMatrix3d::scaling(3, c), {2, 2, 1}, {4, 4, 3}},
      {OdGeMatrix3d::mirroring(OdGePlane(c, OdGeVector3d::kXAxis)), {3, 5, 7}, {-1, 5, 7}},
      {OdGeMatrix3d::mirroring(c), {2, 2, 2}, {0, 0, -2}},
      {OdGeMatrix3d::projection(OdGePlane(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis), {1, 0, 1}),
       {3, 4, 2}, {1, 4, 0}},
      {OdGeMatrix3d().setCoordSystem(c, OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis, OdGeVector3d::kZAxis),
       {1, 0, 0}, {1, 2, 0}},
  };
  for (const Case& k : cases)
  {
    EXPECT_TRUE((k.m * k.in).isEqualTo(k.out)) << (k.m * k.in).x << "," << (k.m * k.in).y << "," << (k.m * k.in).z;
  }
}

TEST(OdGeMatrix3dTest, PlaneSystems)
{
  // The plane system of a normal uses the arbitrary axes; world to plane maps it to XY.
  const OdGeVector3d normals[] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {0.01, 0.01, 1}, {1, 2, -3}};
  for (const OdGeVector3d& n : normals)
  {
    const OdGeMatrix3d w2p = OdGeMatrix3d::worldToPlane(n);
    EXPECT_TRUE((w2p * n.normal()).isEqualTo(OdGeVector3d::kZAxis));
    EXPECT_TRUE((w2p * OdGeMatrix3d::planeToWorld(n)).isEqualTo(OdGeMatrix3d::kIdentity));
    EXPECT_TRUE(w2p.isUniScaledOrtho());
    EXPECT_NEAR(w2p.det(), 1.0, 1e-12);
  }
  // The axes have lengths 2 and 3, but the matrix measures in world units: one unit along u gives
  // x = 1, not 0.5. Since u x v points along -X, the step from x = 5 to x = 4 becomes z = 1.
  const OdGePlane plane(OdGePoint3d(5, 5, 5), OdGeVector3d(0, 0, 2), OdGeVector3d(0, 3, 0));
  const OdGeMatrix3d w2p = OdGeMatrix3d::worldToPlane(plane);
  EXPECT_TRUE((w2p * OdGePoint3d(5, 5, 5)).isEqualTo(OdGePoint3d::kOrigin));
  EXPECT_TRUE((w2p * OdGePoint3d(5, 5, 6)).isEqualTo({1, 0, 0}));
  EXPECT_TRUE((w2p * OdGePoint3d(4, 5, 5)).isEqualTo({0, 0, 1}));
  EXPECT_THROW(OdGeMatrix3d::worldToPlane(OdGeVector3d::kIdentity), OdError);
}

TEST(OdGeMatrix3dTest, OrthogonalityQueries)
{
  EXPECT_TRUE(OdGeMatrix3d::rotation(0.3, {1, 1, 1}).isUniScaledOrtho());
  EXPECT_TRUE(OdGeMatrix3d::scaling(-2).isUniScaledOrtho());
  EXPECT_FALSE(OdGeMatrix3d::scaling(OdGeScale3d(1, 2, 1)).isUniScaledOrtho());
  EXPECT_TRUE(OdGeMatrix3d::scaling(OdGeScale3d(1, 2, 1)).isScaledOrtho());
  OdGeMatrix3d shear;
  shear(0, 1) = 0.5;
  EXPECT_FALSE(shear.isScaledOrtho());
  EXPECT_DOUBLE_EQ(OdGeMatrix3d::scaling(OdGeScale3d(1, 4, 2)).scale(), 4.0);
  OdGePoint3d o;
  OdGeVector3d x, y, z;
  // The translation acts first: the origin moves to (1, 0, 0) and the quarter turn carries it to
  // (0, 1, 0).
  const OdGeMatrix3d r = OdGeMatrix3d::rotation(OdaPI2, OdGeVector3d::kZAxis) * OdGeMatrix3d::translation({1, 0, 0});
  r.getCoordSystem(o, x, y, z);
  EXPECT_TRUE(o.isEqualTo({0, 1, 0}));
  EXPECT_TRUE(x.isEqualTo(OdGeVector3d::kYAxis));
  EXPECT_TRUE(r.getCsYAxis().isEqualTo(-OdGeVector3d::kXAxis));
  EXPECT_TRUE(OdGeScale3d(2, 2, 2).isProportional());
  EXPECT_FALSE(OdGeScale3d(2, 2, 3).isProportional());
  EXPECT_THROW(OdGeScale3d(0, 1, 1).inverse(), OdError);
}

TEST(OdGeMatrix2dTest, RoundTripsAndImages)
{
  const OdGePoint2d c(2, -1);
  const OdGeMatrix2d ms[] = {OdGeMatrix2d::rotation(1.1, c), OdGeMatrix2d::scaling(0.25, c),
                             OdGeMatrix2d::mirroring(c, OdGeVector2d(1, 2)),
                             OdGeMatrix2d::translation({4, 5}) * OdGeMatrix2d::rotation(-0.4)};
  for (const OdGeMatrix2d& m : ms)
  {
    EXPECT_TRUE((m.inverse() * (m * OdGePoint2d(7, 3))).isEqualTo({7, 3}, OdGeTol(1e-9)));
  }
  EXPECT_TRUE((OdGeMatrix2d::rotation(OdaPI2, c) * OdGePoint2d(3, -1)).isEqualTo({2, 0}));
  // The mirror line is y = 1, so y = 3 lands on 2 * 1 - 3 = -1.
  EXPECT_TRUE((OdGeMatrix2d::mirroring(OdGePoint2d(0, 1), OdGeVector2d(1, 0)) * OdGePoint2d(3, 3)).isEqualTo({3, -1}));
  EXPECT_THROW(OdGeMatrix2d::scaling(0).inverse(), OdError);
  EXPECT_THROW(OdGeMatrix2d::mirroring(c, OdGeVector2d(0, 0)), OdError);
}
}
