#pragma once
#include "OdDbObject.h"
#include "OdGeVector2d.h"

// The definition of a raster image: the file it shows and, once loaded, its size in pixels.
// Definitions live in the image dictionary of the named objects dictionary; image entities
// refer to them.
class OdDbRasterImageDef : public OdDbObject
{
public:
  VYRX_DECLARE_MEMBERS(OdDbRasterImageDef);

  // The image dictionary ("ACAD_IMAGE_DICT"), made when missing; and without making it (null).
  static OdDbObjectId createImageDictionary(OdDbDatabase* database);
  static OdDbObjectId imageDictionary(OdDbDatabase* database);

  OdString sourceFileName() const;
  void setSourceFileName(const OdString& path);
  // The file found for the source name; the source name until one was set.
  OdString activeFileName() const;
  void setActiveFileName(const OdString& path);

  // Reads the image's size from its file: eOk, eFileNotFound for a missing file, eInvalidInput
  // for a file that holds no image this build reads. Nothing changes when it fails.
  OdResult load(bool modifyDatabase = true);
  bool isLoaded() const;
  OdGeVector2d size() const;

  void dxfOutFields(OdDbDxfFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;

private:
  OdString m_source;
  OdString m_active;
  OdGeVector2d m_size;
  bool m_loaded = false;
};
typedef OdSmartPtr<OdDbRasterImageDef> OdDbRasterImageDefPtr;
