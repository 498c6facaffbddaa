#include "core/lock_rotation.h"
