// The game's configuration asset ("config/GameConfig").
#pragma once

#include "engine/platform/json_record.h"
#include "framework/singletons/singleton_scriptable.h"

class GameConfig : public VornUtils::SingletonScriptable<GameConfig> {
public:
    bool OpenLevelSelect = false;
};

// Lists the field by name for the JSON record; keep this list in step with the class.
CM_RECORD(GameConfig, OpenLevelSelect)
