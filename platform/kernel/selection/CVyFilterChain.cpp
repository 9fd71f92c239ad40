/*
 * Turns a linked chain of group codes into a tree of conditions and groups, and tests entities
 * against that tree. FromNodes and FromResBuf differ only in the chain they read: both copy it
 * into Items and hand these to Compile, which builds the tree or marks the chain invalid. Passes
 * then walks the top-level nodes as an AND. Type, class and handle conditions ask the entity
 * directly; the others search a buffer of the entity's own field output, which is written at most
 * once per test and shared by the whole tree.
 */
#include "CVyFilterChain.h"
#include "OdDbBlockReference.h"
#include "OdDbEntity.h"
#include "OdDbGenericDimension.h"
#include "OdDbMemoryFiler.h"
#include "OdDbSymbolTable.h"
#include "OdResBuf.h"
#include "OdWildcard.h"
#include "vyt_resbufW.h"

#include <QStringList>
#include <cmath>
#include <functional>

namespace
{
enum class Relation
{
  kAny,
  kEqual,
  kNotEqual,
  kLess,
  kLessEqual,
  kGreater,
  kGreaterEqual,
  kUnknown
};

// Compares the whole trimmed text, so "<=" is not mistaken for "<". Empty text is kUnknown, which
// makes Compile reject the chain.
Relation relationOf(const OdString& text)
{
  static const struct
  {
    const wchar_t* text;
    Relation relation;
  } kRelations[] = {{L"*", Relation::kAny},        {L"=", Relation::kEqual},     {L"==", Relation::kEqual},
                    {L"!=", Relation::kNotEqual},  {L"/=", Relation::kNotEqual}, {L"<>", Relation::kNotEqual},
                    {L"<", Relation::kLess},       {L"<=", Relation::kLessEqual}, {L">", Relation::kGreater},
                    {L">=", Relation::kGreaterEqual}};
  const OdString trimmed = OdString(text).trimLeft().trimRight();
  for (const auto& r : kRelations)
    if (trimmed == r.text)
      return r.relation;
  return Relation::kUnknown;
}

// Real values are compared with a small tolerance, so that a value written and read back (or
// computed on two ways) still equals itself.
bool compare(double value, Relation relation, double wanted)
{
  // The tolerance grows with the larger magnitude and does not go below 1e-9. Around 1000000 it is
  // 0.001, so 1000000.0005 equals 1000000: kLessEqual and kGreaterEqual accept the pair, kLess and
  // kGreater refuse it.
  const double tol = 1e-9 * std::max(1.0, std::max(std::fabs(value), std::fabs(wanted)));
  const bool equal = std::fabs(value - wanted) <= tol;
  switch (relation)
  {
  case Relation::kAny:
    return true;
  case Relation::kEqual:
    return equal;
  case Relation::kNotEqual:
    return !equal;
  case Relation::kLess:
    return value < wanted && !equal;
  case Relation::kLessEqual:
    return value < wanted || equal;
  case Relation::kGreater:
    return value > wanted && !equal;
  case Relation::kGreaterEqual:
    return value > wanted || equal;
  case Relation::kUnknown:
    break;
  }
  return false;
}

bool isNameCode(int code)
{
  return code == 2 || code == 3 || code == 6 || code == 7 || code == 8;
}

// Negative codes are refused, so Compile has to deal with -4 before it asks here.
bool isKnownCode(int code)
{
  return code >= 0 && code <= 1071 && code != 105;
}

// The file type of the entity's class: that of the nearest class up its chain that has one.
OdString dxfNameOf(const OdDbEntity* entity)
{
  for (const OdRxClass* cls = entity->isA(); cls; cls = cls->myParent())
    if (!cls->dxfName().isEmpty())
      return cls->dxfName();
  return OdString();
}

bool isCloud(const OdDbEntity* entity)
{
  if (!OdDbBlockReference::cast(entity))
    return false;
  OdResBufPtr xdata = entity->xData(L"PE_CLOUD");
  return !xdata.isNull();
}

// CLOUD is tested apart, since a cloud is a block reference with extra data and its DXF name does
// not tell. The parts are trimmed and joined again before the wildcard match: "LINE, CLOUD"
// accepts a cloud in the loop, and otherwise is matched as "LINE,CLOUD" against the class's DXF
// name.
bool typeMatches(const OdDbEntity* entity, const OdString& pattern)
{
  QStringList parts = pattern.toQString().split(QLatin1Char(','));
  for (QString& part : parts)
  {
    part = part.trimmed();
    if (part.compare(QStringLiteral("CLOUD"), Qt::CaseInsensitive) == 0 && isCloud(entity))
      return true;
  }
  return odutWcMatchNoCase(dxfNameOf(entity), OdString(parts.join(QLatin1Char(','))));
}

// Names are compared whole, without wildcards or regard to case. The walk up the parents lets the
// name of a base class accept entities of the classes derived from it; a dimension also answers to
// the class name of its kind.
bool classMatches(const OdDbEntity* entity, const OdString& name)
{
  if (const OdDbGenericDimension* dimension = OdDbGenericDimension::cast(entity))
    if (dimension->kindClassName().iCompare(name) == 0)
      return true;
  for (const OdRxClass* cls = entity->isA(); cls; cls = cls->myParent())
    if (cls->name().iCompare(name) == 0)
      return true;
  return false;
}

// The values an entity writes for each group code, in its own field output: ids of names
// resolved to the names, a point's x, y and z joined.
struct EntityValues
{
  explicit EntityValues(const OdDbEntity* entity)
  {
    OdDbMemoryFiler filer(buffer, entity->database(), OdDbDxfFiler::kCopyFiler);
    entity->dxfOutFields(&filer);
  }

