/*
 * Sizes a layer from the engine's visible size once, when init() runs.
 */
#include "engine/scene/layer.h"

#include "engine/core/engine.h"

namespace engine {

Layer* Layer::create() { return createInitialised<Layer>(); }

bool Layer::init()
{
    setAnchorPoint({0, 0});
    setContentSize(Engine::current().visibleSize());
    return true;
}

}  // namespace engine
