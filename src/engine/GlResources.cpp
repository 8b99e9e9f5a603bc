/*
 * Compiles shaders and puts meshes, textures and per-frame vertex data into GL objects. The two
 * caches key their entries by raw address and hold a weak_ptr beside the GL names, so they neither
 * keep an asset alive nor mistake a new one at a reused address for the old. get() uploads on a
 * miss or a change of owner, for meshes also on a new revision, and sweep() frees entries whose
 * asset is gone. Vertex arrays record which buffer an attribute reads, so the order of binds
 * matters.
 */
#include "engine/GlResources.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace {

// Compares control blocks, not pointers: a new asset may be allocated where a freed one stood. A
// fresh entry's empty weak_ptr counts as expired, so it never matches and the caller uploads.
template <class T>
bool sameOwner(const std::weak_ptr<T>& known, const std::shared_ptr<T>& current) {
    return !known.expired() && !known.owner_before(current) && !current.owner_before(known);
}

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    (isProgram ? gl::GetProgramiv : gl::GetShaderiv)(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the terminating NUL and is 0 without a log; the floor of 1 keeps the
    // buffer non-empty, and returning c_str() cuts the padding off.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    (isProgram ? gl::GetProgramInfoLog : gl::GetShaderInfoLog)(object, length, nullptr, log.data());
    return log.c_str();
}

GLuint compile(GLenum stage, const char* source) {
    const GLuint shader = gl::CreateShader(stage);
    gl::ShaderSource(shader, 1, &source, nullptr);
    gl::CompileShader(shader);
    GLint ok = GL_FALSE;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    const std::string log = infoLog(shader, false);
    gl::DeleteShader(shader);
    throw std::runtime_error(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                             " shader does not compile: " + log);
}

bool indicesInRange(const Mesh& mesh) {
    const auto count = mesh.vertices.size();
    return std::all_of(mesh.indices.begin(), mesh.indices.end(),
                       [count](std::uint32_t index) { return index < count; });
}

void upload(GlMesh& gpu, const Mesh& mesh, GLuint instanceBuffer) {
    gpu.indexCount = indicesInRange(mesh) ? static_cast<std::uint32_t>(mesh.indices.size()) : 0;
    gl::BindVertexArray(gpu.vertexArray);
    gl::BindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                   mesh.vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it must already be bound; otherwise the index
    // buffer would attach to whichever array was.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                   mesh.indices.data(), GL_STATIC_DRAW);
    vertexAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
    vertexAttribute(1, 3, sizeof(Vertex), offsetof(Vertex, normal));
    vertexAttribute(2, 2, sizeof(Vertex), offsetof(Vertex, uv));
    vertexAttribute(3, 4, sizeof(Vertex), offsetof(Vertex, color));
    // An attribute keeps the buffer bound when it was described, so 0 to 3 go on reading the
    // mesh's vertices while those below read the instance buffer.
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    auto perInstance = [](GLuint attribute, std::size_t offset) {
        vertexAttribute(kInstanceAttribute + attribute, 4, sizeof(GlInstance), offset);
        gl::VertexAttribDivisor(kInstanceAttribute + attribute, 1);
    };
    for (GLuint column = 0; column < 4; ++column)
        perInstance(column, offsetof(GlInstance, localToWorld) + column * sizeof(Vector4));
    // The normal columns follow the transform's four: column 2 lands at location 4 + 4 + 2 = 10.
    for (GLuint column = 0; column < 3; ++column)
        perInstance(4 + column, offsetof(GlInstance, normalToWorld) + column * sizeof(Vector4));
}

void release(GlMesh& gpu) {
    gl::DeleteVertexArrays(1, &gpu.vertexArray);
    gl::DeleteBuffers(1, &gpu.vertexBuffer);
    gl::DeleteBuffers(1, &gpu.indexBuffer);
    gpu = {};
}

GLuint makeTexture(int width, int height, const std::uint8_t* rgba) {
    GLuint name = 0;
    gl::GenTextures(1, &name);
    gl::BindTexture(GL_TEXTURE_2D, name);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The default minifying filter expects mipmaps; with only level 0 uploaded the texture would
    // be incomplete and not sample its pixels.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return name;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // A constructor that throws gets no destructor call, so the vertex shader is freed here.
        gl::DeleteShader(vertex);
        throw;
    }
    mProgram = gl::CreateProgram();
    gl::AttachShader(mProgram, vertex);
    gl::AttachShader(mProgram, fragment);
    gl::LinkProgram(mProgram);
    // Attached shaders are only marked for deletion and go when the program does, so this holds
    // whether or not the link worked.
    gl::DeleteShader(vertex);
    gl::DeleteShader(fragment);
    GLint ok = GL_FALSE;
    gl::GetProgramiv(mProgram, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return;
    const std::string log = infoLog(mProgram, true);
    gl::DeleteProgram(mProgram);
    throw std::runtime_error("shader program does not link: " + log);
}

