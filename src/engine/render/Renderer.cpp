/*
 * Turns the registered cameras, lights, drawables and floors into GL draw calls. Each camera goes
 * through DrawCamera, which fills the view, has Collect gather and sort the items, picks a key
 * light, then draws backgrounds, floors with their mirrored copies, and the rest. DrawOne issues
 * the calls, taking its shader program from a cache keyed by variant bits; a Frame shared by one
 * camera's draws remembers the bound program and material, so unchanged uniforms are not sent
 * again. Drawing into a target turns the picture upside down, which also changes the viewport and
 * the winding. Render, RenderToTarget and DrawPart finish with ResetState, which puts GL back to a
 * plain state.
 */
#include "engine/render/Renderer.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawStats.h"
#include "engine/render/Drawable.h"
#include "engine/render/Gl.h"
#include "engine/render/GlContext.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ReflectiveFloor.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shaders.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"

namespace eng {

// ---- Draw list helpers

bool ViewInfo::SphereVisible(const glm::vec3& c, float r) const {
    // The planes point inward and DrawCamera gives them unit normals, so the dot product is a
    // distance in world units that can be compared with the radius. A sphere touching a plane from
    // outside still counts as visible. Near the frustum's corners a sphere just outside may pass
    // too, which costs a draw but loses nothing.
    for (const auto& p : planes)
        if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
    return true;
}

// The view must be filled in before this is called, since the distance comes from it. The returned
// reference lets the caller adjust the item, but holds only until the next Add, which may move the
// vector's storage. An item without a material is filed under kGeometry and later skipped by
// DrawOne.
DrawItem& DrawList::Add(const DrawItem& item) {
    items.push_back(item);
    DrawItem& d = items.back();
    d.queue = d.material ? d.material->renderQueue() : Material::kGeometry;
    // Depth along the view direction, not the straight-line distance: from a camera at the origin
    // looking down +z, a centre at (3, 0, 4) gets 4, not 5. It is negative behind the camera.
    d.distance = glm::dot(d.center - view.position, view.forward);
    return d;
}

namespace {

// One bit per shader feature. The combined bits select the #defines in Link and are the key of the
// program cache, so two features must not share a bit.
enum Variant : unsigned {
    kSkinned = 1,
    kUnlit = 2,
    kTextured = 4,
    kDecal = 8,
    kGlitter = 16,
    kMirror = 32,
    kSprite = 64,
};

// Returns 0 after logging when the source does not compile; the failed shader object is deleted
// here, so the caller has nothing to free.
GLuint Compile(GLenum type, const std::string& src) {
    GLuint s = glCreateShader(type);
    const char* text = src.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        spdlog::error("Renderer: shader does not compile: {}", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// A linked program with its uniform locations, looked up once. A uniform that a variant does not
// use has location -1, which GL ignores when set, so the drawing code can set them all without
// asking which variant it has. An id of 0 marks a program that failed to build.
struct Program {
    GLuint id = 0;
    GLint model, normalMatrix, viewProj, gradRange, bones;
    GLint color, gradTop, gradBottom, useGrad, emission, tex, texST;
    GLint camPos, camRight, toLight, lightColor, ambient;
    GLint shadowTint, wrapSoft, rimPink, rimCyan, rim, spec, faceBend, glitter, glitterParams, mirror, sprite;
};

Program Link(unsigned variant) {
    std::string defines;
    if (variant & kSkinned)
        defines += fmt::format("#define SKINNED\n#define MAX_BONES {}\n", SkinnedMeshRenderer::kMaxBones);
    if (variant & kUnlit) defines += "#define UNLIT\n";
    if (variant & kTextured) defines += "#define TEXTURED\n";
    if (variant & kDecal) defines += "#define DECAL\n";
    if (variant & kGlitter) defines += "#define GLITTER\n";
    if (variant & kMirror) defines += "#define MIRROR\n";
    if (variant & kSprite) defines += "#define SPRITE\n";
    Program p{};
    GLuint vs = Compile(GL_VERTEX_SHADER, shaders::SurfaceVertex(defines));
    GLuint fs = Compile(GL_FRAGMENT_SHADER, shaders::SurfaceFragment(defines));
    // One of the two may have compiled; deleting shader 0 does nothing, so both can be passed. The
    // result keeps id 0.
    if (!vs || !fs) {
        glDeleteShader(vs);
        glDeleteShader(fs);
        return p;
    }
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    glLinkProgram(p.id);
    // The shaders are only marked for deletion while attached, and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
        spdlog::error("Renderer: shader does not link: {}", log);
        glDeleteProgram(p.id);
        p.id = 0;
        return p;
    }
    auto u = [&](const char* n) { return glGetUniformLocation(p.id, n); };
    p.model = u("uModel");
    p.normalMatrix = u("uNormalMatrix");
    p.viewProj = u("uViewProj");
    p.gradRange = u("uGradRange");
    p.bones = u("uBones");
    p.color = u("uColor");
    p.gradTop = u("uGradTop");
    p.gradBottom = u("uGradBottom");
    p.useGrad = u("uUseGrad");
    p.emission = u("uEmission");
    p.tex = u("uTex");
    p.texST = u("uTexST");
    p.camPos = u("uCamPos");
    p.camRight = u("uCamRight");
    p.toLight = u("uToLight");
    p.lightColor = u("uLightColor");
    p.ambient = u("uAmbient");
    p.shadowTint = u("uShadowTint");
    p.wrapSoft = u("uWrapSoft");
    p.rimPink = u("uRimPink");
    p.rimCyan = u("uRimCyan");
    p.rim = u("uRim");
    p.spec = u("uSpec");
    p.faceBend = u("uFaceBend");
    p.glitter = u("uGlitter");
    p.glitterParams = u("uGlitterParams");
    p.mirror = u("uMirror");
    p.sprite = u("uSprite");
    // glUniform writes to the program in use, so it has to be bound first. The sampler units never
    // change afterwards: the surface texture is on unit 0, the bone texture on unit 1.
    glUseProgram(p.id);
    glUniform1i(p.tex, 0);
    glUniform1i(p.bones, 1);
    return p;
}

// Needs an item with a material. Sprites are always unlit, glitter applies only to lit surfaces,
// and a decal counts only with a texture. A skinned, lit item with a decal texture gives 1 + 4 + 8
// = 13, and its mirrored copy 13 + 32 = 45.
unsigned VariantOf(const DrawItem& item, bool mirror) {
    const Material& m = *item.material;
    unsigned v = 0;
    if (item.boneTexture) v |= kSkinned;
    if (m.shading == Material::Shading::Unlit || item.sprite != SpriteShape::None) v |= kUnlit;
    if (m.texture) v |= kTextured | (m.textureDecal ? kDecal : 0u);
    if (m.glitter > 0 && !(v & kUnlit)) v |= kGlitter;
    if (mirror) v |= kMirror;
    if (item.sprite != SpriteShape::None) v |= kSprite;
    return v;
}

/// A mirror in the horizontal plane at height y.
glm::mat4 MirrorMatrix(float y) {
    // Read right to left: move the plane to height 0, negate y, move back. Height h becomes 2y -
    // h, so with the plane at 1 a point at 3 lands at -1. The negative scale reverses the
    // triangles' winding, which DrawOne makes up for.
    return glm::translate(glm::mat4(1), {0, y, 0}) * glm::scale(glm::mat4(1), {1, -1, 1}) *
           glm::translate(glm::mat4(1), {0, -y, 0});
}

}  // namespace

// ---- GPU state owned by the renderer

struct Renderer::Gpu {
    // Filled as variants are first needed. A failed build is kept as well, with id 0, so it is
    // compiled and logged once rather than on every draw.
    std::unordered_map<unsigned, Program> programs;
    std::shared_ptr<Texture> white;
    // The multisampled screen, when asked for.
    std::unique_ptr<RenderTarget> msaaScreen;

