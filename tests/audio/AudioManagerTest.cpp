/*
 * Tests the audio manager on the samples that the mixer really produces. The fixture collects
 * clips and actions in a settings object, Start hands them to a manager, and Step moves engine,
 * manager and mixer on together by one frame. Clips hold a known ramp, so a mixed sample tells
 * which part of the clip was heard. Mixer, clock, scenes and scheduler are shared by the whole
 * process, so the fixture resets them around its tests. Further tests cover repeated numbers in
 * the settings, muting across a restart, and ticks that must not allocate.
 */
#include "audio/AudioManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../graph/GraphFixture.h"
#include "../platform/AllocationCounter.h"
#include "../platform/TempAssets.h"
#include "../platform/TempDataFolder.h"
#include "audio/AudioAction.h"
#include "audio/AudioController.h"
#include "audio/AudioSystemSettings.h"
#include "audio/PlaylistAudioAction.h"
#include "gameaudio/AudioService.h"
#include "graph/GraphAudio.h"
#include "platform/audio/AudioMixer.h"
#include "platform/loop/FrameLoop.h"
#include "platform/loop/Time.h"
#include "platform/objects/Scene.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/text/Log.h"
#include "profile/User.h"

using namespace Ostrel::Framework;
using namespace Ostrel::Game;

namespace {

// At 48000 samples per second this is 800 stereo frames.
constexpr int FRAME = AudioMixer::SAMPLE_RATE / 60;  // samples mixed per 60 Hz frame

// A clip whose frame f holds a value that tells where it is (never 0, so a gap shows).
std::vector<float> Ramp(std::int64_t frames) {
  // Values run from 0.1 to just under 0.6 and start over after 4801 frames. That period is no
  // multiple of the 800-frame step, so a skipped or repeated step changes the values.
  std::vector<float> stereo(std::size_t(frames) * 2);
  for (std::int64_t f = 0; f < frames; ++f)
    stereo[std::size_t(f) * 2] = stereo[std::size_t(f) * 2 + 1] = 0.1f + float(f % 4801) / 9602.f;
  return stereo;
}

class AudioManagerTest : public ::testing::Test {
 protected:
  AudioManagerTest() {
    m_Assets.Write("Templates/AudioSource.json",
                   R"({"Name": "AudioSource", "Components": [{"$type": "AudioSource"}]})");
    m_Settings.AudioSourceTemplate = "Templates/AudioSource";
    m_Settings.MusicMixerGroup = "Music";
    m_Settings.MusicVolumeParameter = "MusicVolume";
    m_Settings.SFXMixerGroup = "SFX";
    m_Settings.SFXVolumeParameter = "SFXVolume";
  }
  void SetUp() override {
    AudioMixer::Instance().Reset();
    Time::Reset();
  }
  void TearDown() override {
    // The manager goes first, while the scene, the scheduler and the mixer it worked with are
    // still in place.
    m_Manager.reset();
    SceneManager::Reset();
    TaskScheduler::Reset();
    AudioMixer::Instance().Reset();
    Time::Reset();
  }

