/*
 * Draws a RenderFrame with OpenGL: opaque meshes, transparent meshes, particles, then the 2D
 * overlay. GlRenderer::create loads the functions, checks the version and builds State, which owns
 * the programs, buffers, samplers and caches. Both draw, for the window, and drawToImage, for an
 * offscreen target that is then read back, go through State::drawFrame. Steps lean on GL state
 * left by earlier ones, such as the active texture unit, blending and depth writes, so their order
 * matters. The context must be current for every call, destruction included.
 */
#include "engine/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "engine/Debug.h"
#include "engine/GlResources.h"

namespace {

// Faces are flat (each triangle has its own normal), so lighting the vertices lights the whole
// face exactly, and the fragments are left with a multiply: cheap even for a software
// rasterizer filling the screen.
constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aLocalToWorld;
layout(location = 8) in vec3 aNormalToWorld0;
layout(location = 9) in vec3 aNormalToWorld1;
layout(location = 10) in vec3 aNormalToWorld2;
uniform mat4 uWorldToClip;
uniform int uLit;
uniform vec3 uAmbient;
uniform vec3 uLightColor;
uniform vec3 uLightDirection;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uWorldToClip * (aLocalToWorld * vec4(aPosition, 1.0));
    vec3 light = vec3(1.0);
    if (uLit != 0) {
        vec3 normal = mat3(aNormalToWorld0, aNormalToWorld1, aNormalToWorld2) * aNormal;
        normal = dot(normal, normal) > 0.0 ? normalize(normal) : vec3(0.0);
        light = uAmbient + uLightColor * max(dot(normal, -uLightDirection), 0.0);
    }
    vUv = aUv;
    vColor = vec4(aColor.rgb * light, aColor.a);
}
)";

// Three builds of one fragment shader: with the material's texture, without any sampling, and
// cut out (Material.h: the texture's alpha is a mask against uCutoff, the symbol an overlay).
constexpr const char* kMeshFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform sampler2D uSymbol;
uniform float uCutoff;
out vec4 fragColor;
void main() {
#if defined(CUTOUT)
    vec4 mask = texture(uTexture, vUv);
    if (mask.a < uCutoff) discard;
    vec4 symbol = texture(uSymbol, vUv);
    vec4 base = uColor * vColor * vec4(mask.rgb, 1.0);
    fragColor = vec4(mix(base.rgb, symbol.rgb, symbol.a), base.a);
#elif defined(TEXTURED)
    fragColor = uColor * vColor * texture(uTexture, vUv);
#else
    fragColor = uColor * vColor;
#endif
}
)";

enum class MeshShader { plain, textured, cutout };

std::string meshFragment(MeshShader shader) {
    const char* define = shader == MeshShader::cutout     ? "#define CUTOUT\n"
                         : shader == MeshShader::textured ? "#define TEXTURED\n"
                                                          : "";
    // GLSL wants #version ahead of everything else, so the define goes between it and the shared
    // body, which for that reason carries no version line itself.
    return std::string("#version 330 core\n") + define + kMeshFragment;
}

// Texture unit 1 holds the symbol of a cut-out material; this one stands in when it has none.
TexturePtr noSymbol() {
    // One fully transparent pixel: with a symbol alpha of 0 the shader's mix returns the base
    // colour unchanged. Made on first use and then shared.
    static const TexturePtr blank =
        std::make_shared<const Texture>("noSymbol", 1, 1, std::vector<std::uint8_t>(4, 0));
    return blank;
}

// Billboard corners arrive in world space, so the camera and projection are the only transform
// applied here.
constexpr const char* kBillboardVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uWorldToClip;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uWorldToClip * vec4(aPosition, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// A soft round puff inside each square, so smoke and sparks do not read as tiles.
constexpr const char* kBillboardFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float edge = clamp((1.0 - length(vUv * 2.0 - 1.0)) * 3.0, 0.0, 1.0);
    fragColor = vec4(vColor.rgb, vColor.a * edge);
}
)";

// Maps pixels to clip space with the origin at the bottom left: on an 800 by 600 screen (0, 0)
// becomes (-1, -1) and (400, 300) becomes (0, 0).
constexpr const char* kOverlayVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

constexpr const char* kOverlayFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

