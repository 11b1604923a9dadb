/*
 * Turns single touches into presses of the item children. A touch listener, made at the first
 * onEnter() and registered again at each later one, runs four callbacks that share selectedItem_,
 * the item now shown pressed: began picks it, moved shifts it to whatever item lies under the
 * finger, ended activates it, cancelled drops it. onExit() unregisters the listener and clears the
 * press, so a menu that enters again starts with nothing held.
 */
#include "engine/scene/menu.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/events.h"
#include "engine/scene/menu_item.h"

namespace engine {

Menu* Menu::create(std::initializer_list<MenuItemImage*> items) { return createWithItems(items); }

Menu* Menu::createWithItems(const std::vector<MenuItemImage*>& items)
{
    Menu* menu = new Menu();
    if (!menu->init()) {
        delete menu;
        return nullptr;
    }
    menu->setAnchorPoint({0, 0});
    menu->setContentSize(Engine::current().visibleSize());
    for (MenuItemImage* item : items)
        if (item) menu->addChild(item);
    return autoreleased(menu);
}

Menu::~Menu()
{
    // The menu holds its own reference, taken in onEnter(), so it unregisters the listener first
    // and then gives that reference up.
    if (listener_) {
        eventDispatcher()->removeEventListener(listener_);
        listener_->release();
    }
}

MenuItemImage* Menu::itemForTouch(const Vec2& worldPoint) const
{
    // Converted once into the menu's space, because each item's boundingBox() is in its parent's
    // coordinates.
    const Vec2 local = convertToNodeSpace(worldPoint);
    const std::vector<Node*>& kids = children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {  // front first
        auto* item = dynamic_cast<MenuItemImage*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->nodeToParentTransform().determinant() == 0.0f) continue;  // squashed to nothing
        if (item->boundingBox().containsPoint(local)) return item;
    }
    return nullptr;
}

void Menu::dropStaleSelection()
{
    // An item removed while pressed must not be touched again.
    if (!selectedItem_) return;
    const std::vector<Node*>& kids = children();
    // Only the pointer value is compared, as a removed item may already be freed.
    if (std::find(kids.begin(), kids.end(), selectedItem_) == kids.end()) selectedItem_ = nullptr;
}

void Menu::onEnter()
{
    Node::onEnter();
    if (!listener_) {
        listener_ = EventListenerTouchOneByOne::create();
        listener_->retain();
        listener_->setSwallowTouches(true);
        listener_->onTouchBegan = [this](Touch* touch, Event*) {
            dropStaleSelection();
            if (!enabled_) return false;
            for (const Node* n = this; n; n = n->parent())
                if (!n->isVisible()) return false;
            if (nodeToWorldTransform().determinant() == 0.0f) return false;  // a closed dialog
            MenuItemImage* item = itemForTouch(touch->location());
            if (!item) return false;
            if (selectedItem_) selectedItem_->unselected();  // a touch whose end never came
            selectedItem_ = item;
            item->selected();
            return true;
        };
        listener_->onTouchMoved = [this](Touch* touch, Event*) {
            dropStaleSelection();
            MenuItemImage* item = itemForTouch(touch->location());
            // Moving within one item changes nothing. Sliding off leaves null, and sliding onto
            // another item presses that one instead.
            if (item == selectedItem_) return;
            if (selectedItem_) selectedItem_->unselected();
            selectedItem_ = item;
            if (item) item->selected();
        };
        listener_->onTouchEnded = [this](Touch* touch, Event*) {
            RefPtr<Menu> keep(this);  // the item's callback may drop the menu
            dropStaleSelection();
            MenuItemImage* item = itemForTouch(touch->location());
            // Holds the item through unselected() and activate(), since its callback may remove it
            // from the menu. The field is cleared first, so code run from here finds no press left
            // over.
            RefPtr<MenuItemImage> selected(selectedItem_);
            selectedItem_ = nullptr;
            if (!selected) return;
            selected->unselected();
            // A release anywhere else only lifts the press.
            if (item == selected.get()) selected->activate();
        };
        listener_->onTouchCancelled = [this](Touch*, Event*) {
            dropStaleSelection();
            if (selectedItem_) selectedItem_->unselected();
            selectedItem_ = nullptr;
        };
    }
    eventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

void Menu::onExit()
{
    if (listener_) eventDispatcher()->removeEventListener(listener_);
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
    Node::onExit();
}

}  // namespace engine
