/*
 * Builds the object trees of two dialogs and registers their builder functions under asset paths.
 * BuildDialog makes the common part, a card with the screen component and the cost display, and
 * returns the pieces that each builder then connects to its own screen, along with its wording and
 * action button.
 */
#include "gui/BoostScreenTemplates.h"

#include <string>

#include "gui/ChargeStartNodeScreen.h"
#include "gui/DialogCard.h"
#include "gui/FreeOrAdIndicator.h"
#include "gui/HintAnimation.h"
#include "gui/SkipLevelScreen.h"
#include "gui/UiBuilder.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/BlurredScreenBackground.h"
#include "screens/CloseButtonWidget.h"

namespace Ostrel::Game {

using namespace Framework;
using namespace UiBuilder;

namespace {

// Plain pointers into the tree just built, needed because the two screen classes keep them in
// differently named fields.
struct Dialog {
  SceneObject* card;
  FreeOrAdIndicator* indicator;
  HintAnimation* iconAnimation;
};

// The parts both dialogs share, with the screen component of class TScreen on root.
template <class TScreen>
Dialog BuildDialog(SceneObject& root, TScreen*& screenOut, const std::string& titleTerm,
                   const std::string& title) {
  // Has to come first: it sets screenOut, which the callers use as soon as this function returns,
  // and its card is the parent of the cost display.
  SceneObject& card =
      BuildCard(root, screenOut, {860, 900}, titleTerm, title, true, {.fontSize = 70, .fromTop = 110});

  // What the boost costs: a free credit with the number left, or a video.
  RectTransform* indicatorRect = Element("Cost", card, {0, 0}, {420, 170});
  SceneObject& cost = indicatorRect->GetSceneObject();
  Image* glow = Picture(Element("Glow", cost, {0, 0}, {560, 300}), "@glow", GOLD, false);
  // Fully transparent at first; the glow is handed to the hint animation below.
  glow->color.a = 0;
  auto* indicator = cost.AddComponent<FreeOrAdIndicator>();
  RectTransform* freeIcon = Element("FreeIcon", cost, {0, 0}, {420, 150});
  Picture(freeIcon, "@pill", GREEN, false);
  // Moved left to leave room for the badge: the label spans -180 to 60 and the badge 70 to 190,
  // within a pill that reaches 210 either way.
  LocalizedLabel("Label", freeIcon->GetSceneObject(), "Boost.Free", "FREE", 58, TEXT, {-60, 0}, {240, 120});
  RectTransform* badge = Element("Badge", freeIcon->GetSceneObject(), {130, 0}, {120, 120});
  Picture(badge, "@circle", PANEL, false);
  indicator->m_FreeCount = Label("Count", badge->GetSceneObject(), "0", 56, GOLD, {0, 0}, {120, 120});
  // Same place and size as the free icon, so the two would overlap if shown together; the
  // indicator receives both objects, along with the count label.
  RectTransform* adIcon = Element("AdIcon", cost, {0, 0}, {420, 150});
  Picture(adIcon, "@pill", SKY, false);
  LocalizedLabel("Label", adIcon->GetSceneObject(), "Boost.WatchVideo", "WATCH VIDEO", 50, PANEL, {0, 0},
                 {400, 120});
  indicator->m_FreeIcon = &freeIcon->GetSceneObject();
  indicator->m_AdIcon = &adIcon->GetSceneObject();
  auto* animation = cost.AddComponent<HintAnimation>();
  animation->m_Glow = glow;
  return {&card, indicator, animation};
}

void BuildChargeStartNode(SceneObject& root) {
  // Null only until BuildDialog fills it in through the reference parameter.
  ChargeStartNodeScreen* screen = nullptr;
  Dialog dialog = BuildDialog(root, screen, "Boost.ChargeTitle", "SUPER CHARGE");
  LocalizedLabel("Line", *dialog.card, "Boost.ChargeLine",
                 "Your start node begins this level\nwith a burst of extra energy.", 42, MUTED, {0, 200},
                 {760, 150});
  screen->m_FreeAdIcon = dialog.indicator;
  screen->m_IconAnimationHandler = dialog.iconAnimation;
  // Spans -365 to -195 from the card's centre, below the cost display that ends at -85 and above
  // the card's edge at -450.
  screen->m_SuperCharge = LocalizedButton("SuperChargeButton", *dialog.card, {0.5f, 0.5f}, {0, -280},
                                          {560, 170}, "@pill", GOLD, "Boost.ChargeButton", "CHARGE", 64);
}

void BuildSkipLevel(SceneObject& root) {
  SkipLevelScreen* screen = nullptr;
  Dialog dialog = BuildDialog(root, screen, "Boost.SkipTitle", "SKIP LEVEL");
  // Both wordings occupy the same spot, so the screen is given their objects, not just the texts,
  // and can show one at a time.
  screen->m_AdSkipText =
      &LocalizedLabel("AdSkipText", *dialog.card, "Boost.AdSkipLine",
                      "Watch a short video\nto skip this level.", 42, MUTED, {0, 200}, {760, 150})
           ->GetSceneObject();
  screen->m_FreeSkipText =
      &LocalizedLabel("FreeSkipText", *dialog.card, "Boost.FreeSkipLine",
                      "You have a free skip.\nUse it on this level?", 42, MUTED, {0, 200}, {760, 150})
           ->GetSceneObject();
  screen->m_FreeAdIcon = dialog.indicator;
  screen->m_IconAnimationHelper = dialog.iconAnimation;
  screen->m_SkipButton = LocalizedButton("SkipButton", *dialog.card, {0.5f, 0.5f}, {0, -280}, {560, 170},
                                         "@pill", SKY, "Boost.SkipButton", "SKIP", 64);
}

}  // namespace

// Has to run before either path is looked up, as the layouts exist only as these functions.
void BoostScreenTemplates::Register() {
  ObjectTemplate::Register(CHARGE_START_NODE_PATH, BuildChargeStartNode);
  ObjectTemplate::Register(SKIP_LEVEL_PATH, BuildSkipLevel);
}

}  // namespace Ostrel::Game
