// Objects and groups of the object library.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "exec/fixed_text.h"
#include "gfx/object_library.h"

// ---- Items --------------------------------------------------------------------

void COBJITEM::SetKind(int32_t kind) {
  // A value outside the range is ignored and the old kind stays. AddMember and RemoveMember choose
  // their casts by the kind, so it must match the item's real class.
  if (kind >= OBJKIND_LIBRARY && kind <= OBJKIND_OBJECT) m_kind = kind;
}

// A null text keeps the old name; a longer one is cut at OBJ_NAME_MAX bytes.
void COBJITEM::SetName(const char* text) {
  if (!text) return;
  m_name.assign(text, strnlen(text, OBJ_NAME_MAX));
}

// ---- Objects ------------------------------------------------------------------

COBJECT* COBJECT::Assign(const COBJECT& source) {
  // Without this test RemoveAll would delete the very primitives about to be copied.
  if (&source == this) return this;
  RemoveAll();
  SetName(source.GetName());
  for (auto pos = source.m_primitives.GetHeadPosition(); pos;)
    m_primitives.AddTail(source.m_primitives.GetNext(pos)->Duplicate());
  return this;
}

// From here on the object owns the primitive: RemovePrimitive and RemoveAll release and delete it.
void COBJECT::AddPrimitive(CPRIMITIVE* primitive) {
  // Held twice it would be deleted twice.
  if (!primitive || m_primitives.Find(primitive)) return;
  m_primitives.AddTail(primitive);
}

void COBJECT::RemovePrimitive(CPRIMITIVE* primitive) {
  // The other branch yields an empty position of the type Find returns. A primitive that is not in
  // this object's list is neither released nor deleted.
  auto pos = primitive ? m_primitives.Find(primitive) : decltype(m_primitives.Find(primitive))();
  if (!pos) return;
  m_primitives.RemoveAt(pos);
  primitive->Release();
  delete primitive;
}

void COBJECT::RemoveAll() {
  while (!m_primitives.IsEmpty()) {
    CPRIMITIVE* p = m_primitives.GetHead();
    // Unlinked before it is deleted, so the list does not hold a dangling pointer at any step.
    m_primitives.RemoveAt(m_primitives.GetHeadPosition());
    p->Release();
    delete p;
  }
}

// List order is drawing order: Draw runs from head to tail, so a primitive nearer the tail is
// drawn later. Forward therefore means towards the tail, and BringToFront ends at it.
void COBJECT::BringForward(CPRIMITIVE* primitive) { m_primitives.MoveDown(m_primitives.Find(primitive)); }
void COBJECT::SendBackward(CPRIMITIVE* primitive) { m_primitives.MoveUp(m_primitives.Find(primitive)); }

void COBJECT::BringToFront(CPRIMITIVE* primitive) {
  if (auto pos = m_primitives.Find(primitive))
    while (!(pos == m_primitives.GetTailPosition())) m_primitives.MoveDown(pos);
}

void COBJECT::SendToBack(CPRIMITIVE* primitive) {
  if (auto pos = m_primitives.Find(primitive))
    while (!(pos == m_primitives.GetHeadPosition())) m_primitives.MoveUp(pos);
}

CPRIMITIVE* COBJECT::GetNext(CPRIMITIVE* primitive) const {
  auto pos = m_primitives.Find(primitive);
  if (!pos) return nullptr;
  // Called only to move pos on: GetNext returns the element it leaves, so the neighbour is read
  // with GetAt.
  m_primitives.GetNext(pos);
  return m_primitives.GetAt(pos);
}

CPRIMITIVE* COBJECT::GetPrev(CPRIMITIVE* primitive) const {
  auto pos = m_primitives.Find(primitive);
  if (!pos) return nullptr;
  m_primitives.GetPrev(pos);
  return m_primitives.GetAt(pos);
}

