/*
 * Keeps cubes for reuse: a tier is opened once, filled with inactive clones, then served from the
 * front of its queue and refilled at the back. InitPool has to come first, since OpenPool makes
 * the map entry that the other methods look up. In unified mode a tier also has a holder object in
 * _pathDic, so its two map entries are made and removed together. A cube that has been handed out
 * is not tracked until Put brings it back.
 */
#include "framework/pools/multi_object_pool.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/scene/runtime.h"

namespace VornUtils {

namespace {

constexpr const char* kLog = "MultiObjectPool";

[[noreturn]] void ThrowMissing(PoolType poolType) {
    throw std::runtime_error(fmt::format("该池子：'{}'不存在或已被清理，请先初始化！", PoolTypeName(poolType)));
}

// An object marked for destruction counts as dead even while its reference still resolves.
bool Alive(const eng::Ref<eng::GameObject>& r) { return r && !r->isDestroying(); }

}  // namespace

// The reference stays valid while other tiers are added or removed, because map nodes do not move;
// it dies when this tier is erased.
std::deque<eng::Ref<eng::GameObject>>& MultiObjectPool::QueueOf(PoolType poolType) {
    auto it = _poolDic.find(poolType);
    if (it == _poolDic.end()) ThrowMissing(poolType);
    return it->second;
}

// The tier's own holder in unified mode, otherwise the shared root. None when that object is
// missing or dying, in which case callers leave the cube's parent alone.
eng::Transform* MultiObjectPool::HolderOf(PoolType poolType) const {
    const eng::Ref<eng::GameObject>* holder = &_poolTotal;
    if (_unifiedMgr) {
        auto it = _pathDic.find(poolType);
        if (it == _pathDic.end()) return nullptr;
        holder = &it->second;
    }
    return Alive(*holder) ? holder->get()->transform() : nullptr;
}

bool MultiObjectPool::OpenPool(PoolType poolType) {
    if (!Alive(_poolTotal)) {
        // The root went with the scene that made it, and with it every holder and
        // waiting cube: those pools are gone, and this scene makes its own.
        if (!_poolDic.empty()) eng::log::infof(kLog, "forgetting {} pools of a closed scene", _poolDic.size());
        _poolDic.clear();
        _pathDic.clear();
        _poolTotal = eng::GameObject::create("MgrPool");
    }
    if (_poolDic.count(poolType)) {
        eng::log::warnf(kLog, "该池子：'{}'已存在，请勿重复初始化！", PoolTypeName(poolType));
        return false;
    }
    if (_unifiedMgr) {
        eng::GameObject* holder = eng::GameObject::create(std::string("Pool_") + PoolTypeName(poolType));
        holder->transform()->setParent(_poolTotal->transform(), false);
        _pathDic[poolType] = holder;
    }
    // Indexing inserts the empty queue, and from here on the tier counts as existing.
    _poolDic[poolType];
    return true;
}

// A refused tier gets no extra copies either; CreatorItem is the way to enlarge an existing pool.
void MultiObjectPool::InitPool(PoolType poolType, const std::shared_ptr<eng::Template>& prefab, int count) {
    if (OpenPool(poolType)) CreatorItem(poolType, prefab, count);
}

void MultiObjectPool::InitPool(PoolType poolType, eng::GameObject* prefab, int count) {
    if (OpenPool(poolType)) CreatorItem(poolType, prefab, count);
}

template <class Make>
void MultiObjectPool::AddCopies(PoolType poolType, const std::string& name, int count, Make make) {
    auto& queue = QueueOf(poolType);
    eng::Transform* holder = HolderOf(poolType);
    eng::Runtime& rt = eng::runtime();
    // A count of zero or less adds nothing and leaves the pool open but empty.
    for (int i = 0; i < count; ++i) {
        // Built and put away inside one build: a pooled copy runs its creation
        // calls when it is first handed out, not now.
        rt.beginBuild();
        eng::GameObject* clone = make();
        if (clone) {
            clone->setActive(false);
            clone->transform()->setPositionAndRotation(eng::Vec3::zero(), eng::Quat::identity());
            if (holder) clone->transform()->setParent(holder, true);
            clone->setName(name);
        }
        rt.endBuild();
        // Checked after endBuild so a failed copy still closes its build. Copies queued by earlier
        // rounds stay.
        if (!clone) return;
        queue.emplace_back(clone);
    }
}

void MultiObjectPool::CreatorItem(PoolType poolType, eng::GameObject* go, int count) {
    // Called only for its exception: a missing pool is reported before a missing source object.
    QueueOf(poolType);
    if (!go) {
        eng::log::errorf(kLog, "CreatorItem: no object to copy for pool '{}'", PoolTypeName(poolType));
        return;
    }
    AddCopies(poolType, go->name(), count, [go] { return eng::instantiate(go); });
}

void MultiObjectPool::CreatorItem(PoolType poolType, const std::shared_ptr<eng::Template>& go, int count) {
    QueueOf(poolType);
    if (!go) {
        eng::log::errorf(kLog, "CreatorItem: no template to copy for pool '{}'", PoolTypeName(poolType));
        return;
    }
    AddCopies(poolType, go->name(), count, [&go] { return eng::instantiate(go); });
}

eng::GameObject* MultiObjectPool::Get(PoolType poolType) {
    for (;;) {
        // Looked up again on each pass, and pruned before the size is tested, so a dead cube can
        // neither be handed out nor serve as the pattern.
        auto& queue = QueueOf(poolType);
        // Cubes destroyed from outside (a scene change, say) drop out here.
        queue.erase(std::remove_if(queue.begin(), queue.end(), [](const auto& r) { return !Alive(r); }), queue.end());
        // An opened pool with no live cube left throws the same error as an unopened one, since
        // there is nothing to clone from.
        if (queue.empty()) ThrowMissing(poolType);
        if (queue.size() == 1) {
            // The last object stays as the pattern: grow from it, then look again.
            CreatorItem(poolType, queue.front().get(), _expansion);
            if (queue.size() > 1) continue;
            // Without expansion there is nothing to grow: hand out the pattern rather than spin.
            eng::log::warnf(kLog, "pool '{}' cannot grow (expansion {}); handing out its last object",
                            PoolTypeName(poolType), _expansion);
        }
        eng::GameObject* go = queue.front().get();
        queue.pop_front();
        go->setActive(true);
        return go;
    }
}

void MultiObjectPool::Put(PoolType poolType, eng::GameObject* go) {
    // Uses find rather than QueueOf so that returning a cube to a cleared tier does not throw.
    auto it = _poolDic.find(poolType);
    if (it == _poolDic.end()) {
        if (go) eng::destroy(go);
        eng::log::warnf(kLog, "该池子：'{}'不存在或已被清理，请先初始化！", PoolTypeName(poolType));
        return;
    }
    if (!go || go->isDestroying()) {
        eng::log::warnf(kLog, "Put: no live object to return to pool '{}'", PoolTypeName(poolType));
        return;
    }
    auto& queue = it->second;
    // A cube returned twice would be handed out twice: keep one entry.
    if (std::any_of(queue.begin(), queue.end(), [go](const auto& r) { return r.get() == go; })) {
        eng::log::warnf(kLog, "Put: '{}' is already in pool '{}'; ignored", go->name(), PoolTypeName(poolType));
        return;
    }
    if (_unifiedMgr)
        if (eng::Transform* holder = HolderOf(poolType)) go->transform()->setParent(holder, true);
    go->setActive(false);
    // Set after the move to the holder, so zero means the holder's origin and not that of the
    // parent used in play.
    go->transform()->setLocalPosition(eng::Vec3::zero());
    go->transform()->setRotation(eng::Quat::identity());
    queue.emplace_back(go);
}

void MultiObjectPool::Clear(PoolType poolType) {
    auto& queue = QueueOf(poolType);
    if (_unifiedMgr) {
        auto it = _pathDic.find(poolType);
        if (it != _pathDic.end()) {
            // Destroying the holder takes its children along, including a cube that was handed out
            // but never moved to another parent.
            if (it->second) eng::destroy(it->second.get());
            _pathDic.erase(it);
        }
    } else {
        for (auto& r : queue)
            if (r) eng::destroy(r.get());
    }
    // Erased last because queue refers into this entry and the loop above still reads it.
    _poolDic.erase(poolType);
}

void MultiObjectPool::ClaerAll() {
    if (_unifiedMgr) {
        if (_poolTotal) eng::destroy(_poolTotal.get());
        // With the root forgotten, the next OpenPool makes a new one. The other mode keeps its
        // root and reuses it.
        _poolTotal.reset();
        _pathDic.clear();
    } else {
        for (auto& [type, queue] : _poolDic)
            for (auto& r : queue)
                if (r) eng::destroy(r.get());
    }
    _poolDic.clear();
}

int MultiObjectPool::Count(PoolType poolType) const {
    auto it = _poolDic.find(poolType);
    if (it == _poolDic.end()) return 0;
    // Dead entries are skipped but not removed, so the result can be lower than the queue's length
    // until Get prunes it.
    return static_cast<int>(std::count_if(it->second.begin(), it->second.end(), Alive));
}

}  // namespace VornUtils
