#include "OdDbTagCopy.h"
#include "OdDbFiler.h"
#include "OdResBuf.h"

#include <QCoreApplication>

void odDbKeepTag(OdDbDxfFiler* f, int code, OdDbMemoryFiler& out)
{
  // The kinds whose values are kept so hold no embedded object: other readers take what
  // follows a 101 group for one, and lose the fields behind it.
  // Nor do they hold extended data or lists of applications amid their fields (a group strayed
  // from its place).
  if ((code == 101 || code == 102 || code >= 1000) && f->filerType() == OdDbDxfFiler::kFileFiler)
  {
    f->repaired(OdString(QCoreApplication::translate("OdDbTagCopy", "the value \"%1\" of group code %2 was dropped")
                           .arg(f->rdString().toQString())
                           .arg(code)));
    return;
  }
  switch (OdResBuf::kindOf(code))
  {
  case OdResBuf::kInt: out.wrInt(code, f->rdInt()); break;
  case OdResBuf::kDouble: case OdResBuf::kPoint: out.wrDouble(code, f->rdDouble()); break;
  case OdResBuf::kObjectId: out.wrObjectId(code, f->rdObjectId()); break;
  default:
  {
    const OdString text = f->rdString();
    // A file's value that does not fit its group code is not carried on.
    if (f->filerType() == OdDbDxfFiler::kFileFiler && !OdResBuf::isValidText(code, text))
    {
      f->repaired(OdString(QCoreApplication::translate("OdDbTagCopy", "the value \"%1\" of group code %2 was dropped")
                             .arg(text.toQString())
                             .arg(code)));
      break;
    }
    out.wrString(code, text);
    break;
  }
  }
}

void odDbWriteTags(const OdDbTagBuffer& from, OdDbDxfFiler* f, size_t first, size_t last)
{
  for (size_t i = first; i < from.tags.size() && i < last; ++i)
  {
    const OdDbTagBuffer::Tag& t = from.tags[i];
    switch (t.kind)
    {
    case OdDbTagBuffer::kInt: f->wrInt(t.code, t.i); break;
    case OdDbTagBuffer::kDouble: f->wrDouble(t.code, t.d); break;
    case OdDbTagBuffer::kString: f->wrString(t.code, from.strings[t.stringIndex]); break;
    case OdDbTagBuffer::kLiteral: f->wrLiteral(t.code, t.literal); break;
    case OdDbTagBuffer::kId: f->wrObjectId(t.code, OdDbObjectId(t.id)); break;
    default: break;
    }
  }
}

void odDbReadTags(OdDbDxfFiler* f, OdDbTagBuffer& into, const std::function<bool(int)>& take)
{
  into.clear();
  OdDbMemoryFiler out(into, f->database());
  while (!f->atEOF())
  {
    const int code = f->nextItem();
    if (code >= 0 && !take(code))
      odDbKeepTag(f, code, out);
  }
  if (f->filerType() == OdDbDxfFiler::kFileFiler)
    into.dropPointsWithoutY(f);
}
