/*
 * Draws random numbers from state held by the current World, so one engine's draws do not shift
 * another's. Range uses up queued scripted values first and turns to the generator once the queue
 * is empty, while RangeFloat ignores the queue.
 */
#include "platform/core/Random.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace vel {

namespace {

// Each engine's generator and scripted draws.
struct RandomState : WorldPart {
    // The fixed seed makes the generator produce the same sequence in each run until Seed is
    // called.
    std::mt19937_64 engine{20261223};
    std::deque<int> scripted;
};

RandomState& State() {
    return World::Current().Part<RandomState>();
}

}  // namespace

std::mt19937_64& Random::Engine() {
    return State().engine;
}

std::deque<int>& Random::Scripted() {
    return State().scripted;
}

int Random::Range(int lo, int hi) {
    // The distribution below requires lo <= hi.
    if (lo > hi) std::swap(lo, hi);
    auto& s = Scripted();
    if (!s.empty()) {
        int v = s.front();
        s.pop_front();
        if (v < lo || v > hi) {
            Log::Error("Random: scripted draw " + std::to_string(v) + " is outside " + std::to_string(lo) +
                       ".." + std::to_string(hi) + "; clamped");
            // A scripted 9 for the range 1..6 returns 6, and the entry is used up all the same.
            v = v < lo ? lo : hi;
        }
        return v;
    }
    return std::uniform_int_distribution<int>(lo, hi)(Engine());
}

float Random::RangeFloat(float lo, float hi) {
    if (lo > hi) std::swap(lo, hi);
    // The fraction is below 1 as a double, but narrowing it to float can round it up to 1, so hi
    // itself can be returned.
    return lo + static_cast<float>(std::uniform_real_distribution<double>(0.0, 1.0)(Engine())) * (hi - lo);
}

void Random::Seed(uint64_t seed) {
    Engine().seed(seed);
}
void Random::Script(std::initializer_list<int> draws) {
    Scripted().insert(Scripted().end(), draws);
}
void Random::ClearScript() {
    Scripted().clear();
}
size_t Random::ScriptedLeft() {
    return Scripted().size();
}

}  // namespace vel
