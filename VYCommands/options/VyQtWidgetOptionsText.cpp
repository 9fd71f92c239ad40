/*
 * Draws one line of text in a throwaway drawing and hands that drawing to the running dialog's
 * preview widget. The style is copied first, so the requested settings change the copy and leave
 * the source style as it is. Once the settings are on it, the copy is known by its id alone, which
 * both the drawing's current text style and the text entity use. Without a running dialog or a
 * style nothing happens.
 */
#include "VyQtWidgetOptionsText.h"

#include "CVyDatabase.h"
#include "CVyPreviewWidget.h"
#include "CVyString.h"
#include "OdDbBlockTable.h"
#include "OdDbIdMapping.h"
#include "OdDbRay.h"
#include "OdDbText.h"
#include "VyDlgNOptions.h"

namespace
{
// The style's copy in the preview drawing, or a new "DUMMY" when it does not copy.
OdDbTextStyleTableRecordPtr copyOf(const OdDbTextStyleTableRecord* style, CVyDatabase* preview)
{
  OdDbObjectId copy;
  if (OdDbDatabase* source = style->database())
  {
    OdDbIdMappingPtr mapping = OdDbIdMapping::createObject(OdDb::kDcWblock, preview);
    try
    {
      // Replacing on a name clash lets the copied style win over a style of the same name in the
      // preview drawing.
      source->wblockCloneObjects({style->objectId()}, preview->getTextStyleTableId(), *mapping, OdDb::kDrcReplace, false);
    }
    catch (const OdError&)
    {
      // The preview shows the settings on a style of its own.
    }
    // The id is still null when the style belongs to no drawing or has no entry in the mapping;
    // the open below then yields no record and the dummy is made.
    copy = mapping->lookup(style->objectId());
  }
  if (OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::cast(copy.openObject(OdDb::kForWrite).get()))
    return record;
  OdDbTextStyleTableRecordPtr dummy = OdDbTextStyleTableRecord::createObject();
  dummy->setName(L"DUMMY");
  OdDbTextStyleTablePtr table = preview->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
  table->add(dummy);
  return dummy;
}
} // namespace

void CVyQtWidgetOptionsText::updatePreview(CVyQtWidgetOptionsTextPreview& p)
{
  CVyDlgNOptions* dialog = CVyDlgNOptions::ms_inst;
  if (!dialog || !p.style)
    return;
  dialog->activatePreviewFrames(370);
  OdSmartPtr<CVyDatabase> preview = CVyDlgNOptions::CreateDummyPreviewDatabase();
  OdDbTextStyleTableRecordPtr style = copyOf(p.style.get(), preview.get());
  style->setIsVertical(p.vertical);
  style->setIsBackwards(p.backwards);
  style->setIsUpsideDown(p.upsideDown);
  try
  {
    style->setObliquingAngle(p.obliquingAngle);
    style->setXScale(p.widthFactor);
  }
  catch (const OdError&)
  {
    // A setting the style refuses is shown as the style has it.
  }
  const OdDbObjectId styleId = style->objectId();
  // A text size of 0 means the style fixes no height, yet the text entity needs one, so 2.5 stands
  // in.
  const double height = style->textSize() > 0 ? style->textSize() : 2.5;
  // Dropping the pointer closes the record, which was open for writing, before other objects refer
  // to it by id.
  style = OdDbTextStyleTableRecordPtr();
  preview->setTEXTSTYLE(styleId);
  OdDbBlockTableRecordPtr space = preview->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  if (!p.vertical)
  {
    // The line passes through the origin, the same point the text is placed at, and has no ends,
    // so it crosses the whole view.
    OdDbXlinePtr axis = OdDbXline::createObject();
    axis->setDatabaseDefaults(preview.get());
    axis->setBasePoint(OdGePoint3d::kOrigin);
    axis->setUnitDir(OdGeVector3d::kXAxis);
    OdCmColor red;
    red.setColorIndex(1);
    axis->setColor(red);
    space->appendOdDbEntity(axis);
  }
  OdDbTextPtr text = OdDbText::createObject();
  text->setDatabaseDefaults(preview.get());
  text->setPosition(OdGePoint3d::kOrigin);
  text->setHeight(height);
  text->setTextStyle(styleId);
  text->setTextString(CVyString(p.text));
  space->appendOdDbEntity(text);
  // The text and the block are closed before the widget reads the drawing.
  text = OdDbTextPtr();
  space = OdDbBlockTableRecordPtr();
  if (CVyPreviewWidget* widget = dialog->previewWidget(370))
    widget->CreatePreview(preview.get(), true, true, true);
}
