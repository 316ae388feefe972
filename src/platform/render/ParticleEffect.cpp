/*
 * Emits bursts of short-lived sprites from the object's position, moves them each frame and draws
 * them blending from one colour to another. Play appends to particles_, OnUpdate ages and removes
 * them, and DrawWorld draws what is left. Randomness comes only from seed_, which Play sets afresh
 * before its first Next, so a burst's random numbers depend on the object's path and play count,
 * not on timing.
 */
#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Motion.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace vel {

VEL_REGISTER(ParticleEffect);

namespace {

// The picture used when no sprite is set, built on first use and shared by all effects: white,
// with alpha the square root of the distance left to the edge. Pixel (16, 16) lies 0.044 from the
// centre and gets alpha 249; the corners lie beyond 1 and clamp to 0.
const Sprite& Dot() {
    static const std::shared_ptr<Sprite> dot = [] {
        Image img;
        img.width = img.height = 32;
        img.rgba.resize(32 * 32 * 4);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const float dx = (x + 0.5f) / 16 - 1, dy = (y + 0.5f) / 16 - 1;
                const float a = Clamp01(1 - std::sqrt(dx * dx + dy * dy));
                uint8_t* p = img.Pixel(x, y);
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(std::lround(std::sqrt(a) * 255));
            }
        }
        return Sprite::FromWholeImage(std::move(img));
    }();
    return *dot;
}

}  // namespace

void ParticleEffect::Describe(Schema<ParticleEffect>& s) {
    s.Field("sprite", &ParticleEffect::sprite);
    s.Field("color", &ParticleEffect::color);
    s.Field("endColor", &ParticleEffect::endColor);
    s.Field("count", &ParticleEffect::count);
    s.Field("speed", &ParticleEffect::speed);
    s.Field("lifetime", &ParticleEffect::lifetime);
    s.Field("size", &ParticleEffect::size);
    s.Field("gravity", &ParticleEffect::gravity);
    s.Field("sortingOrder", &ParticleEffect::sortingOrder);
    s.Field("playOnStart", &ParticleEffect::playOnStart);
    s.Op("Play", &ParticleEffect::Play);
    s.Op("Stop", &ParticleEffect::Stop);
}

float ParticleEffect::Next() {
    // xorshift32: cheap and deterministic per effect.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // 24 bits fit a float exactly, so the result stays below 1; dividing all 32 could round up to
    // it.
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleEffect::Play() {
    // Calm motion: no burst of sparkles.
    if (!object() || lifetime <= 0 || Motion::Calm()) return;
    // Each burst draws from its own sequence, fixed by the object's place in the scene and how many
    // bursts it has played: runs repeat exactly, whatever else ran before in the process.
    uint32_t h = 2166136261u;
    for (char c : object()->Path()) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    // The low bit is forced on because xorshift never leaves zero. Bursts skipped above don't
    // advance plays_.
    seed_ = (h ^ (++plays_ * 2654435761u)) | 1u;
    const Vec2 origin = object()->position().xy();
    const int n = std::clamp(count, 0, 10000);
    for (int i = 0; i < n; ++i) {
        // The order of the Next calls is part of the sequence: moving one changes the particles.
        const float angle = Next() * 6.2831853f;
        const float v = speed * (0.35f + 0.65f * Next());
        Particle p;
        p.position = origin;
        p.velocity = {std::cos(angle) * v, std::sin(angle) * v};
        p.life = lifetime * (0.7f + 0.3f * Next());
        p.scale = 0.6f + 0.4f * Next();
        particles_.push_back(p);
    }
}

void ParticleEffect::Stop() {
    particles_.clear();
}

void ParticleEffect::OnStart() {
    if (playOnStart) Play();
}

void ParticleEffect::OnUpdate() {
    if (particles_.empty()) return;
    const float dt = static_cast<float>(Time::Delta());
    // Exponential drag composes across frames: two steps of 0.05 s slow a particle as much as one
    // of 0.1 s, to about 78%.
    const float drag = std::exp(-2.5f * dt);
    for (auto& p : particles_) {
        p.age += dt;
        p.position = p.position + p.velocity * dt;
        p.velocity = p.velocity * drag;
        p.velocity.y -= gravity * dt;
    }
    // Dropping expired particles here keeps age / life below 1 in DrawWorld; Play's lifetime check
    // keeps life above 0.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());
}

void ParticleEffect::DrawWorld(const CameraView& view) {
    const Sprite& picture = sprite ? *sprite : Dot();
    const float ppu = view.PixelsPerUnit();
    for (const auto& p : particles_) {
        const float t = p.age / p.life;
        const float side = size * p.scale * ppu;
        const Vec2 c = view.WorldToScreen(p.position);
        Draw::Picture(picture, {c.x - side / 2, c.y - side / 2, side, side}, Lerp(color, endColor, t));
    }
}

void ParticleEffect::Inspect(StateReport& out) const {
    out.Set("playing", IsPlaying());
    out.Set("particles", static_cast<double>(particles_.size()));
}

}  // namespace vel