    ~Gpu() {
        for (auto& [k, p] : programs)
            if (p.id) glDeleteProgram(p.id);
    }
    const Program& Get(unsigned variant) {
        auto it = programs.find(variant);
        if (it == programs.end()) it = programs.emplace(variant, Link(variant)).first;
        return it->second;
    }
};

// ---- Per-camera state while drawing

namespace {

// Lives for one DrawCamera call. The bound fields mirror GL's state for that call, so code that
// changes a material's contents behind the same address must clear boundMaterial.
struct Frame {
    const ViewInfo* view;
    glm::vec3 toLight{0, 1, 0};
    glm::vec3 lightColor{0, 0, 0};
    glm::vec3 ambient{0};
    bool flipped = false;  // drawing into a target: the picture is upside down in GL terms
    GLuint boundProgram = 0;
    const Material* boundMaterial = nullptr;
};

void ApplyBlend(const Material& m, bool forceBlend) {
    if (m.blend == Material::Blend::Additive) {
        glEnable(GL_BLEND);
        // Colour is added in proportion to the source's alpha, while the alpha already in the
        // framebuffer stays as it is, so a glow does not make a transparent background more
        // opaque.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else if (m.blend == Material::Blend::Alpha || forceBlend) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage builds up properly in a target: 0.5 over 0.5
        // gives 0.5 + 0.5 * 0.5 = 0.75. With the colour factors it would come out as 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
}

// Writes to the program in use, so p must be bound. Everything but the sprite shape comes from the
// material, which is why DrawOne can skip this call when the material has not changed.
void SetMaterialUniforms(const Program& p, const Material& m, const DrawItem& item) {
    glUniform4fv(p.color, 1, glm::value_ptr(m.color));
    glUniform1f(p.useGrad, m.gradient ? 1.0f : 0.0f);
    glUniform4fv(p.gradTop, 1, glm::value_ptr(m.gradientTop));
    glUniform4fv(p.gradBottom, 1, glm::value_ptr(m.gradientBottom));
    glUniform3fv(p.emission, 1, glm::value_ptr(m.emission));
    glUniform4f(p.texST, m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y);
    glUniform3fv(p.shadowTint, 1, glm::value_ptr(m.shadowTint));
    glUniform2f(p.wrapSoft, m.wrap, m.softness);
    glUniform3fv(p.rimPink, 1, glm::value_ptr(m.rimPink));
    glUniform3fv(p.rimCyan, 1, glm::value_ptr(m.rimCyan));
    glUniform2f(p.rim, m.rimStrength, m.rimPower);
    // The strength is multiplied into the colour here, which leaves the fourth component free for
    // the glossiness.
    glUniform4f(p.spec, m.specularColor.r * m.specularStrength, m.specularColor.g * m.specularStrength,
                m.specularColor.b * m.specularStrength, m.glossiness);
    glUniform1f(p.faceBend, m.faceBend);
    glUniform4f(p.glitter, m.glitterColor.r, m.glitterColor.g, m.glitterColor.b, m.glitter);
    // The remainder keeps the offset small enough for a float to hold it precisely: at most 999 *
    // 7.31 = 7302.69. Seeds 3 and 1003 therefore give the same offset.
    glUniform2f(p.glitterParams, m.glitterDensity, static_cast<float>(m.glitterSeed % 1000u) * 7.31f);
    glUniform1i(p.sprite, static_cast<int>(item.sprite));
    if (m.texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m.texture->glName());
    }
}

// Collect sorts by queue, so these items form the front of the list. They write no depth, so
// whatever is drawn later covers them.
bool Background(const DrawItem& item) { return item.queue < Material::kGeometry - 500; }

/// Drawn opaque with depth before anything see-through: such items hide one another whatever their order.
bool Solid(const DrawItem& item) {
    return !Background(item) && item.queue < Material::kFloor && item.material &&
           !item.material->transparent();
}

// A handle rather than a pointer, because a parted drawing keeps it until a later call, when the
// drawable may be gone.
Handle OwnerOf(const DrawItem& item) { return static_cast<const Object*>(item.owner)->handle(); }

/// The drawables whose solid items a parted drawing's first part takes: the farthest first, while each
/// brings that part, with what it lays under everything, nearer half the triangles.
std::vector<Handle> FirstPart(const std::vector<DrawItem>& items) {
    struct Owner {
        Handle handle;
        float distance = 0;
        std::int64_t triangles = 0;
    };
    std::vector<Owner> owners;
    std::int64_t total = 0, taken = 0;
    for (const DrawItem& d : items) {
        const std::int64_t n = d.mesh ? d.mesh->triangleCount(d.submesh) : 0;
        const std::int64_t mirrored = d.reflect ? n : 0;  // at most; drawn by the first part
        total += n + mirrored;
        // Backdrops and mirrored copies are drawn in the first part whatever is chosen below, so
        // they count as taken from the start.
        taken += mirrored + (Background(d) ? n : 0);
        if (!Solid(d) || !d.owner) continue;
        const Handle h = OwnerOf(d);
        auto it = std::find_if(owners.begin(), owners.end(), [h](const Owner& o) { return o.handle == h; });
        if (it == owners.end()) it = owners.insert(owners.end(), Owner{h, d.distance});
        // A drawable with several items is placed by its farthest one and goes into a part with
        // all its solid items together.
        it->distance = std::max(it->distance, d.distance);
        it->triangles += n;
    }
    std::stable_sort(owners.begin(), owners.end(),
                     [](const Owner& a, const Owner& b) { return a.distance > b.distance; });
    std::vector<Handle> first;
    for (const Owner& o : owners) {
        // Adding n triangles to t brings the part nearer to half of the total exactly when 2t + n
        // is below it; a tie is accepted. Stopping here, instead of trying smaller owners further
        // on, keeps the first part an unbroken run of the farthest.
        if (2 * taken + o.triangles > total) break;  // it would take the part further from half
        first.push_back(o.handle);
        taken += o.triangles;
    }
    return first;
}

/// Draws one item, or its first maxTriangles when that is not negative; mirror non-null draws it mirrored
/// in that plane.
void DrawOne(Renderer::Gpu& gpu, Frame& f, const DrawItem& item, const glm::vec3* mirror,
             std::int64_t maxTriangles = -1) {
    if (!item.mesh || !item.material) return;
    const Material& m = *item.material;
    const Program& p = gpu.Get(VariantOf(item, mirror != nullptr));
    if (!p.id) return;
    if (!item.mesh->Bind()) return;
    // Uniform values belong to a program, so after a switch the per-camera ones are sent again and
    // the material is forgotten to make it be sent too.
    if (f.boundProgram != p.id) {
        glUseProgram(p.id);
        f.boundProgram = p.id;
        f.boundMaterial = nullptr;
        glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(f.view->viewProjection));
        glUniform3fv(p.camPos, 1, glm::value_ptr(f.view->position));
        glUniform3fv(p.camRight, 1, glm::value_ptr(f.view->right));
        glUniform3fv(p.toLight, 1, glm::value_ptr(f.toLight));
        glUniform3fv(p.lightColor, 1, glm::value_ptr(f.lightColor));
        glUniform3fv(p.ambient, 1, glm::value_ptr(f.ambient));
    }
    if (f.boundMaterial != &m) {
        SetMaterialUniforms(p, m, item);
        f.boundMaterial = &m;
    } else {
        // The sprite shape belongs to the item, so two items sharing a material may still differ
        // in it.
        glUniform1i(p.sprite, static_cast<int>(item.sprite));
    }
    glm::mat4 model = item.model;
    // Drawing into a target and mirroring each reverse the winding, so a mirrored draw into a
    // target is back to the ordinary one.
    bool flip = f.flipped;
    if (mirror) {
        // The vector carries the plane's height in x, then the floor's strength and its fade
        // distance, and goes to the shader whole.
        model = MirrorMatrix(mirror->x) * model;
        flip = !flip;
        glUniform3fv(p.mirror, 1, glm::value_ptr(*mirror));
    }
    // The inverse transpose keeps normals perpendicular to the surface when the model is scaled
    // unevenly. It is taken from the mirrored model, so reflected normals point the mirrored way.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform2fv(p.gradRange, 1, glm::value_ptr(item.gradientRange));
    if (item.boneTexture) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, item.boneTexture);
        // Unit 0 is made active again because texture binds act on whichever unit is active.
        glActiveTexture(GL_TEXTURE0);
    }
    // Vertex colours default to white, normals to up, for meshes without them.
    glVertexAttrib4f(3, 1, 1, 1, 1);
    // GL uses these constants only for attributes whose array is off in the bound mesh.
    glVertexAttrib3f(1, 0, 1, 0);
    glVertexAttrib2f(2, 0, 0);

