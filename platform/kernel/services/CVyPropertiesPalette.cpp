/*
 * Shows a selection as a two-column list of names and values. ShowEntities opens the ids, keeps
 * those that are entities and rebuilds the whole list from them, one row for each property. Each
 * row is made by a small function that turns one entity into text, and the texts are then compared
 * across the selection. ValueOf reads back from the rows themselves, so it reflects the last
 * ShowEntities call.
 */
#include "CVyPropertiesPalette.h"

#include "CVyString.h"
#include "CVyUtils.h"
#include "OdDbEntity.h"
#include "OdDbSymbolTable.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QTreeWidget>
#include <functional>

namespace
{
QString label(const char* text)
{
  return QCoreApplication::translate("CVyPropertiesPalette", text);
}

QString colorText(const OdCmColor& color)
{
  switch (color.colorMethod())
  {
  case OdCmEntityColor::kByLayer: return QStringLiteral("ByLayer");
  case OdCmEntityColor::kByBlock: return QStringLiteral("ByBlock");
  case OdCmEntityColor::kByColor:
    // A true color is shown by its parts, for example "255,0,0"; other methods fall to the color
    // index below.
    return QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue());
  default: return QString::number(color.colorIndex());
  }
}

QString recordName(OdDbObjectId id)
{
  OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(id.openObject().get());
  return record ? CVyString(record->getName()).toQString() : QString();
}
} // namespace

const char* const CVyPropertiesPalette::kObjectName = "PropertiesPalette";

CVyPropertiesPalette::CVyPropertiesPalette(QWidget* parent)
  : QDockWidget(label("Properties"), parent), m_list(new QTreeWidget(this))
{
  // Qt's saved window layouts recognize a dock widget by its object name.
  setObjectName(QLatin1String(kObjectName));
  m_list->setColumnCount(2);
  m_list->setHeaderLabels({label("Property"), label("Value")});
  m_list->setRootIsDecorated(false);
  m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWidget(m_list);
  // Starts with the single row "Selected" at 0 instead of an empty list.
  ShowEntities({});
}

void CVyPropertiesPalette::ShowEntities(const std::vector<OdDbObjectId>& ids)
{
  std::vector<OdDbEntityPtr> entities;
  // Ids that do not open as entities are dropped, so the "Selected" count can be lower than the
  // number of ids.
  for (OdDbObjectId id : ids)
    if (OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get()))
      entities.push_back(entity);
  m_list->clear();
  // Values are compared as shown, not as stored: scales 1 and 1.0000001 both print as "1" and
  // count as equal. For layers "0", "0", "Walls" the third differs and the row reads "*VARIES*".
  auto add = [&](const char* name, const std::function<QString(const OdDbEntity*)>& value) {
    QString shown;
    for (size_t i = 0; i < entities.size(); ++i)
    {
      const QString one = value(entities[i].get());
      if (i == 0)
        shown = one;
      else if (one != shown)
      {
        shown = QStringLiteral("*VARIES*");
        // Stopping here keeps a later entity from being compared with the marker.
        break;
      }
    }
    m_list->addTopLevelItem(new QTreeWidgetItem({label(name), shown}));
  };
  m_list->addTopLevelItem(new QTreeWidgetItem({label("Selected"), QString::number(entities.size())}));
  if (entities.empty())
    return;
  add("Type", [](const OdDbEntity* e) { return CVyString(e->isA()->name()).toQString(); });
  add("Color", [](const OdDbEntity* e) { return colorText(e->color()); });
  add("Layer", [](const OdDbEntity* e) { return recordName(e->layerId()); });
  add("LineStyle", [](const OdDbEntity* e) { return recordName(e->linetypeId()); });
  add("LineStyle scale", [](const OdDbEntity* e) { return QString::number(e->linetypeScale()); });
  add("LineWeight", [](const OdDbEntity* e) { return CVyUtils::LineWeightToDisplayString(e->lineWeight()).toQString(); });
}

QString CVyPropertiesPalette::ValueOf(const QString& property) const
{
  // The match is exact and against the label as displayed, which has passed through translation.
  for (int i = 0; i < m_list->topLevelItemCount(); ++i)
    if (m_list->topLevelItem(i)->text(0) == property)
      return m_list->topLevelItem(i)->text(1);
  return QString();
}
