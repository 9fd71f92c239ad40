/*
 * Opens the style on construction and releases it on destruction.
 */
#include "CVyStyleRef.h"

CVyStyleRef::CVyStyleRef(OdDbDatabase*, OdDbObjectId style) : m_style(style.openObject()) {}

CVyStyleRef::~CVyStyleRef() = default;
