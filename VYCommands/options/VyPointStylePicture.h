#pragma once
#include <QPixmap>

// The figure of a point display mode (PDMODE) in black on a transparent ground: the base
// figure (0 a dot, 1 nothing, 2 a plus, 3 a cross, 4 a short line upward) with a circle (32),
// a square (64) or both around it.
QPixmap VyPointStylePicture(int mode, int size = 16);
