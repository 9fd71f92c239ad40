/*
 * Defines the vertex under the DXF name VERTEX; OdDbPointVertex does the work.
 */
#include "OdDbPolygonMeshVertex.h"

VYRX_DEFINE_MEMBERS2(OdDbPolygonMeshVertex, OdDbPointVertex, L"VERTEX", L"");
