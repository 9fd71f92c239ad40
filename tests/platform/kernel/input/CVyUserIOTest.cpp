/*
 * Queues typed lines, lets the user input object ask for a value, and checks the result code, the
 * value and the transcript of prompts and messages. A request reads lines until one is acceptable;
 * each refused line adds a message and repeats the prompt. Flags, keywords and the Enter hint are
 * set before the request they are meant for. Lines must be queued before the request as well,
 * since an empty queue ends it as cancelled.
 */
#include "CVyInputPointManager.h"
#include "CVyKeywordArray.h"
#include "CVyQueuedCommandLine.h"
#include "CVyUserIO.h"

#include "CVyInputContextReactor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;

// The command line is declared before the input object because the latter is built with its
// address and must be destroyed first. Each test gets a fresh pair, so no queued line or setting
// passes from one test to another.
class UserInput : public ::testing::Test
{
protected:
  CVyQueuedCommandLine line;
  CVyUserIO io{&line};
};
} // namespace

TEST_F(UserInput, TypedPointsAreReadAsMeant)
{
  // A user coordinate system moved to (100,0,0) and turned by 90 degrees.
  io.SetUcs(OdGePoint3d(100, 0, 0), OdGeVector3d(0, 1, 0), OdGeVector3d(-1, 0, 0));
  const OdGePoint3d base(100, 10, 0); // (10,0) in the user system
  struct Case
  {
    const char* typed;
    OdGePoint3d world;
  };
  // A user point (x,y,z) lies at world (100 - y, x, z). So 1,2 gives (98,1,0), and @1,2 starts at
  // user (10,0), reaches (11,2) and gives (98,11,0). A star means world axes: @*1,2 adds (1,2)
  // straight to the world base and gives (101,12,0).
  const Case cases[] = {
    {"1,2", {98, 1, 0}},          {"1,2,3", {98, 1, 3}},      {"*1,2", {1, 2, 0}},
    {"#1,2", {98, 1, 0}},         {"@1,2", {98, 11, 0}},      {"@*1,2", {101, 12, 0}},
    {"@", {100, 10, 0}},          {"@2<90", {98, 10, 0}},     {"2<0", {100, 2, 0}},
    {"*2<90", {0, 2, 0}},         {"1',6\"", {94, 12, 0}},    {"3<90,4", {97, 0, 4}},
    {" 1 , 2 ", {98, 1, 0}},
  };
  for (const Case& c : cases)
  {
    line.Type(c.typed);
    OdGePoint3d p;
    ASSERT_EQ(io.GetPoint(L"p: ", nullptr, &base, p), kVyNormal) << c.typed;
    EXPECT_TRUE(p.isEqualTo(c.world, OdGeTol(1e-9))) << c.typed << " gave " << p.x << "," << p.y << "," << p.z;
    // The last input text keeps the reply exactly as typed, blanks included.
    EXPECT_EQ(io.GetLastInputText(), CVyString(QString::fromUtf8(c.typed))) << c.typed;
  }
  // An empty message list proves that each reply was taken at the first attempt.
  EXPECT_TRUE(line.Messages().isEmpty());
}

TEST_F(UserInput, BadRepliesGetTheMessageAndTheSamePrompt)
{
  // Eleven replies that must not pass as points: wrong counts of coordinates, an empty coordinate,
  // clashing prefixes, half a polar point, values that are not finite, overlong text, foreign
  // symbols and an embedded null character.
  const QString junk[] = {"abc", "1,2,3,4", "1,,2", "@#1,2", "1<", "<", "nan,1", "1e400,0",
                          QString(5000, 'x'), QString::fromUtf8("\u2603,\U0001F600"), QStringLiteral("1,2") + QChar(0)};
  for (const QString& j : junk)
    line.Type(j);
  line.Type("3.5,-2");
  OdGePoint3d p;
  EXPECT_EQ(io.GetPoint(io.FormatPrompt(L"Specify point"), nullptr, p), kVyNormal);
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(3.5, -2, 0)));
  EXPECT_EQ(line.Messages().size(), 11);
  // One of the eleven refusals carries a message other than the standard one.
  EXPECT_EQ(line.Messages().count("Invalid point."), 10);
  // Eleven refused replies and the accepted one make twelve prompts.
  EXPECT_EQ(line.Prompts().size(), 12);
  for (const QString& prompt : line.Prompts())
    EXPECT_EQ(prompt, "Specify point: ");

  // The request's own message replaces the standard one.
  line.ClearTranscript();
  line.Type({"x", "0,0"});
  EXPECT_EQ(io.GetPoint(L"p: ", nullptr, nullptr, p, nullptr, L"Pick a corner."), kVyNormal);
  EXPECT_EQ(line.Messages(), QStringList{"Pick a corner."});
}

