#pragma once
#include "CVyKeywordArray.h"
#include "CVyString.h"
#include "CVyUnitsFormatter.h"
#include "OdDbObjectId.h"
#include "OdGeMatrix3d.h"
#include "OdGePlane.h"
#include "OdGePoint3d.h"
#include "VyResultCodes.h"

#include <QtGlobal>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class CVyCommandContext;
class CVyCommandLine;
class CVyDocument;
class CVyEdInputTracker;
class CVyEntityIndex;
class OdDbDatabase;

class CVyHitTestInfo;
class CVyInputPointManager;
class CVySelectionSet;
class CVyTracker;
struct vyt_resbufW;
class OdGiRecordingDraw;
class QPicture;
struct CVyInputEvent;

// Bits of the input flag word that the service gives a meaning to.
enum VyInputFlags
{
  kVyInputNoEmpty = 0x01,      // Enter is no answer: the prompt repeats, or Enter takes the default
  kVyInputNoZero = 0x02,       // a zero value is refused
  kVyInputNoNegative = 0x04,   // a negative value is refused
  kVyInputArbitraryText = 0x80 // text that fits nothing comes back as a keyword reply
};

// The user-input service of a command: prints each request's prompt, reads what the user types
// or picks and parses it as a person means it. A reply that fits nothing gets the request's
// message and the same prompt again. While a point, distance or angle request waits, every
// cursor position goes through the entity snaps to the request's tracker and deferred
// trackers, and the preview drawn for it is kept (Preview()).
//
// Result codes: kVyNormal with a value; kVyKeyword for a keyword or for Enter at a request
// without a default (GetInputKeyword is then empty); kVyNone for Enter at a string or keyword
// request without a default (the reply is then empty); kVyCancel for cancel or the end of input.
// A string request answers a keyword of its list with kVyKeyword (the typed text stays the
// reply) and Enter after an Enter hint with kVyKeyword and an empty keyword.
class CVyUserIO
{
public:
  // An inclusive range of allowed values.
  template <class T>
  struct CVyRange
  {
    T minimum;
    T maximum;
  };

  explicit CVyUserIO(CVyCommandLine* commandLine);
  ~CVyUserIO();
  CVyUserIO(const CVyUserIO&) = delete;
  CVyUserIO& operator=(const CVyUserIO&) = delete;

  // Begin input: the flag word and keywords of the next request. Keywords given after the
  // prompt was formatted are accepted but not shown.
  void SetInputFlags(int flags);
  void SetInputFlagsAndKeywords(int flags, const CVyKeywordArray& keywords);
  void beginInput(int flags) { SetInputFlags(flags); }
  void beginInputWithKeywords(int flags, const CVyKeywordArray& keywords)
  {
    SetInputFlagsAndKeywords(flags, keywords);
  }
  // What Enter does, shown in the prompt that is formatted next.
  void SetEnterHint(const CVyString& hint);
  int InputFlags() const { return m_flags; }
  const CVyKeywordArray& Keywords() const { return m_keywords; }

  // Prompts as shown: "text [Key1/Key2] (hint) <default>: ".
  CVyString FormatPrompt(const CVyString& text) const;
  CVyString FormatPointPrompt(const CVyString& text, const OdGePoint3d* defaultPoint) const;
  CVyString FormatStringPrompt(const CVyString& text, const CVyString* defaultText) const;
  CVyString FormatDistancePrompt(const CVyString& text, const double* defaultDistance) const;
  CVyString FormatRealPrompt(const CVyString& text, const double* defaultValue) const;
  CVyString FormatIntegerPrompt(const CVyString& text, const int* defaultValue) const;
  CVyString FormatAnglePrompt(const CVyString& text, const double* defaultAngle, int = 0) const;
  CVyString FormatOptionsPrompt(const CVyString& defaultLocal, const CVyString& text) const;
  CVyString FormatOptionPrompt(const CVyString& defaultLocal, const CVyString& text) const
  {
    return FormatOptionsPrompt(defaultLocal, text);
  }
  CVyString FormatTextPrompt(const CVyString& text, const CVyString* defaultText) const
  {
    return FormatStringPrompt(text, defaultText);
  }
  // Registers the Yes and No keywords for the next request when they are missing.
  CVyString FormatYesNoPrompt(const CVyString& question, const CVyString& defaultLocal);
  CVyString formatYesNoPrompt(const CVyString& question, const CVyString& defaultLocal)
  {
    return FormatYesNoPrompt(question, defaultLocal);
  }

