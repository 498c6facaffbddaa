// A button: a control that runs its click handlers when clicked while
// interactable. Handlers get the pressed object, so one window handler can
// serve many buttons by switching on the object's name.
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/control.h"

namespace eng {
class GameObject;
}

namespace eng::ui {

class PushButton : public Control {
public:
    using Handler = std::function<void(GameObject& pressed)>;
    std::string typeName() const override { return "PushButton"; }
    unsigned pointerMask() const override;
    void onPointerClick(PointerEvent& e) override;

    int addClickHandler(Handler h);
    int addClickHandler(std::function<void()> h);
    void removeClickHandler(int id);
    void clearClickHandlers();
    size_t clickHandlerCount() const { return handlers_.size(); }
    // Runs the handlers now, as a click would (only when interactable).
    void click();

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 1;
};

}  // namespace eng::ui
