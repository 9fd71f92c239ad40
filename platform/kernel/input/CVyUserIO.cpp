/*
 * Asks a person for points, distances, angles, numbers, words and strings. Most requests loop over
 * ReadValue, which calls Read; Read gathers one reply from queued lines or command line events and
 * passes cursor moves to MoveCursor, where snaps, ortho, locked directions and previews are worked
 * out. GetString and GetTrackingInput read the command line themselves. Flags, keywords and the
 * Enter hint are set first, the prompt is formatted next, and the request clears them when it
 * ends. m_request points to the stack record of the open request, and nested requests save and
 * restore it.
 */
#include "CVyUserIO.h"
#include "CVySelectionSet.h"
#include "CVyExecutionContext.h"
#include "CVyCommandContext.h"
#include "CVyCommandLine.h"
#include "CVyDocument.h"
#include "CVyEdInputTracker.h"
#include "CVyInputContext.h"
#include "CVyInputPointManager.h"
#include "CVySystemServices.h"
#include "CVyTracker.h"
#include "CVyTrackerContext.h"
#include "CVyView.h"
#include "OdDbDatabase.h"
#include "OdError.h"
#include "OdGiRecordingDraw.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPicture>
#include <QStringList>
#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;
// Longer lines are refused: no value, keyword or name a person types is that long.
const int kMaxLineLength = 4096;

QString tr(const char* text)
{
  return QCoreApplication::translate("CVyUserIO", text);
}

bool isCancel(const QString& text)
{
  return text == QLatin1String("*Cancel*") || text == QLatin1String("\x1b") ||
         text.compare(QLatin1String("^C"), Qt::CaseInsensitive) == 0;
}

bool isEnterKey(int key)
{
  return key == Qt::Key_Enter || key == Qt::Key_Return;
}

// The angle of a vector in the XY plane of the user coordinate system.
double planeAngle(const OdGeVector3d& worldVector, const OdGeMatrix3d& ucsToWorld)
{
  OdGeVector3d v = worldVector;
  v.transformBy(ucsToWorld.inverse());
  return std::atan2(v.y, v.x);
}
} // namespace

// What the open point request draws its preview from.
struct CVyUserIO::Request
{
  // Not owned, like the other pointers here: they belong to the caller and must outlive the
  // request. Null draws no rubber band and leaves ortho without effect.
  const OdGePoint3d* basePoint = nullptr;
  CVyEdInputTracker* tracker = nullptr;
  // Updated before the request's own tracker and drawn through DrawTrackers; null entries are
  // skipped.
  std::vector<CVyTracker*>* deferred = nullptr;
  const OdGePlane* plane = nullptr;
  // Kept between cursor moves, so that after MoveCursor the callers can ask whether the point
  // snapped or a tracker wants to finish.
  CVyHitTestInfo hit;
  // A direction typed as "<angle": the point lies on the line from lockFrom along lockDirection.
  bool locked = false;
  OdGePoint3d lockFrom;
  // Must have length 1, or OnLock would scale the distance along the line.
  OdGeVector3d lockDirection;
  OdGePoint3d OnLock(const OdGePoint3d& p) const
  {
    // The foot of the perpendicular on the line: with the lock at the origin along X, (3,4) gives
    // (3,0). Points behind lockFrom stay behind it, with a negative distance.
    return lockFrom + lockDirection * (p - lockFrom).dotProduct(lockDirection);
  }
};

// An own point manager and selection set are in place from the start, so m_manager and
// m_currentSelection point to something before a caller supplies others.
CVyUserIO::CVyUserIO(CVyCommandLine* commandLine)
  : m_commandLine(commandLine), m_preview(new OdGiRecordingDraw()),
    m_trackerHighlight(new OdGiRecordingDraw()), m_overlay(new QPicture()),
    m_ownManager(new CVyInputPointManager()), m_manager(m_ownManager.get())
{
  m_ownSelection.reset(new CVySelectionSet());
  m_ownSelection->SetLockedLayersAllowed(true);
  m_currentSelection = m_ownSelection.get();
}

CVyUserIO::~CVyUserIO() = default;

void CVyUserIO::SetInputFlags(int flags)
{
  // Since the keywords are cleared here, they have to be added after the flags, not before.
  m_flags = flags;
  m_keywords.Clear();
}

void CVyUserIO::SetInputFlagsAndKeywords(int flags, const CVyKeywordArray& keywords)
{
  m_flags = flags;
  m_keywords = keywords;
}

void CVyUserIO::SetEnterHint(const CVyString& hint)
{
  // Besides appearing in the prompt, a hint changes GetString: an empty line then returns
  // kVyKeyword and leaves a default unused.
  m_enterHint = hint;
}

// Builds the prompt in a fixed order: text, keywords in brackets, Enter hint, default, colon. With
// two keywords displayed as Undo and Close and a default of 5, "Next: " becomes "Next [Undo/Close]
// <5>: ".
CVyString CVyUserIO::Decorate(const CVyString& text, const QString& defaultText) const
{
  QString shown = text.toQString();
  // Prompts may arrive with their own colon, which would otherwise end up before the brackets.
  while (shown.endsWith(' ') || shown.endsWith(':'))
    shown.chop(1);
  if (!m_keywords.IsEmpty())
  {
    QStringList words;
    for (int i = 0; i < m_keywords.Count(); ++i)
      words << CVyKeywordArray::DisplayWord(m_keywords.At(i)).toQString();
    // A prompt of the options alone opens with the list.
    shown += QString::fromLatin1(shown.isEmpty() ? "[%1]" : " [%1]").arg(words.join(QLatin1Char('/')));
  }
  if (!m_enterHint.isEmpty())
    shown += QStringLiteral(" (%1)").arg(m_enterHint.toQString());
  if (!defaultText.isEmpty())
    shown += QStringLiteral(" <%1>").arg(defaultText);
  return CVyString(shown + QStringLiteral(": "));
}

CVyString CVyUserIO::FormatPrompt(const CVyString& text) const
{
  return Decorate(text, QString());
}

CVyString CVyUserIO::FormatPointPrompt(const CVyString& text, const OdGePoint3d* p) const
{
  if (!p)
    return Decorate(text, QString());
  OdGePoint3d u = *p;
  // The default is a world point, while the person reads and types in the user coordinate system.
  u.transformBy(m_ucsToWorld.inverse());
  QString shown = m_units.FormatDistance(u.x).toQString() + ',' + m_units.FormatDistance(u.y).toQString();
  // Taking a point through the matrix can leave a tiny z behind; without the threshold it would
  // show as a third coordinate.
  if (std::fabs(u.z) > 1e-12)
    shown += ',' + m_units.FormatDistance(u.z).toQString();
  return Decorate(text, shown);
}

CVyString CVyUserIO::FormatStringPrompt(const CVyString& text, const CVyString* def) const
{
  return Decorate(text, def ? def->toQString() : QString());
}

CVyString CVyUserIO::FormatDistancePrompt(const CVyString& text, const double* def) const
{
  return Decorate(text, def ? m_units.FormatDistance(*def).toQString() : QString());
}

CVyString CVyUserIO::FormatRealPrompt(const CVyString& text, const double* def) const
{
  return Decorate(text, def ? QString::number(*def, 'g', 12) : QString());
}

