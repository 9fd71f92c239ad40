// PROPERTYPAINTER: the rules that copy properties, the command's passes, the settings dialog
// and the brush at the cursor.
#include "CVyApplicationServices.h"
#include "CVyObjectAnnotationContext.h"
#include "CVyPropertyBase.h"
#include "CVySystemServices.h"
#include "CVyTrackerContext.h"
#include "CVyUserIO.h"
#include "OdDbAttribute.h"
#include "OdDbAttributeDefinition.h"
#include "OdDbHatch.h"
#include "OdDbLayerTable.h"
#include "OdDbMText.h"
#include "OdDbOtherTables.h"
#include "OdDbRotatedDimension.h"
#include "OdDbTextStyleTable.h"
#include "VyDlgMatchProp.h"
#include "VyPropertiesTestUtils.h"
#include "VyQtCommandMatchProp.h"
#include "../modify/VyModifyTestUtils.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPainter>

using namespace VyPropertiesTest;
using VyModifyTest::lastResult;

namespace
{
OdDbObjectId addLayer(Session& s, const wchar_t* name, bool locked = false)
{
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(name);
  layer->setIsLocked(locked);
  OdDbSymbolTablePtr table = s.db()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  return table->add(layer);
}

// The entity is open for write only during the callback. It is closed again on return, so a
// command run afterwards can open it.
template <class Edit>
void edit(OdDbObjectId id, Edit change)
{
  OdDbEntityPtr e = id.safeOpenObject(OdDb::kForWrite);
  change(e.get());
}

// Unlike edit, this leaves the entity open for write as long as the pointer lives. Several tests
// therefore set the pointer to null before they read the result through other calls.
OdDbEntityPtr forWrite(OdDbObjectId id)
{
  return OdDbEntity::cast(id.openObject(OdDb::kForWrite).get());
}

OdDbObjectId dimension(Session& s, double y)
{
  OdSmartPtr<OdDbRotatedDimension> dim = OdDbRotatedDimension::createObject();
  dim->setXLine1Point(OdGePoint3d(0, y, 0));
  dim->setXLine2Point(OdGePoint3d(10, y, 0));
  dim->setDimLinePoint(OdGePoint3d(0, y + 2, 0));
  return s.add(dim.get());
}

// The name is the widget's object name in the dialog. findChild gives null for a name that no
// child has, so the lists in the tests must follow the dialog.
QCheckBox* box(const CVyDlgMatchProp& dialog, const char* name)
{
  return dialog.findChild<QCheckBox*>(name);
}

QString labelText(const CVyDlgMatchProp& dialog, const char* name)
{
  // Elided texts carry the whole text as their tool tip; unit labels show theirs.
  const QLabel* label = dialog.findChild<QLabel*>(name);
  return label->toolTip().isEmpty() ? label->text() : label->toolTip();
}
} // namespace

