#pragma once
// Vectors of the engine: GLM types in a left-handed, y-up frame (x right, z forward).
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Vector3Int = glm::ivec3;

namespace Vectors {
inline constexpr Vector3 zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 back{0.0f, 0.0f, -1.0f};
}  // namespace Vectors

// Unit vector along v; the zero vector stays zero (never NaN).
Vector2 Normalized(Vector2 v);
Vector3 Normalized(Vector3 v);
float Magnitude(Vector3 v);
float Distance(Vector3 a, Vector3 b);
float Distance(Vector2 a, Vector2 b);
Vector3 Lerp(Vector3 a, Vector3 b, float t);  // t clamped to [0, 1]
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
Vector2 Lerp(Vector2 a, Vector2 b, float t);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
Vector3 ClampMagnitude(Vector3 v, float maxLength);
Vector2 ClampMagnitude(Vector2 v, float maxLength);
// Unsigned angle in degrees between two directions; 0 when either is zero.
float Angle(Vector3 from, Vector3 to);
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
Vector3 Project(Vector3 v, Vector3 onNormal);
Vector3 Reflect(Vector3 direction, Vector3 normal);
Vector3 Scale(Vector3 a, Vector3 b);

}  // namespace engine
