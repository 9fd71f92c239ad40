/*
 * Tags a property with a GUID and sorts the tags into families, so that callers can ask about a
 * kind of value without knowing the single GUIDs. IsStyle and IsBackgroundColor both rest on Is,
 * which compares the stored text with the constants at the end. The two families do not overlap,
 * and the GUIDs for angles, coordinates and points belong to neither.
 */
#include "CVyPropertyType.h"

// A null guid is allowed and gives a type without a tag.
CVyPropertyType::CVyPropertyType(const char* guid, int valueType)
  : m_guid(guid ? CVyString(QString::fromLatin1(guid)) : CVyString()), m_valueType(valueType)
{
}

bool CVyPropertyType::Is(const char* guid) const
{
  // A type without a GUID matches nothing, and a null argument is turned away before the
  // comparison. The exact text is compared, so braces and upper-case digits count.
  return guid && !m_guid.isEmpty() && m_guid.toQString() == QLatin1String(guid);
}

bool CVyPropertyType::IsStyle() const
{
  // A new kind of style has to be listed here too; its constant alone leaves IsStyle false for it.
  for (const char* guid : {kLayerGUID, kLinetypeGUID, kPlotStyleGUID, kLineweightGUID, kHyperlinkGUID, kTransparencyGUID,
                           kDimStyleGUID, kTextStyleGUID, kMLeaderStyleGUID})
    if (Is(guid))
      return true;
  return false;
}

bool CVyPropertyType::IsBackgroundColor() const
{
  return Is(kBackgroundColorGUID) || Is(kBackgroundColorWithNoneGUID) || Is(kHatchColorGUID);
}

// These are pointers to literals, set before any constructor of a static object runs, so static
// code elsewhere can use them. Each string must stay distinct, or Is would take one kind for
// another.
const char* const CVyPropertyType::kLayerGUID = "{6A1E0001-5C1B-4F0A-9D10-000000000001}";
const char* const CVyPropertyType::kLinetypeGUID = "{6A1E0001-5C1B-4F0A-9D10-000000000002}";
const char* const CVyPropertyType::kPlotStyleGUID = "{6A1E0001-5C1B-4F0A-9D10-000000000003}";
const char* const CVyPropertyType::kLineweightGUID = "{6A1E0001-5C1B-4F0A-9D10-000000000004}";
const char* const CVyPropertyType::kHyperlinkGUID = "{6A1E0001-5C1B-4F0A-9D10-000000000005}";
const char* const CVyPropertyType::kTransparencyGUID = "{6A1E0001-5C1B-4F0A-9D10-000000000006}";
const char* const CVyPropertyType::kDimStyleGUID = "{6A1E0001-5C1B-4F0A-9D10-000000000007}";
const char* const CVyPropertyType::kTextStyleGUID = "{6A1E0001-5C1B-4F0A-9D10-000000000008}";
const char* const CVyPropertyType::kMLeaderStyleGUID = "{6A1E0001-5C1B-4F0A-9D10-000000000009}";
const char* const CVyPropertyType::kBackgroundColorGUID = "{6A1E0001-5C1B-4F0A-9D10-00000000000A}";
const char* const CVyPropertyType::kBackgroundColorWithNoneGUID = "{6A1E0001-5C1B-4F0A-9D10-00000000000B}";
const char* const CVyPropertyType::kHatchColorGUID = "{6A1E0001-5C1B-4F0A-9D10-00000000000C}";
const char* const CVyPropertyType::kAngleGUID = "{6A1E0001-5C1B-4F0A-9D10-00000000000D}";
const char* const CVyPropertyType::kOrientGUID = "{6A1E0001-5C1B-4F0A-9D10-00000000000E}";
const char* const CVyPropertyType::kCoordinateXGUID = "{6A1E0001-5C1B-4F0A-9D10-000000000010}";
const char* const CVyPropertyType::kCoordinateYGUID = "{6A1E0001-5C1B-4F0A-9D10-000000000011}";
const char* const CVyPropertyType::kCoordinateZGUID = "{6A1E0001-5C1B-4F0A-9D10-000000000012}";
// The tag of the whole point comes first, then those of its three coordinates; the spline groups
// below follow the same order.
const char* const CVyPropertyType::kVertexGUID = "{6A1E0001-5C1B-4F0A-9D10-000000000020}";
const char* const CVyPropertyType::kVertexXGUID = "{6A1E0001-5C1B-4F0A-9D10-000000000021}";
const char* const CVyPropertyType::kVertexYGUID = "{6A1E0001-5C1B-4F0A-9D10-000000000022}";
const char* const CVyPropertyType::kVertexZGUID = "{6A1E0001-5C1B-4F0A-9D10-000000000023}";
const char* const CVyPropertyType::kSplineControlPointGUID = "{6A1E0001-5C1B-4F0A-9D10-000000000030}";
const char* const CVyPropertyType::kSplineControlPointXGUID = "{6A1E0001-5C1B-4F0A-9D10-000000000031}";
const char* const CVyPropertyType::kSplineControlPointYGUID = "{6A1E0001-5C1B-4F0A-9D10-000000000032}";
const char* const CVyPropertyType::kSplineControlPointZGUID = "{6A1E0001-5C1B-4F0A-9D10-000000000033}";
const char* const CVyPropertyType::kSplineFitPointGUID = "{6A1E0001-5C1B-4F0A-9D10-000000000040}";
const char* const CVyPropertyType::kSplineFitPointXGUID = "{6A1E0001-5C1B-4F0A-9D10-000000000041}";
const char* const CVyPropertyType::kSplineFitPointYGUID = "{6A1E0001-5C1B-4F0A-9D10-000000000042}";
const char* const CVyPropertyType::kSplineFitPointZGUID = "{6A1E0001-5C1B-4F0A-9D10-000000000043}";
const char* const CVyPropertyType::kLineEditToolButtonGUID = "{6A1E0001-5C1B-4F0A-9D10-000000000050}";