TEST(VyPropertyPainterTest, ALineTakesTheGeneralPropertiesOfACircle)
{
  Session s;
  const OdDbObjectId layer = addLayer(s, L"Walls");
  // The thickness of 4 is given here because it belongs to the circle class and can't be set
  // through the OdDbEntity pointer used below.
  const OdDbObjectId circle = s.circle({0, 0, 0}, 1, 4.0);
  edit(circle, [&](OdDbEntity* e) {
    e->setColorIndex(3);
    e->setLayer(layer);
    e->setLinetype(s.db()->getLinetypeContinuousId());
    e->setLinetypeScale(2.0);
    e->setLineWeight(OdDb::kLnWt050);
    e->setTransparency(OdCmTransparency(OdUInt8(127)));
  });
  // Both lines are added after the circle was changed and still have the database's defaults, so a
  // matching value afterwards must have come from painting.
  const OdDbObjectId line = s.line({5, 0, 0}, {6, 0, 0});
  const OdDbObjectId other = s.line({5, 5, 0}, {6, 5, 0});
  const std::string before = s.drawing();
  // 1,0 lies on the circle of radius 1 and picks it as the source. The crossing window from
  // 4.9,-0.1 to 6.1,0.1 takes the line at y = 0 and misses the one at y = 5. The first empty
  // answer ends that selection, and the second, at the next destination prompt, ends the command.
  const QString transcript = s.Run({"PROPERTYPAINTER", "1,0", "C", "4.9,-0.1", "6.1,0.1", "", ""});
  EXPECT_TRUE(transcript.contains("Specify destination entities [Settings]")) << qPrintable(transcript);
  OdDbEntityPtr painted = entity(line);
  EXPECT_EQ(3, painted->colorIndex());
  EXPECT_EQ(layer, painted->layerId());
  EXPECT_EQ(s.db()->getLinetypeContinuousId(), painted->linetypeId());
  EXPECT_DOUBLE_EQ(2.0, painted->linetypeScale());
  EXPECT_EQ(50, painted->lineWeight());
  EXPECT_DOUBLE_EQ(4.0, open<OdDbLine>(line)->thickness());
  EXPECT_EQ(127, painted->transparency().alpha());
  // The line outside the window keeps its colour, so only the selected entities were painted.
  EXPECT_TRUE(entity(other)->color().isByLayer());
  EXPECT_EQ(kVyNormal, lastResult(L"_PROPERTYPAINTER"));
  s.Run({"U"});
  EXPECT_EQ(before, s.drawing());
}

TEST(VyPropertyPainterTest, TheSourceAndEntitiesOnLockedLayersStayAsTheyWere)
{
  Session s;
  const OdDbObjectId circle = s.circle({0, 0, 0}, 1);
  edit(circle, [](OdDbEntity* e) { e->setColorIndex(3); });
  const OdDbObjectId line = s.line({5, 0, 0}, {6, 0, 0});
  const OdDbObjectId locked = s.line({5, 5, 0}, {6, 5, 0});
  const OdDbObjectId lockedLayer = addLayer(s, L"Locked", true);
  // Moved to the locked layer as the last step of the setup, when nothing else has to be written
  // to it.
  edit(locked, [&](OdDbEntity* e) { e->setLayer(lockedLayer); });
  // ALL also takes in the source and the locked line, so the command itself has to pass over them.
  // The empty answer ends the first pass, which paints, and the cancel comes at the prompt of the
  // second.
  const QString transcript = s.Run({"PROPERTYPAINTER", "1,0", "ALL", "", "*Cancel*"});
  EXPECT_EQ(3, entity(line)->colorIndex());
  EXPECT_EQ(3, entity(circle)->colorIndex());
  EXPECT_TRUE(entity(locked)->color().isByLayer()) << qPrintable(transcript);
  EXPECT_EQ(kVyCancel, lastResult(L"_PROPERTYPAINTER")) << "a cancel keeps what earlier passes painted";
}

TEST(VyPropertyPainterTest, TheRunEndsAtTheSourcePromptOrAtAnEmptyDestinationPrompt)
{
  const struct
  {
    QStringList input;
    int result;
  } cases[] = {
    {{"PROPERTYPAINTER", "*Cancel*"}, kVyCancel},
    {{"PROPERTYPAINTER", "50,50", "*Cancel*"}, kVyCancel}, // nothing there: asked again
    {{"PROPERTYPAINTER", "1,0", ""}, kVyNormal},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.input.join(' ').toStdString());
    Session s;
    // The outline passes through 1,0, so that pick finds a source, while 50,50 is over empty
    // space.
    s.circle({0, 0, 0}, 1);
    const QString transcript = s.Run(c.input);
    EXPECT_EQ(c.result, lastResult(L"_PROPERTYPAINTER")) << qPrintable(transcript);
  }
}

