// A region quadtree over a 2D rectangle for broad-phase lookups: bodies are
// stored by position, and a circle or rectangle query returns every body of
// every leaf the region touches (whole leaves: callers test exact distances).
//
// Quadrants: A low x low y, B high x low y, C high x high y, D low x high y;
// a point on a middle line goes to the low side, so a node's centre is in A.
// A body outside the root's rectangle is not refused: it lands in the edge
// leaf on its side (and is found by queries that touch that leaf).
//
// Split nodes come from QuadTreePool and go back to it on Clear, and each
// node keeps its own result list, so clearing, refilling and querying a tree
// allocate nothing once the pool and the lists exist. Clear a tree before
// dropping it to give its nodes back.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "framework/utils/rect.h"

namespace VornUtils {

class QuadTreePool;

class QuadTree {
public:
    class IQuadTreeBody {
    public:
        virtual ~IQuadTreeBody() = default;
        virtual eng::Vec2 Position() const = 0;
        // Part of the body's contract for callers; the tree does not consult it.
        virtual bool QuadTreeIgnore() const { return false; }
    };
    using BodyList = std::vector<IQuadTreeBody*>;

    // A root. A width or height of 0 or less, maxBodiesPerNode below 1, or a
    // maxLevel below 0 or deeper than single-precision halving of these
    // bounds can still tell apart, is refused with an error and the pool's
    // defaults (6, 6) apply.
    explicit QuadTree(Rect bounds, int maxBodiesPerNode = 6, int maxLevel = 6);
    // A child: the parent's limits, one level below it.
    QuadTree(Rect bounds, QuadTree* parent);
    QuadTree(const QuadTree&) = delete;
    QuadTree& operator=(const QuadTree&) = delete;

    void AddBody(IQuadTreeBody* body);

    // Candidates in the circle or rectangle, in this node's result list: the
    // same list object each time, cleared and refilled by every query.
    BodyList& GetBodies(eng::Vec2 point, float radius);
    // The tree lies in the horizontal x-z plane: (point.x, point.z).
    BodyList& GetBodies(eng::Vec3 point, float radius);
    BodyList& GetBodies(const Rect& rect);
    // Append the candidates to the caller's list.
    void GetBodies(eng::Vec2 point, float radius, BodyList& out);
    void GetBodies(const Rect& rect, BodyList& out);

    bool ContainsCircle(eng::Vec2 centre, float radius) const;
    // Overlap; touching edges do not count.
    bool ContainsRect(const Rect& rect) const;
    // The child quadrant holding the point; null for a leaf.
    QuadTree* GetQuadrant(eng::Vec2 point) const;
    QuadTree* GetLowestChild(eng::Vec2 point);
    // Children back to the pool (each cleared first), bodies emptied.
    void Clear();

    // The deepest maxLevel whose splits still halve `bounds` in single precision.
    static int MaxUsefulLevel(const Rect& bounds);

    const Rect& bounds() const { return _bounds; }
    const BodyList& bodies() const { return _bodies; }
    int level() const { return _curLevel; }
    int maxBodiesPerNode() const { return _maxBodiesPerNode; }
    int maxLevel() const { return _maxLevel; }
    QuadTree* parent() const { return _parent; }
    bool isLeaf() const { return !_childA; }
    QuadTree* childA() const { return _childA.get(); }
    QuadTree* childB() const { return _childB.get(); }
    QuadTree* childC() const { return _childC.get(); }
    QuadTree* childD() const { return _childD.get(); }
    // Nodes in this subtree, itself included.
    int nodeCount() const;

private:
    friend class QuadTreePool;
    void reuse(const Rect& bounds, QuadTree* parent);
    void split();
    void collectCircle(eng::Vec2 centre, float radius, BodyList& out) const;
    void collectRect(const Rect& rect, BodyList& out) const;
    BodyList& cache();

    QuadTree* _parent = nullptr;
    Rect _bounds;
    BodyList _bodies;
    int _maxBodiesPerNode = 6;
    int _maxLevel = 6;
    int _curLevel = 0;
    std::unique_ptr<QuadTree> _childA, _childB, _childC, _childD;
    BodyList _entCache;
};

// Process-wide first-in-first-out store of spare nodes, filled with 1024 on
// first use; at most 1024 spares are kept, the rest are freed. Reset with the
// rest of the process state (eng::resetAll).
class QuadTreePool {
public:
    static constexpr int _maxPoolCount = 1024;
    static constexpr int _defaultMaxBodiesPerNode = 6;
    static constexpr int _defaultMaxLevel = 6;

    // The oldest spare node given these bounds and parent, or a new one.
    static std::unique_ptr<QuadTree> GetQuadTree(const Rect& bounds, QuadTree* parent);
    // Null is ignored; the node is cleared, then kept if there is room.
    static void PoolQuadTree(std::unique_ptr<QuadTree> tree);

    static int SpareCount();
    // Nodes made because the pool was empty, since the last reset.
    static long long CreatedCount();
};

}  // namespace VornUtils