  // A point: typed ("x,y[,z]", "@dx,dy[,dz]", "dist<angle", "@dist<angle", with "#" for
  // absolute and "*" for world coordinates, or a bare distance along the cursor's direction
  // from the base point), or picked. "<angle" locks the direction from the base point (the
  // last point without one) for the rest of the request: pointer points keep to it and a bare
  // distance is laid off along it. Coordinates are those of the user coordinate system;
  // the result is in world coordinates. An absolute point typed without Z stands at ELEVATION
  // above the working plane; a relative one without Z keeps the height of its base, so that
  // the distance typed is the distance drawn. basePoint draws a rubber band and is what "@" is
  // relative to (the last point without it). invalidMessage replaces "Invalid point.".
  int GetPoint(const CVyString& prompt, const OdGePoint3d* defaultPoint,
               const OdGePoint3d* basePoint, OdGePoint3d& result,
               CVyEdInputTracker* tracker = nullptr, const CVyString& invalidMessage = CVyString(),
               int flag = 0, std::vector<CVyTracker*>* deferredTrackers = nullptr,
               const OdGePlane* plane = nullptr);
  int GetPoint(const CVyString& prompt, const OdGePoint3d* basePoint, OdGePoint3d& result,
               CVyEdInputTracker* tracker = nullptr);
  // Runs the trackers on every pointer event, drags included, until an input arrives: a typed
  // line, or a text that a tracker queued through the system services (QueueTypedInput).
  // kVyNormal with that text (empty for Enter); kVyCancel for a cancel or the end of input.
  int GetTrackingInput(const std::vector<CVyTracker*>& trackers, CVyString& result);
  // A distance typed in the drawing's units, or between the base point and a point (two
  // points without a base point).
  int GetDistance(const CVyString& prompt, const double* defaultValue,
                  const OdGePoint3d* basePoint, double& result,
                  CVyEdInputTracker* tracker = nullptr);
  // The same with the message for a reply that is neither a distance, a point nor a keyword,
  // and deferred trackers that see every cursor event, as a point request's do.
  int GetDistance(const CVyString& prompt, const double* defaultValue,
                  const OdGePoint3d* basePoint, double& result, CVyEdInputTracker* tracker,
                  const CVyString& invalidMessage, int flag = 0,
                  std::vector<CVyTracker*>* deferredTrackers = nullptr);
  // After a distance given by two points without a base point: true, with the two points.
  bool LastDistancePoints(OdGePoint3d& first, OdGePoint3d& second) const
  {
    first = m_distanceFirst;
    second = m_distanceSecond;
    return m_distanceByPoints;
  }
  // An angle in radians, measured from ANGBASE in the sense of ANGDIR as typed, or from the
  // direction of two points; GetDirectionAngle gives the world direction instead
  // (counter-clockwise from the X axis of the working plane).
  int GetAngle(const CVyString& prompt, const double* defaultValue, const OdGePoint3d* basePoint,
               double& result, CVyEdInputTracker* tracker = nullptr);
  int GetDirectionAngle(const CVyString& prompt, const double* defaultValue,
                        const OdGePoint3d* basePoint, double& result,
                        CVyEdInputTracker* tracker = nullptr);
  int GetInteger(const CVyString& prompt, const int* defaultValue, int& result,
                 int minimum = -2147483647 - 1, int maximum = 2147483647);
  int GetInteger(const CVyString& prompt, int& result) { return GetInteger(prompt, nullptr, result); }
  int GetInteger(const CVyString& prompt, const int* defaultValue, int& result, const CVyRange<int>* range)
  {
    return range ? GetInteger(prompt, defaultValue, result, range->minimum, range->maximum)
                 : GetInteger(prompt, defaultValue, result);
  }
  int GetReal(const CVyString& prompt, const double* defaultValue, double& result);
  int GetReal(const CVyString& prompt, double& result) { return GetReal(prompt, nullptr, result); }
  int GetReal(const CVyString& prompt, const double* defaultValue, double& result,
              std::vector<CVyTracker*>* trackers);
  int GetString(int allowSpaces, const CVyString& prompt, const CVyString* defaultText,
                CVyString& result);
  int GetString(const CVyString& prompt, bool allowSpaces, CVyString& result)
  {
    return GetString(allowSpaces ? 1 : 0, prompt, nullptr, result);
  }
  // One of the request's keywords; Enter gives the default global keyword when there is one.
  // The result is the reported word of the keyword.
  int GetKeyword(const CVyString& prompt, const CVyString& defaultGlobalKeyword, CVyString& result);
  // The same while trackers follow the cursor and draw their previews, as at a point request.
  int GetKeyword(const CVyString& prompt, const CVyString& defaultGlobalKeyword, CVyString& result,
                 std::vector<CVyTracker*>* trackers);
  int getKeyword(const CVyString& prompt, const CVyString& defaultGlobalKeyword, CVyString& result,
                 int = 0, int = 0)
  {
    return GetKeyword(prompt, defaultGlobalKeyword, result);
  }
  int GetYesNo(const CVyString& prompt, const bool* defaultValue, bool& result);
  // A file name typed on the command line; surrounding quotes are removed.
  int GetFileName(const CVyString& prompt, const CVyString* defaultName, CVyString& result);
  // File names. With the dialog asked for (*useDialog true) and the main window shown, a file
  // dialog; otherwise the name is typed on the command line: Enter takes the default name,
  // quotes are removed, the default extension is added to a name without one, and with flag
  // kVyFileMustExist a name that is no existing file is refused with a message and asked again.
  // kind 1 asks for a file to write, 2 for one to read. answer, when given, is 1 when a name
  // was given, else 0; filterIndex, outText and codePage may be null.
  // kVyFileOfferNoTemplate (a template for a new drawing): the dialog also offers a drawing
  // without template, in imperial units (answer 2) or metric units (answer 3), with an empty name;
  // a typed name is given as typed, not joined to startFolder.
  enum FileFlags
  {
    kVyFileMustExist = 0x2,
    kVyFileOfferNoTemplate = 0x100
  };
  int GetFileName(const bool* useDialog, const CVyString& prompt, const CVyString& defaultName,
                  int* answer, CVyString& result, quintptr parentWindow, int kind,
                  const CVyString& text, const CVyString& defaultExtension, const CVyString& filter,
                  const CVyString& startFolder, int* filterIndex, CVyString* outText, int flags,
                  CVyString* codePage);
  // Where no user-input service exists: the file dialog when the main window is shown, else
  // kVyCancel (nobody can type the name). The arguments are those of the two above from the
  // answer on; the dialog's title is `text`.
  static int GetFileNameStatic_Obsolete(int* answer, CVyString& result, quintptr parentWindow, int kind,
                                        const CVyString& text, const CVyString& defaultExtension,
                                        const CVyString& filter, const CVyString& startFolder, int* filterIndex,
                                        CVyString* outText, int flags, CVyString* codePage);
  static int GetFileNamesStatic_Obsolete(int* answer, std::vector<CVyString>& results, quintptr parentWindow,
                                         int kind, const CVyString& text, const CVyString& defaultExtension,
                                         const CVyString& filter, const CVyString& startFolder, int* filterIndex,
                                         CVyString* outText, int flags, CVyString* codePage);
  // Several files: in a dialog as many as are chosen, on the command line one name.
  int GetFileNames(const bool* useDialog, const CVyString& prompt, const CVyString& defaultName,
                   int* answer, std::vector<CVyString>& results, quintptr parentWindow, int kind,
                   const CVyString& text, const CVyString& defaultExtension, const CVyString& filter,
                   const CVyString& startFolder, int* filterIndex, CVyString* outText, int flags,
                   CVyString* codePage);
  // The question box: a message box by style word (see CVyMessageBox), in a window where
  // useDialog allows one, else on the command line. kVyCancel for Cancel; otherwise
  // kVyKeyword with the button's global keyword ("_YES", "_NO", "_OK", "_RETRY", ...) as the
  // input keyword; kVyError when the box gave no known answer.
  int MessageBox(bool useDialog, const CVyString& text, const CVyString& title, int style);