CVyString CVyUserIO::FormatIntegerPrompt(const CVyString& text, const int* def) const
{
  return Decorate(text, def ? QString::number(*def) : QString());
}

CVyString CVyUserIO::FormatAnglePrompt(const CVyString& text, const double* def, int) const
{
  return Decorate(text, def ? m_units.FormatAngle(*def).toQString() : QString());
}

CVyString CVyUserIO::FormatOptionsPrompt(const CVyString& defaultLocal, const CVyString& text) const
{
  // The default may list several words separated by commas; only the first is shown, so "Yes,Y"
  // gives <Yes>.
  return Decorate(text, defaultLocal.toQString().section(',', 0, 0).trimmed());
}

CVyString CVyUserIO::FormatYesNoPrompt(const CVyString& question, const CVyString& defaultLocal)
{
  // Added only when absent, so a GetYesNo that follows finds the same pair and adds nothing. The
  // words must be in the list before Decorate builds the brackets.
  if (m_keywords.Find(CVyString(L"_Yes")) < 0)
    m_keywords.Add(CVyString(L"_Yes"), CVyString(tr("Yes")));
  if (m_keywords.Find(CVyString(L"_No")) < 0)
    m_keywords.Add(CVyString(L"_No"), CVyString(tr("No")));
  return FormatOptionsPrompt(defaultLocal, question);
}

// Loops until something counts as a reply and says which kind it is. Lines from TypeAhead come
// first, then input queued at the system services, then command line events. A null pick means
// that points are no answer to this request: clicks are ignored, and cursor moves reach MoveCursor
// only for deferred trackers. text is written for Reply::Text alone.
CVyUserIO::Reply CVyUserIO::Read(const CVyString& prompt, CVyString& text, OdGePoint3d* pick,
                                 bool& shown)
{
  for (;;)
  {
    CVyInputEvent event;
    CVySystemServices* services = GetVySystemServices();
    if (!m_typedAhead.empty())
    {
      // Only the text is filled in, so a fresh event has to count as a typed line.
      event.text = m_typedAhead.front();
      m_typedAhead.pop_front();
    }
    else if (services && services->TakeTypedInput(event.text))
    {
      // A command answering its own prompt: shown as if typed.
      if (m_commandLine)
        m_commandLine->Print(shown ? event.text : CVyString(prompt.toQString() + event.text.toQString()));
    }
    else if (!m_commandLine || !m_commandLine->ReadEvent(prompt, shown, event))
      return Reply::Cancel;
    // Further rounds of this loop go on under the same prompt; setting this back to false has it
    // written again.
    shown = true;
    if (event.kind != CVyInputEvent::kLine)
      m_ctrl = event.ctrl;
    // Shift matters for picks alone, whereas Ctrl above also follows the other pointer and key
    // events and keeps its state through typed lines.
    m_shift = event.kind == CVyInputEvent::kPick && event.shift;
    if (event.kind == CVyInputEvent::kRelease)
      continue;
    if (event.kind == CVyInputEvent::kKey)
    {
      // Outside the tracking input a key over the view is what it means on the command line.
      if (event.key != Qt::Key_Escape && !isEnterKey(event.key))
        continue;
      // Escape becomes the cancel text and Enter an empty line, so both go through the same checks
      // as typed input below.
      event.kind = CVyInputEvent::kLine;
      event.text = CVyString(event.key == Qt::Key_Escape ? QStringLiteral("*Cancel*") : QString());
    }
    if (event.kind == CVyInputEvent::kCursor || event.kind == CVyInputEvent::kDrag)
    {
      // Value and keyword requests follow the cursor only for the trackers they were given.
      if (pick || (m_request && m_request->deferred))
        MoveCursor(event.point);
      // A tracker may end a point request at the cursor (the tile it was to pick is chosen).
      if (pick && m_request && m_request->hit.finishRequested)
      {
        *pick = m_currentPoint;
        // Cleared as PickAt does it, so that callers see a pick and no leftover text or keyword.
        m_lastInput = CVyString();
        m_inputKeyword = CVyString();
        m_lastPick = true;
        return Reply::Pick;
      }
      continue;
    }
    if (event.kind == CVyInputEvent::kPick)
    {
      // A pick with an infinite or NaN coordinate is dropped here: MoveCursor would ignore it, and
      // PickAt would hand back the previous position as the answer.
      const OdGePoint3d& e = event.point;
      if (!pick || !std::isfinite(e.x) || !std::isfinite(e.y) || !std::isfinite(e.z))
        continue; // a pick at a text prompt chooses nothing
      *pick = PickAt(event.point);
      return Reply::Pick;
    }
    m_lastInput = event.text;
    m_lastPick = false;
    const QString typed = event.text.toQString().trimmed();
    if (isCancel(typed))
      return Reply::Cancel;
    if (typed.isEmpty())
    {
      // Callers turn Enter and a keyword into the same code, so the empty keyword is what tells
      // them apart.
      m_inputKeyword = CVyString();
      return Reply::Empty;
    }
    if (typed.size() > kMaxLineLength)
    {
      PrintMessage(CVyString(tr("The input is too long.")));
      shown = false;
      continue;
    }
    // Keywords are matched before any value is parsed: when a keyword matches E, typing E at an
    // angle prompt chooses it instead of the bearing east.
    const int kw = m_keywords.Find(CVyString(typed));
    if (kw >= 0)
    {
      m_inputKeyword = CVyKeywordArray::ReportedWord(m_keywords.At(kw));
      m_lastInput = m_inputKeyword;
      return Reply::Keyword;
    }
    text = CVyString(typed);
    return Reply::Text;
  }
}

OdGePoint3d CVyUserIO::PickAt(const OdGePoint3d& at)
{
  // Running the whole cursor path puts snap, ortho, lock and trackers at the picked position, even
  // when no move event came before the click.
  MoveCursor(at);
  OdGePoint3d pick = m_currentPoint;
  // A pointer point that took no snap lies in the request's plane, seen along the view; one on
  // a locked direction stays on it.
  if (!(m_request && (m_request->hit.snapped || m_request->locked)))
  {
    const OdGePlane plane = m_request && m_request->plane ? *m_request->plane : GetWorkingPlane();
    // Projection runs along the world Z axis, so x and y stay and only z changes to meet the
    // plane.
    pick = pick.project(plane, OdGeVector3d::kZAxis);
  }
  m_lastInput = CVyString();
  m_inputKeyword = CVyString();
  m_lastPick = true;
  return pick;
}

