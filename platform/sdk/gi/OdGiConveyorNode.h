#pragma once
#include "OdGiConveyorGeometry.h"
#include "OdRxObject.h"

#include <algorithm>
#include <vector>

class OdGiConveyorContext;

// Where a conveyor node sends its primitives.
class OdGiConveyorOutput
{
public:
  virtual ~OdGiConveyorOutput() = default;
  virtual void setDestGeometry(OdGiConveyorGeometry& destGeometry) = 0;
  virtual OdGiConveyorGeometry& destGeometry() const = 0;
};

// What a conveyor node takes its primitives from: the outputs of the nodes before it.
class OdGiConveyorInput
{
public:
  virtual ~OdGiConveyorInput() = default;
  virtual void addSourceNode(OdGiConveyorOutput& sourceNode) = 0;
  virtual void removeSourceNode(OdGiConveyorOutput& sourceNode) = 0;
};

// One stage of a drawing conveyor.
class OdGiConveyorNode : public OdRxObject
{
public:
  virtual OdGiConveyorInput& input() = 0;
  virtual OdGiConveyorOutput& output() = 0;
};

// A node with its list of sources and its destination (the void geometry until one is set).
// T may give a geometry of its own by hiding optionalGeometry(): its sources then send to it;
// otherwise they send straight on to the destination.
template <class T, class Base = OdGiConveyorNode>
class OdGiConveyorNodeImpl : public Base, public OdGiConveyorInput, public OdGiConveyorOutput
{
public:
  OdGiConveyorInput& input() override { return *this; }
  OdGiConveyorOutput& output() override { return *this; }

  void addSourceNode(OdGiConveyorOutput& sourceNode) override
  {
    m_sources.push_back(&sourceNode);
    sourceNode.setDestGeometry(receiver());
  }
  void removeSourceNode(OdGiConveyorOutput& sourceNode) override
  {
    auto found = std::find(m_sources.begin(), m_sources.end(), &sourceNode);
    if (found == m_sources.end())
      return;
    m_sources.erase(found);
    sourceNode.setDestGeometry(OdGiEmptyGeometry::kVoid());
  }
  void setDestGeometry(OdGiConveyorGeometry& destGeometry) override
  {
    m_pDestGeom = &destGeometry;
    for (OdGiConveyorOutput* source : m_sources)
      source->setDestGeometry(receiver());
  }
  OdGiConveyorGeometry& destGeometry() const override { return *m_pDestGeom; }
  void setDestGeometryNoUpdate(OdGiConveyorGeometry& destGeometry) { m_pDestGeom = &destGeometry; }
  virtual void setDrawContext(OdGiConveyorContext* drawContext) { m_pDrawCtx = drawContext; }

protected:
  OdGiConveyorGeometry* optionalGeometry() { return nullptr; }

  std::vector<OdGiConveyorOutput*> m_sources;
  OdGiConveyorGeometry* m_pDestGeom = &OdGiEmptyGeometry::kVoid();
  OdGiConveyorContext* m_pDrawCtx = nullptr;

private:
  OdGiConveyorGeometry& receiver()
  {
    OdGiConveyorGeometry* own = static_cast<T*>(this)->optionalGeometry();
    return own ? *own : *m_pDestGeom;
  }
};
