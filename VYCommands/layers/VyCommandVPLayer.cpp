/*
 * Runs the viewport layer command as a loop: each round shows the options, carries out the chosen
 * one and comes back for the next. Dispatch maps a keyword to its option. A property option asks
 * for its value first and hands a small setter to Override, which asks for layers and viewports
 * and applies it; freezing, thawing and resetting share FreezeThaw. Status codes steer the flow: a
 * cancel or an empty answer inside an option normally leads back to the options, and kEndNow marks
 * the exceptions.
 */
#include "VyCommandVPLayer.h"

#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyPrintStyleInput.h"
#include "CVyPropertyInput.h"
#include "CVyUserIO.h"
#include "CVyUtils.h"
#include "OdDbDictionary.h"
#include "OdDbLayerTable.h"
#include "OdDbLinetypeTable.h"
#include "OdDbViewport.h"

#include <QCoreApplication>

namespace
{
// The text is part of the key by which Qt finds a translation. The two strings differ only in the
// space after the bracket, so they are different keys and merging them could lose translations.
const char* const kMainA = "[GROUP MAIN] Command Option: Upper- and Lowercase letters are relevant.";
const char* const kMainB = "[GROUP MAIN]Command Option: Upper- and Lowercase letters are relevant.";

QString tr(const char* text, const char* comment = nullptr)
{
  return QCoreApplication::translate("CVyCommandVPLayer", text, comment);
}

// Null when the context has no document. Execute tests this once; the methods it calls then use
// the database without a further test.
CVyDatabase* databaseOf(CVyCommandContext* context)
{
  return context->getDocument() ? context->getDocument()->GetDatabase() : nullptr;
}

// Whole opacity at 0 per cent; the alpha is truncated, not rounded.
OdCmTransparency transparencyOf(int percent)
{
  // For 30 per cent a is 0.7, and 0.7 * 255 = 178.5 is stored as 178; 90 per cent gives 25. A
  // percentage below 0 or above 100 is clamped to 255 or 0.
  const double a = (100.0 - percent) / 100.0;
  const OdUInt8 alpha = a < 0.0 ? 0 : a > 1.0 ? 255 : OdUInt8(int(a * 255.0) & 0xFF);
  return OdCmTransparency(alpha);
}

// Case is ignored, so the test for _LWEIGHT also matches the keyword registered as _LWeight.
bool is(const CVyString& keyword, const wchar_t* global)
{
  return keyword.EqualsNoCase(global);
}

// An option's status as the main prompt takes it: 5000 and a cancel go back to it too.
int backToMain(int code)
{
  return code == kVyNone || code == kVyCancel ? kVyNormal : code;
}

// Combined with a status code by | and removed again in Execute. Without it a cancel inside an
// option could not end the command, because backToMain turns kVyCancel into another round.
const int kEndNow = 1 << 30; // marks a status that ends the command as it stands
} // namespace

OdString CVyCommandVPLayer::localName() const
{
  return tr("VIEWPORTLAYER", "Command Name: Needs to be unique and all uppercase.");
}