GlProgram::~GlProgram() {
    gl::DeleteProgram(mProgram);
}

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, entry] : mEntries)
        release(entry.gpu);
}

const GlMesh& GlMeshCache::get(const MeshPtr& mesh) {
    // operator[] adds an empty entry on first sight; later insertions leave references to it
    // valid, so the returned GlMesh lasts until sweep() erases it or the cache goes.
    Entry& entry = mEntries[mesh.get()];
    const bool known = sameOwner(entry.owner, mesh);
    if (known && entry.revision == mesh->revision()) return entry.gpu;
    // A changed mesh, or a new one at the same address, refills the existing GL objects.
    if (!entry.gpu.vertexArray) {
        gl::GenVertexArrays(1, &entry.gpu.vertexArray);
        gl::GenBuffers(1, &entry.gpu.vertexBuffer);
        gl::GenBuffers(1, &entry.gpu.indexBuffer);
    }
    upload(entry.gpu, *mesh, mInstanceBuffer);
    entry.owner = mesh;
    entry.revision = mesh->revision();
    return entry.gpu;
}

void GlMeshCache::sweep() {
    for (auto it = mEntries.begin(); it != mEntries.end();) {
        if (!it->second.owner.expired()) {
            ++it;
            continue;
        }
        release(it->second.gpu);
        it = mEntries.erase(it);
    }
}

GlTextureCache::GlTextureCache() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    mWhite = makeTexture(1, 1, white);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [texture, entry] : mEntries)
        gl::DeleteTextures(1, &entry.name);
    gl::DeleteTextures(1, &mWhite);
}

GLuint GlTextureCache::get(const TexturePtr& texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return mWhite;
    // Widened before multiplying so large sizes don't overflow int. 64 x 32 needs 8192 bytes; a
    // shorter pixel array gets white rather than letting GL read past its end.
    const std::size_t bytes = static_cast<std::size_t>(texture->width()) *
                              static_cast<std::size_t>(texture->height()) * 4;
    if (texture->pixels().size() < bytes) return mWhite;
    Entry& entry = mEntries[texture.get()];
    if (sameOwner(entry.owner, texture)) return entry.name;
    // A name is present only if an earlier owner's texture was cached at this address.
    if (entry.name) gl::DeleteTextures(1, &entry.name);
    entry.name = makeTexture(texture->width(), texture->height(), texture->pixels().data());
    entry.owner = texture;
    return entry.name;
}

void GlTextureCache::sweep() {
    for (auto it = mEntries.begin(); it != mEntries.end();) {
        if (!it->second.owner.expired()) {
            ++it;
            continue;
        }
        gl::DeleteTextures(1, &it->second.name);
        it = mEntries.erase(it);
    }
}

GlStreamBuffer::GlStreamBuffer() {
    gl::GenVertexArrays(1, &mVertexArray);
    gl::GenBuffers(1, &mVertexBuffer);
    gl::GenBuffers(1, &mIndexBuffer);
    gl::BindVertexArray(mVertexArray);
    gl::BindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    // Stays recorded in the vertex array, which is why bind() restores only GL_ARRAY_BUFFER, a
    // binding the array does not keep.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
}

GlStreamBuffer::~GlStreamBuffer() {
    gl::DeleteVertexArrays(1, &mVertexArray);
    gl::DeleteBuffers(1, &mVertexBuffer);
    gl::DeleteBuffers(1, &mIndexBuffer);
}

void GlStreamBuffer::bind() const {
    gl::BindVertexArray(mVertexArray);
    gl::BindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
}

void GlStreamBuffer::fill(const void* vertices, std::size_t vertexBytes,
                          const std::uint32_t* indices, std::size_t indexCount) {
    bind();
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices, GL_STREAM_DRAW);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(indexCount * sizeof(std::uint32_t)), indices,
                   GL_STREAM_DRAW);
}

void vertexAttribute(GLuint location, GLint components, std::size_t stride, std::size_t offset) {
    gl::EnableVertexAttribArray(location);
    // With a buffer bound, GL takes the pointer argument as a byte offset into it.
    gl::VertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                            reinterpret_cast<const void*>(offset));
}
