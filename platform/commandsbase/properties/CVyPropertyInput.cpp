/*
 * Asks for a colour, a linestyle or a lineweight on the command line, and writes lineweights as
 * text. The three input functions share one pattern: the value passed in becomes the offered text,
 * then a loop prompts, reads the reply, and either stores it and returns or prints what is
 * required and asks again. The caller's value changes only when a reply is accepted, so Enter,
 * Cancel and refused replies leave it alone.
 */
#include "CVyPropertyInput.h"

#include "CVyUtils.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyUserIO.h"
#include "OdCmColor.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{
QString tr(const char* text)
{
  return QCoreApplication::translate("CVyPropertyInput", text);
}

// A typed word, without the underscore that scripts put before global names.
QString bare(const CVyString& reply)
{
  QString text = reply.toQString().trimmed();
  // One underscore is removed: "_ByLayer" is read as "ByLayer".
  if (text.startsWith('_'))
    text.remove(0, 1);
  return text;
}

// Compares the whole word in any case; an abbreviation does not match.
bool is(const QString& text, const char* word)
{
  return text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

QString colorText(const OdCmColor& color, bool asRgb)
{
  if (color.isByLayer())
    return QStringLiteral("ByLayer");
  if (color.isByBlock())
    return QStringLiteral("ByBlock");
  if (color.isByColor() || asRgb)
  {
    // The mask drops the top byte, which holds the colour method and not a colour part. 0xFF8000
    // then splits into "255,128,0". An index colour gets its RGB from the palette.
    const OdUInt32 rgb = color.isByColor() ? color.color() & 0xFFFFFF : OdCmColor::lookUpRGB(color.colorIndex());
    return QStringLiteral("%1,%2,%3").arg(rgb >> 16 & 0xFF).arg(rgb >> 8 & 0xFF).arg(rgb & 0xFF);
  }
  static const char* const kNames[] = {"red", "yellow", "green", "cyan", "blue", "magenta", "white"};
  const OdUInt16 index = color.colorIndex();
  // Index 1 is kNames[0], "red"; index 8 has no name and is written "8". parseColor reads the same
  // names, so a name offered here can be typed back.
  return index >= 1 && index <= 7 ? QString::fromLatin1(kNames[index - 1]) : QString::number(index);
}

// The colour the text names; false when it names none that is allowed.
bool parseColor(const QString& text, bool byLayer, bool byBlock, bool trueColor, OdCmColor& color)
{
  if (is(text, "ByLayer") || is(text, "ByBlock"))
  {
    const bool layer = is(text, "ByLayer");
    // A name that is not allowed is refused at once; no later form could match it.
    if (layer ? !byLayer : !byBlock)
      return false;
    color.setColorMethod(layer ? OdCmEntityColor::kByLayer : OdCmEntityColor::kByBlock);
    return true;
  }
  static const char* const kNames[] = {"red", "yellow", "green", "cyan", "blue", "magenta", "white"};
  for (int i = 0; i < 7; ++i)
    if (is(text, kNames[i]))
    {
      color.setColorIndex(OdUInt16(i + 1));
      return true;
    }
  bool ok = false;
  const int index = text.toInt(&ok);
  // A whole number is settled here: 7 is taken, while 0 and 256 are refused without trying the
  // "r,g,b" form.
  if (ok)
  {
    if (index < 1 || index > 255)
      return false;
    color.setColorIndex(OdUInt16(index));
    return true;
  }
  const QStringList parts = text.split(',');
  if (!trueColor || parts.size() != 3)
    return false;
  int rgb[3];
  for (int i = 0; i < 3; ++i)
  {
    // Each part is trimmed, so "255, 128, 0" is accepted. All three must pass before the colour is
    // set, so a bad third part leaves it unchanged.
    rgb[i] = parts[i].trimmed().toInt(&ok);
    if (!ok || rgb[i] < 0 || rgb[i] > 255)
      return false;
  }
  color.setRGB(OdUInt8(rgb[0]), OdUInt8(rgb[1]), OdUInt8(rgb[2]));
  return true;
}
} // namespace

int GetColor(CVyUserIO* io, OdCmColor& color, bool allowByLayer, bool allowByBlock, CVyString prompt,
             bool allowTrueColor, bool offerAsRgb)
{
  if (!io)
    return kVyError;
  const CVyString offered(colorText(color, offerAsRgb));
  for (;;)
  {
    io->SetInputFlags(0);
    CVyString reply;
    const int result = io->GetString(0, io->FormatStringPrompt(prompt, &offered), nullptr, reply);
    // Only a cancel is told apart; any other result without a reply comes back as kVyNone.
    if (result != kVyNormal)
      return result == kVyCancel ? kVyCancel : kVyNone;
    if (parseColor(bare(reply), allowByLayer, allowByBlock, allowTrueColor, color))
      return kVyNormal;
    // Built from the same flags that parseColor gets, so the message names only forms that would
    // be accepted. With ByLayer alone allowed it ends in "a color name, ByLayer".
    QStringList forms{tr("a color index from 1 to 255"), tr("a color name")};
    if (allowByLayer)
      forms << QStringLiteral("ByLayer");
    if (allowByBlock)
      forms << QStringLiteral("ByBlock");
    if (allowTrueColor)
      forms << QStringLiteral("r,g,b");
    io->PrintMessage(CVyString(tr("Requires %1.").arg(forms.join(tr(", ")))));
  }
}

