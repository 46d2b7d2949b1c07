// Nearest-hit ray throughput of our physics world against Bullet's collision world, on the same
// seeded scenes of randomly placed, rotated boxes, single-threaded.
//
// Bullet's default ray-versus-convex test (the sub-simplex cast) stops once the squared gap
// falls below 1e-4, so its distances are only good to about 0.01 and it reports grazing rays
// as hits. Answers are therefore checked against Bullet's GJK cast (boxes with a 0.001 margin;
// a zero margin breaks that cast): same box and distance within 1e-3, allowing a tiny fraction
// of disagreements, which come from Bullet's rounded edges and grazing rays. Every disagreement
// is refereed by an exact double-precision ray-box test written here, and any ray on which our
// answer differs from the referee fails the run. Speed is reported against both Bullet casts.
//
// Run from a build without sanitizers, e.g. RelWithDebInfo (-O2).
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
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
constexpr int kRepeats = 3;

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

template <typename Cast>
double RaysPerSecond(const std::vector<RaySpec>& rays, std::vector<Answer>& answers, Cast cast) {
    double best = 0.0;
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
        auto start = std::chrono::steady_clock::now();
        for (size_t i = 0; i < rays.size(); ++i)
            answers[i] = cast(rays[i]);
        std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        best = std::max(best, rays.size() / elapsed.count());
    }
    return best;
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

bool RunScene(int boxCount) {
    std::vector<BoxSpec> boxes = MakeBoxes(boxCount, 1234u + boxCount);
    PhysicsWorld ours;
    BuildOurs(ours, boxes);
    BulletScene bullet;
    BuildBullet(bullet, boxes);
    std::vector<RaySpec> rays = MakeRays(ours, boxCount, 99u + boxCount);

    using Flags = btTriangleRaycastCallback::EFlags;
    std::vector<Answer> ourAnswers(rays.size());
    std::vector<Answer> defaultAnswers(rays.size());
    std::vector<Answer> gjkAnswers(rays.size());
    double ourRate =
        RaysPerSecond(rays, ourAnswers, [&](const RaySpec& ray) { return CastOurs(ours, ray); });
    double defaultRate = RaysPerSecond(rays, defaultAnswers, [&](const RaySpec& ray) {
        return CastBullet(bullet.world, ray, Flags::kF_None);
    });
    double gjkRate = RaysPerSecond(rays, gjkAnswers, [&](const RaySpec& ray) {
        return CastBullet(bullet.world, ray, Flags::kF_UseGjkConvexCastRaytest);
    });

    int hits = 0;
    int disagreements = 0;
    int defaultDisagreements = 0;
    int oursWrong = 0;
    for (size_t i = 0; i < rays.size(); ++i) {
        hits += ourAnswers[i].hit ? 1 : 0;
        if (!Agree(ourAnswers[i], defaultAnswers[i])) ++defaultDisagreements;
        if (Agree(ourAnswers[i], gjkAnswers[i])) continue;
        ++disagreements;
        Answer referee = Referee(boxes, rays[i]);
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
    std::printf("%6d boxes, %d rays (%d hit), tree height %d\n", boxCount, kRayCount, hits,
                ours.GetTree().GetHeight());
    std::printf("  ours              %10.0f rays/s\n", ourRate);
    std::printf("  Bullet default    %10.0f rays/s  ours/Bullet %.2fx  (%d answers differ)\n",
                defaultRate, ourRate / defaultRate, defaultDisagreements);
    std::printf(
        "  Bullet GJK cast   %10.0f rays/s  ours/Bullet %.2fx  (%d answers differ, "
        "%d of ours differ from the exact referee)\n",
        gjkRate, ourRate / gjkRate, disagreements, oursWrong);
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

}  // namespace

int main() {
    bool ok = true;
    for (int boxCount : {1000, 10000})
        ok = RunScene(boxCount) && ok;
    return ok ? 0 : 1;
}
