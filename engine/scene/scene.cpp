#include "engine/scene/scene.h"

#include "engine/core/engine.h"
#include "engine/scene/layer.h"

namespace engine {

Scene* Scene::create()
{
    Scene* scene = new Scene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    return autoreleased(scene);
}

bool Scene::init()
{
    setAnchorPoint({0, 0});
    setContentSize(Engine::current().visibleSize());
    return true;
}

std::string Scene::screenName() const
{
    for (const Node* child : children())
        if (const auto* layer = dynamic_cast<const Layer*>(child)) return layer->screenName();
    return {};
}

}  // namespace engine
