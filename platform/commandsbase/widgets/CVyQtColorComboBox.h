#pragma once
#include "CVyQtComboBox.h"
#include "OdCmColor.h"

class OdDbDatabase;
class OdDbObjectId;

// What a colour list offers besides the seven named colours, and the colours shown that are
// not in it (custom colours, kept until cleared).
class CVyQtColorComboBoxBase : public CVyQtComboBox
{
  Q_OBJECT
public:
  explicit CVyQtColorComboBoxBase(QWidget* parent = nullptr);

  // Rebuilds the list: "Foreground", "None", "ByLayer", "ByBlock", the true colours of the
  // seven named ones, and every further palette index, each when its flag is set.
  void setAdditionalTypes(bool foreground, bool none, bool byLayer, bool byBlock, bool trueColors,
                          bool allIndices);
  void clearCustomColors();
  // A first row without a colour, for the colour that is active when the list's choice is
  // used; it has the text given and stays through setAdditionalTypes.
  void setCustomText(const QString& text);
  // Selects that row (true) or leaves the selection (false).
  void setCustomSelected(bool selected);

protected:
  // The row of the colour, added as a custom colour when the list lacks it.
  int rowOf(const OdCmColor& color);
  void addColor(const OdCmColor& color, bool custom);

private:
  int m_firstCustom = 0;
  bool m_hasActiveRow = false;
  QString m_activeText;
};

// A colour list of a dialog: shows and reports an OdCmColor.
class CVyQtColorComboBox : public CVyQtColorComboBoxBase
{
  Q_OBJECT
public:
  // The database and flag say which drawing the colours belong to and whether layer colours
  // are resolved; both are kept for the callers that need them.
  explicit CVyQtColorComboBox(OdDbDatabase* database = nullptr, bool resolveByLayer = false,
                              QWidget* parent = nullptr);
  // A list of no drawing, as a form builds it.
  explicit CVyQtColorComboBox(QWidget* parent) : CVyQtColorComboBox(nullptr, false, parent) {}

  // Shows the colour (a custom entry when the list lacks it); the id names the object the
  // colour belongs to, null for none.
  void setColor(const OdCmColor& color, const OdDbObjectId& owner);
  // The colour of the current row; ByLayer when no row or the row without a colour is current.
  OdCmColor getColor() const;

private:
  OdDbDatabase* m_database;
  bool m_resolveByLayer;
};
