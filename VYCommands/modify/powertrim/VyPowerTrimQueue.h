#pragma once
#include "OdDbObjectId.h"
#include "OdGePoint3d.h"

#include <QMutex>
#include <list>
#include <map>
#include <vector>

// One crossing of the fence to carry out.
struct TrimRequest
{
  OdDbObjectId id;
  OdGePoint3d point;
  // A wide polyline met by its width: its full width there; 0 otherwise.
  double width = 0.0;
  bool extend = false;
};

// Requests in arrival order, indexed by object; the lock guards both.
struct TrimQueue
{
  TrimQueue() : m_mutex(QMutex::Recursive) {}
  TrimQueue(const TrimQueue&) = delete;
  TrimQueue& operator=(const TrimQueue&) = delete;

  // Whether a request of the same object lies within the larger of its width and tol.
  bool findReq(const TrimRequest& request, double tol) const;
  // Adds the request unless it is near one of the same object (or names no object).
  void pushReq(const TrimRequest& request, double tol);
  // Removes the request at the position; the caller holds the lock.
  void eraseReqImpl(std::list<TrimRequest>::iterator position);
  size_t size() const;
  void clear();

  std::list<TrimRequest> m_requests;
  std::map<OdDbObjectId, std::vector<TrimRequest*>> m_byObject;
  mutable QMutex m_mutex;
};
