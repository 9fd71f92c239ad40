#include "CVyApplicationServices.h"
#include "CVyAssocPatternUtils.h"
#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyQueuedCommandLine.h"
#include "CVyRefEditSettings.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "OdDbBlockReference.h"
#include "OdDbBlockTable.h"
#include "OdDbLine.h"
#include "VyEditPatternHelper.h"
#include "VyTestSession.h"

#include <gtest/gtest.h>

namespace
{
CVyApplicationServices* app()
{
  return GetVySystemServices()->GetApplicationServices();
}

// A line from (10,0) to (11,0) patterned in one row of three columns 5 apart.
struct Pattern
{
  Pattern() : context(doc()->BindUserIO(&session.CommandLine()), doc())
  {
    OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdSmartPtr<OdDbLine> l = OdDbLine::createObject();
    l->setDatabaseDefaults(db());
    l->setStartPoint(OdGePoint3d(10, 0, 0));
    l->setEndPoint(OdGePoint3d(11, 0, 0));
    space->appendOdDbEntity(l);
    const OdDbObjectId line = l->objectId();
    space = nullptr;
    l = nullptr;
    service()->CreateRectangularPattern({line}, 1, 1, 3, &pattern, 1.0, 0.0, 1.0, 5.0, 0.0, OdGePoint3d(10, 0, 0),
                                        OdGeVector3d::kZAxis);
    plain = addLine({0, 20, 0}, {1, 20, 0});
  }
  ~Pattern()
  {
    app()->SetRefEditName(CVyString());
  }
  static CVyAssocPatternUtils* service() { return CVyAssocPatternUtils::Get(); }
  CVyDocument* doc() const { return session.Document(); }
  CVyDatabase* db() const { return doc()->GetDatabase(); }
  OdDbObjectId addLine(const OdGePoint3d& a, const OdGePoint3d& b)
  {
    OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdSmartPtr<OdDbLine> l = OdDbLine::createObject();
    l->setDatabaseDefaults(db());
    l->setStartPoint(a);
    l->setEndPoint(b);
    return space->appendOdDbEntity(l);
  }
  int start(const QStringList& typed)
  {
    session.CommandLine().Type(typed);
    db()->startUndoRecord();
    return CVyEditPatternHelper().ExecuteEditPatternHelper(&context, pattern, false);
  }
  QString transcript() { return session.CommandLine().Transcript(); }
  // The lines every item shows, in world coordinates.
  std::vector<OdGePoint3d> shownEnds() const
  {
    std::vector<OdGePoint3d> ends;
    OdDbBlockReferencePtr ref = pattern.safeOpenObject();
    OdDbBlockTableRecordPtr items = ref->blockTableRecord().safeOpenObject();
    for (OdDbObjectId itemId : items->entityIds())
    {
      OdDbBlockReferencePtr item = itemId.safeOpenObject();
      OdDbBlockTableRecordPtr block = item->blockTableRecord().safeOpenObject();
      for (OdDbObjectId e : block->entityIds())
        if (OdSmartPtr<OdDbLine> l = OdDbLine::cast(e.openObject().get()))
          ends.push_back(ref->blockTransform() * item->blockTransform() * l->endPoint());
    }
    return ends;
  }
  OdSmartPtr<OdDbLine> copy() const
  {
    const std::vector<OdDbObjectId> ids = doc()->GetWorkingSet()->Ids();
    return ids.empty() ? OdSmartPtr<OdDbLine>() : OdDbLine::cast(ids.front().openObject(OdDb::kForWrite).get());
  }

  VyTestSession session;
  CVyCommandContext context;
  OdDbObjectId pattern, plain;
};
} // namespace

