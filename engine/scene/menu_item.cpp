/*
 * An image button that draws one of two sprites it retains without adding them as children. draw()
 * hands the item's own world transform to the picture that fits the pressed state, and the
 * destructor releases both. selected() and unselected() only flip that state and ask for a redraw;
 * the callback runs from activate() alone.
 */
#include "engine/scene/menu_item.h"

#include "engine/core/engine.h"
#include "engine/scene/sprite.h"

namespace engine {

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     MenuCallback callback)
{
    auto* item = new MenuItemImage();
    if (!item->init()) {
        delete item;
        return nullptr;
    }
    item->callback_ = std::move(callback);
    item->setNormalImage(normalFile);
    if (!selectedFile.empty()) {
        item->selected_ = Sprite::create(selectedFile);
        item->selected_->retain();
    }
    return autoreleased(item);
}

MenuItemImage::~MenuItemImage()
{
    if (normal_) normal_->release();
    if (selected_) selected_->release();
}

void MenuItemImage::setNormalImage(Sprite* sprite)
{
    if (sprite == normal_) return;
    if (sprite) {
        // Retained before the old picture is released below. It takes over the item's opacity
        // here, because setOpacity() reaches only the pictures held when it is called.
        sprite->retain();
        sprite->setOpacity(opacity());
        setContentSize(sprite->contentSize());
    }
    if (normal_) normal_->release();
    normal_ = sprite;
    requestRedraw();
}

void MenuItemImage::setNormalImage(const std::string& file) { setNormalImage(Sprite::create(file)); }

void MenuItemImage::selected()
{
    selectedState_ = true;
    requestRedraw();
}

void MenuItemImage::unselected()
{
    selectedState_ = false;
    requestRedraw();
}

void MenuItemImage::activate()
{
    if (!enabled_ || !callback_) return;
    MenuCallback callback = callback_;  // the callback may replace this item's callback
    callback(this);
}

void MenuItemImage::setOpacity(std::uint8_t opacity)
{
    Node::setOpacity(opacity);
    if (normal_) normal_->setOpacity(opacity);
    if (selected_) selected_->setOpacity(opacity);
}

void MenuItemImage::draw(Renderer& renderer, const AffineTransform& toWorld)
{
    // Without a selected picture, a pressed item keeps showing its normal one.
    Sprite* picture = (selectedState_ && selected_) ? selected_ : normal_;
    if (picture) picture->draw(renderer, toWorld);
}

std::string MenuItemImage::textureName() const { return normal_ ? normal_->textureName() : std::string(); }

}  // namespace engine
