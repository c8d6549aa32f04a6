/*
 * Ties level messages to a command processor. OnStart copies the context's services into a locator
 * of its own, builds the processor with its rules on top of it and then subscribes to the bus.
 * From there each message becomes a category, and the category's key is handed to the processor,
 * whose commands check their own conditions.
 */
#include "gamecommands/CommandService.h"

#include <stdexcept>
#include <string>

#include "commands/ANDCondition.h"
#include "core/ChannelId.h"
#include "core/Messages.h"
#include "game/SettingsManager.h"
#include "gamecommands/ConditionPlayerLevel.h"
#include "gamecommands/ConditionRateUsRated.h"
#include "gamecommands/ConditionRateUsShowed.h"
#include "gamecommands/ConditionSessionShowCount.h"
#include "gamecommands/ConditionSessionTime.h"
#include "gamecommands/ShowRateUsCommand.h"
#include "graph/GeneralSettings.h"
#include "gui/RateUsScreen.h"

namespace Ostrel::Game {

using namespace Framework;

namespace {

// The rating dialog waits this long after the start of the application.
constexpr int RATE_US_AFTER_SECONDS = 120;
// Put off this many times, it is never offered again.
constexpr int RATE_US_MAX_PUT_OFFS = 7;
constexpr int RATE_US_PRIORITY = 50;

}  // namespace

CommandService::~CommandService() {
  // The bus would otherwise call a service that is gone.
  MessagesUnsubscribe();
}

void CommandService::Initialize(IContext& context) {
  m_CoreGameContext = &context;
  // Only the locator is kept here; its services are read in OnStart.
  m_GameComponents = context.Locator();
}

void CommandService::DeInitialize() {
  MessagesUnsubscribe();
}

void CommandService::OnStart() {
  RegisterContexts();
  InitializeCommands();
  // Subscribed last, so no message arrives before the processor and its commands exist. The
  // locator comes first because InitializeCommands passes its address on.
  MessagesSubscribe();
  m_IsCommandProcessorStarted = true;
}

void CommandService::RegisterContexts() {
  auto dependencies = std::make_unique<DependencyLocator<Object>>(true);
  std::vector<Object*> all;
  if (m_GameComponents) all = m_GameComponents->GetAll<Object>();
  // Checked before anything is registered; the message ends in the index of the null entry, so it
  // can be found in the context's order.
  for (std::size_t i = 0; i < all.size(); ++i)
    if (!all[i]) throw std::runtime_error(NULL_DEPENDENCY + std::to_string(i));
  dependencies->Register(std::span<Object* const>(all));
  m_Dependencies = std::move(dependencies);
}

void CommandService::InitializeCommands() {
  if (m_CommandProcessor) m_CommandProcessor->Clear();
  m_CommandProcessor = std::make_unique<CommandProcessor>();
  // The processor gets a bare pointer while m_Dependencies keeps ownership, so the locator has to
  // live as long as the processor uses it.
  m_CommandProcessor->RegisterDependencyLocator(m_Dependencies.get());
  m_CommandProcessor->RegisterCommands(GetBasicScreensCommands(), false);
  m_CommandProcessor->Initialize();
}

std::vector<std::shared_ptr<Command>> CommandService::GetBasicScreensCommands() {
  GeneralSettings* general = SettingsManager::GeneralSettings();
  // With no settings loaded, the threshold is the default of a freshly built GeneralSettings.
  int fromLevel =
      general ? general->ShowRateUsFromLevel : ::Ostrel::Game::GeneralSettings().ShowRateUsFromLevel;
  // All five must hold at once. With six put-offs the dialog may still come, with seven it may
  // not; at exactly 120 seconds it is still too early.
  auto condition = ANDCondition::Of(
      std::make_unique<ConditionPlayerLevel>(ConditionCompare::GREAT_EQUALS, fromLevel),
      std::make_unique<ConditionSessionShowCount>(KeyOf<RateUsScreen>(), ConditionCompare::LESS, 1),
      std::make_unique<ConditionRateUsRated>(ConditionCompare::LESS, 1),
      std::make_unique<ConditionRateUsShowed>(ConditionCompare::LESS, RATE_US_MAX_PUT_OFFS),
      std::make_unique<ConditionSessionTime>(ConditionCompare::GREAT, RATE_US_AFTER_SECONDS));
  std::vector<std::shared_ptr<Command>> commands;
  // Repeatable, so a put-off dialog can return after a win in a later run. Within one run the show
  // count of 1 already fails the LESS 1 test.
  commands.push_back(std::make_shared<ShowRateUsCommand>(
      RATE_US_PRIORITY, std::vector<CommandCategories>{CommandCategories::LevelWon}, true,
      std::move(condition)));
  return commands;
}

void CommandService::ProcessCommands(CommandCategories category) {
  // Before OnStart there is no processor, and the call does nothing.
  if (m_CommandProcessor) m_CommandProcessor->Process(CategoryKey(category));
}

void CommandService::MessagesSubscribe() {
  Messages::Subscribe(ChannelId::LEVEL_FINISHED, Callback<int, bool>(this, &CommandService::OnLevelFinished));
  Messages::Subscribe(ChannelId::LEVEL_RESET, Callback<>(this, &CommandService::OnLevelReset));
}

void CommandService::MessagesUnsubscribe() {
  // The callbacks are built anew, so they must name the same object, method and argument types as
  // in MessagesSubscribe. Both DeInitialize and the destructor come through here, even if OnStart
  // never ran.
  Messages::Unsubscribe(ChannelId::LEVEL_FINISHED,
                        Callback<int, bool>(this, &CommandService::OnLevelFinished));
  Messages::Unsubscribe(ChannelId::LEVEL_RESET, Callback<>(this, &CommandService::OnLevelReset));
}

void CommandService::OnLevelFinished(int /*level*/, bool won) {
  // The level number is not passed on: the level condition reads the profile instead.
  ProcessCommands(won ? CommandCategories::LevelWon : CommandCategories::LevelLose);
}

void CommandService::OnLevelReset() {
  ProcessCommands(CommandCategories::LevelReset);
}

}  // namespace Ostrel::Game