// Mesh triangles are counter-clockwise seen from outside in our left-handed world; the z flip
// of the view matrix mirrors that, so on screen a face turned towards the camera runs clockwise.
constexpr GLenum kFrontFace = GL_CW;
// About every ten seconds at 60 frames a second.
constexpr int kSweepEveryFrames = 600;
// Samples per pixel wanted for offscreen images; drawToImage lowers it to what the driver
// supports.
constexpr GLint kImageSamples = 4;

// Normals go through the inverse transpose so they stay perpendicular under uneven scaling.
// Scaling x by 2 turns the surface direction (1, -1, 0) into (2, -1, 0); the normal (1, 1, 0) must
// become (0.5, 1, 0), not (2, 1, 0), for their dot product to remain 0. The length does not
// matter, as the vertex shader normalizes.
GlInstance instanceOf(const Matrix4x4& localToWorld) {
    const glm::mat3 linear(localToWorld);
    // A transform flattened along an axis has no inverse, and dividing by its determinant would
    // give infinities. Very small scales count as flattened too: a uniform 0.00005 gives about
    // 1.25e-13. The plain matrix is used then, which for uniform scaling gives the same direction.
    const bool singular = std::abs(glm::determinant(linear)) < 1e-12f;
    const glm::mat3 normals = singular ? linear : glm::transpose(glm::inverse(linear));
    GlInstance instance;
    instance.localToWorld = localToWorld;
    for (int column = 0; column < 3; ++column)
        instance.normalToWorld[column] = Vector4(normals[column], 0.0f);
    return instance;
}

void setColor(GLint location, const Color& color) {
    const float rgba[4] = {color.r, color.g, color.b, color.a};
    gl::Uniform4fv(location, 1, rgba);
}

void setRgb(GLint location, const Color& color) {
    const float rgb[3] = {color.r, color.g, color.b};
    gl::Uniform3fv(location, 1, rgb);
}

GLuint makeBuffer() {
    GLuint buffer = 0;
    gl::GenBuffers(1, &buffer);
    return buffer;
}

// A sampler object overrides the wrap and filter settings of whatever texture is bound to its
// unit, so one texture can repeat on a mesh and clamp in the overlay. The minifying filter uses no
// mipmaps.
GLuint makeSampler(GLint wrap) {
    GLuint sampler = 0;
    gl::GenSamplers(1, &sampler);
    gl::SamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
    gl::SamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
    gl::SamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::SamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return sampler;
}

// Leaves the new renderbuffer bound. A sample count of 0 gives ordinary single-sampled storage.
GLuint makeRenderbuffer(GLint samples, GLenum format, int width, int height) {
    GLuint buffer = 0;
    gl::GenRenderbuffers(1, &buffer);
    gl::BindRenderbuffer(GL_RENDERBUFFER, buffer);
    gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    return buffer;
}

// A framebuffer with its own colour (and optionally depth) storage, freed with it.
class OffscreenTarget {
  public:
    // Leaves the new framebuffer bound. Colour and depth get the same sample count, without which
    // the framebuffer would be incomplete.
    OffscreenTarget(int width, int height, GLint samples, bool withDepth) {
        gl::GenFramebuffers(1, &mFramebuffer);
        gl::BindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
        mColor = makeRenderbuffer(samples, GL_RGBA8, width, height);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mColor);
        if (withDepth) {
            mDepth = makeRenderbuffer(samples, GL_DEPTH_COMPONENT24, width, height);
            gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                        mDepth);
        }
    }
    // Leaves framebuffer 0 bound. The framebuffer is deleted before the renderbuffers attached to
    // it.
    ~OffscreenTarget() {
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl::DeleteFramebuffers(1, &mFramebuffer);
        gl::DeleteRenderbuffers(1, &mColor);
        if (mDepth) gl::DeleteRenderbuffers(1, &mDepth);
    }
    // A copy would delete the same GL objects a second time.
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    GLuint framebuffer() const { return mFramebuffer; }
    // Binds the framebuffer as a side effect, because the status query looks at the bound one.
    bool complete() const {
        gl::BindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
        return gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

  private:
    GLuint mFramebuffer = 0;
    GLuint mColor = 0;
    // Stays 0 for a target made without depth, which is how the destructor knows there is none to
    // delete.
    GLuint mDepth = 0;
};

