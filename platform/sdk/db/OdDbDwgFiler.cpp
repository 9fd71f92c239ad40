#include "OdDbDwgFiler.h"

#include "OdDbFiler.h"
#include "OdDbObject.h"
#include "OdError.h"

namespace
{
// Hands an object's field output to a typed filer: each value by the kind its group code
// stands for, each reference by its kind.
class DwgOutAdapter : public OdDbDxfFiler
{
public:
  explicit DwgOutAdapter(OdDbDwgFiler* target) : m_target(target) {}
  // Ids stay ids, as in memory; a file would spell some references as names.
  FilerType filerType() const override { return kCopyFiler; }
  OdDbDatabase* database() const override { return m_target->database(); }

  void wrString(int, const OdString& value) override { m_target->wrString(value); }
  void wrInt(int code, OdInt64 value) override
  {
    if (code >= 290 && code <= 299)
      m_target->wrBool(value != 0);
    else if (code >= 280 && code <= 289)
      m_target->wrInt8(OdInt8(value));
    else if (code >= 160 && code <= 169)
      m_target->wrInt64(value);
    else if ((code >= 60 && code <= 79) || (code >= 170 && code <= 179) || (code >= 270 && code <= 279) ||
             (code >= 370 && code <= 389) || (code >= 400 && code <= 409) || (code >= 1060 && code <= 1070))
      m_target->wrInt16(OdInt16(value));
    else
      m_target->wrInt32(OdInt32(value));
  }
  void wrDouble(int, double value) override { m_target->wrDouble(value); }
  void wrHandle(int, OdDbHandle handle) override { m_target->wrDbHandle(handle); }
  void wrObjectId(int code, OdDbObjectId id) override
  {
    if ((code >= 340 && code <= 349) || (code >= 390 && code <= 399))
      m_target->wrHardPointerId(id);
    else if (code >= 350 && code <= 359)
      m_target->wrSoftOwnershipId(id);
    else if (code >= 360 && code <= 369)
      m_target->wrHardOwnershipId(id);
    else
      m_target->wrSoftPointerId(id);
  }

  // Only written into: there is nothing to read.
  bool atSubclassData(const wchar_t*) override { return false; }
  bool atEOF() override { return true; }
  int nextItem() override { throw OdError(eNotApplicable); }
  void pushBackItem() override {}
  int currentCode() const override { return -1; }
  OdString rdString() override { throw OdError(eNotApplicable); }
  OdInt64 rdInt() override { throw OdError(eNotApplicable); }
  double rdDouble() override { throw OdError(eNotApplicable); }
  OdDbObjectId rdObjectId() override { throw OdError(eNotApplicable); }

private:
  OdDbDwgFiler* m_target;
};
} // namespace

void OdDbObject::dwgOut(OdDbDwgFiler* filer) const
{
  assertReadEnabled();
  DwgOutAdapter adapter(filer);
  dxfOutFields(&adapter);
}
