/*
 * Describes two code-page system variables and registers them in the system registry. Each
 * description pairs a function that reads the value for a drawing with one that turns a value into
 * text, and its methods simply call these. The first call of odDbSysVarDictionary() builds the
 * dictionary; later calls return the same one.
 */
#include "OdDbSysVarDictionary.h"
#include "OdDbDatabase.h"

#include <QTextCodec>

namespace
{
OdString codePageText(const OdDbDatabase*, const OdResBuf* value)
{
  return value ? value->getString() : OdString();
}

OdResBufPtr drawingCodePage(const OdDbDatabase* db)
{
  return OdResBuf::newRb(OdResBuf::kRtString, db ? db->getDWGCODEPAGE() : OdString());
}

// The code page of the system: the one its locale encodes text in.
OdResBufPtr systemCodePage(const OdDbDatabase*)
{
  // Without a locale codec the name falls back to UTF-8.
  QTextCodec* codec = QTextCodec::codecForLocale();
  const QString name = codec ? QString::fromLatin1(codec->name()) : QStringLiteral("UTF-8");
  return OdResBuf::newRb(OdResBuf::kRtString, OdString(name));
}

OdRxDictionary* build()
{
  OdRxDictionaryPtr dictionary(new OdRxDictionary());
  dictionary->putAt(L"LGCYDWGCODEPAGE", new OdDbSysVarDescription(drawingCodePage, codePageText, true));
  dictionary->putAt(L"LGCYSYSCODEPAGE", new OdDbSysVarDescription(systemCodePage, codePageText, true));
  // The raw pointer returned below relies on the registry's reference, as the local smart pointer
  // drops its own on return.
  odrxSysRegistry()->putAt(L"ODDB_SYSVARDICT", dictionary.get());
  return dictionary.get();
}
} // namespace

OdDbSysVarDescription::OdDbSysVarDescription(Reader reader, Display display, bool readOnly)
  : m_reader(std::move(reader)), m_display(std::move(display)), m_readOnly(readOnly)
{
}

OdResBufPtr OdDbSysVarDescription::getValue(const OdDbDatabase* db) const
{
  return m_reader(db);
}

OdString OdDbSysVarDescription::toDisplayString(const OdDbDatabase* db, const OdResBuf* value, bool) const
{
  return m_display(db, value);
}

OdRxDictionary* odDbSysVarDictionary()
{
  static OdRxDictionary* dictionary = build();
  return dictionary;
}
