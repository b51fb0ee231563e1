#pragma once
// The list of the stroke fonts and the object library: a doubly linked list
// with positions, kept in a std::list. A position names one node and stays
// valid, attached to its element, until that node is removed, also across
// MoveUp and MoveDown (the nodes are spliced, not copied). A null position
// stands for no node. Elements are copies; a list of pointers owns only the
// pointers, never what they point to.
#include <iterator>
#include <list>

#include "gfx/qsd_types.h"

// How two elements compare in CLIST::Find: == by default (the pointer lists),
// overridden for the element types that compare by one field.
template <class T>
struct CListSame {
  bool operator()(const T& a, const T& b) const { return a == b; }
};
template <>
struct CListSame<QSD_POINT> {
  bool operator()(const QSD_POINT& a, const QSD_POINT& b) const { return a.x == b.x && a.y == b.y; }
};

template <class T>
class CLIST {
  using Nodes = std::list<T>;

 public:
  // A position: a node of one list, or none.
  class POSITION {
   public:
    POSITION() = default;
    POSITION(std::nullptr_t) {}
    explicit operator bool() const { return m_set; }
    bool operator==(const POSITION& o) const { return m_set == o.m_set && (!m_set || m_it == o.m_it); }

   private:
    friend class CLIST;
    explicit POSITION(typename Nodes::iterator it) : m_it(it), m_set(true) {}
    typename Nodes::iterator m_it{};
    bool m_set = false;
  };

  CLIST() = default;

  // Empties the list. Nodes are never shared between lists here, so there is
  // nothing to hand over: the nodes are freed as RemoveAll frees them.
  void Init() { m_nodes.clear(); }

  POSITION AddTail(const T& element) { return POSITION(m_nodes.insert(m_nodes.end(), element)); }
  void RemoveAll() { m_nodes.clear(); }
  // Nothing for a null position.
  void RemoveAt(POSITION position) {
    if (position) m_nodes.erase(position.m_it);
  }

  // The first or last element; a default element when the list is empty.
  T GetHead() const { return m_nodes.empty() ? T{} : m_nodes.front(); }
  T GetTail() const { return m_nodes.empty() ? T{} : m_nodes.back(); }
  // Positions are handles: reading through one needs no write access to the
  // list, changing an element through one does.
  POSITION GetHeadPosition() const { return m_nodes.empty() ? POSITION() : POSITION(Mutable().begin()); }
  POSITION GetTailPosition() const {
    return m_nodes.empty() ? POSITION() : POSITION(std::prev(Mutable().end()));
  }

  // The element at the position; the position moves to the next (previous)
  // node, null past the end. A null position gives a default element.
  T GetNext(POSITION& position) const {
    if (!position) return T{};
    const T element = *position.m_it;
    position = std::next(position.m_it) == m_nodes.end() ? POSITION() : POSITION(std::next(position.m_it));
    return element;
  }
  T GetPrev(POSITION& position) const {
    if (!position) return T{};
    const T element = *position.m_it;
    position = position.m_it == m_nodes.begin() ? POSITION() : POSITION(std::prev(position.m_it));
    return element;
  }
  T GetAt(POSITION position) const { return position ? *position.m_it : T{}; }
  void SetAt(POSITION position, const T& element) {
    if (position) *position.m_it = element;
  }

  // The first node from start (itself included; the head when start is null)
  // whose element is the same as the given one; null when none is.
  POSITION Find(const T& element, POSITION start = POSITION()) const {
    for (auto it = start ? start.m_it : Mutable().begin(); it != Mutable().end(); ++it)
      if (CListSame<T>()(*it, element)) return POSITION(it);
    return POSITION();
  }

  int GetCount() const { return static_cast<int>(m_nodes.size()); }
  bool IsEmpty() const { return m_nodes.empty(); }

  // Exchange the node with its successor (predecessor); nothing at the tail
  // (head). Positions stay with their elements.
  void MoveDown(POSITION position) {
    if (!position || std::next(position.m_it) == m_nodes.end()) return;
    m_nodes.splice(position.m_it, m_nodes, std::next(position.m_it));
  }
  void MoveUp(POSITION position) {
    if (!position || position.m_it == m_nodes.begin()) return;
    m_nodes.splice(std::prev(position.m_it), m_nodes, position.m_it);
  }

 private:
  Nodes& Mutable() const { return const_cast<Nodes&>(m_nodes); }
  Nodes m_nodes;
};
