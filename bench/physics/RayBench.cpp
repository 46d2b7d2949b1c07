// Nearest-hit ray throughput of our physics world against Bullet's collision world, on the same
// seeded scenes of randomly placed, rotated boxes (1,000 and 10,000), single-threaded.
//
// Machine noise must not move the ratio, so the runs interleave: kRounds rounds, each timing
// ours and Bullet's two casts (in an order that turns from round to round) on one scene, then
// on the other, and each ratio is taken within a round, from runs side by side in time; the end
// prints the median of the rates and of the ratios. Do not add --benchmark_repetitions: it repeats
// each run back to back, undoing the interleaving (the rounds are the repetitions).
//
// Bullet's default ray-versus-convex test (the sub-simplex cast) stops once the squared gap
// falls below 1e-4, so its distances are only good to about 0.01 and it reports grazing rays
// as hits. Answers are therefore checked, once before the timing, against Bullet's GJK cast
// (boxes with a 0.001 margin; a zero margin breaks that cast): same box and distance within
// 1e-3, allowing a tiny fraction of disagreements, which come from Bullet's rounded edges and
// grazing rays. Every disagreement is refereed by an exact double-precision ray-box test
// written here, and any ray on which our answer differs from the referee fails the run
// (exit code 1).
//
// Run from a build without sanitizers (Release).
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::physics::PhysicsWorld;

constexpr int kRayCount = 100000;
constexpr float kDistanceTolerance = 1e-3f;
constexpr double kAllowedDisagreement = 5e-3;  // fraction of rays
constexpr float kBulletMargin = 0.001f;
constexpr int kRounds = 5;

struct BoxSpec {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 size;
};

struct RaySpec {
    glm::vec3 origin;
    glm::vec3 direction;
    float length;
};

struct Answer {
    bool hit = false;
    int box = -1;
    float distance = 0.0f;
};

// Uniform float in [lo, hi) from the raw generator, so scenes are the same on every platform.
float Uniform(std::mt19937& rng, float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(rng() >> 8) * (1.0f / 16777216.0f);
}

glm::vec3 UnitVector(std::mt19937& rng) {
    while (true) {
        glm::vec3 v(Uniform(rng, -1, 1), Uniform(rng, -1, 1), Uniform(rng, -1, 1));
        float lengthSquared = glm::dot(v, v);
        if (lengthSquared > 1e-4f && lengthSquared <= 1.0f) return v / std::sqrt(lengthSquared);
    }
}

glm::quat RandomRotation(std::mt19937& rng) {
    glm::quat q(Uniform(rng, -1, 1), Uniform(rng, -1, 1), Uniform(rng, -1, 1), Uniform(rng, -1, 1));
    return glm::normalize(q);
}

// The same density of boxes for every count: the cube's side grows with the cube root.
float SceneSide(int boxCount) {
    return 100.0f * std::cbrt(boxCount / 10000.0f);
}

std::vector<BoxSpec> MakeBoxes(int count, uint32_t seed) {
    std::mt19937 rng(seed);
    float half = 0.5f * SceneSide(count);
    std::vector<BoxSpec> boxes(count);
    for (BoxSpec& box : boxes) {
        box.position = {Uniform(rng, -half, half), Uniform(rng, -half, half),
                        Uniform(rng, -half, half)};
        box.rotation = RandomRotation(rng);
        box.size = {Uniform(rng, 0.5f, 3.0f), Uniform(rng, 0.5f, 3.0f), Uniform(rng, 0.5f, 3.0f)};
    }
    return boxes;
}

void BuildOurs(PhysicsWorld& world, const std::vector<BoxSpec>& boxes) {
    for (size_t i = 0; i < boxes.size(); ++i) {
        const BoxSpec& box = boxes[i];
        // Unit box scaled by the transform, to exercise the scaled-box path.
        engine::physics::ShapeDef def;
        def.shape = engine::physics::BoxShape(glm::vec3(0.0f), glm::vec3(1.0f));
        def.transform = glm::translate(glm::mat4(1.0f), box.position) * glm::toMat4(box.rotation) *
                        glm::scale(glm::mat4(1.0f), box.size);
        def.userValue = i;
        world.AddShape(def);
    }
}

