/*
 * Binds a queued command line to a new document and runs two commands on it, each in its own block
 * with its own context. The first selects one line and then picks another that was drawn
 * meanwhile; the second asks for the previous selection. The blocks end before the document is
 * closed, so no context outlives it.
 */
#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVyQueuedCommandLine.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "VyTestShapes.h"

#include <gtest/gtest.h>

// A command's user input works on its document: its drawing is picked from, and what one
// command selected is the next command's previous selection.
TEST(CVyDocumentUserIO, RequestsWorkOnTheDocumentOfTheCommand)
{
  CVyDocumentManager* documents = GetVySystemServices()->GetDocumentManager();
  CVyDocument* document = documents->NewDocument();
  ASSERT_NE(document, nullptr);
  const OdDbObjectId line = vyAddLine(document->GetDatabase(), OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0));

  CVyQueuedCommandLine commandLine;
  {
    CVyUserIO& io = *document->BindUserIO(&commandLine);
    CVyCommandContext context(&io, document);
    ASSERT_EQ(GetVyUserIO(&context), &io);
    EXPECT_EQ(io.GetDocument(), document);
    EXPECT_EQ(io.GetDatabase(), document->GetDatabase());
    std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(&context));
    // The point 2,0 lies on the line and picks it; the empty reply ends the selection.
    commandLine.Type({"2,0", ""});
    EXPECT_EQ(io.GetSelection(CVyString(), set.get()), kVyNormal);
    EXPECT_EQ(set->Ids(), std::vector<OdDbObjectId>{line});
    // A line drawn by the command is found at once.
    const OdDbObjectId second = vyAddLine(document->GetDatabase(), OdGePoint3d(0, 5, 0), OdGePoint3d(4, 5, 0));
    commandLine.Type("1,5");
    OdGePoint3d at;
    EXPECT_EQ(io.GetEntity(L"Select entity: ", set.get(), at), kVyNormal);
    EXPECT_EQ(set->Ids(), std::vector<OdDbObjectId>{second});
  }
  {
    CVyUserIO& io = *document->BindUserIO(&commandLine);
    CVyCommandContext context(&io, document);
    GetVyUserIO(&context);
    CVySelectionSet set;
    commandLine.Type({"P", ""});
    EXPECT_EQ(io.GetSelection(CVyString(), &set), kVyNormal);
    // The previous selection is still the first line: the single pick of the second line by
    // GetEntity did not replace it.
    EXPECT_EQ(set.Ids(), std::vector<OdDbObjectId>{line});
  }
  EXPECT_TRUE(documents->CloseDocument(document));
}
