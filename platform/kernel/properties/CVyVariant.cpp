/*
 * Holds one property value of a changing type and hands it out through converting readers. Numbers
 * and flags convert into each other; the other readers give a default value when the type does not
 * fit. Collections are held by shared pointer, so copies of a value share one unchanging list.
 */
#include "CVyVariant.h"

CVyVariant::CVyVariant(const CVyVariantCollection& collection)
  : m_value(std::make_shared<const CVyVariantCollection>(collection))
{
}

CVyVariant::CVyVariant(const CVyVariantCollectionElement& element)
{
  if (element.value)
    *this = *element.value;
}

CVyVariant::Type CVyVariant::type() const
{
  // The order must follow the alternatives of m_value, not the type codes: an int sits at index 2
  // and yields kInt, which is 4.
  static const Type kTypes[] = {kEmpty, kBool, kInt, kDouble, kString, kObjectId, kCollection, kColor, kTransparency};
  return kTypes[m_value.index()];
}

bool CVyVariant::toBool() const
{
  const bool* v = std::get_if<bool>(&m_value);
  return v ? *v : toInt() != 0;
}

int CVyVariant::toInt() const
{
  if (const int* v = std::get_if<int>(&m_value))
    return *v;
  if (const bool* v = std::get_if<bool>(&m_value))
    return *v ? 1 : 0;
  // Cuts toward zero: 2.9 gives 2 and -2.9 gives -2.
  if (const double* v = std::get_if<double>(&m_value))
    return int(*v);
  return 0;
}

double CVyVariant::toDouble() const
{
  if (const double* v = std::get_if<double>(&m_value))
    return *v;
  return double(toInt());
}

CVyString CVyVariant::toString() const
{
  const CVyString* v = std::get_if<CVyString>(&m_value);
  return v ? *v : CVyString();
}

OdDbObjectId CVyVariant::toObjectId() const
{
  const OdDbObjectId* v = std::get_if<OdDbObjectId>(&m_value);
  return v ? *v : OdDbObjectId();
}

OdCmColor CVyVariant::toColor() const
{
  const OdCmColor* v = std::get_if<OdCmColor>(&m_value);
  return v ? *v : OdCmColor();
}

OdCmTransparency CVyVariant::toTransparency() const
{
  const OdCmTransparency* v = std::get_if<OdCmTransparency>(&m_value);
  return v ? *v : OdCmTransparency();
}

const CVyVariantCollection* CVyVariant::collection() const
{
  const auto* v = std::get_if<std::shared_ptr<const CVyVariantCollection>>(&m_value);
  return v ? v->get() : nullptr;
}

CVyVariantCollectionElement CVyVariantCollection::currentElement() const
{
  if (m_current < 0 || m_current >= int(m_elements.size()))
    return {};
  // The element is copied, so it stays valid after the collection is gone.
  return {std::make_shared<const CVyVariant>(m_elements[size_t(m_current)])};
}

bool operator==(const CVyVariant& a, const CVyVariant& b)
{
  if (a.type() != b.type())
    return false;
  // Comparing shared pointers would compare addresses, so equal lists built apart would differ;
  // collections are compared by content below.
  if (a.type() != CVyVariant::kCollection)
    return a.m_value == b.m_value;
  const CVyVariantCollection* x = a.collection();
  const CVyVariantCollection* y = b.collection();
  return x->currentIndex() == y->currentIndex() && x->elements() == y->elements();
}
