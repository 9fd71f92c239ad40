#pragma once
#include "CVyString.h"
#include "CVyWorkerTask.h"
#include "OdGePoint3d.h"
#include "OdSmartPtr.h"

#include <cstdint>

class CVyClipboardUtils;
class IVyWorkerThreads;
class OdDbDatabase;
class QMimeData;

namespace VyClipboardUtils
{
// The request of one clipboard copy, filled by the copy command.
struct Data
{
  OdSmartPtr<OdDbDatabase> database;
  OdGePoint3d basePoint;
  bool isDocumentDatabase = false;  // the document's own database: kept out of the paste cache
  CVyString sourceFileName;
  double imageWidth = 0.0;   // pixels
  double imageHeight = 0.0;  // pixels
  std::uint32_t backgroundColor = 0;
  CVyString tempFileName;  // set by the service
  quint64 clipboardChanges = 0;  // set by the service: foreign clipboard changes when asked
};

// What a task hands to the service. The MIME data is not owned: whoever publishes it (the
// clipboard takes it) or discards it (and deletes it) ends its life.
struct Result
{
  Result() = default;
  Result(QMimeData* mime, const CVyString& file, OdSmartPtr<OdDbDatabase> db);

  QMimeData* mimeData = nullptr;
  CVyString fileName;
  OdSmartPtr<OdDbDatabase> database;
  CVyString errorMessage;
  quint64 clipboardChanges = 0;
};

// One copy: writes the database to a new temporary drawing, builds the clipboard data (the
// file's bytes, the clip record, a picture) and delivers it, to the service from the worker or
// onto the clipboard when run inline.
class Task : public CVyWorkerTask
{
public:
  Task(CVyClipboardUtils* owner, const Data& data);
  ~Task() override;

  void runBody(const IVyWorkerThreads* pool);
  void ProcessTask(bool onWorker);

private:
  void Report(Result& result, const CVyString& message, bool onWorker);
  QMimeData* BuildMimeData(const CVyString& fileName);

  CVyClipboardUtils* m_owner;
  Data m_data;
};
}  // namespace VyClipboardUtils
