#include "core/my_follow.h"
