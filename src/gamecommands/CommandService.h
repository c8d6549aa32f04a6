#pragma once
// Runs the game's commands when their moment comes: a won level may bring the rating dialog. The
// rules are built when the service starts; from then until it is de-initialised, LEVEL_FINISHED is
// processed as LevelWon or LevelLose and LEVEL_RESET as LevelReset.

#include <memory>
#include <vector>

#include "commands/Command.h"
#include "commands/CommandProcessor.h"
#include "core/DependencyLocator.h"
#include "core/IContext.h"
#include "core/IInitializable.h"
#include "core/IStarteable.h"
#include "gamecommands/CommandCategories.h"
#include "platform/objects/Object.h"

namespace Ostrel::Game {

class CommandService final : public Framework::Object,
                             public Framework::IInitializable<Framework::IContext>,
                             public Framework::IStarteable {
  OSTREL_KEYS(CommandService, Framework::Object, Framework::IInitializable<Framework::IContext>,
              Framework::IStarteable)

 public:
  static constexpr const char* NULL_DEPENDENCY = "Dependency is null index: ";

  CommandService() = default;
  ~CommandService() override;

  void Initialize(Framework::IContext& context) override;
  void DeInitialize() override;
  void OnStart() override;

  // True once the rules are built and the messages are listened to.
  bool IsCommandProcessorStarted() const { return m_IsCommandProcessorStarted; }

  void ProcessCommands(CommandCategories category);

  // The rules: the rate-us command after won levels.
  static std::vector<std::shared_ptr<Framework::Command>> GetBasicScreensCommands();

  const Framework::CommandProcessor* Processor() const { return m_CommandProcessor.get(); }

 private:
  // A locator of the pipeline's own holding every service of the scene context, in its order.
  void RegisterContexts();
  void InitializeCommands();
  void MessagesSubscribe();
  void MessagesUnsubscribe();
  void OnLevelFinished(int level, bool won);
  void OnLevelReset();

  std::unique_ptr<Framework::CommandProcessor> m_CommandProcessor;
  std::unique_ptr<Framework::DependencyLocator<Framework::Object>> m_Dependencies;
  const Framework::ILocator<Framework::Object>* m_GameComponents = nullptr;
  Framework::IContext* m_CoreGameContext = nullptr;
  bool m_IsCommandProcessorStarted = false;
};

}  // namespace Ostrel::Game
