#pragma once

class CVyDocument;

// A request to the document manager's open and new-from-template operations. The actions 32
// to 42 and 45 make a new document and run "_DOCINIT" in it, which reads the action, the
// caller number and a third value as typed input; 43 loads a file into `document` (mode bit 1
// with recovery, bit 2 read-only), 44 fills it from a template (mode 1: imperial units).
struct CVyDocRequest
{
  int action = 0;
  int mode = 0;
  CVyDocument* document = nullptr;
  int caller = -1;
  int reserved = 0;
  bool flag = false;
};
