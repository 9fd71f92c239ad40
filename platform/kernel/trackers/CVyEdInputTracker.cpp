#include "CVyEdInputTracker.h"

CVyEdInputTracker::CVyEdInputTracker(CVyDocument* document) : m_document(document) {}