// Among the primitives whose extent contains the point, edges included, the one with the nearest
// extent centre wins. For (1, 1), a box from 0 to 10 is about 5.66 away and one from 0 to 4 about
// 1.41, so the second is returned. On a tie the earlier one in the list stays; with no hit the
// result is null.
CPRIMITIVE* COBJECT::HitTest(double x, double y) const {
  CPRIMITIVE* best = nullptr;
  double bestDistance = -1.0;
  for (auto pos = m_primitives.GetHeadPosition(); pos;) {
    CPRIMITIVE* p = m_primitives.GetNext(pos);
    const PRIMEXTENT e = p->GetExtent();
    if (!(x >= e.minX && x <= e.maxX && y >= e.minY && y <= e.maxY)) continue;
    const double r = std::hypot((e.minX + e.maxX) / 2 - x, (e.minY + e.maxY) / 2 - y);
    if (bestDistance == -1.0 || r < bestDistance) {
      best = p;
      bestDistance = r;
    }
  }
  return best;
}

void COBJECT::Translate(double dx, double dy) {
  for (auto pos = m_primitives.GetHeadPosition(); pos;) m_primitives.GetNext(pos)->Translate(dx, dy);
}

void COBJECT::Rotate(double da) {
  for (auto pos = m_primitives.GetHeadPosition(); pos;) m_primitives.GetNext(pos)->Rotate(da);
}

void COBJECT::Scale(double sx, double sy) {
  for (auto pos = m_primitives.GetHeadPosition(); pos;) m_primitives.GetNext(pos)->Scale(sx, sy);
}

void COBJECT::Move(double dx, double dy) {
  for (auto pos = m_primitives.GetHeadPosition(); pos;) m_primitives.GetNext(pos)->Move(dx, dy);
}

void COBJECT::Draw(double x, double y, double angle, double sx, double sy) const {
  PrimBatchScope batch;
  for (auto pos = m_primitives.GetHeadPosition(); pos;) m_primitives.GetNext(pos)->Draw(x, y, angle, sx, sy);
}

namespace {

// Reads pairs of a shape list, each pair once in bounds of the count given.
struct ShapeReader {
  const QSD_SHAPE* shape;
  int pair;
  double A() const { return shape[2 * pair]; }
  double B() const { return shape[2 * pair + 1]; }
};

int Trunc(double v) {
  // The negated test also catches NaN, which gives -2000000000, so a NaN item count reads no
  // items. Converting a double outside the range of int is undefined, hence the clamp: 3e9 becomes
  // 2000000000.
  if (!(std::fabs(v) < 2e9)) return v > 0 ? 2000000000 : -2000000000;
  return static_cast<int>(v);
}

}  // namespace