  // A clip made in code under Audio/<name>, `seconds` long.
  void AddClip(int id, const std::string& name, double seconds, float startPos = 0, float endPos = 1) {
    std::string path = "Audio/Test" + name;
    auto frames = std::int64_t(std::llround(seconds * AudioMixer::SAMPLE_RATE));
    // The length is captured by value, so the builder does not depend on this call's locals when
    // the clip is made later.
    AssetDatabase::RegisterBuilt(path, [frames] {
      return std::make_unique<AudioClip>(AudioClip::FromSamples(Ramp(frames), AudioMixer::SAMPLE_RATE));
    });
    AudioClipSettings clip;
    clip.m_ID = id;
    clip.Name = name;
    clip.AudioClipSource = path;
    clip.Volume = 1;
    // Both positions are fractions of the clip's length: 0.25 of a 2 s clip is 0.5 s.
    clip.StartPos = startPos;
    clip.EndPos = endPos;
    m_Settings.m_AudioClips.push_back(clip);
  }
  // The action names its clip by number. Add both before Start, because Initialize runs there over
  // the filled lists.
  void AddAction(int id, int clip, bool enabled = true) {
    AudioActionSettings action;
    action.m_ID = id;
    action.Enabled = enabled;
    action.AudioClip.m_AudioClipId = clip;
    action.MasterVolume = 1;
    action.MixerGroup = "SFX";
    m_Settings.m_Actions.push_back(action);
  }
  // Adds the playlist together with the action that plays it. Each call needs a new playlist
  // number even for the same clips, since Initialize throws on a number used twice.
  void AddPlaylistAction(int id, int playlist, std::vector<int> clips) {
    PlaylistSettings list;
    list.m_ID = playlist;
    for (int clip : clips) list.m_AudioClips.push_back({clip});
    m_Settings.m_Playlists.push_back(list);
    AudioActionSettings action;
    action.m_ID = id;
    action.Enabled = true;
    action.HasPlaylist = true;
    action.Playlist.m_PlaylistId = playlist;
    action.MasterVolume = 1;
    action.MixerGroup = "Music";
    m_Settings.m_Actions.push_back(action);
  }
  // Call after the Add functions: the tables are initialized first, then given to a new manager,
  // which is started last. The reference is valid until TearDown or another Start.
  AudioManager& Start() {
    m_Settings.Initialize();
    m_Manager = std::make_unique<AudioManager>();
    m_Manager->UseSettings(&m_Settings);
    m_Manager->OnStart();
    return *m_Manager;
  }
  // One 60 Hz frame: the engine's frame, the manager's tick, and the frame's samples mixed.
  void Step() {
    // Mixing comes last, so a sound started in this frame is already heard in this frame's
    // samples.
    FrameLoop::Frame(1.f / 60.f);
    m_Manager->OnUpdate();
    // Left and right samples alternate, so each frame takes two values and the left ones sit at
    // the even indices.
    std::vector<float> buffer(FRAME * 2);
    AudioMixer::Instance().Render(buffer.data(), FRAME);
    for (int i = 0; i < FRAME; ++i) m_Left.push_back(buffer[std::size_t(i) * 2]);
  }

