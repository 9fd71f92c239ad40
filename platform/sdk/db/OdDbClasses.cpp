/*
 * Registers the database's object classes one after another, through each class's rxInit, after a
 * first call that sets up the system variable dictionary. The OdDbDatabase constructor runs it
 * behind a function-local static, so it happens once per process, before the first database
 * creates a table or record with createObject. In the list a base stands before what derives from
 * it, as OdDbEntity, OdDbCurve and OdDbCircle show, and a new class belongs after its base. The
 * function takes no arguments and returns nothing, so a caller gets no report of what was
 * registered.
 */
#include "OdDbSysVarDictionary.h"
#include "OdDbViewport.h"
#include "OdDbArc.h"
#include "OdDbBlockTable.h"
#include "OdDbDatabase.h"
#include "OdDbDictionary.h"
#include "OdDbMaterial.h"
#include "OdDbTable.h"
#include "OdDbLayerTable.h"
#include "OdDbLayout.h"
#include "OdDbPlotSettings.h"
#include "OdDbLine.h"
#include "OdDbLinetypeTable.h"
#include "OdDbOtherTables.h"
#include "OdDbEllipse.h"
#include "OdDbGroup.h"
#include "OdDbFace.h"
#include "OdDbSolid.h"
#include "OdDbText.h"
#include "OdDbMText.h"
#include "OdDbAlignedDimension.h"
#include "OdDbGenericDimension.h"
#include "OdDbOrdinateDimension.h"
#include "OdDbRotatedDimension.h"
#include "OdDbHatch.h"
#include "OdDbAttribute.h"
#include "OdDbAttributeDefinition.h"
#include "OdDbMInsertBlock.h"
#include "OdDbSequenceEnd.h"
#include "OdDbTrace.h"
#include "OdDbPoint.h"
#include "OdDbPolyline.h"
#include "OdDbRasterImage.h"
#include "OdDbRasterImageDef.h"
#include "OdDbScale.h"
#include "OdDbRay.h"
#include "OdDbRegAppTable.h"
#include "OdDbSpline.h"
#include "OdDbFaceRecord.h"
#include "OdDbPolyFaceMesh.h"
#include "OdDbPolyFaceMeshVertex.h"
#include "OdDbPolygonMesh.h"
#include "OdDbPolygonMeshVertex.h"
#include "OdDbPointVertex.h"
#include "OdDbShape.h"
#include "OdDbWipeout.h"
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDb3dPolyline.h"
#include "OdDb3dPolylineVertex.h"
#include "OdDbSequenceEnd.h"
#include "OdDbTextStyleTable.h"
#include "OdDbXrecord.h"
#include "OdDbSortentsTable.h"
#include "OdDbMline.h"
#include "OdDbMlineStyle.h"
#include "OdDbMLeaderStyle.h"
#include "OdDbTableStyle.h"
#include "OdDbProxyEntity.h"
#include "OdDbProxyObject.h"

// Every class of the database that a file can name; new classes add themselves here.
void odDbInitClasses()
{
  // Called for its effect, since the result is dropped; it runs ahead of the first rxInit.
  odDbSysVarDictionary();
  // The root comes first, then the entity and curve bases, because the classes below build on
  // them.
  OdDbObject::rxInit();
  OdDbEntity::rxInit();
  OdDbCurve::rxInit();
  OdDbLine::rxInit();
  OdDbCircle::rxInit();
  // An arc is also a circle to dynamic_cast, as OdDbCurveGeometry::of relies on, so it follows
  // OdDbCircle.
  OdDbArc::rxInit();
  OdDbPoint::rxInit();
  OdDbRay::rxInit();
  OdDbMline::rxInit();
  OdDbXline::rxInit();
  OdDbPolyline::rxInit();
  OdDbEllipse::rxInit();
  OdDbQuadEntity::rxInit();
  OdDbPlanarQuad::rxInit();
  OdDbSolid::rxInit();
  OdDbTrace::rxInit();
  OdDbFace::rxInit();
  OdDbText::rxInit();
  OdDbMText::rxInit();
  OdDbSequenceEnd::rxInit();
  OdDbAttributeDefinition::rxInit();
  OdDbAttribute::rxInit();
  OdDbBlockReference::rxInit();
  OdDbMInsertBlock::rxInit();
  OdDbHatch::rxInit();
  OdDbDimension::rxInit();
  OdDbAlignedDimension::rxInit();
  OdDbRotatedDimension::rxInit();
  OdDbOrdinateDimension::rxInit();
  OdDbGenericDimension::rxInit();
  OdDbSpline::rxInit();
  OdDbShape::rxInit();
  OdDbWipeout::rxInit();
  OdDbWipeoutVariables::rxInit();
  OdDbVertex::rxInit();
  OdDb2dVertex::rxInit();
  OdDbPointVertex::rxInit();
  OdDb3dPolylineVertex::rxInit();
  OdDb2dPolyline::rxInit();
  OdDb3dPolyline::rxInit();
  OdDbPolygonMeshVertex::rxInit();
  OdDbPolyFaceMeshVertex::rxInit();
  OdDbFaceRecord::rxInit();
  OdDbPolygonMesh::rxInit();
  OdDbPolyFaceMesh::rxInit();
  OdDbRasterImage::rxInit();
  OdDbRasterImageDef::rxInit();
  OdDbScale::rxInit();
  // The non-graphical objects start about here. OdDbDatabase::buildDefault creates dictionaries,
  // materials, multiline styles and layouts, so these lines must have run before a default drawing
  // is built.
  OdDbDictionary::rxInit();
  OdDbXrecord::rxInit();
  OdDbGroup::rxInit();
  OdDbSortentsTable::rxInit();
  OdDbMlineStyle::rxInit();
  OdDbMLeaderStyle::rxInit();
  OdDbTableStyle::rxInit();
  OdDbMaterial::rxInit();
  OdDbPlaceHolder::rxInit();
  OdDbTable::rxInit();
  OdDbPlotSettings::rxInit();
  OdDbLayout::rxInit();
  // The two symbol table bases precede the concrete tables, which then come in pairs of table and
  // record. The nine tables that buildDefault adds are among them.
  OdDbSymbolTable::rxInit();
  OdDbSymbolTableRecord::rxInit();
  OdDbBlockTable::rxInit();
  OdDbBlockTableRecord::rxInit();
  OdDbLayerTable::rxInit();
  OdDbLayerTableRecord::rxInit();
  OdDbLinetypeTable::rxInit();
  OdDbLinetypeTableRecord::rxInit();
  OdDbTextStyleTable::rxInit();
  OdDbTextStyleTableRecord::rxInit();
  OdDbRegAppTable::rxInit();
  OdDbRegAppTableRecord::rxInit();
  OdDbUCSTable::rxInit();
  OdDbUCSTableRecord::rxInit();
  OdDbViewTable::rxInit();
  OdDbViewTableRecord::rxInit();
  OdDbViewportTable::rxInit();
  OdDbViewportTableRecord::rxInit();
  OdDbDimStyleTable::rxInit();
  OdDbDimStyleTableRecord::rxInit();
  OdDbProxyEntity::rxInit();
  OdDbProxyObject::rxInit();
  OdDbViewport::rxInit();
}
