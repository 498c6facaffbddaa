#include "ui/redeem/ui_sign_point.h"

#include "core/record/game_save.h"
#include "engine/platform/datetime.h"
#include "ui/redeem/chip_rules.h"

void UISignPoint::onUpdate() {
    const GameSave::SaveData& data = GameSave::Data();
    eng::GameObject* d = dot.get();
    if (!d || !data.completTutorial) return;
    const eng::DateTime today = eng::DateTime::now();
    const std::int64_t day = today.dayNumber();
    if (day == day_ && data.lastSignDate == lastSign_) return;
    day_ = day;
    lastSign_ = data.lastSignDate;
    d->setActive(chips::SignDotShown(data, today));
}
