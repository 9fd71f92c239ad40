/*
 * Checks which entities pass a filter chain, a list of group codes and values that narrows a
 * selection. Each test fills the model space of a document of its own. The first builds every
 * chain twice, as result buffers and as allocator nodes, and demands the same verdict from both.
 * The others cover a type name that depends on extended data, and whether a set's select-all
 * agrees with a filter run over the whole space. Node chains belong to the test, which gives them
 * back to the allocator after the last check that uses them.
 */
#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVyFilterChain.h"
#include "CVyNodeAllocator.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "OdDbBlockReference.h"
#include "OdDbBlockTable.h"
#include "OdDbCircle.h"
#include "OdDbLayerTable.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "OdDbRegAppTable.h"
#include "OdDbRotatedDimension.h"
#include "OdDbText.h"
#include "OdResBuf.h"

#include <gtest/gtest.h>

#include <cstdarg>

// The filter chains of selections: how a chain of group codes reads and which entities pass.
namespace
{
// Declare it first in a test: locals die in reverse order, so smart pointers to its objects are
// released before the destructor closes the document. The close also runs when an assertion leaves
// the test early.
struct Drawing
{
  Drawing() : document(GetVySystemServices()->GetDocumentManager()->NewDocument()) {}
  ~Drawing() { GetVySystemServices()->GetDocumentManager()->CloseDocument(document); }
  OdDbDatabase* db() const { return document->GetDatabase(); }
  NodeAllocator* nodes() const { return document->GetNodeAllocator(); }

  // Applies the database's current defaults before adding the entity, so a layer, colour or
  // linetype scale set earlier would be overwritten; tests set those afterwards through write().
  OdDbObjectId append(OdDbEntity* entity)
  {
    OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    entity->setDatabaseDefaults(db(), true);
    return space->appendOdDbEntity(entity);
  }
  OdDbObjectId layer(const wchar_t* name)
  {
    OdDbSymbolTablePtr layers = db()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    return layers->add(layer);
  }

  CVyDocument* document;
};

// The cast result holds its own reference, so the entity stays open as long as the caller keeps
// the returned pointer.
OdDbEntityPtr open(OdDbObjectId id)
{
  return OdDbEntity::cast(id.openObject().get());
}

OdDbEntityPtr write(OdDbObjectId id)
{
  return OdDbEntity::cast(id.openObject(OdDb::kForWrite).get());
}
} // namespace

