// Drawing the UI's passes with OpenGL ES 3.

#include <spdlog/spdlog.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/World.h"
#include "engine/render/DrawStats.h"
#include "engine/render/Gl.h"
#include "engine/render/GlContext.h"
#include "engine/ui/UiSystem.h"

namespace eng::ui {
namespace {

// Each vertex carries two positions. a_position stays in its own canvas's units and goes to the
// fragment shader for the clip test; a_place is what the matrix projects. For a screen canvas
// they're the same point with z 0, for a world canvas a_place is already in the world, so several
// canvases can share one matrix and still be clipped in their own units.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_stamp;
layout(location = 4) in vec3 a_place;
uniform mat4 u_canvasToClip;
out vec2 v_uv;
out vec4 v_color;
out float v_stamp;
out highp vec2 v_canvas;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_stamp = a_stamp.x;
    v_canvas = a_position;
    gl_Position = u_canvasToClip * vec4(a_place, 1.0);
}
)";

// Colours are premultiplied. A stamp quad (glyphs, shine) uses the texture's alpha as white.
constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_texture;
uniform highp vec4 u_clip;
uniform float u_straight;
in vec2 v_uv;
in vec4 v_color;
in float v_stamp;
in highp vec2 v_canvas;
out vec4 o_color;
void main() {
    if (v_canvas.x < u_clip.x || v_canvas.y < u_clip.y || v_canvas.x > u_clip.z || v_canvas.y > u_clip.w) discard;
    vec4 t = texture(u_texture, v_uv);
    t.rgb *= mix(1.0, t.a, u_straight);
    t = mix(t, vec4(t.a), v_stamp);
    o_color = t * v_color;
}
)";

// A failed compile is logged, cut to the 1023 characters that fit, and the shader's name is
// returned all the same, so the caller deletes it either way.
GLuint Compile(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        spdlog::error("UiSystem: shader does not compile: {}", log);
    }
    return s;
}

}  // namespace

// Zero marks a name that was not created, and the destructor skips it. The deletes are GL calls,
// so the context that owns the names must be current when this is destroyed.
struct UiSystem::GlObjects {
    GLuint program = 0, vao = 0, vbo = 0, ibo = 0;
    GLint uCanvasToClip = -1, uClip = -1, uStraight = -1, uTexture = -1;
    ~GlObjects() {
        if (program) glDeleteProgram(program);
        if (vao) glDeleteVertexArrays(1, &vao);
        if (vbo) glDeleteBuffers(1, &vbo);
        if (ibo) glDeleteBuffers(1, &ibo);
    }
};

// Here, where GlObjects is complete.
UiSystem::UiSystem(World& world)
    : world_(world),
      sprites_(atlas_, CanvasScale(ScaleMode::ScaleWithScreenSize, glm::vec2(world.input().screenSize()),
                                   {1080, 1920}, 1, 1)) {
    // White block for untextured quads. PackAtlas points texture and pixels at the new page after
    // each repack.
    white_ = Sprite{atlas_.white().page, atlas_.white().pixels, glm::vec4(0), 1.0f};
    // Both hooks capture a bare `this`, so the system must still exist whenever the world runs
    // them.
    world.AddHook(Phase::Input, [this] { ProcessInput(); });
    world.AddHook(Phase::PreDraw, [this] { UpdateLayout(); });
}

UiSystem::~UiSystem() = default;

// Runs on the first Draw that has a pass to show, so constructing the system makes none of these
// GL objects.
void UiSystem::EnsureGl() {
    if (gl_) return;
    gl_ = std::make_unique<GlObjects>();
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertex), fs = Compile(GL_FRAGMENT_SHADER, kFragment);
    gl_->program = glCreateProgram();
    glAttachShader(gl_->program, vs);
    glAttachShader(gl_->program, fs);
    glLinkProgram(gl_->program);
    // An attached shader is only marked here; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    gl_->uCanvasToClip = glGetUniformLocation(gl_->program, "u_canvasToClip");
    gl_->uClip = glGetUniformLocation(gl_->program, "u_clip");
    gl_->uStraight = glGetUniformLocation(gl_->program, "u_straight");
    gl_->uTexture = glGetUniformLocation(gl_->program, "u_texture");
    glGenVertexArrays(1, &gl_->vao);
    glGenBuffers(1, &gl_->vbo);
    glGenBuffers(1, &gl_->ibo);
    // The vertex array records the index buffer binding and, at each glVertexAttribPointer, the
    // buffer bound to GL_ARRAY_BUFFER. Both must therefore be bound before the attributes are
    // described. The GL_ARRAY_BUFFER binding itself isn't recorded, which is why Draw binds the
    // vertex buffer again.
    glBindVertexArray(gl_->vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl_->vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl_->ibo);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    // GL takes offsets into the bound buffer in the place of pointers.
    // NOLINTBEGIN(performance-no-int-to-ptr)
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the bytes to 0..1: 255 arrives as 1.0, 51 as 0.2.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    // The shader reads only the first of these four bytes: 0 keeps the texture's colours, 255
    // takes its alpha as white.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, stamp)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, place)));
    // NOLINTEND(performance-no-int-to-ptr)
    glBindVertexArray(0);
}

