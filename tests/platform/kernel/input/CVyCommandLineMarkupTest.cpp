/*
 * Checks the two renderings of message markup, plain text and HTML, and that angle brackets which
 * are no known tag survive in both as ordinary text.
 */
#include "CVyCommandLineMarkup.h"

#include <gtest/gtest.h>

// Markup of messages: aligned text for terminals and transcripts, rich text for the window.
TEST(CVyCommandLineMarkupTest, TablesBecomeAlignedColumns)
{
  const QString table = QStringLiteral("<table border=\"1\"><tr><th>Layer</th><th>State</th></tr>"
                                       "<tr><td>\"0\"</td><td>SHOW</td></tr>"
                                       "<tr><td>\"Walls-long\"</td><td>HIDE</td></tr></table>");
  // A column is as wide as its longest cell plus two spaces: "Walls-long" with its quotes has 12
  // characters, so State starts after 14. The last column gets no padding.
  EXPECT_EQ(CVyCommandLineMarkup::ToPlainText(table), QStringLiteral("Layer         State\n"
                                                                     "\"0\"           SHOW\n"
                                                                     "\"Walls-long\"  HIDE"));
  EXPECT_EQ(CVyCommandLineMarkup::ToPlainText("3 moved to <i>Walls</i>."), "3 moved to Walls.");
  EXPECT_EQ(CVyCommandLineMarkup::ToPlainText("a <b> c"), "a <b> c");
}

TEST(CVyCommandLineMarkupTest, TheWindowGetsItalicsAndAFixedWidthTable)
{
  EXPECT_TRUE(CVyCommandLineMarkup::HasMarkup("<i>x</i>"));
  EXPECT_FALSE(CVyCommandLineMarkup::HasMarkup("Specify <default>"));
  // Known tags pass through while other special characters are escaped, so <c> is shown and not
  // taken for an element.
  EXPECT_EQ(CVyCommandLineMarkup::ToHtml("<i>a&b</i> <c>"), "<i>a&amp;b</i> &lt;c&gt;");
  const QString html = CVyCommandLineMarkup::ToHtml("<table border=\"1\"><tr><td>\"A\"</td></tr></table>");
  EXPECT_EQ(html, "<pre>&quot;A&quot;</pre>");
}
