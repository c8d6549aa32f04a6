/*
 * Builds a full-screen countdown overlay in code and reports how it ended. Create wires the
 * widgets, the close button and the back key to one component; Update then counts down. Both the
 * countdown and Close lead to End, which runs at most once, releases the input, hides the overlay,
 * queues its destruction and calls one of the two callbacks.
 */
#include "platform/sdk/LocalRewardedClip.h"

#include <cmath>
#include <string>

#include "platform/input/Input.h"
#include "platform/loop/Time.h"
#include "platform/objects/ObjectRef.h"
#include "platform/objects/SceneObject.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/text/Format.h"
#include "platform/text/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/DisplayArea.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Ostrel::Framework {

namespace {

// Zero offsets make the rectangle fill exactly its anchor fractions of the parent: 0.6 to 0.7 of a
// height of 1920 is 1152 to 1344.
RectTransform* Band(const char* name, SceneObject* parent, Vector2 anchorMin, Vector2 anchorMax) {
  RectTransform* rect = CreateUiObject(name, parent);
  rect->SetAnchors(anchorMin, anchorMax);
  rect->SetOffsetMin({0, 0});
  rect->SetOffsetMax({0, 0});
  return rect;
}

Text* Label(RectTransform* rect, std::string text, float size) {
  Text* label = rect->GetSceneObject().AddComponent<Text>();
  label->SetText(std::move(text));
  label->FontSize = size;
  label->color = {1, 1, 1, 1};
  return label;
}

}  // namespace

LocalRewardedClip* LocalRewardedClip::Create(double seconds, std::function<void()> finished,
                                             std::function<void()> closed) {
  // As large as the game's own interface, so the overlay covers it whatever the window size.
  Vector2 size{1080, 1920};
  // Asked before the overlay's own area is created, so the size comes from an area that was
  // already there.
  if (auto areas = DisplayArea::ActiveAreas(); !areas.empty()) size = areas.front()->Size();
  DisplayArea* area = DisplayArea::Create(AREA_NAME, size, SORT_ORDER);
  SceneObject* root = &area->GetSceneObject();

  // The backdrop catches every press, so nothing of the game below can be touched.
  RectTransform* backdrop = CreateUiObject("Backdrop", root);
  backdrop->StretchToParent();
  backdrop->GetSceneObject().AddComponent<Image>()->color = {0.02f, 0.02f, 0.05f, 0.94f};

  Label(Band("Title", root, {0.05f, 0.6f}, {0.95f, 0.7f}),
        Localization::Translate("Ads.Title", "Rewarded video"), 72);
  Text* countdown = Label(Band("Countdown", root, {0.05f, 0.45f}, {0.95f, 0.55f}), "", 56);

  RectTransform* closeRect = CreateUiObject("CloseButton", root);
  // Anchor and pivot both sit in the top right corner, so the button covers 40 to 200 units in
  // from the right and top edges.
  closeRect->SetAnchors({1, 1}, {1, 1});
  closeRect->SetPivot({1, 1});
  closeRect->SetSizeDelta({160, 160});
  closeRect->SetAnchoredPosition({-40, -40});
  closeRect->GetSceneObject().AddComponent<Image>()->color = {0.25f, 0.25f, 0.3f, 1};
  Button* close = closeRect->GetSceneObject().AddComponent<Button>();
  RectTransform* closeLabel = CreateUiObject("Label", &closeRect->GetSceneObject());
  closeLabel->StretchToParent();
  Label(closeLabel, "X", 72);

  auto* clip = root->AddComponent<LocalRewardedClip>();
  clip->m_Remaining = seconds;
  clip->m_Countdown = countdown;
  clip->m_CloseButton = close;
  clip->m_Finished = std::move(finished);
  clip->m_Closed = std::move(closed);
  // The clip is the listener's key, which End uses to remove it.
  close->OnClick().AddListener(clip, [clip] { clip->Close(); });
  Input::HoldBackKey(clip, [clip] { clip->Close(); });
  // Needs m_Remaining and m_Countdown, so it follows their assignment.
  clip->ShowRemaining();
  return clip;
}

void LocalRewardedClip::ShowRemaining() {
  // Rounds up, so 4.2 seconds left reads 5 and the text does not reach 0 while time remains.
  const int seconds = int(std::ceil(m_Remaining > 0 ? m_Remaining : 0));
  m_Countdown->SetText(Format(Localization::Translate("Ads.RewardIn", "Reward in {0}"), seconds));
}

void LocalRewardedClip::Update() {
  if (m_Ended) return;
  m_Remaining -= Time::UnscaledDeltaTime();
  if (m_Remaining <= 0) {
    m_Remaining = 0;
    End(true);
    return;
  }
  ShowRemaining();
}

void LocalRewardedClip::Close() {
  // A clip created with zero seconds and closed before its first Update still counts as finished.
  if (!m_Ended) End(m_Remaining <= 0);
}

void LocalRewardedClip::OnDestroy() {
  // Covers an overlay destroyed before End ran: the back key handler holds a raw pointer to this
  // clip. Neither callback runs in that case.
  Input::ReleaseBackKey(this);
}

void LocalRewardedClip::End(bool finished) {
  // Set first, so that Update and Close do nothing from here on.
  m_Ended = true;
  m_CloseButton->OnClick().RemoveListener(this);
  Input::ReleaseBackKey(this);
  // Moved into a local, so the callback stays alive even if it leads to this clip being destroyed.
  auto report = finished ? std::move(m_Finished) : std::move(m_Closed);
  // Hidden now, destroyed on the next task step: the close button may still be running its click.
  GetSceneObject().SetActive(false);
  // The reference is tested when the task runs, because the overlay may already be gone by then.
  TaskScheduler::PostToMainThread([overlay = ObjectRef<SceneObject>(&GetSceneObject())] {
    if (overlay) SceneObject::Destroy(overlay.Get());
  });
  // Comes last, when the back key is free and the overlay hidden, so the callback may open another
  // screen.
  if (report) report();
}

}  // namespace Ostrel::Framework
