#pragma once
// Small helpers the maker's games share, grouped as nested static classes: remapping, a segment
// intersection on the ground plane, random draws through the engine's seeded generator, plane
// distances and angle conversions, rotation about a pivot, a figure-eight path, type lookup by
// registered name, and debug drawing of circles, arrows and boxes. Angles are radians unless
// stated. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/type_registry.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace Orvane::Utility::GenericUtilities {

class OrvaneHelpers {
 public:
  class Math {
   public:
    // (value - originalMin) / (originalMax - originalMin) * (newMax - newMin) + newMin, not
    // clamped; an empty original range gives an infinite or not-a-number result.
    static float ReMap(float value, float originalMin, float originalMax, float newMin, float newMax);
  };

  class Physics {
   public:
    // Whether segment a1-a2 crosses segment b1-b2 in the ground (x, z) plane, end points
    // included. On a hit, hitPosition is the point on segment a (its y too); otherwise zero.
    static bool LineLineIntersection(engine::Vector3 a1, engine::Vector3 a2, engine::Vector3 b1,
                                     engine::Vector3 b2, engine::Vector3& hitPosition);
  };

  class Random {
   public:
    // A point on the unit circle at a random angle.
    static engine::Vector2 OnUnitCircle();
    // +1 or -1, and true or false, with even odds.
    static int32_t Sign();
    static bool Bool();
    // A normally distributed value (the polar method).
    static float GetGaussianDistributedRandom(float mean, float sigma);
    // Normal about the middle of [min, max] with a seventh of its width as standard deviation,
    // clamped into it (inverted bounds are swapped).
    static float GetGaussianDistributedRange(float min, float max);
  };

  class Vector {
   public:
    static float DistanceXY(engine::Vector3 a, engine::Vector3 b);
    static float DistanceXZ(engine::Vector3 a, engine::Vector3 b);
    static engine::Vector3 AngleToDirectionXY(float radians);
    static engine::Vector3 AngleToDirectionXZ(float radians);
    static float DirectionXYToAngle(engine::Vector3 direction);
    static float DirectionXZToAngle(engine::Vector3 direction);
    static engine::Vector3 RotatePointAroundPivot(engine::Vector3 point, engine::Vector3 pivot,
                                                  engine::Quaternion rotation);
    // With Euler angles in degrees, in the engine's order (about z, then x, then y).
    static engine::Vector3 RotatePointAroundPivot(engine::Vector3 point, engine::Vector3 pivot,
                                                  engine::Vector3 angles);
    // The figure eight traced once as factor runs from 0 to 1: (size.x sin 2 pi f, -size.y sin 4 pi f).
    static engine::Vector2 SampleFromEightShape(engine::Vector2 shapeSize, float factor);
  };

  // Types by the full names they were registered under in the engine's type registry.
  class Reflection {
   public:
    // A fallback type name for CreateInstanceFromTypeName.
    struct Fallback {
      std::string_view typeFullName;
    };

    // Full names of the registered types of each base, base by base in registration order (a type
    // registered under several of them is listed once per base).
    template <class... BaseTypes>
    static std::vector<std::string> GetInheritedClassTypes();
    // A new T of the type registered as typeFullName, built with the constructor taking
    // constructorParameters (the registered argument types exactly). Null when no type has the
    // name; null with a logged error when it names a type that is no T.
    template <class T, class... Args>
    static std::unique_ptr<T> CreateInstanceFromTypeName(std::string_view typeFullName,
                                                         Args... constructorParameters);
    // The same; when typeFullName names no type and the fallback is not empty, the fallback.
    template <class T, class... Args>
    static std::unique_ptr<T> CreateInstanceFromTypeName(std::string_view typeFullName, Fallback fallback,
                                                         Args... constructorParameters);
  };

  // World-space lines shown for duration seconds of game time in the debug view.
  class Debug {
   public:
    // A circle around center in the plane normal to normal (segmentCount <= 0 draws nothing).
    static void DrawCircle(engine::Vector3 center, engine::Vector3 normal, float radius, engine::Color color,
                           float duration, int32_t segmentCount);
    // A triangular arrow head from bottomPoint along direction (not normalised), facing the main
    // camera; nothing without one.
    static void DrawArrowTip(engine::Vector3 bottomPoint, engine::Vector3 direction, float width,
                             float length, engine::Color color, float duration);
    // A shaft and a head of tipSize, length long in all; a tip longer than the arrow logs an
    // error and draws nothing.
    static void DrawArrow(engine::Vector3 pivot, engine::Vector3 direction, float length, float tipSize,
                          engine::Color color, float duration);
    // The twelve edges of the box.
    static void DrawBounds(const engine::Bounds& bounds, engine::Color color, float duration);
  };

  // The same shapes as gizmo lines: this frame only, in the current gizmo colour.
  class Gizmo {
   public:
    static void DrawCircle(engine::Vector3 center, engine::Vector3 normal, float radius,
                           int32_t segmentCount);
    static void DrawArrowTip(engine::Vector3 bottomPoint, engine::Vector3 direction, float width,
                             float length);
    static void DrawArrow(engine::Vector3 pivot, engine::Vector3 direction, float length, float tipSize);
    // A label for this frame centred just above position, drawn only while the debug view is
    // on, in the gizmo colour unless given, kTextSize pixels high unless given (sizes <= 0 draw
    // nothing).
    static constexpr int32_t kTextSize = 16;
    static void DrawText(engine::Vector3 position, std::string_view text);
    static void DrawText(engine::Vector3 position, std::string_view text, engine::Color color);
    static void DrawText(engine::Vector3 position, std::string_view text, engine::Color color, int32_t size);
  };
};

template <class... BaseTypes>
std::vector<std::string> OrvaneHelpers::Reflection::GetInheritedClassTypes() {
  std::vector<std::string> names;
  (
      [&names] {
        for (std::string& name : engine::TypeRegistry::DerivedTypesOf<BaseTypes>())
          names.push_back(std::move(name));
      }(),
      ...);
  return names;
}

template <class T, class... Args>
std::unique_ptr<T> OrvaneHelpers::Reflection::CreateInstanceFromTypeName(std::string_view typeFullName,
                                                                         Args... constructorParameters) {
  return engine::TypeRegistry::Create<T, Args...>(typeFullName, std::move(constructorParameters)...);
}

template <class T, class... Args>
std::unique_ptr<T> OrvaneHelpers::Reflection::CreateInstanceFromTypeName(std::string_view typeFullName,
                                                                         Fallback fallback,
                                                                         Args... constructorParameters) {
  const bool known = engine::TypeRegistry::IsRegistered(typeFullName);
  const std::string_view name = known || fallback.typeFullName.empty() ? typeFullName : fallback.typeFullName;
  return engine::TypeRegistry::Create<T, Args...>(name, std::move(constructorParameters)...);
}

}  // namespace Orvane::Utility::GenericUtilities
