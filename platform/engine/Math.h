#pragma once

// Space conventions: left-handed, +y up, +z forward, +x right, metres, degrees.
// Euler angles (x pitch, y yaw, z roll) apply z first, then x, then y.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tv {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};

namespace math {

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

Quat identity();
Quat euler(float x, float y, float z);
inline Quat euler(const Vec3& e) { return euler(e.x, e.y, e.z); }
// Euler angles of q, each in 0..360.
Vec3 eulerAngles(const Quat& q);
Quat angleAxis(float degrees, const Vec3& axis);
// The rotation whose forward is `forward` and whose up is as close to `up` as it can be.
Quat lookRotation(const Vec3& forward, const Vec3& up = kUp);
Quat fromToRotation(const Vec3& from, const Vec3& to);
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);
Quat slerp(const Quat& a, const Quat& b, float t);  // t clamped to 0..1
float angle(const Quat& a, const Quat& b);            // degrees
float angle(const Vec3& a, const Vec3& b);            // degrees, 0..180
float signedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistance);
float moveTowards(float current, float target, float maxDelta);
float lerp(float a, float b, float t);  // t clamped
Vec3 lerp(const Vec3& a, const Vec3& b, float t);
float clamp01(float v);
float inverseLerp(float a, float b, float v);
// Maps an angle read in 0..360 to -180..180.
float signedDegrees(float degrees);
float deltaAngle(float current, float target);
float repeat(float t, float length);
Vec3 projectOnPlane(const Vec3& v, const Vec3& normal);
Vec3 normalizeSafe(const Vec3& v);  // zero stays zero
float magnitude(const Vec3& v);
float sqrMagnitude(const Vec3& v);
Vec3 clampMagnitude(const Vec3& v, float maxLength);
Mat4 trs(const Vec3& position, const Quat& rotation, const Vec3& scale);
// Equal to the bit, so -0 and 0 differ and a NaN equals itself: for caches that must give
// exactly what working it out again would.
bool sameBits(const Vec3& a, const Vec3& b);

}  // namespace math
}  // namespace tv
