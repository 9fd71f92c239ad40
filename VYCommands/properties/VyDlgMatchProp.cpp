/*
 * Shows the source entity's properties beside check boxes and answers which of them may be copied.
 * The constructor first maps property name and group pairs to boxes, then switches off the boxes
 * that do not suit the source, and last fills in the values. That order matters, because several
 * values are only read when their box is still enabled. While painting, the command calls
 * isPropertyChecked() with the same name and group pairs, so the map keys must match those of the
 * property descriptions.
 */
#include "VyDlgMatchProp.h"

#include "CVyApplicationServices.h"
#include "CVyPropertyBase.h"
#include "CVyPropertyInput.h"
#include "CVyQtColorPicker.h"
#include "CVyQtUnitLabel.h"
#include "CVySystemServices.h"
#include "OdDb2dPolyline.h"
#include "OdDbArc.h"
#include "OdDbDatabase.h"
#include "OdDbAttribute.h"
#include "OdDbDimension.h"
#include "OdDbHatch.h"
#include "OdDbLine.h"
#include "OdDbMText.h"
#include "OdDbPoint.h"
#include "OdDbPolyline.h"
#include "OdDbTable.h"
#include "OdDbText.h"
#include "OdDbTrace.h"
#include "ui_CVyDlgMatchProp.h"

#include <QFontMetrics>
#include <QPushButton>

namespace
{
// Looks the class up by its runtime name, so the rules below can use classes whose headers are not
// included. A name that is not registered counts as no match.
bool isOf(const OdDbEntity* entity, const char* className)
{
  OdRxClass* cls = odrxClassDictionary().find(OdString(QString::fromLatin1(className)));
  return cls && entity->isKindOf(cls);
}

bool isAnyOf(const OdDbEntity* entity, std::initializer_list<const char*> classes)
{
  for (const char* name : classes)
    if (isOf(entity, name))
      return true;
  return false;
}

// Unchecking matters as much as disabling: isPropertyChecked() looks only at the check state, so a
// box that was merely greyed out would still let its property be copied.
void disable(QCheckBox* box)
{
  box->setChecked(false);
  box->setEnabled(false);
}

// Each class has its own thickness getter, so the casts are tried in turn and the first match
// answers. An attribute is read through the OdDbText cast, its base class. The result is 0 when no
// cast matches.
double thicknessOf(const OdDbEntity* e)
{
  if (OdDbCircle* c = OdDbCircle::cast(e))
    return c->thickness();
  if (OdDbText* t = OdDbText::cast(e))
    return t->thickness();
  if (OdDbLine* l = OdDbLine::cast(e))
    return l->thickness();
  if (OdDbPoint* p = OdDbPoint::cast(e))
    return p->thickness();
  if (OdDbPolyline* p = OdDbPolyline::cast(e))
    return p->thickness();
  if (OdDb2dPolyline* p = OdDb2dPolyline::cast(e))
    return p->thickness();
  if (OdDbTrace* t = OdDbTrace::cast(e))
    return t->thickness();
  return 0.0;
}
} // namespace

