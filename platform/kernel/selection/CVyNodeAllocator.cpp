/*
 * Builds and frees the linked nodes of filter chains, with the group code deciding which member of
 * a node's value is in use. newNode and newText enter what they allocate in the sets of owned
 * pointers, and buildList assembles whole chains on top of them. releaseChain and the destructor
 * delete only what those sets hold, and releaseChain takes out what it frees, so nothing is
 * deleted twice.
 */
#include "CVyNodeAllocator.h"
#include "OdDbObjectId.h"

#include <cstdarg>
#include <cwchar>

// The ranges do not overlap, and a code outside them is text, negative ones included: 40 gives a
// real, 62 a short, 8 a text. buildList reads its arguments and releaseChain frees texts by this
// answer, so both depend on any change here.
VyResbufKind VyResbufKindOf(int code)
{
  if (code == 5006 || (code >= 330 && code <= 369) || (code >= 390 && code <= 399))
    return VyResbufKind::kName;
  if ((code >= 10 && code <= 18) || code == 210 || (code >= 1010 && code <= 1013))
    return VyResbufKind::kPoint;
  if ((code >= 38 && code <= 59) || (code >= 140 && code <= 149) || (code >= 460 && code <= 469) ||
      (code >= 1040 && code <= 1042))
    return VyResbufKind::kReal;
  if ((code >= 60 && code <= 79) || (code >= 170 && code <= 179) || (code >= 270 && code <= 289) ||
      (code >= 370 && code <= 389) || (code >= 400 && code <= 409) || code == 1070)
    return VyResbufKind::kShort;
  if ((code >= 90 && code <= 99) || (code >= 420 && code <= 429) || (code >= 440 && code <= 459) ||
      code == 1071)
    return VyResbufKind::kInt32;
  return VyResbufKind::kText;
}

void odVyObjectIdToName(OdDbObjectId id, std::int64_t name[2])
{
  // The name is the stub's address, so it means nothing outside this process; odVyNameToObjectId
  // reads back the first element only.
  name[0] = static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(id.stub()));
  name[1] = 0;
}

OdDbObjectId odVyNameToObjectId(const std::int64_t name[2])
{
  return OdDbObjectId(reinterpret_cast<OdDbStub*>(static_cast<std::intptr_t>(name[0])));
}

NodeAllocator::~NodeAllocator()
{
  for (vyt_resbufW* node : m_nodes)
    delete node;
  for (wchar_t* text : m_texts)
    delete[] text;
}

vyt_resbufW* NodeAllocator::newNode(int groupCode)
{
  vyt_resbufW* node = new vyt_resbufW();
  node->groupCode = static_cast<std::int16_t>(groupCode);
  m_nodes.insert(node);
  return node;
}

wchar_t* NodeAllocator::newText(int length)
{
  // A negative length counts as 0, so even then there is room for the terminating zero.
  wchar_t* text = new wchar_t[size_t(length < 0 ? 0 : length) + 1]();
  m_texts.insert(text);
  return text;
}

vyt_resbufW* NodeAllocator::newTextNode(int groupCode, const wchar_t* text)
{
  vyt_resbufW* node = newNode(groupCode);
  const int length = text ? static_cast<int>(std::wcslen(text)) : 0;
  node->value.text = newText(length);
  if (length)
    std::wmemcpy(node->value.text, text, size_t(length));
  return node;
}

// Each value must have the type its code calls for, or the arguments after it are misread.
// buildList(5020, L"LINE", 62, 1, 0) gives a text node of group 0 followed by a short node of
// group 62; a leading 0 gives null.
vyt_resbufW* NodeAllocator::buildList(int type, ...)
{
  va_list args;
  va_start(args, type);
  vyt_resbufW* head = nullptr;
  vyt_resbufW* tail = nullptr;
  for (; type != 0; type = va_arg(args, int))
  {
    const int code = type == 5020 ? 0 : type;
    vyt_resbufW* node = nullptr;
    switch (VyResbufKindOf(code))
    {
    case VyResbufKind::kText:
      node = newTextNode(code, va_arg(args, const wchar_t*));
      break;
    case VyResbufKind::kReal:
      node = newNode(code);
      node->value.real = va_arg(args, double);
      break;
    case VyResbufKind::kPoint:
    {
      node = newNode(code);
      const double* p = va_arg(args, const double*);
      for (int i = 0; i < 3; ++i)
        node->value.point[i] = p ? p[i] : 0.0;
      break;
    }
    case VyResbufKind::kShort:
      node = newNode(code);
      node->value.shortValue = static_cast<std::int16_t>(va_arg(args, int));
      break;
    case VyResbufKind::kInt32:
      node = newNode(code);
      node->value.int32Value = va_arg(args, int);
      break;
    case VyResbufKind::kName:
    {
      node = newNode(code);
      const std::int64_t* name = va_arg(args, const std::int64_t*);
      node->value.name[0] = name ? name[0] : 0;
      node->value.name[1] = name ? name[1] : 0;
      break;
    }
    }
    if (tail)
      tail->next = node;
    else
      head = node;
    tail = node;
  }
  va_end(args);
  return head;
}

void NodeAllocator::releaseChain(vyt_resbufW* head)
{
  while (head)
  {
    vyt_resbufW* next = head->next;
    auto found = m_nodes.find(head);
    if (found == m_nodes.end())
      return;
    // Erasing succeeds only for a buffer from newText, so a text set by someone else is not
    // deleted.
    if (VyResbufKindOf(head->groupCode) == VyResbufKind::kText && m_texts.erase(head->value.text))
      delete[] head->value.text;
    m_nodes.erase(found);
    delete head;
    head = next;
  }
}