// Treats a typed point as a click there, with the one-time snap in force. Needs an open request,
// as the hit is read from it. typed and picked may be the same variable, as they are in GetPoint
// and GetDistance: typed is read before picked is written.
bool CVyUserIO::TypedSnapPick(const OdGePoint3d& typed, OdGePoint3d& picked)
{
  const int snap = m_oneShotSnap;
  if (snap & CVyInputPointManager::kOff)
  {
    // "none": the point as typed.
    m_oneShotSnap = 0;
    picked = typed;
    return true;
  }
  picked = PickAt(typed);
  m_oneShotSnap = 0;
  const CVyHitTestInfo& hit = m_request->hit;
  // Tangent and perpendicular without a point to solve from are left to the deferred trackers:
  // an entity under the aperture is what they need.
  const bool deferred = (snap & (CVyInputPointManager::kTan | CVyInputPointManager::kPerp)) &&
                        m_request->deferred && !m_request->deferred->empty() && !hit.entities.empty();
  // m_lastPick stays true here, which tells the callers that the point came from a pick and not
  // from the text alone.
  if (hit.snapped || deferred)
    return true;
  // PickAt marked this as a pick; a failed snap is no answer, so the mark is taken back and the
  // caller asks again.
  m_lastPick = false;
  PrintMessage(CVyString(tr("The snap found nothing at that point.")));
  return false;
}

// One reply of a value request: Enter under kVyInputNoEmpty asks again, unless the request
// offers a default, which Enter then takes.
CVyUserIO::Reply CVyUserIO::ReadValue(const CVyString& prompt, CVyString& text, OdGePoint3d* pick,
                                      bool hasDefault)
{
  bool shown = false;
  for (;;)
  {
    const Reply reply = Read(prompt, text, pick, shown);
    if (reply == Reply::Empty && (m_flags & kVyInputNoEmpty) && !hasDefault)
    {
      shown = false;
      continue;
    }
    return reply;
  }
}

// Flags, keywords and the Enter hint hold for one request only.
void CVyUserIO::EndRequest()
{
  m_flags = 0;
  m_keywords.Clear();
  m_enterHint = CVyString();
  m_pressPicks = false;
}

// Ends the request when a reply yields no value. Enter and a keyword share kVyKeyword;
// m_inputKeyword is empty for the first.
int CVyUserIO::EndCode(Reply reply)
{
  EndRequest();
  switch (reply)
  {
  case Reply::Cancel:
    return kVyCancel;
  case Reply::Empty:
  case Reply::Keyword:
    return kVyKeyword;
  default:
    return kVyError;
  }
}

// Under arbitrary text, input that does not parse as a value is handed over through
// m_inputKeyword, and the request ends as if a keyword had been chosen.
bool CVyUserIO::TakeAsText(const CVyString& text)
{
  if (!(m_flags & kVyInputArbitraryText))
    return false;
  m_inputKeyword = text;
  return true;
}

bool CVyUserIO::CheckSign(double value)
{
  // The zero test is exact, so a tiny value passes it. With kVyInputNoNegative alone, 0 is
  // accepted.
  if ((m_flags & kVyInputNoZero) && value == 0.0)
  {
    PrintMessage(CVyString(m_flags & kVyInputNoNegative ? tr("Value must be positive and nonzero.")
                                                        : tr("Value must be nonzero.")));
    return false;
  }
  if ((m_flags & kVyInputNoNegative) && value < 0.0)
  {
    PrintMessage(CVyString(tr("Value must be positive.")));
    return false;
  }
  return true;
}

// Builds a right-angled system of unit axes from two directions: x keeps its direction, z is
// perpendicular to both, and y is recomputed. x (2,0,0) with y (1,1,0) gives the axes (1,0,0),
// (0,1,0) and (0,0,1).
void CVyUserIO::SetUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis)
{
  OdGeVector3d x = xAxis;
  OdGeVector3d y = yAxis;
  // Two axes that span no plane leave the previous system in force.
  if (x.isZeroLength() || y.isZeroLength() || x.isParallelTo(y))
    return;
  x.normalize();
  OdGeVector3d z = x.crossProduct(y).normalize();
  y = z.crossProduct(x);
  m_ucsToWorld.setCoordSystem(origin, x, y, z);
}

OdGePlane CVyUserIO::GetWorkingPlane() const
{
  OdGePoint3d origin;
  OdGeVector3d x, y, z;
  m_ucsToWorld.getCoordSystem(origin, x, y, z);
  return OdGePlane(origin, x, y);
}

// Reads "x,y", "x,y,z", "dist<angle" and "dist<angle,z" with the prefixes below. kind, when
// wanted, becomes 0 for absolute coordinates, 1 for relative ones and 2 for the polar form,
// relative or not. It changes no member, so StringToPoint can use it outside a request.
bool CVyUserIO::ParsePoint(const QString& typed, const OdGePoint3d* basePoint, OdGePoint3d& point,
                           int* kind) const
{
  QString text = typed.trimmed();
  bool relative = false;
  bool world = false;
  bool absolute = false;
  // Prefixes in any order, each once: "@" relative, "*" world, "#" absolute.
  for (bool more = true; more && !text.isEmpty();)
  {
    // Cleared each round and set again only when a prefix was taken, so a repeated prefix stops
    // the loop and then fails in the number parsing.
    more = false;
    const QChar c = text.front();
    if (c == '@' && !relative)
      relative = more = true;
    else if (c == '*' && !world)
      world = more = true;
    else if (c == '#' && !absolute)
      absolute = more = true;
    if (more)
      text = text.mid(1).trimmed();
  }
  if (text.isEmpty() && relative && !absolute)
    text = QStringLiteral("0,0"); // "@" alone is the last point itself
  if (text.isEmpty() || (relative && absolute))
    return false;

  const OdGeMatrix3d toWorld = world ? OdGeMatrix3d::kIdentity : m_ucsToWorld;
  OdGeVector3d local;
  bool typedZ = false;
  // Text that opens with < has an empty distance, which ParseDistance refuses; GetPoint relies on
  // that to reach LockDirection.
  const int lt = text.indexOf('<');
  if (lt >= 0)
  {
    // dist<angle, optionally ",z"
    const QString distText = text.left(lt);
    QString angleText = text.mid(lt + 1);
    double z = 0.0;
    const int comma = angleText.indexOf(',');
    if (comma >= 0)
    {
      if (!m_units.ParseDistance(angleText.mid(comma + 1), z))
        return false;
      angleText = angleText.left(comma);
      typedZ = true;
    }
    double dist = 0.0;
    double angle = 0.0;
    if (!m_units.ParseDistance(distText, dist) || !m_units.ParseAngle(angleText, angle))
      return false;
    // Polar angles follow the angle base and sense: 10<0 with base 90 degrees gives (0,10).
    const double a = m_units.UserToWorldAngle(angle);
    local = OdGeVector3d(dist * std::cos(a), dist * std::sin(a), z);
    if (kind)
      *kind = 2;
  }
  else
  {
    const QStringList parts = text.split(',');
    if (parts.size() != 2 && parts.size() != 3)
      return false;
    double c[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < parts.size(); ++i)
      if (!m_units.ParseDistance(parts[i], c[i]))
        return false;
    local = OdGeVector3d(c[0], c[1], c[2]);
    typedZ = parts.size() == 3;
    if (kind)
      *kind = relative ? 1 : 0;
  }

  if (relative)
  {
    // An offset is moved as a vector, so the origin of the user system is not added: @3,4 from
    // (1,1) gives (4,5) under the world axes.
    OdGeVector3d offset = local;
    offset.transformBy(toWorld);
    point = (basePoint ? *basePoint : m_lastPoint) + offset;
  }
  else
  {
    // A point given in the plane stands at the current elevation above it.
    if (!typedZ)
      local.z = m_elevation;
    // An absolute point takes the origin as well; with the * prefix the matrix is the identity and
    // the numbers are world coordinates.
    point = OdGePoint3d::kOrigin + local;
    point.transformBy(toWorld);
  }
  // Finite parts can still overflow when added or turned, hence the check of the result.
  return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

// Takes the raw pointer position to the effective point in steps whose order matters: snap, ortho,
// locked direction, deferred trackers, the request's tracker, drawing. Without a request it only
// follows the cursor and clears the preview.
void CVyUserIO::MoveCursor(const OdGePoint3d& point)
{
  // Keeps the last finite position, which later distance input and LockDirection read.
  if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z))
    return;
  m_hasCursor = true;
  m_rawCursor = point;
  CVyHitTestInfo scratch;
  CVyHitTestInfo& hit = m_request ? m_request->hit : scratch;
  const OdGePoint3d* last = m_request ? m_request->basePoint : nullptr;
  m_currentPoint = m_manager ? m_manager->ProcessPoint(point, last, m_oneShotSnap, hit) : point;
  hit.ctrl = m_ctrl;
  // Reset for each position, so a finish that Read sees was asked for at this one.
  hit.finishRequested = false;
  if (CVyView* view = m_document ? m_document->GetActiveView() : nullptr)
  {
    const OdGePoint3d pixel = view->WorldToPixel(point);
    hit.devicePoint = QPoint(int(std::lround(pixel.x)), int(std::lround(pixel.y)));
  }
  const bool locked = m_request && m_request->locked;
  if (m_ortho && last && !hit.snapped && !locked)
  {
    // Along the axis of the working plane that the cursor is nearer to.
    OdGeVector3d d = m_currentPoint - *last;
    d.transformBy(m_ucsToWorld.inverse());
    // The larger of the two parts wins, x on a tie, and z is dropped: (5,2,1) becomes (5,0,0). The
    // comparison is made in the user system and the result is turned back to the world.
    OdGeVector3d along = std::fabs(d.x) >= std::fabs(d.y) ? OdGeVector3d(d.x, 0, 0) : OdGeVector3d(0, d.y, 0);
    along.transformBy(m_ucsToWorld);
    m_currentPoint = *last + along;
    hit.point = m_currentPoint;
  }
  // A locked direction beats ortho and snaps: the snap only says how far along it.
  if (locked)
    m_currentPoint = m_request->OnLock(m_currentPoint);
  // Deferred trackers see the event first: what they latch (Ctrl held) shapes the preview the
  // request's tracker computes for this very position.
  if (m_request && m_request->deferred)
  {
    CVyTrackerContext context(m_document, m_document ? m_document->GetActiveView() : nullptr, m_manager,
                              m_preview.get());
    context.SetCurrentPoint(m_currentPoint);
    for (CVyTracker* t : *m_request->deferred)
      if (t)
        t->Update(&context, &m_request->hit);
  }
  // A position whose preview the drawing could not hold (the SDK refuses its numbers) keeps the
  // preview it had.
  if (m_request && m_request->tracker)
  {
    try
    {
      m_request->tracker->setValue(m_currentPoint);
    }
    catch (const OdError&)
    {
    }
  }
  Redraw();
}