// Replaces the primitives with those built from a list of number pairs. The first number of pair 0
// is the item count; each item begins with a pair whose first number is its operation code. Every
// case must move pos past all pairs of its item, or the next code is read from the wrong place.
void COBJECT::FromShape(const QSD_SHAPE* shape) {
  RemoveAll();
  if (!shape) return;
  const int count = Trunc(shape[0]);
  int pos = 1;  // pair index
  int32_t colour = -1;
  auto at = [&](int pair) { return QSD_POINT{shape[2 * pair], shape[2 * pair + 1]}; };
  auto add = [&](CPRIMITIVE* p, bool filled) {
    p->SetColor(colour);
    p->SetVector(-1);
    p->SetFilled(filled);
    m_primitives.AddTail(p);
  };
  auto polygon = [&](int first, int n, bool closed, bool filled) {
    auto* p = new CPOLYGON;
    for (int i = 0; i < n; ++i) p->AddVertex(at(first + i));
    p->SetClosed(closed);
    add(p, filled);
  };
  for (int item = 0; item < count; ++item) {
    const int op = Trunc(shape[2 * pos]);
    switch (op) {
      case 10:
        // The colour holds for all primitives that follow, until the next code 10; before the
        // first one it is -1.
        colour = Trunc(shape[2 * pos + 2]);
        pos += 2;
        break;
      case 11:
      case 20:
        pos += 2;
        break;
      case 40:
      case 41:
      case 42:
      case 43:
      case 80:
      case 90:
        pos += 1;
        break;
      case 30: {
        auto* l = new CLINE;
        l->SetStart(at(pos + 1));
        l->SetEnd(at(pos + 2));
        add(l, false);
        pos += 3;
        break;
      }
      case 50:
      case 51:
      case 52:
      case 53:
      case 54: {
        const int n = std::max(0, Trunc(shape[2 * (pos + 1)]));
        const bool flag = shape[2 * (pos + 1) + 1] != 0.0;
        // Codes 52 and 54 have one more pair before the vertices, which is passed over. With pos 1
        // and three vertices, code 50 has its count in pair 2 and vertices in pairs 3 to 5, and
        // goes on at 6; code 52 has vertices in 4 to 6 and goes on at 7.
        const int skip = (op == 52 || op == 54) ? 1 : 0;
        const int first = pos + 2 + skip;
        polygon(first, n, op == 50 || op == 52 ? flag : true, op == 51);
        pos = first + n;
        break;
      }
      case 60:
      case 61:
      case 62: {
        auto* e = new CELLIPSE;
        e->SetCentre(at(pos + 1));
        e->SetRadius(at(pos + 2));
        add(e, op == 61);
        pos += op == 62 ? 4 : 3;
        break;
      }
      case 70:
      case 71:
      case 73: {
        auto* a = new CARC;
        a->SetCentre(at(pos + 1));
        a->SetRadius(at(pos + 2));
        a->SetStartAngle(shape[2 * (pos + 3)]);
        // The pair holds the start and end angles, while the arc takes a sweep: 30 and 120 give a
        // sweep of 90.
        a->SetSweepAngle(shape[2 * (pos + 3) + 1] - shape[2 * (pos + 3)]);
        add(a, op == 71);
        pos += op == 73 ? 5 : 4;
        break;
      }
      default:
        // The length of an unknown item cannot be told, so reading ends here; the primitives built
        // so far are kept.
        return;
    }
  }
}

// ---- Groups -------------------------------------------------------------------

bool CGROUP::Holds(const CGROUP* group) const {
  // A group counts as holding itself, and the search goes down through all nested groups.
  if (group == this) return true;
  for (auto pos = m_groups.GetHeadPosition(); pos;)
    if (m_groups.GetNext(pos)->Holds(group)) return true;
  return false;
}

bool CGROUP::AddMember(COBJITEM* item) {
  if (!item) return false;
  if (item->GetKind() == OBJKIND_GROUP) {
    auto* g = static_cast<CGROUP*>(item);
    // Keeps the groups a tree: if A holds B, adding A to B is refused, as is adding a group to
    // itself. A cycle would make Holds recurse without end.
    if (g->Holds(this) || m_groups.Find(g)) return false;
    m_groups.AddTail(g);
    return true;
  }
  if (item->GetKind() == OBJKIND_OBJECT) {
    auto* o = static_cast<COBJECT*>(item);
    if (m_objects.Find(o)) return false;
    m_objects.AddTail(o);
    return true;
  }
  return false;
}

CGROUP* CGROUP::AddGroup(const char* name) {
  auto* g = new CGROUP;
  g->SetName(name);
  m_groups.AddTail(g);
  return g;
}

COBJECT* CGROUP::AddObject(const char* name) {
  auto* o = new COBJECT;
  o->SetName(name);
  m_objects.AddTail(o);
  return o;
}

// Looks at direct members only, with letter case counting. AddGroup does not check names, so of
// several equal ones the first is returned.
CGROUP* CGROUP::FindGroup(const char* name) const {
  if (!name) return nullptr;
  for (auto pos = m_groups.GetHeadPosition(); pos;) {
    CGROUP* g = m_groups.GetNext(pos);
    if (std::string_view(g->GetName()) == name) return g;
  }
  return nullptr;
}