// Ray origins outside every box, so that neither engine's inside rule comes into play.
std::vector<RaySpec> MakeRays(const PhysicsWorld& world, int boxCount, uint32_t seed) {
    std::mt19937 rng(seed);
    float side = SceneSide(boxCount);
    float half = 0.5f * side;
    std::vector<RaySpec> rays;
    rays.reserve(kRayCount);
    while (static_cast<int>(rays.size()) < kRayCount) {
        glm::vec3 origin(Uniform(rng, -half, half), Uniform(rng, -half, half),
                         Uniform(rng, -half, half));
        glm::vec3 direction = UnitVector(rng);
        if (world.CheckSphere(origin, 0.01f)) continue;
        rays.push_back({origin, direction, side});
    }
    return rays;
}

struct BulletScene {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    ~BulletScene() {
        for (auto& object : objects)
            world.removeCollisionObject(object.get());
    }
};

void BuildBullet(BulletScene& scene, const std::vector<BoxSpec>& boxes) {
    for (size_t i = 0; i < boxes.size(); ++i) {
        const BoxSpec& box = boxes[i];
        auto shape = std::make_unique<btBoxShape>(
            btVector3(0.5f * box.size.x, 0.5f * box.size.y, 0.5f * box.size.z));
        // The default margin (0.04) rounds the box's edges visibly in the GJK cast.
        shape->setMargin(kBulletMargin);
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        btTransform transform;
        transform.setOrigin(btVector3(box.position.x, box.position.y, box.position.z));
        transform.setRotation(
            btQuaternion(box.rotation.x, box.rotation.y, box.rotation.z, box.rotation.w));
        object->setWorldTransform(transform);
        object->setUserIndex(static_cast<int>(i));
        scene.world.addCollisionObject(object.get());
        scene.shapes.push_back(std::move(shape));
        scene.objects.push_back(std::move(object));
    }
    scene.world.updateAabbs();
}

Answer CastOurs(const PhysicsWorld& world, const RaySpec& ray) {
    auto hit = world.Raycast({ray.origin, ray.direction}, ray.length, engine::physics::kAllLayers);
    if (!hit) return {};
    return {true, static_cast<int>(hit->userValue), hit->distance};
}

Answer CastBullet(const btCollisionWorld& world, const RaySpec& ray, unsigned flags) {
    btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
    glm::vec3 end = ray.origin + ray.direction * ray.length;
    btVector3 to(end.x, end.y, end.z);
    btCollisionWorld::ClosestRayResultCallback callback(from, to);
    callback.m_flags = flags;
    world.rayTest(from, to, callback);
    if (!callback.hasHit()) return {};
    return {true, callback.m_collisionObject->getUserIndex(),
            callback.m_closestHitFraction * ray.length};
}

bool Agree(const Answer& a, const Answer& b, float tolerance = kDistanceTolerance) {
    if (a.hit != b.hit) return false;
    if (!a.hit) return true;
    return a.box == b.box && std::abs(a.distance - b.distance) <= tolerance;
}

// Slab test in double precision in the box's frame; negative when missed or starting inside.
double RefereeBox(const BoxSpec& box, const RaySpec& ray) {
    glm::dmat3 toLocal = glm::transpose(glm::dmat3(glm::toMat3(glm::dquat(box.rotation))));
    glm::dvec3 origin = toLocal * (glm::dvec3(ray.origin) - glm::dvec3(box.position));
    glm::dvec3 direction = toLocal * glm::dvec3(ray.direction);
    double enter = -1e300;
    double exit = 1e300;
    for (int i = 0; i < 3; ++i) {
        double half = 0.5 * box.size[i];
        if (direction[i] == 0.0) {
            if (std::abs(origin[i]) > half) return -1.0;
            continue;
        }
        double t1 = (-half - origin[i]) / direction[i];
        double t2 = (half - origin[i]) / direction[i];
        enter = std::max(enter, std::min(t1, t2));
        exit = std::min(exit, std::max(t1, t2));
    }
    if (enter > exit || enter < 0.0 || enter > ray.length) return -1.0;
    return enter;
}