TEST_F(UserInput, KeywordsEnterAndCancelGiveTheirResultCodes)
{
  // The array holds pairs: first the name reported to the caller, then the one the user types and
  // sees. Typing d therefore reports _Diameter.
  const CVyKeywordArray keywords{L"_Diameter", L"Diameter", L"_remove Boundaries", L"remove Boundaries"};
  OdGePoint3d p;

  io.SetInputFlagsAndKeywords(0, keywords);
  line.Type("d");
  EXPECT_EQ(io.GetPoint(L"Specify radius: ", nullptr, p), kVyKeyword);
  EXPECT_EQ(io.GetInputKeyword(), L"_Diameter");
  // After a keyword reply the last input text is the reported keyword, not the d that was typed.
  EXPECT_EQ(io.GetLastInputText(), L"_Diameter");

  io.SetInputFlagsAndKeywords(0, keywords);
  line.Type("b");
  EXPECT_EQ(io.GetPoint(L"p: ", nullptr, p), kVyKeyword);
  // In a keyword of several words the capital sits in the last one, and just that word is
  // reported, without the rest of the phrase or the underscore.
  EXPECT_EQ(io.GetInputKeyword(), L"Boundaries");

  // Enter at a value request without a default is a keyword reply with no keyword.
  line.Type("");
  EXPECT_EQ(io.GetPoint(L"p: ", nullptr, p), kVyKeyword);
  EXPECT_TRUE(io.GetInputKeyword().isEmpty());
  // ... unless Enter is refused.
  io.SetInputFlags(kVyInputNoEmpty);
  // The empty line is refused and the request reads on, so the point 1,1 answers it.
  line.Type({"", "1,1"});
  EXPECT_EQ(io.GetPoint(L"p: ", nullptr, p), kVyNormal);
  // With a default, Enter gives the default.
  const OdGePoint3d def(4, 5, 6);
  line.Type("");
  EXPECT_EQ(io.GetPoint(L"p: ", &def, nullptr, p), kVyNormal);
  EXPECT_TRUE(p.isEqualTo(def));

  line.Type("*Cancel*");
  EXPECT_EQ(io.GetPoint(L"p: ", nullptr, p), kVyCancel);
  // Keywords hold for one request: "d" is no longer a keyword.
  line.Type({"d", "*Cancel*"});
  EXPECT_EQ(io.GetPoint(L"p: ", nullptr, p), kVyCancel);
  // Arbitrary text comes back as a keyword reply when asked for.
  io.SetInputFlags(kVyInputArbitraryText);
  line.Type("Height");
  EXPECT_EQ(io.GetPoint(L"p: ", nullptr, p), kVyKeyword);
  EXPECT_EQ(io.GetInputKeyword(), L"Height");
  // End of input cancels.
  EXPECT_EQ(io.GetPoint(L"p: ", nullptr, p), kVyCancel);
}