TEST(VyPropertyPainterTest, AttributeDefinitionsTakeTheTextStyleEvenWithEveryBoxCleared)
{
  Session s;
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  style->setName(L"Notes");
  OdDbObjectId notes;
  {
    // The table is closed at the end of this block, before the definitions refer to the new style.
    OdDbSymbolTablePtr table = s.db()->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
    notes = table->add(style);
  }
  OdDbObjectId ids[2];
  for (int i = 0; i < 2; ++i)
  {
    OdSmartPtr<OdDbAttributeDefinition> d = OdDbAttributeDefinition::createObject();
    d->setTag(i ? L"B" : L"A");
    // The source A has the style Notes and the destination B has Standard, so the two differ until
    // the match.
    d->setTextStyle(i ? s.db()->getTextStyleStandardId() : notes);
    ids[i] = s.add(d.get());
  }
  CVyDlgMatchProp dialog(ids[0], s.session.Document()->getUserIO(), nullptr);
  // Clears the disabled boxes as well, so no setting of the dialog asks for the text style.
  for (QCheckBox* b : dialog.findChildren<QCheckBox*>())
    b->setChecked(false);
  OdDbEntityPtr source = entity(ids[0]);
  OdDbEntityPtr destination = forWrite(ids[1]);
  CVyQtCommandMatchProp::match(source, destination, &dialog);
  // An attribute definition is a kind of text, so it can be opened as OdDbText to read its style.
  EXPECT_EQ(notes, open<OdDbText>(ids[1])->textStyle());
}

// Dimensions keep no overrides of their own yet: the source's effective values come from its
// style, and the destination shows them through the same style.
TEST(VyPropertyPainterTest, ADimensionTakesTheStyleOfAnotherAndALineNothing)
{
  Session s;
  OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
  style->setName(L"Big");
  // A size set on this style alone, by which the destination's effective values show where they
  // come from.
  style->setDimasz(7.5);
  OdDbObjectId big;
  {
    OdDbSymbolTablePtr table = s.db()->getDimStyleTableId().safeOpenObject(OdDb::kForWrite);
    big = table->add(style);
  }
  const OdDbObjectId from = dimension(s, 0);
  const OdDbObjectId to = dimension(s, 10);
  const OdDbObjectId line = s.line({0, 20, 0}, {1, 20, 0});
  {
    OdSmartPtr<OdDbDimension> d = from.safeOpenObject(OdDb::kForWrite);
    d->setDimensionStyle(big);
  }
  OdDbEntityPtr source = entity(from);
  // The line is passed although it is no dimension. The call has to return without an error for
  // it, and nothing else is checked on it.
  for (OdDbObjectId target : {to, line})
    CVyQtCommandMatchProp::matchDimensionProps(source, forWrite(target));
  OdSmartPtr<OdDbDimension> d = open<OdDbDimension>(to);
  EXPECT_EQ(big, d->dimensionStyle());
  // This record is in no table; it only serves as a container for getDimstyleData to fill with the
  // values in effect for the dimension.
  OdDbDimStyleTableRecordPtr data = OdDbDimStyleTableRecord::createObject();
  d->getDimstyleData(data.get());
  EXPECT_DOUBLE_EQ(7.5, data->dimasz());

  // A source without a style changes nothing.
  edit(from, [](OdDbEntity* e) { OdDbDimension::cast(e)->setDimensionStyle(OdDbObjectId()); });
  // The destination still has Big from the first match, so a missing style that was copied over it
  // would show.
  CVyQtCommandMatchProp::matchDimensionProps(entity(from), forWrite(to));
  EXPECT_EQ(big, open<OdDbDimension>(to)->dimensionStyle());
}

