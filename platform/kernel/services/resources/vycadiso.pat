;; The predefined hatch patterns of metric drawings (millimetres).
*SOLID, Solid fill
45, 0,0, 0,3.175
*LINE, Parallel horizontal lines
0, 0,0, 0,3.175
*CROSS, Horizontal and vertical lines
0, 0,0, 0,6.35
90, 0,0, 0,6.35
*ANSI31, Diagonal lines
45, 0,0, 0,3.175
*BRICK, Brick courses
0, 0,0, 0,6.35
90, 0,0, 6.35,6.35, 6.35,-6.35
*NET, Square grid
0, 0,0, 0,3.175
90, 0,0, 0,3.175
*ACAD_ISO02W100, Dashed line
0, 0,0, 0,5, 12,-3
*ACAD_ISO03W100, Dashed space line
0, 0,0, 0,5, 12,-18
*STEEL_iso, Steel section
45, 0,0, 0,3.175
45, 0,1.5875, 0,3.175
