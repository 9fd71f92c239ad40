/*
 * Names the type of an entity and lists the read-only properties of its class. AddTypeProperties
 * looks at the entity only to choose which properties fit; each one is built by add around a small
 * reader that takes its value later, from whatever entity it is then given. Properties are kept in
 * the order they are added, so the order of the calls is the order of display. TypeName treats
 * block references first and otherwise climbs the class chain until the table has a name.
 */
#include "VyEntityTypeProperties.h"
#include "CVyPropertyBase.h"

#include "OdDb2dPolyline.h"
#include "OdDb3dPolyline.h"
#include "OdDbArc.h"
#include "OdDbAttributeDefinition.h"
#include "OdDbBlockReference.h"
#include "OdDbBlockTable.h"
#include "OdDbDimension.h"
#include "OdDbAlignedDimension.h"
#include "OdDbOrdinateDimension.h"
#include "OdDbRotatedDimension.h"
#include "OdDbEllipse.h"
#include "OdDbFace.h"
#include "OdDbHatch.h"
#include "OdDbLine.h"
#include "OdDbMInsertBlock.h"
#include "OdDbMText.h"
#include "OdDbMline.h"
#include "OdDbMlineStyle.h"
#include "OdDbPoint.h"
#include "OdDbPolyFaceMesh.h"
#include "OdDbPolygonMesh.h"
#include "OdDbPolyline.h"
#include "OdDbRasterImage.h"
#include "OdDbRay.h"
#include "OdDbShape.h"
#include "OdDbSolid.h"
#include "OdDbSpline.h"
#include "OdDbTable.h"
#include "OdDbText.h"
#include "OdDbTrace.h"
#include "OdDbViewport.h"
#include "OdDbWipeout.h"
#include "OdResBuf.h"

#include <QCoreApplication>

#include <cmath>
#include <utility>

