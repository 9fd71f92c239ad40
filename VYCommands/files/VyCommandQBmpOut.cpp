/*
 * Runs the picture command as a chain of prompts: source, corners if a window is chosen, width,
 * height, destination, format, colour depth and, for a file, a name. Execute collects these
 * answers first and renders only after the last, so a cancel on the way writes no file and leaves
 * the clipboard as it was. The helpers in the unnamed namespace do the prompting, the rendering
 * and the mapping from depth keyword to pixel format, while AskName repeats until a name is
 * accepted. The finished image is converted if a target format was set, then goes to the clipboard
 * or to disk.
 */
#include "VyCommandQBmpOut.h"

#include "CDuVerevaSettings.h"
#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyElasticTracker.h"
#include "CVyFileData.h"
#include "CVySystemServices.h"
#include "CVyTestUtils.h"
#include "CVyUserIO.h"
#include "CVyView.h"
#include "OdDbLayout.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>

#include <cmath>

namespace
{
// Qt uses the comment as part of the lookup key, so the same word can have a different translation
// for each prompt.
QString tr(const char* text, const char* comment = nullptr)
{
  return QCoreApplication::translate("CVyCommandQBmpOut", text, comment);
}

// These strings belong to the translation key and are not shown to the user. With a changed string
// Qt would no longer find the translated keyword and would return the source text.
const char* const kMain = "[GROUP MAIN] Command Option: Upper- and Lowercase letters are relevant.";
const char* const kDestination = "[GROUP DESTINATION] Command Option: Upper- and Lowercase letters are relevant.";
const char* const kFormat = "[GROUP FORMAT] Command Option: Upper- and Lowercase letters are relevant.";
const char* const kColors = "[GROUP COLORS] Command Option: Upper- and Lowercase letters are relevant.";
const char* const kYesNo = "[GROUP YESNO] Command Option: Upper- and Lowercase letters are relevant.";

// kExtents and kWindow are passed as plain numbers to ExportToImageExtended, so their values are
// part of that call. render handles kView on its own before it gets there.
enum Source
{
  kExtents = 1,
  kView = 3,
  kWindow = 4
};

// Asks an options prompt of the shown keywords, the hidden ones accepted too. The answer is
// the global keyword chosen.
int askOption(CVyUserIO* io, const CVyKeywordArray& shown, const CVyKeywordArray& hidden, const QString& text,
              const QString& defaultLocal, const wchar_t* defaultGlobal, CVyString& chosen)
{
  // The prompt is formatted while only the shown keywords are set. The full list is set
  // afterwards, so that GetKeyword accepts the hidden ones without the prompt naming them.
  io->SetInputFlagsAndKeywords(0, shown);
  const CVyString prompt = io->FormatOptionsPrompt(CVyString(defaultLocal), CVyString(text));
  CVyKeywordArray all = shown;
  all.Append(hidden);
  io->SetInputFlagsAndKeywords(0, all);
  CVyString reported;
  const int code = io->GetKeyword(prompt, CVyString(defaultGlobal), reported);
  // Cleared before the answer is evaluated, so that no path leaves these keywords set for the next
  // prompt, such as the integer prompt of askSize.
  io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
  const int index = all.Find(reported);
  // A global keyword can carry a second spelling after a comma: "_16Million,M" is cut to
  // "_16Million", the form the callers compare with. An answer that is not in the list is passed
  // on as reported.
  chosen = index >= 0 ? CVyString(all.At(index).global.toQString().section(QLatin1Char(','), 0, 0)) : reported;
  // A chosen keyword counts as success, so callers test for kVyNormal alone; other codes pass
  // unchanged.
  return code == kVyKeyword ? kVyNormal : code;
}

// The value comes in as the default and goes out as the answer. Callers need to test only for
// kVyCancel, because every other outcome gives kVyNormal with a number to use.
int askSize(CVyUserIO* io, const char* text, int& value)
{
  // Kept apart because GetInteger writes into value, and the default is needed again if no number
  // was entered.
  const int defaultValue = value;
  const CVyString prompt = io->FormatIntegerPrompt(CVyString(tr(text)), &defaultValue);
  io->PrintMessage(CVyString(QStringLiteral("<i>") + tr("Valid values, in pixels: 10...2000") + QStringLiteral("</i>")));
  const int code = io->GetInteger(prompt, &defaultValue, value, 10, 2000);
  if (code == kVyCancel)
    return kVyCancel;
  if (code != kVyNormal)
    value = defaultValue;
  return kVyNormal;
}

// The corners may come in any order: (5, 7) and (1, 2) give left 1, top 2, width 4, height 5. The
// z values are dropped.
QRectF corners(const OdGePoint3d& a, const OdGePoint3d& b)
{
  return QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y)).normalized();
}