// Rebuilds the whole preview from the request's state: rubber band, tracker drawing, snap marker
// and deferred trackers, after which the listener is told. Without a request the preview is left
// empty and the listener is not called.
void CVyUserIO::Redraw()
{
  m_preview->clear();
  if (!m_request)
    return;
  if (m_request->basePoint)
  {
    const OdGePoint3d band[2] = {*m_request->basePoint, m_currentPoint};
    m_preview->geometry().polyline(2, band);
  }
  if (m_request->tracker && m_request->tracker->IsPreviewEnabled())
    m_preview->drawDrawable(m_request->tracker->drawable());
  const CVyHitTestInfo& hit = m_request->hit;
  if (hit.snapped)
  {
    // The snap marker: a square of the aperture's size around the snapped point.
    const double h = 0.5 * hit.aperture;
    const OdGePoint3d& p = hit.point;
    const OdGePoint3d square[4] = {{p.x - h, p.y - h, p.z}, {p.x + h, p.y - h, p.z},
                                   {p.x + h, p.y + h, p.z}, {p.x - h, p.y + h, p.z}};
    m_preview->geometry().polygon(4, square);
  }
  // Called with an empty list too, because that is what clears the previous highlight and overlay.
  DrawTrackers(m_request->deferred ? *m_request->deferred : std::vector<CVyTracker*>(), m_request->hit);
  if (m_listener)
    m_listener(*m_preview);
}

// Lets each tracker draw into three places: the shared preview, the highlight recording and a
// painter overlay. The preview is not cleared here; the callers do that before.
void CVyUserIO::DrawTrackers(const std::vector<CVyTracker*>& trackers, CVyHitTestInfo& hit)
{
  m_trackerHighlight->clear();
  *m_overlay = QPicture();
  if (trackers.empty())
    return;
  CVyView* view = m_document ? m_document->GetActiveView() : nullptr;
  CVyTrackerContext context(m_document, view, m_manager, m_preview.get());
  context.SetHighlightRecording(m_trackerHighlight.get());
  QPicture picture;
  // Recorded into a local picture, with the painter ended before the copy, so the overlay is
  // replaced by a finished recording.
  QPainter painter(&picture);
  context.SetPainter(&painter);
  if (view)
    context.SetViewSize(QSizeF(view->GetPixelWidth(), view->GetPixelHeight()));
  for (CVyTracker* t : trackers)
  {
    if (!t)
      continue;
    t->DrawTracker(&context, &hit);
    t->DrawDDTracker(&context, &hit);
  }
  painter.end();
  *m_overlay = picture;
}

const QPicture& CVyUserIO::Overlay() const
{
  return *m_overlay;
}

const OdGiRecordingDraw& CVyUserIO::TrackerHighlight() const
{
  return *m_trackerHighlight;
}

const OdGiRecordingDraw& CVyUserIO::Preview() const
{
  return *m_preview;
}

void CVyUserIO::SetPreviewListener(std::function<void(const OdGiRecordingDraw&)> listener)
{
  // The listener gets the recording by reference, and the next cursor move clears it, so a
  // listener that needs the drawing longer has to copy it.
  m_listener = std::move(listener);
}

void CVyUserIO::SetInputPointManager(CVyInputPointManager* manager)
{
  m_manager = manager ? manager : m_ownManager.get();
}

int CVyUserIO::GetPoint(const CVyString& prompt, const OdGePoint3d* basePoint, OdGePoint3d& result,
                        CVyEdInputTracker* tracker)
{
  return GetPoint(prompt, nullptr, basePoint, result, tracker);
}

