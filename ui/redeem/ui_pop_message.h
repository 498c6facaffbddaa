// Toasts: a short text pops in, rises and fades, several at once, each on its
// own pooled item; never catches the pointer. The advertising facade shows
// "ad_load_failed" through it.
//
// Template "ui/UIPopMessage" (scenes/message_windows.cpp): a window root with
// this component and a BhvEasyPool "Pool" whose template child "Item" carries a
// UISwitchChild; the item's child 0 "Bg" holds the background picture, with
// its label "Text" below it.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/gameobject.h"
#include "framework/pools/bhv_easy_pool.h"

namespace VornUtils {

class UIPopMessage : public eng::Component {
public:
    static constexpr const char* TemplatePath = "UIPopMessage";

    eng::Ref<BhvEasyPool> easyPool;

    // Finds or opens the window and shows the message.
    static void ShowMessage(const std::string& message);
    void Show(const std::string& message);
    void OnPopMessage(const std::string& message);
    void Test() { ShowMessage("测试消息弹出！！"); }
};

}  // namespace VornUtils