    // Mirrored copies blend even when their material is opaque, so that they can fade over the
    // floor already laid down.
    ApplyBlend(m, mirror != nullptr);
    // The winding also tells the shader which side it sees (double-sided lighting), so it is set even
    // when nothing is culled: a mirrored draw before must not turn the next one inside out.
    glFrontFace(flip ? GL_CCW : GL_CW);
    if (m.doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
    // See-through surfaces are still tested against depth but leave none, so they do not hide what
    // is drawn after them. The mask stays as set here, and glClear obeys it, so it must be
    // switched on again before depth is cleared.
    glDepthMask(m.transparent() || Background(item) ? GL_FALSE : GL_TRUE);
    const std::int64_t tris = item.mesh->DrawSubmesh(item.submesh, maxTriangles);
    // The node is passed along so the statistics can be kept per node; draws that produced no
    // triangles are not counted.
    if (tris > 0) FrameDrawStats().Add(tris, item.owner ? &item.owner->node() : nullptr, mirror != nullptr);
}

}  // namespace

// ---- Renderer

Renderer::Renderer(World& world) : world_(world), gpu_(std::make_unique<Gpu>()) {}
// Defined here because destroying the unique_ptr needs the complete Gpu type, which the header
// only declares.
Renderer::~Renderer() = default;

