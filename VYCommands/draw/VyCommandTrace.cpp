#include "VyCommandTrace.h"

#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyUserIO.h"
#include "OdDbBlockTable.h"
#include "OdDbTrace.h"
#include "OdGeRay2d.h"
#include "OdGeTol.h"

#include <QCoreApplication>

namespace
{
CVyString tr(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyCommandTrace", text));
}

// The chain is worked out in working-plane coordinates: x and y in the plane, z the height.
OdGeVector3d rightOf(const OdGeVector3d& v) { return OdGeVector3d(v.y, -v.x, 0.0); }
OdGeVector3d leftOf(const OdGeVector3d& v) { return OdGeVector3d(-v.y, v.x, 0.0); }

OdGePoint2d flat(const OdGePoint3d& p) { return OdGePoint2d(p.x, p.y); }
OdGeVector2d flat(const OdGeVector3d& v) { return OdGeVector2d(v.x, v.y); }

bool sameInPlane(const OdGePoint3d& a, const OdGePoint3d& b)
{
  return flat(a).isEqualTo(flat(b), OdGeContext::gTol);
}

// The unit direction from a to b in the plane.
OdGeVector3d directionOf(const OdGePoint3d& a, const OdGePoint3d& b)
{
  OdGeVector3d d(b.x - a.x, b.y - a.y, 0.0);
  return d.normalize(OdGeContext::gTol);
}

// Where the ray from a along u meets the ray from b along v, at height z.
bool meet(const OdGePoint3d& a, const OdGeVector3d& u, const OdGePoint3d& b, const OdGeVector3d& v, double z,
          OdGePoint3d& at)
{
  OdGePoint2d crossing;
  if (!OdGeRay2d(flat(a), flat(u)).intersectWith(OdGeRay2d(flat(b), flat(v)), crossing, OdGeContext::gTol))
    return false;
  at = OdGePoint3d(crossing.x, crossing.y, z);
  return true;
}

struct Chain
{
  CVyCommandContext* context;
  CVyDatabase* database;
  OdGeMatrix3d toWorld;
  OdGeVector3d normal;
  double h = 0.0;
  OdGePoint3d p;   // the end of the settled part of the chain
  OdGeVector3d d;  // direction of the segment that ends at p
  OdGePoint3d sr, sl;

  void append(const OdGePoint3d& er, const OdGePoint3d& el) const
  {
    OdDbTracePtr trace = OdDbTrace::createObject();
    trace->setDatabaseDefaults(database, true);
    trace->setThickness(database->getTHICKNESS());
    trace->setNormal(normal);
    trace->setPointAt(0, toWorld * sr);
    trace->setPointAt(1, toWorld * sl);
    trace->setPointAt(2, toWorld * er);
    trace->setPointAt(3, toWorld * el);
    GetActiveBlockTableRecord(context)->appendOdDbEntity(trace.get());
  }
  void appendSquareEnd() const { append(p + h * rightOf(d), p + h * leftOf(d)); }

  // The end corners of the segment ending at p when the chain goes on along e, and the start
  // corners of the next one; false when the mitre lies behind a start corner.
  bool joint(const OdGeVector3d& e, OdGePoint3d& er, OdGePoint3d& el, OdGePoint3d& nextR, OdGePoint3d& nextL) const
  {
    const OdGePoint3d jr = p + h * rightOf(e);
    const OdGePoint3d jl = p + h * leftOf(e);
    nextR = jr;
    nextL = jl;
    if (d.isParallelTo(e, OdGeContext::gTol))
    {
      // Straight on or going back: this segment ends square across its own direction.
      er = p + h * rightOf(d);
      el = p + h * leftOf(d);
      return true;
    }
    const double s = e.x * d.y - e.y * d.x;
    const OdGeVector3d rightRay = s >= 0 ? e : -e;
    if (!meet(sr, d, jr, rightRay, p.z, er) || !meet(sl, d, jl, -rightRay, p.z, el))
      return false;
    nextR = er;
    nextL = el;
    return true;
  }
};
} // namespace

OdString CVyCommandTrace::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandTrace", "TRACE",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandTrace::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyDatabasePtr database(GetActiveVyDatabase(context));
  if (!database)
    return kVyError;
  Chain chain{context, database.get(), database->GetUcsToWorld(), database->GetUcsNormal()};
  const OdGeMatrix3d toPlane = database->GetWorldToUcs();

  double width = database->getTRACEWID();
  if (width < 0.0)
    width = 1.0;
  io->SetInputFlags(kVyInputNoNegative);
  int result = io->GetDistance(io->FormatDistancePrompt(tr("Specify trace line width"), &width), &width, nullptr, width);
  if (result != kVyNormal)
    return result;

  OdGePoint3d start, q;
  io->SetInputFlags(0);
  result = io->GetPoint(io->FormatPrompt(tr("Specify start point")), nullptr, nullptr, start);
  if (result != kVyNormal)
    return result;
  io->SetInputFlags(0);
  const CVyString nextPrompt = io->FormatPrompt(tr("Specify next point"));
  chain.p = toPlane * start;
  do
  {
    result = io->GetPoint(nextPrompt, nullptr, &start, q);
    if (result != kVyNormal)
      return result;
    q = toPlane * q;
  } while (sameInPlane(q, chain.p));

  database->setTRACEWID(width);
  chain.h = width * 0.5;
  chain.d = directionOf(chain.p, q);
  chain.sr = chain.p + chain.h * rightOf(chain.d);
  chain.sl = chain.p + chain.h * leftOf(chain.d);
  chain.p = q;
  for (;;)
  {
    OdGePoint3d world = chain.toWorld * chain.p;
    result = io->GetPoint(nextPrompt, nullptr, &world, q);
    if (result == kVyKeyword)
    {
      if (io->GetLastInputText().isEmpty())
        chain.appendSquareEnd();
      return kVyNormal;
    }
    if (result == kVyCancel)
    {
      chain.appendSquareEnd();
      return kVyCancel;
    }
    if (result != kVyNormal)
      return result;
    q = toPlane * q;
    if (sameInPlane(q, chain.p))
      continue;
    const OdGeVector3d e = directionOf(chain.p, q);
    OdGePoint3d er, el, nextR, nextL;
    if (!chain.joint(e, er, el, nextR, nextL))
      continue;
    chain.append(er, el);
    chain.p = q;
    chain.d = e;
    chain.sr = nextR;
    chain.sl = nextL;
  }
}
