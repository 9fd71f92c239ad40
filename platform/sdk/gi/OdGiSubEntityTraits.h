#pragma once
#include "OdGi.h"

// Colours are kept as an entity colour value: the colour method in the high byte, then the
// palette index or the RGB value (the encoding of OdCmColor::color()).
namespace OdGiColor
{
const std::uint32_t kMethodByLayer = 0xC0;
const std::uint32_t kMethodByBlock = 0xC1;
const std::uint32_t kMethodByColor = 0xC2;
const std::uint32_t kMethodByACI = 0xC3;

// 0 by block, 1..255 palette, 256 by layer.
std::uint32_t fromIndex(std::uint16_t index);
std::uint32_t fromRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
inline std::uint32_t method(std::uint32_t value) { return value >> 24; }
} // namespace OdGiColor

// The traits a drawable sets before it draws.
class OdGiDrawableTraits
{
public:
  virtual ~OdGiDrawableTraits() = default;
};

// The properties of the primitives drawn next: colour, layer, linetype, lineweight, fill.
// Lineweights are in hundredths of a millimetre, -1 by layer, -2 by block, -3 the default (the
// values of OdDb::LineWeight).
class OdGiSubEntityTraits : public OdGiDrawableTraits
{
public:
  virtual void setColor(std::uint16_t colorIndex) = 0;
  virtual void setTrueColor(std::uint32_t entityColor) = 0;
  virtual void setLayer(OdDbStub* layerId) = 0;
  virtual void setLineType(OdDbStub* lineTypeId) = 0;
  virtual void setLineWeight(int lineWeight) = 0;
  virtual void setLineTypeScale(double scale) = 0;
  virtual void setThickness(double thickness) = 0;
  virtual void setFillType(OdGiFillType fillType) = 0;
  virtual void setSelectionMarker(OdGsMarker marker) = 0;

  virtual std::uint16_t color() const = 0;
  virtual std::uint32_t trueColor() const = 0;
  virtual OdDbStub* layer() const = 0;
  virtual OdDbStub* lineType() const = 0;
  virtual int lineWeight() const = 0;
  virtual double lineTypeScale() const = 0;
  virtual double thickness() const = 0;
  virtual OdGiFillType fillType() const = 0;
  virtual OdGsMarker selectionMarker() const = 0;
};
