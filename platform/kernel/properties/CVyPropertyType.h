#pragma once
#include "CVyString.h"

// What kind of value a property holds: a GUID that tells the dialogs which editor and which
// comparisons suit it (empty for a plain number, text or list), and the declared value type
// (a CVyVariant::Type; 0 when the property's current value says it).
class CVyPropertyType
{
public:
  CVyPropertyType() = default;
  CVyPropertyType(const char* guid, int valueType);

  const CVyString& GetGUID() const { return m_guid; }
  int GetValueType() const { return m_valueType; }
  bool Is(const char* guid) const;
  // A style or a name of the drawing: layer, linestyle, print style, lineweight, hyperlink,
  // transparency, dimension, text or multileader style.
  bool IsStyle() const;
  // A background colour (with or without None) or a hatch's background colour.
  bool IsBackgroundColor() const;

  static const char* const kLayerGUID;
  static const char* const kLinetypeGUID;
  static const char* const kPlotStyleGUID;
  static const char* const kLineweightGUID;
  static const char* const kHyperlinkGUID;
  static const char* const kTransparencyGUID;
  static const char* const kDimStyleGUID;
  static const char* const kTextStyleGUID;
  static const char* const kMLeaderStyleGUID;
  static const char* const kBackgroundColorGUID;
  static const char* const kBackgroundColorWithNoneGUID;
  static const char* const kHatchColorGUID;
  static const char* const kAngleGUID;
  static const char* const kOrientGUID;
  static const char* const kCoordinateXGUID;
  static const char* const kCoordinateYGUID;
  static const char* const kCoordinateZGUID;
  // Whole points and their coordinates, shown per vertex in the properties palette.
  static const char* const kVertexGUID;
  static const char* const kVertexXGUID;
  static const char* const kVertexYGUID;
  static const char* const kVertexZGUID;
  static const char* const kSplineControlPointGUID;
  static const char* const kSplineControlPointXGUID;
  static const char* const kSplineControlPointYGUID;
  static const char* const kSplineControlPointZGUID;
  static const char* const kSplineFitPointGUID;
  static const char* const kSplineFitPointXGUID;
  static const char* const kSplineFitPointYGUID;
  static const char* const kSplineFitPointZGUID;
  static const char* const kLineEditToolButtonGUID;

private:
  CVyString m_guid;
  int m_valueType = 0;
};
