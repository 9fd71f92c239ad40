#pragma once
#include "OdCmColor.h"
#include "OdDbObjectId.h"

#include <QComboBox>

class OdDbDatabase;

// A list of colours: entry 0 is a custom entry whose text the owner gives (for the colour
// that is active when it is used), then ByBlock, ByLayer and the seven standard colours; a
// colour set that the list lacks is added at its end. The ByLayer entry shows the colour of
// the layer last given with setColor.
class CVyQtColorComboBox : public QComboBox
{
public:
  explicit CVyQtColorComboBox(QWidget* parent = nullptr, OdDbDatabase* database = nullptr);

  void setCustomText(const QString& text);
  // Selects the custom entry (true) or leaves the selection (false).
  void setCustomSelected(bool selected);
  bool isCustomSelected() const { return currentIndex() == 0; }

  // The colour of the current entry; ByLayer for the custom entry.
  OdCmColor getColor() const;
  // Selects the entry of the colour; `layerId` is the layer whose colour ByLayer stands for.
  void setColor(const OdCmColor& color, const OdDbObjectId& layerId = OdDbObjectId());

  static OdCmColor colorAt(const QComboBox* list, int index);

private:
  void addColor(const OdCmColor& color);
  OdDbDatabase* m_database;
};
