#pragma once
// The end card's backdrop: the picture under the card, blurred by the material's "_Radius" and
// tinted towards its "_Color" by the colour's alpha; the graphic's own colour multiplies the
// tint and its alpha (the card's fade) blends the whole over the picture.
namespace Orvane::Creative::VideoRecording {

inline constexpr const char* kBackdropShader = "UI/Blur";

// Registers the backdrop shader with the UI shader library (the end card's material names it).
void RegisterBackdropShader();

}  // namespace Orvane::Creative::VideoRecording