  // One entity picked with a point into the set (which is emptied first); kVyError when the
  // pick found nothing.
  int GetEntity(const CVyString& prompt, CVySelectionSet* set, OdGePoint3d& pickPoint,
                int options = 2, int filter = 0x79);
  // One entity picked with a point, looking into block references: the set (emptied first)
  // receives the picked top-level entity, with the selection path from it down to the entity
  // hit inside the references (just the entity for a plain pick); containers receives the
  // block references around the hit, outermost first, and xform the transform that carries
  // the hit entity to where it is shown. kVyError when Enter was given.
  int GetNestedEntity(const CVyString& prompt, CVySelectionSet* set, OdGePoint3d& pickPoint, OdGeMatrix3d& xform,
                      std::vector<OdDbObjectId>& containers);
  // "Select entities:" until Enter; the set receives the selection. The current selection
  // is taken instead where the running command may take it (SetPickfirstAllowed).
  int GetSelection(const CVyString& prompt, CVySelectionSet* set);
  // The general selection. Mode 2 copies into the set what the set takes of the pending
  // current selection and leaves that pending. Mode 1 takes the pending current selection
  // when there is one, even when the set takes none of it, and asks as GetSelection does
  // when there is none. The filter mask, the two prompts and the option word are the kinds
  // of entity and of selection of the host; every kind is taken here. kVyNone when nothing
  // was chosen.
  int GetSelection(int mode, CVySelectionSet* set, int filterMask, const CVyString& prompt,
                   const CVyString& removePrompt, int = 0, int = 0, int = 0, int options = 0x79, int = 0);
  // The ids a command hands over as its result: the Previous selection from now on.
  void SetResultList(const std::vector<OdDbObjectId>& ids) { m_previous = ids; }

