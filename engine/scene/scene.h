#pragma once
#include <string>

#include "engine/scene/node.h"

namespace engine {

// Root of a screen. Anchored at its bottom-left corner, content size = visible size.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    [[nodiscard]] const char* typeName() const override { return "Scene"; }
    // The screen it shows: its first layer child's name (a transition: its incoming
    // scene's); "" without one.
    [[nodiscard]] virtual std::string screenName() const;

protected:
    Scene() = default;
};

}  // namespace engine
