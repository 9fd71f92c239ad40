#pragma once
#include "vyt_resbufW.h"

#include <unordered_set>

// The nodes and texts of the filter chains of one document. Everything it hands out stays
// valid until released through releaseChain or until the allocator goes with its document.
class NodeAllocator
{
public:
  NodeAllocator() = default;
  ~NodeAllocator();
  NodeAllocator(const NodeAllocator&) = delete;
  NodeAllocator& operator=(const NodeAllocator&) = delete;

  // A node of the group code, without successor; the result type 5006 (an entity name)
  // gives a node whose group code the caller sets.
  vyt_resbufW* newNode(int groupCode);
  // A zeroed buffer for `length` characters and the terminating zero.
  wchar_t* newText(int length);
  // A node holding a copy of the text.
  vyt_resbufW* newTextNode(int groupCode, const wchar_t* text);
  // A chain from pairs of result type and value ended by 0; 5020 stands for group 0. Texts
  // are given as const wchar_t*, reals as double, points as const double*, shorts and 32-bit
  // integers as int.
  vyt_resbufW* buildList(int type, ...);
  // Frees the chain from its head on, with its texts; nodes not from this allocator are left.
  void releaseChain(vyt_resbufW* head);

  // How many nodes are held now.
  int liveNodes() const { return static_cast<int>(m_nodes.size()); }

private:
  std::unordered_set<vyt_resbufW*> m_nodes;
  std::unordered_set<wchar_t*> m_texts;
};
