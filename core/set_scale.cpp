#include "core/set_scale.h"