int CVyCommandVPLayer::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyDatabase* db = databaseOf(context);
  if (!io || !db)
    return kVyError;
  // Viewport settings belong to sheets. With TILEMODE on the user is in model space, so the
  // command says so and ends without an error status.
  if (db->getTILEMODE())
  {
    io->PrintMessage(CVyUtils::quoteString(CVyString(tr("Command active in Sheet area only")), true));
    return kVyNormal;
  }
  for (;;)
  {
    CVyKeywordArray keywords;
    keywords.Add(CVyString(L"_?,?"), CVyString(tr("? to list,?", kMainA)));
    for (const char* k : {"LColor", "LStyle", "LWeight", "TRansparency"})
      keywords.Add(CVyString(QStringLiteral("_") + k), CVyString(tr(k, kMainB)));
    // Print styles are assigned by name only in drawings that do not use colour-dependent ones;
    // PSTYLEMODE tells which kind this is.
    if (!db->getPSTYLEMODE())
      keywords.Add(CVyString(L"_PStyle"), CVyString(tr("PStyle", kMainB)));
    keywords.Add(CVyString(L"_Frozen"), CVyString(tr("Frozen", kMainA)));
    keywords.Add(CVyString(L"_Newfrz2"), CVyString(tr("frozen from New", kMainA)));
    keywords.Add(CVyString(L"_Reset"), CVyString(tr("Reset", kMainA)));
    keywords.Add(CVyString(L"_Thaw"), CVyString(tr("Thaw", kMainA)));
    keywords.Add(CVyString(L"_Visibility"), CVyString(tr("Visibility default", kMainA)));
    io->SetInputFlagsAndKeywords(0, keywords);
    // The prompt is built from the keywords registered so far. The alternative spellings added
    // below are accepted as input but stay out of the displayed text, which is why the keywords
    // are registered twice.
    QString prompt = io->FormatPrompt(CVyString()).toQString();
    if (prompt.startsWith(' '))
      prompt.remove(0, 1);
    for (const char* k : {"FReeze", "NEwfrz", "VPvisdflt"})
      keywords.Add(CVyString(QStringLiteral("_") + k), CVyString(tr(k, kMainA)));
    for (const char* k : {"Color", "Ltype"})
      keywords.Add(CVyString(QStringLiteral("_") + k), CVyString(tr(k, kMainB)));
    io->SetInputFlagsAndKeywords(0, keywords);
    CVyString keyword;
    const int code = io->GetKeyword(CVyString(prompt), CVyString(), keyword);
    // Enter ends the command normally. This test must precede the next one, since Enter can arrive
    // as kVyNone or kVyKeyword, which would otherwise be returned to the caller.
    if (keyword.isEmpty() && (code == kVyNone || code == kVyNormal || code == kVyKeyword))
      return kVyNormal;
    if (code != kVyNormal)
      return code;
    // A marked status leaves at once with the mark removed. Of the others, kVyNormal, kVyNone and
    // kVyCancel start a new round, and a code such as kVyError ends the command.
    const int status = Dispatch(context, keyword);
    if (status & kEndNow)
      return status & ~kEndNow;
    if (backToMain(status) != kVyNormal)
      return status;
  }
}

// Options that need a value ask for it before the layers, so a cancel at that point leaves the
// drawing unchanged. A keyword that matches no branch yields kVyNormal and brings the options
// back.
int CVyCommandVPLayer::Dispatch(CVyCommandContext* context, const CVyString& keyword)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyDatabase* db = databaseOf(context);
  if (is(keyword, L"_?"))
    return displayFrozenLayersNames(context);
  if (is(keyword, L"_COLOR") || is(keyword, L"_LColor"))
  {
    OdCmColor color;
    color.setColorIndex(7);
    const int code = GetColor(io, color, false, false, CVyString(tr("Specify color")), false, false);
    if (code != kVyNormal)
      return code;
    // The lambda refers to a local variable, which works because Override calls it before
    // returning and does not store it. The viewport id makes this an override for that viewport
    // instead of the layer's own colour.
    return Override(context, [&](OdDbLayerTableRecord* l, OdDbObjectId vp) { l->setColor(color, vp); });
  }
  if (is(keyword, L"_LTYPE") || is(keyword, L"_LStyle"))
  {
    // The active layer's linestyle is the starting value, or Continuous if there is none. The
    // layer is released before the question because Override may open the same record for writing.
    OdDbLayerTableRecordPtr active = OdDbLayerTableRecord::cast(db->getCLAYER().openObject().get());
    OdDbObjectId offered = active ? active->linetypeObjectId() : OdDbObjectId();
    active = nullptr;
    OdDbLinetypeTableRecordPtr record =
      OdDbLinetypeTableRecord::cast((offered.isNull() ? db->getLinetypeContinuousId() : offered).openObject().get());
    const int code = GetLinetype(context, record, false, CVyString(tr("Specify linestyle")),
                                 CVyString(tr("Specify linestyle(s)")),
                                 tr("LineStyle \"%1\" not found. Use LineStyle command to load it."), QString(), true);
    if (code != kVyNormal || !record)
      return code;
    // From here only the id is needed, so the linestyle record is let go before layers are
    // written.
    const OdDbObjectId chosen = record->objectId();
    record = nullptr;
    return Override(context, [&](OdDbLayerTableRecord* l, OdDbObjectId vp) { l->setLinetypeObjectId(chosen, vp); });
  }
  if (is(keyword, L"_LWEIGHT"))
  {
    OdDb::LineWeight weight = OdDb::kLnWtByLwDefault;
    bool valid = false;
    // An answer that is accepted but not a valid lineweight is asked for again; a code other than
    // kVyNormal leaves both the loop and the option.
    int code = kVyNormal;
    while (code == kVyNormal && !valid)
      code = GetLineweight(io, false, CVyString(tr("Specify lineweight")), weight, valid);
    if (code != kVyNormal)
      return code;
    return Override(context, [&](OdDbLayerTableRecord* l, OdDbObjectId vp) { l->setLineWeight(weight, vp); });
  }
  if (is(keyword, L"_TRansparency"))
  {
    io->SetInputFlags(0);
    io->SetEnterHint(CVyString(tr("0-90")));
    const int start = 0;
    const CVyString prompt = io->FormatIntegerPrompt(CVyString(tr("Specify transparency value")), &start);
    int percent = 0;
    const int code = io->GetInteger(prompt, &start, percent, 0, 90);
    if (code != kVyNormal)
      return code;
    const OdCmTransparency t = transparencyOf(percent);
    return Override(context, [&](OdDbLayerTableRecord* l, OdDbObjectId vp) { l->setTransparency(t, vp); });
  }
  if (is(keyword, L"_PSTYLE"))
  {
    CVyString name;
    const int code = AskPrintStyle(context, name);
    // Unlike in the other options, a cancel here ends the whole command. An empty name goes back
    // to the options with kVyNormal, while with another code, such as kVyNone, it ends the command
    // with that code.
    if (code == kVyCancel)
      return kVyCancel | kEndNow;
    if (name.isEmpty())
      return code == kVyNormal ? kVyNormal : code | kEndNow;
    return Override(context, [&](OdDbLayerTableRecord* l, OdDbObjectId vp) { l->setPlotStyleName(name, vp); });
  }
  if (is(keyword, L"_Freeze") || is(keyword, L"_Frozen"))
    return FreezeThaw(context, 0);
  if (is(keyword, L"_Thaw"))
    return FreezeThaw(context, 1);
  if (is(keyword, L"_Reset"))
    return FreezeThaw(context, 2);
  if (is(keyword, L"_Newfrz") || is(keyword, L"_Newfrz2"))
    return NewFrozen(context);
  if (is(keyword, L"_Vpvisdflt") || is(keyword, L"_Visibility"))
    return VisibilityDefault(context);
  return kVyNormal;
}