namespace
{
using D = CVyPropertyDescription;
using T = CVyPropertyType;

// The table holds untranslated source texts; the lookup happens at each call, so a translator
// installed later still takes effect.
CVyString typeText(const char* name)
{
  return CVyString(QCoreApplication::translate("property_types", name));
}

// The names of the classes, most derived first where one derives from another.
const std::pair<OdRxClass* (*)(), const char*> kTypeNames[] = {
  {&OdDbArc::desc, "Arc"},
  {&OdDbCircle::desc, "Circle"},
  {&OdDbLine::desc, "Line"},
  {&OdDbEllipse::desc, "Ellipse"},
  {&OdDbSpline::desc, "Spline"},
  {&OdDbPolyline::desc, "Polyline"},
  {&OdDb2dPolyline::desc, "2D Polyline"},
  {&OdDb3dPolyline::desc, "3D Polyline"},
  {&OdDbPolyFaceMesh::desc, "Polyface Mesh"},
  {&OdDbPolygonMesh::desc, "Polygon Mesh"},
  {&OdDbPoint::desc, "Point"},
  {&OdDbAttributeDefinition::desc, "Attribute Definition"},
  {&OdDbText::desc, "Text"},
  {&OdDbMText::desc, "Note"},
  {&OdDbMInsertBlock::desc, "Block Array"},
  {&OdDbHatch::desc, "Hatch"},
  {&OdDbRotatedDimension::desc, "Rotated Dimension"},
  {&OdDbAlignedDimension::desc, "Aligned Dimension"},
  {&OdDbOrdinateDimension::desc, "Ordinate Dimension"},
  {&OdDbDimension::desc, "Dimension"},
  {&OdDbFace::desc, "3D Face"},
  {&OdDbSolid::desc, "Solid"},
  {&OdDbTrace::desc, "Trace"},
  {&OdDbShape::desc, "Shape"},
  {&OdDbXline::desc, "Infinite Line"},
  {&OdDbRay::desc, "Ray"},
  {&OdDbMline::desc, "RichLine"},
  {&OdDbWipeout::desc, "Mask"},
  {&OdDbRasterImage::desc, "Image"},
  {&OdDbViewport::desc, "Viewport"},
  {&OdDbTable::desc, "Table"},
};

CVyString referenceTypeName(const OdDbBlockReference* reference)
{
  // The mark is tested first, so a marked reference is a Cloud even if its block comes from an
  // external reference. Without a block record the name falls back to Block.
  if (!reference->xData(OdString(L"PE_CLOUD")).isNull())
    return typeText("Cloud");
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(reference->blockTableRecord().openObject());
  if (block && block->isFromExternalReference())
    return typeText("Reference");
  return typeText("Block");
}

// Groups have a translation context of their own. The translated text becomes part of the key that
// CVyPropertyCollection::Find compares, so a lookup must pass the translated group and not the
// source word.
CVyString group(const char* name)
{
  return CVyString(QCoreApplication::translate("property_groups", name));
}

// A read-only searchable property of the class C, read by `read` on entities of that class.
template <class C, class Read>
void add(CVyPropertyCollection& c, const char* group_, const char* name, const char* guid, int valueType, Read read)
{
  // The reader's return type picks the CVyVariant constructor, so it has to agree with valueType:
  // a double becomes kDouble, an object id kObjectId. Texts must come as CVyString, because a raw
  // character pointer would convert to bool. The empty setter is what makes IsReadOnly true for
  // every entity.
  D d(CVyPropertyBase::PropertyName(name), group(group_),
      [read](const OdDbEntity* e, const CVyVariant&) {
        // The class is tested again at each read, because a description made for one entity can be
        // asked about another. A Radius description gives an empty value for a line.
        const C* entity = dynamic_cast<const C*>(e);
        return entity ? CVyVariant(read(entity)) : CVyVariant();
      },
      D::Setter(), D::kSearchable);
  d.SetPropertyType(T(guid, valueType));
  c.Add(std::move(d));
}

// Splits a point into three Geometry properties; the point reader runs anew for each coordinate
// that is asked for.
template <class C, class Point>
void addPoint(CVyPropertyCollection& c, const char* x, const char* y, const char* z, Point point)
{
  add<C>(c, "Geometry", x, T::kCoordinateXGUID, CVyVariant::kDouble, [point](const C* e) { return point(e).x; });
  add<C>(c, "Geometry", y, T::kCoordinateYGUID, CVyVariant::kDouble, [point](const C* e) { return point(e).y; });
  add<C>(c, "Geometry", z, T::kCoordinateZGUID, CVyVariant::kDouble, [point](const C* e) { return point(e).z; });
}

CVyVariant yesNo(bool yes)
{
  // The order ties the texts to the index: 0 is No and 1 is Yes. A closed polyline gives index 1,
  // so currentElement yields Yes.
  std::vector<CVyVariant> choices{CVyVariant(CVyString(QCoreApplication::translate("property_types", "No"))),
                                  CVyVariant(CVyString(QCoreApplication::translate("property_types", "Yes")))};
  return CVyVariant(CVyVariantCollection(std::move(choices), yes ? 1 : 0));
}

// The distance from the start to the end parameter is the whole length. If either call fails the
// result is 0.0, whatever was written to length.
double curveLength(const OdDbCurve* curve)
{
  double end = 0.0, length = 0.0;
  if (curve->getEndParam(end) != eOk || curve->getDistAtParam(end, length) != eOk)
    return 0.0;
  return length;
}

double curveArea(const OdDbCurve* curve)
{
  double area = 0.0;
  return curve->getArea(area) == eOk ? area : 0.0;
}

void addCurve(const OdDbEntity* entity, CVyPropertyCollection& c)
{
  // A ray runs on without end, so it gets neither length nor area.
  if (!dynamic_cast<const OdDbCurve*>(entity) || dynamic_cast<const OdDbRay*>(entity))
    return;
  add<OdDbCurve>(c, "Geometry", "Length", nullptr, CVyVariant::kDouble, curveLength);
  if (!dynamic_cast<const OdDbLine*>(entity))
    add<OdDbCurve>(c, "Geometry", "Area", nullptr, CVyVariant::kDouble, curveArea);
}

void addLine(CVyPropertyCollection& c)
{
  addPoint<OdDbLine>(c, "Start X", "Start Y", "Start Z", [](const OdDbLine* l) { return l->startPoint(); });
  addPoint<OdDbLine>(c, "End X", "End Y", "End Z", [](const OdDbLine* l) { return l->endPoint(); });
  add<OdDbLine>(c, "Geometry", "Angle", T::kAngleGUID, CVyVariant::kDouble, [](const OdDbLine* l) {
    const OdGeVector3d d = l->endPoint() - l->startPoint();
    const double a = std::atan2(d.y, d.x);
    // atan2 answers between -pi and pi, and negative angles are moved up by a full turn. A line
    // from (0,0) to (0,-1) gives -pi/2 and shows 3 pi/2, about 4.712. A difference in Z does not
    // change the angle.
    return a < 0.0 ? a + 2.0 * M_PI : a;
  });
}

// Serves arcs too, as an arc is also a circle here; center and radius are therefore shared.
void addCircle(const OdDbEntity* entity, CVyPropertyCollection& c)
{
  addPoint<OdDbCircle>(c, "Center X", "Center Y", "Center Z", [](const OdDbCircle* e) { return e->center(); });
  add<OdDbCircle>(c, "Geometry", "Radius", nullptr, CVyVariant::kDouble, [](const OdDbCircle* e) { return e->radius(); });
  // An arc gets its three angles and leaves before the diameter, which is for full circles only.
  if (dynamic_cast<const OdDbArc*>(entity))
  {
    add<OdDbArc>(c, "Geometry", "Start angle", T::kAngleGUID, CVyVariant::kDouble,
                 [](const OdDbArc* e) { return e->startAngle(); });
    add<OdDbArc>(c, "Geometry", "End angle", T::kAngleGUID, CVyVariant::kDouble,
                 [](const OdDbArc* e) { return e->endAngle(); });
    add<OdDbArc>(c, "Geometry", "Total angle", T::kAngleGUID, CVyVariant::kDouble,
                 [](const OdDbArc* e) { return e->totalAngle(); });
    return;
  }
  add<OdDbCircle>(c, "Geometry", "Diameter", nullptr, CVyVariant::kDouble,
                  [](const OdDbCircle* e) { return 2.0 * e->radius(); });
}

// Length and area are not added here; addCurve brings them for ellipses as for other curves.
void addEllipse(CVyPropertyCollection& c)
{
  addPoint<OdDbEllipse>(c, "Center X", "Center Y", "Center Z", [](const OdDbEllipse* e) { return e->center(); });
  add<OdDbEllipse>(c, "Geometry", "Major radius", nullptr, CVyVariant::kDouble,
                   [](const OdDbEllipse* e) { return e->majorRadius(); });
  add<OdDbEllipse>(c, "Geometry", "Minor radius", nullptr, CVyVariant::kDouble,
                   [](const OdDbEllipse* e) { return e->minorRadius(); });
  add<OdDbEllipse>(c, "Geometry", "Radius ratio", nullptr, CVyVariant::kDouble,
                   [](const OdDbEllipse* e) { return e->radiusRatio(); });
}

// The tests stand side by side with no else, and each property is bound to the class that was
// tested. OdDbPolyline and OdDb2dPolyline both have an Elevation, yet the description made for one
// gives an empty value on the other.
void addPolylines(const OdDbEntity* entity, CVyPropertyCollection& c)
{
  if (dynamic_cast<const OdDbPolyline*>(entity))
  {
    add<OdDbPolyline>(c, "Geometry", "Elevation", nullptr, CVyVariant::kDouble,
                      [](const OdDbPolyline* e) { return e->elevation(); });
    add<OdDbPolyline>(c, "Misc", "Closed", nullptr, CVyVariant::kCollection,
                      [](const OdDbPolyline* e) { return yesNo(e->isClosed()); });
    // The palette shows one vertex at a time; as whole points they are not searched.
    add<OdDbPolyline>(c, "Geometry", "Vertex", T::kVertexGUID, CVyVariant::kDouble, [](const OdDbPolyline*) { return 0.0; });
  }
  if (dynamic_cast<const OdDb2dPolyline*>(entity))
  {
    add<OdDb2dPolyline>(c, "Geometry", "Elevation", nullptr, CVyVariant::kDouble,
                        [](const OdDb2dPolyline* e) { return e->elevation(); });
    add<OdDb2dPolyline>(c, "Misc", "Closed", nullptr, CVyVariant::kCollection,
                        [](const OdDb2dPolyline* e) { return yesNo(e->isClosed()); });
  }
  // The vertices may differ in height, so there is no single elevation to show.
  if (dynamic_cast<const OdDb3dPolyline*>(entity))
    add<OdDb3dPolyline>(c, "Misc", "Closed", nullptr, CVyVariant::kCollection,
                        [](const OdDb3dPolyline* e) { return yesNo(e->isClosed()); });
  if (dynamic_cast<const OdDbSpline*>(entity))
  {
    add<OdDbSpline>(c, "Misc", "Degree", nullptr, CVyVariant::kInt, [](const OdDbSpline* e) { return e->degree(); });
    add<OdDbSpline>(c, "Misc", "Closed", nullptr, CVyVariant::kCollection,
                    [](const OdDbSpline* e) { return yesNo(e->isClosed()); });
    // Both point properties read 0.0 on every spline, so their values say nothing about the
    // points; it is the GUID that marks them as whole points.
    add<OdDbSpline>(c, "Geometry", "Control point", T::kSplineControlPointGUID, CVyVariant::kDouble,
                    [](const OdDbSpline*) { return 0.0; });
    add<OdDbSpline>(c, "Geometry", "Fit point", T::kSplineFitPointGUID, CVyVariant::kDouble,
                    [](const OdDbSpline*) { return 0.0; });
  }
}

// The two text classes share names and groups such as Height in Text, though they are read by
// different methods: height for OdDbText, textHeight for OdDbMText. Width factor and obliquing are
// added for OdDbText only.
void addTexts(const OdDbEntity* entity, CVyPropertyCollection& c)
{
  if (dynamic_cast<const OdDbText*>(entity))
  {
    add<OdDbText>(c, "Text", "Contents", nullptr, CVyVariant::kString,
                  [](const OdDbText* e) { return CVyString(e->textString()); });
    add<OdDbText>(c, "Text", "Style", T::kTextStyleGUID, CVyVariant::kObjectId, [](const OdDbText* e) { return e->textStyle(); });
    add<OdDbText>(c, "Text", "Height", nullptr, CVyVariant::kDouble, [](const OdDbText* e) { return e->height(); });
    add<OdDbText>(c, "Text", "Rotation", T::kAngleGUID, CVyVariant::kDouble, [](const OdDbText* e) { return e->rotation(); });
    add<OdDbText>(c, "Text", "Width factor", nullptr, CVyVariant::kDouble,
                  [](const OdDbText* e) { return e->widthFactor(); });
    add<OdDbText>(c, "Text", "Obliquing", T::kAngleGUID, CVyVariant::kDouble, [](const OdDbText* e) { return e->oblique(); });
    addPoint<OdDbText>(c, "Position X", "Position Y", "Position Z", [](const OdDbText* e) { return e->position(); });
  }
  if (dynamic_cast<const OdDbMText*>(entity))
  {
    add<OdDbMText>(c, "Text", "Contents", nullptr, CVyVariant::kString, [](const OdDbMText* e) { return CVyString(e->text()); });
    add<OdDbMText>(c, "Text", "Style", T::kTextStyleGUID, CVyVariant::kObjectId, [](const OdDbMText* e) { return e->textStyle(); });
    add<OdDbMText>(c, "Text", "Height", nullptr, CVyVariant::kDouble, [](const OdDbMText* e) { return e->textHeight(); });
    add<OdDbMText>(c, "Text", "Rotation", T::kAngleGUID, CVyVariant::kDouble, [](const OdDbMText* e) { return e->rotation(); });
    addPoint<OdDbMText>(c, "Position X", "Position Y", "Position Z", [](const OdDbMText* e) { return e->location(); });
  }
}

// Opens the block record at each read, so a renamed block shows its new name at once; no record
// gives an empty text.
CVyString blockName(const OdDbBlockReference* reference)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(reference->blockTableRecord().openObject());
  return block ? CVyString(block->getName()) : CVyString();
}

