// Everything game code needs from the physics layer.
#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world.h"
