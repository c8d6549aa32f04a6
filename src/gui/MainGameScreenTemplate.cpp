/*
 * Builds the object tree of the match screen in code and wires its widgets into the MainGameScreen
 * component on the root. Build adds that component first, then fills its fields as each bar, panel
 * and button is made, so the screen later works through those references instead of looking
 * children up by name. Panels for passing states (results, hints, failures) start inactive, and
 * showing them is left to the screen. No click handlers are attached here either. Register ties
 * the builder to the template's PATH.
 */
#include "gui/MainGameScreenTemplate.h"

#include <string>

#include "gameaudio/GameSounds.h"
#include "gui/HintAnimation.h"
#include "gui/MainGameScreen.h"
#include "gui/UiBuilder.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeAreaFitter.h"

namespace Ostrel::Game {

using namespace Framework;
using namespace UiBuilder;

namespace {

// The match screen's own colours beside the shared palette.
constexpr Color PANEL{0.07f, 0.09f, 0.17f, 0.9f};
constexpr Color PANEL_EDGE{0.34f, 0.71f, 0.91f, 0.55f};
// Marks failure on this screen: the lost match, the failed save and the edge of the broken level
// card.
constexpr Color VERMILLION{0.84f, 0.37f, 0.0f, 1};

// A centred result card: a glow, a title and a line under it.
SceneObject* ResultPanel(const std::string& name, SceneObject& parent, const std::string& titleTerm,
                         const std::string& title, const std::string& lineTerm, const std::string& line,
                         Color accent) {
  RectTransform* rect = Element(name, parent, {0.5f, 0.55f}, {0, 40}, {840, 470});
  SceneObject& panel = rect->GetSceneObject();
  // The glow is made before the card so that it lies behind it, and it is larger so that it shows
  // around it. At 1000 wide against 840 it spills 80 units past each side. Raised by 60, it
  // reaches 145 units above the card but only 25 below.
  RectTransform* glow = Element("Glow", panel, {0.5f, 0.5f}, {0, 60}, {1000, 640});
  Picture(glow, "@glow", Color{accent.r, accent.g, accent.b, 0.6f}, false);
  Picture(Element("Card", panel, {0.5f, 0.5f}, {0, 0}, {840, 470}), "@panel", PANEL, false);
  Picture(Element("Edge", panel, {0.5f, 0.5f}, {0, 0}, {840, 470}), "@frame", accent, false);
  LocalizedLabel("Title", panel, titleTerm, title, 120, accent, {0, 70}, {800, 160});
  LocalizedLabel("Line", panel, lineTerm, line, 40, MUTED, {0, -80}, {780, 70});
  // Hidden only after its children are built. The caller stores the returned panel in the screen,
  // which needs that reference to show it at the end of a match.
  panel.SetActive(false);
  return &panel;
}

void Build(SceneObject& root) {
  RectTransform* rootRect = root.AddComponent<RectTransform>();
  rootRect->StretchToParent();
  auto* group = root.AddComponent<CanvasGroup>();
  // Added before any widget exists, because the rest of this function writes into its fields. A
  // widget that the screen must reach has to be stored in one of them.
  auto* screen = root.AddComponent<MainGameScreen>();
  screen->m_PlayerWin = {GameSounds::MATCH_WON};
  screen->m_PlayerLose = {GameSounds::MATCH_LOST};
  screen->SetCanvasGroup(group);

  // The widgets go under this inner rectangle, not under the root, so the fitter can keep them
  // clear of notches and rounded corners. The canvas group stays on the root and so covers the
  // whole tree.
  RectTransform* safe = CreateUiObject("SafeArea", &root);
  safe->StretchToParent();
  safe->GetSceneObject().AddComponent<SafeAreaFitter>();
  SceneObject& area = safe->GetSceneObject();

  // Top: level number between previous and next, options in the corner; the running match's controls.
  RectTransform* top = CreateUiObject("Top", &area);
  // Both anchors lie on the top edge, so the bar follows the screen's width while the offsets fix
  // its height at 300 units.
  top->SetAnchors({0, 1}, {1, 1});
  top->SetPivot({0.5f, 1});
  top->SetOffsetMin({0, -300});
  top->SetOffsetMax({0, 0});
  SceneObject& topBar = top->GetSceneObject();
  screen->m_OptionsButton =
      MakeButton("OptionsButton", topBar, {0, 0.5f}, {110, 0}, {120, 120}, "@circle", BUTTON, "=", 56);
  RectTransform* box = Element("LevelNoBox", topBar, {0.5f, 0.5f}, {0, 0}, {400, 170});
  Picture(box, "@panel", PANEL, false);
  Picture(Element("Edge", box->GetSceneObject(), {0.5f, 0.5f}, {0, 0}, {400, 170}), "@frame", PANEL_EDGE,
          false);
  LocalizedLabel("Caption", box->GetSceneObject(), "Main.Level", "LEVEL", 34, MUTED, {0, 46}, {360, 50});
  // Text that changes at run time is a plain label kept in a field of the screen. Fixed captions
  // are localized labels with a term, and no reference to them is kept.
  screen->m_LevelNoText = Label("LevelNoText", box->GetSceneObject(), "0", 78, TEXT, {0, -18}, {360, 100});
  screen->m_LevelNoBox = &box->GetSceneObject();
  screen->m_PreviousButton =
      MakeButton("PreviousButton", topBar, {0.5f, 0.5f}, {-300, 0}, {130, 130}, "@circle", BUTTON, "<", 60);
  screen->m_NextButton =
      MakeButton("NextButton", topBar, {0.5f, 0.5f}, {300, 0}, {130, 130}, "@circle", BUTTON, ">", 60);
  // While a match runs the board fills the middle of the screen, so its controls sit in the top bar:
  // reset where the level number was (it shows only before the start), pause in the corner.
  // Its glow sits behind it and flares when the match has gone still.
  RectTransform* resetGlow = Element("ResetHintGlow", topBar, {0.5f, 0.5f}, {0, 0}, {420, 240});
  Image* resetGlowImage = Picture(resetGlow, "@glow", GOLD, false);
  // Transparent until the hint animation drives it through m_Glow; otherwise the gold would show
  // from the start.
  resetGlowImage->color.a = 0;
  auto* resetHint = resetGlow->GetSceneObject().AddComponent<HintAnimation>();
  resetHint->m_Glow = resetGlowImage;
  screen->m_HintResetAnim = resetHint;
  // Shares its centre with the level number box, and neither is hidden here, so the screen has to
  // show one at a time.
  screen->m_ResetButton = LocalizedButton("ResetButton", topBar, {0.5f, 0.5f}, {0, 0}, {240, 120}, "@pill",
                                          BUTTON, "Main.Reset", "RESET", 42);
  // Centred 112 units below the reset button's centre, which leaves 20 units between the button's
  // lower edge (-60) and this line's upper edge (-80).
  RectTransform* stuck = Element("StuckPanel", topBar, {0.5f, 0.5f}, {0, -112}, {860, 64});
  Picture(stuck, "@pill", PANEL, false);
  screen->m_StuckText = Label("StuckText", stuck->GetSceneObject(), "", 34, GOLD, {0, 0}, {800, 56});
  screen->m_StuckPanel = &stuck->GetSceneObject();
  stuck->GetSceneObject().SetActive(false);
  // Above the level row: a failed save, for a few seconds (the log has the reason).
  RectTransform* saveFailed = Element("SaveFailedPanel", topBar, {0.5f, 1}, {0, -40}, {860, 64});
  Picture(saveFailed, "@pill", PANEL, false);
  LocalizedLabel("SaveFailedText", saveFailed->GetSceneObject(), "Main.SaveFailed",
                 "Your progress could not be saved.", 34, VERMILLION, {0, 0}, {800, 56});
  screen->m_SaveFailedPanel = &saveFailed->GetSceneObject();
  saveFailed->GetSceneObject().SetActive(false);
  // Holds the pause button, since it belongs to the running match. PLAY sits in PausePanel: each
  // panel is named for the state it is shown in, not for the button inside.
  RectTransform* run = Element("RunPanel", topBar, {1, 0.5f}, {-105, 0}, {130, 130});
  screen->m_RunPanel = &run->GetSceneObject();
  screen->m_PauseButton = MakeButton("PauseButton", run->GetSceneObject(), {0.5f, 0.5f}, {0, 0}, {130, 130},
                                     "@circle", BUTTON, "II", 52);

  // Bottom: the speed slider with super-charge and skip above its ends, all below the board while a
  // match runs (the running camera leaves the lowest eighth of the screen free); the play row above.
  RectTransform* bottom = CreateUiObject("Bottom", &area);
  bottom->SetAnchors({0, 0}, {1, 0});
  bottom->SetPivot({0.5f, 0});
  bottom->SetOffsetMin({0, 0});
  bottom->SetOffsetMax({0, 560});
  SceneObject& bottomBar = bottom->GetSceneObject();

  RectTransform* speed = Element("SpeedPanel", bottomBar, {0.5f, 0}, {0, 70}, {900, 100});
  Picture(speed, "@panel", PANEL, false);
  SceneObject& speedPanel = speed->GetSceneObject();
  LocalizedLabel("Caption", speedPanel, "Main.Speed", "SPEED", 36, MUTED, {-350, 0}, {170, 60});
  RectTransform* sliderRect = Element("SpeedSlider", speedPanel, {0.5f, 0.5f}, {10, 0}, {460, 80});
  Picture(sliderRect, "", SKY);
  auto* slider = sliderRect->GetSceneObject().AddComponent<Slider>();
  // The speed is handled in whole percent, matching the integer limits in m_PlaySpeedFromTo (100
  // to 300 by default). The slider's range is not set here.
  slider->SetWholeNumbers(true);
  screen->m_SpeedSlider = slider;
  screen->m_SpeedText = Label("SpeedText", speedPanel, "100%", 44, TEXT, {350, 0}, {170, 70});
  screen->m_SpeedPanel = &speedPanel;

  RectTransform* pause = Element("PausePanel", bottomBar, {0.5f, 0}, {0, 290}, {460, 180});
  screen->m_PausePanel = &pause->GetSceneObject();
  screen->m_PlayButton = LocalizedButton("PlayButton", pause->GetSceneObject(), {0.5f, 0.5f}, {0, 0},
                                         {440, 170}, "@pill", GREEN, "Main.Play", "PLAY", 66);
  // A child of the bar, not of PausePanel, so hiding the play row leaves it alone; the charge
  // button is placed the same way. Both must be switched on their own.
  screen->m_SkipButton = LocalizedButton("SkipButton", bottomBar, {0.5f, 0}, {390, 190}, {220, 90}, "@pill",
                                         BUTTON, "Main.Skip", "SKIP", 38);

  // Assembled by hand because the glow has to lie behind the face inside the same object. Hiding
  // the button thus hides its glow too, whereas the reset glow is a separate sibling.
  RectTransform* charge = Element("ChargeButton", bottomBar, {0.5f, 0}, {-390, 190}, {220, 90});
  SceneObject& chargeObject = charge->GetSceneObject();
  RectTransform* glow = Element("HintGlow", chargeObject, {0.5f, 0.5f}, {0, 0}, {380, 260});
  Image* glowImage = Picture(glow, "@glow", GOLD, false);
  glowImage->color.a = 0;
  Picture(Element("Face", chargeObject, {0.5f, 0.5f}, {0, 0}, {220, 90}), "@button", BUTTON);
  Picture(Element("Edge", chargeObject, {0.5f, 0.5f}, {0, 0}, {220, 90}), "@frame", GOLD, false);
  LocalizedLabel("Label", chargeObject, "Main.Charge", "CHARGE", 36, GOLD);
  // Button and hint animation sit on the parent object, so the face, edge and label act as one
  // control.
  screen->m_ChargeButton = chargeObject.AddComponent<Button>();
  auto* hint = chargeObject.AddComponent<HintAnimation>();
  hint->m_Glow = glowImage;
  screen->m_HintChargeNodeAnim = hint;

  // Under the top bar before PLAY: the level's idea in a few lines.
  RectTransform* hintRect = CreateUiObject("LevelHintPanel", &area);
  hintRect->SetAnchors({0.5f, 1}, {0.5f, 1});
  hintRect->SetPivot({0.5f, 1});
  // The top bar is 300 units high, so hanging this panel 310 below the top edge leaves a gap of
  // 10.
  hintRect->SetAnchoredPosition({0, -310});
  hintRect->SetSizeDelta({960, 250});
  SceneObject& hintPanel = hintRect->GetSceneObject();
  Picture(Element("Card", hintPanel, {0.5f, 0.5f}, {0, 0}, {960, 250}), "@panel", PANEL, false);
  Picture(Element("Edge", hintPanel, {0.5f, 0.5f}, {0, 0}, {960, 250}), "@frame", PANEL_EDGE, false);
  screen->m_LevelHintText = Label("LevelHintText", hintPanel, "", 46, TEXT, {0, 0}, {900, 230});
  screen->m_LevelHintPanel = &hintPanel;
  hintPanel.SetActive(false);

  // Instead of the board when its level cannot be built: what happened and the way on.
  RectTransform* brokenRect = Element("BrokenLevelPanel", area, {0.5f, 0.55f}, {0, 40}, {900, 520});
  SceneObject& broken = brokenRect->GetSceneObject();
  Picture(Element("Card", broken, {0.5f, 0.5f}, {0, 0}, {900, 520}), "@panel", PANEL, false);
  Picture(Element("Edge", broken, {0.5f, 0.5f}, {0, 0}, {900, 520}), "@frame", VERMILLION, false);
  LocalizedLabel("Title", broken, "Main.BrokenLevelTitle", "This level could not be loaded.", 52, TEXT,
                 {0, 150}, {840, 120});
  LocalizedLabel("Line", broken, "Main.BrokenLevelLine",
                 "Its content is damaged.\nGo on to the next level,\nor back to an earlier one.", 38, MUTED,
                 {0, 10}, {840, 170});
  // Lives inside the panel, so it appears and disappears with the message.
  screen->m_BrokenLevelNextButton =
      LocalizedButton("NextLevelButton", broken, {0.5f, 0.5f}, {0, -160}, {560, 130}, "@pill", SKY,
                      "Main.BrokenLevelNext", "NEXT LEVEL", 44);
  screen->m_BrokenLevelPanel = &broken;
  broken.SetActive(false);

  // Over the board: the result and the continue button.
  screen->m_WinPanel =
      ResultPanel("WinPanel", area, "Main.Victory", "VICTORY", "Main.VictoryLine", "Level cleared", GOLD);
  screen->m_LosePanel = ResultPanel("LosePanel", area, "Main.Defeat", "DEFEAT", "Main.DefeatLine",
                                    "The opponents held on", VERMILLION);
  // One button serves both results, so it is a sibling of the two cards and can appear later than
  // they do. Hiding a card does not hide it. The cards end at -195 and the button starts at -250,
  // leaving 55 units between them.
  screen->m_ContinueButton = LocalizedButton("ContinueButton", area, {0.5f, 0.55f}, {0, -330}, {540, 160},
                                             "@pill", SKY, "Main.Continue", "CONTINUE", 60);
  screen->m_ContinueButton->GetSceneObject().SetActive(false);
}

}  // namespace

// Has to run before anything asks for the template by PATH. Build keeps no state between calls, so
// each root it is given gets its own tree.
void MainGameScreenTemplate::Register() {
  ObjectTemplate::Register(PATH, Build);
}

}  // namespace Ostrel::Game
