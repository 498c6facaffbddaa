// Vectors, quaternions and matrices for a left-handed, Y-up, Z-forward world.
// Angles are degrees at the API; euler angles apply Z, then X, then Y.
#pragma once

#include <algorithm>
#include <cmath>

namespace eng {

// Single-precision pi; the two factors below derive from it, so degrees and radians convert
// consistently in both directions.
constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;
constexpr float kEpsilon = 1e-6f;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Compares components exactly: values that differ by rounding are unequal, and a NaN component
    // makes a vector unequal even to itself.
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vec3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    // Index 0 gives x, 1 gives y and any other index gives z; there is no range check.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    // Skips the square root, so it is the cheaper way to compare lengths; compare it against a
    // squared limit.
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Zero stays zero: callers never get NaN from a degenerate vector.
    Vec3 normalized() const {
        float m = magnitude();
        // The cut-off is a length of 1e-5, so a tiny non-zero vector such as (1e-6, 0, 0) also
        // becomes zero.
        return m > 1e-5f ? *this / m : Vec3{};
    }
    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 down() { return {0, -1, 0}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 left() { return {-1, 0, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 back() { return {0, 0, -1}; }
    static constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Argument order sets the sign: cross(right, up) gives (0, 0, 1), which is forward, and
    // swapping the two gives back.
    static constexpr Vec3 cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }
    // A t outside [0, 1] extrapolates: from x = 0 to x = 10, t = 1.5 gives 15.
    static constexpr Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static Vec3 lerp(Vec3 a, Vec3 b, float t) { return lerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f)); }
    // Returns target itself once it is within maxDelta, so repeated calls land on it exactly
    // without overshooting: from x = 0 to 10 with maxDelta 3 they give 3, 6, 9, 10. A negative
    // maxDelta moves away from target.
    static Vec3 moveTowards(Vec3 cur, Vec3 target, float maxDelta) {
        Vec3 d = target - cur;
        float m = d.magnitude();
        // The second test prevents a division by zero when the points coincide and maxDelta is
        // negative.
        if (m <= maxDelta || m < 1e-9f) return target;
        return cur + d / m * maxDelta;
    }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Vec4&) const = default;
};

// Linear RGBA in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Scales alpha along with the colour channels. None of these operators clamp, so results can
    // leave [0, 1].
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color lerpUnclamped(Color a, Color b, float t) { return a + (b - a) * t; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    // "#RRGGBB" or "#RRGGBBAA"; anything else gives white.
    static Color fromHex(const char* hex);
};

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quat identity() { return {0, 0, 0, 1}; }
    // Compares components, not rotations: q and -q turn vectors the same way but are unequal here.
    constexpr bool operator==(const Quat&) const = default;

    // Hamilton product: a * b applies b first and then a, so swapping the operands generally gives
    // a different rotation.
    constexpr Quat operator*(Quat b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y,
                w * b.y - x * b.z + y * b.w + z * b.x,
                w * b.z + x * b.y - y * b.x + z * b.w,
                w * b.w - x * b.x - y * b.y - z * b.z};
    }
    // Rotates v with two cross products instead of building a matrix; the quaternion must have
    // unit length. For 90 degrees about Y, (0, 0.707, 0, 0.707), and v = forward: t is (1.414, 0,
    // 0), t * w adds (1, 0, 0) and the last term adds (0, 0, -1), which leaves (1, 0, 0), right.
    Vec3 operator*(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = Vec3::cross(u, v) * 2.0f;
        return v + t * w + Vec3::cross(u, t);
    }
    // Undoes the rotation only for a unit quaternion; inverse() also divides by the squared length
    // and so handles other lengths.
    constexpr Quat conjugate() const { return {-x, -y, -z, w}; }
    Quat inverse() const {
        float n = x * x + y * y + z * z + w * w;
        // A near-zero quaternion has no usable inverse, so identity stands in and the divisions
        // below stay finite.
        if (n < 1e-12f) return identity();
        return {-x / n, -y / n, -z / n, w / n};
    }
    Quat normalized() const {
        float n = std::sqrt(x * x + y * y + z * z + w * w);
        if (n < 1e-12f) return identity();
        return {x / n, y / n, z / n, w / n};
    }
    // For unit quaternions the absolute value is the cosine of half the angle between the two
    // rotations; the sign can flip because q and -q are the same rotation.
    static constexpr float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    static Quat angleAxis(float degrees, Vec3 axis);
    // Rotation by Z, then X, then Y (degrees).
    static Quat euler(float xDeg, float yDeg, float zDeg);
    static Quat euler(Vec3 e) { return euler(e.x, e.y, e.z); }
    // Euler angles of this rotation, each in [0, 360).
    Vec3 eulerAngles() const;
    // A rotation whose forward is `forward` and whose up is as close to `up` as possible.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
    static Quat fromToRotation(Vec3 from, Vec3 to);
    static Quat slerp(Quat a, Quat b, float t);
    static float angle(Quat a, Quat b);
};

// Column-major 4x4 matrix (m[col*4 + row]) acting on column vectors.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Mat4 identity() { return {}; }
    // Row comes first here although storage is by column: at(0, 3), the x translation of an affine
    // matrix, is m[12].
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    Mat4 operator*(const Mat4& b) const;
    Vec3 multiplyPoint(Vec3 p) const;   // with perspective divide
    Vec3 multiplyPoint3x4(Vec3 p) const;
    Vec3 multiplyVector(Vec3 v) const;
    Vec4 operator*(Vec4 v) const;
    Mat4 inverse() const;
    Mat4 transposed() const;
    static Mat4 trs(Vec3 t, Quat r, Vec3 s);
    // Left-handed perspective mapping view-space +Z forward to clip depth [-1, 1].
    static Mat4 perspective(float fovYDeg, float aspect, float zNear, float zFar);
    static Mat4 ortho(float left, float right, float bottom, float top, float zNear, float zFar);
};

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Also works when a > b: inverseLerp(10, 0, 2) is -8 / -10 = 0.8. An empty range gives 0 instead
// of dividing by zero.
inline float inverseLerp(float a, float b, float v) { return a != b ? clamp01((v - a) / (b - a)) : 0.0f; }
// Wraps an angle in degrees into [0, 360).
inline float repeatAngle(float deg) {
    // fmod keeps the sign of its input, so -30 stays -30 here and the next step turns it into 330.
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative such as -1e-6 rounds to exactly 360 when 360 is added; this brings it back
    // to 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
// Shortest signed difference b - a in degrees, in (-180, 180].
inline float deltaAngle(float a, float b) {
    // From 350 to 10 the raw difference of -340 wraps to 20; from 10 to 350, 340 is over 180 and
    // becomes -20.
    float d = repeatAngle(b - a);
    return d > 180.0f ? d - 360.0f : d;
}
// The tolerance is a millionth of the larger magnitude, but at least 8e-6, so the fixed floor
// applies until a magnitude passes 8 and comparisons near zero still work.
inline bool approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}

}  // namespace eng