Answer Referee(const std::vector<BoxSpec>& boxes, const RaySpec& ray) {
    Answer best;
    for (size_t i = 0; i < boxes.size(); ++i) {
        double t = RefereeBox(boxes[i], ray);
        if (t >= 0.0 && (!best.hit || t < best.distance)) {
            best = {true, static_cast<int>(i), static_cast<float>(t)};
        }
    }
    return best;
}

enum class Caster { Ours, BulletDefault, BulletGjk };
constexpr Caster kCasters[] = {Caster::Ours, Caster::BulletDefault, Caster::BulletGjk};
constexpr int kCasterCount = 3;

const char* Name(Caster caster) {
    switch (caster) {
        case Caster::Ours:
            return "Ours";
        case Caster::BulletDefault:
            return "BulletDefault";
        case Caster::BulletGjk:
            return "BulletGjk";
    }
    return "?";
}

// One seeded scene built in both engines, with its rays and the rates each round measured.
struct Scene {
    int boxCount;
    std::vector<BoxSpec> boxes;
    PhysicsWorld ours;
    BulletScene bullet;
    std::vector<RaySpec> rays;
    std::map<Caster, std::map<int, double>> rates;  // rays per second by round

    explicit Scene(int count) : boxCount(count), boxes(MakeBoxes(count, 1234u + count)) {
        BuildOurs(ours, boxes);
        BuildBullet(bullet, boxes);
        rays = MakeRays(ours, count, 99u + count);
    }

    Answer Cast(Caster caster, const RaySpec& ray) const {
        using Flags = btTriangleRaycastCallback::EFlags;
        switch (caster) {
            case Caster::Ours:
                return CastOurs(ours, ray);
            case Caster::BulletDefault:
                return CastBullet(bullet.world, ray, Flags::kF_None);
            case Caster::BulletGjk:
                return CastBullet(bullet.world, ray, Flags::kF_UseGjkConvexCastRaytest);
        }
        return {};
    }

    std::vector<Answer> CastAll(Caster caster) const {
        std::vector<Answer> answers(rays.size());
        for (size_t i = 0; i < rays.size(); ++i)
            answers[i] = Cast(caster, rays[i]);
        return answers;
    }
};

// Compares the answers of the three casts, ray by ray, and prints what differs; false when
// ours is wrong.
bool CheckAnswers(const Scene& scene) {
    std::vector<Answer> ourAnswers = scene.CastAll(Caster::Ours);
    std::vector<Answer> defaultAnswers = scene.CastAll(Caster::BulletDefault);
    std::vector<Answer> gjkAnswers = scene.CastAll(Caster::BulletGjk);
    int hits = 0;
    int disagreements = 0;
    int defaultDisagreements = 0;
    int oursWrong = 0;
    for (size_t i = 0; i < scene.rays.size(); ++i) {
        hits += ourAnswers[i].hit ? 1 : 0;
        if (!Agree(ourAnswers[i], defaultAnswers[i])) ++defaultDisagreements;
        if (Agree(ourAnswers[i], gjkAnswers[i])) continue;
        ++disagreements;
        Answer referee = Referee(scene.boxes, scene.rays[i]);
        bool oursRight = Agree(ourAnswers[i], referee, 1e-4f);
        oursWrong += oursRight ? 0 : 1;
        if (disagreements <= 3 || !oursRight) {
            std::printf(
                "  ray %zu: ours %s box %d at %.5f, Bullet %s box %d at %.5f, "
                "referee %s box %d at %.5f\n",
                i, ourAnswers[i].hit ? "hit" : "miss", ourAnswers[i].box, ourAnswers[i].distance,
                gjkAnswers[i].hit ? "hit" : "miss", gjkAnswers[i].box, gjkAnswers[i].distance,
                referee.hit ? "hit" : "miss", referee.box, referee.distance);
        }
    }
    std::printf(
        "%6d boxes, %d rays (%d hit), tree height %d: %d answers differ from Bullet's default "
        "cast, %d from its GJK cast, %d of ours from the exact referee\n",
        scene.boxCount, kRayCount, hits, scene.ours.GetTree().GetHeight(), defaultDisagreements,
        disagreements, oursWrong);
    bool ok = true;
    if (disagreements > kAllowedDisagreement * kRayCount) {
        std::printf("FAILED: %d of %d rays disagree with Bullet (allowed %.0f)\n", disagreements,
                    kRayCount, kAllowedDisagreement * kRayCount);
        ok = false;
    }
    if (oursWrong > 0) {
        std::printf("FAILED: %d rays differ from the exact referee\n", oursWrong);
        ok = false;
    }
    return ok;
}