COBJECT* CGROUP::FindObject(const char* name) const {
  if (!name) return nullptr;
  for (auto pos = m_objects.GetHeadPosition(); pos;) {
    COBJECT* o = m_objects.GetNext(pos);
    if (std::string_view(o->GetName()) == name) return o;
  }
  return nullptr;
}

COBJITEM* CGROUP::FindMember(const char* name) const {
  // A group hides an object of the same name.
  if (CGROUP* g = FindGroup(name)) return g;
  return FindObject(name);
}

void CGROUP::RemoveMember(COBJITEM* item) {
  if (!item) return;
  if (item->GetKind() == OBJKIND_GROUP) {
    auto* g = static_cast<CGROUP*>(item);
    // Only a direct member is unlinked and deleted; an item not found here remains untouched.
    if (auto pos = m_groups.Find(g)) {
      m_groups.RemoveAt(pos);
      delete g;
    }
    return;
  }
  auto* o = static_cast<COBJECT*>(item);
  if (auto pos = m_objects.Find(o)) {
    m_objects.RemoveAt(pos);
    delete o;
  }
}

void CGROUP::RemoveAll() {
  while (!m_groups.IsEmpty()) {
    CGROUP* g = m_groups.GetHead();
    m_groups.RemoveAt(m_groups.GetHeadPosition());
    delete g;
  }
  while (!m_objects.IsEmpty()) {
    COBJECT* o = m_objects.GetHead();
    m_objects.RemoveAt(m_objects.GetHeadPosition());
    delete o;
  }
}

CGROUP* CGROUP::GetNextGroup(CGROUP* group) const {
  auto pos = m_groups.Find(group);
  if (!pos) return nullptr;
  m_groups.GetNext(pos);
  return m_groups.GetAt(pos);
}

COBJECT* CGROUP::GetNextObject(COBJECT* object) const {
  auto pos = m_objects.Find(object);
  if (!pos) return nullptr;
  m_objects.GetNext(pos);
  return m_objects.GetAt(pos);
}

CGROUP* CGROUP::Assign(const CGROUP& source) {
  // Copied into a new group first, then moved behind the members here: the
  // source may be this group or hold it, and must not see its own copies.
  CGROUP copy;
  // Each nested group is filled by a recursive Assign, so the copy shares no group or object with
  // the source.
  for (auto pos = source.m_groups.GetHeadPosition(); pos;) {
    auto* g = new CGROUP;
    copy.m_groups.AddTail(g);
    g->Assign(*source.m_groups.GetNext(pos));
  }
  for (auto pos = source.m_objects.GetHeadPosition(); pos;) {
    auto* o = new COBJECT;
    copy.m_objects.AddTail(o);
    o->Assign(*source.m_objects.GetNext(pos));
  }
  // The name is replaced but the members are added to: a group with two objects assigned from one
  // with three ends up with five.
  SetName(source.GetName());
  for (auto pos = copy.m_groups.GetHeadPosition(); pos;) m_groups.AddTail(copy.m_groups.GetNext(pos));
  for (auto pos = copy.m_objects.GetHeadPosition(); pos;) m_objects.AddTail(copy.m_objects.GetNext(pos));
  // The members now belong to this group, so copy must let go of the pointers without deleting
  // them; CGROUP::RemoveAll would delete them.
  copy.m_groups.RemoveAll();
  copy.m_objects.RemoveAll();
  return this;
}

// Moves the pointers without copying and leaves other empty. It must be a different group, since
// its lists are cleared at the end. Unlike AddMember this makes no Holds test, so the caller must
// ensure that no cycle arises.
void CGROUP::TakeMembers(CGROUP& other) {
  for (auto pos = other.m_groups.GetHeadPosition(); pos;) m_groups.AddTail(other.m_groups.GetNext(pos));
  for (auto pos = other.m_objects.GetHeadPosition(); pos;) m_objects.AddTail(other.m_objects.GetNext(pos));
  other.m_groups.RemoveAll();
  other.m_objects.RemoveAll();
}
