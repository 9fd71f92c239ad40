#pragma once
#include "OdGiConveyorNode.h"
#include "OdGiWorldDraw.h"

#include <cstdint>
#include <memory>

class OdGiContext;
class OdGiDrawable;
class OdGiRecordingDraw;

// The start of a drawing conveyor: draws a drawable as a drawing pass does (its traits, the
// drawables it draws inside, their model transforms) and hands every primitive, in world
// coordinates and in the order drawn, to the geometry its output leads to.
class OdGiBaseVectorizer : public OdGiWorldDraw
{
public:
  OdGiBaseVectorizer();
  ~OdGiBaseVectorizer() override;
  OdGiBaseVectorizer(const OdGiBaseVectorizer&) = delete;
  OdGiBaseVectorizer& operator=(const OdGiBaseVectorizer&) = delete;

  OdGiConveyorOutput& output();
  void setContext(OdGiContext* context) { m_context = context; }
  OdGiContext* giContext() const { return m_context; }
  // Flag bits of the vectorizer, kept for those that set them.
  std::uint32_t flags() const { return m_flags; }
  void setFlags(std::uint32_t flags) { m_flags = flags; }

  virtual void draw(const OdGiDrawable* drawable);
  virtual const OdGiSubEntityTraits& effectiveTraits() const;

  OdGiWorldGeometry& geometry() const override;
  OdGiSubEntityTraits& subEntityTraits() const override;

private:
  class Output;
  std::unique_ptr<Output> m_output;
  std::unique_ptr<OdGiRecordingDraw> m_recording;
  OdGiContext* m_context = nullptr;
  std::uint32_t m_flags = 0;
};
