#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Draw.h"
#include "platform/render/WorldDrawable.h"

namespace vel {

// A short burst of particles: Play() throws `count` particles out from the object's position in all
// directions at up to `speed` world units a second; each slows down, fades out over `lifetime` and
// is gone. Drawn in the world pass with the sprite renderers by sortingOrder. Particles draw the
// picture when one is set, else a soft round dot.
class ParticleEffect : public Component, public WorldDrawable {
  public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    Color endColor{1, 1, 1, 0};  // the colour a particle fades to
    int count = 24;
    float speed = 3.0f;
    float lifetime = 0.8f;
    float size = 0.2f;  // world units
    float gravity = 0;  // world units a second squared, downwards
    int sortingOrder = 100;
    bool playOnStart = false;

    void Play();
    void Stop();  // removes every particle at once
    bool IsPlaying() const { return !particles_.empty(); }
    size_t ParticleCount() const { return particles_.size(); }

    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override { particles_.clear(); }
    int DrawOrder() const override { return sortingOrder; }
    void DrawWorld(const CameraView& view) override;
    void Inspect(StateReport& out) const override;
    static void Describe(Schema<ParticleEffect>& s);

  private:
    struct Particle {
        Vec2 position, velocity;
        float age = 0, life = 1, scale = 1;
    };
    float Next();  // 0..1, the effect's own sequence (the game's random draws stay untouched)

    std::vector<Particle> particles_;
    uint32_t seed_ = 1;
    uint32_t plays_ = 0;
};

}  // namespace vel