// Repeats the prompt until a reply settles the request. kVyNormal comes with a point from a pick,
// typed text or the default; kVyKeyword covers keywords, arbitrary text and Enter without a
// default; kVyCancel stands for a cancel. result changes only on kVyNormal.
int CVyUserIO::GetPoint(const CVyString& prompt, const OdGePoint3d* defaultPoint,
                        const OdGePoint3d* basePoint, OdGePoint3d& result,
                        CVyEdInputTracker* tracker, const CVyString& invalidMessage, int,
                        std::vector<CVyTracker*>* deferredTrackers, const OdGePlane* plane)
{
  SyncFromDatabase();
  Request request;
  request.basePoint = basePoint;
  request.tracker = tracker;
  request.deferred = deferredTrackers;
  request.plane = plane;
  // The record lives on this stack frame, so the pointer has to go back to the outer one before
  // returning.
  Request* outer = m_request;
  m_request = &request;
  m_oneShotSnap = 0;
  if (tracker)
    tracker->SetWorkingPlane(plane ? *plane : GetWorkingPlane());
  const CVyString message = invalidMessage.isEmpty() ? CVyString(tr("Invalid point.")) : invalidMessage;

  int code = kVyError;
  OdGePoint3d point = result;
  for (bool done = false; !done;)
  {
    CVyString text;
    OdGePoint3d picked;
    const Reply reply = ReadValue(prompt, text, &picked, defaultPoint != nullptr);
    switch (reply)
    {
    case Reply::Pick:
      point = picked;
      code = kVyNormal;
      done = true;
      break;
    case Reply::Empty:
      if (defaultPoint)
      {
        point = *defaultPoint;
        code = kVyNormal;
      }
      else
        code = kVyKeyword;
      done = true;
      break;
    case Reply::Keyword:
      code = kVyKeyword;
      done = true;
      break;
    case Reply::Cancel:
      code = kVyCancel;
      done = true;
      break;
    case Reply::Text:
    {
      const QString typed = text.toQString();
      // Typed text is tried in turn as a point, a direction lock, a distance, a snap word and free
      // text; the first match wins, and the message appears only after all have failed.
      if (ParsePoint(typed, basePoint, point, nullptr))
      {
        // A snap typed first applies at the typed point as at a pick there.
        if (m_oneShotSnap && !TypedSnapPick(point, point))
          break;
        // For a typed point callers find the text in m_inputKeyword; a point that went through a
        // snap counts as a pick and keeps it empty.
        if (!m_lastPick)
          m_inputKeyword = text;
        code = kVyNormal;
        done = true;
        break;
      }
      if (LockDirection(typed, basePoint, request))
        continue;
      // A bare distance goes from the base point towards the cursor; under arbitrary text the
      // caller lays it off itself. Along a locked direction it goes that way, whatever the flags.
      double dist = 0.0;
      if (request.locked && m_units.ParseDistance(typed, dist))
      {
        // Under the world axes, <90 from (1,1) followed by 5 gives (1,6); a negative distance goes
        // the opposite way.
        point = request.lockFrom + request.lockDirection * dist;
        m_inputKeyword = text;
        code = kVyNormal;
        done = true;
        break;
      }
      if (basePoint && m_hasCursor && !(m_flags & kVyInputArbitraryText) && m_units.ParseDistance(typed, dist))
      {
        // With base (0,0) and the cursor at (3,4), 10 gives (6,8). A cursor right on the base
        // point has no direction, and the text goes on to the tests below.
        OdGeVector3d dir = m_currentPoint - *basePoint;
        if (!dir.isZeroLength())
        {
          point = *basePoint + dir.normalize() * dist;
          m_inputKeyword = text;
          code = kVyNormal;
          done = true;
          break;
        }
      }
      if (const int snap = CVyInputPointManager::ModeFromWord(typed))
      {
        // Stays in force for the next point of this request; the loop asks again, and that point
        // is taken with this snap.
        m_oneShotSnap = snap;
        continue;
      }
      if (m_flags & kVyInputArbitraryText)
      {
        m_inputKeyword = text;
        code = kVyKeyword;
        done = true;
        break;
      }
      PrintMessage(message);
      break;
    }
    }
  }
  m_oneShotSnap = 0;
  if (code == kVyNormal)
  {
    result = point;
    m_lastPoint = point;
    if (m_database)
    {
      // A database that refuses the value must not undo a point already given, so m_lastPoint and
      // result keep it either way.
      try
      {
        m_database->setLASTPOINT(point);
      }
      catch (const OdError&)
      {
      }
    }
    if (tracker)
    {
      // The command, not the preview, says what it makes of a point it cannot draw.
      try
      {
        tracker->setValueFinal(point);
      }
      catch (const OdError&)
      {
      }
    }
  }
  // Restored before the notifications below, so a handler that starts a request of its own finds
  // the outer one, with flags and keywords cleared.
  m_request = outer;
  EndRequest();
  // Both notifications go out for cancels and keywords as well, so handlers must look at the code
  // before they use the point.
  if (m_manager)
    m_manager->FireEndGetPoint(code, this, point);
  CVyInputContext::FireEndGetPoint(code, this, point);
  return code;
}

// "<angle" at a point prompt: the point goes from the base point (the last point without one)
// in that direction of the working plane, until the request ends.
bool CVyUserIO::LockDirection(const QString& typed, const OdGePoint3d* basePoint, Request& request)
{
  if (!typed.startsWith('<'))
    return false;
  double angle = 0.0;
  if (!m_units.ParseAngle(typed.mid(1).trimmed(), angle))
    return false;
  const double a = m_units.UserToWorldAngle(angle);
  OdGeVector3d direction(std::cos(a), std::sin(a), 0.0);
  direction.transformBy(m_ucsToWorld);
  if (direction.isZeroLength())
    return false;
  request.locked = true;
  request.lockFrom = basePoint ? *basePoint : m_lastPoint;
  request.lockDirection = direction.normal();
  PrintMessage(CVyString(tr("Angle Override: %1").arg(m_units.FormatAngle(angle).toQString())));
  // Runs the unconstrained cursor position through again, so the preview moves onto the line at
  // once and not with the next mouse move.
  if (m_hasCursor)
    MoveCursor(m_rawCursor);
  return true;
}

int CVyUserIO::SecondPoint(const OdGePoint3d& first, OdGePoint3d& second, CVyEdInputTracker* tracker,
                           std::vector<CVyTracker*>* deferredTrackers)
{
  const int flags = m_flags & ~kVyInputArbitraryText;
  const int code = GetPoint(CVyString(tr("Specify second point: ")), nullptr, &first, second, tracker, CVyString(), 0,
                            deferredTrackers);
  m_flags = flags;
  return code;
}

// Gives the trackers a made-up event at an exact point, since a typed point causes no pointer
// event of its own. The hit is filled with position and acceptance only, not with snap or key
// state.
void CVyUserIO::TellTrackersOfPoint(std::vector<CVyTracker*>* trackers, const OdGePoint3d& point, bool accepted)
{
  if (!trackers)
    return;
  CVyTrackerContext context(m_document, m_document ? m_document->GetActiveView() : nullptr, m_manager,
                            m_preview.get());
  context.SetCurrentPoint(point);
  CVyHitTestInfo hit;
  hit.cursor = hit.point = point;
  hit.pointAccepted = accepted;
  for (CVyTracker* t : *trackers)
    if (t)
      t->Update(&context, &hit);
}

int CVyUserIO::GetDistance(const CVyString& prompt, const double* defaultValue,
                           const OdGePoint3d* basePoint, double& result, CVyEdInputTracker* tracker)
{
  return GetDistance(prompt, defaultValue, basePoint, result, tracker, CVyString());
}

