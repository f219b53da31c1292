#pragma once
// The finishing animations by name ("Win 0", "Win 1", ...).
//
// `anims` is stored as a JSON object from name to animation: {"Win 0": {...}}.

#include <map>
#include <string>

#include <glm/vec3.hpp>

#include "foundation/defs/ClipName.h"
#include "foundation/defs/Enums.h"
#include "foundation/util/JsonFields.h"

/// One finishing animation. Times are in seconds.
struct MyAnim {
    glm::vec3 rotateCharactor{0.0f};  // the attacker's rotation, Euler degrees
    std::string usingEffect;          // effect template
    std::string rippleAttack;         // ripple template
    EffectHolder effectHolder{};
    ClipName attackAudio{};
    bool setEffectIsChild = false;
    float animTime = 0.0f;
    float hitTime = 0.0f;
    float spawnEffectTime = 0.0f;
    float aliveEffectTime = 0.0f;
    float playSoundTime = 0.0f;
    float timeScaleActionTime = 0.0f;
    bool moveToCast = false;  // the attacker first walks to the battle's win position
};
JSON_FIELDS(MyAnim, rotateCharactor, usingEffect, rippleAttack, effectHolder, attackAudio, setEffectIsChild,
            animTime, hitTime, spawnEffectTime, aliveEffectTime, playSoundTime, timeScaleActionTime,
            moveToCast)

struct AnimUsing {
    static constexpr const char* kAssetName = "AnimUsing";
    std::map<std::string, MyAnim> anims;
};
JSON_FIELDS(AnimUsing, anims)
