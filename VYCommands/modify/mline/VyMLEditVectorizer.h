#pragma once
#include "OdGiBaseVectorizer.h"
#include "OdGiContextForDbDatabase.h"

// The vectorizer that feeds the multiline element collector: it draws multilines only.
class CVyMLEditVectorizer : public OdGiBaseVectorizer, public OdGiContextForDbDatabase
{
public:
  CVyMLEditVectorizer();
  OdGiRegenType regenType() const override { return kOdGiStandardDisplay; }
  void draw(const OdGiDrawable* drawable) override;
  const OdGiSubEntityTraits& effectiveTraits() const override { return OdGiBaseVectorizer::subEntityTraits(); }
};