TEST_F(UserInput, PromptsAsPrinted)
{
  // The text after the comma, such as 3P, is a further abbreviation that is accepted but not shown
  // in the prompt.
  const CVyKeywordArray keywords{L"_3Point", L"3Point,3P", L"_Ttr", L"Ttr"};
  const double dist = 2.5;
  const double angle = kPi / 4;
  const int count = 3;
  const OdGePoint3d point(1, 2, 0);
  const CVyString text(L"abc");

  io.SetInputFlagsAndKeywords(0, keywords);
  EXPECT_EQ(io.FormatPrompt(L"Specify center point"), L"Specify center point [3Point/Ttr]: ");
  io.SetEnterHint(L"Enter to exit");
  // The parts of a prompt come in a fixed order: message, keywords in square brackets, Enter hint
  // in parentheses, default in angle brackets.
  EXPECT_EQ(io.FormatDistancePrompt(L"Specify radius", &dist),
            L"Specify radius [3Point/Ttr] (Enter to exit) <2.5000>: ");
  // Setting flags without keywords also drops the keyword list, so the following prompts show no
  // square brackets.
  io.SetInputFlags(0);
  io.SetEnterHint(CVyString());
  EXPECT_EQ(io.FormatAnglePrompt(L"Specify angle", &angle, 0), L"Specify angle <45>: ");
  EXPECT_EQ(io.FormatIntegerPrompt(L"Number of sides", &count), L"Number of sides <3>: ");
  EXPECT_EQ(io.FormatPointPrompt(L"Base point", &point), L"Base point <1.0000,2.0000>: ");
  EXPECT_EQ(io.FormatStringPrompt(L"Name", &text), L"Name <abc>: ");
  // A null default leaves out the angle brackets altogether.
  EXPECT_EQ(io.FormatDistancePrompt(L"Offset", nullptr), L"Offset: ");
  io.SetInputFlagsAndKeywords(0, keywords);
  // Here the default comes first and the message second, the reverse of the other prompt calls.
  EXPECT_EQ(io.FormatOptionsPrompt(L"Ttr", L"Mode"), L"Mode [3Point/Ttr] <Ttr>: ");
  io.SetInputFlags(0);
  EXPECT_EQ(io.FormatYesNoPrompt(L"Delete it?", L"No"), L"Delete it? [Yes/No] <No>: ");

  // A keyword added after the prompt was formatted is accepted, not shown.
  CVyKeywordArray list{L"_Angle", L"Angle"};
  io.SetInputFlagsAndKeywords(0, list);
  const CVyString prompt = io.FormatPrompt(L"Specify position");
  list.push_back(L"_BIsect", L"BIsect,BI");
  // This call replaces the whole list, so it must name the old keyword again along with the new
  // one. The prompt text was made earlier and stays as it is.
  io.SetInputFlagsAndKeywords(0x200, list);
  EXPECT_EQ(prompt, L"Specify position [Angle]: ");
  line.Type("bi");
  OdGePoint3d p;
  EXPECT_EQ(io.GetPoint(prompt, nullptr, p), kVyKeyword);
  EXPECT_EQ(io.GetInputKeyword(), L"_BIsect");
  EXPECT_EQ(line.Prompts().back(), "Specify position [Angle]: ");
}

