#include "engine/scene/scene.h"

#include "engine/core/context.h"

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
    setContentSize(context().visibleSize());
    return true;
}

}  // namespace engine