// Accepts a length or points: with a base point, one point and its distance from there; without
// one, two points and the distance between them. Either way, and for the default too, CheckSign
// has the last word before result is written.
int CVyUserIO::GetDistance(const CVyString& prompt, const double* defaultValue,
                           const OdGePoint3d* basePoint, double& result, CVyEdInputTracker* tracker,
                           const CVyString& invalidMessage, int, std::vector<CVyTracker*>* deferredTrackers)
{
  SyncFromDatabase();
  // The two stored points belong to the current answer only while this is true, so a typed length
  // must not find it still set from an earlier request.
  m_distanceByPoints = false;
  Request request;
  request.basePoint = basePoint;
  request.tracker = tracker;
  request.deferred = deferredTrackers;
  const CVyString message =
    invalidMessage.isEmpty() ? CVyString(tr("Requires numeric distance or two points.")) : invalidMessage;
  Request* outer = m_request;
  m_request = &request;
  m_oneShotSnap = 0;
  int code = kVyError;
  for (bool done = false; !done;)
  {
    CVyString text;
    OdGePoint3d picked;
    const Reply reply = ReadValue(prompt, text, &picked, defaultValue != nullptr);
    double value = 0.0;
    bool have = false;
    // Lengths come first; "3,4" is no length and so falls through to the point branch.
    if (reply == Reply::Text && m_units.ParseDistance(text.toQString(), value))
      have = true;
    else if (reply == Reply::Text && CVyInputPointManager::ModeFromWord(text.toQString()))
    {
      // A snap for the point that gives the distance.
      m_oneShotSnap = CVyInputPointManager::ModeFromWord(text.toQString());
      continue;
    }
    else if (reply == Reply::Text || reply == Reply::Pick)
    {
      OdGePoint3d p = picked;
      if (reply == Reply::Text && m_oneShotSnap && ParsePoint(text.toQString(), basePoint, p, nullptr) &&
          !TypedSnapPick(p, p))
        continue;
      // After a snap at a typed point m_lastPick is true, which skips a second parse that would
      // overwrite the snapped point.
      if (reply == Reply::Pick || m_lastPick || ParsePoint(text.toQString(), basePoint, p, nullptr))
      {
        if (basePoint)
        {
          value = p.distanceTo(*basePoint);
          have = true;
        }
        else
        {
          // The nested GetPoint ends by clearing flags and keywords, yet this request still needs
          // them for CheckSign and for another round.
          const int keepFlags = m_flags;
          const CVyKeywordArray keepKeywords = m_keywords;
          // The nested request takes the current pointer as its outer one, so this request steps
          // aside first and comes back below.
          m_request = outer;
          OdGePoint3d second;
          // The deferred trackers learn of the first point, follow the second one and learn
          // of it too, typed or picked.
          TellTrackersOfPoint(deferredTrackers, p, false);
          // Two events for one point: the first moves the trackers there, the second tells them
          // that it is accepted.
          TellTrackersOfPoint(deferredTrackers, p, true);
          const int sc = SecondPoint(p, second, tracker, deferredTrackers);
          m_request = &request;
          m_flags = keepFlags;
          m_keywords = keepKeywords;
          if (sc != kVyNormal)
          {
            // A cancel or keyword at the second point ends the whole distance request with that
            // code.
            code = sc;
            break;
          }
          TellTrackersOfPoint(deferredTrackers, second, false);
          value = p.distanceTo(second);
          have = true;
          m_distanceFirst = p;
          m_distanceSecond = second;
          m_distanceByPoints = true;
        }
      }
      else if (m_flags & kVyInputArbitraryText)
      {
        m_inputKeyword = text;
        code = kVyKeyword;
        break;
      }
      else
      {
        PrintMessage(message);
        continue;
      }
    }
    else if (reply == Reply::Empty && defaultValue)
    {
      value = *defaultValue;
      have = true;
    }
    else
    {
      code = reply == Reply::Cancel ? kVyCancel : kVyKeyword;
      break;
    }
    if (have)
    {
      // A refused value starts the request over, and where points gave it, both are asked for
      // again.
      if (!CheckSign(value))
        continue;
      result = value;
      code = kVyNormal;
      done = true;
    }
  }
  m_oneShotSnap = 0;
  m_request = outer;
  EndRequest();
  return code;
}

// Serves GetAngle and GetDirectionAngle. With direction set, the result is a direction of at least
// 0 and less than one turn; otherwise a typed angle stays relative to the base. With base 90
// degrees and counter-clockwise angles, typing 30 gives 120 as a direction and 30 as an angle.
int CVyUserIO::GetAngleImpl(const CVyString& prompt, const double* defaultValue,
                            const OdGePoint3d* basePoint, double& result, CVyEdInputTracker* tracker,
                            bool direction)
{
  SyncFromDatabase();
  Request request;
  request.basePoint = basePoint;
  request.tracker = tracker;
  Request* outer = m_request;
  m_request = &request;
  int code = kVyError;
  // Typed angles are user angles; points give world directions.
  auto fromUser = [&](double user) {
    return direction ? m_units.UserToWorldAngle(user) : (m_units.AnglesClockwise() ? -user : user);
  };
  auto fromWorld = [&](double world) {
    if (direction)
      return world;
    const double rel = world - m_units.AngleBase();
    return m_units.AnglesClockwise() ? -rel : rel;
  };
  for (;;)
  {
    CVyString text;
    OdGePoint3d picked;
    const Reply reply = ReadValue(prompt, text, &picked, defaultValue != nullptr);
    double user = 0.0;
    if (reply == Reply::Text && m_units.ParseAngle(text.toQString(), user))
    {
      result = fromUser(user);
      code = kVyNormal;
      break;
    }
    if (reply == Reply::Text || reply == Reply::Pick)
    {
      OdGePoint3d p = picked;
      if (reply == Reply::Pick || ParsePoint(text.toQString(), basePoint, p, nullptr))
      {
        // A given base point is the vertex, and one point is enough; otherwise this point is the
        // vertex and a second one is asked for.
        OdGePoint3d from = basePoint ? *basePoint : p;
        OdGePoint3d to = p;
        if (!basePoint)
        {
          const int keepFlags = m_flags;
          const CVyKeywordArray keepKeywords = m_keywords;
          m_request = outer;
          const int sc = SecondPoint(p, to, tracker);
          m_request = &request;
          m_flags = keepFlags;
          m_keywords = keepKeywords;
          if (sc != kVyNormal)
          {
            code = sc;
            break;
          }
        }
        if ((to - from).isZeroLength())
        {
          PrintMessage(CVyString(tr("Requires valid numeric angle or two points.")));
          continue;
        }
        double world = planeAngle(to - from, m_ucsToWorld);
        result = fromWorld(world);
        // atan2 gives -π to π, so results from points are brought into one turn whether or not a
        // direction was asked for: -45 degrees becomes 315.
        result = std::fmod(result, 2.0 * kPi);
        if (result < 0.0)
          result += 2.0 * kPi;
        code = kVyNormal;
        break;
      }
      if (m_flags & kVyInputArbitraryText)
      {
        m_inputKeyword = text;
        code = kVyKeyword;
        break;
      }
      PrintMessage(CVyString(tr("Requires valid numeric angle or two points.")));
      continue;
    }
    if (reply == Reply::Empty && defaultValue)
    {
      // Taken as given, without conversion, so callers pass the default in the sense of the
      // result.
      result = *defaultValue;
      code = kVyNormal;
      break;
    }
    code = reply == Reply::Cancel ? kVyCancel : kVyKeyword;
    break;
  }
  // Directions are kept in one turn; a typed angle keeps its sign and size (-90 is a quarter
  // turn the other way, 450 more than a turn).
  if (code == kVyNormal && direction)
  {
    result = std::fmod(result, 2.0 * kPi);
    if (result < 0.0)
      result += 2.0 * kPi;
  }
  m_request = outer;
  EndRequest();
  return code;
}

