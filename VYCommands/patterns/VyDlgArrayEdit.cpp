#include "VyDlgArray.h"

#include "CVyAssocPatternUtils.h"

// The associative parts of the dialog: the pattern being edited and the service's preview.

void CVyDlgArray::setUpEditedPattern() {}

void CVyDlgArray::previewAssocRectangular(CVyAssocPatternUtils*, OdDbDatabase*, const OdDbObjectId&, int, int, double,
                                          double, double)
{
}
