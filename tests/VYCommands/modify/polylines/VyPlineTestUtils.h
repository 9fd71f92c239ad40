#pragma once
#include "../../draw/lines/VyDrawTestUtils.h"
#include "OdDbPolyline.h"
#include "OdRxObject.h"
#include "OdEdCommandStack.h"
#include "VyPlineCommands.h"
#include "VyPolySolidData.h"
#include "VyTestSession.h"

#include <vector>

// What a test checks of a lightweight polyline.
struct PlineShape
{
  std::vector<OdGePoint3d> points;
  std::vector<double> bulges;
  std::vector<double> startWidths;
  std::vector<double> endWidths;
  bool closed = false;
};

inline PlineShape shapeOf(const OdDbPolyline* polyline)
{
  PlineShape shape;
  for (unsigned i = 0; i < polyline->numVerts(); ++i)
  {
    OdGePoint3d p;
    polyline->getPointAt(i, p);
    shape.points.push_back(p);
    shape.bulges.push_back(polyline->getBulgeAt(i));
    double s = 0.0, e = 0.0;
    polyline->getWidthsAt(i, s, e);
    shape.startWidths.push_back(s);
    shape.endWidths.push_back(e);
  }
  shape.closed = polyline->isClosed();
  return shape;
}

// The only lightweight polyline of the drawing.
inline OdSmartPtr<OdDbPolyline> onlyPolyline(VyTestSession& session)
{
  const auto found = entitiesIn<OdDbPolyline>(session.Document());
  EXPECT_EQ(1u, found.size());
  return found.empty() ? OdSmartPtr<OdDbPolyline>() : found.back();
}

inline void expectPoints(const std::vector<OdGePoint3d>& expected, const std::vector<OdGePoint3d>& actual,
                         double tol = 1e-9)
{
  ASSERT_EQ(expected.size(), actual.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_TRUE(samePoint(expected[i], actual[i], tol)) << "vertex " << i;
}

// A command of its own on the polyline input, as the boundary and path commands derive one:
// its keywords type, its prompts and, with a wall, the poly-solid hooks. The wall builder
// refuses a path whose last vertex is `crossing` (as if it crossed itself) and a closed path
// while `refuseClose` is set.
class TestPlineCommand : public CVyPlineCommands
{
public:
  TestPlineCommand(const wchar_t* name, KeywordsType type) : CVyPlineCommands(type), m_name(name) {}

  OdString globalName() const override { return OdString(L"_") + m_name; }
  OdString localName() const override { return m_name; }
  int Execute(CVyCommandContext* context) override
  {
    polyline = OdDbObjectId();
    result = CreatePLINE(context, polyline, boundaryPrompts, requirePolyline, startPoint ? &start : nullptr,
                         interactiveStart);
    return result;
  }

  bool getPolySolidData(POLYSOLID_DATA& data) override
  {
    if (!wall)
      return false;
    data = record;
    return true;
  }
  void finishWall(POLYSOLID_DATA& data) override
  {
    ++finished;
    data.finished = true;
  }
  bool makeWall(CVyCommandContext*, OdDbObjectId& id, const POLYSOLID_DATA&, bool) override
  {
    ++walls;
    const int n = numVerts(id);
    const bool crosses = n > 0 && getPointAt(id, unsigned(n - 1)).isEqualTo(crossing);
    OdDbObjectPtr object = id.openObject();
    const bool closed = object && OdDbCurve::cast(object.get())->isClosed();
    record.status = crosses || (closed && refuseClose) ? failStatus : 0;
    return record.status == 0;
  }

  bool boundaryPrompts = false;
  bool requirePolyline = false;
  bool startPoint = false;
  bool interactiveStart = false;
  OdGePoint3d start;
  bool wall = false;
  OdGePoint3d crossing{1e9, 1e9, 0};
  bool refuseClose = false;
  int failStatus = POLYSOLID_DATA::kSelfIntersection;
  POLYSOLID_DATA record;
  int walls = 0;
  int finished = 0;
  OdDbObjectId polyline;
  int result = 0;

private:
  OdString m_name;
};

// Registers a test command for the life of the object.
class ScopedTestCommand
{
public:
  ScopedTestCommand(const wchar_t* name, CVyPlineCommands::KeywordsType type) : command(name, type)
  {
    odedRegCmds()->addCommand(&command);
  }
  ~ScopedTestCommand() { odedRegCmds()->removeCmd(command.groupName(), command.globalName()); }
  TestPlineCommand* operator->() { return &command; }

  OdStaticRxObject<TestPlineCommand> command;
};
