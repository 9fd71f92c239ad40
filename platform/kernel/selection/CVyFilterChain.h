#pragma once
#include "OdDbObjectId.h"
#include "OdGePoint3d.h"
#include "OdString.h"

#include <memory>
#include <vector>

class OdDbEntity;
class OdResBuf;
struct vyt_resbufW;

// A selection filter read from a chain of group codes, and the test of an entity against it.
// Conditions follow each other with an implicit AND; -4 "<AND" ... "AND>", "<OR" ... "OR>",
// "<NOT" ... "NOT>" (one operand) and "<XOR" ... "XOR>" (two) group them; a -4 node with a
// relation ("*", "=", "!=", "<", "<=", ">", ">=", for points three joined by ",") sets how the
// next value compares. Group 0 is the entity type as a wildcard of its DXF name ("CLOUD" for a
// revision cloud); names (2, 3, 6, 7, 8) are wildcards. An entity that has no value of a code
// fails its condition. A chain that cannot be read (an unknown code or relation, an unclosed
// or unopened group, a NOT or XOR with the wrong number of operands) lets nothing pass.
class CVyFilterChain
{
public:
  CVyFilterChain();
  ~CVyFilterChain();
  CVyFilterChain(CVyFilterChain&&) noexcept;
  CVyFilterChain& operator=(CVyFilterChain&&) noexcept;

  static CVyFilterChain FromNodes(const vyt_resbufW* head);
  static CVyFilterChain FromResBuf(const OdResBuf* head);

  // No conditions: everything passes.
  bool IsEmpty() const;
  bool IsValid() const { return m_valid; }
  bool Passes(const OdDbEntity* entity) const;

  // One value of the chain.
  struct Item
  {
    int code = 0;
    OdString text;
    double real = 0.0;
    OdGePoint3d point;
    long long integer = 0;
    OdDbObjectId id;
  };
  struct Node;

private:
  void Compile(const std::vector<Item>& items);
  void fail();

  std::vector<std::unique_ptr<Node>> m_nodes;
  bool m_valid = true;
};
