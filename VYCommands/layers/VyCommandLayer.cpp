/*
 * Starts the command-line layer command and holds helpers for working on layers by name. Execute
 * saves the layer state, steps aside while the layer preview is active, and otherwise leaves the
 * prompts to CVyCommandLayerRun. opOnLayer finds the layers that fit a list of patterns and hands
 * each to doOperation, which sets one property from a QVariant. The two list functions at the end
 * split and check typed names.
 */
#include "VyCommandLayer.h"
#include "VyCommandLayerRun.h"
#include "VyQtCommandLayerDialog.h"

#include "CVyCommandRunner.h"
#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyLayErpHandler.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "CVyUtils.h"

#include <QCoreApplication>
#include <QRegExp>

QString VyLayerTr(const char* text, const char* comment)
{
  return QCoreApplication::translate("CVyCommandLayer", text, comment);
}

namespace
{
// The limit of history lines is lifted for the run, so that long listings stay whole, and is
// given back however the run ends.
class HistoryLinesScope
{
public:
  HistoryLinesScope() : m_kept(GetVySystemServices()->GetCommandHistoryLines())
  {
    GetVySystemServices()->SetCommandHistoryLines(-1);
  }
  ~HistoryLinesScope() { GetVySystemServices()->SetCommandHistoryLines(m_kept); }
  // A copy would set the kept limit a second time, at the end of its own life.
  HistoryLinesScope(const HistoryLinesScope&) = delete;
  HistoryLinesScope& operator=(const HistoryLinesScope&) = delete;

private:
  int m_kept;
};

// Whole opacity at 1.0, none at 0.0; the alpha is truncated, not rounded.
OdUInt8 alphaOf(double opacity)
{
  // The range is tested first because a value outside 0 to 255 does not fit the byte. Within it,
  // 0.5 gives 127.5 and so 127.
  if (opacity < 0.0)
    return 0;
  if (opacity > 1.0)
    return 255;
  return OdUInt8(opacity * 255.0);
}
} // namespace

CVyCommandLayer::CVyCommandLayer()
{
  SetFlags(1);
}

OdString CVyCommandLayer::localName() const
{
  return VyLayerTr("-LAYER", "Command Name: Needs to be unique and all uppercase.");
}

int CVyCommandLayer::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyCommandLayerRun run(context, io);
  CVyLayErpHandler::SaveCurrentLayerState(context->getDocument());
  if (CVyQtCommandLayerDialog::IsLayerPreviewActive(context))
    return kVyNormal;
  HistoryLinesScope lines;
  return run.MainLoop();
}

int CVyCommandLayer::GetLayerName(CVyCommandContext* context, const CVyString& prompt, const CVyString& defaultText,
                                  CVyString* answer)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyString text;
  const int allowSpaces = IsCommandInsideRunner(context) ? 0 : 1;
  int code = io->GetString(allowSpaces, prompt, defaultText.isEmpty() ? nullptr : &defaultText, text);
  // The answer is written below whatever the code, so the pointer must not be null.
  if (code == kVyNone)
    code = kVyNormal; // Enter names no layer: the options answer an empty list
  *answer = text;
  return code;
}

// A pattern must fit the whole name, case aside: "wall*" fits "WALL-1", "wall" does not. True says
// that a layer was matched, not that it changed: the active layer counts even when its freeze is
// refused.
bool CVyCommandLayer::opOnLayer(OdDbLayerTablePtr table, const std::vector<CVyString>& patterns, eOp operation,
                                QVariant value, CVyUserIO*& io, CVyDatabase* database)
{
  QRegExp matcher(QString(), Qt::CaseInsensitive, QRegExp::Wildcard);
  bool found = false;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done();)
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecordPtr(it->getRecord());
    // Moves on before the layer is looked at, since the loop header has no step and a continue
    // would otherwise repeat the same record.
    it->step();
    if (!layer || layer->isHidden())
      continue;
    const QString name = layer->getName().toQString();
    for (const CVyString& pattern : patterns)
    {
      matcher.setPattern(pattern.toQString());
      if (!matcher.exactMatch(name))
        continue;
      doOperation(layer, operation, value, io, database);
      found = true;
    }
  }
  return found;
}

// The operation fixes the type the value must hold, such as a bool for freezing, locking and
// plotting or a double for the opacity. Thaw and unlock do not imply a direction: the caller has
// to pass false.
void CVyCommandLayer::doOperation(OdDbLayerTableRecordPtr layer, eOp operation, QVariant value, CVyUserIO*& io,
                                  CVyDatabase* database)
{
  const OdDbObjectId active = database->getCLAYER();
  layer->upgradeOpen();
  switch (operation)
  {
  case eOpFreeze:
    if (layer->objectId() == active)
      io->PrintMessage(CVyString(QStringLiteral("Cannot freeze Layer \"%1\". It is the active Layer.")
                                   .arg(layer->getName().toQString())));
    else if (!layer->isFrozen())
      layer->setIsFrozen(value.toBool());
    break;
  case eOpThaw:
    layer->setIsFrozen(value.toBool());
    break;
  case eOpLock:
  case eOpUnlock:
    layer->setIsLocked(value.toBool());
    break;
  case eOpColor:
    layer->setColor(value.value<OdCmColor>());
    break;
  case eOpLinetype:
    layer->setLinetypeObjectId(value.value<OdDbObjectId>());
    break;
  case eOpLineweight:
    layer->setLineWeight(OdDb::LineWeight(value.toInt()));
    break;
  case eOpMaterial:
    layer->setMaterialId(value.value<OdDbObjectId>());
    break;
  case eOpPlot:
    if (layer->isPlottable() != value.toBool())
      layer->setIsPlottable(value.toBool());
    break;
  case eOpPlotStyle:
    layer->setPlotStyleName(value.value<CVyString>());
    break;
  case eOpTransparency:
    layer->setTransparency(OdCmTransparency(alphaOf(value.toDouble())));
    break;
  }
}

// Adds to the list without clearing it. A "*" at the end of a longer list is dropped, so "A,B,*"
// adds A and B, while a lone "*" stays.
void CreateStringList(const CVyString& text, std::vector<CVyString>& list)
{
  const QStringList pieces = text.toQString().split(',');
  for (int i = 0; i < pieces.size(); ++i)
  {
    const bool last = i + 1 == pieces.size();
    if (last && pieces.size() > 1 && pieces[i] == QLatin1String("*"))
      break;
    list.emplace_back(pieces[i]);
  }
}

// Stars separate pieces just as commas do, so patterns can pass: "Wall*,Door" is tested as Wall
// and Door. A text of separators alone has no pieces and is accepted.
bool CheckStringList(const CVyString& text)
{
  for (const QString& piece : text.toQString().split(QRegExp(QStringLiteral("[,*]")), Qt::SkipEmptyParts))
    if (!CVyUtils::IsValidLayerName(CVyString(piece)))
      return false;
  return true;
}