  // Calls `visit` with each value of the code until it answers true.
  bool any(int code, const std::function<bool(const CVyFilterChain::Item&)>& visit) const
  {
    const VyResbufKind kind = VyResbufKindOf(code);
    const std::vector<OdDbTagBuffer::Tag>& tags = buffer.tags;
    for (size_t i = 0; i < tags.size(); ++i)
    {
      if (tags[i].code != code)
        continue;
      CVyFilterChain::Item value;
      value.code = code;
      const OdDbTagBuffer::Tag& tag = tags[i];
      if (kind == VyResbufKind::kPoint)
      {
        // A point is spread over consecutive tags: for code 10, x is in the 10 tag, y in a 20
        // right after it and z in a 30 after that. The codes are checked, so a point written
        // without z does not take its z from an unrelated tag.
        value.point.x = numberOf(tag);
        if (i + 1 < tags.size() && tags[i + 1].code == code + 10)
          value.point.y = numberOf(tags[i + 1]);
        if (i + 2 < tags.size() && tags[i + 2].code == code + 20)
          value.point.z = numberOf(tags[i + 2]);
      }
      else if (tag.kind == OdDbTagBuffer::kId)
      {
        value.id = OdDbObjectId(tag.id);
        // The filter gives such names as text, while the entity holds the id of a table record, so
        // the id is resolved to the name the wildcard can be matched with.
        if (kind == VyResbufKind::kText && isNameCode(code))
          value.text = OdDbSymbolTableRecord::nameOf(value.id);
      }
      else if (tag.kind == OdDbTagBuffer::kString)
        value.text = buffer.strings[size_t(tag.stringIndex)];
      else if (tag.kind == OdDbTagBuffer::kLiteral)
        value.text = tag.literal;
      else
      {
        // Both forms are filled because the condition picks one by the kind of its code, not by
        // how the entity wrote the number. A double of 7.9 gives the integer 7.
        value.real = numberOf(tag);
        value.integer = tag.kind == OdDbTagBuffer::kInt ? tag.i : static_cast<long long>(tag.d);
      }
      if (visit(value))
        return true;
    }
    return false;
  }

  static double numberOf(const OdDbTagBuffer::Tag& tag)
  {
    return tag.kind == OdDbTagBuffer::kDouble ? tag.d : tag.kind == OdDbTagBuffer::kInt ? double(tag.i) : 0.0;
  }

  OdDbTagBuffer buffer;
};
} // namespace

// One condition or one group of the chain.
struct CVyFilterChain::Node
{
  enum Kind
  {
    kCondition,
    kAnd,
    kOr,
    kNot,
    kXor
  };
  Kind kind = kCondition;
  Item item;
  Relation relations[3] = {Relation::kEqual, Relation::kEqual, Relation::kEqual};
  std::vector<std::unique_ptr<Node>> children;

  bool passes(const OdDbEntity* entity, std::unique_ptr<EntityValues>& values) const
  {
    switch (kind)
    {
    case kCondition:
      return conditionPasses(entity, values);
    case kAnd:
      // A group without children is allowed by Compile: an empty AND passes, an empty OR does not.
      for (const auto& child : children)
        if (!child->passes(entity, values))
          return false;
      return true;
    case kOr:
      for (const auto& child : children)
        if (child->passes(entity, values))
          return true;
      return false;
    case kNot:
      // NOT and XOR index their children without a check, relying on Compile to have refused any
      // other number of operands.
      return !children.front()->passes(entity, values);
    case kXor:
      return children[0]->passes(entity, values) != children[1]->passes(entity, values);
    }
    return false;
  }