TEST_F(UserInput, DistancesAnglesAndDirections)
{
  double d = 0;
  const OdGePoint3d base(1, 1, 0);
  line.Type({"abc", "3'"});
  EXPECT_EQ(io.GetDistance(L"d: ", nullptr, nullptr, d), kVyNormal);
  EXPECT_DOUBLE_EQ(d, 36.0);
  EXPECT_EQ(line.Messages(), QStringList{"Requires numeric distance or two points."});
  // With a base point, a typed point is measured from it: (1,1) to (4,5) is 3 across and 4 up, so
  // 5.
  line.Type("4,5");
  EXPECT_EQ(io.GetDistance(L"d: ", nullptr, &base, d), kVyNormal);
  EXPECT_DOUBLE_EQ(d, 5.0);
  // Two points when there is no base point.
  line.Type({"0,0", "@6,8"});
  EXPECT_EQ(io.GetDistance(L"d: ", nullptr, nullptr, d), kVyNormal);
  EXPECT_DOUBLE_EQ(d, 10.0);
  EXPECT_EQ(line.Prompts().back(), "Specify second point: ");
  // Enter writes the default; flags refuse zero and negative values.
  const double def = 7.5;
  line.Type("");
  EXPECT_EQ(io.GetDistance(L"d: ", &def, nullptr, d), kVyNormal);
  EXPECT_DOUBLE_EQ(d, 7.5);
  // Cleared so that the message count below covers just the next request.
  line.ClearTranscript();
  io.SetInputFlags(kVyInputNoZero | kVyInputNoNegative);
  line.Type({"0", "-2", "2"});
  EXPECT_EQ(io.GetDistance(L"d: ", nullptr, nullptr, d), kVyNormal);
  EXPECT_DOUBLE_EQ(d, 2.0);
  EXPECT_EQ(line.Messages().size(), 2);

  // Angles: typed in the user's sense, or from points; directions are world directions.
  io.GetUnitsFormatter().SetAngleBase(kPi / 2, true);
  double a = 0;
  line.Type("90");
  EXPECT_EQ(io.GetDirectionAngle(L"a: ", nullptr, nullptr, a), kVyNormal);
  EXPECT_NEAR(a, 0.0, 1e-12); // 90 clockwise from north is east
  line.Type("90");
  EXPECT_EQ(io.GetAngle(L"a: ", nullptr, nullptr, a), kVyNormal);
  // A typed angle is a turn, not a direction: the base angle is left out and only the sense
  // counts, so 90 clockwise is -pi/2 in the world's counterclockwise sense.
  EXPECT_NEAR(a, -0.5 * kPi, 1e-12); // a clockwise quarter turn
  line.Type("-450");
  EXPECT_EQ(io.GetAngle(L"a: ", nullptr, nullptr, a), kVyNormal);
  // The turn is not reduced to one revolution: -450 degrees clockwise is 450 counterclockwise, or
  // 2.5 pi.
  EXPECT_NEAR(a, 2.5 * kPi, 1e-12); // sign and size as typed
  line.Type("1,2");
  EXPECT_EQ(io.GetDirectionAngle(L"a: ", nullptr, &base, a), kVyNormal);
  // The point (1,2) lies straight above the base (1,1), which is pi/2 as a world direction
  // whatever the angle base.
  EXPECT_NEAR(a, kPi / 2, 1e-12);
  line.Type("2,1");
  EXPECT_EQ(io.GetAngle(L"a: ", nullptr, &base, a), kVyNormal);
  EXPECT_NEAR(a, kPi / 2, 1e-12); // east is a quarter turn clockwise from north
  line.Type({"1,1", "xyz", "2,2"});
  EXPECT_EQ(io.GetAngle(L"a: ", nullptr, &base, a), kVyNormal);
}

