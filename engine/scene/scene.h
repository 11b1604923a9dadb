#pragma once
#include <string>

#include "engine/scene/node.h"

namespace engine {

class Layer;

// Root of a screen. Anchored at its bottom-left corner, content size = visible size.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    [[nodiscard]] const char* typeName() const override { return "Scene"; }
    // Which screen a scene shows, decided here only: the scene it shows (a transition:
    // its incoming scene), that scene's first layer child, and that layer's name ("" and
    // null without one).
    [[nodiscard]] virtual const Scene* shownScene() const { return this; }
    [[nodiscard]] const Layer* screenLayer() const;
    [[nodiscard]] std::string screenName() const;

protected:
    template <class T>
    friend T* createInitialised();  // the one factory body (core/ref.h)
    Scene() = default;
};

}  // namespace engine