CVyDlgMatchProp::CVyDlgMatchProp(OdDbObjectId source, CVyUserIO* io, QWidget* parent)
  : CVyDialog(parent, true, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
    m_ui(new Ui_CVyDlgMatchProp)
{
  m_ui->setupUi(this);
  SetHelpId(1251);
  Ui_CVyDlgMatchProp& ui = *m_ui;
  const CVyString general = CVyPropertyBase::GeneralGroup();
  auto name = &CVyPropertyBase::PropertyName;
  const CVyString matchProp(L"MATCHPROP");
  // The general properties use the names and group of the property system; the MATCHPROP keys
  // stand for whole entity kinds. The command asks for MATCHPROP_Dimension by exactly this
  // spelling.
  const std::pair<std::pair<CVyString, CVyString>, QCheckBox*> keys[] = {
    {{name("LineStyle"), general}, ui.linetypeBox},
    {{name("LineScale"), general}, ui.scaleBox},
    {{name("Transparency"), general}, ui.cbTransparency},
    {{name("LineColor"), general}, ui.colorBox},
    {{name("Layer"), general}, ui.layerBox},
    {{name("LineWeight"), general}, ui.lineweightBox},
    {{name("Thickness"), general}, ui.thicknessBox},
    {{name("PrintStyle"), general}, ui.styleBox},
    {{CVyString(L"MATCHPROP_Dimension"), matchProp}, ui.dimensionBox},
    {{CVyString(L"MATCHPROP_Hatch"), matchProp}, ui.hatchBox},
    {{CVyString(L"MATCHPROP_Viewport"), matchProp}, ui.viewportBox},
    {{CVyString(L"MATCHPROP_Text"), matchProp}, ui.textBox},
    {{CVyString(L"MATCHPROP_Table"), matchProp}, ui.tableBox},
    {{CVyString(L"MATCHPROP_Polyline"), matchProp}, ui.polylineBox},
  };
  // The map only points at the boxes; the form owns them.
  for (const auto& key : keys)
    m_boxes.emplace(key.first, key.second);
  // If the object cannot be opened as an entity, the rules and values are skipped and the boxes
  // stay as the form set them up.
  OdDbEntityPtr entity = OdDbEntity::cast(source.openObject().get());
  if (entity)
    applyEnablingRules(entity.get());
  // The labels get their unit type and user IO before setCurrentValues() hands them numbers.
  for (CVyQtUnitLabel* label : {ui.lbl_linetype_scale, ui.lbl_thickness})
  {
    label->setUnitType(0);
    label->setUserIO(io);
  }
  if (entity)
    setCurrentValues(entity);
  connect(ui.buttonBox->button(QDialogButtonBox::Help), &QPushButton::clicked, this, &CVyDialog::Help);
}

CVyDlgMatchProp::~CVyDlgMatchProp() = default;

// The matching loop asks this for every source property, so answering true for unknown pairs keeps
// properties without a box in the copy.
bool CVyDlgMatchProp::isPropertyChecked(const CVyString& name, const CVyString& group) const
{
  const auto it = m_boxes.find({name, group});
  return it == m_boxes.end() || it->second->isChecked();
}

void CVyDlgMatchProp::applyEnablingRules(const OdDbEntity* source)
{
  Ui_CVyDlgMatchProp& ui = *m_ui;
  const bool noLinestyle = isAnyOf(source, {"OdDbAttribute", "OdDbPoint", "OdDbViewport", "OdDbMText"});
  // Linestyle and linestyle scale go together: a source without the one has no use for the other.
  if (noLinestyle)
  {
    disable(ui.linetypeBox);
    disable(ui.scaleBox);
  }
  if (!isAnyOf(source, {"OdDbAttribute", "OdDbRegion", "OdDbArc", "OdDbText", "OdDbPoint", "OdDbCircle", "OdDbPolyline",
                        "OdDb2dPolyline", "OdDbTrace", "OdDbLine"}))
    disable(ui.thicknessBox);
  // Named print styles only where new drawings use them and this drawing does too.
  OdDbDatabase* db = source->database();
  // Either condition alone switches the box off; without a database only PSTYLEPOLICY decides.
  if (GetVySystemServices()->GetApplicationServices()->GetInt(L"PSTYLEPOLICY") == 1 || (db && db->getPSTYLEMODE()))
    disable(ui.styleBox);
  if (!isAnyOf(source, {"OdDbDimension", "OdDbLeader"}))
    disable(ui.dimensionBox);
  if (!isAnyOf(source, {"OdDbText", "OdDbMText"}))
    disable(ui.textBox);
  if (!isOf(source, "OdDbViewport"))
    disable(ui.viewportBox);
  if (!isOf(source, "OdDbHatch"))
    disable(ui.hatchBox);
  if (!isOf(source, "OdDbTable"))
    disable(ui.tableBox);
  if (!isAnyOf(source, {"OdDbPolyline", "OdDb2dPolyline"}))
    disable(ui.polylineBox);
}

// Shortens the text with an ellipsis at the right to fit the label's width and keeps the full text
// in the tool tip. The layer label's font is used for measuring, whichever label is passed.
void CVyDlgMatchProp::setElided(QLabel* label, const QString& text)
{
  label->setToolTip(text);
  const QFontMetrics metrics(m_ui->lbl_layer->font());
  label->setText(metrics.elidedText(text, Qt::ElideRight, label->width()));
}

void CVyDlgMatchProp::setCurrentValues(OdSmartPtr<OdDbEntity> entity)
{
  Ui_CVyDlgMatchProp& ui = *m_ui;
  const OdCmColor color = entity->color();
  QString colorText;
  switch (color.colorMethod())
  {
  case OdCmEntityColor::kByLayer:
  case OdCmEntityColor::kByBlock:
  case OdCmEntityColor::kForeground:
  case OdCmEntityColor::kNone:
    colorText = CVyQtColorPicker::returnDisplayString(color);
    // These methods are shown by name, so there is no colour sample to draw.
    ui.frmColorField->hide();
    break;
  case OdCmEntityColor::kByACI:
  case OdCmEntityColor::kByColor:
    // An index colour shows its number, such as 30; a true colour shows its parts, such as
    // 255,128,0.
    colorText = color.isByACI() ? QString::number(color.colorIndex())
                                : QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue());
    ui.frmColorField->show();
    ui.frmColorField->when_color_changed(QColor(color.red(), color.green(), color.blue()));
    break;
  default: break;
  }
  ui.lbl_color->setToolTip(colorText);
  ui.lbl_color->setText(colorText);
  setElided(ui.lbl_layer, entity->layer().toQString());
  setElided(ui.lbl_lineweight, ConvertLineweightToName(entity->lineWeight()).toQString());

  const OdCmTransparency t = entity->transparency();
  QString transparency = QStringLiteral("0");
  // The top byte of the serialized value holds the method: 0 is ByLayer, 1 is ByBlock and 2 is an
  // explicit alpha. With any other method the text stays 0.
  switch (t.serializeOut() >> 24)
  {
  case 1: transparency = tr("ByBlock"); break;
  case 0: transparency = tr("ByLayer"); break;
  // Alpha is opacity, so it is inverted into a percentage and cut to a whole number: 255 gives 0,
  // and 127 gives 50.2, shown as 50.
  case 2: transparency = QString::number(int(100.0 * (1.0 - t.alpha() / 255.0))); break;
  default: break;
  }
  ui.lbl_Transparency->setToolTip(transparency);
  ui.lbl_Transparency->setText(transparency);

  // From here on, only properties whose box survived applyEnablingRules() are read.
  if (ui.linetypeBox->isEnabled())
    setElided(ui.lbl_linetype, CVyQtLineTypeComboBoxBase::returnDisplayString(entity->linetypeId()));
  if (ui.scaleBox->isEnabled())
    ui.lbl_linetype_scale->setValue(entity->linetypeScale());
  if (ui.styleBox->isEnabled())
  {
    OdDbObjectId id;
    // Only the returned type is used; the id is needed just for the call.
    const OdDb::PlotStyleNameType type = entity->getPlotStyleNameId(id);
    setElided(ui.lbl_plotstyle, type == OdDb::kPlotStyleNameByLayer   ? QStringLiteral("ByLayer")
                                : type == OdDb::kPlotStyleNameByBlock ? QStringLiteral("ByBlock")
                                                                      : entity->plotStyleName().toQString());
  }
  if (ui.thicknessBox->isEnabled())
    ui.lbl_thickness->setValue(thicknessOf(entity.get()));
}
