/*
 * Sets up the root node of a screen at the visible size and finds the layer, and so the name, that
 * the screen shows.
 */
#include "engine/scene/scene.h"

#include "engine/core/engine.h"
#include "engine/scene/layer.h"

namespace engine {

Scene* Scene::create() { return createInitialised<Scene>(); }

bool Scene::init()
{
    setAnchorPoint({0, 0});
    setContentSize(Engine::current().visibleSize());
    return true;
}

const Layer* Scene::screenLayer() const
{
    // A virtual call: an override sends this lookup, and screenName() with it, elsewhere.
    const Scene* shown = shownScene();
    if (!shown) return nullptr;
    for (const Node* child : shown->children())
        if (const auto* layer = dynamic_cast<const Layer*>(child)) return layer;
    return nullptr;
}

std::string Scene::screenName() const
{
    const Layer* layer = screenLayer();
    return layer ? layer->screenName() : std::string();
}

}  // namespace engine
