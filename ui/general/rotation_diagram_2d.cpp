/*
 * Lays the children out on a loop of evenly spaced slots and turns the loop one step per drag.
 * onCreate gives each child an item component, computes one slot per child and ranks the slots by
 * scale; after that the slots stay fixed and only the items' PosId values change. A finished drag
 * reaches Change through the listener, which shifts the PosId values and lets moveAll send each
 * item to its slot. _items and _posData must keep equal lengths, or Change does nothing.
 */
#include "ui/general/rotation_diagram_2d.h"

#include <algorithm>
#include <numeric>

#include "engine/base/log.h"
#include "engine/scene/gameobject.h"

namespace {
bool ratioOk(float r) {
    if (r >= 0 && r <= 1) return true;
    eng::log::error("RotationDiagram2D", "当前比例必须是0-1的值");
    return false;
}
}  // namespace

// A triangle wave: with length 400, ratios 0, 0.25, 0.5 and 0.75 give 0, 100, 0 and -100.
float RotationDiagram2D::GetX(float r, float length) {
    if (!ratioOk(r)) return 0;
    if (r < 0.25f) return r * length;
    if (r < 0.75f) return (0.5f - r) * length;
    return (r - 1) * length;
}

// Falls linearly to min at 0.5 and climbs back: max 1 and min 0.5 give 0.75 at both 0.25 and 0.75.
float RotationDiagram2D::GetScaleTimes(float r, float max, float min) {
    if (!ratioOk(r)) return 0;
    if (r < 0.5f) return max - 2 * (max - min) * r;
    return max - 2 * (max - min) * (1 - r);
}

void RotationDiagram2D::onCreate() {
    _items.clear();
    _posData.clear();
    std::vector<eng::Transform*> children(transform()->children().begin(), transform()->children().end());
    for (eng::Transform* child : children) {
        auto* item = child->gameObject()->addComponent<RotationDiagramItem>();
        item->AddMoveListener([this](float offsetX) { Change(offsetX); });
        _items.emplace_back(item);
    }
    const int n = static_cast<int>(_items.size());
    if (n == 0) return;
    float r = 0;
    for (int i = 0; i < n; ++i) {
        _items[i]->PosId = i;
        ItemPosData slot;
        slot.X = GetX(r, (Offset + ItemSize.x) * static_cast<float>(n));
        slot.Y = GetY(r, (Offset + ItemSize.y) * static_cast<float>(n));
        slot.ScaleTimes = GetScaleTimes(r, ScaleTimesMax, ScaleTimesMin);
        _posData.push_back(slot);
        r += 1.0f / static_cast<float>(n);
    }
    // Smallest scale first, ties in slot order. Four slots with scales 1, 0.75, 0.5 and 0.75 get
    // Order 3, 1, 0 and 2, so the front one is drawn last.
    std::vector<ItemData> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) order[i].PosId = i;
    std::stable_sort(order.begin(), order.end(), [this](const ItemData& a, const ItemData& b) {
        return _posData[a.PosId].ScaleTimes < _posData[b.PosId].ScaleTimes;
    });
    for (int k = 0; k < n; ++k) _posData[order[k].PosId].Order = k;
    moveAll();
}

void RotationDiagram2D::moveAll() {
    std::vector<RotationDiagramItem*> live;
    for (auto& ref : _items)
        if (ref && ref->PosId >= 0 && ref->PosId < static_cast<int>(_posData.size())) live.push_back(ref.get());
    std::stable_sort(live.begin(), live.end(), [this](RotationDiagramItem* a, RotationDiagramItem* b) {
        return _posData[a->PosId].Order < _posData[b->PosId].Order;
    });
    for (RotationDiagramItem* item : live) item->SetPosData(_posData[item->PosId]);
}

// The int argument picks the other overload, so this does not call itself.
void RotationDiagram2D::Change(float offsetX) { Change(offsetX > 0 ? 1 : -1); }

void RotationDiagram2D::Change(int symbol) {
    const int n = static_cast<int>(_items.size());
    if (n == 0 || static_cast<int>(_posData.size()) != n) return;
    for (auto& ref : _items)
        if (ref) ref->ChangeId(symbol, n);
    moveAll();
}

void RotationDiagram2D::ClearItem() {
    std::vector<eng::Transform*> children(transform()->children().begin(), transform()->children().end());
    for (auto it = children.rbegin(); it != children.rend(); ++it) eng::destroy((*it)->gameObject());
    _items.clear();
    _posData.clear();
}
