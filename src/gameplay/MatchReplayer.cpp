/*
 * Drives a level player from a recorded event stream and compares its state with the recorded
 * checks. Each Step plays events up to one tick and then the checks directly behind it, stopping
 * at the first difference. Pointer and charge events go to the controller and loader if these are
 * given, and the steps go to the player.
 */
#include "gameplay/MatchReplayer.h"

#include <cstdio>
#include <utility>

#include "gameplay/GraphChecksum.h"
#include "gameplay/IMatchPlayerController.h"
#include "gameplay/LevelPlayer.h"
#include "levels/IMatchLevelLoader.h"

namespace Ostrel::Game {

const char* OutcomeName(MatchOutcome outcome) {
  switch (outcome) {
    case MatchOutcome::PlayerWon:
      return "the player won";
    case MatchOutcome::OpponentWon:
      return "an opponent won";
    case MatchOutcome::None:
      break;
  }
  return "no winner";
}

MatchReplayer::MatchReplayer(const MatchRecord& record, LevelPlayer& player,
                             IMatchPlayerController* controller, IMatchLevelLoader* loader)
    : m_Reader(record.Events), m_Player(player), m_Controller(controller), m_Loader(loader) {}

MatchOutcome MatchReplayer::Outcome() const {
  if (!m_Player.Finished) return MatchOutcome::None;
  return m_Player.PlayerWon ? MatchOutcome::PlayerWon : MatchOutcome::OpponentWon;
}

// Called at most once, as m_Done stops further events: the mismatch kept is the first.
void MatchReplayer::OutOfStep(std::string what) {
  m_Mismatch = ReplayMismatch{m_Frame, m_MatchSeconds, std::move(what)};
  m_Done = true;
}

bool MatchReplayer::Step() {
  if (m_Done) return false;
  MatchEvent event;
  while (m_Reader.Next(event)) {
    Handle(event);
    if (m_Done) return false;
    if (event.Kind != MatchEventKind::Tick) continue;
    // The checks recorded right after this step.
    MatchEvent next;
    // Peek looks ahead so that an event of the next frame, such as a press, stays in the stream
    // for the next Step.
    while (m_Reader.Peek(next) &&
           (next.Kind == MatchEventKind::Checksum || next.Kind == MatchEventKind::End)) {
      m_Reader.Next(next);
      Handle(next);
      if (m_Done) return false;
    }
    return true;
  }
  // A stream that runs out without an End finishes with no mismatch and no recorded outcome.
  m_Done = true;
  return false;
}

void MatchReplayer::Handle(const MatchEvent& event) {
  switch (event.Kind) {
    case MatchEventKind::Tick:
      if (m_Player.Finished) {
        OutOfStep(std::string("the replay ended (") + OutcomeName(Outcome()) + "), the record goes on");
        return;
      }
      m_Player.Tick(event.Step);
      ++m_Frame;
      m_MatchSeconds += event.Step;
      return;
    case MatchEventKind::PointerDown:
      // A held pointer is recorded as many presses, so only the first after a release counts:
      // down, down, up, down makes two strokes.
      if (!m_PointerDown) ++m_Strokes;
      m_PointerDown = true;
      if (m_Controller) m_Controller->Replay(event);
      return;
    case MatchEventKind::PointerUp:
      m_PointerDown = false;
      if (m_Controller) m_Controller->Replay(event);
      return;
    case MatchEventKind::ChargeNodes:
      if (m_Loader) m_Loader->ChargePlayerNodes();
      return;
    case MatchEventKind::Play:
    case MatchEventKind::Pause:
      m_Playing = event.Kind == MatchEventKind::Play;
      return;
    case MatchEventKind::Speed:
      return;
    case MatchEventKind::Checksum: {
      Graph* graph = m_Player.CurrentGraph();
      // A missing graph counts as checksum 0.
      std::uint32_t now = graph ? GraphChecksum(*graph) : 0;
      if (now != event.Value) {
        char text[96];
        std::snprintf(text, sizeof text, "the graph's checksum is %08x, the record has %08x", unsigned(now),
                      unsigned(event.Value));
        OutOfStep(text);
      }
      return;
    }
    case MatchEventKind::End: {
      auto recorded = MatchOutcome(event.Value);
      m_RecordedOutcome = recorded;
      // A record closed without a winner agrees with a replay that is still unfinished, as both
      // give None.
      if (recorded != Outcome())
        OutOfStep(std::string("the record ends with ") + OutcomeName(recorded) + ", the replay with " +
                  OutcomeName(Outcome()));
      else
        m_Done = true;
      return;
    }
    case MatchEventKind::TickSame:
      return;  // the reader gives these as Tick
  }
}

}  // namespace Ostrel::Game
