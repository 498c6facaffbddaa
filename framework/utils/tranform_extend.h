// Child operations on a scene node. Every function accepts a null node.
#pragma once

#include "engine/scene/transform.h"

namespace VornUtils::TranformExtend {

// Every child is destroyed at the end of the frame.
void DestroyChildren(eng::Transform* node);
// Every child is destroyed now, last child first.
void DestroyChildrenImmediate(eng::Transform* node);

// The last / first child, or null when there is none.
eng::Transform* GetLastChild(const eng::Transform* node);
eng::Transform* GetFirstChild(const eng::Transform* node);

// Reorders the children by name (byte order, so locale-independent), ascending
// or, when reverse, descending. Children with equal names keep their order.
void SortChildrenByName(eng::Transform* node, bool reverse = false);

}  // namespace VornUtils::TranformExtend