TEST_F(UserInput, IntegersRealsStringsAndNames)
{
  int n = 0;
  // A fraction, a number too large for a 32-bit int and a word are each refused with a message
  // before 12 is taken.
  line.Type({"2.5", "99999999999", "abc", "12"});
  EXPECT_EQ(io.GetInteger(L"n: ", n), kVyNormal);
  EXPECT_EQ(n, 12);
  EXPECT_EQ(line.Messages().size(), 3);

  line.ClearTranscript();
  // 2 and 101 lie one step outside the range 3 to 100, so both limits are tested.
  line.Type({"2", "101", "50"});
  EXPECT_EQ(io.GetInteger(L"n: ", nullptr, n, 3, 100), kVyNormal);
  EXPECT_EQ(n, 50);
  EXPECT_EQ(line.Messages(), QStringList({"Value must be between 3 and 100.", "Value must be between 3 and 100."}));
  const int def = 6;
  line.Type("");
  EXPECT_EQ(io.GetInteger(L"n: ", &def, n, 3, 100), kVyNormal);
  EXPECT_EQ(n, 6);
  // The same check with the range passed as an object. The upper limit belongs to the range: 5 is
  // refused and 4 is taken.
  const CVyUserIO::CVyRange<int> pages{1, 4};
  line.Type({"0", "5", "4"});
  EXPECT_EQ(io.GetInteger(L"page: ", nullptr, n, &pages), kVyNormal);
  EXPECT_EQ(n, 4);

  double r = 0;
  // Text that would give a value that is not finite is refused, although common number parsers
  // accept it.
  line.Type({"nan", "inf", "1e3"});
  EXPECT_EQ(io.GetReal(L"r: ", r), kVyNormal);
  EXPECT_DOUBLE_EQ(r, 1000.0);

  CVyString s;
  // When blanks are not allowed in the reply, leading ones are skipped and the next one ends it,
  // leaving the first word.
  line.Type("  two words ");
  EXPECT_EQ(io.GetString(L"s: ", false, s), kVyNormal);
  EXPECT_EQ(s, L"two");
  line.Type("two words");
  EXPECT_EQ(io.GetString(L"s: ", true, s), kVyNormal);
  EXPECT_EQ(s, L"two words");
  line.Type("");
  // Enter at a string request without a default gives kVyNone, whereas a point request answers
  // kVyKeyword with an empty keyword.
  EXPECT_EQ(io.GetString(L"s: ", true, s), kVyNone);
  // The overlong line is refused and the second one is taken. Its last character needs two UTF-16
  // units, so it also shows that such pairs survive the conversion.
  line.Type({QString(5000, 'y'), QString::fromUtf8("\u00e9t\u00e9 \U0001F600")});
  EXPECT_EQ(io.GetString(L"s: ", true, s), kVyNormal);
  EXPECT_EQ(s.toQString(), QString::fromUtf8("\u00e9t\u00e9 \U0001F600"));
  // The quotes are stripped, and the blank inside them stays part of the path.
  line.Type("\"/tmp/my drawing.dxf\"");
  EXPECT_EQ(io.GetFileName(L"File: ", nullptr, s), kVyNormal);
  EXPECT_EQ(s, L"/tmp/my drawing.dxf");

  CVyString kw;
  io.SetInputFlagsAndKeywords(0, CVyKeywordArray{L"_Left", L"Left", L"_Right", L"Right"});
  line.Type({"up", "r"});
  // The default is given by its reported name, and the reply comes back in that form too.
  EXPECT_EQ(io.GetKeyword(L"k: ", L"_Left", kw), kVyNormal);
  EXPECT_EQ(kw, L"_Right");
  io.SetInputFlagsAndKeywords(0, CVyKeywordArray{L"_Left", L"Left"});
  line.Type("");
  EXPECT_EQ(io.GetKeyword(L"k: ", L"_Left", kw), kVyNormal);
  EXPECT_EQ(kw, L"_Left");

  bool yes = false;
  const bool no = false;
  line.Type({"maybe", "y"});
  EXPECT_EQ(io.GetYesNo(io.FormatYesNoPrompt(L"Sure?", L"No"), &no, yes), kVyNormal);
  EXPECT_TRUE(yes);
  line.Type("");
  EXPECT_EQ(io.GetYesNo(L"Sure? ", &no, yes), kVyNormal);
  // The variable was true from the request before, so false proves that Enter wrote the default.
  EXPECT_FALSE(yes);
}

TEST_F(UserInput, ValueConverters)
{
  double v = 0;
  EXPECT_EQ(io.StringToReal(L"1'6\"", v), kVyNormal);
  EXPECT_DOUBLE_EQ(v, 18.0);
  EXPECT_EQ(io.StringToReal(L"x", v), kVyError);
  OdGePoint3d p;
  int kind = -1;
  EXPECT_EQ(io.StringToPoint(L"@3<0", OdGePoint3d(1, 1, 0), p, kind), kVyNormal);
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(4, 1, 0)));
  // The kind tells how the point was typed: 2 for the polar form and 1 for plain coordinates, both
  // relative here.
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(io.StringToPoint(L"@1,1", OdGePoint3d(1, 1, 0), p, kind), kVyNormal);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(io.DistanceToString(1.5), L"1.5000");
}

namespace
{
class EndReactor : public CVyInputContextReactor
{
public:
  int calls = 0;
  int lastResult = 0;
  // Called at the end of a point request whatever its outcome, so a cancelled request is counted
  // too.
  void EndGetPoint(int result, CVyUserIO*, const OdGePoint3d&) override
  {
    ++calls;
    lastResult = result;
  }
};
} // namespace

