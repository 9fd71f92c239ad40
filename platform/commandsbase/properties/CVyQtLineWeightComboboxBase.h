#pragma once
#include "OdDb.h"

#include <QComboBox>
#include <QPixmap>

// A combo box of lineweights, each with a sample drawn at the display scale. It offers
// ByLayer, ByBlock, Default and the standard weights; in the default-lineweight mode (the
// choice of LWDEFAULT) only the standard weights.
class CVyQtLineWeightComboboxBase : public QComboBox
{
  Q_OBJECT
public:
  explicit CVyQtLineWeightComboboxBase(QWidget* parent = nullptr);

  void setDefaultLineweightMode(bool on);
  bool defaultLineweightMode() const { return m_defaultMode; }
  // A value the box does not offer leaves no item current.
  void setCurrentValue(OdDb::LineWeight weight);
  // The current item's lineweight; Default where no item is current.
  OdDb::LineWeight getCurrentValue() const;
  // Redraws the samples at the scale, a fraction (LWDISPSCALE).
  void updateScale(double scale);

  // A sample picture of the lineweight: a line as thick as the weight at the scale; with
  // `framed` a border around it. The named weights draw a hair line.
  static QPixmap createLineWeightPixmap(OdDb::LineWeight weight, double scale, bool framed);
  // The standard lineweights, thinnest first.
  static const OdDb::LineWeight* standardWeights(int& count);

private:
  void fill();

  bool m_defaultMode = false;
  double m_scale = 0.55;
};
