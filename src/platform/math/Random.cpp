#include "platform/math/Random.h"

#include <chrono>
#include <cstdint>
#include <random>

namespace Ostrel::Framework {

namespace {

std::mt19937 SystemSeeded() {
  std::random_device device;
  std::seed_seq seq{device(), device(),
                    static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count())};
  return std::mt19937(seq);
}

std::mt19937& MatchEngine() {
  static std::mt19937 engine = SystemSeeded();
  return engine;
}

std::mt19937& LooksEngine() {
  static std::mt19937 engine = SystemSeeded();
  return engine;
}

std::mt19937& SeedEngine() {
  static std::mt19937 engine = SystemSeeded();
  return engine;
}

int IntRange(std::mt19937& engine, int min, int max) {
  if (max <= min) return min;
  // The span may exceed int (min negative, max positive), so draw it as a 64-bit offset.
  std::uniform_int_distribution<long long> dist(0, static_cast<long long>(max) - min - 1);
  return static_cast<int>(min + dist(engine));
}

float FloatRange(std::mt19937& engine, float min, float max) {
  if (!(max > min)) return min;
  // The integer grid of 2^24 steps reaches both ends exactly.
  constexpr std::uint32_t STEPS = 1u << 24;
  std::uniform_int_distribution<std::uint32_t> dist(0, STEPS);
  float t = static_cast<float>(dist(engine)) / static_cast<float>(STEPS);
  float value = min + (max - min) * t;
  return value > max ? max : value;  // Rounding must not step past the top
}

}  // namespace

int Random::Range(int min, int max) {
  return IntRange(MatchEngine(), min, max);
}

float Random::Range(float min, float max) {
  return FloatRange(MatchEngine(), min, max);
}

int Random::LooksRange(int min, int max) {
  return IntRange(LooksEngine(), min, max);
}

float Random::LooksRange(float min, float max) {
  return FloatRange(LooksEngine(), min, max);
}

void Random::InitState(std::uint32_t seed) {
  MatchEngine().seed(seed);
  // Other seeds for the other streams, so the looks do not repeat the match's draws.
  LooksEngine().seed(seed ^ 0x9E3779B9u);
  SeedEngine().seed(seed ^ 0x85EBCA6Bu);
}

void Random::InitMatch(std::uint32_t seed) {
  MatchEngine().seed(seed);
}

std::uint32_t Random::NewSeed() {
  return static_cast<std::uint32_t>(SeedEngine()());
}

int Random::TickCount() {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now().time_since_epoch())
                .count();
  return static_cast<int>(static_cast<std::uint32_t>(ms));
}

}  // namespace Ostrel::Framework
