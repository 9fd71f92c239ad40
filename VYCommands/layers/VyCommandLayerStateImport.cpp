// -LAYER's listing of layer states and their import from layer-state files and drawings.
#include "VyCommandLayer.h"
#include "VyCommandLayerRun.h"

#include "CVyDatabase.h"
#include "CVyFileBuf.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdDbLayerState.h"
#include "OdDbLinetypeTable.h"
#include "OdError.h"
#include "OdStreamBuf.h"

#include <functional>

namespace
{
const wchar_t* const kInternalMark = L"TARVO_LAYERP_";
const int kShareDenyWrite = 0x20;

// The mark counts wherever it stands in the name, not just at the start: "TARVO_LAYERP_4" and "old
// TARVO_LAYERP_4" are both internal.
bool isInternal(const OdString& name)
{
  return name.find(OdString(kInternalMark)) >= 0;
}

void cannotImport(CVyUserIO* io)
{
  io->PrintMessage(CVyString(VyLayerTr("Could not import Layer states from file provided.")));
}

// "Replace it?": the keyword input's code, with the reply.
int askReplace(CVyUserIO* io, const OdString& name, CVyString& reply)
{
  const char* const comment = "[YESORNO] Command Option: Upper- and Lowercase letters are relevant.";
  // Keywords come in pairs, the global form first and its translation second. Callers compare the
  // reply with the global _NO, so their tests hold in any language.
  io->SetInputFlagsAndKeywords(0, CVyKeywordArray{CVyString(L"_Yes"), CVyString(VyLayerTr("Yes", comment)),
                                                  CVyString(L"_No"), CVyString(VyLayerTr("No", comment))});
  const CVyString prompt = io->FormatYesNoPrompt(
    CVyString(VyLayerTr("%1 already exists, do you want to replace it?").arg(name.toQString())),
    CVyString(VyLayerTr("No", comment)));
  reply = CVyString();
  return io->GetKeyword(prompt, CVyString(L"_No"), reply);
}

// Replaces the drawing's state by the one `read` brings in. The old state stands aside under
// a passing name until the new one is there, and comes back when the read fails, so that a
// failed read loses nothing.
OdResult replaceState(OdDbDatabase* db, const OdString& name, const std::function<OdResult()>& read)
{
  OdString aside;
  // The empty name forces a first pass, and further passes run while the candidate is taken. For
  // "Walls" that tries "Walls$replaced1" and, if the drawing has it, "Walls$replaced2".
  for (int n = 1; aside.isEmpty() || OdDbLayerState::has(db, aside); ++n)
    aside = OdString(QStringLiteral("%1$replaced%2").arg(name.toQString()).arg(n));
  OdResult result = OdDbLayerState::rename(db, name, aside);
  // Nothing has moved yet, so the caller can give up with the drawing unchanged.
  if (result != eOk)
    return result;
  // An OdError must end up as a result code here. If it left the function, the old state would
  // stay under its passing name.
  try
  {
    result = read();
  }
  catch (const OdError& error)
  {
    result = error.code();
  }
  // The old state is dropped only once the new one is in. The code returned is then that of the
  // removal.
  if (result == eOk)
    return OdDbLayerState::remove(db, aside);
  // A read that failed halfway may have left a state under the name, which has to go before the
  // old one can take the name back.
  if (OdDbLayerState::has(db, name))
    OdDbLayerState::remove(db, name);
  OdDbLayerState::rename(db, aside, name);
  // The caller gets the reason the read failed, not the outcome of putting the old state back.
  return result;
}
} // namespace

// Listing can also write: an internal state that isn't hidden yet gets the hidden bit in its mask.
// The database may be the current drawing or, during an import, the source drawing.
void CVyCommandLayer::ListStates(OdSmartPtr<CVyDatabase> db, CVyUserIO*& io)
{
  if (!GetVySystemServices()->IsCommandHistoryShown())
    GetVySystemServices()->ShowCommandHistory();
  io->PrintMessage(CVyString(VyLayerTr("Layer state")));
  io->PrintMessage(CVyString(L"-----------------------------"));
  std::vector<OdString> names;
  // Hidden states may be among the names, so the loop tests each mask itself.
  OdDbLayerStateManager(db.get()).getLayerStateNames(names, true, false);
  for (const OdString& name : names)
  {
    const int mask = OdDbLayerState::mask(db.get(), name);
    if (mask & OdDbLayerStateManager::kHidden)
      continue;
    // The host's own states stay out of sight from the first time they are met.
    if (isInternal(name))
      OdDbLayerState::setMask(db.get(), name, mask | OdDbLayerStateManager::kHidden);
    else
      io->PrintMessage(CVyString(name));
  }
}

