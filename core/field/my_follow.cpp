#include "core/field/my_follow.h"
