#pragma once
#include "OdCmColor.h"
#include "OdDbObject.h"

#include <vector>

// A multiline style, kept in the drawing's ACAD_MLINESTYLE dictionary: the parallel elements
// of a multiline (offset, colour, linestyle), the fill, the caps and the angles at the ends.
class OdDbMlineStyle : public OdDbObject
{
public:
  VYRX_DECLARE_MEMBERS(OdDbMlineStyle);

  // Bits of the flags.
  enum
  {
    kFillOn = 1,
    kShowMiters = 2,
    kStartSquareCap = 16,
    kStartInnerArcs = 32,
    kStartRoundCap = 64,
    kEndSquareCap = 256,
    kEndInnerArcs = 512,
    kEndRoundCap = 1024
  };

  // Two elements at 0.5 and -0.5, by layer; angles of 90 degrees; no fill, no caps.
  void initMlineStyle();

  OdString name() const;
  void setName(const OdString& name);
  OdString description() const;
  void setDescription(const OdString& text);
  OdUInt16 flags() const;
  void setFlags(OdUInt16 flags);
  bool filled() const { return (flags() & kFillOn) != 0; }
  OdCmColor fillColor() const;
  void setFillColor(const OdCmColor& color);
  // In radians, measured from the line.
  double startAngle() const;
  void setStartAngle(double angle);
  double endAngle() const;
  void setEndAngle(double angle);

  int numElements() const;
  // The index of the new element, kept sorted by falling offset.
  int addElement(double offset, const OdCmColor& color, OdDbObjectId linetype, bool checkIfReferenced = true);
  void removeElementAt(int index);
  void getElementAt(int index, double& offset, OdCmColor& color, OdDbObjectId& linetype) const;
  void setElement(int index, double offset, const OdCmColor& color, OdDbObjectId linetype);

  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

private:
  struct Element
  {
    double offset = 0;
    OdCmColor color;
    OdDbObjectId linetype;
    OdString linetypeName; // as read, until the drawing's linestyles are known
  };
  const Element& element(int index) const;
  OdDbObjectId linetypeOf(const Element& e) const;

  OdString m_name;
  OdString m_description;
  OdUInt16 m_flags = 0;
  OdCmColor m_fill;
  double m_startAngle = 1.5707963267948966;
  double m_endAngle = 1.5707963267948966;
  std::vector<Element> m_elements;
};
typedef OdSmartPtr<OdDbMlineStyle> OdDbMlineStylePtr;

class OdStreamBuf;
// Adds the styles of a multiline style file (.mln) to the drawing's multiline style
// dictionary: the one of that name (without case) or, for "*", all; a style the drawing has
// already is kept. An element's linestyle the drawing lacks becomes by layer.
void odDbLoadMlineStyleFile(OdDbDatabase* db, const OdString& name, OdStreamBuf* file, int duplicateLinetypes = 0);
