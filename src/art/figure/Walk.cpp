#include "art/figure/Walk.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "art/figure/FigureClips.h"
#include "art/figure/FigureRecipe.h"
#include "engine/core/Node.h"

namespace art::figure {
namespace {

constexpr float kTwoPi = glm::two_pi<float>();

glm::quat Euler(float x, float y, float z) { return eng::EulerToQuat({x, y, z}); }

/// The rotation that carries frame (dir0, side0) onto (dir1, side1); both pairs orthonormalised here.
glm::quat Align(glm::vec3 dir0, glm::vec3 side0, glm::vec3 dir1, glm::vec3 side1) {
    auto frame = [](glm::vec3 d, glm::vec3 s) {
        d = glm::normalize(d);
        s = glm::normalize(s - glm::dot(s, d) * d);
        return glm::mat3(d, s, glm::cross(d, s));
    };
    return glm::quat_cast(frame(dir1, side1) * glm::transpose(frame(dir0, side0)));
}

/// Where the walk puts one foot at phase p (0: it lands, `stance`: it leaves the ground).
struct FootPose {
    glm::vec3 ball;  // the ball of the foot, in the figure's space
    float pitch;     // degrees, toe down positive, on top of the bind pose
    float toes;      // degrees the toes bend back to stay on the ground
};

struct Gait {
    float cycle, stance, cross, lift, arc, landPitch, toeOff, pointSwing;
    float speed;
    float Reach() const { return speed * stance * cycle * 0.5f; }  // the ball's travel either side