TEST(VyPropertyPainterTest, TheAnnotativeRuleWorksWithinOneKindOfEntity)
{
  Session s;
  const OdDbObjectId plain = s.text({0, 0, 0}, L"plain");
  const OdDbObjectId annotative = s.text({0, 5, 0}, L"annotative");
  OdSmartPtr<OdDbHatch> hatch = OdDbHatch::createObject();
  hatch->setPattern(OdDbHatch::kPreDefined, L"SOLID");
  // A square with sides of one unit. Each vertex has a bulge, and 0 makes the side that starts
  // there straight.
  hatch->appendLoop(OdDbHatch::kPolyline, {{8, -2}, {9, -2}, {9, -1}, {8, -1}}, {0, 0, 0, 0});
  const OdDbObjectId hatchId = s.add(hatch.get());
  // Closes the hatch, which must not stay open for write when it is opened again below as a
  // source.
  hatch = nullptr;
  ASSERT_TRUE(CVyObjectAnnotationContext::SetAnnotative(annotative, true, false));
  CVyObjectAnnotationContext(annotative).AddScale(CVyString(L"1:2"));
  CVyDlgMatchProp dialog(plain, s.session.Document()->getUserIO(), nullptr);

  // The hatch was not made annotative. If the rule worked across kinds of entity, it would turn
  // this text plain, as a plain text does at the end of the test.
  OdDbEntityPtr target = forWrite(annotative);
  EXPECT_FALSE(CVyQtCommandMatchProp::matchAnnotativeProperty(entity(hatchId), target, dialog));
  target = nullptr;
  EXPECT_TRUE(CVyObjectAnnotationContext::IsAnnotative(annotative));

  target = forWrite(plain);
  // Within one kind the state is copied together with the scales. The return value tells whether
  // the destination changed, which is why the same call below gives false.
  EXPECT_TRUE(CVyQtCommandMatchProp::matchAnnotativeProperty(entity(annotative), target, dialog));
  target = nullptr;
  EXPECT_TRUE(CVyObjectAnnotationContext::IsAnnotative(plain));
  std::vector<CVyString> scales;
  CVyObjectAnnotationContext(plain).GetScales(scales, CVyObjectAnnotationContext::kAllScales);
  // Compared as a whole list: the source's scale arrived and no other was added along the way.
  EXPECT_EQ(std::vector<CVyString>{CVyString(L"1:2")}, scales);
  target = forWrite(plain);
  EXPECT_FALSE(CVyQtCommandMatchProp::matchAnnotativeProperty(entity(annotative), target, dialog))
    << "nothing more to add";
  target = nullptr;

  // Painted with the command: a plain text makes annotative ones plain, told once each.
  s.text({20, 0, 0}, L"source");
  const OdDbObjectId second = s.text({0, 9, 0}, L"second");
  CVyObjectAnnotationContext::SetAnnotative(second, true, false);
  // The window reaches from y = 4.9 to 9.1 around x = 0, so it takes the texts at 0,5 and 0,9. It
  // misses the one at 0,0, which was made annotative above, and the source at 20,0.
  const QString transcript = s.Run({"PROPERTYPAINTER", "20,0", "C", "-0.1,4.9", "0.1,9.1", "", ""});
  // The message is counted once for each of the two texts that changed, not once for the pass.
  EXPECT_EQ(2, s.Messages().count("Annotative property changed for target entities")) << qPrintable(transcript);
  EXPECT_FALSE(CVyObjectAnnotationContext::IsAnnotative(annotative));
  EXPECT_FALSE(CVyObjectAnnotationContext::IsAnnotative(second));
}