namespace {
// Registering the same object twice has no effect, so it is not drawn twice.
template <class T>
void AddUnique(std::vector<Ref<T>>& list, T& item) {
    Ref<T> r(&item);
    if (std::find(list.begin(), list.end(), r) == list.end()) list.push_back(r);
}
// Also drops references whose object has died, so the lists do not keep growing with them.
template <class T>
void RemoveRef(std::vector<Ref<T>>& list, T& item) {
    Ref<T> r(&item);
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<T>& x) { return x == r || !x; }),
               list.end());
}
}  // namespace

void Renderer::Register(Camera& c) { AddUnique(cameras_, c); }
void Renderer::Unregister(Camera& c) { RemoveRef(cameras_, c); }
void Renderer::Register(Light& l) { AddUnique(lights_, l); }
void Renderer::Unregister(Light& l) { RemoveRef(lights_, l); }
void Renderer::Register(Drawable& d) { AddUnique(drawables_, d); }
void Renderer::Unregister(Drawable& d) { RemoveRef(drawables_, d); }
void Renderer::Register(ReflectiveFloor& f) { AddUnique(floors_, f); }
void Renderer::Unregister(ReflectiveFloor& f) { RemoveRef(floors_, f); }
void Renderer::AddReflected(Node& n) { AddUnique(reflected_, n); }
void Renderer::RemoveReflected(Node& n) { RemoveRef(reflected_, n); }

