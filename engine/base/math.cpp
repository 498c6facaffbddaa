/*
 * Implements hex colour parsing, quaternion rotations and 4x4 matrices. Rotations are unit
 * quaternions made from half angles, and trs turns one into a matrix together with a translation
 * and a scale. Matrices act on column vectors, so in a product the right-hand factor applies
 * first. Degenerate input, such as a zero axis or a singular matrix, gets a fixed fallback so that
 * no division by zero spreads through later results.
 */
#include "engine/base/math.h"

#include <cstring>
#include <cstdlib>

namespace eng {

Color Color::fromHex(const char* hex) {
    if (!hex) return white();
    if (*hex == '#') ++hex;
    size_t n = std::strlen(hex);
    if (n != 6 && n != 8) return white();
    // Alpha starts at 255, so six digits give an opaque colour: FF8000 reads as 255, 128, 0, 255
    // and returns about (1, 0.502, 0, 1).
    unsigned v[4] = {255, 255, 255, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        char buf[3] = {hex[i * 2], hex[i * 2 + 1], 0};
        char* end = nullptr;
        v[i] = static_cast<unsigned>(std::strtoul(buf, &end, 16));
        // Parsing must use up both characters; a pair such as 1G stops early and the whole colour
        // falls back to white.
        if (end != buf + 2) return white();
    }
    return {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
}

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    Vec3 a = axis.normalized();
    if (a.sqrMagnitude() == 0) return identity();
    // A quaternion stores half the turn: 90 degrees about Y gives (0, 0.707, 0, 0.707).
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
    // Applied Z first, then X, then Y: q = qy * qx * qz.
    float hx = xDeg * kDeg2Rad * 0.5f, hy = yDeg * kDeg2Rad * 0.5f, hz = zDeg * kDeg2Rad * 0.5f;
    Quat qx{std::sin(hx), 0, 0, std::cos(hx)};
    Quat qy{0, std::sin(hy), 0, std::cos(hy)};
    Quat qz{0, 0, std::sin(hz), std::cos(hz)};
    return qy * qx * qz;
}

// Undoes euler() by reading the angles from the entries of the rotation matrix that the quaternion
// stands for. Several angle triples can describe one rotation, so the result may differ from the
// numbers first passed in.
Vec3 Quat::eulerAngles() const {
    // Rotation matrix of R = Ry * Rx * Rz; m12 = -sin(x).
    Quat q = normalized();
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    float m12 = 2.0f * (yz - wx);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    float sx = std::clamp(-m12, -1.0f, 1.0f);
    float ex, ey, ez;
    // The limit is about 89.74 degrees of X. Beyond it cos(x) is so small that the atan2 arguments
    // below would be mostly rounding noise.
    if (std::fabs(sx) < 0.99999f) {
        ex = std::asin(sx);
        float m02 = 2.0f * (xz + wy), m22 = 1.0f - 2.0f * (xx + yy);
        float m10 = 2.0f * (xy + wz), m11 = 1.0f - 2.0f * (xx + zz);
        // m02 and m22 are sin(y) and cos(y), both times cos(x), which is positive here and cancels
        // in atan2. The same holds for m10 and m11 with z.
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock: fold the Z turn into Y.
        ex = sx > 0 ? kPi / 2 : -kPi / 2;
        // With X at 90 only the difference y - z can be recovered, so (90, 50, 20) comes back as
        // (90, 30, 0). At -90 it is the sum.
        float m20 = 2.0f * (xz - wy), m00 = 1.0f - 2.0f * (yy + zz);
        ey = std::atan2(-m20, m00);
        ez = 0;
    }
    return {repeatAngle(ex * kRad2Deg), repeatAngle(ey * kRad2Deg), repeatAngle(ez * kRad2Deg)};
}

// Builds the rotation that takes +Z to forward and keeps +Y as near to up as it can. up is only a
// hint and need not be perpendicular to forward.
Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f.sqrMagnitude() == 0) return identity();
    Vec3 r = Vec3::cross(up, f).normalized();
    if (r.sqrMagnitude() == 0) {
        // forward parallel to up: pick any perpendicular right.
        r = Vec3::cross(std::fabs(f.y) < 0.9f ? Vec3::up() : Vec3::right(), f).normalized();
    }
    // f and r are perpendicular unit vectors, so this is already of unit length.
    Vec3 u = Vec3::cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float tr = m00 + m11 + m22;
    Quat q;
    // The four branches solve for the largest quaternion component first, because the others are
    // divided by it. Facing backwards with up on +Y gives a diagonal of -1, 1, -1 and a trace of
    // -1, so the m11 branch runs with s = 4 and yields y = 1, w = 0.
    if (tr > 0) {
        // The trace plus 1 equals 4w², so s is 4w, and the differences of mirrored entries divided
        // by s give x, y and z.
        float s = std::sqrt(tr + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.normalized(), b = to.normalized();
    if (a.sqrMagnitude() == 0 || b.sqrMagnitude() == 0) return identity();
    float d = Vec3::dot(a, b);
    if (d > 0.999999f) return identity();
    // Opposite vectors have a zero cross product and so no axis of their own. Any perpendicular
    // axis serves for the half turn; the second choice covers vectors along X, where the first
    // vanishes.
    if (d < -0.999999f) {
        Vec3 axis = Vec3::cross(Vec3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vec3::cross(Vec3::up(), a);
        return angleAxis(180.0f, axis);
    }
    Vec3 c = Vec3::cross(a, b);
    // The cross product has length sin(angle) and w is 1 + cos(angle), whose ratio is the tangent
    // of half the angle. Normalising is then enough: X to Y gives (0, 0, 1, 1), a 90 degree turn
    // about Z.
    return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quat Quat::slerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    float d = dot(a, b);
    // q and -q are the same rotation, so flipping one makes the blend take the shorter way round.
    if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    // For nearly equal rotations, under about 3.6 degrees apart, sin(th) is too close to zero to
    // divide by, so a straight blend is normalised instead.
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
            .normalized();
    }
    float th = std::acos(d), s = std::sin(th);
    // The weights follow the arc at constant speed: t = 0 gives 1 and 0, and t = 1 gives 0 and 1.
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quat::angle(Quat a, Quat b) {
    // The absolute value treats q and -q as equal, and the cap keeps rounding from taking acos out
    // of its range.
    float d = std::min(std::fabs(dot(a.normalized(), b.normalized())), 1.0f);
    // acos is very sensitive near 1, so differences under about 0.16 degrees are reported as
    // exactly zero.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Mat4 Mat4::operator*(const Mat4& b) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int rr = 0; rr < 4; ++rr) {
            float s = 0;
            // Row of this matrix times column of b, so the product transforms a vector by b first.
            for (int k = 0; k < 4; ++k) s += at(rr, k) * b.at(k, c);
            r.at(rr, c) = s;
        }
    return r;
}

Vec4 Mat4::operator*(Vec4 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
            at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
}

Vec3 Mat4::multiplyPoint(Vec3 p) const {
    Vec4 r = *this * Vec4{p.x, p.y, p.z, 1};
    // Divides by w so that projection matrices work. A w close to zero is replaced by a tiny
    // positive number to avoid dividing by zero.
    float w = std::fabs(r.w) > 1e-12f ? r.w : 1e-12f;
    return {r.x / w, r.y / w, r.z / w};
}

// Leaves out the divide by w, so it suits matrices whose bottom row is 0, 0, 0, 1, such as those
// from trs; use multiplyPoint for projections.
Vec3 Mat4::multiplyPoint3x4(Vec3 p) const {
    Vec4 r = *this * Vec4{p.x, p.y, p.z, 1};
    return {r.x, r.y, r.z};
}

Vec3 Mat4::multiplyVector(Vec3 v) const {
    // A w of 0 cancels the translation column, so directions are rotated and scaled but not moved.
    Vec4 r = *this * Vec4{v.x, v.y, v.z, 0};
    return {r.x, r.y, r.z};
}

Mat4 Mat4::transposed() const {
    Mat4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.at(i, j) = at(j, i);
    return r;
}

// Computes the adjugate and divides it by the determinant, which works for any invertible matrix,
// projections included. The formula holds for row or column storage alike, since the inverse of a
// transpose is the transpose of the inverse.
Mat4 Mat4::inverse() const {
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands the determinant along the first four stored elements, reusing cofactors computed
    // above.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // A matrix this close to singular yields a newly constructed Mat4. The limit is absolute: a
    // uniform scale of 1e-7 has a determinant of 1e-21 and takes this path.
    if (std::fabs(det) < 1e-20f) return r;
    float id = 1.0f / det;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * id;
    return r;
}

Mat4 Mat4::trs(Vec3 t, Quat q, Vec3 s) {
    // The terms below describe a pure rotation only for a unit quaternion; any other length would
    // add scale.
    Quat n = q.normalized();
    float xx = n.x * n.x, yy = n.y * n.y, zz = n.z * n.z;
    float xy = n.x * n.y, xz = n.x * n.z, yz = n.y * n.z;
    float wx = n.w * n.x, wy = n.w * n.y, wz = n.w * n.z;
    Mat4 r;
    // Each column of the rotation is multiplied by one scale component, so a point is scaled
    // first, then rotated, then moved.
    r.at(0, 0) = (1 - 2 * (yy + zz)) * s.x; r.at(0, 1) = 2 * (xy - wz) * s.y;       r.at(0, 2) = 2 * (xz + wy) * s.z;
    r.at(1, 0) = 2 * (xy + wz) * s.x;       r.at(1, 1) = (1 - 2 * (xx + zz)) * s.y; r.at(1, 2) = 2 * (yz - wx) * s.z;
    r.at(2, 0) = 2 * (xz - wy) * s.x;       r.at(2, 1) = 2 * (yz + wx) * s.y;       r.at(2, 2) = (1 - 2 * (xx + yy)) * s.z;
    r.at(0, 3) = t.x; r.at(1, 3) = t.y; r.at(2, 3) = t.z;
    return r;
}

Mat4 Mat4::perspective(float fovYDeg, float aspect, float n, float f) {
    float t = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
    Mat4 r;
    // Cleared explicitly because the last diagonal element must be 0 for w to be exactly the view
    // depth.
    for (float& v : r.m) v = 0;
    r.at(0, 0) = t / aspect;
    r.at(1, 1) = t;
    // Together with the next two entries this maps depth n to -1 and f to 1 after the divide by w,
    // with +Z forward. n and f must differ.
    r.at(2, 2) = (f + n) / (f - n);
    r.at(2, 3) = -2.0f * f * n / (f - n);
    r.at(3, 2) = 1.0f;
    return r;
}

Mat4 Mat4::ortho(float l, float r_, float b, float t, float n, float f) {
    Mat4 r;
    // Maps the range l to r_ onto -1 to 1: with 0 and 800 the scale is 0.0025 and the offset -1,
    // so 400 lands on 0. Y and depth work alike, and the two bounds of a range must differ.
    r.at(0, 0) = 2.0f / (r_ - l);
    r.at(1, 1) = 2.0f / (t - b);
    r.at(2, 2) = 2.0f / (f - n);
    r.at(0, 3) = -(r_ + l) / (r_ - l);
    r.at(1, 3) = -(t + b) / (t - b);
    r.at(2, 3) = -(f + n) / (f - n);
    return r;
}

}  // namespace eng