// Tells whether each layer in the state has an entry among the state's properties whose linetype
// id opens as a linetype record. The first layer that fails settles it; a state without layers
// gives true.
bool CVyCommandLayer::isAllLineStylesLoaded(CVyString stateName, OdSmartPtr<CVyDatabase> db)
{
  std::vector<OdString> layers;
  OdDbLayerStateManager(db.get()).getLayerStateLayers(layers, stateName, false);
  const auto properties = vyGetLayerStateProperties(db.get(), stateName);
  for (const OdString& layer : layers)
  {
    const auto found = properties.find(layer);
    if (found == properties.end() || !OdDbLinetypeTableRecord::cast(found->second.linetypeId.openObject().get()).get())
      return false;
  }
  return true;
}

// Reads the file once to learn the state's name and whether the drawing already has it, and a
// second time only if the user agrees to a replacement. Failures are told to the user by message;
// the state prompt's Import() doesn't use the code returned.
int CVyCommandLayer::importLayerStateFromLASFile(OdSmartPtr<CVyDatabase> db, CVyString fileName, CVyUserIO* io)
{
  const CVyString path = GetVySystemServices()->FindFile(fileName);
  if (path.isEmpty())
  {
    cannotImport(io);
    return 1;
  }
  CVyFileBufPtr stream;
  try
  {
    stream = CVyFileBuf::createObject();
  }
  catch (const OdError&)
  {
    cannotImport(io);
    return 1;
  }
  if (!stream->Open(path, Oda::kFileRead, Oda::kOpenExisting, kShareDenyWrite))
  {
    io->PrintMessage(CVyString(VyLayerTr("Could not import layer states from file provided.")));
    return 0;
  }
  // Closed however the import ends.
  struct Closer
  {
    // Holds a bare pointer, which is good for as long as it is needed: locals are destroyed in
    // reverse order, so this one closes the file before `stream` lets go of it.
    CVyFileBuf* file;
    ~Closer() { file->Close(); }
  } closer{stream.get()};
  int result = 1;
  try
  {
    OdString name;
    // This read is also the test for a name clash. On eDuplicateKey, `name` is what the question
    // below shows and what replaceState() moves aside.
    const OdResult read = OdDbLayerState::importData(db.get(), stream.get(), name);
    if (read == eBadDxfFile)
    {
      cannotImport(io);
      return result;
    }
    if (read == eDuplicateKey)
    {
      CVyString reply;
      const int code = askReplace(io, name, reply);
      if (code == kVyError)
        return kVyError;
      // A refusal isn't a failure: the drawing keeps its state and no message is printed.
      if (code == kVyCancel || reply.EqualsNoCase(L"_NO"))
        return 0;
      result = code;
      const OdResult replaced = replaceState(db.get(), name, [&]() {
        // The first read has moved the stream on, so the second must start from the beginning. It
        // no longer meets the duplicate, because replaceState() has renamed the old state by the
        // time this runs.
        stream->seek(0, OdStreamBuf::kSeekFromStart);
        OdString again;
        return OdDbLayerState::importData(db.get(), stream.get(), again);
      });
      if (replaced != eOk)
      {
        cannotImport(io);
        return result;
      }
    }
    // Only a warning. The state stays imported even when some of its linetypes are absent.
    if (!isAllLineStylesLoaded(CVyString(name), db))
      io->PrintMessage(CVyString(VyLayerTr("Not all LineStyles could be imported.")));
  }
  catch (const OdError&)
  {
    cannotImport(io);
  }
  return result;
}

