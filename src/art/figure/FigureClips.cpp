/*
 * Turns the JSON clip recipes into sampled keyframe clips and wires those clips into the
 * animator's state machine. CompileClip picks the route for one recipe: a catwalk goes to
 * CompileCatwalk, a timing-only request gets a clip without keys, and the rest goes to
 * CompileWaves. That function first collects what the recipe says about each bone, adding
 * right-hand twins for left-hand entries, and only then samples the sum at a fixed frame rate.
 * BuildController never sees the recipes: it sorts clips into idles, walks, dances and so on
 * purely by the prefix of their names, so renaming a clip changes how it is reached.
 */
#include "art/figure/FigureClips.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <map>

#include "art/figure/FigureRecipe.h"
#include "art/figure/Walk.h"
#include "engine/core/Node.h"

namespace art::figure {
namespace {

// An empty result means "no twin", which callers test for. Only a trailing "_L" counts, so
// right-side entries are never copied to the left.
std::string Mirrored(const std::string& bone) {
    if (bone.ends_with("_L")) return bone.substr(0, bone.size() - 2) + "_R";
    return {};
}

// Reflection in the plane x = 0: a turn about x looks the same in the mirror, turns about y and z
// reverse. An arm raised by z = 20 on the left needs z = -20 on the right.
glm::vec3 MirrorRotation(glm::vec3 e) { return {e.x, -e.y, -e.z}; }
glm::vec3 MirrorPosition(glm::vec3 p) { return {-p.x, p.y, p.z}; }

// A sine swing added to a bone. The vectors are amplitudes (degrees and distance), cycles counts
// swings per clip length and phase is in whole turns, so 0.25 starts at the peak. A looping clip
// joins up smoothly only with a whole number of cycles.
struct Wave {
    glm::vec3 rot{0}, pos{0};
    float cycles = 1, phase = 0;
};

// All contributions to one bone. They are added together at each sampled frame, so the order in
// which the recipe sections are read does not change the result.
struct Track {
    glm::vec3 pose{0};
    std::vector<Wave> waves;
    std::vector<std::pair<float, glm::vec3>> keys;     // extra rotation keys, by time
    std::vector<std::pair<float, glm::vec3>> posKeys;  // position offsets, by time
    bool moves = false;                                // has position waves or keys
};

/// A crouch through the knees that keeps the feet where they are: the hips sink by `depth` at the
/// wave's peaks while thighs, shins and feet fold to match.
struct Bounce {
    float depth = 0, cycles = 1, phase = 0;
    bool left = true, right = true;
    float At(float t, float length) const {
        // A raised cosine, so the sink runs between 0 and depth and never lifts the hips for a
        // positive depth. With depth 0.02, one cycle and length 2 it gives 0 at t = 0, 0.01 at 0.5
        // and 0.02 at 1.
        return depth * (0.5f - 0.5f * std::cos(glm::two_pi<float>() * (cycles * t / length + phase)));
    }
};

// Eases between the two keys around t. The keys must be in rising time order, as nothing here
// sorts them. No keys add nothing, and a single key holds for the whole clip.
glm::vec3 KeyAt(const std::vector<std::pair<float, glm::vec3>>& keys, float t, float length, bool loop) {
    if (keys.empty()) return glm::vec3(0);
    if (keys.size() == 1) return keys[0].second;
    if (t <= keys.front().first && !loop) return keys.front().second;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i)
        if (t >= keys[i].first && t <= keys[i + 1].first) {
            // The lower bound avoids a division by zero when two keys share a time.
            const float u = (t - keys[i].first) / std::max(keys[i + 1].first - keys[i].first, 1e-5f);
            return glm::mix(keys[i].second, keys[i + 1].second, glm::smoothstep(0.0f, 1.0f, u));
        }
    if (!loop) return keys.back().second;
    // Loops wrap from the last key to the first.
    const float span = length - keys.back().first + keys.front().first;
    // Time since the last key, counted across the seam. With length 2 and keys at 0.5 and 1.5 the
    // span is 1: t = 1.75 gives 0.25, and t = 0.25 gives 0.25 + 2 - 1.5 = 0.75.
    float u = t > keys.back().first ? t - keys.back().first : t + length - keys.back().first;
    u /= std::max(span, 1e-5f);
    return glm::mix(keys.back().second, keys.front().second, glm::smoothstep(0.0f, 1.0f, u));
}

std::shared_ptr<eng::AnimationClip> CompileWaves(const nlohmann::json& r, const Body& body, float length,
                                                 bool loop) {
    std::map<std::string, Track> tracks;
    for (auto& [bone, e] : ObjectField(r, "pose").items()) {
        tracks[bone].pose = ParseVec3(e);
        // A right-side pose written in the recipe wins over the mirrored one.
        if (auto m = Mirrored(bone); !m.empty() && !ObjectField(r, "pose").contains(m))
            tracks[m].pose = MirrorRotation(ParseVec3(e));
    }
    for (auto& w : ArrayField(r, "waves")) {
        const std::string bone = w.value("bone", std::string());
        Wave wave{ParseVec3(w.value("rot", nlohmann::json())), ParseVec3(w.value("pos", nlohmann::json())),
                  w.value("cycles", 1.0f), w.value("phase", 0.0f)};
        tracks[bone].waves.push_back(wave);
        tracks[bone].moves |= wave.pos != glm::vec3(0);
        // Unlike poses, a mirrored wave is added on top of any wave the recipe gives the right
        // side itself; "mirror": false prevents that. A mirrorPhase of 0.5 makes the two sides
        // swing in opposition.
        if (auto m = Mirrored(bone); !m.empty() && w.value("mirror", true)) {
            Wave mw{MirrorRotation(wave.rot), MirrorPosition(wave.pos), wave.cycles,
                    wave.phase + w.value("mirrorPhase", 0.0f)};
            tracks[m].waves.push_back(mw);
            tracks[m].moves |= mw.pos != glm::vec3(0);
        }
    }
    const bool mirrorKeys = r.value("mirrorKeys", true);
    for (auto& [bone, list] : ObjectField(r, "keys").items()) {
        for (auto& k : list)
            if (k.is_array() && k.size() == 2)
                tracks[bone].keys.emplace_back(k[0].get<float>(), ParseVec3(k[1]));
        // Adding the twin's entry while looping over this bone's keys is allowed because inserting
        // into a std::map leaves references to its other entries valid.
        if (auto m = Mirrored(bone); mirrorKeys && !m.empty() && !ObjectField(r, "keys").contains(m))
            for (auto& [t, e] : tracks[bone].keys) tracks[m].keys.emplace_back(t, MirrorRotation(e));
    }
    // Position keys are taken as written, with no mirroring, so both sides must be listed if both
    // should move.
    for (auto& [bone, list] : ObjectField(r, "posKeys").items()) {
        for (auto& k : list)
            if (k.is_array() && k.size() == 2)
                tracks[bone].posKeys.emplace_back(k[0].get<float>(), ParseVec3(k[1]));
        tracks[bone].moves = true;
    }
    std::vector<Bounce> bounces;
    for (auto& b : ArrayField(r, "bounce")) {
        const std::string legs = b.value("legs", std::string("both"));
        // "L" bends the left leg alone, "R" the right, and any other value both.
        bounces.push_back({b.value("depth", 0.02f), b.value("cycles", 1.0f), b.value("phase", 0.0f),
                           legs != "R", legs != "L"});
    }
    // Used when the skeleton lacks one of the leg bones; otherwise the left leg's thigh and shin
    // lengths are summed and serve for both sides.
    float legLength = 0.69f;
    const int thigh = body.Bone("UpperLeg_L"), shin = body.Bone("LowerLeg_L"), foot = body.Bone("Foot_L");
    if (thigh >= 0 && shin >= 0 && foot >= 0) {
        auto at = [&](int i) { return body.bones[static_cast<std::size_t>(i)].at; };
        legLength = glm::distance(at(thigh), at(shin)) + glm::distance(at(shin), at(foot));
    }
    if (!bounces.empty()) {
        // The sampling loop visits only bones that have a track. Without these entries a crouch
        // would be lost on any bone the recipe does not otherwise mention.
        tracks["Hips"].moves = true;
        for (const char* b : {"UpperLeg_L", "LowerLeg_L", "Foot_L", "UpperLeg_R", "LowerLeg_R", "Foot_R"})
            tracks[b];
    }
    // What the crouches add to a bone at time t: (rotation, position).
    auto crouch = [&](const std::string& bone, float t) -> std::pair<glm::vec3, glm::vec3> {
        glm::vec3 rot(0), pos(0);
        for (const Bounce& b : bounces) {
            const float d = b.At(t, length);
            // A straight leg of length L whose thigh and shin each tilt by theta reaches L *
            // cos(theta) down, so sinking by d needs cos(theta) = 1 - d / L. For d = 0.069 and L =
            // 0.69 that is acos(0.9), about 25.8 degrees. The thigh turns by -25.8, the shin by
            // +51.7 and the foot by -25.8, which sum to zero and keep the sole level.
            const float theta = glm::degrees(std::acos(std::clamp(1 - d / legLength, -1.0f, 1.0f)));
            const bool left = bone.ends_with("_L"), right = bone.ends_with("_R");
            if (bone == "Hips") pos.y -= d;
            if ((left && !b.left) || (right && !b.right)) continue;
            if (bone.starts_with("UpperLeg")) rot.x -= theta;
            if (bone.starts_with("LowerLeg")) rot.x += 2 * theta;
            if (bone.starts_with("Foot")) rot.x -= theta;
        }
        return {rot, pos};
    };

    auto clip = std::make_shared<eng::AnimationClip>(r.value("name", std::string()), length, loop);
    const float fps = r.value("fps", 15.0f);
    // Counts intervals, not keys: 2 seconds at 15 fps give 30 intervals and 31 keys, the last
    // exactly at the clip's end.
    const int frames = std::max(2, static_cast<int>(std::round(length * fps)));
    for (auto& [bone, track] : tracks) {
        const int index = body.Bone(bone);
        if (index < 0) {
            spdlog::warn("Figure: clip {} moves {}, which the skeleton lacks", clip->name, bone);
            continue;
        }
        const BoneRecipe& b = body.bones[static_cast<std::size_t>(index)];
        const int parent = body.Bone(b.parent);
        // Recipe positions are in the figure's space, but keys are relative to the parent. The
        // bind pose has no rotation, so subtracting the parent's position is enough.
        const glm::vec3 rest = parent >= 0 ? b.at - body.bones[static_cast<std::size_t>(parent)].at : b.at;
        eng::BoneTrack& out = clip->Track(bone);
        for (int f = 0; f <= frames; ++f) {
            const float t = length * static_cast<float>(f) / static_cast<float>(frames);
            const auto [crouchRot, crouchPos] = crouch(bone, t);
            glm::vec3 e = track.pose + KeyAt(track.keys, t, length, loop) + crouchRot;
            glm::vec3 p = rest + KeyAt(track.posKeys, t, length, loop) + crouchPos;
            for (const Wave& w : track.waves) {
                const float s = std::sin(glm::two_pi<float>() * (w.cycles * t / length + w.phase));
                e += w.rot * s;
                p += w.pos * s;
            }
            // Angles are summed in degrees and converted once, so pose, keys, crouch and waves
            // share the same axes instead of being chained as separate rotations.
            out.rotation.push_back({t, eng::EulerToQuat(e)});
            if (track.moves) out.position.push_back({t, p});
        }
    }
    return clip;
}

}  // namespace

