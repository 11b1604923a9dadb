#pragma once
#include "engine/scene/node.h"

namespace engine {

// Root of a screen. Anchored at its bottom-left corner, content size = visible size.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    [[nodiscard]] const char* typeName() const override { return "Scene"; }

protected:
    Scene() = default;
};

}  // namespace engine
