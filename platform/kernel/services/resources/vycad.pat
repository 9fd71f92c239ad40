;; The predefined hatch patterns of English drawings (inches).
*SOLID, Solid fill
45, 0,0, 0,.125
*LINE, Parallel horizontal lines
0, 0,0, 0,.125
*CROSS, Horizontal and vertical lines
0, 0,0, 0,.25
90, 0,0, 0,.25
*ANSI31, Diagonal lines
45, 0,0, 0,.125
*ANSI37, Diagonal cross lines
45, 0,0, 0,.125
135, 0,0, 0,.125
*BRICK, Brick courses
0, 0,0, 0,.25
90, 0,0, .25,.25, .25,-.25
*DOTS, Rows of dots
0, 0,0, .03125,.0625, 0,-.0625
*NET, Square grid
0, 0,0, 0,.125
90, 0,0, 0,.125
*ZIGZAG, Stair steps
0, 0,0, .125,.125, .125,-.125
90, .125,0, .125,.125, .125,-.125
*STEEL_eng, Steel section
45, 0,0, 0,.125
45, 0,.0625, 0,.125