TEST_F(UserInput, PointRequestsTellTheReactorsAndKeepTheLastPoint)
{
  EndReactor reactor;
  io.GetInputPointManager()->AddReactor(&reactor);
  OdGePoint3d p;
  line.Type({"5,5", "*Cancel*"});
  EXPECT_EQ(io.GetPoint(L"p: ", nullptr, p), kVyNormal);
  EXPECT_TRUE(io.GetLastPoint().isEqualTo(OdGePoint3d(5, 5, 0)));
  EXPECT_EQ(io.GetPoint(L"p: ", nullptr, p), kVyCancel);
  EXPECT_EQ(reactor.calls, 2);
  EXPECT_EQ(reactor.lastResult, kVyCancel);
  // "@" without a base point is relative to the last point.
  line.Type("@1,0");
  EXPECT_EQ(io.GetPoint(L"p: ", nullptr, p), kVyNormal);
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(6, 5, 0)));
  // The reactor is a local object while the input object belongs to the fixture and outlives it.
  // Without this call the manager would keep a pointer to a destroyed reactor.
  io.GetInputPointManager()->RemoveReactor(&reactor);
}

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

TEST_F(UserInput, FileNamesOnTheCommandLine)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString existing = dir.filePath("plan.dxf");
  QFile f(existing);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The file stays empty; it only has to exist for the check on existing files below.
  f.close();

  // The dialog is asked for, but no window is shown: the name is typed.
  const bool useDialog = true;
  int answer = -1;
  CVyString name;
  // No file belongs to the first name, so it draws the one message. The second loses its quotes
  // and is completed with the folder and the extension dxf to the path of the file created above.
  line.Type({"missing", "\"plan\""});
  EXPECT_EQ(io.GetFileName(&useDialog, L"Specify file name", L".", &answer, name, 0, 2, CVyString(), L"dxf",
                           L"Drawings (*.dxf)", CVyString(dir.path()), nullptr, nullptr, CVyUserIO::kVyFileMustExist,
                           nullptr),
            kVyNormal);
  EXPECT_EQ(name.toQString(), existing);
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(line.Messages().size(), 1);
  EXPECT_EQ(line.Prompts().front(), "Specify file name: ");

  // Enter takes the default; a name to write need not exist.
  line.Type("");
  EXPECT_EQ(io.GetFileName(nullptr, L"Save as", L"new.dxf", &answer, name, 0, 1, CVyString(), L"dxf",
                           CVyString(), CVyString(dir.path()), nullptr, nullptr, 0, nullptr),
            kVyNormal);
  // The default is completed with the folder just like a typed name, while the prompt shows it as
  // it was passed.
  EXPECT_EQ(name.toQString(), dir.filePath("new.dxf"));
  EXPECT_EQ(line.Prompts().back(), "Save as <new.dxf>: ");

  line.Type("*Cancel*");
  EXPECT_EQ(io.GetFileName(nullptr, L"Save as", CVyString(), &answer, name, 0, 1, CVyString(), L"dxf",
                           CVyString(), CVyString(), nullptr, nullptr, 0, nullptr),
            kVyCancel);
  // The answer is 1 after a name was given and 0 after a cancel.
  EXPECT_EQ(answer, 0);

  // On the command line several files are one name: the next line is the next input (a
  // script's next command), not a further file.
  std::vector<CVyString> names;
  line.Type({existing, "LINE"});
  EXPECT_EQ(io.GetFileNames(nullptr, L"Files to add", CVyString(), &answer, names, 0, 2, CVyString(), L"dxf",
                            CVyString(), CVyString(dir.path()), nullptr, nullptr, CVyUserIO::kVyFileMustExist,
                            nullptr),
            kVyNormal);
  EXPECT_EQ(names.size(), 1u);
  // LINE must still be queued; otherwise a file request would swallow the next command of a
  // script.
  EXPECT_TRUE(line.HasPending());
}

