#pragma once
// The painted face: an SVG drawn from the look's recipes and projected onto the front of the head.
// The picture covers the body recipe's face square; whatever is not face stays transparent so the skin
// shows through. Eyes come open (with irises, two highlights and winged lashes) or closed (a lash curve),
// for blinking.

#include <glm/glm.hpp>
#include <string>

namespace art::figure {

struct SkinTone;
struct EyeColor;
struct MakeUp;
struct HairColor;

struct FaceLook {
    glm::vec4 skin{1};
    glm::vec4 irisLight{1}, irisMid{1}, irisDark{1};
    glm::vec4 eyeShadow{0};
    glm::vec4 lip{1};
    glm::vec4 blush{0};
    glm::vec4 brow{0.3f, 0.2f, 0.15f, 1};
    float wing = 1;
    bool lashes = true;
};

/// The look's colours resolved: make-up over the skin tone's own lip and blush.
FaceLook ResolveFace(const SkinTone& skin, const EyeColor& eyes, const MakeUp& makeUp, const HairColor& hair);

/// The face as SVG text; its picture is `kFaceWidth` x `kFaceHeight` units, the face square's aspect.
std::string FaceSvg(const FaceLook& f, bool eyesOpen);
constexpr int kFaceWidth = 410;
constexpr int kFaceHeight = 470;

}  // namespace art::figure