// One iteration casts every ray of the scene once. The library calls this more than once for
// a run (to find the iteration count): the last call is the run, and its rate stays.
void CastRays(benchmark::State& state, Scene& scene, Caster caster, int round) {
    double seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (const RaySpec& ray : scene.rays)
            benchmark::DoNotOptimize(scene.Cast(caster, ray));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    double rays = static_cast<double>(state.iterations()) * static_cast<double>(scene.rays.size());
    scene.rates[caster][round] = rays / seconds;
    state.counters["rays/s"] = benchmark::Counter(rays, benchmark::Counter::kIsRate);
}

std::vector<double> Values(const std::map<int, double>& byRound) {
    std::vector<double> values;
    for (auto [round, value] : byRound)
        values.push_back(value);
    return values;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// Ours against each Bullet cast: the ratio of the two runs of each round, side by side in
// time, and the median of those ratios.
void PrintRatios(const Scene& scene) {
    const std::map<int, double>& ours = scene.rates.at(Caster::Ours);
    std::printf("%6d boxes, median of %zu rounds:\n", scene.boxCount, ours.size());
    std::printf("  %-14s %10.0f rays/s\n", "ours", Median(Values(ours)));
    for (Caster caster : {Caster::BulletDefault, Caster::BulletGjk}) {
        const std::map<int, double>& theirs = scene.rates.at(caster);
        std::vector<double> ratios;
        for (auto [round, rate] : ours)
            if (auto it = theirs.find(round); it != theirs.end())
                ratios.push_back(rate / it->second);
        if (ratios.empty()) continue;
        auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
        std::printf("  %-14s %10.0f rays/s  ours/Bullet %.2fx (rounds %.2fx to %.2fx)\n",
                    Name(caster), Median(Values(theirs)), Median(ratios), *low, *high);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::vector<std::unique_ptr<Scene>> scenes;
    bool ok = true;
    for (int boxCount : {1000, 10000}) {
        scenes.push_back(std::make_unique<Scene>(boxCount));
        ok = CheckAnswers(*scenes.back()) && ok;
    }
    for (int round = 1; round <= kRounds; ++round) {
        for (auto& scene : scenes) {
            // Each caster takes every place in the order over the rounds.
            for (int i = 0; i < kCasterCount; ++i) {
                Caster caster = kCasters[(i + round) % kCasterCount];
                std::string name = "Rays/" + std::to_string(scene->boxCount) + "boxes/" +
                                   Name(caster) + "/round:" + std::to_string(round);
                benchmark::RegisterBenchmark(name.c_str(), CastRays, std::ref(*scene), caster,
                                             round)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
            }
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n");
    for (const auto& scene : scenes)
        if (scene->rates.count(Caster::Ours) && scene->rates.size() == 3) PrintRatios(*scene);
    return ok ? 0 : 1;
}