TEST_F(UserInput, PointsTypedWithoutZStandAtTheElevationOfTheWorkingPlane)
{
  // The working plane lifted to z = 10; the elevation 2 above it.
  io.SetUcs(OdGePoint3d(0, 0, 10), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0));
  io.SetElevation(2);
  // The base height 30 differs from both the plane at 10 and the elevation at 12, so a wrong
  // source of z shows up at once.
  const OdGePoint3d base(1, 1, 30);
  struct Case
  {
    const char* typed;
    OdGePoint3d world;
  };
  // Without a typed z, 1,2 stands at 10 + 2 = 12. A typed z replaces the elevation, so 1,2,3 gives
  // 10 + 3 = 13. Relative points keep the height of the base, and *1,2 takes the elevation 2 from
  // the world plane, without the 10.
  const Case cases[] = {
    {"1,2", {1, 2, 12}},   {"5<0", {5, 0, 12}},     {"1,2,3", {1, 2, 13}}, {"5<0,1", {5, 0, 11}},
    {"@1,0", {2, 1, 30}},  {"@1,0,1", {2, 1, 31}},  {"@2<90", {1, 3, 30}}, {"*1,2", {1, 2, 2}},
  };
  for (const Case& c : cases)
  {
    line.Type(c.typed);
    OdGePoint3d p;
    ASSERT_EQ(io.GetPoint(L"p: ", nullptr, &base, p), kVyNormal) << c.typed;
    EXPECT_TRUE(p.isEqualTo(c.world, OdGeTol(1e-9))) << c.typed << " gave " << p.x << "," << p.y << "," << p.z;
  }
}

// Under kVyInputNoEmpty Enter is no answer, unless the request offers a default.
TEST_F(UserInput, EnterWhereEmptyIsRefusedTakesTheDefault)
{
  const OdGePoint3d defaultPoint(4, 5, 0);
  const double defaultValue = 7.5;
  const int defaultInteger = 3;
  OdGePoint3d p;
  double d = 0.0;
  int n = 0;
  CVyString word;

  // The first request refuses the empty line and takes 1,1. The last empty line is left for the
  // second request, which has a default.
  line.Type({"", "1,1", ""});
  io.SetInputFlags(kVyInputNoEmpty);
  EXPECT_EQ(io.GetPoint(L"p: ", nullptr, nullptr, p), kVyNormal);
  EXPECT_TRUE(p.isEqualTo(OdGePoint3d(1, 1, 0)));
  io.SetInputFlags(kVyInputNoEmpty);
  EXPECT_EQ(io.GetPoint(L"p: ", &defaultPoint, nullptr, p), kVyNormal);
  EXPECT_TRUE(p.isEqualTo(defaultPoint));

  // One empty line for each of the four requests below. The queue must be empty at the end, which
  // shows that none of them asked twice.
  line.Type({"", "", "", ""});
  io.SetInputFlags(kVyInputNoEmpty);
  EXPECT_EQ(io.GetDistance(L"d: ", &defaultValue, nullptr, d), kVyNormal);
  EXPECT_EQ(d, defaultValue);
  io.SetInputFlags(kVyInputNoEmpty);
  EXPECT_EQ(io.GetReal(L"r: ", &defaultValue, d), kVyNormal);
  io.SetInputFlags(kVyInputNoEmpty);
  EXPECT_EQ(io.GetInteger(L"i: ", &defaultInteger, n), kVyNormal);
  EXPECT_EQ(n, 3);
  io.SetInputFlagsAndKeywords(kVyInputNoEmpty, CVyKeywordArray{L"_Yes", L"Yes", L"_No", L"No"});
  EXPECT_EQ(io.GetKeyword(L"k: ", L"_No", word), kVyNormal);
  EXPECT_EQ(word, CVyString(L"_No"));
  EXPECT_FALSE(line.HasPending());
}