void Renderer::Render(GlContext& context) {
    screenSize_ = {context.width(), context.height()};
    std::vector<Camera*> order;
    for (auto& c : cameras_)
        if (Camera* cam = c.Get(); cam && cam->isActiveAndEnabled()) order.push_back(cam);
    // Cameras with equal depth keep the order in which they registered.
    std::stable_sort(order.begin(), order.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

    GLuint screen = context.framebuffer();
    RenderTarget* msaa = nullptr;
    if (msaaSamples > 1) {
        auto& ms = gpu_->msaaScreen;
        // The sample count is fixed when a target is made, so a new count needs a new target; a
        // new size only needs Resize.
        if (!ms || ms->samples() != msaaSamples)
            ms = std::make_unique<RenderTarget>(screenSize_.x, screenSize_.y, msaaSamples);
        ms->Resize(screenSize_.x, screenSize_.y);
        // Equal framebuffers mean there is no multisampled one to draw into. The cameras then draw
        // straight to the screen and the copy below is skipped.
        if (ms->drawFramebuffer() != ms->textureFramebuffer()) msaa = ms.get();
    } else {
        gpu_->msaaScreen.reset();
    }
    for (Camera* cam : order) {
        // A camera may switch others off while drawing; re-check each.
        if (!cam->isActiveAndEnabled()) continue;
        // The framebuffer passed here matters only for cameras without a target of their own.
        DrawCamera(*cam, msaa ? msaa->drawFramebuffer() : screen, screenSize_);
    }
    if (msaa) {
        // One copy after all cameras resolves the samples, so cameras that do not clear build on
        // what earlier ones drew. Resolving requires source and destination rectangles of the same
        // size. The picture is not flipped, because screen cameras draw into this buffer the
        // ordinary way up. DrawCamera has switched the scissor off, which would otherwise crop the
        // copy.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaa->drawFramebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screen);
        glBlitFramebuffer(0, 0, screenSize_.x, screenSize_.y, 0, 0, screenSize_.x, screenSize_.y,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    ResetState(screen, screenSize_);
}

Image Renderer::RenderToImage(Camera& camera, int width, int height) {
    // Reading back makes the caller wait until the GPU has finished the picture.
    return ReadPixels(*RenderToTarget(camera, width, height));
}

std::shared_ptr<RenderTarget> Renderer::RenderToTarget(Camera& camera, int width, int height) {
    auto target = std::make_shared<RenderTarget>(width, height);
    DrawInto(camera, target, nullptr);
    return target;
}

void Renderer::DrawPart(Camera& camera, PartedDrawing& drawing) {
    // A drawing without a target is left alone and its count does not advance.
    if (drawing.done() || !drawing.target) return;
    DrawInto(camera, drawing.target, &drawing);
    // Counted only afterwards, since DrawCamera reads the number to tell the parts apart: 0 during
    // the first, 1 during the second.
    ++drawing.partsDrawn;
}

void Renderer::DrawInto(Camera& camera, const std::shared_ptr<RenderTarget>& target, PartedDrawing* parted) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    auto keep = camera.target;
    // DrawCamera takes both the size and the framebuffer from the camera's target, so it is
    // swapped for the call. The copy in keep also holds on to the camera's own target meanwhile.
    camera.target = target;
    DrawCamera(camera, static_cast<GLuint>(previous), screenSize_, parted);
    camera.target = keep;
    ResetState(static_cast<GLuint>(previous), screenSize_);
}

void Renderer::ResetState(std::uint32_t fbo, glm::ivec2 size) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    // The write masks limit glClear as well as drawing, so leaving one off would make a later
    // clear do nothing.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(0);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void Renderer::Collect(Camera& camera, DrawList& list) {
    // Which drawables show in mirrors: flagged ones, and all below a Reflected node.
    std::vector<const Drawable*> mirrored;
    for (auto& r : reflected_)
        if (Node* n = r.Get(); n && n->activeInHierarchy())
            for (Drawable* d : n->GetAllInChildren<Drawable>()) mirrored.push_back(d);
    // Sorted by address for the binary search below. A drawable under two nested Reflected nodes
    // appears twice, which does no harm.
    std::sort(mirrored.begin(), mirrored.end());

    for (auto& ref : drawables_) {
        Drawable* d = ref.Get();
        if (!d || !d->visible || !d->isActiveAndEnabled() || !camera.DrawsLayer(d->node().layer)) continue;
        // Submit may add several items or none; those from this index on belong to this drawable
        // and get its owner and reflect flag.
        const std::size_t first = list.items.size();
        d->Submit(list);
        const bool reflect = d->reflect || std::binary_search(mirrored.begin(), mirrored.end(), d);
        for (std::size_t i = first; i < list.items.size(); ++i) {
            list.items[i].owner = d;
            list.items[i].reflect = reflect;
        }
    }
    auto& items = list.items;
    // Below kFloor depth testing settles what is visible, so items are grouped by material address
    // to save uniform changes. From kFloor on blending depends on order, so the farthest comes
    // first. Ties keep the order of submission.
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.queue >= Material::kFloor) return a.distance > b.distance;  // back to front
        return a.material < b.material;
    });
}