  // After kVyKeyword the reported word of the keyword (empty after Enter, the typed text
  // under kVyInputArbitraryText); after a typed point, the typed text.
  CVyString GetInputKeyword() const { return m_inputKeyword; }
  int GetInputKeyword(CVyString& keyword) const
  {
    keyword = m_inputKeyword;
    return kVyNormal;
  }
  CVyString GetLastInputText() const { return m_lastInput; }
  // Whether the last reply was a point picked with the pointer (not typed, not Enter).
  bool LastInputWasPick() const { return m_lastPick; }
  // Whether Shift was held with the last pick (false for typed input).
  bool IsShiftHeld() const { return m_shift; }
  // The keys held with the last reply, as the grip editing reads them: Ctrl with a pick asks
  // for a copy; Shift held too keeps dimension grips from being copied that way.
  struct InputState
  {
    bool ctrl = false;
    bool shift = false;
    bool IsCopyRequested() const { return ctrl; }
    bool IsShiftHeld() const { return shift; }
  };
  InputState GetInputState() const { return InputState{m_lastPick && m_ctrl, m_lastPick && m_shift}; }

  // Lines that the next requests take before anything typed, without echo: the values the
  // document manager hands a command it starts.
  void TypeAhead(const std::vector<CVyString>& lines);
  bool HasTypedAhead() const { return !m_typedAhead.empty(); }
  // Drops what was typed ahead and not read (after a cancel).
  void ClearTypedAhead() { m_typedAhead.clear(); }

  void PrintMessage(const CVyString& message);
  CVyCommandLine* CommandLine() const { return m_commandLine; }

  // Units of the drawing, and the value converters that use them.
  CVyUnitsFormatter& GetUnitsFormatter() { return m_units; }
  const CVyUnitsFormatter& GetUnitsFormatter() const { return m_units; }
  int StringToReal(const CVyString& text, double& value) const;
  int StringToAngle(const CVyString& text, double& value) const;
  // A typed point relative to lastPoint; kind is 0 absolute, 1 relative, 2 polar.
  int StringToPoint(const CVyString& text, const OdGePoint3d& lastPoint, OdGePoint3d& point,
                    int& kind) const;
  CVyString DistanceToString(double value) const { return m_units.FormatDistance(value); }
  CVyString AngleToString(double userAngle) const { return m_units.FormatAngle(userAngle); }

