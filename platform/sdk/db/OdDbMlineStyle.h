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
  void setFilled(bool on) { setFlag(kFillOn, on); }
  bool showMiters() const { return (flags() & kShowMiters) != 0; }
  void setShowMiters(bool on) { setFlag(kShowMiters, on); }
  bool startSquareCap() const { return (flags() & kStartSquareCap) != 0; }
  void setStartSquareCap(bool on) { setFlag(kStartSquareCap, on); }
  bool startInnerArcs() const { return (flags() & kStartInnerArcs) != 0; }
  void setStartInnerArcs(bool on) { setFlag(kStartInnerArcs, on); }
  bool startRoundCap() const { return (flags() & kStartRoundCap) != 0; }
  void setStartRoundCap(bool on) { setFlag(kStartRoundCap, on); }
  bool endSquareCap() const { return (flags() & kEndSquareCap) != 0; }
  void setEndSquareCap(bool on) { setFlag(kEndSquareCap, on); }
  bool endInnerArcs() const { return (flags() & kEndInnerArcs) != 0; }
  void setEndInnerArcs(bool on) { setFlag(kEndInnerArcs, on); }
  bool endRoundCap() const { return (flags() & kEndRoundCap) != 0; }
  void setEndRoundCap(bool on) { setFlag(kEndRoundCap, on); }
  OdCmColor fillColor() const;
  void setFillColor(const OdCmColor& color);
  // In radians, measured from the line.
  double startAngle() const;
  void setStartAngle(double angle);
  double endAngle() const;
  void setEndAngle(double angle);

  // The most elements a style holds; addElement refuses more with eOutOfRange.
  static const int kMaxElements = 127;

  int numElements() const;
  // The index of the new element, kept sorted by falling offset.
  int addElement(double offset, const OdCmColor& color, OdDbObjectId linetype, bool checkIfReferenced = true);
  void removeElementAt(int index);
  void getElementAt(int index, double& offset, OdCmColor& color, OdDbObjectId& linetype) const;
  void setElement(int index, double offset, const OdCmColor& color, OdDbObjectId linetype);

  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

private:
  void setFlag(OdUInt16 bit, bool on) { setFlags(OdUInt16(on ? flags() | bit : flags() & ~bit)); }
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
// dictionary: the one of that name (without case) or, for "*", all. A style the drawing has
// already is kept, or with duplicateMode 2 takes the file's definition (it keeps its id).
// An element's linestyle the drawing lacks becomes by layer.
void odDbLoadMlineStyleFile(OdDbDatabase* db, const OdString& name, OdStreamBuf* file, int duplicateMode = 0);
// Writes every multiline style of the drawing to the file, in the form the loader reads.
void odDbSaveMlineStyleFile(OdDbDatabase* db, OdStreamBuf* file);