// Returns tightly packed RGB with the top row first. The framebuffer must be single-sampled, as
// ReadPixels cannot read a multisampled one.
Image readPixels(GLuint framebuffer, int width, int height) {
    Image image{width, height, {}};
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    gl::ReadBuffer(GL_COLOR_ATTACHMENT0);
    // The default alignment of 4 pads rows: at 5 pixels wide a row is 15 bytes but would be
    // written as 16, past the end of the buffer by the last rows.
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgb.resize(bottomUp.size());
    for (int y = 0; y < height; ++y) {
        // GL delivers the bottom row first, so rows are mirrored: with height 3, row 0 lands in
        // row 2 and row 1 stays.
        std::copy_n(
            bottomUp.begin() + static_cast<std::ptrdiff_t>(row * std::size_t(y)), row,
            image.rgb.begin() + static_cast<std::ptrdiff_t>(row * std::size_t(height - 1 - y)));
    }
    return image;
}

}  // namespace

// A mesh program with the places of its uniforms.
struct MeshProgram {
    explicit MeshProgram(MeshShader shader)
        : program(kMeshVertex, meshFragment(shader).c_str()),
          worldToClip(program.uniform("uWorldToClip")),
          color(program.uniform("uColor")),
          texture(program.uniform("uTexture")),
          symbol(program.uniform("uSymbol")),
          cutoff(program.uniform("uCutoff")),
          lit(program.uniform("uLit")),
          ambient(program.uniform("uAmbient")),
          lightColor(program.uniform("uLightColor")),
          lightDirection(program.uniform("uLightDirection")) {}

    // The uniforms every draw of a frame shares.
    void setFrame(const RenderFrame& frame, const Matrix4x4& worldToClipMatrix) const {
        // Uniform calls act on the program in use, so this has to come first. The values are
        // stored in the program and survive switching to another one and back.
        program.use();
        gl::UniformMatrix4fv(worldToClip, 1, GL_FALSE, glm::value_ptr(worldToClipMatrix));
        gl::Uniform1i(texture, 0);
        gl::Uniform1i(symbol, 1);
        setRgb(ambient, frame.ambient);
        // Without a light the colour is black, which leaves the ambient term alone in the shader's
        // sum.
        setRgb(lightColor, frame.hasLight ? frame.lightColor : Color::black());
        gl::Uniform3fv(lightDirection, 1, glm::value_ptr(frame.lightDirection));
    }

    // Declared before the locations because members are initialized in declaration order and each
    // location is looked up in this program.
    GlProgram program;
    GLint worldToClip, color, texture, symbol, cutoff, lit, ambient, lightColor, lightDirection;
};

struct GlRenderer::State {
    MeshProgram plain{MeshShader::plain};
    MeshProgram textured{MeshShader::textured};
    MeshProgram cutout{MeshShader::cutout};
    GlProgram billboardProgram{kBillboardVertex, kBillboardFragment};
    GlProgram overlayProgram{kOverlayVertex, kOverlayFragment};
    // Must stay above meshes, whose constructor takes this buffer's name.
    GLuint instanceBuffer = makeBuffer();
    GlMeshCache meshes{instanceBuffer};
    GlTextureCache textures;
    GlStreamBuffer billboards;
    GlStreamBuffer overlay;
    GLuint repeatSampler = makeSampler(GL_REPEAT);
    GLuint clampSampler = makeSampler(GL_CLAMP_TO_EDGE);
    std::vector<GlInstance> instances;  // refilled for every instanced draw
    // Counts every drawn frame, images included, to time the cache sweeps.
    int frames = 0;
    bool errorReported = false;

    GLint billboardWorldToClip = -1;
    GLint overlayScreen = -1;
    GLint overlayTexture = -1;

    State();
    ~State() {
        gl::DeleteBuffers(1, &instanceBuffer);
        gl::DeleteSamplers(1, &repeatSampler);
        gl::DeleteSamplers(1, &clampSampler);
    }

    // Into `framebuffer`, `scale` pixels to each of the frame's.
    void drawFrame(const RenderFrame& frame, GLuint framebuffer, int scale);
    void drawScene(const RenderFrame& frame);
    void drawMeshes(const std::vector<MeshDraw>& draws);
    void drawInstances(std::span<const MeshDraw> run);
    const MeshProgram& bindMaterial(const Material& material, const MeshProgram* current);
    void drawParticles(const RenderFrame& frame);
    void drawOverlay(const RenderFrame& frame);
    void checkErrors();
};