std::shared_ptr<eng::AnimationClip> CompileClip(const nlohmann::json& r, const Body& body, ClipPart part) {
    const std::string name = r.value("name", std::string());
    // Tested before the length check, so a catwalk recipe needs no "length" to get through here.
    if (r.value("type", std::string()) == "catwalk") return CompileCatwalk(r, body, part == ClipPart::Whole);
    const float length = r.value("length", 0.0f);
    if (length <= 0) {
        spdlog::error("Figure: clip {} has no length", name);
        return nullptr;
    }
    if (part == ClipPart::TimingOnly)
        return std::make_shared<eng::AnimationClip>(name, length, r.value("loop", true));
    return CompileWaves(r, body, length, r.value("loop", true));
}

// Null clips are skipped, so a recipe that failed to compile merely leaves its state out.
std::shared_ptr<eng::AnimatorController> BuildController(
    const std::vector<std::shared_ptr<const eng::AnimationClip>>& clips) {
    using eng::AnimatorParameterType;
    auto c = std::make_shared<eng::AnimatorController>();
    c->name = "Figure";
    c->AddParameter("Speed", AnimatorParameterType::Float, 1);
    for (const char* trigger :
         {"WinTrigger", "LoseTrigger", "WinDanceTrigger", "CuteTrigger", "DanceTrigger", "CustomizeShow"})
        c->AddParameter(trigger, AnimatorParameterType::Trigger);
    std::vector<std::string> idles, walks;
    // Idles first: "Idle 0" is where a figure starts.
    std::vector<std::shared_ptr<const eng::AnimationClip>> ordered;
    for (auto& clip : clips)
        if (clip && clip->name.starts_with("Idle ")) ordered.push_back(clip);
    std::sort(ordered.begin(), ordered.end(), [](auto& a, auto& b) { return a->name < b->name; });
    for (auto& clip : clips)
        if (clip && !clip->name.starts_with("Idle ")) ordered.push_back(clip);
    for (auto& clip : ordered) {
        const std::string& n = clip->name;
        // The first clip of a name keeps it; later ones get no state.
        if (c->FindState(n) >= 0) continue;
        eng::AnimatorState& state = c->AddState(n, clip);
        // "Win Dance " has to be tested before "Win ", which is a prefix of it and would catch the
        // dances too.
        if (n.starts_with("Idle ")) {
            c->AddParameter(n, AnimatorParameterType::Bool);
            idles.push_back(n);
        } else if (n.starts_with("CatWalk ")) {
            state.speedParameter = "Speed";
            c->AddParameter(n, AnimatorParameterType::Trigger);
            walks.push_back(n);
        } else if (n.starts_with("Win Dance ")) {
            // The shared trigger says when to change and the clip's own bool says which dance is
            // meant.
            c->AddParameter(n, AnimatorParameterType::Bool);
            c->AddAnyStateTransition(n).If("WinDanceTrigger").If(n).Duration(0.25f);
        } else if (n.starts_with("Win ")) {
            c->AddParameter(n, AnimatorParameterType::Bool);
            c->AddAnyStateTransition(n).If("WinTrigger").If(n).Duration(0.15f);
        } else if (n.starts_with("Lose ")) {
            // Plays once whatever the clip says. No transition back to an idle is added for these,
            // unlike the wins below.
            state.loop = 0;
            c->AddParameter(n, AnimatorParameterType::Bool);
            c->AddAnyStateTransition(n).If("LoseTrigger").If(n).Duration(0.1f);
        }
    }
    // The wardrobe shows off a dance just won as "Win n": dances without a finisher of their number
    // play their own motion once under that name.
    std::vector<std::string> onceThenIdle;
    // A second pass, because a finisher may come after its dance in the list. "Win Dance 3" yields
    // "Win 3" only if no such state exists by now. Both states share one clip; looping is switched
    // off on the new state alone.
    for (auto& clip : ordered) {
        const std::string& n = clip->name;
        if (n.starts_with("Pose ") || n.starts_with("Dance ") ||
            (n.starts_with("Win ") && !n.starts_with("Win Dance ")))
            onceThenIdle.push_back(n);
        if (!n.starts_with("Win Dance ")) continue;
        const std::string win = "Win " + n.substr(std::string("Win Dance ").size());
        if (c->FindState(win) >= 0) continue;
        c->AddState(win, clip).loop = 0;
        c->AddParameter(win, AnimatorParameterType::Bool);
        c->AddAnyStateTransition(win).If("WinTrigger").If(win).Duration(0.15f);
        onceThenIdle.push_back(win);
    }
    // A walk can start from any state through its own trigger and ends when one of the idle bools
    // is set.
    for (const std::string& w : walks) {
        c->AddAnyStateTransition(w).If(w).Duration(0.3f);
        for (const std::string& i : idles) c->AddTransition(w, i).If(i).Duration(0.35f);
    }
    // Poses and the home dance return to the first idle when they end.
    if (!idles.empty()) {
        for (const std::string& n : onceThenIdle)
            c->AddTransition(n, idles.front()).ExitTime(1).Duration(0.3f);
        // Only number 0 answers these triggers, and only if its clip was supplied.
        if (c->FindState("Pose 0") >= 0) c->AddAnyStateTransition("Pose 0").If("CuteTrigger").Duration(0.2f);
        if (c->FindState("Dance 0") >= 0)
            c->AddAnyStateTransition("Dance 0").If("DanceTrigger").Duration(0.2f);
    }
    return c;
}

}  // namespace art::figure