TEST(VyEditPattern, CopiesLieOverThePickedItemAndCloseSavesIntoEveryItem)
{
  Pattern p;
  ASSERT_NE(Pattern::service(), nullptr);
  ASSERT_FALSE(p.pattern.isNull());
  EXPECT_EQ(p.start({"0.5,20", "15.5,0", ""}), 5100) << "Enter answers OK to the notice";
  EXPECT_TRUE(p.transcript().contains(QStringLiteral("Selected entity is not an associative array.")));
  EXPECT_TRUE(p.transcript().contains(QStringLiteral("Use CLOSEPATTERN command to exit.")));
  EXPECT_EQ(app()->GetRefEditName(), CVyString(L"EDITPATTERN"));
  OdSmartPtr<OdDbLine> copy = p.copy();
  ASSERT_FALSE(copy.isNull());
  EXPECT_TRUE(copy->startPoint().isEqualTo(OdGePoint3d(15, 0, 0))) << "over the second item";
  EXPECT_TRUE(copy->endPoint().isEqualTo(OdGePoint3d(16, 0, 0)));

  EXPECT_EQ(p.start({}), 5100);
  EXPECT_TRUE(p.transcript().contains(QStringLiteral("Pattern editing already active.")));

  copy->setEndPoint(OdGePoint3d(15, 2, 0));
  copy = nullptr;
  p.db()->startUndoRecord();
  const QString closed = p.session.Run({"CLOSEPATTERN", "Save"});
  SCOPED_TRACE(closed.toStdString());
  EXPECT_TRUE(app()->GetRefEditName().isEmpty());
  const std::vector<OdGePoint3d> ends = p.shownEnds();
  ASSERT_EQ(ends.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(ends[i].isEqualTo(OdGePoint3d(10 + 5 * i, 2, 0))) << "every item shows the change " << i;
  p.session.Run({"U"});
  EXPECT_EQ(app()->GetRefEditName(), CVyString(L"EDITPATTERN")) << "undo opens the editing again";
  EXPECT_TRUE(p.shownEnds()[0].isEqualTo(OdGePoint3d(11, 0, 0)));
}

TEST(VyEditPattern, CancelDiscardAndNothingToClose)
{
  Pattern p;
  EXPECT_EQ(p.start({"*Cancel*"}), -5002);
  EXPECT_TRUE(app()->GetRefEditName().isEmpty());
  const QString out = p.session.Run({"CLOSEPATTERN"});
  EXPECT_TRUE(out.contains(QStringLiteral("Command active during EditPattern only."))) << out.toStdString();

  EXPECT_EQ(p.start({"10.5,0", "Cancel"}), 5100) << "Cancel at the notice starts nothing";
  EXPECT_TRUE(app()->GetRefEditName().isEmpty());
  // Without file dialogs the notice is a line and CLOSEPATTERN asks Yes, No or Cancel.
  app()->SetInt(L"FILEDIA", 0);
  EXPECT_EQ(p.start({"10.5,0"}), 5100);
  p.copy()->setEndPoint(OdGePoint3d(10, 3, 0));
  EXPECT_TRUE(p.session.Run({"CLOSEPATTERN", "*Cancel*"}).contains(QStringLiteral("CLOSEPATTERN [Yes/No/Cancel] <Yes>")));
  EXPECT_EQ(app()->GetRefEditName(), CVyString(L"EDITPATTERN")) << "a cancelled answer keeps editing";
  p.session.Run({"CLOSEPATTERN", "No"});
  app()->ResetSetting(L"FILEDIA");
  EXPECT_TRUE(app()->GetRefEditName().isEmpty());
  EXPECT_TRUE(p.shownEnds()[0].isEqualTo(OdGePoint3d(11, 0, 0))) << "No throws the edit away";
  EXPECT_TRUE(p.doc()->GetWorkingSet()->IsEmpty());

  app()->SetRefEditName(CVyString(L"Door"));
  const QString refused = p.session.Run({"CLOSEPATTERN"});
  EXPECT_TRUE(refused.contains(QStringLiteral("Command active during EditPattern only."))) << "a component edit is not closed here";
  EXPECT_EQ(app()->GetRefEditName(), CVyString(L"Door"));
}
