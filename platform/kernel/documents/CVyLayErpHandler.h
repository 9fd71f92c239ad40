#pragma once
#include "CVyString.h"
#include "OdCmColor.h"
#include "OdDb.h"
#include "OdDbObjectId.h"

#include <deque>
#include <vector>

class CVyDocument;

// The layer-previous history of each document: the layer settings as they were before each
// layer change, newest last, from which the layer-previous command takes them back. It lives
// in memory only and keeps the newest kMaxStates states of a document.
class CVyLayErpHandler
{
public:
  struct LayerSettings
  {
    CVyString name;
    OdCmColor color;
    OdDbObjectId linetype;
    OdDb::LineWeight lineWeight = OdDb::kLnWtByLwDefault;
    OdCmTransparency transparency;
    CVyString plotStyle;
    bool off = false;
    bool frozen = false;
    bool locked = false;
    bool plottable = true;
  };
  struct State
  {
    OdDbObjectId activeLayer;
    std::vector<LayerSettings> layers;
  };
  static constexpr size_t kMaxStates = 50;

  // Records the settings of every layer of the document's drawing now.
  static void SaveCurrentLayerState(CVyDocument* document);
  static bool HasNoLayerStates(CVyDocument* document);
  // The recorded states, oldest first.
  static const std::deque<State>& States(CVyDocument* document);
  // A layer that is deleted leaves every recorded state of the document.
  static void OnRemoveLayer(CVyDocument* document, const CVyString& name);
  // Drops the document's history.
  static void OnDocumentClose(CVyDocument* document);
};
