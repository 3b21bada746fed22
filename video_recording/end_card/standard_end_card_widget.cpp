/*
 * Fills the card's parts from the settings, then runs its entrance as tweens when played. A part
 * whose ref is empty is skipped, so a template may leave some out. Both sequences and the pulse
 * carry the card as their target, which lets OnDestroy stop them together.
 */
#include "video_recording/end_card/standard_end_card_widget.h"

#include "engine/core/game_object.h"
#include "engine/scene/material.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "video_recording/end_card/backdrop_shader.h"
#include "video_recording/video_recording_settings.h"

namespace Orvane::Creative::VideoRecording {
namespace {
// Almost zero, yet the scale can still be inverted.
constexpr float kHidden = 0.001f;
}

void StandardEndCardWidget::OnInitialize() {
  const VideoRecordingSettings& settings = *Settings();
  if (engine::Image* background = backgroundImage.get()) {
    // A copy, so the template's shared material keeps its values.
    auto material = background->material() ? std::make_shared<engine::Material>(*background->material())
                                           : std::make_shared<engine::Material>(kBackdropShader);
    material->SetColor(kColorProperty, settings.endCardBackgroundColor);
    material->SetFloat(kRadiusProperty, settings.endCardBackgroundBlur);
    background->SetMaterial(material);
  }
  if (engine::RawImage* icon = gameIconImage.get()) icon->SetTexture(GameIcon());
  if (engine::Image* button = playNowButtonImage.get()) button->SetColor(settings.endCardPlayButtonColor);
  if (engine::Text* text = playNowButtonText.get()) text->SetText(settings.endCardPlayButtonText);
}

void StandardEndCardWidget::OnPlay() {
  // The whole card appears at once; the icon and button are shrunk in this same call, so they do
  // not show at full size first.
  if (engine::CanvasGroup* group = canvasGroup()) group->SetAlpha(1.0f);
  engine::RawImage* icon = gameIconImage.get();
  engine::Image* button = playNowButtonImage.get();
  if (icon) {
    engine::Transform& t = icon->gameObject().transform();
    t.SetLocalScale(engine::Vector3(kHidden));
    _iconSequence = engine::Tweens::NewSequence();
    // The icon reaches 1.25 at 0.5 s, settles to 1 at 0.8 s, waits until 0.95 s and has risen by
    // 1.25 s. The end height is fixed here from the current one: a start at -100 ends at 100.
    _iconSequence.Append(engine::Tweens::Scale(t, 1.25f, 0.5f).SetEase("InOutQuad"))
        .Append(engine::Tweens::Scale(t, 1.0f, 0.3f).SetEase("OutQuad"))
        .AppendInterval(0.15f)
        .Append(engine::Tweens::MoveLocalY(t, t.localPosition().y + kIconRise, 0.3f));
    _iconSequence.SetTarget(this);
  }
  if (button) {
    engine::Transform& t = button->gameObject().transform();
    t.SetLocalScale(engine::Vector3(kHidden));
    _buttonSequence = engine::Tweens::NewSequence();
    // The button grows from 1.1 s to 1.4 s and the sequence ends at 1.5 s, the same as the pulse's
    // delay. Change these times together, or two tweens will drive one scale.
    _buttonSequence.AppendInterval(1.1f)
        .Append(engine::Tweens::Scale(t, 1.0f, 0.3f).SetEase("OutQuad"))
        .AppendInterval(0.1f);
    _buttonSequence.SetTarget(this);
    // The endless pulse follows the grow-in: it takes its start scale when its delay is over.
    engine::Tweens::Scale(t, 1.2f, 1.0f)
        .SetEase("Linear")
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetDelay(1.5f)
        .SetTarget(this);
  }
}

// The pulse has no end of its own, so it has to be killed here.
void StandardEndCardWidget::OnDestroy() { engine::Tweens::Kill(this); }

}  // namespace Orvane::Creative::VideoRecording
