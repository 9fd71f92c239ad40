#pragma once
#include "OdGeArrays.h"
#include "OdRxObject.h"
#include "OdRxClass.h"
#include "OdString.h"

#include <cstdint>
#include <map>
#include <vector>

class QByteArray;

// A shape file, compiled (.shx) or as source text (.shp): numbered shapes, each with a name
// and a definition of pen moves, lines and arcs, in the units of the file.
class OdShxFont : public OdRxObject
{
public:
  VYRX_DECLARE_MEMBERS(OdShxFont);

  // False (and nothing kept) when the file cannot be read or is no shape file.
  bool load(const OdString& path);
  // A font read once per path and kept; null when it cannot be read.
  static OdSmartPtr<OdShxFont> loadCached(const OdString& path);
  // Takes the definitions from source text.
  bool loadSource(const QByteArray& text);
  bool loadCompiled(const QByteArray& data);

  void getAvailableChars(std::vector<std::uint16_t>& codes) const;
  OdString getShapeName(std::uint16_t code) const;
  // The number of the shape of that name, case ignored.
  bool findShape(const OdString& name, std::uint16_t& code) const;
  // The height above the base line that a text font gives in its shape 0; 0 for shape files.
  double above() const { return m_above; }
  // The shape as strokes in file units, from its start point at the origin; false when there
  // is no such shape. Arcs come as short chords.
  bool getStrokes(std::uint16_t code, std::vector<OdGePoint2dArray>& strokes) const;

private:
  struct Shape
  {
    OdString name;
    std::vector<std::uint8_t> bytes;
  };
  void run(std::uint16_t code, OdGePoint2d& pen, double& scale, std::vector<OdGePoint2dArray>& strokes, int depth) const;

  std::map<std::uint16_t, Shape> m_shapes;
  double m_above = 0;
};
typedef OdSmartPtr<OdShxFont> OdShxFontPtr;
