#pragma once
#include "OdGePlane.h"
#include "OdGiDrawable.h"

class CVyDocument;

// The preview of a request: the user-input service hands it every cursor position through
// setValue and draws it (subWorldDraw) while the prompt is open. Trackers live on their
// command's stack, so reference counting does nothing. A tracker may chain another one: it
// passes the position on and draws the chained tracker's drawable() with its own preview.
class CVyEdInputTracker : public OdGiDrawable
{
public:
  explicit CVyEdInputTracker(CVyDocument* document = nullptr);

  void addRef() override {}
  void release() override {}
  long numRefs() const override { return 1; }

  // Each cursor position of the request, in world coordinates.
  virtual void setValue(const OdGePoint3d& value) {}
  // The position the request ends with, before it returns.
  virtual void setValueFinal(const OdGePoint3d& value) { setValue(value); }
  // What the service draws for this tracker.
  virtual const OdGiDrawable* drawable() const { return this; }
  virtual bool IsDrawInAllViewports() const { return false; }
  virtual bool IsSuitableForContext() const { return true; }

  virtual CVyDocument* GetVyDocument() const { return m_document; }
  // The plane the request works in: the document's working plane from construction (the XY
  // plane without a document), and the request's plane while the request runs.
  virtual const OdGePlane& GetWorkingPlane() const { return m_plane; }
  void SetWorkingPlane(const OdGePlane& plane) { m_plane = plane; }

  void EnablePreview(bool enable) { m_preview = enable; }
  bool IsPreviewEnabled() const { return m_preview; }

private:
  CVyDocument* m_document;
  OdGePlane m_plane;
  bool m_preview = true;
};
