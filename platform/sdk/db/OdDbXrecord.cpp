/*
 * Keeps a chain of typed items and carries it between the application and the filers. The chain is
 * copied on the way in and on the way out, so a caller's chain and the stored one are separate.
 * Each item's group code decides how it is read, and its kind decides how it is written.
 */
#include "OdDbXrecord.h"
#include "OdDbFiler.h"
#include "OdGePoint3d.h"

#include <QCoreApplication>

VYRX_DEFINE_MEMBERS2(OdDbXrecord, OdDbObject, L"XRECORD", L"");

OdResBufPtr OdDbXrecord::rbChain() const
{
  assertReadEnabled();
  return m_items ? m_items->copyChain() : OdResBufPtr();
}

OdResult OdDbXrecord::setFromRbChain(const OdResBuf* chain)
{
  assertWriteEnabled();
  // The whole chain is checked before m_items is replaced, so a refused chain leaves the old
  // items. A null chain passes and empties the record.
  for (const OdResBuf* p = chain; p; p = p->next().get())
    if (p->restype() < 0 || p->restype() == 0 || p->restype() == 5 || p->restype() == 100 || p->restype() == 102)
      return eInvalidInput; // codes that a file would read as structure
  m_items = chain ? chain->copyChain() : OdResBufPtr();
  return eOk;
}

void OdDbXrecord::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbObject::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbXrecord");
  // Written even when there are no items, and ahead of them. The reader takes only a leading 280
  // as this value, so a 280 of the application's own that follows comes back as an item.
  f->wrInt16(280, m_cloning);
  for (const OdResBuf* p = m_items.get(); p; p = p->next().get())
  {
    const int c = p->restype();
    switch (p->kind())
    {
    case OdResBuf::kInt: f->wrInt(c, p->getInt64()); break;
    case OdResBuf::kDouble: f->wrDouble(c, p->getDouble()); break;
    case OdResBuf::kPoint:
    {
      double x, y, z;
      p->getPoint(x, y, z);
      // A point takes three codes ten apart: 10, 20 and 30 for code 10.
      f->wrDouble(c, x);
      f->wrDouble(c + 10, y);
      f->wrDouble(c + 20, z);
      break;
    }
    case OdResBuf::kObjectId: f->wrObjectId(c, p->getObjectId()); break;
    default: f->wrString(c, p->getString()); break;
    }
  }
}

OdResult OdDbXrecord::dxfInFields(OdDbDxfFiler* f)
{
  OdDbObject::dxfInFields(f);
  m_items = nullptr;
  if (!f->atSubclassData(L"AcDbXrecord"))
    return eOk;
  OdResBufPtr tail;
  bool first = true;
  while (!f->atEOF())
  {
    const int c = f->nextItem();
    if (c < 0)
      break;
    if (first && c == 280)
    {
      m_cloning = f->rdInt16();
      first = false;
      continue;
    }
    first = false;
    // In a file, binary data is text that has to be hexadecimal. An item that is not is reported
    // and left out, and reading goes on with the next.
    if (f->filerType() == OdDbDxfFiler::kFileFiler && (c == OdResBuf::kDxfXdBinaryChunk || (c >= 310 && c <= 319)) &&
        !OdResBuf::isValidText(c, f->rdString()))
    {
      f->repaired(OdString(QCoreApplication::translate("OdDbXrecord", "binary data of group code %1 that is no hexadecimal was dropped").arg(c)));
      continue;
    }
    OdResBufPtr rb = OdResBuf::newRb(c);
    switch (rb->kind())
    {
    case OdResBuf::kInt: rb->setInt64(f->rdInt()); break;
    case OdResBuf::kDouble: rb->setDouble(f->rdDouble()); break;
    case OdResBuf::kPoint:
    {
      const OdGePoint3d p = f->rdPoint3d();
      rb->setPoint(p.x, p.y, p.z);
      break;
    }
    case OdResBuf::kObjectId: rb->setObjectId(f->rdObjectId()); break;
    default: rb->setString(f->rdString()); break;
    }
    if (!m_items)
      m_items = rb;
    else
      tail->setNext(rb);
    // Remembering the last item lets the next be linked on without walking the chain, and keeps
    // the order read.
    tail = rb;
  }
  return eOk;
}
