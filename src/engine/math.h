// Small value types: vectors, quaternions, colours and affine matrices.
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr float LengthSqr() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(LengthSqr()); }
    constexpr Vec2 xy() const { return {x, y}; }
    // Exact member-wise comparison; see Near for the tolerant one.
    constexpr bool operator==(const Vec3&) const = default;
};

// The engine's vector equality: squared distance below 1e-10.
inline bool Near(Vec3 a, Vec3 b) { return (a - b).LengthSqr() < 1e-10f; }
inline Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quat Identity() { return {}; }
    // Turn about the view axis; positive degrees turn counter-clockwise on screen.
    static Quat FromZ(float degrees) {
        float h = degrees * 3.14159265358979f / 360.0f;
        return {0, 0, std::sin(h), std::cos(h)};
    }
    Quat operator*(const Quat& b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y - x * b.z + y * b.w + z * b.x,
                w * b.z + x * b.y - y * b.x + z * b.w, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    Quat Conjugate() const { return {-x, -y, -z, w}; }
    Vec3 Rotate(Vec3 v) const {
        // v' = q v q*
        Vec3 u{x, y, z};
        auto cross = [](Vec3 a, Vec3 b) {
            return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
        };
        Vec3 t = cross(u, v) * 2.0f;
        return v + t * w + cross(u, t);
    }
    float AngleZ() const { return 2.0f * std::atan2(z, w) * 180.0f / 3.14159265358979f; }
    constexpr bool operator==(const Quat&) const = default;
};

inline float Dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
// Orientation equality with the engine's tolerance (about 0.16 degrees).
inline bool SameOrientation(const Quat& a, const Quat& b) { return std::fabs(Dot(a, b)) > 0.999999f; }
inline Quat Normalize(Quat q) {
    float n = std::sqrt(Dot(q, q));
    if (n <= 0) return Quat::Identity();
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}
// Spherical interpolation along the shorter arc; t is clamped to [0, 1].
inline Quat Slerp(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float d = Dot(a, b);
    if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    if (d > 0.9995f) {
        return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t});
    }
    float th = std::acos(d), s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

// Affine 3D transform stored as a 3x3 linear part plus translation.
struct Mat {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 t{};

    static Mat TRS(Vec3 pos, Quat rot, Vec3 scale) {
        Mat r;
        Vec3 cx = rot.Rotate({scale.x, 0, 0}), cy = rot.Rotate({0, scale.y, 0}), cz = rot.Rotate({0, 0, scale.z});
        r.m[0][0] = cx.x; r.m[1][0] = cx.y; r.m[2][0] = cx.z;
        r.m[0][1] = cy.x; r.m[1][1] = cy.y; r.m[2][1] = cy.z;
        r.m[0][2] = cz.x; r.m[1][2] = cz.y; r.m[2][2] = cz.z;
        r.t = pos;
        return r;
    }
    Vec3 Point(Vec3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + t.x,
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + t.y,
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + t.z};
    }
    Vec3 Vector(Vec3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z, m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z,
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z};
    }
    Mat operator*(const Mat& b) const {
        Mat r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * b.m[0][j] + m[i][1] * b.m[1][j] + m[i][2] * b.m[2][j];
        r.t = Point(b.t);
        return r;
    }
    // Inverse; a degenerate matrix (a zero scale) yields a matrix that maps everything far away.
    Mat Inverse() const {
        Mat r;
        const auto& a = m;
        float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                    a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
        if (std::fabs(det) < 1e-20f) {
            r.m[0][0] = r.m[1][1] = r.m[2][2] = 0;
            r.t = {1e30f, 1e30f, 1e30f};
            return r;
        }
        float id = 1.0f / det;
        r.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * id;
        r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * id;
        r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * id;
        r.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * id;
        r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * id;
        r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * id;
        r.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * id;
        r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * id;
        r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * id;
        Vec3 nt = r.Vector(t);
        r.t = -nt;
        return r;
    }
};

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// The eased approach the game moves by: each step a value closes the fraction f of the remaining
// way to its target, and the step with f = 1 lands exactly on it.
inline float Approach(float value, float target, float f) { return f >= 1 ? target : value + (target - value) * f; }
// The same for x and y; z is left alone.
inline Vec3 ApproachXY(Vec3 value, Vec3 target, float f) {
    return {Approach(value.x, target.x, f), Approach(value.y, target.y, f), value.z};
}
// The fraction of a `duration`-second approach after `elapsed` seconds.
inline float EaseFraction(float elapsed, float duration) {
    return duration > 0 ? std::min(1.0f, elapsed / duration) : 1.0f;
}

// The clock of an eased approach over `duration` seconds, one step a frame: each step adds the
// frame's time and gives the fraction to close (for Approach); the step in which the elapsed time
// reaches the duration gives 1 and is the last, so the value ends exactly on its target.
//
//     for (engine::Easing ease(1.5f); !ease.done();) {
//         const float f = ease.Step(world().time().deltaTime);
//         y = engine::Approach(y, target, f);
//         co_await engine::NextFrame();
//     }
class Easing {
public:
    explicit Easing(float duration) : duration_(duration) {}
    float Step(float frameSeconds) {
        elapsed_ += frameSeconds;
        return EaseFraction(elapsed_, duration_);
    }
    bool done() const { return elapsed_ >= duration_; }

private:
    float duration_;
    float elapsed_ = 0;
};

}  // namespace engine
