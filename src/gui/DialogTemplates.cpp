/*
 * Puts together the widgets of three dialogs in code and files one builder function for each under
 * a template path. Every builder starts with BuildCard, which adds the screen component and hands
 * it back through `screen`, then places controls on the card and stores them in that component's
 * fields. The screen classes find their buttons and texts through those fields, so a control that
 * is built but not stored stays out of their reach. Positions count from the card's centre, with y
 * upwards.
 */
#include "gui/DialogTemplates.h"

#include <string>

#include "gui/DialogCard.h"
#include "gui/ExitScreen.h"
#include "gui/GoldStarBurst.h"
#include "gui/OptionsScreen.h"
#include "gui/RateUsScreen.h"
#include "gui/UiBuilder.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/BlurredScreenBackground.h"
#include "screens/CloseButtonWidget.h"

namespace Ostrel::Game {

using namespace Framework;
using namespace UiBuilder;

namespace {

constexpr Color UNLIT{0.3f, 0.34f, 0.45f, 1};

// The card is 860 high, so y runs from 430 down to -430. The dropdown at -220 covers -160 to -280
// and the debug button at -340 covers -295 to -385, which leaves them 15 apart.
void BuildOptions(SceneObject& root) {
  OptionsScreen* screen = nullptr;
  SceneObject& card = BuildCard(root, screen, {860, 860}, "Options.Title", "OPTIONS", true);
  screen->m_MusicButton = LocalizedButton("MusicButton", card, {0.5f, 0.5f}, {0, 170}, {640, 140}, "@pill",
                                          BUTTON, "Options.MusicOn", "Music: on", 52);
  screen->m_SoundButton = LocalizedButton("SoundButton", card, {0.5f, 0.5f}, {0, 10}, {640, 140}, "@pill",
                                          BUTTON, "Options.SoundOn", "Sound: on", 52);
  LocalizedLabel("LanguageCaption", card, "Options.Language", "Language", 40, MUTED, {0, -120}, {640, 60});
  RectTransform* dropdownRect = Element("LanguageDropdown", card, {0, -220}, {640, 120});
  Picture(dropdownRect, "@panel", BUTTON);
  auto* dropdown = dropdownRect->GetSceneObject().AddComponent<Dropdown>();
  screen->LanguageDropdown = dropdown;
  // The closed list shows the chosen language by its own name.
  screen->m_LanguageCaption = Label("Label", dropdownRect->GetSceneObject(), "", 48, TEXT);
  // In the same place: the debug menu's way in, shown to testers only.
  screen->m_DebugButton = LocalizedButton("DebugButton", card, {0.5f, 0.5f}, {0, -340}, {400, 90}, "@pill",
                                          BUTTON, "Options.Debug", "DEBUG", 40);
}

// There is no X on this card, because the screen has to learn how the dialog was left. Both
// answers are therefore buttons stored in the screen's own fields.
void BuildRateUs(SceneObject& root) {
  RateUsScreen* screen = nullptr;
  SceneObject& card = BuildCard(root, screen, {900, 860}, "Rate.Title", "ENJOYING KORVANE?", false);
  LocalizedLabel("Line", card, "Rate.Line", "Tap a star to rate the game.", 42, MUTED, {0, 200}, {800, 80});
  RectTransform* row = Element("Stars", card, {0, 40}, {800, 180});
  SceneObject& stars = row->GetSceneObject();
  screen->EnabledStar = GOLD;
  screen->DisabledStar = UNLIT;
  // The effects lie under the stars, so a lit star stays sharp over its glow.
  for (int i = 0; i < 3; ++i) {
    // Each burst starts switched off, which is how GoldStarBurst::Playing() reports it as free.
    // Its Play() moves it onto a star, so all of them can be built at the row's centre.
    RectTransform* burstRect = Element("GoldStar" + std::to_string(i), stars, {0, 0}, {300, 300});
    auto* burst = burstRect->GetSceneObject().AddComponent<GoldStarBurst>();
    burst->m_Glow = Picture(burstRect, "@glow", GOLD, false);
    burstRect->GetSceneObject().SetActive(false);
    screen->m_GoldStarParticle.push_back(burst);
  }
  for (int i = 0; i < RateUsScreen::STAR_COUNT; ++i) {
    // Five stars 160 apart are centred on the row: index 0 lands at -320, 2 at 0 and 4 at 320. At
    // 150 wide they keep a gap of 10 and end at 395, just inside the row's half width of 400.
    Vector2 position{-320.0f + 160.0f * float(i), 0};
    RectTransform* starRect = Element("Star" + std::to_string(i + 1) + "Button", stars, position, {150, 150});
    // The picture is fully transparent and serves only to catch presses over the whole square, not
    // just on the glyph's strokes.
    Picture(starRect, "", Color{0, 0, 0, 0}, true);
    screen->StarButtons[std::size_t(i)] = starRect->GetSceneObject().AddComponent<Button>();
    // The glyph on the star's own rectangle: the effect is placed at its position.
    Text* glyph = Label("Star" + std::to_string(i + 1), stars, "\u2605", 140, UNLIT, position, {150, 150});
    screen->m_StarList[std::size_t(i)] = glyph;
  }
  screen->LaterButton = LocalizedButton("LaterButton", card, {0.5f, 0.5f}, {-200, -260}, {340, 140}, "@pill",
                                        BUTTON, "Rate.Later", "LATER", 50);
  screen->RateButton = LocalizedButton("RateButton", card, {0.5f, 0.5f}, {200, -260}, {340, 140}, "@pill",
                                       GOLD, "Rate.Rate", "RATE", 50);
}

void BuildExit(SceneObject& root) {
  ExitScreen* screen = nullptr;
  SceneObject& card = BuildCard(root, screen, {860, 640}, "Exit.Title", "QUIT KORVANE?", false);
  LocalizedLabel("Line", card, "Exit.Line", "Your progress is saved.", 42, MUTED, {0, 60}, {760, 80});
  Button* cancel = LocalizedButton("CancelButton", card, {0.5f, 0.5f}, {-200, -170}, {340, 140}, "@pill",
                                   BUTTON, "Exit.Cancel", "CANCEL", 48);
  // Cancel closes through the same widget as the X of other cards, so ExitScreen needs no field or
  // listener for it.
  cancel->GetSceneObject().AddComponent<CloseButtonWidget>()->SetButton(cancel);
  screen->m_OkButton = LocalizedButton("OkButton", card, {0.5f, 0.5f}, {200, -170}, {340, 140}, "@pill", SKY,
                                       "Exit.Ok", "OK", 48);
}

}  // namespace

void DialogTemplates::Register() {
  ObjectTemplate::Register(OPTIONS_PATH, BuildOptions);
  ObjectTemplate::Register(RATE_US_PATH, BuildRateUs);
  ObjectTemplate::Register(EXIT_PATH, BuildExit);
}

}  // namespace Ostrel::Game
