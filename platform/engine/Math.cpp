/*
 * Rotation, vector and angle helpers over glm that work in degrees, with fallbacks for vectors too
 * short or too parallel to give a direction. The functions that build rotations from directions
 * pass them through normalizeSafe and test for its zero result before going on. Wrapping of angles
 * rests on wrap360 and repeat, which both lift negative input into the positive range.
 */
#include "platform/engine/Math.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>

namespace tv::math {

namespace {
constexpr float kEpsilon = 1e-6f;

// fmod keeps the sign of its input, so negatives are raised by one turn: -30 becomes 330.
float wrap360(float deg) {
  float d = std::fmod(deg, 360.0f);
  if (d < 0) d += 360.0f;
  // fmod can hand back 360 for tiny negatives; keep the range half-open.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}
}  // namespace

Quat identity() { return Quat(1, 0, 0, 0); }

Quat euler(float x, float y, float z) {
  const Quat qx = glm::angleAxis(x * kDeg2Rad, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(y * kDeg2Rad, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(z * kDeg2Rad, Vec3(0, 0, 1));
  return qy * qx * qz;
}

Vec3 eulerAngles(const Quat& qIn) {
  const Quat q = glm::normalize(qIn);
  const glm::mat3 m = glm::mat3_cast(q);
  // R = Ry * Rx * Rz; m[col][row].
  const float sinX = -m[2][1];
  float x, y, z;
  // Within about 0.26 degrees of x = 90 or -90, yaw and roll turn about nearly the same axis and
  // the atan2 terms below lose their precision.
  if (std::abs(sinX) < 0.99999f) {
    x = std::asin(std::clamp(sinX, -1.0f, 1.0f));
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the roll into the yaw.
    x = sinX > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {wrap360(x * kRad2Deg), wrap360(y * kRad2Deg), wrap360(z * kRad2Deg)};
}

Quat angleAxis(float degrees, const Vec3& axis) {
  return glm::angleAxis(degrees * kDeg2Rad, normalizeSafe(axis));
}

Quat lookRotation(const Vec3& forwardIn, const Vec3& upIn) {
  const Vec3 forward = normalizeSafe(forwardIn);
  if (sqrMagnitude(forward) < kEpsilon) return identity();
  Vec3 right = glm::cross(upIn, forward);
  if (sqrMagnitude(right) < kEpsilon) {
    // Up parallel to forward: pick any perpendicular.
    right = glm::cross(std::abs(forward.y) < 0.9f ? kUp : kForward, forward);
  }
  right = glm::normalize(right);
  // Worked out again from the other two, so the three columns stay perpendicular even when upIn
  // leans towards forward.
  const Vec3 up = glm::cross(forward, right);
  glm::mat3 m(right, up, forward);
  return glm::normalize(glm::quat_cast(m));
}

Quat fromToRotation(const Vec3& fromIn, const Vec3& toIn) {
  const Vec3 from = normalizeSafe(fromIn), to = normalizeSafe(toIn);
  if (sqrMagnitude(from) < kEpsilon || sqrMagnitude(to) < kEpsilon) return identity();
  const float d = glm::dot(from, to);
  if (d > 1.0f - kEpsilon) return identity();
  // Opposite directions have a cross product near zero and no single axis between them, so a
  // perpendicular one is picked for the half turn.
  if (d < -1.0f + kEpsilon) {
    Vec3 axis = glm::cross(kRight, from);
    if (sqrMagnitude(axis) < kEpsilon) axis = glm::cross(kUp, from);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  const Vec3 axis = glm::cross(from, to);
  // 1 + cos and the cross product's sin stand in the same ratio as cos and sin of the half angle,
  // so normalizing is enough. At 90 degrees w and the axis both have length 1, which is a half
  // angle of 45.
  return glm::normalize(Quat(1.0f + d, axis.x, axis.y, axis.z));
}

float angle(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, so abs measures the shorter way round. The cap keeps rounding
  // from handing acos a value above 1, which would give NaN.
  const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return d > 1.0f - kEpsilon ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  const float total = angle(from, to);
  if (total < kEpsilon) return to;
  // A gap of 90 degrees with a limit of 30 gives t = 1/3; a limit larger than the gap stops at the
  // target.
  return slerp(from, to, std::min(1.0f, maxDegrees / total));
}

Quat slerp(const Quat& a, const Quat& b, float t) {
  return glm::normalize(glm::slerp(a, b, clamp01(t)));
}

float angle(const Vec3& a, const Vec3& b) {
  const float denom = std::sqrt(sqrMagnitude(a) * sqrMagnitude(b));
  if (denom < 1e-15f) return 0;
  return std::acos(std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

float signedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
  const float unsignedAngle = angle(from, to);
  // The sign follows the cross product along axis: from kForward to kRight about kUp gives +90.
  const float s = glm::dot(axis, glm::cross(from, to));
  return s < 0 ? -unsignedAngle : unsignedAngle;
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
  const Vec3 d = target - current;
  const float dist = magnitude(d);
  if (dist <= maxDistance || dist < kEpsilon) return target;
  return current + d / dist * maxDistance;
}

float moveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float inverseLerp(float a, float b, float v) {
  return a == b ? 0.0f : clamp01((v - a) / (b - a));
}

// 270 becomes wrap360(450) - 180 = -90, and 180 itself comes out as -180.
float signedDegrees(float degrees) { return wrap360(degrees + 180.0f) - 180.0f; }

float repeat(float t, float length) {
  // floor rounds down, so negatives wrap upwards: repeat(-30, 360) is 330. The clamp absorbs
  // rounding at the ends.
  return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float deltaAngle(float current, float target) {
  // From 350 to 10, the raw -340 repeats to 20; from 10 to 350, 340 is turned into -20.
  float d = repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

Vec3 projectOnPlane(const Vec3& v, const Vec3& normal) {
  const float n2 = sqrMagnitude(normal);
  if (n2 < kEpsilon) return v;
  // Dividing by the squared length means the normal need not have length 1.
  return v - normal * (glm::dot(v, normal) / n2);
}

Vec3 normalizeSafe(const Vec3& v) {
  const float m = magnitude(v);
  return m > 1e-5f ? v / m : Vec3(0);
}

float magnitude(const Vec3& v) { return std::sqrt(glm::dot(v, v)); }
float sqrMagnitude(const Vec3& v) { return glm::dot(v, v); }

Vec3 clampMagnitude(const Vec3& v, float maxLength) {
  const float m = magnitude(v);
  return m > maxLength && m > 0 ? v * (maxLength / m) : v;
}

Mat4 trs(const Vec3& position, const Quat& rotation, const Vec3& scale) {
  // Scaling the columns applies the scale before the rotation, along the object's own axes.
  Mat4 m = glm::mat4_cast(rotation);
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = Vec4(position, 1.0f);
  return m;
}

bool sameBits(const Vec3& a, const Vec3& b) {
  using Bits = std::array<uint32_t, 3>;
  return std::bit_cast<Bits>(a) == std::bit_cast<Bits>(b);
}

}  // namespace tv::math