void UiSystem::Draw(GlContext& gl) {
    const glm::ivec2 window = world_.input().screenSize();
    // Framebuffer pixels per window unit: a framebuffer 1600 high for a window 800 high gives 2. A
    // window without height gives 1 instead of a division by zero.
    const float ratio = window.y > 0 ? static_cast<float>(gl.height()) / static_cast<float>(window.y) : 1.0f;
    std::vector<Pass> passes = BuildPasses(ratio);
    if (passes.empty()) return;
    EnsureGl();

    // Keep the caller's state: the 3D renderer draws before and after us.
    GLint program = 0, vao = 0, arrayBuffer = 0, texture = 0, activeTexture = 0, framebuffer = 0;
    GLint viewport[4], blendSrcRgb, blendDstRgb, blendSrcA, blendDstA, depthFunc;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
    // GL_TEXTURE_BINDING_2D reports the active unit's texture, so the caller's unit is read first,
    // then unit 0 is selected, the one drawn with below.
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
    glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcA);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstA);
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    const GLboolean blend = glIsEnabled(GL_BLEND), depth = glIsEnabled(GL_DEPTH_TEST),
                    cull = glIsEnabled(GL_CULL_FACE), scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLboolean depthMask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);

    glBindFramebuffer(GL_FRAMEBUFFER, gl.framebuffer());
    glViewport(0, 0, gl.width(), gl.height());
    glDisable(GL_DEPTH_TEST);
    // Depth writes stay off even for passes that test depth: the scene can hide a quad, but quads
    // never hide each other, so their drawing order decides.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // Clipping is done in the fragment shader, per batch.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Colours arrive already multiplied by alpha, so the source factor is one: half-transparent
    // white is 0.5 and lands on black as 0.5. GL_SRC_ALPHA would darken it to 0.25.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(gl_->program);
    glUniform1i(gl_->uTexture, 0);
    glBindVertexArray(gl_->vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl_->vbo);

    DrawStats& stats = FrameDrawStats();
    for (const Pass& pass : passes) {
        if (pass.batches.empty()) continue;
        if (pass.depthTest) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        // Replaces the storage of both buffers for each pass. A pass's indices count from its own
        // first vertex, so the two uploads belong together. The index buffer is found through the
        // vertex array bound above.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pass.vertices.size() * sizeof(UiVertex)),
                     pass.vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(pass.indices.size() * sizeof(std::uint32_t)),
                     pass.indices.data(), GL_STREAM_DRAW);
        glUniformMatrix4fv(gl_->uCanvasToClip, 1, GL_FALSE, glm::value_ptr(pass.canvasToClip));
        for (const Batch& b : pass.batches) {
            glBindTexture(GL_TEXTURE_2D, b.texture->Prepare());
            // With 1 the shader multiplies the texel's colour by its alpha, which a premultiplied
            // texture already has.
            glUniform1f(gl_->uStraight, b.texture->premultiplied() ? 0.0f : 1.0f);
            // Corners in canvas units, compared with v_canvas. Quads that FillPass found inside
            // their clip, or cut to it, come with Rect::Infinite().
            glUniform4f(gl_->uClip, b.clip.min.x, b.clip.min.y, b.clip.max.x, b.clip.max.y);
            // GL takes an offset into the bound index buffer in the place of a pointer.
            // NOLINTBEGIN(performance-no-int-to-ptr)
            glDrawElements(
                GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                reinterpret_cast<void*>(static_cast<std::uintptr_t>(b.firstIndex) * sizeof(std::uint32_t)));
            // NOLINTEND(performance-no-int-to-ptr)
            stats.Add(b.indexCount / 3);
        }
    }

    // Brings back the caller's index buffer too, as that binding is part of the vertex array; the
    // array buffer isn't and needs its own call.
    glBindVertexArray(static_cast<GLuint>(vao));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
    glUseProgram(static_cast<GLuint>(program));
    // Unit 0 is still active here, the unit this texture was read from. Switching units first
    // would bind it to the wrong one.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    glActiveTexture(static_cast<GLenum>(activeTexture));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    // The caller may blend colour and alpha with different factors, so the four are put back
    // separately.
    glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb), static_cast<GLenum>(blendDstRgb),
                        static_cast<GLenum>(blendSrcA), static_cast<GLenum>(blendDstA));
    auto set = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
    set(GL_BLEND, blend);
    set(GL_DEPTH_TEST, depth);
    set(GL_CULL_FACE, cull);
    set(GL_SCISSOR_TEST, scissor);
    glDepthMask(depthMask);
    glDepthFunc(static_cast<GLenum>(depthFunc));
}

}  // namespace eng::ui