// Describes the two streamed vertex layouts once, so the draws need not repeat it. The attribute
// numbers match the layout locations in the billboard and overlay vertex shaders, and the offsets
// come from the vertex structs, so a change to either side has to be made in both.
GlRenderer::State::State() {
    billboardWorldToClip = billboardProgram.uniform("uWorldToClip");
    overlayScreen = overlayProgram.uniform("uScreen");
    overlayTexture = overlayProgram.uniform("uTexture");

    billboards.bind();
    vertexAttribute(0, 3, sizeof(BillboardVertex), offsetof(BillboardVertex, position));
    vertexAttribute(1, 2, sizeof(BillboardVertex), offsetof(BillboardVertex, uv));
    vertexAttribute(2, 4, sizeof(BillboardVertex), offsetof(BillboardVertex, color));
    overlay.bind();
    vertexAttribute(0, 2, sizeof(Vertex2D), offsetof(Vertex2D, position));
    vertexAttribute(1, 2, sizeof(Vertex2D), offsetof(Vertex2D, uv));
    vertexAttribute(2, 4, sizeof(Vertex2D), offsetof(Vertex2D, color));
    // Unbound so that later attribute or index buffer calls cannot alter the overlay's vertex
    // array by accident.
    gl::BindVertexArray(0);
}

void GlRenderer::State::drawFrame(const RenderFrame& frame, GLuint framebuffer, int scale) {
    // Truncated before scaling, the same way as in drawToImage, so viewport and image agree: 100.7
    // at scale 2 gives 200, not 201.
    const auto width = static_cast<GLsizei>(frame.size.x) * scale;
    const auto height = static_cast<GLsizei>(frame.size.y) * scale;
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl::Viewport(0, 0, width, height);
    // Clearing obeys the depth mask; with writes off the old depth values would stay and hide
    // parts of the new frame.
    gl::DepthMask(GL_TRUE);
    gl::ClearColor(frame.background.r, frame.background.g, frame.background.b, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Texture binds for the main texture and the overlay assume unit 0 is active.
    gl::ActiveTexture(GL_TEXTURE0);
    // Without a camera the frame is just the background and the overlay.
    if (frame.hasCamera) drawScene(frame);
    drawOverlay(frame);
    gl::BindVertexArray(0);
    // Sweeping comes after the drawing, so no mesh or texture reference taken for this frame is
    // still in use.
    if (++frames % kSweepEveryFrames == 0) {
        meshes.sweep();
        textures.sweep();
    }
    checkErrors();
}

void GlRenderer::State::drawScene(const RenderFrame& frame) {
    const Matrix4x4 worldToClip = frame.projection * frame.worldToCamera;
    // All three programs get the frame's values up front, so bindMaterial can switch between them
    // and set only what belongs to the material.
    textured.setFrame(frame, worldToClip);
    plain.setFrame(frame, worldToClip);
    cutout.setFrame(frame, worldToClip);
    // Unit 0 repeats the main texture across a mesh; unit 1 clamps the symbol so it does not tile.
    gl::BindSampler(0, repeatSampler);
    gl::BindSampler(1, clampSampler);

    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    gl::FrontFace(kFrontFace);
    gl::Disable(GL_BLEND);
    drawMeshes(frame.opaque);

    gl::Enable(GL_BLEND);
    // Alpha has its own factors so that it adds up as coverage: 0.5 over an opaque 1.0 gives 0.5 +
    // 1.0 * 0.5 = 1.0, whereas the colour factors would give 0.75.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still tested against the opaque depth but write none, so they do
    // not block transparent surfaces or particles drawn after them.
    gl::DepthMask(GL_FALSE);
    drawMeshes(frame.transparent);

    // Billboards are drawn whichever way their corners wind.
    gl::Disable(GL_CULL_FACE);
    drawParticles(frame);
    // Writes go back on once the blended part is done.
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_DEPTH_TEST);
}