// The picture of the source, or false when it could not be made.
bool render(CVyCommandContext* context, int source, const QRectF& window, int width, int height, QImage& image)
{
  CVyDatabase* db = GetActiveVyDatabase(context);
  CVyView* view = GetActiveVyView(context);
  if (!db || !view)
    return false;
  int dpiX = 96, dpiY = 96;
  CDuVereva::GetScreen(nullptr, nullptr, &dpiX, &dpiY);
  OdDbLayoutPtr plotSettings = OdDbLayout::createObject();
  CDuVerevaSettings settings(OdDbObjectId(), plotSettings.get(), CVyString(), false, nullptr);
  settings.SetDPI(dpiX, dpiY);
  // The view is made at its own size in pixels, and the plot window spans the world points under
  // two opposite corner pixels.
  if (source == kView)
  {
    const QRectF paper(0, 0, view->GetPixelWidth(), view->GetPixelHeight());
    settings.SetPaper(CDuVerevaSettings::Paper(paper, paper, CDuVerevaSettings::Paper::kPixels));
    settings.SetPlotWindow(corners(view->PixelToWorld(0, view->GetPixelHeight()), view->PixelToWorld(view->GetPixelWidth(), 0)));
    return CDuVereva::ExportToImage(settings, image);
  }
  // Extents and window are fitted into a paper of the asked size. For the extents the window is a
  // null rectangle, since Execute fills it only for kWindow.
  const QRectF paper(0, 0, width, height);
  settings.SetPaper(CDuVerevaSettings::Paper(paper, paper, CDuVerevaSettings::Paper::kPixels));
  settings.SetScaledToFit(true);
  return CDuVereva::ExportToImageExtended(settings, image, source, window);
}

// An answer that matches none of the keywords gives Format_Invalid, which Execute takes as a
// request to leave the image unconverted.
QImage::Format targetOf(const CVyString& answer)
{
  if (answer.EqualsNoCase(L"_1"))
    return QImage::Format_Mono;
  if (answer.EqualsNoCase(L"_16"))
    return QImage::Format_RGB444;
  if (answer.EqualsNoCase(L"_256"))
    return QImage::Format_Indexed8;
  if (answer.EqualsNoCase(L"_16Million"))
    return QImage::Format_RGB32;
  return QImage::Format_Invalid;
}
} // namespace

OdString CVyCommandQBmpOut::localName() const
{
  return CVyString(tr("SMARTBMP", "Command Name: Needs to be unique and all uppercase."));
}

// Takes a double because the default for a window is a difference of pixel positions, which can be
// fractional or negative. For example -350.7 gives 350, 4.2 gives 10 and 1e12 gives 2000.
int CVyCommandQBmpOut::LimitDefault(double pixels)
{
  // Limited before it is made an integer: a huge value would not fit.
  if (std::isnan(pixels))
    return 10;
  // A window drawn from right to left gives a negative width; only its length counts.
  const double size = std::fabs(pixels);
  if (size > 2000)
    return 2000;
  if (size < 10)
    return 10;
  return int(size);
}

// With extension "BMP" and folder "/work", "plan" becomes "/work/plan.BMP", while "sub/plan"
// becomes "sub/plan.BMP" and gets no folder in front.
QString CVyCommandQBmpOut::CompleteName(const QString& typed, const QString& extension, const QString& drawingFolder)
{
  QString name = typed;
  // Case is ignored, so "plan.bmp" stays as typed. A different suffix is kept and extended:
  // "plan.png" with "JPG" becomes "plan.png.JPG".
  if (QFileInfo(name).suffix().compare(extension, Qt::CaseInsensitive) != 0)
    name += QLatin1Char('.') + extension.toUpper();
  // QFileInfo reports the path of a bare file name as ".", one character long, which is why the
  // length is compared with two.
  if (QFileInfo(typed).path().size() < 2)
    name = drawingFolder + QLatin1Char('/') + name;
  return name;
}

