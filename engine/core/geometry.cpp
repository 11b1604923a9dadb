/*
 * Holds the geometry that takes more than a one-line formula: undoing a transform, bounding a
 * transformed rectangle and centring scaled content in a box, with no state kept between calls.
 */
#include "engine/core/geometry.h"

#include <algorithm>

namespace engine {

AffineTransform AffineTransform::inverse() const
{
    const float det = determinant();
    const float inv = 1.0f / det;
    AffineTransform r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // The inverted linear part applied to the negated translation: with a = d = 2 and tx = 6 this
    // gives -3, so 1 maps to 8 and back to 1.
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

Rect boundsOf(const Vec2 (&corners)[4])
{
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec2& q : corners) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect AffineTransform::applyToRect(const Rect& r) const
{
    // All four corners are mapped because a rotation can make any of them the extreme one.
    const Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.maxX(), r.maxY()}),
                       apply({r.minX(), r.maxY()})};
    return boundsOf(p);
}

Rect fitInside(const Size& content, const Size& box)
{
    if (content.width <= 0 || content.height <= 0 || box.width <= 0 || box.height <= 0) return {0, 0, box.width, box.height};
    // The smaller ratio keeps both sides inside: 100 x 50 in 200 x 200 scales by 2, giving 200 x
    // 100 at (0, 50).
    const float scale = std::min(box.width / content.width, box.height / content.height);
    const float w = content.width * scale, h = content.height * scale;
    return {(box.width - w) * 0.5f, (box.height - h) * 0.5f, w, h};
}

}  // namespace engine