  // The user coordinate system that typed coordinates are in, given by its origin and axes in
  // world coordinates. Its XY plane is the working plane.
  void SetUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis);
  const OdGeMatrix3d& UcsToWorld() const { return m_ucsToWorld; }
  OdGePlane GetWorkingPlane() const;
  // Ortho mode (ORTHOMODE of the drawing): pointer points of a request with a base point are
  // kept on the working plane's axes through it, unless they took a snap.
  void SetOrthoMode(bool on) { m_ortho = on; }
  bool IsOrthoMode() const { return m_ortho; }
  // ELEVATION of the drawing: the height above the working plane of a point typed without Z.
  void SetElevation(double elevation) { m_elevation = elevation; }
  double GetElevation() const { return m_elevation; }
  OdGePoint3d GetLastPoint() const { return m_lastPoint; }
  void SetLastPoint(const OdGePoint3d& point) { m_lastPoint = point; }

  // The cursor entry: the window (through its command line) and tests send each pointer
  // position here; the open request snaps it, tells its trackers and redraws the preview.
  void MoveCursor(const OdGePoint3d& point);
  // The cursor position after snapping.
  OdGePoint3d CurrentPoint() const { return m_currentPoint; }
  // What the open request (or the last one) showed for the last cursor position: rubber
  // band, tracker preview, snap marker, deferred trackers.
  const OdGiRecordingDraw& Preview() const;
  // Called after each redraw of the preview.
  void SetPreviewListener(std::function<void(const OdGiRecordingDraw&)> listener);
  // What the trackers painted in device pixels of the view for the last cursor position
  // (cursor glyphs, icons, a fence), and the entities they highlighted; both are redrawn with
  // the preview.
  const QPicture& Overlay() const;
  const OdGiRecordingDraw& TrackerHighlight() const;

  // The next point request takes the press of the pointer's button as its point, so that the
  // drag that follows can go to a tracking input (a fence dragged from the press).
  void SetPressPicks(bool on) { m_pressPicks = on; }
  bool PressPicks() const { return m_pressPicks; }
  // A tracking input waits: keys pressed over the view go to its trackers.
  bool IsTrackingInput() const { return m_tracking; }

  // The document the requests work on: its database, view, input point manager and entity
  // index. GetVyUserIO attaches the document of the command context.
  void AttachDocument(CVyDocument* document);
  CVyDocument* GetDocument() const { return m_document; }
  // The drawing the requests work on: its units, UCS, OSMODE and LASTPOINT are read at the
  // start of each request, LASTPOINT is written after each point.
  void SetDatabase(OdDbDatabase* database) { m_database = database; }
  OdDbDatabase* GetDatabase() const { return m_database; }
  // The index that picking and snapping search; none: nothing can be picked.
  void SetEntityIndex(CVyEntityIndex* index);
  CVyEntityIndex* GetEntityIndex() const { return m_index; }
  // The entity nearest to the point within the pick box that passes the set's filters.
  OdDbObjectId PickEntity(const OdGePoint3d& point, const CVySelectionSet* filter) const;
  // The current selection of the document (the service's own set until a document gives
  // its own): the entities shown as selected.
  CVySelectionSet* GetCurrentSelection() const { return m_currentSelection; }
  void SetCurrentSelection(CVySelectionSet* selection);
  // Replaces the current selection by the ids (a selection made before a command).
  void SetPreselection(const std::vector<OdDbObjectId>& ids);
  // The current selection as far as the running command may take it as made before it
  // started: empty when the command may not (see SetPickfirstAllowed).
  const std::vector<OdDbObjectId>& Preselection() const;
  const std::vector<OdDbObjectId>& PreviousSelection() const { return m_previous; }
  // Whether a selection request of mode 1 takes the current selection instead of asking.
  // The host decides it for each command from its flags (PickfirstAllowedFor); a request that
  // takes the selection empties the current selection.
  void SetPickfirstAllowed(bool allowed) { m_pickfirstAllowed = allowed; }
  bool IsPickfirstAllowed() const { return m_pickfirstAllowed; }
  // A command takes the selection made before it unless it may run inside another command
  // (0x1) or builds the current selection itself (0x8000): those always ask.
  static bool PickfirstAllowedFor(int commandFlags) { return !(commandFlags & (0x1 | 0x8000)); }

  // Modes of the select-objects request.
  enum SelectMode
  {
    kSelectAsk = 1,       // take the current selection where allowed, else ask
    kSelectPickfirst = 2, // copy the current selection without asking; it stays pending
    kSelectSingle = 0x100 // ask; the first step that selects something ends the request
  };
  // Selects entities into the set by the mode; only entities that pass the chain may enter.
  // The kernel's own prompt is shown when `prompt` is empty. kVyNormal with the set filled,
  // kVyNone when nothing was selected, kVyKeyword for a keyword of the request, kVyCancel.
  // The entity mask, the second text, the point list, the flag, the option value and the
  // trackers are accepted for the callers' sake; this kernel gives them no meaning.
  int DoSSGet(int mode, CVySelectionSet* set, int entityMask, const CVyString& prompt,
              const CVyString& secondText, const vyt_resbufW* chain = nullptr,
              const std::vector<OdGePoint3d>* points = nullptr, bool flag = false, int option = 0,
              std::vector<CVyTracker*>* trackers = nullptr);

  // Entity snaps and picking; the service has its own until the document gives one.
  CVyInputPointManager* GetInputPointManager() const { return m_manager; }
  void SetInputPointManager(CVyInputPointManager* manager);

