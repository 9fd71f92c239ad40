#pragma once

// How many threads split the text of a DXF file into tags and scan its handles: 0 (the
// default) lets the reader choose from the machine and the file's size, 1 reads on the
// calling thread alone, and more split every file into that many parts however small it is
// (for comparing the two). What is read is the same either way.
void odDbSetDxfReadThreads(int threads);