  bool conditionPasses(const OdDbEntity* entity, std::unique_ptr<EntityValues>& values) const
  {
    if (item.code == 0)
      return typeMatches(entity, item.text);
    if (item.code == 100)
      return classMatches(entity, item.text);
    if (item.code == 5)
    {
      // The handle as hexadecimal text, as a file writes it.
      const bool matched = odutWcMatchNoCase(entity->getDbHandle().ascii(), item.text);
      return relations[0] == Relation::kNotEqual ? !matched : matched;
    }
    // Writing out the fields is the costly part, so it waits for the first condition that needs
    // them. The caller's pointer is filled, and later conditions on the same entity reuse the
    // buffer.
    if (!values)
      values.reset(new EntityValues(entity));
    const VyResbufKind kind = VyResbufKindOf(item.code);
    // One value that satisfies the relation is enough, also for "!=": an entity with two values
    // for the code passes if either of them differs. With no value for the code the result is
    // false, whatever the relation.
    return values->any(item.code, [&](const Item& value) {
      switch (kind)
      {
      case VyResbufKind::kText:
      {
        const bool matched = odutWcMatchNoCase(value.text, item.text);
        return relations[0] == Relation::kNotEqual ? !matched : matched;
      }
      case VyResbufKind::kReal:
        return compare(value.real, relations[0], item.real);
      case VyResbufKind::kShort:
      case VyResbufKind::kInt32:
        // A true colour is compared by its red, green and blue: whether a chain carries the
        // colour method in the top byte or not, the colour is the same.
        if (item.code == 420)
          return compare(double(value.integer & 0xFFFFFF), relations[0], double(item.integer & 0xFFFFFF));
        return compare(double(value.integer), relations[0], double(item.integer));
      case VyResbufKind::kPoint:
        // Each coordinate has its own relation and all three must hold: ">=,>=,*" accepts points
        // at or beyond the wanted x and y at any height.
        return compare(value.point.x, relations[0], item.point.x) &&
               compare(value.point.y, relations[1], item.point.y) &&
               compare(value.point.z, relations[2], item.point.z);
      case VyResbufKind::kName:
      {
        const bool same = value.id == item.id;
        return relations[0] == Relation::kNotEqual ? !same : same;
      }
      }
      return false;
    });
  }
};

CVyFilterChain::CVyFilterChain() = default;
CVyFilterChain::~CVyFilterChain() = default;
CVyFilterChain::CVyFilterChain(CVyFilterChain&&) noexcept = default;
CVyFilterChain& CVyFilterChain::operator=(CVyFilterChain&&) noexcept = default;

// Clearing the nodes leaves nothing of a half-read chain; the flag then tells this state from a
// valid empty chain, which lets every entity pass.
void CVyFilterChain::fail()
{
  m_nodes.clear();
  m_valid = false;
}

bool CVyFilterChain::IsEmpty() const
{
  return m_valid && m_nodes.empty();
}

bool CVyFilterChain::Passes(const OdDbEntity* entity) const
{
  if (!entity || !m_valid)
    return false;
  // Lives for one call, because the values belong to this entity and must not be reused for the
  // next.
  std::unique_ptr<EntityValues> values;
  for (const auto& node : m_nodes)
    if (!node->passes(entity, values))
      return false;
  return true;
}

CVyFilterChain CVyFilterChain::FromNodes(const vyt_resbufW* head)
{
  std::vector<Item> items;
  for (const vyt_resbufW* node = head; node; node = node->next)
  {
    Item item;
    item.code = node->groupCode;
    // Code -4 carries group marks and relations, which Compile reads as text, so its kind is fixed
    // here rather than looked up.
    switch (item.code == -4 ? VyResbufKind::kText : VyResbufKindOf(item.code))
    {
    case VyResbufKind::kText:
      item.text = node->value.text ? OdString(node->value.text) : OdString();
      break;
    case VyResbufKind::kReal:
      item.real = node->value.real;
      break;
    case VyResbufKind::kPoint:
      item.point.set(node->value.point[0], node->value.point[1], node->value.point[2]);
      break;
    case VyResbufKind::kShort:
      item.integer = node->value.shortValue;
      break;
    case VyResbufKind::kInt32:
      item.integer = node->value.int32Value;
      break;
    case VyResbufKind::kName:
      item.id = odVyNameToObjectId(node->value.name);
      break;
    }
    items.push_back(item);
  }
  CVyFilterChain chain;
  chain.Compile(items);
  return chain;
}

