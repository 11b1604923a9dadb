#pragma once
// Intrusive reference counting with an autorelease pool drained once per frame.
// Factories return autoreleased objects; addChild retains; fields of the game hold
// plain non-owning pointers.
#include <cstddef>
#include <new>
#include <vector>

namespace engine {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Deletes the object when the count reaches zero.
    void release();
    // Hands one reference to the current autorelease pool; returns this.
    Ref* autorelease();
    [[nodiscard]] unsigned referenceCount() const { return refs_; }

private:
    unsigned refs_ = 1;
};

class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* object);
    // Releases every object added since the last drain (objects autoreleased while
    // draining go into the next round).
    void drain();
    [[nodiscard]] std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// Typed helper: `return autoreleased(new Sprite(...))` style factories.
template <class T>
T* autoreleased(T* object)
{
    if (object) object->autorelease();
    return object;
}

// The factories' one body: a value-initialised T (every field without an initialiser
// starts at 0 or null, as long as T declares no constructor of its own), built by
// init() and handed to the autorelease pool; null, and nothing left behind, when the
// allocation or the build fails.
template <class T>
T* createInitialised()
{
    T* object = new (std::nothrow) T();
    if (!object) return nullptr;
    if (!object->init()) {
        object->release();
        return nullptr;
    }
    return autoreleased(object);
}

// Strong pointer for engine internals that must keep an object alive.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }  // NOLINT(google-explicit-constructor)
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }
    ~RefPtr() { if (p_) p_->release(); }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

private:
    T* p_ = nullptr;
};

}  // namespace engine
