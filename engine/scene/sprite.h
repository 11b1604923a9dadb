#pragma once
#include <string>

#include "engine/scene/node.h"

namespace engine {

class Texture;

// A picture from a file, through the texture cache. Placed by its centre by default.
class Sprite : public Node {
public:
    // A missing or broken file gives the placeholder picture (never null).
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* texture);

    // Swaps the picture and keeps the content size (the picture rectangle the sprite
    // was built with).
    void setTexture(Texture* texture);
    void setTexture(const std::string& file);
    [[nodiscard]] Texture* texture() const { return texture_.get(); }

    void draw(Renderer& renderer, const AffineTransform& toWorld) override;
    [[nodiscard]] const char* typeName() const override { return "Sprite"; }
    [[nodiscard]] std::string textureName() const override;

protected:
    Sprite() = default;
    bool initWithTexture(Texture* texture);

private:
    RefPtr<Texture> texture_;
};

}  // namespace engine
