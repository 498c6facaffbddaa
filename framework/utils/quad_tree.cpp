/*
 * Sorts body pointers into a tree of rectangles so that a region query visits only the branches it
 * touches. AddBody walks down to a leaf, and an overfull leaf splits into four children drawn from
 * a process-wide ring of nodes, which Clear hands back. Queries walk the same children and gather
 * whole leaves into a list. Positions are read only while bodies are being placed, so after bodies
 * move the tree must be cleared and filled again for lookups to match. The tree holds plain
 * pointers and never deletes a body.
 */
#include "framework/utils/quad_tree.h"

#include <array>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/reset.h"

namespace VornUtils {

namespace {

// A fixed ring: taking and returning spares never allocates.
struct Pool {
    std::array<std::unique_ptr<QuadTree>, QuadTreePool::_maxPoolCount> ring;
    int head = 0;
    int count = 0;
    // Tells a ring that was never filled from one that has been drained: only the former gets the
    // bulk fill, the latter makes nodes singly.
    bool filled = false;
    long long created = 0;
};

Pool& pool() {
    static Pool p;
    static const char resetKey = 0;
    static const bool registered = [] {
        // Registered once, on the first call. Clearing filled makes the next GetQuadTree stock the
        // ring again.
        eng::registerReset(&resetKey, [] {
            Pool& q = pool();
            for (auto& n : q.ring) n.reset();
            q.head = q.count = 0;
            q.filled = false;
            q.created = 0;
        });
        return true;
    }();
    (void)registered;
    return p;
}

// True when the midpoint, reached from either end, falls strictly between the ends after rounding.
// At lo = 16777216 a size of 4 passes, but with size 2 lo + 1 rounds back to lo and it fails.
bool halves(float lo, float size) {
    float half = size / 2;
    float hi = lo + size;
    return half > 0 && lo + half > lo && lo + half < hi && hi - half < hi;
}

}  // namespace

int QuadTree::MaxUsefulLevel(const Rect& b) {
    // Written as a negated comparison so that NaN sizes are rejected too.
    if (!(b.width > 0) || !(b.height > 0)) return -1;
    float w = b.width, h = b.height;
    int level = 0;
    // Level k nodes have size size/2^k anywhere in the bounds; check both far corners.
    while (level < 256 && halves(b.x, w) && halves(b.x + b.width - w, w) && halves(b.y, h) &&
           halves(b.y + b.height - h, h)) {
        ++level;
        w /= 2;
        h /= 2;
    }
    return level;
}

QuadTree::QuadTree(Rect bounds, int maxBodiesPerNode, int maxLevel) : _bounds(bounds) {
    int useful = MaxUsefulLevel(bounds);
    if (useful < 0 || maxBodiesPerNode < 1 || maxLevel < 0 || maxLevel > useful) {
        eng::log::errorf("QuadTree",
                         "refused limits: bounds ({}, {}, {}, {}), maxBodiesPerNode {}, maxLevel {} (at most {} for "
                         "these bounds); using {}, {}",
                         bounds.x, bounds.y, bounds.width, bounds.height, maxBodiesPerNode, maxLevel,
                         useful < 0 ? 0 : useful, QuadTreePool::_defaultMaxBodiesPerNode,
                         QuadTreePool::_defaultMaxLevel);
        // Both limits are replaced together, even if only one was refused.
        maxBodiesPerNode = QuadTreePool::_defaultMaxBodiesPerNode;
        maxLevel = QuadTreePool::_defaultMaxLevel;
    }
    _maxBodiesPerNode = maxBodiesPerNode;
    _maxLevel = maxLevel;
    // One slot beyond the limit, because AddBody pushes the body before it checks for a split.
    _bodies.reserve(static_cast<size_t>(_maxBodiesPerNode) + 1);
}

QuadTree::QuadTree(Rect bounds, QuadTree* parent) : _bounds(bounds) {
    if (parent) {
        _parent = parent;
        _maxBodiesPerNode = parent->_maxBodiesPerNode;
        _maxLevel = parent->_maxLevel;
        _curLevel = parent->_curLevel + 1;
    }
    _bodies.reserve(static_cast<size_t>(_maxBodiesPerNode) + 1);
}

// Child pointers are not touched here: PoolQuadTree has already cleared them. The lists keep their
// capacity, which is the point of recycling a node.
void QuadTree::reuse(const Rect& bounds, QuadTree* parent) {
    _bounds = bounds;
    _parent = parent;
    if (parent) {
        _maxBodiesPerNode = parent->_maxBodiesPerNode;
        _maxLevel = parent->_maxLevel;
        _curLevel = parent->_curLevel + 1;
    } else {
        _maxBodiesPerNode = QuadTreePool::_defaultMaxBodiesPerNode;
        _maxLevel = QuadTreePool::_defaultMaxLevel;
        _curLevel = 0;
    }
    _bodies.clear();
}

QuadTree* QuadTree::GetQuadrant(eng::Vec2 p) const {
    // Testing one child is enough, since split makes all four and Clear releases all four.
    if (!_childA) return nullptr;
    float midX = _bounds.x + _bounds.width / 2;
    float midY = _bounds.y + _bounds.height / 2;
    if (p.x > midX) return p.y > midY ? _childC.get() : _childB.get();
    return p.y > midY ? _childD.get() : _childA.get();
}

QuadTree* QuadTree::GetLowestChild(eng::Vec2 p) {
    QuadTree* node = this;
    while (QuadTree* next = node->GetQuadrant(p)) node = next;
    return node;
}

void QuadTree::AddBody(IQuadTreeBody* body) {
    if (!body) {
        eng::log::error("QuadTree", "AddBody: no body");
        return;
    }
    QuadTree* leaf = GetLowestChild(body->Position());
    leaf->_bodies.push_back(body);
    // With a limit of 6 the seventh body causes the split. A leaf at the deepest level just keeps
    // growing.
    if (static_cast<int>(leaf->_bodies.size()) > leaf->_maxBodiesPerNode && leaf->_curLevel < leaf->_maxLevel)
        leaf->split();
}

void QuadTree::split() {
    float hw = _bounds.width / 2, hh = _bounds.height / 2;
    float x = _bounds.x, y = _bounds.y;
    _childA = QuadTreePool::GetQuadTree({x, y, hw, hh}, this);
    _childB = QuadTreePool::GetQuadTree({x + hw, y, hw, hh}, this);
    _childC = QuadTreePool::GetQuadTree({x + hw, y + hh, hw, hh}, this);
    _childD = QuadTreePool::GetQuadTree({x, y + hh, hw, hh}, this);
    // All four children must exist before this loop, as GetQuadrant chooses among them. If every
    // body lands in one quadrant, that child's AddBody splits again, and the level limit ends the
    // recursion.
    while (!_bodies.empty()) {
        IQuadTreeBody* body = _bodies.back();
        _bodies.pop_back();
        GetQuadrant(body->Position())->AddBody(body);
    }
}

void QuadTree::Clear() {
    // PoolQuadTree calls Clear on the child, so whole subtrees return from the bottom up. Moving
    // the pointer out leaves it null, which makes this node a leaf again.
    QuadTreePool::PoolQuadTree(std::move(_childA));
    QuadTreePool::PoolQuadTree(std::move(_childB));
    QuadTreePool::PoolQuadTree(std::move(_childC));
    QuadTreePool::PoolQuadTree(std::move(_childD));
    _bodies.clear();
}

int QuadTree::nodeCount() const {
    int n = 1;
    for (const auto* c : {_childA.get(), _childB.get(), _childC.get(), _childD.get()})
        if (c) n += c->nodeCount();
    return n;
}

// Tests for overlap, touching included. Folding the centre by absolute distance leaves one corner
// to check: for bounds (0, 0, 10, 10), centre (13, 14) and radius 5, dx = 8 and dy = 9 give ex = 3
// and ey = 4, and 25 <= 25 holds.
bool QuadTree::ContainsCircle(eng::Vec2 c, float r) const {
    float hw = _bounds.width / 2, hh = _bounds.height / 2;
    float dx = std::fabs(c.x - (_bounds.x + hw));
    float dy = std::fabs(c.y - (_bounds.y + hh));
    if (dx > hw + r || dy > hh + r) return false;
    if (dx <= hw || dy <= hh) return true;
    float ex = dx - hw, ey = dy - hh;
    return ex * ex + ey * ey <= r * r;
}

bool QuadTree::ContainsRect(const Rect& r) const {
    return r.x < _bounds.xMax() && r.xMax() > _bounds.x && r.y < _bounds.yMax() && r.yMax() > _bounds.y;
}

// Clearing keeps the capacity, but it also wipes what the previous query on this node returned.
QuadTree::BodyList& QuadTree::cache() {
    if (_entCache.capacity() == 0) _entCache.reserve(64);
    _entCache.clear();
    return _entCache;
}

// Only children are tested against the region, so a root that has not split returns all its
// bodies, however far away the circle is.
void QuadTree::collectCircle(eng::Vec2 c, float r, BodyList& out) const {
    if (!_childA) {
        out.insert(out.end(), _bodies.begin(), _bodies.end());
        return;
    }
    for (const auto* child : {_childA.get(), _childB.get(), _childC.get(), _childD.get()})
        if (child->ContainsCircle(c, r)) child->collectCircle(c, r, out);
}

void QuadTree::collectRect(const Rect& rect, BodyList& out) const {
    if (!_childA) {
        out.insert(out.end(), _bodies.begin(), _bodies.end());
        return;
    }
    for (const auto* child : {_childA.get(), _childB.get(), _childC.get(), _childD.get()})
        if (child->ContainsRect(rect)) child->collectRect(rect, out);
}

QuadTree::BodyList& QuadTree::GetBodies(eng::Vec2 point, float radius) {
    BodyList& out = cache();
    collectCircle(point, radius, out);
    return out;
}

QuadTree::BodyList& QuadTree::GetBodies(eng::Vec3 point, float radius) { return GetBodies({point.x, point.z}, radius); }

QuadTree::BodyList& QuadTree::GetBodies(const Rect& rect) {
    BodyList& out = cache();
    collectRect(rect, out);
    return out;
}

// Skips cache(), so entries already in out stay and the node's own list is untouched.
void QuadTree::GetBodies(eng::Vec2 point, float radius, BodyList& out) { collectCircle(point, radius, out); }
void QuadTree::GetBodies(const Rect& rect, BodyList& out) { collectRect(rect, out); }

std::unique_ptr<QuadTree> QuadTreePool::GetQuadTree(const Rect& bounds, QuadTree* parent) {
    Pool& p = pool();
    if (!p.filled) {
        p.filled = true;
        for (int i = 0; i < _maxPoolCount; ++i) {
            p.ring[(p.head + p.count) % _maxPoolCount] = std::make_unique<QuadTree>(Rect{}, nullptr);
            ++p.count;
        }
    }
    if (p.count == 0) {
        ++p.created;
        return std::make_unique<QuadTree>(bounds, parent);
    }
    // Taken at the head and returned at head + count, wrapping round: head 1020 with 10 spares
    // puts the next return in slot 6.
    std::unique_ptr<QuadTree> node = std::move(p.ring[p.head]);
    p.head = (p.head + 1) % _maxPoolCount;
    --p.count;
    node->reuse(bounds, parent);
    return node;
}

void QuadTreePool::PoolQuadTree(std::unique_ptr<QuadTree> tree) {
    if (!tree) return;
    // Must come before the count is checked, because clearing returns the node's children to the
    // ring and may use up the last room.
    tree->Clear();
    tree->_parent = nullptr;
    Pool& p = pool();
    if (p.count >= _maxPoolCount) return;  // dropped
    p.ring[(p.head + p.count) % _maxPoolCount] = std::move(tree);
    ++p.count;
}

int QuadTreePool::SpareCount() { return pool().count; }
long long QuadTreePool::CreatedCount() { return pool().created; }

}  // namespace VornUtils