TEST(VyPropertyPainterTest, RefusedAndReadOnlyPropertiesAreLeftWhileTheOthersGo)
{
  Session s;
  const OdDbObjectId circle = s.circle({0, 0, 0}, 1);
  edit(circle, [](OdDbEntity* e) { e->setColorIndex(5); });
  const OdDbObjectId line = s.line({0, 5, 0}, {1, 5, 0});
  // A property that refuses every value, another that is read-only on the line, and a
  // collection whose current element is what is written.
  CVyVariant written;
  // The properties are registered for the entity class and not for this test's drawing, and their
  // callbacks hold references to local variables. They must be removed before the test returns, or
  // later property calls would reach variables that are gone.
  CVyPropertyBase::AddProperties(OdDbEntity::desc(), [&](const OdDbObject*, CVyPropertyCollection& c) {
    const CVyString group(L"Test");
    // The setter throws instead of returning false. The match has to get past this and still copy
    // the colour, which is checked as 5 below.
    c.Add(CVyPropertyDescription(CVyString(L"Refuses"), group, [](const OdDbEntity*, const CVyVariant&) { return CVyVariant(1); },
                                 [](OdDbEntity*, const CVyVariant&, const CVyVariant&) -> bool { throw OdError(eInvalidInput); },
                                 CVyPropertyDescription::kMatchable));
    c.Add(CVyPropertyDescription(
      CVyString(L"Choice"), group,
      [](const OdDbEntity*, const CVyVariant&) {
        // The 1 is the index of the current element, so 20 is the value to write and not the
        // collection itself.
        return CVyVariant(CVyVariantCollection({CVyVariant(10), CVyVariant(20)}, 1));
      },
      [&](OdDbEntity*, const CVyVariant& v, const CVyVariant&) {
        written = v;
        return true;
      },
      CVyPropertyDescription::kMatchable, [](const OdDbEntity* e) { return OdDbCircle::cast(e) != nullptr; }));
  });
  OdDbEntityPtr source = entity(circle);
  OdDbEntityPtr destination = forWrite(line);
  CVyQtCommandMatchProp::matchProp(source, destination);
  // Closes the line before it is opened again for the checks.
  destination = nullptr;
  CVyPropertyBase::RemoveProperties(OdDbEntity::desc());
  EXPECT_EQ(5, entity(line)->colorIndex());
  EXPECT_EQ(CVyVariant::kInt, written.type());
  EXPECT_EQ(20, written.toInt());

  // Emptied so that a write in the second half would show. The condition there is turned round:
  // the property is read-only on lines, and the destination is one.
  written = CVyVariant();
  CVyPropertyBase::AddProperties(OdDbEntity::desc(), [&](const OdDbObject*, CVyPropertyCollection& c) {
    c.Add(CVyPropertyDescription(CVyString(L"Choice"), CVyString(L"Test"),
                                 [](const OdDbEntity*, const CVyVariant&) { return CVyVariant(1); },
                                 [&](OdDbEntity*, const CVyVariant& v, const CVyVariant&) {
                                   written = v;
                                   return true;
                                 },
                                 CVyPropertyDescription::kMatchable,
                                 [](const OdDbEntity* e) { return OdDbLine::cast(e) != nullptr; }));
  });
  destination = forWrite(line);
  CVyQtCommandMatchProp::matchProp(source, destination);
  // Removed before the check, so that the registration is gone whatever the check finds.
  CVyPropertyBase::RemoveProperties(OdDbEntity::desc());
  EXPECT_EQ(CVyVariant::kEmpty, written.type()) << "read-only on the destination";
}