private:
  enum class Reply
  {
    Text,
    Empty,
    Cancel,
    Keyword,
    Pick
  };
  struct Request;
  Reply Read(const CVyString& prompt, CVyString& text, OdGePoint3d* pick, bool& shown);
  // A pick at the point: snapped, told to the trackers, in the request's plane.
  OdGePoint3d PickAt(const OdGePoint3d& at);
  // A point typed after a snap word, taken as a pick there. False, with a message, when the
  // snap finds nothing there.
  bool TypedSnapPick(const OdGePoint3d& typed, OdGePoint3d& picked);
  Reply ReadValue(const CVyString& prompt, CVyString& text, OdGePoint3d* pick, bool hasDefault = false);
  void EndRequest();
  int EndCode(Reply reply);
  void Redraw();
  // Lets the trackers draw for the hit into the preview, the highlight and the overlay.
  void DrawTrackers(const std::vector<CVyTracker*>& trackers, CVyHitTestInfo& hit);
  bool ParsePoint(const QString& text, const OdGePoint3d* basePoint, OdGePoint3d& point,
                  int* kind) const;
  // Under kVyInputArbitraryText, text that fits nothing is the reply (a keyword reply).
  bool TakeAsText(const CVyString& text);
  bool LockDirection(const QString& typed, const OdGePoint3d* basePoint, Request& request);
  bool CheckSign(double value);
  int GetAngleImpl(const CVyString& prompt, const double* defaultValue,
                   const OdGePoint3d* basePoint, double& result, CVyEdInputTracker* tracker,
                   bool direction);
  int SecondPoint(const OdGePoint3d& first, OdGePoint3d& second, CVyEdInputTracker* tracker,
                  std::vector<CVyTracker*>* deferredTrackers = nullptr);
  // Tells the trackers of an input point (accepted: that the request took it).
  void TellTrackersOfPoint(std::vector<CVyTracker*>* trackers, const OdGePoint3d& point, bool accepted);
  // Runs a request that has no point of its own with trackers following the cursor.
  int WithTrackers(std::vector<CVyTracker*>* trackers, const std::function<int()>& request);
  void SyncFromDatabase();
  int TypedFileName(const CVyString& prompt, const CVyString& defaultName,
                    const CVyString& defaultExtension, const CVyString& startFolder, int flags,
                    CVyString& result);
  // "N were on a locked layer." when the set refused some.
  void TellLocked(int count);
  int SelectionPoints(const CVyString& prompt, std::vector<OdGePoint3d>& points, bool closed);
  int SelectionCorner(const OdGePoint3d& first, OdGePoint3d& second);
  int AskSelection(const CVyString& prompt, CVySelectionSet* set, bool single);
  // Moves the current selection into the set; false when it held nothing that could enter.
  bool TakeCurrentSelection(CVySelectionSet* set);
  CVyString Decorate(const CVyString& text, const QString& defaultText) const;

  CVyCommandLine* m_commandLine;
  std::deque<CVyString> m_typedAhead;
  int m_flags = 0;
  CVyKeywordArray m_keywords;
  CVyString m_enterHint;
  CVyString m_inputKeyword;
  CVyString m_lastInput;
  bool m_lastPick = false;
  CVyUnitsFormatter m_units;
  OdGeMatrix3d m_ucsToWorld;
  OdGePoint3d m_lastPoint;
  OdGePoint3d m_distanceFirst;
  OdGePoint3d m_distanceSecond;
  bool m_distanceByPoints = false;
  OdGePoint3d m_currentPoint;
  OdGePoint3d m_rawCursor;
  bool m_hasCursor = false;
  bool m_ctrl = false;
  bool m_shift = false;
  bool m_ortho = false;
  double m_elevation = 0.0;
  int m_oneShotSnap = 0;
  Request* m_request = nullptr;
  std::unique_ptr<OdGiRecordingDraw> m_preview;
  std::function<void(const OdGiRecordingDraw&)> m_listener;
  std::unique_ptr<OdGiRecordingDraw> m_trackerHighlight;
  std::unique_ptr<QPicture> m_overlay;
  bool m_pressPicks = false;
  bool m_tracking = false;
  OdDbDatabase* m_database = nullptr;
  CVyDocument* m_document = nullptr;
  CVyEntityIndex* m_index = nullptr;
  std::unique_ptr<CVySelectionSet> m_ownSelection;
  CVySelectionSet* m_currentSelection = nullptr;
  bool m_pickfirstAllowed = true;
  std::vector<OdDbObjectId> m_previous;
  std::unique_ptr<CVyInputPointManager> m_ownManager;
  CVyInputPointManager* m_manager;
};

CVyUserIO* GetVyUserIO(CVyCommandContext* context);