int CVyCommandQBmpOut::Execute(CVyCommandContext* context)
{
  // Comes before the first return, so that a cancelled run does not leave the picture of an
  // earlier one behind.
  CVyTestUtils::ReleaseLastExportOutputImage();
  CVyUserIO* io = GetVyUserIO(context);
  CVyDatabase* db = GetActiveVyDatabase(context);
  CVyView* view = GetActiveVyView(context);
  if (!io || !db || !view)
    return kVyError;

  CVyString answer;
  int code = askOption(io,
                       CVyKeywordArray{CVyString(L"_Everything"), CVyString(tr("Everything", kMain)), CVyString(L"_View"),
                                       CVyString(tr("View", kMain)), CVyString(L"_Window"), CVyString(tr("Window", kMain))},
                       CVyKeywordArray{CVyString(L"_EXtents"), CVyString(tr("EXtends", kMain))},
                       tr("Specify image source"), tr("Window", kMain), L"_Window", answer);
  // Without a source there is nothing to render, so any code but kVyNormal ends the command here.
  // The later option prompts end it only on a cancel.
  if (code != kVyNormal)
    return code;
  // Everything and the hidden EXtents both end up as kExtents.
  const int source = answer.EqualsNoCase(L"_VIEW") ? kView : answer.EqualsNoCase(L"_WINDOW") ? kWindow : kExtents;

  // The size of the view is the default for the extents and the view; a window replaces it below.
  double defaultWidth = view->GetPixelWidth(), defaultHeight = view->GetPixelHeight();
  QRectF window;
  if (source == kWindow)
  {
    OdGePoint3d first, second;
    io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
    const CVyString invalid(tr("Invalid window specification."));
    if (io->GetPoint(io->FormatPrompt(CVyString(tr("Specify first corner"))), nullptr, nullptr, first, nullptr, invalid) == kVyCancel)
      return kVyCancel;
    // The band starts at the first corner, so it can be made only after that point is known.
    CVyElasticTracker band(nullptr, context->getDocument(), first, OdGePoint3d(), 0.0);
    if (io->GetPoint(io->FormatPrompt(CVyString(tr("Specify second corner"))), nullptr, nullptr, second, &band, invalid) == kVyCancel)
      return kVyCancel;
    // The default size is the window's size on the screen. Corners at pixels (100, 400) and (500,
    // 150) give 400 and -250, which LimitDefault turns into 400 and 250. The window itself stays
    // in world units for the export.
    const OdGePoint3d a = view->WorldToPixel(first), b = view->WorldToPixel(second);
    defaultWidth = b.x - a.x;
    defaultHeight = b.y - a.y;
    window = corners(first, second);
  }
  int width = LimitDefault(defaultWidth), height = LimitDefault(defaultHeight);
  // A cancel at the width skips the height prompt.
  if (askSize(io, "Specify bitmap width", width) == kVyCancel || askSize(io, "Specify bitmap height", height) == kVyCancel)
    return kVyCancel;

  code = askOption(io,
                   CVyKeywordArray{CVyString(L"_File"), CVyString(tr("File", kDestination)), CVyString(L"_Clipboard"),
                                   CVyString(tr("Clipboard", kDestination))},
                   CVyKeywordArray(), tr("Specify output destination"), tr("File", kDestination), L"_File", answer);
  if (code == kVyCancel)
    return kVyCancel;
  // A prompt that ends with neither an answer nor a cancel leaves this false, and the picture goes
  // to the clipboard.
  const bool toFile = code == kVyNormal && answer.EqualsNoCase(L"_FILE");

  // BMP with no fixed pixel format is the starting point; the format answer changes only what
  // differs from it.
  QString extension = QStringLiteral("BMP");
  QImage::Format target = QImage::Format_Invalid;
  code = askOption(io,
                   CVyKeywordArray{CVyString(L"_Jpeg"), CVyString(tr("Jpeg", kFormat)), CVyString(L"_Rgb"),
                                   CVyString(tr("Rgb", kFormat)), CVyString(L"_rle4,4"), CVyString(tr("rle4", kFormat)),
                                   CVyString(L"_rle8,8"), CVyString(tr("rle8", kFormat))},
                   CVyKeywordArray{CVyString(L"_PNG"), CVyString(tr("Png", kFormat))}, tr("Specify format"), tr("Rgb"),
                   L"_RGB", answer);
  if (code == kVyCancel)
    return kVyCancel;
  // Rgb matches no branch, so it stays a BMP and takes its depth from the next prompt. The two rle
  // choices stay BMP as well but fix the pixel format here.
  if (code == kVyNormal)
  {
    if (answer.EqualsNoCase(L"_JPEG"))
      extension = QStringLiteral("JPG");
    else if (answer.EqualsNoCase(L"_PNG"))
      extension = QStringLiteral("PNG");
    else if (answer.EqualsNoCase(L"_RLE4"))
      target = QImage::Format_RGB444;
    else if (answer.EqualsNoCase(L"_RLE8"))
      target = QImage::Format_Indexed8;
  }
  code = askOption(io,
                   CVyKeywordArray{CVyString(L"_1"), CVyString(tr("1", kColors)), CVyString(L"_16,6"),
                                   CVyString(tr("16,6", kColors)), CVyString(L"_256,2"), CVyString(tr("256,2", kColors)),
                                   CVyString(L"_16Million,M"), CVyString(tr("16Million,M", kColors))},
                   CVyKeywordArray(), tr("Specify color depth"), tr("256"), L"_256", answer);
  if (code == kVyCancel)
    return kVyCancel;
  // A pixel format set by rle4 or rle8 wins over the depth answer: after rle8, choosing "_1" still
  // gives Format_Indexed8.
  if (target == QImage::Format_Invalid && code == kVyNormal)
    target = targetOf(answer);

  QString name;
  if (toFile)
  {
    const QString path = db->GetFileData()->GetFullPath().toQString();
    // A drawing never saved has no folder: its pictures go to the export folder.
    const QString folder = path.isEmpty() ? GetVySystemServices()->GetRememberedFolder(6).toQString()
                                          : QFileInfo(path).absolutePath();
    // Asked after the format, because completing the name needs the extension.
    code = AskName(context, io, extension, folder, name);
    if (code != kVyNormal)
      return code;
  }

  QImage image;
  if (!render(context, source, window, width, height, image))
    return kVyError;
  // With no depth chosen the picture keeps the format it was made in.
  if (target != QImage::Format_Invalid)
    image = image.convertToFormat(target);
  // Stored after the conversion and before the branch on the destination, so a test gets the same
  // image for file and clipboard.
  if (CVyTestUtils::IsATFMode())
    CVyTestUtils::SetLastExportOutputImage(image);
  if (!toFile)
  {
    QGuiApplication::clipboard()->setImage(image);
    io->PrintMessage(CVyString(tr("Image was added successfully to the clipboard.")));
    return kVyNormal;
  }
  // The format is named explicitly and not left for Qt to derive from the suffix. QImage::save
  // signals a failure only by its return value, so it has to be tested before success is reported.
  if (!image.save(name, extension.toLatin1().constData()))
  {
    io->PrintMessage(CVyString(tr("Unable save \"%1\"").arg(name)));
    return kVyError;
  }
  io->PrintMessage(CVyString(tr("File \"%1\" was saved successfully.").arg(name)));
  return kVyNormal;
}

