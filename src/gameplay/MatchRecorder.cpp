/*
 * Appends what happens in a running match to a record, between Begin and the end of the match.
 * Every call is dropped unless a recording is on. BeforeTick and AfterTick must enclose the
 * player's tick, so that a checksum follows the step it belongs to.
 */
#include "gameplay/MatchRecorder.h"

#include <utility>

#include "gameplay/GraphChecksum.h"
#include "gameplay/LevelPlayer.h"

namespace Ostrel::Game {

namespace {
// About ten minutes of a busy match at 60 frames a second.
constexpr std::size_t RESERVED_EVENTS = 512 * 1024;
}  // namespace

void MatchRecorder::Begin(MatchRecord record) {
  m_Record = std::move(record);
  m_Record.Events.clear();
  m_Record.Events.reserve(RESERVED_EVENTS);
  // A new writer has no last step, so the first tick is written in full and the record can be read
  // on its own.
  m_Writer = MatchEventWriter(m_Record.Events);
  m_Recording = true;
  m_Ended = false;
  m_MatchSeconds = 0;
  m_Second = 0;
}

void MatchRecorder::Finish() {
  if (!m_Recording) return;
  m_Writer.End(MatchOutcome::None);
  m_Recording = false;
  m_Ended = true;
}

void MatchRecorder::BeforeTick(float step) {
  if (!m_Recording) return;
  m_Writer.Tick(step);
  m_MatchSeconds += step;
}

void MatchRecorder::AfterTick(const LevelPlayer& player) {
  if (!m_Recording) return;
  Graph* graph = player.CurrentGraph();
  if (player.Finished) {
    // The final state is checked even when no whole second has just passed, and comes before End,
    // where the replay stops.
    if (graph) m_Writer.Checksum(GraphChecksum(*graph));
    m_Writer.End(player.PlayerWon ? MatchOutcome::PlayerWon : MatchOutcome::OpponentWon);
    m_Recording = false;
    m_Ended = true;
    return;
  }
  if (graph && ChecksumDue(m_MatchSeconds, m_Second)) m_Writer.Checksum(GraphChecksum(*graph));
}

void MatchRecorder::PointerDown(Framework::Vector2 planePoint, float now) {
  if (m_Recording) m_Writer.PointerDown(planePoint, now);
}

void MatchRecorder::PointerUp() {
  if (m_Recording) m_Writer.Simple(MatchEventKind::PointerUp);
}

void MatchRecorder::PlayMode(bool running) {
  if (m_Recording) m_Writer.Simple(running ? MatchEventKind::Play : MatchEventKind::Pause);
}

void MatchRecorder::Speed(float factor) {
  if (m_Recording) m_Writer.Speed(factor);
}

void MatchRecorder::ChargeNodes() {
  if (m_Recording) m_Writer.Simple(MatchEventKind::ChargeNodes);
}

}  // namespace Ostrel::Game
