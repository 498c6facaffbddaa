// A drop-down: shows the chosen option's text; a click opens a list of every
// option over everything else (with a screen-wide catcher behind it that
// closes the list), and clicking an item chooses it and closes the list.
// Items are named "Item <index>: <text>" so tests and tools can find them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/control.h"
#include "engine/ui/sprite.h"

namespace eng::ui {

class Label;
class Picture;

struct ChoiceOption {
    std::string text;
    SpritePtr picture;
};

struct ChoiceListStyle {
    SpritePtr background;      // the list panel (sliced when it has borders)
    SpritePtr itemBackground;
    SpritePtr checkmark;
    Color backgroundColor{1, 1, 1, 1};
    Color itemColor{1, 1, 1, 1};
    Color itemSelectedColor{0.85f, 0.92f, 1.0f, 1};
    Color textColor{0.1f, 0.1f, 0.1f, 1};
    float itemHeight = 90;
    float padding = 8;
    int fontSize = 40;
    float maxListHeight = 900;
};

class ChoiceBox : public Control {
public:
    ~ChoiceBox() override;
    std::string typeName() const override { return "ChoiceBox"; }
    unsigned pointerMask() const override;
    void onPointerClick(PointerEvent& e) override;
    void onDisable() override;

    const std::vector<ChoiceOption>& options() const { return options_; }
    void setOptions(std::vector<ChoiceOption> options);
    void setOptions(const std::vector<std::string>& texts);
    void addOptions(const std::vector<std::string>& texts);
    void clearOptions();

    // The chosen option's index (-1 with no options).
    int value() const { return value_; }
    void setValue(int index);  // clamped; handlers run when it changes
    void setValueWithoutNotify(int index);

    void setCaptionLabel(Label* l);
    Label* captionLabel() const;
    void setCaptionPicture(Picture* p);
    ChoiceListStyle style;

    void show();
    void hide();
    bool expanded() const { return static_cast<bool>(list_); }
    GameObject* listObject() const { return list_.get(); }

    int addChangeHandler(std::function<void(int)> h);
    void removeChangeHandler(int id);

private:
    void set(int index, bool notify);
    void refreshShownValue();
    Ref<Label> caption_;
    Ref<Picture> captionPicture_;
    std::vector<ChoiceOption> options_;
    int value_ = -1;
    Ref<GameObject> list_, catcher_;
    std::vector<std::pair<int, std::function<void(int)>>> handlers_;
    int nextId_ = 1;
};

}  // namespace eng::ui
