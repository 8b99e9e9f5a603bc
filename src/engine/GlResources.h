// What the GL renderer keeps on the GPU: shader programs, meshes uploaded once per revision,
// textures uploaded once, and buffers refilled every frame. Needs a current GL context and the
// functions of GlFunctions.h loaded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/GlFunctions.h"
#include "engine/Material.h"
#include "engine/MathTypes.h"
#include "engine/Mesh.h"

// A linked program with its uniforms looked up by name.
class GlProgram {
  public:
    // Compiles and links; throws std::runtime_error with the driver's log when that fails.
    GlProgram(const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const { gl::UseProgram(mProgram); }
    // -1 when the program has no such uniform (or the compiler dropped it).
    GLint uniform(const char* name) const { return gl::GetUniformLocation(mProgram, name); }

  private:
    GLuint mProgram = 0;
};

// One uploaded mesh: its vertex array object, ready to draw sub-mesh index ranges from.
struct GlMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    std::uint32_t indexCount = 0;  // 0 when an index points past the vertices: nothing drawn
};

// What each instance of a mesh draw carries: its object's transform and the matrix that turns
// its normals (the inverse transpose, worked out once per object rather than per vertex).
struct GlInstance {
    Matrix4x4 localToWorld{1.0f};
    Vector4 normalToWorld[3]{};  // columns; w unused
};
// Where the instance data sits: four vec4 columns of the transform, then the three normal ones.
inline constexpr GLuint kInstanceAttribute = 4;

// Meshes by identity: uploaded on first use and again when their revision moves on; the GPU
// copies of meshes nobody holds any more are freed by sweep(). Each mesh's vertex array also
// reads one GlInstance per instance from `instanceBuffer`.
class GlMeshCache {
  public:
    explicit GlMeshCache(GLuint instanceBuffer) : mInstanceBuffer(instanceBuffer) {}
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    const GlMesh& get(const MeshPtr& mesh);
    void sweep();

  private:
    struct Entry {
        std::weak_ptr<const Mesh> owner;
        std::uint64_t revision = 0;
        GlMesh gpu;
    };
    std::unordered_map<const Mesh*, Entry> mEntries;
    GLuint mInstanceBuffer;
};

// Textures by identity, uploaded once (textures do not change); a null texture is plain white.
class GlTextureCache {
  public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    GLuint get(const TexturePtr& texture);
    void sweep();

  private:
    struct Entry {
        std::weak_ptr<const Texture> owner;
        GLuint name = 0;
    };
    std::unordered_map<const Texture*, Entry> mEntries;
    GLuint mWhite = 0;
};

// A vertex array whose buffers are refilled every frame (particles, the overlay).
class GlStreamBuffer {
  public:
    GlStreamBuffer();
    ~GlStreamBuffer();
    GlStreamBuffer(const GlStreamBuffer&) = delete;
    GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

    // Binds the vertex array and its vertex buffer; describe the attributes once, right after
    // the first bind.
    void bind() const;
    // Binds and replaces the contents.
    void fill(const void* vertices, std::size_t vertexBytes, const std::uint32_t* indices,
              std::size_t indexCount);

  private:
    GLuint mVertexArray = 0;
    GLuint mVertexBuffer = 0;
    GLuint mIndexBuffer = 0;
};

// Float attribute `location` of `components` floats at `offset` bytes into a `stride`-byte vertex.
void vertexAttribute(GLuint location, GLint components, std::size_t stride, std::size_t offset);
