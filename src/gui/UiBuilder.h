#pragma once
// The small vocabulary the game's code-built screens are written in: the palette they share and
// helpers that place elements, pictures, labels and buttons on a 1080 × 1920 reference layout.

#include <string>

#include "platform/math/Math.h"

namespace Ostrel::Framework {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace Ostrel::Framework

namespace Ostrel::Game::UiBuilder {

// Accents that stay apart for colour-blind players, on a deep navy.
inline constexpr Framework::Color BUTTON{0.16f, 0.2f, 0.33f, 0.95f};
inline constexpr Framework::Color SKY{0.34f, 0.71f, 0.91f, 1};
inline constexpr Framework::Color GOLD{0.9f, 0.62f, 0.0f, 1};
inline constexpr Framework::Color GREEN{0.0f, 0.62f, 0.45f, 1};
inline constexpr Framework::Color TEXT{0.95f, 0.96f, 1, 1};
inline constexpr Framework::Color MUTED{0.66f, 0.72f, 0.85f, 1};

// An element of `size` whose centre sits at `position` from the anchor point (x, y of the parent);
// without an anchor, from the parent's centre.
Framework::RectTransform* Element(const std::string& name, Framework::SceneObject& parent,
                                  Framework::Vector2 anchor, Framework::Vector2 position,
                                  Framework::Vector2 size);
Framework::RectTransform* Element(const std::string& name, Framework::SceneObject& parent,
                                  Framework::Vector2 position, Framework::Vector2 size);

Framework::Image* Picture(Framework::RectTransform* rect, const char* sprite, Framework::Color color,
                          bool catchesPointer = true);

// A label of `size` centred at `position`; with no size it fills its parent.
Framework::Text* Label(const std::string& name, Framework::SceneObject& parent, const std::string& text,
                       float fontSize, Framework::Color color, Framework::Vector2 position = {0, 0},
                       Framework::Vector2 size = {0, 0});

// A label showing `term` of the localisation tables in the current language, following changes;
// `english` shows when no table has the term (a damaged or missing table).
Framework::Text* LocalizedLabel(const std::string& name, Framework::SceneObject& parent,
                                const std::string& term, const std::string& english, float fontSize,
                                Framework::Color color, Framework::Vector2 position = {0, 0},
                                Framework::Vector2 size = {0, 0});
// Makes a button's caption show `term` in the current language.
Framework::Button* Localize(Framework::Button* button, const std::string& term);
// A pictured button whose caption shows `term` (`english` without tables).
Framework::Button* LocalizedButton(const std::string& name, Framework::SceneObject& parent,
                                   Framework::Vector2 anchor, Framework::Vector2 position,
                                   Framework::Vector2 size, const char* sprite, Framework::Color color,
                                   const std::string& term, const std::string& english, float fontSize);

// A pictured button with its caption filling it.
Framework::Button* MakeButton(const std::string& name, Framework::SceneObject& parent,
                              Framework::Vector2 anchor, Framework::Vector2 position, Framework::Vector2 size,
                              const char* sprite, Framework::Color color, const std::string& caption,
                              float fontSize);
Framework::Button* MakeButton(const std::string& name, Framework::SceneObject& parent,
                              Framework::Vector2 position, Framework::Vector2 size, const char* sprite,
                              Framework::Color color, const std::string& caption, float fontSize);

}  // namespace Ostrel::Game::UiBuilder
