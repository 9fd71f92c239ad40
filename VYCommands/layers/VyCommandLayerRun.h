#pragma once
#include "CVyMetaTypes.h"
#include "CVyString.h"
#include "OdCmColor.h"
#include "OdDbObjectId.h"
#include "VyCommandLayer.h"

#include <QMetaType>
#include <memory>
#include <vector>

class CVyCommandContext;
class CVyDatabase;
class OdDbDictionary;
class CVySelectionSet;
class CVyUserIO;


// One run of -LAYER: the main prompt and its options, with the state they share.
class CVyCommandLayerRun
{
public:
  CVyCommandLayerRun(CVyCommandContext* context, CVyUserIO* io);
  ~CVyCommandLayerRun();
  CVyCommandLayerRun(const CVyCommandLayerRun&) = delete;
  CVyCommandLayerRun& operator=(const CVyCommandLayerRun&) = delete;

  // The main prompt until Enter or a cancel; the run's result code.
  int MainLoop();

private:
  // How an option ends: back to the main prompt, or the end of the run, with a code.
  struct Outcome
  {
    int code;
    bool endsRun;
  };
  static Outcome Back(int code) { return {code, false}; }
  static Outcome End(int code) { return {code, true}; }

  Outcome Dispatch(const CVyString& keyword);
  Outcome List();

  Outcome Make();
  Outcome Set();
  Outcome New();
  Outcome On();
  Outcome Off();
  Outcome FreezeThawLock(CVyCommandLayer::eOp operation);
  // The answer to "Hide active Layer ...?": 1 yes, 0 no, -1 no answer, or an error code.
  int AskHideActive(const CVyString& name);

  Outcome Color();
  Outcome Linetype();
  Outcome Lineweight();
  Outcome Transparency();
  Outcome Material();
  Outcome MaterialLayers(OdDbObjectId material);
  Outcome ListMaterials(const OdDbDictionary* materials);
  Outcome Printable();
  Outcome PrintStyle();
  // The layer prompt that ends every property option, then the operation on the layers. A
  // layer answer other than 5100 ends the run when endOnCode; a cancel always does.
  Outcome LayerStep(const CVyString& promptText, bool withDefault, CVyCommandLayer::eOp operation,
                    const QVariant& value, bool endOnCode);

  // A layer list read at a plain prompt, with the Enter hint when one is given.
  int ReadLayerList(const CVyString& promptText, const CVyString& enterHint);
  // One entity picked into the run's set; the layer names of the first one, or of every one.
  int PickLayers(int filter, bool everyEntity, std::vector<CVyString>& names);
  CVyString ActiveLayerName() const;
  OdDbLayerTablePtr OpenLayers(OdDb::OpenMode mode) const;
  void NoMatch() const;
  void Print(const QString& message) const;

  CVyCommandContext* m_context;
  CVyUserIO* m_io;
  std::unique_ptr<CVySelectionSet> m_set;
  CVyDatabase* m_db;
  CVyString m_reply;
  std::vector<CVyString> m_names;
  bool m_printable = true;
  CVyString m_materialDefault;
};

// Texts of the layer commands, translated in the command's context.
QString VyLayerTr(const char* text, const char* comment = nullptr);