  TempAssets m_Assets;
  AudioSystemSettings m_Settings;
  std::unique_ptr<AudioManager> m_Manager;
  std::vector<float> m_Left;  // everything mixed, left channel
};

TEST_F(AudioManagerTest, AClipPlaysFromStartPosToEndPosAndIsRecycledAfterItsDuration) {
  AddClip(0, "Two", 2.0, 0.25f, 0.75f);
  AddAction(5, 0);
  AudioManager& manager = Start();
  auto* action = dynamic_cast<AudioAction*>(manager.PlayAction(5));  // before the source template loaded
  ASSERT_NE(action, nullptr);
  std::size_t playedFrom = 0;
  // The source appears only after its template has loaded, so the number of frames needed is not
  // fixed. The last value stored in playedFrom is the index in m_Left where the starting frame
  // begins.
  while (!action->Source() || !action->Source()->IsPlaying()) {
    playedFrom = m_Left.size();  // the samples of the frame it starts in
    Step();
  }
  AudioSource* source = action->Source();
  EXPECT_FLOAT_EQ(action->ClipStartTime(), 0.5f);
  EXPECT_FLOAT_EQ(action->ClipEndTime(), 1.5f);
  // Three quarters of 2 s plus one second is 2.5 s. The tolerance of one and a half frames leaves
  // room for a tick already counted off.
  EXPECT_NEAR(action->Duration(), 2.5f, 1.5f / 60.f);
  // The step that started the source also mixed one frame, so it stands 1/60 s past its start
  // position.
  EXPECT_NEAR(source->Time(), 0.5f + 1.f / 60.f, 1e-4f);

  int frames = 0;
  while (source->IsPlaying()) {
    float before = source->Time();
    Step();
    ++frames;
    ASSERT_LT(frames, 200);
    // A source still playing after the step must not have been past 1.5 s before it. This proves
    // that the first tick to see the end passed also stops it.
    if (source->IsPlaying()) {
      EXPECT_LE(before, 1.5f);
    }
  }
  // The first sample heard is the clip's frame at a quarter of its length.
  EXPECT_FLOAT_EQ(m_Left[playedFrom], Ramp(96000)[24000 * 2]);
  // It stops within one frame after passing three quarters (1 s of play).
  EXPECT_NEAR(frames / 60.0, 1.0, 2.5 / 60.0);
  // Recycled once 2.5 s (three quarters of the length plus a second) have run down.
  while (manager.RunningActions() > 0) {
    // The count goes on from the loop above, so it covers the whole life of the action and not
    // just the silent rest.
    Step();
    ++frames;
    ASSERT_LT(frames, 400);
  }
  EXPECT_NEAR(frames / 60.0, 2.5, 2.5 / 60.0);
  // The action object outlives its run, so it can still be asked here; once recycled it has let go
  // of its source.
  EXPECT_EQ(action->Source(), nullptr);
}

TEST_F(AudioManagerTest, AOneSongPlaylistRepeatsWithoutASingleMissingSample) {
  AddClip(0, "Song", 12.0);
  AddPlaylistAction(1, 0, {0});
  AudioManager& manager = Start();
  AudioController* controller = manager.GetMainController();
  ASSERT_NE(controller, nullptr);
  auto* playlist = dynamic_cast<PlaylistAudioAction*>(controller->PlayPlaylist(1));
  ASSERT_NE(playlist, nullptr);
  while (playlist->CurrentClipEndTime() < 0) Step();
  for (int i = 0; i < 60 * 30; ++i) Step();  // 30 s: two repeats begin

  // Ramp values are never 0, so the first nonzero sample is the first frame of the song.
  auto first = std::find_if(m_Left.begin(), m_Left.end(), [](float s) { return s != 0; });
  ASSERT_NE(first, m_Left.end());
  const std::int64_t song = 12 * AudioMixer::SAMPLE_RATE;
  std::vector<float> clip = Ramp(song);
  std::int64_t start = first - m_Left.begin();
  std::int64_t mismatches = 0;
  // Each sample is compared with the song wrapped around its length: 576000 frames after the
  // start, frame 0 is expected again. A single lost or extra sample would shift everything behind
  // it and show up as many mismatches. The comparison is exact because the volumes of 1 leave the
  // samples unchanged.
  for (std::int64_t t = start; t < std::int64_t(m_Left.size()); ++t)
    if (m_Left[std::size_t(t)] != clip[std::size_t((t - start) % song) * 2]) ++mismatches;
  EXPECT_EQ(mismatches, 0);
  // Makes sure that both joins, at 12 s and 24 s, lie inside the compared range.
  EXPECT_GT(std::int64_t(m_Left.size()) - start, 2 * song);
}

TEST_F(AudioManagerTest, PlayPlaylistOnAControllerStopsTheRunningPlaylistFirst) {
  AddClip(0, "SongA", 12.0);
  AddPlaylistAction(1, 0, {0});
  // The second playlist uses the same clip under its own number, so the two actions differ only in
  // their playlist.
  AddPlaylistAction(2, 1, {0});
  AudioManager& manager = Start();
  AudioController* controller = manager.GetMainController();
  IAudioAction* first = controller->PlayPlaylist(1);
  for (int i = 0; i < 10; ++i) Step();
  ASSERT_TRUE(first->IsPlaying());
  IAudioAction* second = controller->PlayPlaylist(2);
  // No frame runs between the call and this check, so the first playlist must stop within
  // PlayPlaylist itself.
  EXPECT_FALSE(first->IsPlaying());
  EXPECT_TRUE(second->IsPlaying());
  EXPECT_EQ(controller->Playlist(), second);
  for (int i = 0; i < 10; ++i) Step();
  // Ten frames later the stopped action is recycled and its voice gone, while the 12 s song of the
  // second still plays.
  EXPECT_EQ(manager.RunningActions(), 1u);
  EXPECT_EQ(AudioMixer::Instance().ActiveVoices(), 1);
}

TEST_F(AudioManagerTest, WhatPlaysNothing) {
  AddClip(0, "Beep", 0.2);
  AddAction(1, 0);
  AddAction(2, 0, false);
  AudioManager& manager = Start();
  // Recording begins after Start, so only lines caused by the calls below are counted.
  RecordingLogSink log;
  struct Case {
    int id;
    const char* why;
  };
  // With a single log line allowed at the end, these cases also show that -1 and the disabled
  // action are refused silently.
  for (Case c : {Case{-1, "no action"}, Case{2, "disabled"}, Case{99, "not in the tables"},
                 Case{99, "not in the tables, again"}})
    EXPECT_EQ(manager.PlayAction(c.id), nullptr) << c.why;
  EXPECT_NE(manager.PlayAction(1), nullptr);
  // No frame has passed since the last call, so the clock stands still and the repeat limit
  // applies.
  EXPECT_EQ(manager.PlayAction(1), nullptr) << "the same action within 50 ms";
  EXPECT_EQ(manager.RunningActions(), 1u);
  EXPECT_EQ(log.Lines().size(), 1u);  // the unknown number is reported once
  // Four frames are about 67 ms; three would be 50 ms, right on the limit.
  for (int i = 0; i < 4; ++i) Step();
  EXPECT_NE(manager.PlayAction(1), nullptr) << "later than 50 ms";
}

TEST_F(AudioManagerTest, PlayingASoundOnceWarmAllocatesNothing) {
  AddClip(0, "Hit", 0.1);
  AddAction(1, 0);
  AudioManager& manager = Start();
  // Allocated once and reused. Step is not used in this test because its own buffer and the
  // growing m_Left would be counted as allocations.
  std::vector<float> buffer(FRAME * 2);
  // Four overlapping plays a round, then every action recycled; the second round is measured.
  auto round = [&] {
    for (int i = 0; i < 100; ++i) {
      FrameLoop::Frame(1.f / 60.f);
      // Plays fall on frames 0, 5, 10 and 15. Five frames are 83 ms, which clears the 50 ms limit
      // but is shorter than the 100 ms clip, so neighbours overlap. Each action lives about 1.1 s,
      // or 66 frames, so 100 frames are enough to recycle the last one.
      if (i % 5 == 0 && i < 20 && !manager.PlayAction(1)) ADD_FAILURE() << "frame " << i;
      manager.OnUpdate();
      AudioMixer::Instance().Render(buffer.data(), FRAME);
    }
  };
  round();
  // The measured round can reuse the actions only if every one of them has been given back.
  ASSERT_EQ(manager.RunningActions(), 0u);
  Ostrel::Testing::AllocationCounter counter;
  round();
  EXPECT_EQ(counter.Count(), 0);
  EXPECT_EQ(manager.RunningActions(), 0u);
}

TEST_F(AudioManagerTest, MutingMusicWritesMinus80AndStoresItAndTheNextStartAppliesItWithoutSaving) {
  // Declared first so that it outlives both profiles, which read and write their files in it.
  TempDataFolder folder;
  AddClip(0, "Pad", 1.0);
  Start();
  auto user = std::make_unique<User>();
  user->OnStart();
  AudioService service;
  service.Use(user.get(), &m_Settings);
  service.OnStart();
  // Starts at a value that no check expects, so a GetFloat that wrote nothing would be noticed.
  float dB = 1;
  ASSERT_TRUE(AudioMixer::Instance().GetFloat("MusicVolume", dB));
  EXPECT_EQ(dB, 0.f);

  service.MuteMusic(true, true);
  ASSERT_TRUE(AudioMixer::Instance().GetFloat("MusicVolume", dB));
  EXPECT_EQ(dB, -80.f);
  ASSERT_TRUE(AudioMixer::Instance().GetFloat("SFXVolume", dB));
  EXPECT_EQ(dB, 0.f);
  // Muting the music alone sets this flag; the sound effects stay on, both here and after the
  // restart.
  EXPECT_TRUE(user->Data.CommonData->AudioMuteAll);

  // The next start: a fresh mixer and profile read from storage.
  AudioMixer::Instance().Reset();
  // Describes every stored file by path, size and write time, so a file written again with the
  // same contents changes the result too.
  auto stored = [&] {
    std::string all;
    for (auto& e : std::filesystem::recursive_directory_iterator(folder.Path()))
      if (e.is_regular_file())
        all += e.path().string() + std::to_string(std::filesystem::file_size(e.path())) +
               std::to_string(e.last_write_time().time_since_epoch().count());
    return all;
  };
  auto next = std::make_unique<User>();
  next->OnStart();
  // Taken after the profile has started, so whatever its own start writes is not blamed on the
  // audio service.
  std::string before = stored();
  AudioService again;
  again.Use(next.get(), &m_Settings);
  // Asked before OnStart: the answer already comes from the loaded profile, while the mixer gets
  // its level only at OnStart.
  EXPECT_TRUE(again.MusicMuted());
  EXPECT_FALSE(again.SFXMuted());
  again.OnStart();
  ASSERT_TRUE(AudioMixer::Instance().GetFloat("MusicVolume", dB));
  EXPECT_EQ(dB, -80.f);
  EXPECT_EQ(stored(), before);

  // A muted group is silent.
  AudioMixer::Instance().Start({.Clip = AudioClip::FromSamples(Ramp(64), AudioMixer::SAMPLE_RATE),
                                .Group = AudioMixer::Instance().Group("Music")});
  std::vector<float> buffer(128);
  AudioMixer::Instance().Render(buffer.data(), 64);
  // The clip has only positive samples, so a maximum of 0 means silence. Read literally, -80 dB is
  // a gain of 0.0001 and would leave about 0.00001, so the check requires that the group is fully
  // off.
  EXPECT_EQ(*std::max_element(buffer.begin(), buffer.end()), 0.f);
}

TEST(AudioSystemSettingsTest, ANumberUsedTwiceFailsNamingTheFileAndTheNumber) {
  struct Case {
    const char* document;
    const char* message;
  };
  // One case for each numbered list. The last shows that 0 is an ordinary number and not a mark
  // for "unset".
  for (Case c : {
           Case{R"({"m_Actions": [{"m_ID": 3}, {"m_ID": 7}, {"m_ID": 7}]})",
                "Resources/Settings/Music.json: the number 7 is used twice in m_Actions"},
           Case{R"({"m_AudioClips": [{"m_ID": 12}, {"m_ID": 12}]})",
                "Resources/Settings/Music.json: the number 12 is used twice in m_AudioClips"},
           Case{R"({"m_Playlists": [{"m_ID": 0}, {"m_ID": 0}]})",
                "Resources/Settings/Music.json: the number 0 is used twice in m_Playlists"},
       }) {
    AudioSystemSettings settings;
    // The name becomes the file name in the expected message: "Music" gives
    // Resources/Settings/Music.json.
    settings.SetName("Music");
    settings.ReadDocument(Json::parse(c.document));
    try {
      // Reading the document accepts the repeated number; the failure has to come from Initialize.
      settings.Initialize();
      ADD_FAILURE() << "no failure for " << c.document;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  AudioSystemSettings fine;
  fine.ReadDocument(Json::parse(R"({"m_Actions": [{"m_ID": 1}, {"m_ID": 2}]})"));
  fine.Initialize();
  // Two entries and the number 2: used as an index it would lie past the end, so the lookup must
  // go by m_ID.
  ASSERT_NE(fine.GetAction(2), nullptr);
  EXPECT_EQ(fine.GetAction(2)->m_ID, 2);
  EXPECT_EQ(fine.GetAction(3), nullptr);
}

}  // namespace

namespace {

// Forwards the graph's sounds to the audio manager, as the game's audio service does.
class ManagerGraphAudio final : public IGraphAudio {
 public:
  explicit ManagerGraphAudio(AudioManager& manager) : m_Manager(manager) {}
  void PlayAction(int audioActionId) override {
    // Counts requests, not sounds: a call that the manager refuses, such as a repeat within 50 ms,
    // is counted as well.
    ++Requests;
    m_Manager.PlayAction(audioActionId);
  }
  int Requests = 0;

 private:
  AudioManager& m_Manager;
};

// A warm match with its sounds: the player's packets keep hitting the other side's nodes, every hit
// asks the audio manager for a sound from inside the tick, and once the pools are warm neither the
// tick, the sounds nor the mixing allocate.
TEST_F(AudioManagerTest, AWarmMatchTickWithItsSoundsAllocatesNothing) {
  AddClip(0, "Hit", 0.1);
  AddAction(1, 0);
  AudioManager& manager = Start();
  ManagerGraphAudio audio(manager);
  // The graph's audio target is global, so the previous one is kept and put back at the end,
  // before the local object dies.
  IGraphAudio* previous = GraphAudio::Set(&audio);
  AgentSettingsCollection agents;
  agents.Add("P", Agent(true, true));
  agents.Add("X", Agent(false, true));
  agents.Add("None", Agent(false, false));
  AgentSettingsCollection::SetOverride(&agents);
  TemplateRef<EdgeRunner> packets = TemplateRef<EdgeRunner>::Of<EdgeRunnerSimple>([](SceneObject* parent) {
    auto* runner = SceneObject::Create("Packet", parent)->AddComponent<EdgeRunnerSimple>();
    runner->Speed = 2;
    runner->CollisionRadius = 0.1f;
    // Both kinds of hit use action 1, the only one in the tables, so every request names a known
    // sound.
    runner->PlayerNodeAttackedAudio = runner->EnemyNodeAttackedAudio = 1;
    return runner;
  });
  SceneObject::Create("TemplateCache")
      ->AddComponent<TemplateCache>(
          std::vector<TemplateCacheItem>{{TemplateRef<CachedTemplate<>>(packets), 4, 4}});
  Graph* graph = Graph::Create("Graph");
  constexpr int SIDE = 6;
  std::vector<NodeSimple*> grid;
  for (int y = 0; y < SIDE; ++y)
    for (int x = 0; x < SIDE; ++x) {
      NodeSimple* node =
          graph->AddNode<NodeSimple>({x * 2.f, y * 2.f}, AgentSettingsID(x < SIDE / 2 ? "P" : "X"));
      node->Radius = 0.5f;
      node->EnergyTemplate = packets;
      node->PlayerWinNodeAudio = node->PlayerLoseNodeAudio = 1;
      if (x >= SIDE / 2) {
        // A wall the player's packets keep hitting without breaking through.
        node->MaxShields = node->CurrentShields = 1000;
        node->ShieldsPerSecond = 1000;
      }
      // Nodes are stored row by row, so column x of row y is at y * SIDE + x: column 2 of row 1 is
      // 8.
      grid.push_back(node);
    }
  for (int y = 0; y < SIDE; ++y)
    for (int x = 0; x < SIDE; ++x) {
      // Linking only to the right and to the next row makes each neighbouring pair once, 60 edges
      // for the 6 by 6 grid.
      if (x + 1 < SIDE) graph->AddEdge(grid[y * SIDE + x], grid[y * SIDE + x + 1]);
      if (y + 1 < SIDE) graph->AddEdge(grid[y * SIDE + x], grid[(y + 1) * SIDE + x]);
    }
  graph->Init(false);
  // The player's side pushes towards the wall: feeding inside, hitting it at the front.
  for (int y = 0; y < SIDE; ++y)
    for (int x = 0; x < SIDE / 2; ++x) {
      grid[y * SIDE + x]->SetAttacksPerSecond(3);
      // Columns 0 and 1 aim at the player's own next column, and column 2 aims at column 3, the
      // first of the wall.
      grid[y * SIDE + x]->SetAttackDirection(grid[y * SIDE + x + 1], false);
    }
  std::vector<float> buffer(FRAME * 2);
  auto frame = [&] {
    // Nodes and contacts run before the manager's tick, so the sounds they ask for reach it in the
    // same frame.
    for (Node* node : graph->Nodes()) node->UpdateNode(1.f / 60.f, 1);
    graph->ProcessRunnerContacts();
    FrameLoop::Frame(1.f / 60.f);
    manager.OnUpdate();
    AudioMixer::Instance().Render(buffer.data(), FRAME);
  };
  // 25 s of play fill the pools before anything is counted.
  for (int i = 0; i < 1500; ++i) frame();
  int requestsBefore = audio.Requests;
  long allocations = 0;
  {
    // The count is read inside this block, so the checks below, which may allocate themselves,
    // stay out of it.
    Ostrel::Testing::AllocationCounter counter;
    for (int i = 0; i < 600; ++i) frame();
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0);
  // Guards against a zero that only means nothing happened. Six front nodes at 3 attacks per
  // second nominally give 180 hits in the measured 10 s.
  EXPECT_GT(audio.Requests - requestsBefore, 100) << "packets kept hitting nodes";
  // This test uses no ASSERT, so a failed check does not skip these two resets of global pointers
  // to locals.
  GraphAudio::Set(previous);
  AgentSettingsCollection::SetOverride(nullptr);
}

}  // namespace