TEST(CVyFilterChain, ConditionsGroupsAndRelationsDecideWhichEntitiesPass)
{
  Drawing d;
  d.layer(L"Walls");
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(1, 2, 0));
  line->setEndPoint(OdGePoint3d(5, 2, 0));
  const OdDbObjectId lineId = d.append(line);
  write(lineId)->setLayer(L"Walls");
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(OdGePoint3d(10, 10, 0));
  circle->setRadius(3);
  const OdDbObjectId circleId = d.append(circle);
  write(circleId)->setColorIndex(1);
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  polyline->addVertexAt(0, OdGePoint2d(0, 0));
  polyline->addVertexAt(1, OdGePoint2d(1, 1));
  const OdDbObjectId polylineId = d.append(polyline);
  // Off 0.5 by 1e-12, so the case that asks for 0.5 passes only if reals are compared with a
  // tolerance.
  write(polylineId)->setLinetypeScale(0.5 + 1e-12);
  OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
  dimension->setXLine1Point(OdGePoint3d(0, 0, 0));
  dimension->setXLine2Point(OdGePoint3d(4, 0, 0));
  dimension->setDimLinePoint(OdGePoint3d(0, 2, 0));
  const OdDbObjectId dimensionId = d.append(dimension);

  using L = std::vector<OdDbObjectId>;
  struct Case
  {
    const char* name;
    std::vector<std::pair<int, QVariant>> chain;
    L passing;
  };
  const QVariant point1252 = QVariantList{1.0, 2.0, 0.0};
  // An empty chain passes everything; a malformed one, or one with an unknown code or relation,
  // passes nothing. In the point relations case the polyline has vertices at x 0 and x 1: only the
  // second exceeds 0.5, which is enough, and * leaves y unchecked. In the nested case the line is
  // on Walls and matches *LINE, so XOR is false and NOT lets it through; the polyline on layer 0
  // matches only *LINE, so XOR is true and it is refused.
  const std::vector<Case> cases = {
    {"empty", {}, {lineId, circleId, polylineId, dimensionId}},
    {"type", {{0, "LINE"}}, {lineId}},
    {"type wildcard", {{0, "*POLYLINE"}}, {polylineId}},
    {"type alternatives", {{0, "circle, line"}}, {lineId, circleId}},
    {"layer alternatives", {{8, "0,Walls"}}, {lineId, circleId, polylineId, dimensionId}},
    {"layer", {{8, "walls"}}, {lineId}},
    {"colour by layer", {{62, 256}}, {lineId, polylineId, dimensionId}},
    {"colour related", {{-4, ">"}, {62, 0}, {-4, "<"}, {62, 256}}, {circleId}},
    {"radius", {{-4, ">="}, {40, 3.0}}, {circleId}},
    {"scale within tolerance", {{48, 0.5}}, {polylineId}},
    {"point", {{10, point1252}}, {lineId}},
    {"point relations", {{-4, ">,*,="}, {10, QVariantList{0.5, 99.0, 0.0}}}, {lineId, circleId, polylineId}},
    {"class name", {{100, "OdDbCurve"}}, {lineId, circleId, polylineId}},
    {"dimension kind", {{100, "OdDbRotatedDimension"}}, {dimensionId}},
    {"or", {{-4, "<OR"}, {0, "LINE"}, {0, "CIRCLE"}, {-4, "OR>"}}, {lineId, circleId}},
    {"not", {{-4, "<not"}, {0, "LINE"}, {-4, "not>"}}, {circleId, polylineId, dimensionId}},
    {"nested not and xor",
     {{-4, "<NOT"}, {-4, "<XOR"}, {8, "Walls"}, {0, "*LINE"}, {-4, "XOR>"}, {-4, "NOT>"}},
     {lineId, circleId, dimensionId}},
    {"and of or", {{-4, "<AND"}, {-4, "<OR"}, {0, "LINE"}, {0, "CIRCLE"}, {-4, "OR>"}, {62, 1}, {-4, "AND>"}},
     {circleId}},
    {"missing code fails", {{40, 3.0}}, {circleId}},
    {"all but one by its handle",
     {{-4, "<NOT"}, {5, QString::fromWCharArray(circleId.getHandle().ascii().c_str())}, {-4, "NOT>"}},
     {lineId, polylineId, dimensionId}},
    {"unknown code", {{-77, 1}}, {}},
    {"unknown relation", {{-4, "~"}, {40, 3.0}}, {}},
    {"unclosed group", {{-4, "<OR"}, {0, "LINE"}}, {}},
    {"unopened group", {{0, "LINE"}, {-4, "OR>"}}, {}},
    {"not of two", {{-4, "<NOT"}, {0, "LINE"}, {0, "ARC"}, {-4, "NOT>"}}, {}},
    {"xor of one", {{-4, "<XOR"}, {0, "LINE"}, {-4, "XOR>"}}, {}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // The same chain as result buffers and as nodes of the document's allocator.
    OdResBufPtr head, tail;
    vyt_resbufW* nodes = nullptr;
    vyt_resbufW* last = nullptr;
    for (const auto& item : c.chain)
    {
      OdResBufPtr rb = OdResBuf::newRb(item.first);
      vyt_resbufW* node = d.nodes()->newNode(item.first);
      // Code -4 is forced to text because its value is an operator string; other codes take the
      // kind VyResbufKindOf gives.
      switch (item.first == -4 ? VyResbufKind::kText : VyResbufKindOf(item.first))
      {
      case VyResbufKind::kText:
        rb->setString(OdString(item.second.toString()));
        node->value.text = d.nodes()->newTextNode(0, OdString(item.second.toString()).c_str())->value.text;
        break;
      case VyResbufKind::kReal:
        rb->setDouble(item.second.toDouble());
        node->value.real = item.second.toDouble();
        break;
      case VyResbufKind::kPoint:
      {
        const QVariantList p = item.second.toList();
        rb->setPoint(p[0].toDouble(), p[1].toDouble(), p[2].toDouble());
        for (int i = 0; i < 3; ++i)
          node->value.point[i] = p[i].toDouble();
        break;
      }
      default:
        rb->setInt64(item.second.toInt());
        node->value.shortValue = static_cast<std::int16_t>(item.second.toInt());
        break;
      }
      // Both lists grow at the tail because order carries meaning: a relation applies to the
      // condition after it, and group markers pair by position.
      if (tail)
        tail->setNext(rb.get());
      else
        head = rb;
      tail = rb;
      (last ? last->next : nodes) = node;
      last = node;
    }
    // In the empty case both heads are still null here, and the filters must then pass every
    // entity.
    const CVyFilterChain fromResBuf = CVyFilterChain::FromResBuf(head.get());
    const CVyFilterChain fromNodes = CVyFilterChain::FromNodes(nodes);
    for (OdDbObjectId id : {lineId, circleId, polylineId, dimensionId})
    {
      const bool expected = std::find(c.passing.begin(), c.passing.end(), id) != c.passing.end();
      OdDbEntityPtr entity = open(id);
      EXPECT_EQ(fromResBuf.Passes(entity.get()), expected) << entity->isA()->name().toUtf8();
      EXPECT_EQ(fromNodes.Passes(entity.get()), expected) << entity->isA()->name().toUtf8();
    }
    d.nodes()->releaseChain(nodes);
  }
}