// Switches program only when the material needs the other one.
const MeshProgram& GlRenderer::State::bindMaterial(const Material& material,
                                                   const MeshProgram* current) {
    const std::optional<Cutout> cut = cutoutOf(material);
    // A cutout takes precedence over plain texturing, as its shader samples the main texture
    // itself.
    const MeshProgram& wanted = cut ? cutout : material.mainTexture ? textured : plain;
    // Has to precede the uniform calls below, which go to the program in use. With current null,
    // as at the start of a list, the program is set in any case.
    if (&wanted != current) wanted.program.use();
    setColor(wanted.color, material.color);
    gl::Uniform1i(wanted.lit, material.shading == Shading::lit ? 1 : 0);
    if (material.mainTexture) {
        gl::BindTexture(GL_TEXTURE_2D, textures.get(material.mainTexture));
    }
    if (cut) {
        gl::Uniform1f(wanted.cutoff, cut->cutoff);
        gl::ActiveTexture(GL_TEXTURE1);
        gl::BindTexture(GL_TEXTURE_2D, textures.get(cut->symbol ? cut->symbol : noSymbol()));
        // Back to unit 0, or the next material's main texture would be bound where the symbol
        // belongs.
        gl::ActiveTexture(GL_TEXTURE0);
    }
    return wanted;
}

// Draws that share material, mesh and sub-mesh sit next to each other in a sorted list and go
// to the GPU as one instanced draw, each with its own transform.
void GlRenderer::State::drawMeshes(const std::vector<MeshDraw>& draws) {
    // Null at the start of each list, so the first run binds its material and nothing is assumed
    // about what was bound before.
    const Material* boundMaterial = nullptr;
    const MeshProgram* program = nullptr;
    for (std::size_t first = 0; first < draws.size();) {
        const MeshDraw& lead = draws[first];
        std::size_t end = first + 1;
        // Only neighbours are joined, which keeps the list's order: meshes A, A, B, A of one
        // material make three draws of 2, 1 and 1 instances, with a single material bind.
        while (end < draws.size() && draws[end].material == lead.material &&
               draws[end].mesh->get() == lead.mesh->get() && draws[end].subMesh == lead.subMesh) {
            ++end;
        }
        if (lead.material != boundMaterial) {
            boundMaterial = lead.material;
            program = &bindMaterial(*boundMaterial, program);
        }
        drawInstances(std::span(draws).subspan(first, end - first));
        first = end;
    }
}

// The run must not be empty; drawMeshes passes at least the lead. Its first entry stands for all
// in mesh and sub-mesh, and just the transforms differ.
void GlRenderer::State::drawInstances(std::span<const MeshDraw> run) {
    const MeshDraw& lead = run.front();
    const GlMesh& gpu = meshes.get(*lead.mesh);
    const SubMesh& part = (*lead.mesh)->subMeshes[lead.subMesh];
    // A sub-mesh reaching past the uploaded indices is skipped whole. The sum is made in 64 bits
    // so that large values cannot wrap to a small one and pass.
    if (std::uint64_t(part.firstIndex) + part.indexCount > gpu.indexCount) return;
    instances.clear();
    for (const MeshDraw& draw : run)
        instances.push_back(instanceOf(draw.localToWorld));
    gl::BindVertexArray(gpu.vertexArray);
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Replaces the buffer's whole storage each time, so the driver can keep the old contents for
    // draws still in flight. The buffer name stays the same, so vertex arrays that refer to it
    // remain valid.
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(GlInstance)),
                   instances.data(), GL_STREAM_DRAW);
    // With an index buffer bound, the pointer argument is a byte offset: firstIndex 6 means byte
    // 24.
    gl::DrawElementsInstanced(
        GL_TRIANGLES, static_cast<GLsizei>(part.indexCount), GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(part.firstIndex * sizeof(std::uint32_t)),
        static_cast<GLsizei>(run.size()));
}

// Relies on drawScene having blending on, and depth writes and culling off.
void GlRenderer::State::drawParticles(const RenderFrame& frame) {
    const BillboardList& list = frame.particles;
    if (list.indices.empty()) return;
    billboardProgram.use();
    const Matrix4x4 worldToClip = frame.projection * frame.worldToCamera;
    gl::UniformMatrix4fv(billboardWorldToClip, 1, GL_FALSE, glm::value_ptr(worldToClip));
    billboards.fill(list.vertices.data(), list.vertices.size() * sizeof(BillboardVertex),
                    list.indices.data(), list.indices.size());
    // The null pointer means offset 0 in the bound index buffer, not missing data.
    gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(list.indices.size()), GL_UNSIGNED_INT,
                     nullptr);
}

