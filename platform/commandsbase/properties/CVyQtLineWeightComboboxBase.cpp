/*
 * Offers lineweights in a combo box, each item carrying its weight as an int in the item data.
 * Setting and reading the current value go through that data and not through the texts. fill
 * builds the list anew for the constructor and for a change of mode, while updateScale only swaps
 * the icons of the items already there.
 */
#include "CVyQtLineWeightComboboxBase.h"

#include "CVyUtils.h"

#include <QPainter>
#include <algorithm>

namespace
{
const OdDb::LineWeight kStandard[] = {
  OdDb::kLnWt000, OdDb::kLnWt005, OdDb::kLnWt009, OdDb::kLnWt013, OdDb::kLnWt015, OdDb::kLnWt018,
  OdDb::kLnWt020, OdDb::kLnWt025, OdDb::kLnWt030, OdDb::kLnWt035, OdDb::kLnWt040, OdDb::kLnWt050,
  OdDb::kLnWt053, OdDb::kLnWt060, OdDb::kLnWt070, OdDb::kLnWt080, OdDb::kLnWt090, OdDb::kLnWt100,
  OdDb::kLnWt106, OdDb::kLnWt120, OdDb::kLnWt140, OdDb::kLnWt158, OdDb::kLnWt200, OdDb::kLnWt211};
} // namespace

CVyQtLineWeightComboboxBase::CVyQtLineWeightComboboxBase(QWidget* parent) : QComboBox(parent)
{
  // The same size as the pixmaps drawn below, so the samples are shown unscaled.
  setIconSize(QSize(40, 12));
  fill();
}

const OdDb::LineWeight* CVyQtLineWeightComboboxBase::standardWeights(int& count)
{
  count = int(sizeof(kStandard) / sizeof(kStandard[0]));
  // The table is static: the pointer stays valid and the caller must not free it.
  return kStandard;
}

void CVyQtLineWeightComboboxBase::fill()
{
  const OdDb::LineWeight current = getCurrentValue();
  // getCurrentValue gives Default when nothing is current, so this flag keeps a refill from
  // selecting Default by itself. Both values must be read before clear.
  const bool hadCurrent = currentIndex() >= 0;
  // Clearing and adding items would otherwise send index changes to listeners while the list is
  // half built.
  const QSignalBlocker blocker(this);
  clear();
  std::vector<OdDb::LineWeight> weights;
  if (!m_defaultMode)
    weights = {OdDb::kLnWtByLayer, OdDb::kLnWtByBlock, OdDb::kLnWtByLwDefault};
  weights.insert(weights.end(), std::begin(kStandard), std::end(kStandard));
  for (OdDb::LineWeight weight : weights)
    addItem(QIcon(createLineWeightPixmap(weight, m_scale, false)),
            CVyUtils::LineWeightToDisplayString(weight).toQString(), int(weight));
  // A weight the new list lacks leaves nothing current, such as ByLayer after switching to the
  // default mode.
  setCurrentIndex(hadCurrent ? findData(int(current)) : -1);
}

void CVyQtLineWeightComboboxBase::setDefaultLineweightMode(bool on)
{
  if (m_defaultMode == on)
    return;
  m_defaultMode = on;
  fill();
}

void CVyQtLineWeightComboboxBase::setCurrentValue(OdDb::LineWeight weight)
{
  // The data holds ints, so the weight is looked up as one; findData gives -1 for a weight that is
  // not listed.
  setCurrentIndex(findData(int(weight)));
}

OdDb::LineWeight CVyQtLineWeightComboboxBase::getCurrentValue() const
{
  if (currentIndex() < 0)
    return OdDb::kLnWtByLwDefault;
  // An entry without a lineweight (a derived list's custom entry) stands for ByLayer.
  const QVariant data = currentData();
  return data.isValid() ? OdDb::LineWeight(data.toInt()) : OdDb::kLnWtByLayer;
}

void CVyQtLineWeightComboboxBase::updateScale(double scale)
{
  // Written as a negation so that NaN is refused along with zero and negative scales.
  if (!(scale > 0.0) || scale == m_scale)
    return;
  m_scale = scale;
  // Only the icons change, so the selection stays; items without a weight are passed over.
  for (int i = 0; i < count(); ++i)
    if (itemData(i).isValid())
      setItemIcon(i, QIcon(createLineWeightPixmap(OdDb::LineWeight(itemData(i).toInt()), m_scale, false)));
}

QPixmap CVyQtLineWeightComboboxBase::createLineWeightPixmap(OdDb::LineWeight weight, double scale, bool framed)
{
  QPixmap pixmap(40, 12);
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  // One pixel for each tenth of a millimetre at scale 1, at least a hair line.
  const double thickness = weight > 0 ? std::max(1.0, weight / 10.0 * scale) : 1.0;
  // Rounded and limited to the pixmap height: weight 50 at scale 1 gives 5 pixels, 211 gives 21
  // and is cut to 12. The line is then centred, 5 pixels starting at row 3.
  const int height = std::min(12, int(thickness + 0.5));
  painter.fillRect(QRect(2, (12 - height) / 2, 36, height), Qt::black);
  if (framed)
  {
    painter.setPen(Qt::gray);
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so without
    // the shrink its right and bottom edges would fall outside the pixmap.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
  }
  return pixmap;
}
