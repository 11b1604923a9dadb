#pragma once
#include <functional>
#include <string>

#include "engine/core/engine.h"  // GLContextAttrs
#include "engine/core/geometry.h"
#include "engine/core/ref.h"

namespace engine {

// The drawing surface: the window (desktop), the canvas (web), the GL surface (Android),
// or an offscreen target (headless). The platform decides what create() makes.
class GLView : public Ref {
public:
    using Factory = std::function<GLView*(const std::string& name)>;
    static void setFactory(Factory factory);
    // Through the platform's factory; autoreleased.
    static GLView* create(const std::string& name);

    // Process-wide context attributes, set by the application before the surface exists.
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs glContextAttrs();

    GLView(std::string name, const Size& visibleSize, const Vec2& visibleOrigin)
        : name_(std::move(name)), size_(visibleSize), origin_(visibleOrigin) {}
    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] const Size& visibleSize() const { return size_; }
    [[nodiscard]] const Vec2& visibleOrigin() const { return origin_; }
    void setVisibleSize(const Size& size) { size_ = size; }
    void setVisibleOrigin(const Vec2& origin) { origin_ = origin; }
    // Converts a top-left view point to bottom-left engine points (y' = height - y).
    [[nodiscard]] Vec2 toEngine(const Vec2& viewPoint) const { return {viewPoint.x, size_.height - viewPoint.y}; }

private:
    std::string name_;
    Size size_;
    Vec2 origin_;
};

}  // namespace engine