void Renderer::DrawCamera(Camera& camera, std::uint32_t screenFbo, glm::ivec2 screenSize,
                          PartedDrawing* parted) {
    const bool toTarget = camera.target != nullptr;
    const glm::ivec2 full =
        toTarget ? glm::ivec2(camera.target->width(), camera.target->height()) : screenSize;
    const glm::ivec4 vp = camera.viewportPixels();

    DrawList list;
    ViewInfo& view = list.view;
    view.camera = &camera;
    view.size = {vp.z, vp.w};
    const Node& cn = camera.node();
    view.position = cn.position();
    const glm::quat rot = cn.rotation();
    view.forward = rot * glm::vec3(0, 0, 1);
    view.right = rot * glm::vec3(1, 0, 0);
    view.up = rot * glm::vec3(0, 1, 0);
    view.view = camera.viewMatrix();
    view.projection = camera.projectionMatrix();
    view.viewProjection = view.projection * view.view;
    {
        // glm stores columns, so after transposing, m[i] is row i of the matrix. A point is inside
        // when each of x, y and z lies between -w and w, which gives the last row plus or minus
        // each other row as the six planes. Dividing by the normal's length turns them into the
        // distances SphereVisible expects.
        const glm::mat4 m = glm::transpose(view.viewProjection);
        const glm::vec4 rows[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1],
                                   m[3] - m[1], m[3] + m[2], m[3] - m[2]};
        for (int i = 0; i < 6; ++i) view.planes[i] = rows[i] / glm::length(glm::vec3(rows[i]));
    }
    // Runs before the picture is flipped below, so drawables submit against the ordinary view.
    Collect(camera, list);
    // A parted drawing's second part draws over the first: no clear, nothing laid under again.
    const bool second = parted && parted->partsDrawn == 1;
    // Chosen once and remembered. The second part collects afresh, but leaves out the same
    // drawables even if distances have changed; one that has appeared since is drawn by the second
    // part.
    if (parted && parted->partsDrawn == 0) parted->firstPart = FirstPart(list.items);
    // Looks into parted without checking it, so it may be called only for a parted drawing; takes
    // sees to that.
    auto inFirstPart = [parted](const DrawItem& d) {
        if (!Solid(d) || !d.owner) return false;
        return std::find(parted->firstPart.begin(), parted->firstPart.end(), OwnerOf(d)) !=
               parted->firstPart.end();
    };
    // The first part takes the items found in the list, the second the others, so each goes to
    // exactly one part. Without parting, all are taken.
    auto takes = [&](const DrawItem& d) { return !parted || inFirstPart(d) != second; };
    // A target holds its picture top row first: draw it upside down in GL's terms.
    if (toTarget) view.viewProjection = glm::scale(glm::mat4(1), {1, -1, 1}) * view.viewProjection;
    // The viewport flips along with the picture: in a target 100 high, a viewport at y 10 and 30
    // high starts at 100 - 10 - 30 = 60.
    const int vpY = toTarget ? full.y - vp.y - vp.w : vp.y;

    Frame f;
    f.view = &view;
    f.flipped = toTarget;
    f.ambient = ambientColor;
    // On equal intensity the light registered first wins. With no light the colour stays black and
    // only the ambient light remains.
    Light* key = nullptr;
    for (auto& l : lights_)
        if (Light* light = l.Get();
            light && light->isActiveAndEnabled() && (!key || light->intensity > key->intensity))
            key = light;
    if (key) {
        // A light shines along its forward axis, while the shader wants the direction back towards
        // it.
        f.toLight = -glm::normalize(key->node().forward());
        f.lightColor = key->color * key->intensity;
    }

    glBindFramebuffer(GL_FRAMEBUFFER, toTarget ? camera.target->drawFramebuffer() : screenFbo);
    glViewport(vp.x, vpY, vp.z, vp.w);
    // glClear ignores the viewport but obeys the scissor, so this keeps a camera from wiping the
    // rest of a shared framebuffer.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vpY, vp.z, vp.w);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    GLbitfield clear = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    if (camera.clear == Camera::Clear::Color) {
        const glm::vec4& c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    // Clear::Nothing keeps the old depth too, so this camera's items can be hidden by what an
    // earlier one drew.
    if (camera.clear != Camera::Clear::Nothing && !second) glClear(clear);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);

    auto& items = list.items;
    // The index moves past the backdrops even in the second part, which draws none, so that the
    // main loop starts after them.
    std::size_t next = 0;
    // Skies and backdrops first.
    for (; next < items.size() && Background(items[next]); ++next)
        if (!second) DrawOne(*gpu_, f, items[next], nullptr);

    // Each reflective floor is laid down opaque first (whether or not anything reflects, so it always
    // looks the same); mirrored copies go over it where the floor is; its own see-through material
    // covers them in the main pass.
    const bool anyReflect =
        std::any_of(items.begin(), items.end(), [](const DrawItem& d) { return d.reflect; });
    for (auto& fr : floors_) {
        if (second) break;
        ReflectiveFloor* floor = fr.Get();
        if (!floor || !floor->isActiveAndEnabled() || !camera.DrawsLayer(floor->node().layer)) continue;
        const float planeY = floor->node().position().y;
        const bool mirrored = anyReflect && view.position.y > planeY;  // nothing mirrors seen from below
        // Marks from a previous floor are removed, or its area would also show this floor's
        // reflections.
        glClear(GL_STENCIL_BUFFER_BIT);
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        // Writes 1 where the floor's pixels pass the depth test; the mirrored copies are then
        // limited to those pixels.
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        for (const DrawItem& d : items) {
            if (!d.owner || &d.owner->node() != &floor->node()) continue;
            Material opaque = *d.material;
            opaque.blend = Material::Blend::Opaque;
            opaque.color.a = 1;
            DrawItem base = d;
            base.material = &opaque;
            // Without depth from the floor, the mirrored copies, which lie below it, are not
            // hidden by it.
            base.queue = Material::kBackground;  // writes no depth
            // The material copy sits on the stack, and the next one may get the same address.
            // Forgetting it before and after the draw keeps DrawOne from taking a different
            // material for the one already sent.
            f.boundMaterial = nullptr;
            DrawOne(*gpu_, f, base, nullptr);
            f.boundMaterial = nullptr;
        }
        if (mirrored) {
            glStencilFunc(GL_EQUAL, 1, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            const glm::vec3 mirror(planeY, floor->strength, floor->fadeDistance);
            // Nine tenths down the fade the copy shows at under 3% of its strength.
            const float reach = 0.9f * floor->fadeDistance;
            for (const DrawItem& d : items) {
                if (!d.reflect || (d.queue >= Material::kFloor && d.queue < Material::kTransparent))
                    continue;  // not what lies on floors
                // What stands higher than the mirror reaches would draw nothing but faded pixels.
                const std::int64_t n = d.owner ? d.owner->MirroredTriangles(d, planeY, reach) : -1;
                if (n != 0) DrawOne(*gpu_, f, d, &mirror, n);
            }
            // The copies wrote depth for geometry under the floor, which must not affect the real
            // scene or the next floor. The mask comes first because a see-through copy may have
            // left it off.
            glDepthMask(GL_TRUE);
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        glDisable(GL_STENCIL_TEST);
    }

    for (; next < items.size(); ++next)
        if (takes(items[next])) DrawOne(*gpu_, f, items[next], nullptr);

    // Has to come after the last draw, as it copies the finished samples into the texture; a
    // parted drawing does so after each part.
    if (toTarget) camera.target->Resolve();
    glDisable(GL_SCISSOR_TEST);
}

Image Renderer::Capture(GlContext& context) {
    Image img = Image::Blank(context.width(), context.height());
    glBindFramebuffer(GL_FRAMEBUFFER, context.framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
    // GL returns the bottom row first, and images keep the top row first.
    img.FlipVertically();
    return img;
}

void Renderer::Submit() { glFlush(); }

Image Renderer::ReadPixels(const RenderTarget& target) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    Image img = Image::Blank(target.width(), target.height());
    // The texture's framebuffer is read because glReadPixels cannot read a multisampled one;
    // DrawCamera has already resolved into it.
    glBindFramebuffer(GL_FRAMEBUFFER, target.textureFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The target is drawn top row first, which is GL's row 0: no flip.
    glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return img;
}

}  // namespace eng
