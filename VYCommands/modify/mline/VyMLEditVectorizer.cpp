/*
 * Serves as its own drawing context and drops null drawables before the base class sees them.
 */
#include "VyMLEditVectorizer.h"
#include "OdDbMline.h"

CVyMLEditVectorizer::CVyMLEditVectorizer()
{
  setContext(this);
  setFlags(flags() | 0x0E);
}

void CVyMLEditVectorizer::draw(const OdGiDrawable* drawable)
{
  if (drawable && drawable->isKindOf(OdDbMline::desc()))
    OdGiBaseVectorizer::draw(drawable);
}
