#pragma once

class OdDbDatabase;

// Which kind of polyline the drawing commands make.
namespace VyPolylineType
{
// True when the host application asks for old-format 2D polylines (its polyline type is 0)
// instead of lightweight ones.
bool MakesOldPolylines(const OdDbDatabase* database);
} // namespace VyPolylineType
