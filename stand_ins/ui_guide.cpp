/*
 * Writes one info line in place of the first step.
 */
#include "stand_ins/ui_guide.h"

#include "engine/base/log.h"

void UIGuide::GoToStep1() { eng::log::info("UIGuide", "step 1 of the guide (the guide is not built yet)"); }
