#pragma once
#include <initializer_list>
#include <vector>

#include "engine/scene/node.h"

namespace engine {

class MenuItemImage;
class EventListenerTouchOneByOne;

// Holds menu items and claims a touch only when it lands on one of its enabled items
// (and the menu is visible, enabled and not at scale 0, nor any ancestor). Anchored at
// its bottom-left corner; position (0, 0) by default, so item positions are positions
// in the menu's parent.
class Menu : public Node {
public:
    static Menu* create(std::initializer_list<MenuItemImage*> items);
    static Menu* createWithItems(const std::vector<MenuItemImage*>& items);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }

    void onEnter() override;
    void onExit() override;
    [[nodiscard]] const char* typeName() const override { return "Menu"; }

protected:
    Menu() = default;
    ~Menu() override;

private:
    MenuItemImage* itemForTouch(const Vec2& worldPoint) const;
    void dropStaleSelection();
    bool enabled_ = true;
    MenuItemImage* selectedItem_ = nullptr;
    EventListenerTouchOneByOne* listener_ = nullptr;
};

}  // namespace engine