void addOthers(const OdDbEntity* entity, CVyPropertyCollection& c)
{
  // A block array passes this test too and gets the same properties, although TypeName names it
  // apart.
  if (dynamic_cast<const OdDbBlockReference*>(entity))
  {
    add<OdDbBlockReference>(c, "Misc", "Name", nullptr, CVyVariant::kString, blockName);
    addPoint<OdDbBlockReference>(c, "Position X", "Position Y", "Position Z",
                                 [](const OdDbBlockReference* e) { return e->position(); });
    add<OdDbBlockReference>(c, "Misc", "Rotation", T::kAngleGUID, CVyVariant::kDouble,
                            [](const OdDbBlockReference* e) { return e->rotation(); });
    add<OdDbBlockReference>(c, "Misc", "Scale X", nullptr, CVyVariant::kDouble,
                            [](const OdDbBlockReference* e) { return e->scaleFactors().sx; });
    add<OdDbBlockReference>(c, "Misc", "Scale Y", nullptr, CVyVariant::kDouble,
                            [](const OdDbBlockReference* e) { return e->scaleFactors().sy; });
    add<OdDbBlockReference>(c, "Misc", "Scale Z", nullptr, CVyVariant::kDouble,
                            [](const OdDbBlockReference* e) { return e->scaleFactors().sz; });
  }
  if (dynamic_cast<const OdDbHatch*>(entity))
  {
    add<OdDbHatch>(c, "Pattern", "Pattern name", nullptr, CVyVariant::kString,
                   [](const OdDbHatch* e) { return CVyString(e->patternName()); });
    add<OdDbHatch>(c, "Pattern", "Pattern angle", T::kAngleGUID, CVyVariant::kDouble,
                   [](const OdDbHatch* e) { return e->patternAngle(); });
    add<OdDbHatch>(c, "Pattern", "Pattern scale", nullptr, CVyVariant::kDouble,
                   [](const OdDbHatch* e) { return e->patternScale(); });
    add<OdDbHatch>(c, "Pattern", "Background color", T::kHatchColorGUID, CVyVariant::kColor,
                   [](const OdDbHatch* e) { return e->backgroundColor(); });
    add<OdDbHatch>(c, "Geometry", "Elevation", nullptr, CVyVariant::kDouble, [](const OdDbHatch* e) { return e->elevation(); });
  }
  if (dynamic_cast<const OdDbDimension*>(entity))
  {
    add<OdDbDimension>(c, "Misc", "Dim style", T::kDimStyleGUID, CVyVariant::kObjectId,
                       [](const OdDbDimension* e) { return e->dimensionStyle(); });
    add<OdDbDimension>(c, "Text", "Measurement", nullptr, CVyVariant::kDouble,
                       [](const OdDbDimension* e) { return e->measurement(); });
    add<OdDbDimension>(c, "Text", "Text override", nullptr, CVyVariant::kString,
                       [](const OdDbDimension* e) { return CVyString(e->dimensionText()); });
  }
  if (dynamic_cast<const OdDbPoint*>(entity))
    addPoint<OdDbPoint>(c, "Position X", "Position Y", "Position Z", [](const OdDbPoint* e) { return e->position(); });
  if (dynamic_cast<const OdDbMline*>(entity))
  {
    // Unlike the text and dimension styles, this one goes out by name and without a GUID, so
    // IsStyle is false for it. The style record is opened at each read; without it the text is
    // empty.
    add<OdDbMline>(c, "Geometry", "RLineStyle", nullptr, CVyVariant::kString, [](const OdDbMline* e) {
      OdDbMlineStylePtr style = OdDbMlineStyle::cast(e->style().openObject());
      return style ? CVyString(style->name()) : CVyString();
    });
    add<OdDbMline>(c, "Geometry", "Scale", nullptr, CVyVariant::kDouble, [](const OdDbMline* e) { return e->scale(); });
  }
}
} // namespace