CVyFilterChain CVyFilterChain::FromResBuf(const OdResBuf* head)
{
  std::vector<Item> items;
  for (const OdResBuf* rb = head; rb; rb = rb->next().get())
  {
    Item item;
    item.code = rb->restype();
    switch (OdResBuf::kindOf(item.code))
    {
    case OdResBuf::kString:
      item.text = rb->getString();
      break;
    case OdResBuf::kDouble:
      item.real = rb->getDouble();
      break;
    case OdResBuf::kPoint:
      rb->getPoint(item.point.x, item.point.y, item.point.z);
      break;
    case OdResBuf::kInt:
      item.integer = rb->getInt64();
      break;
    case OdResBuf::kObjectId:
      item.id = rb->getObjectId();
      break;
    // The item is still added, with its code and default values, so that Compile judges the code
    // itself.
    default:
      break;
    }
    items.push_back(item);
  }
  CVyFilterChain chain;
  chain.Compile(items);
  return chain;
}

// Works with a stack of open groups whose bottom entry is the chain itself. For "<OR", 0 LINE, 0
// CIRCLE, "OR>", 8 WALLS, the first mark pushes an entry, the two types become its children, the
// closing mark pops it and adds an OR node to the bottom, and the layer condition joins it there.
// The result is two top-level nodes, both of which must pass.
void CVyFilterChain::Compile(const std::vector<Item>& items)
{
  m_nodes.clear();
  m_valid = true;
  struct Open
  {
    Node::Kind kind;
    std::vector<std::unique_ptr<Node>> children;
  };
  std::vector<Open> open(1);
  static const struct
  {
    const wchar_t* name;
    Node::Kind kind;
  } kGroups[] = {{L"AND", Node::kAnd}, {L"OR", Node::kOr}, {L"NOT", Node::kNot}, {L"XOR", Node::kXor}};
  auto groupOf = [](const OdString& name, Node::Kind& kind) {
    for (const auto& g : kGroups)
      if (name.iCompare(g.name) == 0)
      {
        kind = g.kind;
        return true;
      }
    return false;
  };
  Relation pending[3] = {Relation::kEqual, Relation::kEqual, Relation::kEqual};
  for (const Item& item : items)
  {
    if (item.code == -4)
    {
      const OdString text = OdString(item.text).trimLeft().trimRight();
      Node::Kind kind;
      // A leading "<" alone does not make a group, since relations begin with it too: "<=" leaves
      // "=" after the cut, which names no group, and so falls through to the relations below. The
      // same goes for a trailing ">" in "<>".
      if (text.getLength() > 1 && text[0] == L'<' && groupOf(text.mid(1), kind))
      {
        open.push_back({kind, {}});
        continue;
      }
      if (text.getLength() > 1 && text[text.getLength() - 1] == L'>' &&
          groupOf(text.left(text.getLength() - 1), kind))
      {
        // The closing mark must name the innermost open group, and the bottom entry may not be
        // closed. This refuses crossed groups such as "<AND", "<OR", "AND>".
        if (open.size() < 2 || open.back().kind != kind)
          return fail();
        Open done = std::move(open.back());
        open.pop_back();
        if ((kind == Node::kNot && done.children.size() != 1) || (kind == Node::kXor && done.children.size() != 2))
          return fail();
        auto group = std::make_unique<Node>();
        group->kind = kind;
        group->children = std::move(done.children);
        open.back().children.push_back(std::move(group));
        continue;
      }
      // A relation for the next value; a point takes one per coordinate.
      const QStringList parts = text.toQString().split(QLatin1Char(','));
      // A single relation is copied to all three coordinates, so "<" before a point means "<,<,<".
      // Two parts, or more than three, are refused.
      if (parts.size() != 1 && parts.size() != 3)
        return fail();
      for (int i = 0; i < 3; ++i)
      {
        pending[i] = relationOf(OdString(parts[parts.size() == 3 ? i : 0]));
        if (pending[i] == Relation::kUnknown)
          return fail();
      }
      continue;
    }
    if (!isKnownCode(item.code))
      return fail();
    auto condition = std::make_unique<Node>();
    condition->item = item;
    // Takes the pending relations and sets them back to equal, so a relation counts for one value
    // only.
    for (int i = 0; i < 3; ++i)
    {
      condition->relations[i] = pending[i];
      pending[i] = Relation::kEqual;
    }
    open.back().children.push_back(std::move(condition));
  }
  // Anything above the bottom entry is a group that was opened and not closed.
  if (open.size() != 1)
    return fail();
  m_nodes = std::move(open.front().children);
}
