#include "OdDbEntity.h"
#include "VyDrawTestUtils.h"
#include "VyTestSession.h"

namespace
{
// Each command's run is one step of the drawing's undo: undoing it takes away all it drew.
TEST(VyDrawUndoTest, UndoTakesBackWholeRuns)
{
  const QStringList runs[] = {
      {"LINE", "0,0", "1,0", "1,1", "U", "2,2", "C"},
      {"RECTANGLE", "F", "0.5", "0,0", "4,3"},
      {"POLYGON", "6", "0,0", "CO", "2,0"},
      {"POINT", "M", "1,1", "2,2", ""},
      {"SOLID", "0,0", "1,0", "0,1", "1,1", "0,2", "1,2", ""},
      {"SIMPLEPOLYGON", "5", "0,0", "3,0"},
  };
  for (const QStringList& run : runs)
  {
    VyTestSession session;
    CVyDatabase* db = session.Document()->GetDatabase();
    session.Run(run);
    ASSERT_FALSE(entitiesIn<OdDbEntity>(session.Document()).empty()) << qPrintable(run.join(' '));
    ASSERT_TRUE(db->hasUndo());
    db->undo();
    EXPECT_TRUE(entitiesIn<OdDbEntity>(session.Document()).empty()) << qPrintable(run.join(' '));
  }
}
} // namespace