TEST(VyPropertyPainterTest, TheDialogShowsTheSourceAndEnablesWhatItCanCopy)
{
  CVyApplicationServices* app = GetVySystemServices()->GetApplicationServices();
  // This variable belongs to the application and outlives the sessions, so its value is kept here
  // and put back after the last case.
  const int policy = app->GetInt(L"PSTYLEPOLICY");
  struct Source
  {
    const char* what;
    std::function<OdDbObjectId(Session&)> make;
    // Value of PSTYLEPOLICY for the case: 0 for named styles, 1 for colour-dependent ones.
    int policy;
    std::vector<const char*> enabled, disabled;
    std::vector<std::pair<const char*, QString>> labels;
  };
  const std::vector<Source> sources = {
    {"true colour circle, named styles",
     [](Session& s) {
       const OdDbObjectId id = s.circle({0, 0, 0}, 1);
       // Set after the entity was added, because adding gives it the database's current defaults
       // and could overwrite a value set earlier.
       edit(id, [](OdDbEntity* e) {
         OdCmColor c;
         c.setRGB(10, 20, 30);
         e->setColor(c);
       });
       return id;
     },
     0,
     {"colorBox", "layerBox", "linetypeBox", "scaleBox", "lineweightBox", "thicknessBox", "cbTransparency", "styleBox"},
     {"dimensionBox", "hatchBox", "viewportBox", "textBox", "tableBox", "polylineBox"},
     {{"lbl_color", "10,20,30"}, {"lbl_plotstyle", "ByLayer"}, {"lbl_Transparency", "ByLayer"}}},
    {"circle, colour-dependent styles", [](Session& s) { return s.circle({0, 0, 0}, 1); }, 1, {"colorBox"},
     {"styleBox"}, {{"lbl_plotstyle", ""}, {"lbl_color", "ByLayer"}}},
    {"multi-line text",
     [](Session& s) {
       // Multi-line text offers no linestyle, scale or thickness to copy, so those boxes are
       // disabled and the linestyle label stays empty.
       OdSmartPtr<OdDbMText> m = OdDbMText::createObject();
       m->setContents(L"x");
       const OdDbObjectId id = s.add(m.get());
       edit(id, [](OdDbEntity* e) { e->setTransparency(OdCmTransparency(OdUInt8(127))); });
       return id;
     },
     0, {"textBox"}, {"linetypeBox", "scaleBox", "thicknessBox"}, {{"lbl_linetype", ""}, {"lbl_Transparency", "50"}}},
    {"attribute",
     [](Session& s) {
       OdSmartPtr<OdDbAttribute> a = OdDbAttribute::createObject();
       a->setTag(L"T");
       // Shown with four decimals in the label, as 2.5000.
       a->setThickness(2.5);
       const OdDbObjectId id = s.add(a.get());
       edit(id, [](OdDbEntity* e) {
         OdCmTransparency t;
         t.setMethod(OdCmTransparency::kByBlock);
         e->setTransparency(t);
       });
       return id;
     },
     0, {"thicknessBox", "textBox"}, {"linetypeBox", "scaleBox"},
     {{"lbl_thickness", "2.5000"}, {"lbl_Transparency", "ByBlock"}}},
  };
  for (const Source& c : sources)
  {
    SCOPED_TRACE(c.what);
    Session s;
    // The drawing is set to named styles in each case, so the print style box can differ only
    // through the policy.
    s.db()->setPSTYLEMODE(false);
    app->SetInt(L"PSTYLEPOLICY", c.policy);
    const OdDbObjectId id = c.make(s);
    CVyDlgMatchProp dialog(id, s.session.Document()->getUserIO(), nullptr);
    // An enabled box has to start checked and a disabled one unchecked. The match asks about the
    // check mark, so a disabled box that stayed checked would still let its property through.
    for (const char* name : c.enabled)
    {
      EXPECT_TRUE(box(dialog, name)->isEnabled()) << name;
      EXPECT_TRUE(box(dialog, name)->isChecked()) << name;
    }
    for (const char* name : c.disabled)
    {
      EXPECT_FALSE(box(dialog, name)->isEnabled()) << name;
      EXPECT_FALSE(box(dialog, name)->isChecked()) << name;
    }
    for (const auto& label : c.labels)
      EXPECT_EQ(label.second, labelText(dialog, label.first)) << label.first;
    // Enabled in each of the four cases, though none of the sources is a multileader.
    EXPECT_TRUE(box(dialog, "multiLeaderBox")->isEnabled());
  }
  app->SetInt(L"PSTYLEPOLICY", policy);
}

TEST(VyPropertyPainterTest, TheDialogAnswersByItsBoxesAsTheUserLeftThem)
{
  Session s;
  const OdDbObjectId circle = s.circle({0, 0, 0}, 1);
  CVyDlgMatchProp dialog(circle, s.session.Document()->getUserIO(), nullptr);
  const CVyString general = CVyPropertyBase::GeneralGroup();
  const CVyString layer = CVyPropertyBase::PropertyName("Layer");
  EXPECT_TRUE(dialog.isPropertyChecked(layer, general));
  // A circle has no dimension properties, so that box is disabled and unchecked and the answer is
  // no.
  EXPECT_FALSE(dialog.isPropertyChecked(CVyString(L"MATCHPROP_Dimension"), CVyString(L"MATCHPROP")));
  EXPECT_TRUE(dialog.isPropertyChecked(CVyString(L"Elevation"), general)) << "no box: always copied";
  // The box is cleared and the dialog then closed by reject, which must not bring the check mark
  // back.
  box(dialog, "layerBox")->setChecked(false);
  dialog.reject();
  EXPECT_FALSE(dialog.isPropertyChecked(layer, general));

  // Painted through the dialog: the layer stays, the colour goes.
  const OdDbObjectId walls = addLayer(s, L"Walls");
  // The circle changes after the dialog was built from it. Colour 2 still arrives on the line, so
  // the match reads the entity and takes only the check marks from the dialog.
  edit(circle, [&](OdDbEntity* e) {
    e->setLayer(walls);
    e->setColorIndex(2);
  });
  const OdDbObjectId line = s.line({5, 0, 0}, {6, 0, 0});
  OdDbEntityPtr destination = forWrite(line);
  CVyQtCommandMatchProp::matchPropWithDialogSettings(entity(circle), destination, dialog);
  destination = nullptr;
  EXPECT_EQ(2, entity(line)->colorIndex());
  EXPECT_EQ(s.db()->getLayerZeroId(), entity(line)->layerId());
}

