#pragma once
// Frame time, as the frame loop sets it. Scaled time stops when the time scale is 0; unscaled and
// real time never do. The headless clock advances by the step the caller gives, so tests are exact.

namespace Ostrel::Framework {

class Time {
 public:
  static float DeltaTime() { return s_DeltaTime; }                  // scaled frame time
  static float UnscaledDeltaTime() { return s_UnscaledDeltaTime; }  // frame time ignoring the scale
  static double TimeSinceStart() { return s_Time; }                 // scaled, sum of DeltaTime
  static double UnscaledTime() { return s_UnscaledTime; }           // sum of UnscaledDeltaTime
  static double RealtimeSinceStartup() { return s_RealTime; }       // real seconds (headless: = unscaled)
  // Scaled seconds since the active scene was loaded.
  static double TimeSinceLevelLoad() { return s_Time - s_LevelLoadTime; }
  // The game's own scale (the match flow's freeze and slow motion).
  static float TimeScale() { return s_TimeScale; }
  static void SetTimeScale(float scale) { s_TimeScale = scale < 0 ? 0 : scale; }
  // A tester's factor on top of the game's scale, so a debug speed-up composes with a freeze
  // instead of overwriting it. 1 outside tester tools.
  static float TesterScale() { return s_TesterScale; }
  static void SetTesterScale(float factor) { s_TesterScale = factor < 0 ? 0 : factor; }
  // What scaled time advances by: the game's scale times the tester's factor.
  static float EffectiveTimeScale() { return s_TimeScale * s_TesterScale; }
  static long FrameCount() { return s_FrameCount; }

  // Starts a new frame of `unscaledStep` seconds. realStep is the wall-clock time that passed
  // (negative: same as unscaledStep, as on the headless clock).
  static void BeginFrame(float unscaledStep, double realStep = -1);
  // The scaled time at which the active scene was loaded (SceneManager::SetActiveScene sets it).
  static void MarkLevelLoaded(double loadTime) { s_LevelLoadTime = loadTime; }
  // Back to the state of a fresh run (tests).
  static void Reset();

 private:
  static inline float s_DeltaTime = 0, s_UnscaledDeltaTime = 0, s_TimeScale = 1, s_TesterScale = 1;
  static inline double s_Time = 0, s_UnscaledTime = 0, s_RealTime = 0, s_LevelLoadTime = 0;
  static inline long s_FrameCount = 0;
};

}  // namespace Ostrel::Framework
