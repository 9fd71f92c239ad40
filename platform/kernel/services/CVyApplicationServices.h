#pragma once
#include "CVyString.h"

#include <QVariantMap>
#include <memory>
#include <vector>

class CVyDatabase;
template <class T>
class OdSmartPtr;
typedef OdSmartPtr<CVyDatabase> CVyDatabasePtr;
class CVyHatchPatternManager;
class CVyLayoutManager;
class OdDbPlotSettingsValidator;
class CVyProfileStore;

// The application's own settings and state: typed settings kept in the user's profile
// (OSMODE, DYNMODE, PICKBOX, the two flag words, ...), the product name, the name of the block
// being edited and the layout manager.
class CVyApplicationServices
{
public:
  enum SettingType
  {
    kBool,
    kInt16,
    kInt32,
    kReal,
    kString
  };

  explicit CVyApplicationServices(CVyProfileStore* profile);

  // Typed access to the settings by name (case-insensitive). A getter of an unknown name gives
  // 0 or empty; a setter refuses (false, nothing changes) an unknown name, a value of another
  // type or one outside the setting's range.
  bool HasSetting(const CVyString& name) const;
  SettingType GetSettingType(const CVyString& name) const;
  int GetInt(const CVyString& name) const;
  bool SetInt(const CVyString& name, int value);
  bool GetBool(const CVyString& name) const { return GetInt(name) != 0; }
  bool SetBool(const CVyString& name, bool value);
  double GetReal(const CVyString& name) const;
  bool SetReal(const CVyString& name, double value);
  CVyString GetString(const CVyString& name) const;
  bool SetString(const CVyString& name, const CVyString& value);
  // Back to the built-in default.
  bool ResetSetting(const CVyString& name);
  static std::vector<CVyString> SettingNames();

  // Every setting's current value, and the way back to them (the Options dialog's Cancel).
  QVariantMap SnapshotSettings() const;
  void RestoreSettings(const QVariantMap& snapshot);

  // The two flag words and the option word of the host, settings like the others.
  unsigned int GetFlags1() const { return static_cast<unsigned int>(GetInt(L"APPFLAGS1")); }
  unsigned int GetFlags2() const { return static_cast<unsigned int>(GetInt(L"APPFLAGS2")); }
  unsigned int GetOptions() const { return static_cast<unsigned int>(GetInt(L"APPOPTIONS")); }
  void SetFlags1(unsigned int flags) { SetInt(L"APPFLAGS1", static_cast<int>(flags)); }
  void SetFlags2(unsigned int flags) { SetInt(L"APPFLAGS2", static_cast<int>(flags)); }
  void SetOptions(unsigned int options) { SetInt(L"APPOPTIONS", static_cast<int>(options)); }
  // The diagnostic flag word is the first flag word: bit 29 (0x20000000) turns on the debug
  // helpers of the multiline editing commands.
  unsigned int GetDiagnosticFlags() const { return GetFlags1(); }

  // A new drawing database of the host: with its default drawing (tables, layouts, styles)
  // when buildDefault is 1, empty otherwise. The second argument is reserved.
  CVyDatabasePtr CreateDatabase(int buildDefault, int reserved) const;

  // Questions the user chose not to be asked: replace questions only below 2, and at 2 the
  // save question gives a drawing up without asking.
  int GetPromptSuppressionLevel() const { return GetInt(L"PROMPTSUPPRESSION"); }
  // Single-document mode: one drawing at a time, replaced in place.
  bool IsSingleDocumentMode() const { return GetBool(L"SDI"); }
  // Whether FILLET and CHAMFER trim the curves to the corner (1) or leave them (0).
  int GetFilletTrimMode() const { return GetInt(L"TRIMMODE"); }
  bool SetFilletTrimMode(int mode) { return SetInt(L"TRIMMODE", mode); }
  // How CHAMFER sets the bevel: 0 by two distances, 1 by a length and an angle.
  int GetSelectionHighlighting() const { return GetInt(L"HIGHLIGHT"); }
  int GetChamferMethod() const { return GetInt(L"CHAMMODE"); }
  bool SetChamferMethod(int method) { return SetInt(L"CHAMMODE", method); }

  // The properties that SELECTMATCHING compares (SELECTMATCHINGMASK, the low eight bits).
  int GetSelectMatchingMask() const { return GetInt(L"SELECTMATCHINGMASK"); }
  bool SetSelectMatchingMask(int mask) { return SetInt(L"SELECTMATCHINGMASK", mask & 0xff); }
  // How SPLINE draws: 0 through fit points, 1 from control vertices.
  int GetSplineMethod() const { return GetInt(L"SPLINEMETHOD"); }
  bool SetSplineMethod(int method) { return SetInt(L"SPLINEMETHOD", method); }
  // The knot parameterization of fit-point splines: 0 chord, 1 square root, 2 uniform. Other
  // values are kept as given.
  int GetSplineKnots() const { return GetInt(L"SPLINEKNOTS"); }
  bool SetSplineKnots(int knots) { return SetInt(L"SPLINEKNOTS", knots); }

  // A new drawing for a preview: default contents, imperial measurement; the caller owns it.
  static OdSmartPtr<CVyDatabase> CreatePreviewDatabase();

  CVyString getProductName() const { return m_productName; }
  void setProductName(const CVyString& name) { m_productName = name; }

  // The block open in the block editor; empty when none is.
  CVyString GetBlockEditingName() const { return m_blockEditingName; }
  void SetBlockEditingName(const CVyString& name) { m_blockEditingName = name; }
  // The reference being edited in place; empty when none is.
  CVyString GetRefEditName() const { return m_refEditName; }
  void SetRefEditName(const CVyString& name) { m_refEditName = name; }

  // The layout manager, or none; not owned.
  CVyLayoutManager* GetLayoutManager() const { return m_layoutManager; }
  void SetLayoutManager(CVyLayoutManager* manager) { m_layoutManager = manager; }

  // What sets the plot settings of layouts, checked.
  OdDbPlotSettingsValidator* GetPlotSettingsValidator() const;

  CVyProfileStore* Profile() const { return m_profile; }

  // The predefined hatch patterns of the host.
  CVyHatchPatternManager* GetHatchPatternManager();

private:
  QVariant Stored(const CVyString& name) const;
  bool Store(const CVyString& name, const QVariant& value);

  CVyProfileStore* m_profile;
  CVyString m_productName = L"vycad";
  CVyString m_blockEditingName;
  CVyString m_refEditName;
  CVyLayoutManager* m_layoutManager = nullptr;
  std::shared_ptr<CVyHatchPatternManager> m_hatchPatterns;
};
