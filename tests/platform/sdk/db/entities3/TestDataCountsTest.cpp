/*
 * Reads a list of drawings made by other programs and compares the number of inserts, notes,
 * hatches and dimensions in each with the counts of a separate reader. Either an absent drawing or
 * a reader that gives nothing skips the rest of the list.
 */
#include "EntityTestSupport.h"

#include <gtest/gtest.h>

using namespace EntityTest;

// Drawings of other programs read back with the notes, inserts, hatches and dimensions the
// independent reader counts in them.
TEST(DbEntities3Files, CountsMatchTheIndependentReader)
{
  const char* const files[] = {"3dface.dxf",          "BLOCKFLIPPARAMETER.dxf",       "clockwise_arcs_hatch.dxf",
                               "colors.dxf",          "dimension_in_block.dxf",       "hatch_text_box_in_hole.dxf",
                               "hatches_1.dxf",       "mtext_columns_R2018.dxf",      "mtext_complex_inline_codes.dxf",
                               "multi_insert_with_attribs.dxf", "sample_AC1027_ascii.dxf", "text.dxf",
                               "viewports.dxf",       "xclip.dxf"};
  for (const char* file : files)
  {
    SCOPED_TRACE(file);
    const std::string path = testDataPath(file);
    if (path.empty())
      GTEST_SKIP() << "the shared test drawings are not here";
    std::map<std::string, int> expected = referenceCounts(path);
    // An empty result is taken as a reader that did not run, so it must not be compared as if it
    // meant zero entities.
    if (expected.empty())
      GTEST_SKIP() << "check-dxf could not run";
    OdDbDatabasePtr db = new OdDbDatabase();
    ASSERT_NO_THROW(db->readFile(OdString::fromUtf8(path)));
    std::map<std::string, int> counts = modelCounts(db.get());
    // Indexing adds missing kinds as 0, so a kind that neither side found compares equal.
    for (const char* kind : {"INSERT", "MTEXT", "HATCH", "DIMENSION"})
      EXPECT_EQ(counts[kind], expected[kind]) << kind;
  }
}
