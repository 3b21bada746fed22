#pragma once
// Opacity, interactivity and hit blocking for an object and everything under it. Groups nest:
// the effective alpha is the product and the flags the conjunction of the enabled groups on the
// object and its parents, up to and including a group that ignores its parents.
#include "engine/core/behaviour.h"

namespace engine {

class GameObject;

class CanvasGroup : public Behaviour {
 public:
  float alpha() const { return _alpha; }
  void SetAlpha(float alpha);  // clamped to [0, 1]
  bool interactable() const { return _interactable; }
  void SetInteractable(bool interactable);
  bool blocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
  bool ignoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool ignore);

  static float EffectiveAlpha(const GameObject& object);
  static bool EffectiveInteractable(const GameObject& object);
  static bool EffectiveBlocksRaycasts(const GameObject& object);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Selectables below re-evaluate their state when interactivity may have changed.
  void NotifySelectables();

  float _alpha = 1.0f;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};

}  // namespace engine
