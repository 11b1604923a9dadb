#include "engine/core/ref.h"

#include <cassert>

#include "engine/core/engine.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain()
{
    assert(refs_ > 0);
    ++refs_;
}

void Ref::release()
{
    assert(refs_ > 0);
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() { return Engine::current().pool; }

void AutoreleasePool::add(Ref* object)
{
    if (object) objects_.push_back(object);
}

void AutoreleasePool::drain()
{
    // Swap first: whatever is autoreleased by a destructor below waits for the next round.
    std::vector<Ref*> round;
    round.swap(objects_);
    for (Ref* object : round) object->release();
}

}  // namespace engine