// Enter and keywords at string and keyword prompts, as the layer commands rely on them.
TEST_F(UserInput, StringPromptsAnswerKeywordsAndEnterHints)
{
  // Enter is decided in this order: a hint turns it into a keyword reply with an empty keyword,
  // even when there is a default X; without a hint the default is returned; with neither the
  // result is kVyNone. Other text is an ordinary reply unless it matches a keyword.
  struct Case
  {
    const char* typed;
    bool keywords;
    bool hint;
    const wchar_t* defaultText;
    int code;
    const wchar_t* reply;
    const wchar_t* keyword;
  } cases[] = {
    {"?", true, false, nullptr, kVyKeyword, L"?", L"_?"},
    {"Aluminium", true, false, nullptr, kVyNormal, L"Aluminium", L""},
    {"", true, false, nullptr, kVyNone, L"", L""},
    {"", false, true, nullptr, kVyKeyword, L"", L""},
    {"", false, true, L"X", kVyKeyword, L"", L""},
    {"", false, false, L"X", kVyNormal, L"X", L""},
    {"B", false, true, nullptr, kVyNormal, L"B", L""},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.typed);
    if (c.keywords)
      io.SetInputFlagsAndKeywords(0, CVyKeywordArray{L"_?,?", L"? to list,?"});
    if (c.hint)
      io.SetEnterHint(L"Enter to select entity");
    line.Type(c.typed);
    // The old text shows that the reply is overwritten in each case, also when Enter leaves it
    // empty.
    CVyString reply(L"old");
    const CVyString def(c.defaultText ? c.defaultText : L"");
    // A null default means there is none, which is not the same as an empty one.
    EXPECT_EQ(io.GetString(1, L"s: ", c.defaultText ? &def : nullptr, reply), c.code);
    EXPECT_EQ(reply, CVyString(c.reply));
    if (c.code == kVyKeyword)
      EXPECT_EQ(io.GetInputKeyword(), CVyString(c.keyword));
  }
  // The hint holds for one request only.
  io.SetEnterHint(L"Enter to select entity");
  line.Type({"A", ""});
  CVyString reply;
  io.GetString(1, L"s: ", nullptr, reply);
  // If the hint were still in force, this Enter would give kVyKeyword.
  EXPECT_EQ(io.GetString(1, L"s: ", nullptr, reply), kVyNone);
}

TEST_F(UserInput, EnterAtAKeywordPromptWithoutDefaultEmptiesTheReply)
{
  // Starts as a valid keyword, so a caller that ignored the result code would act on it if the
  // request did not empty it.
  CVyString kw(L"_Freeze");
  io.SetInputFlagsAndKeywords(0, CVyKeywordArray{L"_Freeze", L"Freeze"});
  line.Type("");
  EXPECT_EQ(io.GetKeyword(L"k: ", CVyString(), kw), kVyNone);
  EXPECT_TRUE(kw.isEmpty());
}

TEST_F(UserInput, CapitalsAbbreviateKeywordsWhereverTheyStand)
{
  // The capitals of a name form its abbreviation. S means lineStyle, although stAte begins with
  // that letter, and ST means printSTyle, although stAte begins with those two.
  const CVyKeywordArray keywords{L"_stAte", L"stAte", L"_lineColor", L"lineColor", L"_lineStyle", L"lineStyle",
                                 L"_printSTyle", L"printSTyle"};
  struct Case
  {
    const char* typed;
    const wchar_t* reported;
  } cases[] = {{"A", L"_stAte"}, {"C", L"_lineColor"}, {"S", L"_lineStyle"}, {"ST", L"_printSTyle"}};
  for (const Case& c : cases)
  {
    // Keywords hold for one request, so they are set again in each round.
    io.SetInputFlagsAndKeywords(0, keywords);
    line.Type(c.typed);
    CVyString kw;
    EXPECT_EQ(io.GetKeyword(L"k: ", CVyString(), kw), kVyNormal) << c.typed;
    EXPECT_EQ(kw, CVyString(c.reported)) << c.typed;
  }
}

TEST_F(UserInput, WithoutAUserInputServiceNobodyCanTypeAName)
{
  // No window is shown, so there is no dialog either: the request ends as cancelled.
  int answer = -1;
  // A cancelled request must leave the caller's name as it was, so it starts with text that can be
  // recognised.
  CVyString name(L"kept");
  EXPECT_EQ(CVyUserIO::GetFileNameStatic_Obsolete(&answer, name, 0, 1, L"Specify Template", CVyString(),
                                                  L"Templates (*.dwt)", CVyString(), nullptr, nullptr, 1, nullptr),
            kVyCancel);
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(name.toQString(), "kept");
  std::vector<CVyString> names;
  EXPECT_EQ(CVyUserIO::GetFileNamesStatic_Obsolete(&answer, names, 0, 2, CVyString(), L"dwg", CVyString(),
                                                   CVyString(), nullptr, nullptr, 1, nullptr),
            kVyCancel);
  EXPECT_TRUE(names.empty());
}
