#pragma once
#include "OdDb.h"
#include "OdDbObjectId.h"
#include "OdRxObject.h"
#include "OdRxClass.h"
#include "OdString.h"

class OdResBuf;
typedef OdSmartPtr<OdResBuf> OdResBufPtr;

// One typed item of a list (XData, xrecords, system-variable values): a group code and its
// value; items chain through next(). The kind of value follows from the code as in DXF.
class OdResBuf : public OdRxObject
{
public:
  VYRX_DECLARE_MEMBERS(OdResBuf);
  enum ValueKind
  {
    kNone,
    kString,
    kInt,
    kDouble,
    kPoint,
    kObjectId,
    kHandle,
    kBinary
  };
  // Codes of values that are not DXF group codes.
  enum
  {
    kRtNone = 5000,
    kRtDouble = 5001,
    kRtPoint2d = 5002,
    kRtInt16 = 5003,
    kRtAngle = 5004,
    kRtString = 5005,
    kRtEntName = 5006,
    kRtPoint3d = 5009,
    kRtInt32 = 5010,
    kDxfXdAsciiString = 1000,
    kDxfRegAppName = 1001,
    kDxfXdControlString = 1002,
    kDxfXdLayerName = 1003,
    kDxfXdBinaryChunk = 1004,
    kDxfXdHandle = 1005,
    kDxfXdXCoord = 1010,
    kDxfXdWorldXCoord = 1011,
    kDxfXdWorldXDisp = 1012,
    kDxfXdWorldXDir = 1013,
    kDxfXdReal = 1040,
    kDxfXdDist = 1041,
    kDxfXdScale = 1042,
    kDxfXdInteger16 = 1070,
    kDxfXdInteger32 = 1071
  };

  static OdResBufPtr newRb(int restype = kRtNone);
  static OdResBufPtr newRb(int restype, const OdString& value);
  static OdResBufPtr newRb(int restype, double value);
  static OdResBufPtr newRb(int restype, OdInt32 value);
  static ValueKind kindOf(int restype);
  // Whether a file may give `text` to group code `code`: a finite number to numbers, a whole
  // number to integers, pairs of hexadecimal digits to binary data.
  static bool isValidText(int code, const OdString& text);

  int restype() const { return m_type; }
  void setRestype(int type) { m_type = type; }
  ValueKind kind() const { return kindOf(m_type); }

  OdString getString() const { return m_string; }
  void setString(const OdString& s) { m_string = s; }
  double getDouble() const { return m_d[0]; }
  void setDouble(double d) { m_d[0] = d; }
  OdInt16 getInt16() const { return OdInt16(m_int); }
  OdInt32 getInt32() const { return OdInt32(m_int); }
  OdInt64 getInt64() const { return m_int; }
  bool getBool() const { return m_int != 0; }
  void setInt16(OdInt16 v) { m_int = v; }
  void setInt32(OdInt32 v) { m_int = v; }
  void setInt64(OdInt64 v) { m_int = v; }
  void setBool(bool v) { m_int = v ? 1 : 0; }
  void getPoint(double& x, double& y, double& z) const { x = m_d[0]; y = m_d[1]; z = m_d[2]; }
  void setPoint(double x, double y, double z) { m_d[0] = x; m_d[1] = y; m_d[2] = z; }
  OdDbObjectId getObjectId(OdDbDatabase* db = nullptr) const { return m_id; }
  void setObjectId(OdDbObjectId id) { m_id = id; }
  OdDbHandle getHandle() const { return OdDbHandle(OdUInt64(m_int)); }
  void setHandle(OdDbHandle h) { m_int = OdInt64(h.value()); }

  OdResBufPtr next() const { return m_next; }
  void setNext(OdResBuf* next) { m_next = next; }
  // The last item of the chain that starts here.
  OdResBufPtr last() const;
  // Appends `item` after the last item of this chain and gives it.
  OdResBufPtr insert(OdResBuf* item);
  // A deep copy of the chain that starts here.
  OdResBufPtr copyChain() const;
  bool isEqualTo(const OdResBuf& other) const;

private:
  int m_type = kRtNone;
  OdInt64 m_int = 0;
  double m_d[3] = {0, 0, 0};
  OdString m_string;
  OdDbObjectId m_id;
  OdResBufPtr m_next;
};