int GetLinetype(CVyCommandContext* context, OdSmartPtr<OdDbLinetypeTableRecord>& record, bool allowByLayerByBlock,
                CVyString prompt, CVyString againPrompt, QString notFound, QString hint, bool showHint)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyDatabase* db = GetActiveVyDatabase(context);
  if (!io || !db)
    return kVyError;
  // Without a current record the text is empty, and the prompt below then offers no default.
  const CVyString offered = record ? CVyString(record->getName()) : CVyString();
  CVyString shown = prompt;
  for (;;)
  {
    io->SetInputFlags(0);
    CVyString reply;
    const int result = io->GetString(1, io->FormatStringPrompt(shown, offered.isEmpty() ? nullptr : &offered),
                                     nullptr, reply);
    if (result == kVyCancel)
      return kVyCancel;
    if (result != kVyNormal)
      return kVyNone;
    // The reply is trimmed but not passed through bare, so a leading underscore stays part of the
    // name.
    const QString name = reply.toQString().trimmed();
    const bool byName = is(name, "ByLayer") || is(name, "ByBlock");
    OdDbObjectId id = OdDbSymbolTable::findRecord(db->getLinetypeTableId(), CVyString(name));
    // Being in the table is not enough: where ByLayer and ByBlock are not allowed, they get the
    // same notFound message as an unknown name.
    if (!id.isNull() && (allowByLayerByBlock || !byName))
    {
      record = id.safeOpenObject();
      return kVyNormal;
    }
    io->PrintMessage(CVyString(notFound.arg(name)));
    if (showHint && !hint.isEmpty())
      io->PrintMessage(CVyString(hint));
    // From the second round on againPrompt is shown, or the first prompt again when it is empty.
    shown = againPrompt.isEmpty() ? prompt : againPrompt;
  }
}

int GetLineweight(CVyUserIO* io, bool allowByLayerByBlock, CVyString prompt, OdDb::LineWeight& weight, bool& chosen)
{
  if (!io)
    return kVyError;
  chosen = false;
  const CVyString offered = ConvertLineweightToName(weight);
  for (;;)
  {
    io->SetInputFlags(0);
    CVyString reply;
    const int result = io->GetString(0, io->FormatStringPrompt(prompt, &offered), nullptr, reply);
    // An input error must end the loop, since asking again would fail in the same way.
    if (result == kVyCancel || result == kVyError)
      return result;
    // Enter also returns kVyNormal, so the caller has to test chosen to know whether an answer was
    // given.
    if (result != kVyNormal)
      return kVyNormal;
    const QString text = bare(reply);
    const bool byName = is(text, "ByLayer") || is(text, "ByBlock");
    // Parsing works on a copy, so a refused reply cannot alter weight, which still holds the
    // offered value.
    OdDb::LineWeight typed = weight;
    if ((byName && !allowByLayerByBlock) || !CVyUtils::GetLineWeightForString(CVyString(text), typed, io))
    {
      io->PrintMessage(CVyString(tr("Requires a standard lineweight in millimeters%1 or Default.")
                                     .arg(allowByLayerByBlock ? tr(", ByLayer, ByBlock") : QString())));
      continue;
    }
    weight = typed;
    chosen = true;
    return kVyNormal;
  }
}

CVyString ConvertLineweightToName(OdDb::LineWeight weight)
{
  switch (weight)
  {
  case OdDb::kLnWtByLayer: return CVyString(L"ByLayer");
  case OdDb::kLnWtByBlock: return CVyString(L"ByBlock");
  case OdDb::kLnWtByLwDefault: return CVyString(L"Default");
  // The enum values are hundredths of a millimetre: 25 gives "0.25" and 5 gives "0.05".
  default: return CVyString(QString::number(int(weight) / 100.0, 'f', 2));
  }
}

CVyString lw2string(OdDb::LineWeight weight, bool millimetres)
{
  // The named lineweights are the negative enum values and have no width to convert.
  if (weight < 0)
    return ConvertLineweightToName(weight);
  if (millimetres)
    return CVyUtils::LineWeightToDisplayString(weight);
  // For example 211 is 2.11 mm; divided by 25.4 that is 0.0831, shown as 0.083 with the inch sign.
  const double mm = int(weight) / 100.0;
  return CVyString(QString::number(mm / 25.4, 'f', 3) + QLatin1Char('"'));
}
