#pragma once
#include "OdGeExtents3d.h"

#include <QColor>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class CVyView;
class OdGiDrawable;
class QPainter;
struct OdDbStub;
struct OdGiRecordedPrimitive;

// How the traits that defer to a layer, a linetype or the drawing are turned into what the
// screen shows. Without a resolver a layer gives colour 7 and the default lineweight, and
// every linetype is continuous.
struct CVyDisplayTraits
{
  QColor background = QColor(33, 40, 48);
  // An entity colour value (OdGiColor encoding) for the layer.
  std::function<std::uint32_t(OdDbStub* layer)> layerColor;
  // The layer's lineweight in hundredths of a millimetre; negative for the default.
  std::function<int(OdDbStub* layer)> layerLineWeight;
  // Dash lengths in drawing units: positive a dash, negative a gap, 0 a dot. Empty for a
  // continuous line. The layer is given for linetypes by layer.
  std::function<std::vector<double>(OdDbStub* lineType, OdDbStub* layer)> lineTypePattern;
  double lineTypeScale = 1.0; // the drawing's global linetype scale
  bool showLineWeights = true;
  // How far every colour goes towards the background, in percent (the drawing around an
  // in-place edit).
  int fade = 0;
};

// What a view shows, kept in a form that repaints fast: every primitive of a drawing pass in
// plan coordinates with its resolved colour, pen and box. Painting culls by box and draws runs
// of one style together.
class CVyViewScene
{
public:
  CVyViewScene();
  ~CVyViewScene();

  void Clear();
  // Adds the primitives with their traits resolved now.
  void Append(const std::vector<OdGiRecordedPrimitive>& primitives, const CVyDisplayTraits& traits);
  std::size_t Size() const { return m_items.size(); }
  bool IsEmpty() const { return m_items.empty(); }
  // The box of all finite primitives; invalid when there are none.
  const OdGeExtents3d& Extents() const { return m_extents; }
  // The drawables that have a primitive crossing or inside the box (window false) or wholly
  // inside it (window true), each once, in drawing order.
  std::vector<const OdGiDrawable*> DrawablesIn(const OdGeExtents3d& box, bool window) const;

  void Paint(QPainter& painter, const CVyView& view, bool antialias = true) const;
  // Everything painted in this colour, two pixels wider (the highlight of what is selected);
  // an invalid colour paints the styles' own.
  void SetColorOverride(const QColor& color) { m_colorOverride = color; }

private:
  enum Kind : std::uint8_t
  {
    kLines,
    kClosed,
    kFilled,
    kArc,
    kText,
    kXline,
    kRay
  };
  struct Item
  {
    Kind kind;
    std::uint32_t style;
    std::uint32_t first; // into m_coords
    std::uint32_t count; // coordinate count
    float box[4];        // min x, min y, max x, max y
    const OdGiDrawable* drawable;
  };
  struct Style
  {
    QColor color;
    double weightPixels = 0.0;
    std::vector<double> pattern;
    bool operator==(const Style& other) const
    {
      return color == other.color && weightPixels == other.weightPixels && pattern == other.pattern;
    }
  };
  struct PaintState;

  std::uint32_t StyleOf(const OdGiRecordedPrimitive& primitive, const CVyDisplayTraits& traits);
  void AddPoints(Kind kind, std::uint32_t style, const std::vector<OdGePoint3d>& points,
                 const OdGiDrawable* drawable);
  void AddPrimitive(const OdGiRecordedPrimitive& primitive, std::uint32_t style);
  void PaintItem(PaintState& state, const Item& item) const;

  std::vector<Item> m_items;
  std::vector<double> m_coords;
  std::vector<Style> m_styles;
  // Text as shown: the characters, the font family (empty for the default) and the shape.
  struct Text
  {
    QString text;
    QString family;
    double widthFactor;
    double oblique;
  };
  std::vector<Text> m_texts;
  OdGeExtents3d m_extents;
  QColor m_colorOverride;
};
