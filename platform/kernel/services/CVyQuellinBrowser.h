#pragma once
#include <QByteArray>

// The cloud storage browser: the file transfers of drawings kept in the cloud storage, each
// file known by its id. This build has no cloud storage: GetQuellinBrowser() gives none.
class CVyQuellinBrowser
{
public:
  virtual ~CVyQuellinBrowser() = default;

  virtual bool IsUploading(const QByteArray& id) const = 0;
  virtual bool IsDownloading(const QByteArray& id) const = 0;
  // An upload that must not be cancelled.
  virtual bool IsUploadKept(const QByteArray& id) const = 0;
  virtual void CancelDownload(const QByteArray& id, bool wait) = 0;
  virtual void CancelUpload(const QByteArray& id, bool wait) = 0;

  virtual bool UploadsActive() const = 0;
  virtual bool DownloadsActive() const = 0;
  virtual void CancelAllDownloads(bool wait) = 0;
  virtual void CancelAllUploads(bool wait) = 0;
};

CVyQuellinBrowser* GetQuellinBrowser();