int CVyUserIO::GetAngle(const CVyString& prompt, const double* defaultValue, const OdGePoint3d* basePoint,
                        double& result, CVyEdInputTracker* tracker)
{
  return GetAngleImpl(prompt, defaultValue, basePoint, result, tracker, false);
}

int CVyUserIO::GetDirectionAngle(const CVyString& prompt, const double* defaultValue,
                                 const OdGePoint3d* basePoint, double& result, CVyEdInputTracker* tracker)
{
  return GetAngleImpl(prompt, defaultValue, basePoint, result, tracker, true);
}

int CVyUserIO::GetInteger(const CVyString& prompt, const int* defaultValue, int& result, int minimum,
                          int maximum)
{
  for (;;)
  {
    CVyString text;
    const Reply reply = ReadValue(prompt, text, nullptr, defaultValue != nullptr);
    // Read in 64 bits so that a number too large for int, such as 3000000000, is caught by the
    // range check instead of wrapping.
    long long value = 0;
    if (reply == Reply::Empty && defaultValue)
      value = *defaultValue;
    else if (reply == Reply::Text)
    {
      bool ok = false;
      value = text.toQString().toLongLong(&ok);
      if (!ok)
      {
        if (TakeAsText(text))
          return EndCode(Reply::Keyword);
        PrintMessage(CVyString(tr("Requires an integer value.")));
        continue;
      }
    }
    else
      return EndCode(reply);
    // A default passes through the same checks; one outside the range is refused like typed input.
    if (value < minimum || value > maximum)
    {
      PrintMessage(CVyString(tr("Value must be between %1 and %2.").arg(minimum).arg(maximum)));
      continue;
    }
    if (!CheckSign(double(value)))
      continue;
    result = int(value);
    EndRequest();
    return kVyNormal;
  }
}

int CVyUserIO::GetReal(const CVyString& prompt, const double* defaultValue, double& result)
{
  for (;;)
  {
    CVyString text;
    const Reply reply = ReadValue(prompt, text, nullptr, defaultValue != nullptr);
    double value = 0.0;
    if (reply == Reply::Empty && defaultValue)
      value = *defaultValue;
    else if (reply == Reply::Text)
    {
      // Numbers go through the length parser, so 1/2 gives 0.5 and 1'6" gives 18.
      if (!m_units.ParseDistance(text.toQString(), value))
      {
        if (TakeAsText(text))
          return EndCode(Reply::Keyword);
        PrintMessage(CVyString(tr("Requires a numeric value.")));
        continue;
      }
    }
    else
      return EndCode(reply);
    if (!CheckSign(value))
      continue;
    result = value;
    EndRequest();
    return kVyNormal;
  }
}

// Reads whole lines straight from the command line, because Read trims the text it returns.
// kVyKeyword comes for a keyword, or for an empty line with an Enter hint; kVyNormal for text or
// the default; kVyNone for an empty line with neither.
int CVyUserIO::GetString(int allowSpaces, const CVyString& prompt, const CVyString* defaultText,
                         CVyString& result)
{
  // A string answer carries no keyword: the last request's must not be read as this one's.
  m_inputKeyword = CVyString();
  for (;;)
  {
    CVyString line;
    const bool read = m_commandLine && m_commandLine->ReadLine(prompt, line);
    if (!read || isCancel(line.toQString().trimmed()))
    {
      EndRequest();
      return kVyCancel;
    }
    m_lastInput = line;
    m_lastPick = false;
    QString text = line.toQString();
    if (text.size() > kMaxLineLength)
    {
      PrintMessage(CVyString(tr("The input is too long.")));
      continue;
    }
    // A line from a terminal may carry control characters a person never meant.
    text.remove(QChar(0));
    // When spaces are not allowed, only the first word is kept: "wall 2" gives "wall".
    text = allowSpaces ? text : text.trimmed().section(' ', 0, 0);
    // Hint and keyword are read out before EndRequest clears them, and the reported word is copied
    // for the same reason.
    const bool enterHint = !m_enterHint.isEmpty();
    const int keyword = m_keywords.Find(CVyString(text.trimmed()));
    const CVyString reported = keyword >= 0 ? CVyKeywordArray::ReportedWord(m_keywords.At(keyword)) : CVyString();
    EndRequest();
    if (keyword >= 0)
    {
      // The text stays the reply too, for callers that read it rather than the keyword.
      m_inputKeyword = reported;
      result = CVyString(text.trimmed());
      return kVyKeyword;
    }
    if (text.trimmed().isEmpty())
    {
      m_inputKeyword = CVyString();
      if (enterHint)
      {
        result = CVyString();
        return kVyKeyword;
      }
      if (defaultText)
      {
        result = *defaultText;
        return kVyNormal;
      }
      result = CVyString();
      return kVyNone;
    }
    // With spaces allowed the text keeps its leading and trailing blanks; the trimming above
    // served only the tests.
    result = CVyString(text);
    return kVyNormal;
  }
}

// The codes differ from those of the value requests: a chosen keyword is the expected answer and
// gives kVyNormal, while kVyKeyword means arbitrary text.
int CVyUserIO::GetKeyword(const CVyString& prompt, const CVyString& defaultGlobalKeyword, CVyString& result)
{
  for (;;)
  {
    CVyString text;
    switch (ReadValue(prompt, text, nullptr, !defaultGlobalKeyword.isEmpty()))
    {
    case Reply::Keyword:
      result = m_inputKeyword;
      EndRequest();
      return kVyNormal;
    case Reply::Empty:
      EndRequest();
      if (defaultGlobalKeyword.isEmpty())
      {
        result = CVyString();
        return kVyNone;
      }
      // Goes through ReportedWord as a typed keyword does, so callers compare one form whichever
      // way it was chosen.
      result = CVyKeywordArray::ReportedWord({defaultGlobalKeyword, CVyString()});
      m_inputKeyword = result;
      return kVyNormal;
    case Reply::Text:
      if (m_flags & kVyInputArbitraryText)
      {
        m_inputKeyword = text;
        result = text;
        EndRequest();
        return kVyKeyword;
      }
      PrintMessage(CVyString(tr("Invalid option keyword.")));
      break;
    // Only a cancel can come here, since Read gives no pick when it has no place to store one.
    default:
      EndRequest();
      return kVyCancel;
    }
  }
}