// Tries two ways of loading the drawing. Only an exception leads from the first to the second; a
// code returned by importLayerStatesFrom(), such as a cancel, is final.
int CVyCommandLayer::importLayerStatesFromDrawingFile(CVyString fileName, CVyUserIO* io, OdSmartPtr<CVyDatabase> db)
{
  try
  {
    return importLayerStatesFrom(CVyDatabase::LoadFile(fileName), io, db);
  }
  catch (const std::exception&)
  {
  }
  catch (const OdError&)
  {
  }
  // Once more, the drawing read from a stream of the file.
  try
  {
    CVyFileBufPtr stream = CVyFileBuf::createObject();
    if (!stream->Open(fileName, Oda::kFileRead, Oda::kOpenExisting, kShareDenyWrite))
    {
      cannotImport(io);
      return kVyError;
    }
    // The stream lives until the whole call has returned, so it is still there while states are
    // copied out of the drawing loaded from it.
    return importLayerStatesFrom(CVyDatabase::LoadStream(stream.get()), io, db);
  }
  catch (const std::exception&)
  {
  }
  catch (const OdError&)
  {
  }
  cannotImport(io);
  return kVyError;
}

// Asks which states of `source` to bring into `db`, then copies them one by one. Each name clash
// gets its own question.
int CVyCommandLayer::importLayerStatesFrom(OdSmartPtr<CVyDatabase> source, CVyUserIO* io, OdSmartPtr<CVyDatabase> db)
{
  if (!source)
  {
    cannotImport(io);
    return kVyError;
  }
  std::vector<OdString> names;
  OdDbLayerStateManager(source.get()).getLayerStateNames(names, true, false);
  if (names.empty())
  {
    io->PrintMessage(CVyString(VyLayerTr("No layer states in selected file.")));
    return kVyError;
  }
  // The one state named, or every one when the name is empty.
  CVyString chosen;
  int result = kVyError;
  for (;;)
  {
    io->SetInputFlagsAndKeywords(0, CVyKeywordArray{CVyString(L"_?,?"),
                                                    CVyString(VyLayerTr("? to list,?", "[GROUP DELETE] Command Option: Upper- and Lowercase letters are relevant."))});
    const CVyString prompt = io->FormatPrompt(CVyString(VyLayerTr("Specify layer state name to import")));
    chosen = CVyString();
    result = io->GetString(1, prompt, nullptr, chosen);
    if (result == kVyCancel)
      return result;
    if (result == kVyKeyword)
    {
      if (io->GetInputKeyword().EqualsNoCase(L"_?"))
      {
        // ListStates() takes the pointer by reference; the copy keeps `io` itself out of its
        // reach.
        CVyUserIO* out = io;
        CVyCommandLayer::ListStates(source, out);
        continue;
      }
      // A keyword result with no keyword text counts as an empty answer and means all states.
      // Other keywords bring the question back.
      if (!io->GetInputKeyword().isEmpty())
        continue;
      chosen = CVyString();
      break;
    }
    if (OdDbLayerState::has(source.get(), chosen) || chosen.isEmpty() || chosen == CVyString(L"*"))
      break;
    io->PrintMessage(CVyString(VyLayerTr("Invalid name.")));
  }
  std::vector<OdString> selected;
  if (chosen.isEmpty() || chosen == CVyString(L"*"))
  {
    // With "*" or an empty answer, a source holding "Walls", "TARVO_LAYERP_1" and "Doors" gives
    // "Walls" and "Doors". A name typed in full is taken as it is, without this filter.
    for (const OdString& name : names)
      if (!isInternal(name))
        selected.push_back(name);
  }
  else
    selected.push_back(chosen);
  OdDbLayerStateManager target(db.get());
  for (const OdString& name : selected)
  {
    // The try stands inside the loop so that an OdError costs one state and not the rest of the
    // selection.
    try
    {
      if (!OdDbLayerState::has(source.get(), name))
        continue;
      if (!OdDbLayerState::has(db.get(), name))
      {
        target.importLayerStateFromDb(name, source.get());
        continue;
      }
      CVyString reply;
      result = askReplace(io, name, reply);
      // Cancel stops the remaining states, but those already imported stay in the drawing.
      // Answering No skips just the current one.
      if (result == kVyCancel)
        break;
      if (result == kVyError)
        return kVyError;
      if (reply.EqualsNoCase(L"_NO"))
        continue;
      replaceState(db.get(), name, [&]() { return target.importLayerStateFromDb(name, source.get()); });
    }
    catch (const OdError&)
    {
      // This state could not be brought in; the others still are.
    }
  }
  // The code of the last question asked: the name prompt's, or that of the latest replace question
  // if there was one.
  return result;
}