// Sets all the state it needs itself, because drawScene does not run for a frame without a camera.
// The screen size is kept at 1 or more, since the vertex shader divides by it.
void GlRenderer::State::drawOverlay(const RenderFrame& frame) {
    const DrawList2D& list = frame.overlay;
    if (list.indices().empty()) return;
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    overlayProgram.use();
    // In the frame's own pixels, whatever the target's size: a super-sized shot scales it up.
    gl::Uniform2f(overlayScreen, std::max(frame.size.x, 1.0f), std::max(frame.size.y, 1.0f));
    gl::Uniform1i(overlayTexture, 0);
    // Clamping keeps linear filtering from blending in the opposite edge of a texture. This
    // replaces the repeating sampler drawScene left on unit 0.
    gl::BindSampler(0, clampSampler);
    overlay.fill(list.vertices().data(), list.vertices().size() * sizeof(Vertex2D),
                 list.indices().data(), list.indices().size());
    // Drawn in list order with no depth test, so later batches paint over earlier ones.
    for (const DrawBatch2D& batch : list.batches()) {
        gl::BindTexture(GL_TEXTURE_2D, textures.get(batch.texture));
        gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                         reinterpret_cast<const void*>(batch.firstIndex * sizeof(std::uint32_t)));
    }
}

void GlRenderer::State::checkErrors() {
    // Reading an error also clears it, so this is called even after one has been reported. The
    // code is logged in hex: 1282 appears as 0x0502.
    const GLenum error = gl::GetError();
    if (error == GL_NO_ERROR || errorReported) return;
    errorReported = true;
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", error);
    Debug::LogError(std::string("OpenGL error ") + code +
                    " while drawing; later ones not reported");
}

// Returns null and fills error on failure. Loading comes first because the version check and
// GetString already call through the loaded pointers.
std::unique_ptr<GlRenderer> GlRenderer::create(gl::ProcLoader loader, std::string& error) {
    const std::vector<std::string> missing = gl::load(loader);
    if (!missing.empty()) {
        error = "the OpenGL driver lacks " + missing.front();
        return nullptr;
    }
    if (gl::contextVersion() < 33) {
        const auto* version = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
        error = std::string("OpenGL 3.3 core is needed; the context is ") +
                (version ? version : "of unknown version");
        return nullptr;
    }
    // State's constructor builds the shader programs and GL objects; an exception from it becomes
    // the error text instead of leaving this function.
    try {
        return std::unique_ptr<GlRenderer>(new GlRenderer(std::make_unique<State>()));
    } catch (const std::exception& failure) {
        error = failure.what();
        return nullptr;
    }
}

GlRenderer::GlRenderer(std::unique_ptr<State> state) : mState(std::move(state)) {}

// Defined here, where State is a complete type, because the unique_ptr needs that to delete it.
GlRenderer::~GlRenderer() = default;

void GlRenderer::draw(const RenderFrame& frame) {
    // Framebuffer 0 is the context's default one, normally the window.
    mState->drawFrame(frame, 0, 1);
}

// Renders at scale times the frame's size, so 800 by 600 at scale 2 gives 1600 by 1200. An empty
// image means failure, with the reason logged.
Image GlRenderer::drawToImage(const RenderFrame& frame, int scale) {
    const int width = static_cast<int>(frame.size.x) * scale;
    const int height = static_cast<int>(frame.size.y) * scale;
    GLint maxSize = 0, maxSamples = 0;
    gl::GetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    gl::GetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        Debug::LogError("cannot render a " + std::to_string(width) + "x" + std::to_string(height) +
                        " image: the driver allows at most " + std::to_string(maxSize) +
                        " pixels a side");
        return {};
    }
    // Drawing goes to a multisampled target for smooth edges; the second, single-sampled and
    // without depth, receives the averaged result.
    const OffscreenTarget drawn(width, height, std::min(kImageSamples, maxSamples), true);
    const OffscreenTarget resolved(width, height, 0, false);
    if (!drawn.complete() || !resolved.complete()) {
        Debug::LogError("cannot render an image: the offscreen framebuffer is incomplete");
        return {};
    }
    mState->drawFrame(frame, drawn.framebuffer(), scale);
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, drawn.framebuffer());
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.framebuffer());
    // This blit resolves the samples to one colour per pixel. Source and target rectangles must
    // have the same size when the source is multisampled.
    gl::BlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    Image image = readPixels(resolved.framebuffer(), width, height);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    return image;
}

std::string GlRenderer::rendererName() const {
    const auto* name = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
    // GetString may return null, and building a std::string from null is undefined.
    return name ? name : "";
}