CVyString VyEntityTypeProperties::TypeName(const OdDbEntity* entity)
{
  if (!entity)
    return CVyString();
  // Plain references never reach the table, which has no entry for their class. A block array is
  // let through, because the table does name it.
  if (const auto* reference = dynamic_cast<const OdDbBlockReference*>(entity))
    if (!dynamic_cast<const OdDbMInsertBlock*>(entity))
      return referenceTypeName(reference);
  // The outer loop climbs from the entity's own class to its parents and each step searches the
  // whole table, so the nearest named class wins. An arc stops at Arc before its parent Circle is
  // tried, and a dimension class without an entry ends at Dimension.
  for (const OdRxClass* cls = entity->isA(); cls; cls = cls->myParent())
    for (const auto& entry : kTypeNames)
      if (entry.first() == cls)
      {
        CVyString name = typeText(entry.second);
        const auto* dimension = dynamic_cast<const OdDbDimension*>(entity);
        // The suffix is translated on its own and joined by a space, for example Aligned Dimension
        // (Dynamic).
        if (dimension && dimension->isConstraintDynamic())
          name = CVyString(name.toQString() + QLatin1Char(' ') + QCoreApplication::translate("property_types", "(Dynamic)"));
        return name;
      }
  return CVyString();
}

// Appends to what the collection already holds and does not look for duplicates. A null entity
// adds nothing, because each class test then fails.
void VyEntityTypeProperties::AddTypeProperties(const OdDbEntity* entity, CVyPropertyCollection& collection)
{
  // The three helpers called under a test do not check for their main class themselves; without
  // the test, other entities would get properties that read as empty values.
  if (dynamic_cast<const OdDbLine*>(entity))
    addLine(collection);
  if (dynamic_cast<const OdDbCircle*>(entity))
    addCircle(entity, collection);
  if (dynamic_cast<const OdDbEllipse*>(entity))
    addEllipse(collection);
  // The remaining helpers test the class inside. Calling addCurve after the shape helpers puts
  // Length and Area behind the center and radius of a circle.
  addPolylines(entity, collection);
  addCurve(entity, collection);
  addTexts(entity, collection);
  addOthers(entity, collection);
}
