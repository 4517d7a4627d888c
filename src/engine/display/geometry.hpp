#pragma once
#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

struct point {
    float x = 0, y = 0;
};

struct rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(float px, float py) const { return px >= x && py >= y && px < x + width && py < y + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    rect united(const rect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        float l = std::min(x, o.x), t = std::min(y, o.y);
        float r = std::max(x + width, o.x + o.width), b = std::max(y + height, o.y + o.height);
        return {l, t, r - l, b - t};
    }
};

// A 2-D affine transform: [a c tx; b d ty].
struct matrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    point apply(float x, float y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    // this * m: m is applied first.
    matrix operator*(const matrix& m) const {
        return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
                b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
    }
    // A transform that flattens the plane (a scale of 0) has no inverse: nothing maps back into it.
    bool invertible() const { return a * d - b * c != 0; }
    matrix inverted() const {
        float det = a * d - b * c;
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    rect transform_rect(const rect& r) const {
        point p[4] = {apply(r.x, r.y), apply(r.x + r.width, r.y), apply(r.x, r.y + r.height),
                      apply(r.x + r.width, r.y + r.height)};
        float l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (auto& q : p) {
            l = std::min(l, q.x);
            t = std::min(t, q.y);
            rr = std::max(rr, q.x);
            bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
};

// An angle held within one turn, in (-pi, pi].
inline float normalize_angle(double r) {
    constexpr double two_pi = 2 * std::numbers::pi;
    if (!std::isfinite(r)) return 0.0f;
    r = std::fmod(r, two_pi);
    if (r > std::numbers::pi) r -= two_pi;
    if (r <= -std::numbers::pi) r += two_pi;
    return static_cast<float>(r);
}

}  // namespace engine
