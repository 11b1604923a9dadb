#include "engine/scene/layer.h"

#include "engine/core/engine.h"

namespace engine {

Layer* Layer::create()
{
    Layer* layer = new Layer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    return autoreleased(layer);
}

bool Layer::init()
{
    setAnchorPoint({0, 0});
    setContentSize(Engine::current().visibleSize());
    return true;
}

}  // namespace engine