// Asks until the name is found in the drawing's print style dictionary, so an unknown style does
// not reach Override. A cancel or an empty name leaves at once, and Dispatch decides from the code
// what follows.
int CVyCommandVPLayer::AskPrintStyle(CVyCommandContext* context, CVyString& name)
{
  CVyDatabase* db = databaseOf(context);
  OdDbDictionaryPtr styles = OdDbDictionary::cast(db->getPlotStyleNameDictionaryId(true).openObject().get());
  OdDbLayerTableRecordPtr active = OdDbLayerTableRecord::cast(db->getCLAYER().openObject().get());
  const CVyString offered(active ? active->plotStyleName() : OdString());
  active = nullptr;
  for (;;)
  {
    // Cleared in each round so that a refused name cannot pass for the next answer.
    name = CVyString();
    const int code = GetPrintStyle(context, false, CVyString(tr("Specify printstyle")), offered, name, true);
    if (code == kVyCancel || name.isEmpty())
      return code;
    if (code == kVyNormal && styles && styles->has(name))
      return kVyNormal;
  }
}

// Calls apply once for each pair of layer and viewport: 3 layers and 2 viewports make up to 6
// calls. Both questions come before the first write, so cancelling either changes nothing.
int CVyCommandVPLayer::Override(CVyCommandContext* context,
                                const std::function<void(OdDbLayerTableRecord*, OdDbObjectId)>& apply)
{
  Ids layers;
  int code = getLayerNames(context, CVyString(tr("Specify layer name(s)")), layers, true);
  if (code != kVyNormal || layers.empty())
    return code;
  Viewports viewports;
  code = getViewports(context, viewports);
  if (code != kVyNormal)
    return code;
  for (const OdDbViewportPtr& viewport : viewports)
    for (OdDbObjectId id : layers)
    {
      // Layers taken from selected entities have not been checked for being hidden, so the test is
      // made here.
      OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(id.openObject(OdDb::kForWrite).get());
      if (layer && !layer->isHidden())
        apply(layer.get(), viewport->objectId());
    }
  return code;
}

