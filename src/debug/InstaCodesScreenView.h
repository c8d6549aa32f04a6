#pragma once
// The debug menu: one block per key group (KeyGroupHolder), one button per key (KeyActionButton),
// in a vertical scroll view with close, back, top and bottom buttons and a log line. It lives
// beside the screens, not on their stack: the keys service shows and hides it. Closing keeps the
// scroll position, and the next showing returns to it.

#include <map>
#include <string>
#include <vector>

#include "platform/objects/Component.h"
#include "platform/objects/ObjectRef.h"

namespace Ostrel::Framework {
class Button;
class RectTransform;
class ScrollRect;
class SceneObject;
class Text;
}  // namespace Ostrel::Framework

namespace Ostrel::Game {

class KeyAction;
class KeysService;

class KeyActionButton final : public Framework::Component {
  OSTREL_KEYS(KeyActionButton, Framework::Component)

 public:
  Framework::ObjectRef<Framework::Button> m_Button;
  Framework::ObjectRef<Framework::Text> m_Text;
  KeyAction* m_KeyAction = nullptr;

  // Labels the button and makes a press dispatch the key (the earlier listeners go).
  void Init(KeyAction& action);
};

class KeyGroupHolder final : public Framework::Component {
  OSTREL_KEYS(KeyGroupHolder, Framework::Component)

 public:
  std::string m_KeyActionButtonTemplate;  // template path of a KeyActionButton
  Framework::ObjectRef<Framework::RectTransform> m_Content;
  Framework::ObjectRef<Framework::Text> m_GroupName;
  int m_Width = 940;
  std::vector<KeyActionButton*> m_Actions;

  void SetName(const std::string& name);
  KeyActionButton* AddKey(KeyAction& action);
  // Places the buttons in rows and sizes the block to them; returns the block's height.
  float Resize();
};

class InstaCodesScreenView final : public Framework::Component {
  OSTREL_KEYS(InstaCodesScreenView, Framework::Component)

 public:
  std::string m_GroupTemplate;  // template path of a KeyGroupHolder
  Framework::ObjectRef<Framework::Button> m_CloseButton, m_BackButton, m_TopButton, m_DownButton;
  Framework::ObjectRef<Framework::RectTransform> m_GroupContent;
  Framework::ObjectRef<Framework::ScrollRect> m_ScrollRect;
  Framework::ObjectRef<Framework::Text> m_Log;
  std::map<std::string, KeyGroupHolder*> m_ActionButtons;
  KeysService* m_KeysService = nullptr;
  float m_LastKnownPosition = 1;

  void Init(KeysService* keysService);
  void Show();
  void Close();
  void LogMessage(const std::string& text);
  bool IsShown() const;
  // The group blocks in the order shown.
  const std::vector<KeyGroupHolder*>& Blocks() const { return m_Blocks; }

 protected:
  void Update() override;

 private:
  void ScrollTo(float position);

  std::vector<KeyGroupHolder*> m_Blocks;
  int m_FramesToRestore = -1;  // frames until the kept scroll position is set again
};

}  // namespace Ostrel::Game
