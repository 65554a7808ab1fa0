#pragma once
// One kind of pooled object: the template that is copied (its tag names the kind), how many
// copies the pool makes when its scene starts, and whether it may make more when none is free.

#include "engine/core/Prefab.h"

struct ObjectPoolItem {
    engine::Prefab objectToPool;
    int amountToPool = 0;
    bool shouldExpand = true;
};
