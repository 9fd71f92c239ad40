#pragma once

// The wall settings of one poly-solid run, as the polyline engine hands them between the
// poly-solid command's hooks. The engine itself reads only the wall builder's status.
struct POLYSOLID_DATA
{
  // The wall builder's result; kSelfIntersection when the path crosses itself.
  int status = 0;
  bool finished = false;

  static const int kSelfIntersection = 6;
};
