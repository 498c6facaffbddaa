#include "core/field/lock_rotation.h"