// The argument is 0 to freeze, 1 to thaw and 2 to reset. Thawing takes layer names only; the other
// two also accept the layers of selected entities.
int CVyCommandVPLayer::FreezeThaw(CVyCommandContext* context, int which)
{
  Ids layers;
  int code = getLayerNames(context, CVyString(tr("Specify layer name(s)")), layers, which != 1);
  if (code != kVyNormal || layers.empty())
    return code;
  Viewports viewports;
  code = getViewports(context, viewports);
  if (code != kVyNormal || viewports.empty())
    return code;
  Ids freeze = which == 0 ? layers : Ids();
  Ids thaw = which == 1 ? layers : Ids();
  // Reset returns each layer to its default for new viewports. If A is frozen by default and B is
  // not, freeze becomes A and thaw becomes B, and each viewport below receives both lists.
  if (which == 2)
    for (OdDbObjectId id : layers)
    {
      OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(id.openObject().get());
      if (layer && !layer->isHidden())
        (layer->VPDFLT() ? freeze : thaw).push_back(id);
    }
  for (const OdDbViewportPtr& viewport : viewports)
  {
    // The viewports arrive open for reading, so each is raised to write access just for its
    // change.
    viewport->upgradeOpen();
    if (!freeze.empty())
      viewport->freezeLayersInViewport(freeze);
    if (!thaw.empty())
      viewport->thawLayersInViewport(thaw);
    viewport->downgradeOpen();
  }
  return code;
}

// Creates layers that start out frozen in viewports made later. Layers that already exist are left
// alone; VisibilityDefault changes those.
int CVyCommandVPLayer::NewFrozen(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyDatabase* db = databaseOf(context);
  io->SetInputFlags(0);
  CVyString answer;
  const int code = io->GetString(1, io->FormatPrompt(CVyString(tr("Specify layer name(s)"))), nullptr, answer);
  if (code != kVyNormal)
    return code;
  OdDbLayerTablePtr table = OdDbLayerTable::cast(db->getLayerTableId().openObject(OdDb::kForWrite).get());
  if (!table)
    return code;
  for (const QString& piece : answer.toQString().split(','))
  {
    // Each layer is added before the next name is tested, so in "A,B,A" the second A is reported
    // as existing.
    const CVyString name(piece);
    if (table->has(name))
    {
      // Shown as text: the command lines print markup as it stands.
      io->PrintMessage(CVyString(tr("Layer \"%1\" already exists.").arg(piece)));
      continue;
    }
    // A name a layer cannot have is refused alone; the others are still made.
    if (!CVyUtils::IsValidLayerName(name))
    {
      io->PrintMessage(CVyString(tr("Invalid layer name \"%1\".").arg(piece)));
      continue;
    }
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    // The name has to be set before the record goes into the table, which files its records by
    // name.
    layer->setName(name);
    layer->setVPDFLT(true);
    table->add(layer);
  }
  return code;
}

// Sets only the default for viewports still to be created. Existing viewports keep their state
// until Reset applies the default to them.
int CVyCommandVPLayer::VisibilityDefault(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  Ids layers;
  int code = getLayerNames(context, CVyString(tr("Specify layer name(s)")), layers, true);
  if (code != kVyNormal || layers.empty())
    return code;
  const char* comment = "[GROUP VIEWTILE] Command Option: Upper- and Lowercase letters are relevant.";
  const CVyKeywordArray keywords{CVyString(L"_Frozen"), CVyString(tr("Frozen", comment)), CVyString(L"_Thawed"),
                                 CVyString(tr("Thawed", comment))};
  io->SetInputFlagsAndKeywords(0, keywords);
  // The array is filled with pairs of global and local names, so index 1 is Thawed. It is shown as
  // the default and must agree with the default handed to GetKeyword below.
  const CVyString prompt = io->FormatOptionsPrompt(keywords.At(1).local, CVyString());
  CVyString keyword;
  code = io->GetKeyword(CVyString(prompt.toQString().trimmed() + ' '), CVyString(L"_Thawed"), keyword);
  if (code != kVyNormal)
    return code;
  const bool frozen = keyword.EqualsNoCase(L"_FROZEN");
  for (OdDbObjectId id : layers)
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(id.openObject(OdDb::kForWrite).get());
    if (layer && !layer->isHidden())
      layer->setVPDFLT(frozen);
  }
  return code;
}
