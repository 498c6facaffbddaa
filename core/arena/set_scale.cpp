#include "core/arena/set_scale.h"