// Repeats until a name passes the checks or the user cancels. The name is assigned before the
// checks, so it may be used only when kVyNormal comes back.
int CVyCommandQBmpOut::AskName(CVyCommandContext* context, CVyUserIO* io, const QString& extension,
                               const QString& folder, QString& name) const
{
  CVyString typed;
  for (;;)
  {
    io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
    const CVyString* defaultText = typed.isEmpty() ? nullptr : &typed;
    const CVyString prompt = io->FormatStringPrompt(CVyString(tr("Specify file name")), defaultText);
    const int code = io->GetString(1, prompt, defaultText, typed);
    if (code == kVyCancel)
      return kVyCancel;
    if (typed.isEmpty())
      continue;
    // Every name goes through the same completion, question and check.
    name = CompleteName(typed.toQString(), extension, folder);
    // The question needs all three conditions: no file dialogs, an existing file and a suppression
    // level of at most 1. At level 2 an existing file is accepted without asking.
    const bool ask = !GetEffectiveFileDia(context) && QFileInfo::exists(name) &&
                     GetVySystemServices()->GetApplicationServices()->GetPromptSuppressionLevel() <= 1;
    if (ask)
    {
      CVyString answer;
      const int asked = askOption(io,
                                  CVyKeywordArray{CVyString(L"_Yes"), CVyString(tr("Yes", kYesNo)), CVyString(L"_No"),
                                                  CVyString(tr("No", kYesNo))},
                                  CVyKeywordArray(),
                                  tr("File \"%1\" already exists. Do you want to overwrite it?").arg(name),
                                  tr("Yes", kYesNo), L"_Yes", answer);
      if (asked == kVyCancel)
        return kVyCancel;
      // Only a No leads back to the name prompt. The typed text is cleared so that the refused
      // name is not offered as the default.
      if (asked == kVyNormal && answer.EqualsNoCase(L"_NO"))
      {
        typed = CVyString();
        continue;
      }
    }
    // The completed name is checked, not the typed text, so the added folder and extension are
    // judged too.
    if (!GetVySystemServices()->IsValidFileName(CVyString(name)))
    {
      io->PrintMessage(CVyString(tr("File name \"%1\" is not valid.").arg(name)));
      typed = CVyString();
      continue;
    }
    return kVyNormal;
  }
}
