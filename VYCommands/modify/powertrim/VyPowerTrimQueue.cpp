/*
 * Holds requests in arrival order together with an index by object that points into the same list.
 * A std::list keeps its elements in place, so those pointers stay valid until the element itself
 * is erased; list and index must change together, under the lock.
 */
#include "VyPowerTrimQueue.h"

#include <algorithm>

bool TrimQueue::findReq(const TrimRequest& request, double tol) const
{
  if (request.id.isNull())
    return false;
  QMutexLocker lock(&m_mutex);
  auto it = m_byObject.find(request.id);
  if (it == m_byObject.end())
    return false;
  const double radius = std::max(request.width, tol);
  if (!(radius > 0))
    return false;
  return std::any_of(it->second.begin(), it->second.end(),
                     [&](const TrimRequest* r) { return r->point.distanceTo(request.point) <= radius; });
}

void TrimQueue::pushReq(const TrimRequest& request, double tol)
{
  if (request.id.isNull())
    return;
  QMutexLocker lock(&m_mutex);
  // findReq locks again, which the recursive mutex allows.
  if (findReq(request, tol))
    return;
  m_requests.push_back(request);
  m_byObject[request.id].push_back(&m_requests.back());
}

void TrimQueue::eraseReqImpl(std::list<TrimRequest>::iterator position)
{
  if (position == m_requests.end())
    return;
  // The index entry goes first, since it is found through the element's id and address.
  auto it = m_byObject.find(position->id);
  if (it != m_byObject.end())
  {
    std::vector<TrimRequest*>& of = it->second;
    auto at = std::find(of.begin(), of.end(), &*position);
    if (at != of.end())
      of.erase(at);
    if (of.empty())
      m_byObject.erase(it);
  }
  m_requests.erase(position);
}

size_t TrimQueue::size() const
{
  QMutexLocker lock(&m_mutex);
  return m_requests.size();
}

void TrimQueue::clear()
{
  QMutexLocker lock(&m_mutex);
  m_requests.clear();
  m_byObject.clear();
}