// Hands pointer and key events to the trackers, which update and draw themselves, until a line of
// text or a cancel ends the input. An empty line is an answer too: kVyNormal with an empty result.
// Enter and Escape arriving as key events also go to the trackers and are not read as lines.
int CVyUserIO::GetTrackingInput(const std::vector<CVyTracker*>& trackers, CVyString& result)
{
  CVyView* view = m_document ? m_document->GetActiveView() : nullptr;
  CVyTrackerContext context(m_document, view, m_manager, m_preview.get());
  // Puts the earlier value back on each way out, also when a tracker throws, so nested tracking
  // does not switch off the outer one.
  struct Tracking
  {
    bool& on;
    bool was;
    ~Tracking() { on = was; }
  } tracking{m_tracking, m_tracking};
  m_tracking = true;
  auto answer = [&](const CVyString& text) {
    const QString typed = text.toQString().trimmed();
    if (isCancel(typed))
      return kVyCancel;
    result = CVyString(typed);
    return kVyNormal;
  };
  bool held = false;
  // Key events are placed at the latest pointer position, which before any pointer event here is
  // the last one MoveCursor stored.
  OdGePoint3d last = m_rawCursor;
  auto update = [&](const CVyInputEvent& event, bool ended) {
    CVyHitTestInfo hit;
    hit.cursor = hit.point = event.kind == CVyInputEvent::kKey ? last : event.point;
    if (view)
    {
      const OdGePoint3d pixel = view->WorldToPixel(hit.point);
      hit.devicePoint = QPoint(int(std::lround(pixel.x)), int(std::lround(pixel.y)));
    }
    hit.ctrl = event.ctrl;
    hit.extend = event.shift;
    // held is captured by reference, so it has to be set before update is called.
    hit.buttonHeld = held;
    hit.dragEnded = ended;
    hit.keyEvent = event.kind == CVyInputEvent::kKey;
    hit.key = event.key;
    for (CVyTracker* t : trackers)
      if (t)
        t->Update(&context, &hit);
    m_preview->clear();
    DrawTrackers(trackers, hit);
    if (m_listener)
      m_listener(*m_preview);
  };
  for (;;)
  {
    CVySystemServices* services = GetVySystemServices();
    CVyString queued;
    // Looked at before each wait, so text queued while a tracker handled the last event ends the
    // input without waiting for another.
    if (services && services->TakeTypedInput(queued))
      return answer(queued);
    CVyInputEvent event;
    if (!m_commandLine || !m_commandLine->ReadEvent(CVyString(), true, event))
      return kVyCancel;
    if (event.kind == CVyInputEvent::kLine)
      return answer(event.text);
    if (event.kind != CVyInputEvent::kKey)
      last = event.point;
    // A click is a drag that never moved.
    if (event.kind == CVyInputEvent::kDrag || event.kind == CVyInputEvent::kPick)
      held = true;
    else if (event.kind == CVyInputEvent::kRelease || event.kind == CVyInputEvent::kCursor)
      held = false;
    update(event, event.kind == CVyInputEvent::kRelease);
    if (event.kind == CVyInputEvent::kPick)
    {
      // A pick thus gives two updates: button held and drag not ended, then button released and
      // drag ended.
      held = false;
      update(event, true);
    }
  }
}

// Opens a request that carries trackers alone, which is what makes Read follow the cursor at a
// prompt that takes no points. With a null list cursor moves stay ignored.
int CVyUserIO::WithTrackers(std::vector<CVyTracker*>* trackers, const std::function<int()>& request)
{
  Request tracked;
  tracked.deferred = trackers;
  Request* outer = m_request;
  m_request = &tracked;
  // Resets the pointer even if the request throws; tracked is gone once this function is left.
  struct Restore
  {
    Request*& current;
    Request* outer;
    ~Restore() { current = outer; }
  } restore{m_request, outer};
  return request();
}

int CVyUserIO::GetKeyword(const CVyString& prompt, const CVyString& defaultGlobalKeyword, CVyString& result,
                          std::vector<CVyTracker*>* trackers)
{
  return WithTrackers(trackers, [&] { return GetKeyword(prompt, defaultGlobalKeyword, result); });
}

int CVyUserIO::GetReal(const CVyString& prompt, const double* defaultValue, double& result,
                       std::vector<CVyTracker*>* trackers)
{
  return WithTrackers(trackers, [&] { return GetReal(prompt, defaultValue, result); });
}

int CVyUserIO::GetYesNo(const CVyString& prompt, const bool* defaultValue, bool& result)
{
  if (m_keywords.Find(CVyString(L"_Yes")) < 0)
    m_keywords.Add(CVyString(L"_Yes"), CVyString(tr("Yes")));
  if (m_keywords.Find(CVyString(L"_No")) < 0)
    m_keywords.Add(CVyString(L"_No"), CVyString(tr("No")));
  CVyString word;
  const CVyString def = defaultValue ? CVyString(*defaultValue ? L"_Yes" : L"_No") : CVyString();
  const int code = GetKeyword(prompt, def, word);
  // result is left alone on other codes. A keyword other than _Yes reads as false, also one that
  // the caller added.
  if (code == kVyNormal)
    result = word.iCompare(CVyString(L"_Yes")) == 0;
  return code;
}

int CVyUserIO::GetFileName(const CVyString& prompt, const CVyString* defaultName, CVyString& result)
{
  CVyString text;
  // Spaces are allowed, since file names may contain them; a keyword ends the request with its
  // code and leaves result untouched.
  const int code = GetString(1, prompt, defaultName, text);
  if (code != kVyNormal)
    return code;
  QString name = text.toQString().trimmed();
  // One pair of quotes around the whole name is removed; a name of two quotes alone is then empty
  // and gives kVyNone.
  if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"'))
    name = name.mid(1, name.size() - 2);
  if (name.isEmpty())
    return kVyNone;
  result = CVyString(name);
  return kVyNormal;
}

int CVyUserIO::StringToReal(const CVyString& text, double& value) const
{
  return m_units.ParseDistance(text.toQString(), value) ? kVyNormal : kVyError;
}

int CVyUserIO::StringToAngle(const CVyString& text, double& value) const
{
  return m_units.ParseAngle(text.toQString(), value) ? kVyNormal : kVyError;
}

int CVyUserIO::StringToPoint(const CVyString& text, const OdGePoint3d& lastPoint, OdGePoint3d& point,
                             int& kind) const
{
  // lastPoint serves as the base for @ in place of the remembered last point.
  return ParsePoint(text.toQString(), &lastPoint, point, &kind) ? kVyNormal : kVyError;
}

void CVyUserIO::PrintMessage(const CVyString& message)
{
  if (m_commandLine && !VyIsCommandOutputSuppressed())
    m_commandLine->Print(message);
}

void CVyUserIO::TypeAhead(const std::vector<CVyString>& lines)
{
  // Appended behind lines still waiting; Read takes them one at a time, and what one request
  // leaves over answers the next.
  m_typedAhead.insert(m_typedAhead.end(), lines.begin(), lines.end());
}

CVyUserIO* GetVyUserIO(CVyCommandContext* context)
{
  CVyUserIO* io = context ? context->UserIO() : nullptr;
  // The document is attached only while there is none; one already attached stays, even if the
  // context has another by now.
  if (io && !io->GetDocument() && context->getDocument())
    io->AttachDocument(context->getDocument());
  return io;
}
