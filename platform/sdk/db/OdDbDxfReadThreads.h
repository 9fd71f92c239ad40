#pragma once
#include <cstddef>
#include <functional>

// How many threads read and write the text of a DXF file: 0 (the default) lets the reader
// and the writer choose from the machine and the file's size, 1 works on the calling thread
// alone, and more split every file into that many parts however small it is (for comparing
// the two). What is read and written is the same either way.
void odDbSetDxfReadThreads(int threads);

// How many parts a DXF text of about `bytes` bytes is read or written in.
int odDbDxfParts(std::size_t bytes);

// Runs work(k) for k in [0, n) on n threads (the calling one among them).
void odDbOnThreads(int n, const std::function<void(int)>& work);
