#pragma once
// Damaged copies of a DXF drawing, the same from the same random state.
#include <QByteArray>
#include <QString>

#include <random>

// A copy of `source` with one to three kinds of damage: cut short, bytes flipped, two groups
// swapped, a group left out or an object given twice, counts made huge, numbers made not
// finite, handles made wrong. `done` tells what was done, to report a failing case.
QByteArray mutateDxf(const QByteArray& source, std::mt19937_64& random, QString& done);