    /// x is across the line: positive on the other foot's side.
    FootPose At(float p, float ballY) const {
        const float half = Reach();
        FootPose f{};
        if (p < stance) {
            // Planted: the ground slides back under the figure at walking speed.
            const float s = p / stance;
            f.ball = {cross, ballY, half - 2 * half * s};
            const float settle = 1 - glm::smoothstep(0.0f, 0.2f, s);
            const float rise = glm::smoothstep(0.62f, 1.0f, s);
            f.pitch = landPitch * settle + toeOff * rise;
            f.toes = toeOff * rise;
        } else {
            // Swinging: forward from behind to the next landing, lifted, arcing round the other foot.
            const float s = (p - stance) / (1 - stance);
            const float ts = (1 - stance) * cycle;
            const float m = -speed * ts * 0.4f;  // leave and land moving back with the ground, softened
            const float h00 = 2 * s * s * s - 3 * s * s + 1, h10 = s * s * s - 2 * s * s + s;
            const float h01 = -2 * s * s * s + 3 * s * s, h11 = s * s * s - s * s;
            const float z = h00 * -half + h10 * m + h01 * half + h11 * m;
            const float up = lift * std::pow(std::max(0.0f, std::sin(glm::pi<float>() * s)), 1.3f);
            f.ball = {cross - arc * std::sin(glm::pi<float>() * s), ballY + up, z};
            const float leave = 1 - glm::smoothstep(0.0f, 0.35f, s);
            f.pitch = toeOff * leave +
                      pointSwing * glm::smoothstep(0.3f, 0.85f, s) * (1 - glm::smoothstep(0.9f, 1.0f, s)) +
                      landPitch * glm::smoothstep(0.85f, 1.0f, s);
            f.toes = toeOff * 0.5f * leave;
        }
        return f;
    }
};

struct Leg {
    int hip = -1, knee = -1, ankle = -1, toe = -1;
};

}  // namespace

std::shared_ptr<eng::AnimationClip> CompileCatwalk(const nlohmann::json& r, const Body& body, bool tracks) {
    const std::string name = r.value("name", std::string("CatWalk 0"));
    auto bone = [&](const std::string& n) { return body.Bone(n); };
    auto at = [&](int i) { return body.bones[static_cast<std::size_t>(i)].at; };
    Leg legs[2];
    const char* sides[2] = {"_L", "_R"};
    for (int s = 0; s < 2; ++s) {
        legs[s] = {bone(std::string("UpperLeg") + sides[s]), bone(std::string("LowerLeg") + sides[s]),
                   bone(std::string("Foot") + sides[s]), bone(std::string("Toes") + sides[s])};
        if (legs[s].hip < 0 || legs[s].knee < 0 || legs[s].ankle < 0 || legs[s].toe < 0) {
            spdlog::error("Figure: catwalk {} needs both legs", name);
            return nullptr;
        }
    }
    const int hips = bone("Hips");
    if (hips < 0) return nullptr;

    Gait g;
    g.cycle = r.value("cycle", 0.76f);
    g.stance = r.value("stance", 0.56f);
    g.cross = r.value("cross", 0.012f);
    g.lift = r.value("lift", 0.05f);
    g.arc = r.value("arc", 0.045f);
    g.landPitch = r.value("landPitch", 10.0f);
    g.toeOff = r.value("toeOff", 32.0f);
    g.pointSwing = r.value("pointSwing", 14.0f);
    g.speed = kWalkSpeed;
    if (!tracks) return std::make_shared<eng::AnimationClip>(name, g.cycle, true);
    const float hipSway = r.value("hipSway", 0.02f), hipRoll = r.value("hipRoll", 5.0f);
    const float hipYaw = r.value("hipYaw", 8.0f), bob = r.value("bob", 0.012f),
                drop = r.value("drop", 0.018f);
    const float chestYaw = r.value("chestYaw", 1.3f), chestRoll = r.value("chestRoll", 0.7f);
    const float lean = r.value("lean", -2.0f);
    const float armSwing = r.value("armSwing", 12.0f), armOut = r.value("armOut", 5.0f);
    const float elbow = r.value("elbow", 14.0f), elbowSwing = r.value("elbowSwing", 12.0f);
    const float knee = r.value("kneeIn", 0.25f);
    const float fps = r.value("fps", 30.0f);

    auto clip = std::make_shared<eng::AnimationClip>(name, g.cycle, true);
    const int frames = std::max(8, static_cast<int>(std::round(g.cycle * fps)));
    const glm::vec3 hipsAt = at(hips);

    // Local rotations of the upper body and arms that the recipe poses, mirrored for the right side.
    const glm::vec3 fingerCurl = ParseVec3(r.value("fingers", nlohmann::json()), {0, 0, 12});
    for (int f = 0; f <= frames; ++f) {
        const float t = g.cycle * static_cast<float>(f) / static_cast<float>(frames);
        const float pl = t / g.cycle, pr = std::fmod(pl + 0.5f, 1.0f);
        // +1 at the left foot's mid-stance, -1 at the right's.
        const float mid = g.stance * 0.5f;
        const float sway = std::cos(kTwoPi * (pl - mid));
        const float land = std::cos(kTwoPi * pl);  // +1 as the left foot lands
        const float yaw = hipYaw * land;
        const float roll = -hipRoll * sway;
        // Highest over each planted foot, lowest while both feet are down.
        const float y = bob * std::cos(2 * kTwoPi * (pl - mid)) - drop;
        const glm::vec3 hipsPos = hipsAt + glm::vec3(-hipSway * sway, y, 0);
        const glm::quat rh = Euler(0, yaw, roll);
        clip->Track("Hips").position.push_back({t, hipsPos});
        clip->Track("Hips").rotation.push_back({t, rh});

        // Legs: the ball of each foot where the gait puts it, the ankle on the foot's pitch, the knee by
        // a two-bone solve bending forward.
        for (int s = 0; s < 2; ++s) {
            const Leg& leg = legs[s];
            const float side = s == 0 ? -1.0f : 1.0f;
            FootPose fp = g.At(s == 0 ? pl : pr, at(leg.toe).y);
            fp.ball.x *= -side;  // each foot lands just across the line, on the other foot's side
            const glm::quat rf = Euler(fp.pitch, 0, 0);
            const glm::vec3 ankle = fp.ball - rf * (at(leg.toe) - at(leg.ankle));
            const glm::vec3 hip = hipsPos + rh * (at(leg.hip) - hipsAt);
            const float l1 = glm::distance(at(leg.hip), at(leg.knee));
            const float l2 = glm::distance(at(leg.knee), at(leg.ankle));
            glm::vec3 toAnkle = ankle - hip;
            const float d = std::clamp(glm::length(toAnkle), std::abs(l1 - l2) + 1e-3f, (l1 + l2) * 0.9995f);
            const glm::vec3 u = glm::normalize(toAnkle);
            glm::vec3 pole = glm::normalize(glm::vec3(-side * knee, 0, 1));
            pole = glm::normalize(pole - glm::dot(pole, u) * u);
            const float cosA = std::clamp((l1 * l1 + d * d - l2 * l2) / (2 * l1 * d), -1.0f, 1.0f);
            const glm::vec3 kneeAt = hip + l1 * (cosA * u + std::sqrt(1 - cosA * cosA) * pole);
            const glm::vec3 footAt = hip + u * d;
            // The hinge: the axis across the leg, the same for thigh and shin.
            const glm::vec3 thighDir0 = at(leg.knee) - at(leg.hip), shinDir0 = at(leg.ankle) - at(leg.knee);
            const glm::vec3 hinge1 = glm::cross(kneeAt - hip, footAt - kneeAt);
            const glm::vec3 hinge = glm::length(hinge1) > 1e-6f ? hinge1 : -glm::cross(u, pole);
            const glm::quat rt = Align(thighDir0, glm::vec3(1, 0, 0), kneeAt - hip, hinge);
            const glm::quat rs = Align(shinDir0, glm::vec3(1, 0, 0), footAt - kneeAt, hinge);
            const std::string sfx = sides[s];
            clip->Track("UpperLeg" + sfx).rotation.push_back({t, glm::inverse(rh) * rt});
            clip->Track("LowerLeg" + sfx).rotation.push_back({t, glm::inverse(rt) * rs});
            clip->Track("Foot" + sfx).rotation.push_back({t, glm::inverse(rs) * rf});
            clip->Track("Toes" + sfx).rotation.push_back({t, Euler(-fp.toes, 0, 0)});
        }

        // The shoulders answer the hips; the head stays level and looks ahead.
        const glm::quat rSpine = Euler(lean * 0.5f, -yaw * 0.45f * chestYaw, -roll * 0.4f * chestRoll);
        const glm::quat rChest = Euler(lean * 0.5f, -yaw * 0.6f * chestYaw, -roll * 0.6f * chestRoll);
        const glm::quat rNeck = Euler(0, 0, roll * 0.2f);
        clip->Track("Spine").rotation.push_back({t, rSpine});
        clip->Track("Chest").rotation.push_back({t, rChest});
        clip->Track("Neck").rotation.push_back({t, rNeck});
        clip->Track("Head").rotation.push_back({t, glm::inverse(rh * rSpine * rChest * rNeck)});

        // Arms swing against the legs, the forward one bending more.
        for (int s = 0; s < 2; ++s) {
            const float side = s == 0 ? -1.0f : 1.0f;
            const float swing = armSwing * (s == 0 ? land : -land);  // back as the same side's foot lands
            const std::string sfx = sides[s];
            clip->Track("UpperArm" + sfx).rotation.push_back({t, Euler(swing, 0, side * armOut)});
            const float bend = elbow + elbowSwing * std::max(0.0f, -swing / std::max(armSwing, 1e-3f));
            clip->Track("LowerArm" + sfx).rotation.push_back({t, Euler(-bend, side * -6, 0)});
            clip->Track("Hand" + sfx).rotation.push_back({t, Euler(0, side * 10, -side * 6)});
            for (const char* finger : {"Index", "Middle", "Ring", "Pinky"}) {
                const float k = std::string_view(finger) == "Index" ? 0.7f : 1.0f;
                clip->Track(std::string(finger) + "1" + sfx)
                    .rotation.push_back({t, Euler(0, 0, -side * fingerCurl.z * k)});
                clip->Track(std::string(finger) + "2" + sfx)
                    .rotation.push_back({t, Euler(0, 0, -side * fingerCurl.z * 1.3f * k)});
            }
        }
    }
    // Bones the recipe holds in a pose (a hand on the waist) keep it through the walk.
    for (auto& [bone, e] : ObjectField(r, "pose").items()) {
        eng::BoneTrack& track = clip->Track(bone);
        track.rotation.clear();
        track.rotation.push_back({0, eng::EulerToQuat(ParseVec3(e))});
    }
    // Tracks for bones the skeleton lacks are dropped by the animator's binding; say so here once.
    for (const auto& track : clip->tracks)
        if (body.Bone(track.bone) < 0)
            spdlog::warn("Figure: catwalk {} moves {}, which the skeleton lacks", name, track.bone);
    return clip;
}

}  // namespace art::figure