TEST(VyPropertyPainterTest, TheBrushIsDrawnBesideTheCursorInsideTheViewAwayFromLockedLayers)
{
  Session s;
  const OdDbObjectId lockedLayer = addLayer(s, L"Locked", true);
  const OdDbObjectId line = s.line({0, 0, 0}, {1, 0, 0});
  edit(line, [&](OdDbEntity* e) { e->setLayer(lockedLayer); });
  // The brush keeps clear of the pick box at the cursor, so its expected place depends on this
  // size.
  const int pickBox = GetVySystemServices()->GetApplicationServices()->GetInt(L"PICKBOX");
  // The view is 200 by 150 and its far edges count as inside: a cursor at 200,150 still gets a
  // brush, while one at x = 201 or x = -1 gets none. The last case repeats the first cursor with
  // an entity on a locked layer under it, so the lock alone makes the difference.
  const struct
  {
    QPoint cursor;
    bool overLocked;
    bool drawn;
  } cases[] = {{{100, 80}, false, true}, {{200, 150}, false, true}, {{201, 80}, false, false},
               {{-1, 80}, false, false}, {{100, 80}, true, false}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(::testing::Message() << c.cursor.x() << "," << c.cursor.y() << " locked " << c.overLocked);
    QImage view(200, 150, QImage::Format_ARGB32);
    // Starts fully transparent, so any pixel with alpha afterwards was painted by the brush.
    view.fill(Qt::transparent);
    QPainter painter(&view);
    CVyTrackerContext context(s.session.Document(), nullptr, nullptr, nullptr);
    context.SetPainter(&painter);
    context.SetViewSize(QSizeF(200, 150));
    CVyHitTestInfo info;
    info.devicePoint = c.cursor;
    if (c.overLocked)
      info.entities.push_back(line.stub());
    CVyBrushTrackerCursor brush;
    brush.DrawTracker(&context, &info);
    // Painting must be finished before the pixels of the image are read.
    painter.end();
    bool any = false;
    QRect painted;
    for (int y = 0; y < view.height(); ++y)
      for (int x = 0; x < view.width(); ++x)
        if (qAlpha(view.pixel(x, y)) != 0)
        {
          // Grows a rectangle around the painted pixels. The first one starts it, since there is
          // nothing to unite with yet.
          painted = any ? painted.united(QRect(x, y, 1, 1)) : QRect(x, y, 1, 1);
          any = true;
        }
    EXPECT_EQ(c.drawn, any);
    // At the far corner the image can cut the brush off, so there only its presence is checked.
    if (c.drawn && c.cursor.x() < 150)
    {
      // With the cursor at 100,80 and a pick box of 3, for example, the left edge must lie from 82
      // to 85, the top at 52 or below it on the screen, and the bottom no lower than 80.
      EXPECT_GE(painted.left(), c.cursor.x() - 15 - pickBox);
      EXPECT_GE(painted.top(), c.cursor.y() - 25 - pickBox);
      EXPECT_LE(painted.left(), c.cursor.x() - 15 - pickBox + 3);
      EXPECT_LE(painted.bottom(), c.cursor.y());
    }
  }
}
