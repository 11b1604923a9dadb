#pragma once
#include <functional>
#include <string>

#include "engine/scene/node.h"

namespace engine {

class Sprite;

using MenuCallback = std::function<void(Ref* sender)>;

// Image button: a normal and a selected picture, a callback and an enabled state.
// Content size is the normal picture's. Activated by its Menu on touch end inside the
// item that was selected at touch begin.
class MenuItemImage : public Node {
public:
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 MenuCallback callback);

    // A new normal picture at run time (the old sprite is released).
    void setNormalImage(Sprite* sprite);
    void setNormalImage(const std::string& file);
    [[nodiscard]] Sprite* normalImage() const { return normal_; }
    [[nodiscard]] Sprite* selectedImage() const { return selected_; }

    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    [[nodiscard]] bool isSelected() const { return selectedState_; }
    virtual void selected();
    virtual void unselected();
    // Calls the callback with this item as sender.
    virtual void activate();

    void setOpacity(std::uint8_t opacity) override;  // the pictures follow the item
    void draw(Renderer& renderer, const AffineTransform& toWorld) override;
    [[nodiscard]] const char* typeName() const override { return "MenuItem"; }
    [[nodiscard]] std::string textureName() const override;  // the normal picture's

protected:
    MenuItemImage() = default;
    ~MenuItemImage() override;

private:
    Sprite* normal_ = nullptr;    // owned as a retained child-less reference
    Sprite* selected_ = nullptr;
    MenuCallback callback_;
    bool enabled_ = true;
    bool selectedState_ = false;
};

}  // namespace engine