TEST(CVyFilterChain, ACloudIsABlockReferenceWithItsExtendedData)
{
  Drawing d;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(L"B");
  OdDbSymbolTablePtr blocks = d.db()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId blockId = blocks->add(block);
  // The application name has to be registered in the database before extended data may carry it.
  d.db()->registerApp(L"PE_CLOUD");
  std::vector<OdDbObjectId> refs;
  // refs[0] gets the extended data and refs[1] does not; both show the same block, so the extended
  // data alone tells them apart.
  for (bool cloud : {true, false})
  {
    OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
    ref->setBlockTableRecord(blockId);
    if (cloud)
    {
      OdResBufPtr xdata = OdResBuf::newRb(1001, OdString(L"PE_CLOUD"));
      xdata->setNext(OdResBuf::newRb(1070, OdInt32(1)));
      ref->setXData(xdata);
    }
    refs.push_back(d.append(ref));
  }
  // A 0 ends the argument list, so the type condition is written with code 5020 instead.
  vyt_resbufW* chain = d.nodes()->buildList(5020, L"CLOUD", 0);
  const CVyFilterChain clouds = CVyFilterChain::FromNodes(chain);
  EXPECT_TRUE(clouds.Passes(open(refs[0]).get()));
  EXPECT_FALSE(clouds.Passes(open(refs[1]).get()));
  d.nodes()->releaseChain(chain);
}

// Select-all through a chain finds what testing every entity of the space with the chain
// finds.
TEST(CVyFilterChain, SelectAllThroughAChainFindsWhatAScanOfEveryEntityFinds)
{
  Drawing d;
  d.layer(L"A");
  for (int i = 0; i < 60; ++i)
  {
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(OdGePoint3d(i, i % 7, 0));
    circle->setRadius(1 + i % 5);
    const OdDbObjectId id = d.append(circle);
    write(id)->setColorIndex(OdUInt16(1 + i % 3));
    if (i % 4 == 0)
      write(id)->setLayer(L"A");
  }
  const double center[3] = {20, 0, 0};
  // Reads as (radius above 3.5 or layer A) and colour not 2 and centre x at most 20. Circle 3 has
  // radius 4 and colour 1 and passes; circle 4 has radius 5 but colour 2 and fails; circle 20
  // passes through its layer, with colour 3 and x exactly on the limit.
  vyt_resbufW* chain = d.nodes()->buildList(-4, L"<OR", -4, L">", 40, 3.5, 8, L"a", -4, L"OR>", -4, L"!=", 62, 2,
                                            -4, L"<=,*,*", 10, center, 0);
  CVySelectionSet set;
  set.SetDocument(d.document);
  set.SetSelectionFlags(CVySelectionSet::kSelectAllFlags);
  set.SelectAll(chain);

  const CVyFilterChain filter = CVyFilterChain::FromNodes(chain);
  std::vector<OdDbObjectId> scanned;
  OdDbBlockTableRecordPtr space = d.db()->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
  {
    OdDbCirclePtr c = OdDbCircle::cast(it->entity().get());
    // Worked out from the circle's own properties, without the filter, so it is an independent
    // measure for both Passes and SelectAll.
    const bool expected =
      (c->radius() > 3.5 || c->layer() == L"A") && c->colorIndex() != 2 && c->center().x <= 20;
    EXPECT_EQ(filter.Passes(c.get()), expected);
    if (expected)
      scanned.push_back(it->objectId());
  }
  // Without this, two empty lists would satisfy the next comparison, which also requires the same
  // order.
  EXPECT_FALSE(scanned.empty());
  EXPECT_EQ(set.Ids(), scanned);

  // The drop of nine is one node for each code and value pair given to buildList, so a node left
  // behind shows up here.
  const int before = d.nodes()->liveNodes();
  d.nodes()->releaseChain(chain);
  EXPECT_EQ(d.nodes()->liveNodes(), before - 9);
}
