// The forward renderer. Sections:
//   1. Shaders (GLSL 330 core sources)
//   2. GL helpers (compile, link, buffers, targets)
//   3. Frame preparation (light choice, draw order, text and overlay vertices, atlas upload)
//   4. Passes: scene (lit geometry, then particles, into an off-screen target), outline mask,
//      post (night vision and outline over the scene, into the window), overlay (HUD, in order)
//   5. Read-back for screenshots
//
// Frame flow: scene -> offscreen colour; outlined items -> mask; post reads both and writes the
// back buffer; the overlay draws on top of that.
#include "platform/window/GLRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <unordered_map>

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/render/CameraMath.h"
#include "platform/render/Icons.h"
#include "platform/render/Meshes.h"
#include "platform/render/WorldText.h"

namespace lk {

// ---- 1. Shaders ------------------------------------------------------------------------------

namespace {

// Shared by the lit and mask programs, so both put an item's surface at the same depth for the
// same matrices, which the mask's test against the scene's depth relies on. Lighting works in
// world space, hence the separate world position and a normal that goes through its own matrix:
// under uneven scaling the model matrix would tilt normals off the surface.
const char* kGeometryVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
out vec4 fragColor;

uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec2 uTextureOffset;
uniform vec2 uTextureScale;
uniform int uPattern;           // 0 none, 1 stripes, 2 checker, 3 grid, 4 noise
uniform vec4 uPatternColor;
uniform bool uUnlit;
uniform bool uGlyphs;           // 3D text: alpha from the glyph atlas
uniform sampler2D uAtlas;

uniform vec3 uCameraPosition;
uniform vec3 uAmbient;
uniform vec3 uMainDirection;    // where the main light shines, unit length
uniform vec3 uMainColor;        // colour * intensity
uniform int uLightCount;
uniform vec4 uLightPosition[8];  // xyz, w range
uniform vec4 uLightColor[8];     // colour * intensity, w 1 for a spot light
uniform vec4 uLightDirection[8]; // xyz where a spot shines, w cosine of its half angle
uniform vec3 uFog;               // start, end, enabled
uniform vec3 uFogColor;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

float valueNoise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), f.x),
               mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), f.x), f.y);
}

// How much of the pattern colour shows at uv, antialiased by the pixel footprint.
float patternAmount(vec2 uv) {
    if (uPattern == 1) {
        float t = (uv.x + uv.y) * 4.0;
        float w = fwidth(t);
        return smoothstep(0.25 - w, 0.25 + w, abs(fract(t) - 0.5));
    }
    if (uPattern == 2) {
        vec2 c = uv * 4.0;
        vec2 w = fwidth(c);
        vec2 s = smoothstep(0.5 - w, 0.5 + w, fract(c));
        return abs(s.x - s.y);
    }
    if (uPattern == 3) {
        vec2 c = uv * 8.0;
        vec2 g = abs(fract(c - 0.5) - 0.5) / max(fwidth(c), vec2(1e-4));
        return 1.0 - clamp(min(g.x, g.y) - 0.5, 0.0, 1.0);
    }
    if (uPattern == 4) return valueNoise(uv * 16.0) * 0.6 + valueNoise(uv * 48.0) * 0.4;
    return 0.0;
}

void main() {
    vec4 base = uColor;
    if (uGlyphs) {
        base.a *= texture(uAtlas, vUv).r;
        if (base.a < 0.01) discard;
    } else if (uPattern != 0) {
        vec2 uv = vUv * uTextureScale + uTextureOffset;
        base.rgb = mix(base.rgb, uPatternColor.rgb, patternAmount(uv) * uPatternColor.a);
    }
    if (uUnlit) {
        fragColor = vec4(base.rgb + uEmission, base.a);
        return;
    }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCameraPosition - vWorld);
    vec3 diffuse = uAmbient;
    vec3 specular = vec3(0.0);

    vec3 l = -uMainDirection;
    float ndl = max(dot(n, l), 0.0);
    diffuse += uMainColor * ndl;
    specular += uMainColor * pow(max(dot(n, normalize(l + v)), 0.0), 32.0) * 0.12 * sign(ndl);

    for (int i = 0; i < uLightCount; ++i) {
        vec3 toLight = uLightPosition[i].xyz - vWorld;
        float d = length(toLight);
        vec3 L = toLight / max(d, 1e-4);
        float r2 = d * d / max(uLightPosition[i].w * uLightPosition[i].w, 1e-4);
        float window = clamp(1.0 - r2, 0.0, 1.0);
        float attenuation = window * window / (1.0 + 8.0 * r2);
        if (uLightColor[i].w > 0.5) {
            float outer = uLightDirection[i].w;
            float inner = mix(outer, 1.0, 0.25);
            attenuation *= smoothstep(outer, inner, dot(-L, uLightDirection[i].xyz));
        }
        float nl = max(dot(n, L), 0.0);
        diffuse += uLightColor[i].rgb * nl * attenuation;
        specular += uLightColor[i].rgb * attenuation * 0.12 * sign(nl) *
                    pow(max(dot(n, normalize(L + v)), 0.0), 32.0);
    }
    vec3 color = base.rgb * diffuse + specular + uEmission;
    if (uFog.z > 0.5) {
        float dist = length(uCameraPosition - vWorld);
        float keep = clamp((uFog.y - dist) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
        color = mix(uFogColor, color, keep);
    }
    fragColor = vec4(color, base.a);
}
)";

// Outlined items into the mask: rgb their outline colour, alpha 0.5 + 0.5 * glow (so any
// covered pixel has alpha above zero, whatever its glow).
const char* kMaskFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
out vec4 fragColor;
uniform vec4 uMaskColor;
uniform bool uGlyphs;
uniform sampler2D uAtlas;
void main() {
    if (uGlyphs && texture(uAtlas, vUv).r < 0.5) discard;
    fragColor = uMaskColor;
}
)";

// Builds one triangle from the vertex number, with no vertex buffer: numbers 0, 1 and 2 give p =
// (0,0), (2,0) and (0,2), that is clip positions (-1,-1), (3,-1) and (-1,3). The part outside the
// window is clipped away, and inside it vUv runs from 0 to 1. A single triangle has no diagonal
// seam through the picture.
const char* kFullscreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Night vision brightens dark areas most: luminance 0.1 becomes 0.25 and then 0.25^0.6 = 0.44,
// before grain of up to 0.07 either way, scan lines that alternate between 1.0 and 0.86 by pixel
// row, and a darkened rim. Outlines come after it, so they keep their own colour. A covered mask
// pixel gets the glow decoded from its alpha; an uncovered one looks in 16 directions at half and
// full ring width, and the first direction that meets an item decides. A hit at half width gives a
// stronger colour than one at full width.
const char* kPostFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uScene;
uniform sampler2D uMask;
uniform bool uNightVision;
uniform bool uOutline;
uniform float uTime;
uniform vec2 uTexel;          // one pixel in texture coordinates
uniform float uOutlineWidth;  // pixels

float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }

void main() {
    vec3 c = texture(uScene, vUv).rgb;
    if (uNightVision) {
        float l = dot(c, vec3(0.299, 0.587, 0.114));
        l = pow(clamp(l * 2.5, 0.0, 1.0), 0.6);
        l += (hash(floor(vUv / uTexel) + fract(uTime * 7.13) * 311.0) - 0.5) * 0.14;
        float scanline = 0.93 + 0.07 * sin(vUv.y / uTexel.y * 3.14159);
        vec2 q = (vUv - 0.5) * vec2(1.25, 1.0);
        float vignette = smoothstep(0.78, 0.3, length(q));
        c = vec3(0.3, 1.0, 0.35) * max(l, 0.0) * scanline * vignette;
    }
    if (uOutline) {
        vec4 m = texture(uMask, vUv);
        if (m.a > 0.0) {
            c += m.rgb * (m.a - 0.5) * 2.0 * 0.35;  // inner glow
        } else {
            for (int i = 0; i < 16; ++i) {
                float a = 6.2831853 * float(i) / 16.0;
                vec2 dir = vec2(cos(a), sin(a)) * uTexel * uOutlineWidth;
                vec4 near = texture(uMask, vUv + dir * 0.5);
                vec4 far = texture(uMask, vUv + dir);
                if (near.a > 0.0 || far.a > 0.0) {
                    c = mix(c, near.a > 0.0 ? near.rgb : far.rgb, near.a > 0.0 ? 0.95 : 0.6);
                    break;
                }
            }
        }
    }
    fragColor = vec4(c, 1.0);
}
)";

// Particles: camera-facing squares spread from their centre along the camera's right and up,
// each a soft round spot.
const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aCentre;
layout(location = 1) in vec2 aCorner;  // -1..1
layout(location = 2) in float aSize;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 p = aCentre + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * (aSize * 0.5);
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

// Opacity is full up to 0.35 of the half side, 0.5 at 0.675 and gone at 1. The square's corners
// lie 1.41 from the centre, so they are discarded, and no texture is needed to make the spot
// round.
const char* kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float spot = 1.0 - smoothstep(0.35, 1.0, length(vCorner));
    if (spot <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * spot);
}
)";

// Turns window pixels, measured from the top left with y down, into clip space: in an 800 by 600
// window (0,0) becomes (-1,1) and (800,600) becomes (1,-1). The shape and fill settings travel
// with each vertex instead of as uniforms, so items of different shapes can share one draw call.
const char* kOverlayVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aShape;  // textured, shape, corner radius, fill method
layout(location = 5) in vec4 aFill;   // amount, from end, width, height
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
out vec4 vColor;
out vec4 vShape;
out vec4 vFill;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vColor = aColor;
    vShape = aShape;
    vFill = aFill;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0,
                       0.0, 1.0);
}
)";

// Shapes are signed distances in pixels, turned into a one-pixel soft edge: coverage is 1 half a
// pixel inside and 0 half a pixel outside. The corner radius is held to half the shorter side, so
// a large radius gives a pill. The ellipse's distance is an approximation scaled by the shorter
// side. Fill keeps pixels whose t is at most the amount: a radial 0.25 shows the quarter from the
// top to the right, or from the top to the left when it runs from the end. Pixels without coverage
// are discarded, so they leave the stencil alone too.
const char* kOverlayFragment = R"(#version 330 core
in vec2 vUv;
in vec2 vLocal;   // 0..1 across the item, y down
in vec4 vColor;
in vec4 vShape;
in vec4 vFill;
out vec4 fragColor;
uniform sampler2D uAtlas;
void main() {
    int shape = int(vShape.y + 0.5);
    int fill = int(vShape.w + 0.5);
    vec2 size = vFill.zw;
    vec2 p = (vLocal - 0.5) * size;
    float coverage = 1.0;
    if (shape == 1) {
        float r = min(vShape.z, 0.5 * min(size.x, size.y));
        vec2 q = abs(p) - (0.5 * size - r);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        coverage = clamp(0.5 - d, 0.0, 1.0);
    } else if (shape == 2) {
        float d = (length(p / (0.5 * size)) - 1.0) * 0.5 * min(size.x, size.y);
        coverage = clamp(0.5 - d, 0.0, 1.0);
    }
    if (fill != 0) {
        bool fromEnd = vFill.y > 0.5;
        float t;
        if (fill == 1) {
            t = fromEnd ? 1.0 - vLocal.x : vLocal.x;
        } else if (fill == 2) {
            t = fromEnd ? vLocal.y : 1.0 - vLocal.y;
        } else {
            vec2 d = vLocal - 0.5;
            float a = fract(atan(d.x, -d.y) / 6.2831853 + 1.0);  // clockwise from the top
            t = fromEnd ? 1.0 - a : a;
        }
        if (t > vFill.x) discard;
    }
    if (vShape.x > 0.5) coverage *= texture(uAtlas, vUv).r;
    if (coverage <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

// ---- 2. GL helpers -----------------------------------------------------------------------------

GLuint CompileShader(GLenum type, const char* source, const char* name) {
    // Zero is the failure result here, since GL gives no real shader that name; LinkProgram tests
    // for it.
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // Compile errors do not surface by themselves, so the status is asked for and the driver's
    // log, cut to fit the buffer, goes to the error log with the program's name. The vertex and
    // the fragment shader of one program carry the same name in that message.
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error(std::string("GLRenderer: shader ") + name + " does not compile: " + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Returns a linked program owned by the caller, or 0 after the reason has been logged. Both
// shaders are compiled before either result is tested, so errors in the two stages show up in one
// run.
GLuint LinkProgram(const char* vertex, const char* fragment, const char* name) {
    const GLuint vs = CompileShader(GL_VERTEX_SHADER, vertex, name);
    const GLuint fs = CompileShader(GL_FRAGMENT_SHADER, fragment, name);
    // One stage may have compiled while the other failed; the good one has to be deleted here
    // because no program will take it over.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The shaders are still attached, so GL only marks them for deletion now and frees them
    // together with the program. That way neither the success nor the failure path has to remember
    // them.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Error(std::string("GLRenderer: program ") + name + " does not link: " + log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// GL names for one uploaded mesh. The count is in indices, not in vertices or triangles, as
// glDrawElements wants it.
struct MeshBuffers {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei count = 0;
};

// Describes Vertex to the bound vertex array: locations 0, 1 and 2 match the layout in
// kGeometryVertex. Each pointer call records the buffer bound to GL_ARRAY_BUFFER at that moment,
// so both the vertex array and its buffer must be bound before calling this. A change to Vertex or
// to the shader's locations has to be made here as well.
void SetVertexLayout() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
}

// Copies the mesh into GL memory, so the MeshData may be a temporary, as it is in Init. The
// indices are 32 bits wide, which is why DrawGeometry draws with GL_UNSIGNED_INT.
MeshBuffers UploadMesh(const MeshData& mesh) {
    MeshBuffers b;
    glGenVertexArrays(1, &b.vao);
    glBindVertexArray(b.vao);
    glGenBuffers(1, &b.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &b.ebo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    SetVertexLayout();
    // The index buffer's binding belongs to the vertex array, so the array is unbound first and
    // the buffer is left as it is. Unbinding the index buffer while the array was still bound
    // would leave the mesh without indices.
    glBindVertexArray(0);
    b.count = static_cast<GLsizei>(mesh.indices.size());
    return b;
}

// One corner of an overlay quad, in the order of kOverlayVertex's locations 0 to 5. Position is in
// window pixels with y down and local is 0..1 across the item. Shape and fill pack the settings
// listed beside the shader's inputs and are the same at every corner of a quad, so interpolation
// leaves them unchanged.
struct OverlayVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec2 local;
    glm::vec4 color;
    glm::vec4 shape;
    glm::vec4 fill;
};

// A run of overlay vertices drawn with one stencil state (ui::Mask).
struct OverlayBatch {
    GLint first = 0;
    GLsizei count = 0;
    StencilCompare comp = StencilCompare::Always;
    int ref = 0;
    StencilOp op = StencilOp::Keep;
    bool color = true;
    bool SameState(const OverlayItem& item) const {
        return comp == item.stencilComp && ref == item.stencilRef && op == item.stencilOp &&
               color == item.colorWrite;
    }
};

// GL puts the reference value on the left: Less passes where the reference is below the stored
// stencil value. The switch has no default, so a compiler that checks enum switches can point out
// an enumerator added later; Always leaves the switch and shares the final return.
GLenum GlCompare(StencilCompare c) {
    switch (c) {
        case StencilCompare::Never:
            return GL_NEVER;
        case StencilCompare::Less:
            return GL_LESS;
        case StencilCompare::Equal:
            return GL_EQUAL;
        case StencilCompare::LessEqual:
            return GL_LEQUAL;
        case StencilCompare::Greater:
            return GL_GREATER;
        case StencilCompare::NotEqual:
            return GL_NOTEQUAL;
        case StencilCompare::GreaterEqual:
            return GL_GEQUAL;
        case StencilCompare::Always:
            break;
    }
    return GL_ALWAYS;
}

// GL_INCR and GL_DECR stop at the ends of the range instead of wrapping: with 8 stencil bits, 255
// stays 255 and 0 stays 0.
GLenum GlStencilOp(StencilOp op) {
    return op == StencilOp::Increment ? GL_INCR : op == StencilOp::Decrement ? GL_DECR : GL_KEEP;
}

// Makes an RGBA8 render target whose contents are undefined until something clears or draws it.
// The filter must be set, because GL's default expects mipmaps and a texture without them would be
// incomplete. Clamping matters to the outline search, which samples beyond the picture's border:
// with repeat, an item at the left edge would draw a ring at the right one.
GLuint MakeColorTexture(glm::ivec2 size) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

}  // namespace

struct ParticleVertex {
    glm::vec3 centre;
    glm::vec2 corner;
    float size;
    glm::vec4 color;
};

// The GL objects and the per-frame vertex lists, kept in this file so that the header needs no GL
// types. The lists are members so that they keep their memory from one frame to the next. Objects
// are made and deleted through the current context, so that context must be current in Init, in
// the draw calls and on destruction.
struct GLRenderer::Gl {
    GLuint lit = 0, mask = 0, post = 0, overlay = 0, particles = 0;
    GLuint particleVao = 0, particleVbo = 0;
    GLint particleViewProjection = -1, particleRight = -1, particleUp = -1;
    std::vector<ParticleVertex> particleVertices;
    // Indexed by the enum's value, so the six kinds with a mesh must be 0 to 5 and Text must lie
    // outside them. A new mesh kind needs a larger array.
    std::array<MeshBuffers, 6> meshes;  // by MeshKind, Text excluded
    GLuint textVao = 0, textVbo = 0;
    GLuint overlayVao = 0, overlayVbo = 0;
    GLuint emptyVao = 0;
    GLuint atlas = 0;
    GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
    GLuint maskFbo = 0, maskColor = 0;
    glm::ivec2 targetSize{0};

    // Per frame: 3D text glyph quads (first vertex and count by item) and overlay vertices.
    std::vector<Vertex> textVertices;
    // Runs parallel to RenderFrame::items, with {0, 0} for an item that has no glyphs. DrawScene
    // and DrawOutlineMask both look ranges up by item index, so a highlighted text reuses the
    // vertices made for the scene.
    std::vector<std::pair<GLint, GLsizei>> textRanges;
    std::vector<OverlayVertex> overlayVertices;
    std::vector<OverlayBatch> overlayBatches;
    // Worked out once in Render and used for geometry, particles and the outline mask alike. The
    // mask compares depths with those of the scene, so it has to use this same matrix.
    glm::mat4 viewProjection{1.0f};

    // Uniform locations, looked up once per program and name: the driver's lookup compares
    // strings, and a frame sets some ten uniforms for every item. Names are string literals, so
    // their address is key enough.
    std::unordered_map<const char*, GLint> uniforms[4];  // lit, mask, post, overlay
    // A program other than lit, mask or post lands in the overlay's cache, which is why the
    // particle program keeps its three locations in fields instead of coming through here. The
    // same name written in two places may have two addresses; that costs one more lookup but gives
    // the same location. A name the program does not use is cached as -1, which GL ignores when it
    // is set.
    GLint Uniform(GLuint program, const char* name) {
        const size_t which = program == lit ? 0 : program == mask ? 1 : program == post ? 2 : 3;
        auto [at, fresh] = uniforms[which].try_emplace(name, -1);
        if (fresh) at->second = glGetUniformLocation(program, name);
        return at->second;
    }

    // GL ignores the name 0 when deleting, so this works before any target exists and can be
    // repeated. Setting the names back to 0 makes ResizeTargets see that there are no targets.
    void DeleteTargets() {
        glDeleteFramebuffers(1, &sceneFbo);
        glDeleteTextures(1, &sceneColor);
        glDeleteRenderbuffers(1, &sceneDepth);
        glDeleteFramebuffers(1, &maskFbo);
        glDeleteTextures(1, &maskColor);
        sceneFbo = sceneColor = sceneDepth = maskFbo = maskColor = 0;
    }

    // Also runs after an Init that stopped halfway: whatever was not made yet is still 0, and
    // deleting 0 does nothing.
    ~Gl() {
        DeleteTargets();
        for (MeshBuffers& m : meshes) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ebo);
        }
        glDeleteVertexArrays(1, &textVao);
        glDeleteBuffers(1, &textVbo);
        glDeleteVertexArrays(1, &overlayVao);
        glDeleteBuffers(1, &overlayVbo);
        glDeleteVertexArrays(1, &emptyVao);
        glDeleteTextures(1, &atlas);
        for (GLuint p : {lit, mask, post, overlay}) glDeleteProgram(p);
    }
};

// Gives a renderer that is ready to draw, or null when Init fails; the half-made renderer is then
// destroyed here together with the GL objects its Gl releases. A GL context must already be
// current.
std::unique_ptr<GLRenderer> GLRenderer::Create() {
    std::unique_ptr<GLRenderer> renderer(new GLRenderer());
    if (!renderer->Init()) return nullptr;
    return renderer;
}

// Defined here and not in the header because deleting the Gl needs its full definition, which
// exists only in this file.
GLRenderer::~GLRenderer() = default;

// Builds what lasts for the renderer's lifetime: programs, meshes, vertex arrays and the glyph
// texture. The off-screen targets are left to ResizeTargets, since they depend on the window's
// size and are needed only while a filter is on.
bool GLRenderer::Init() {
    gl_ = std::make_unique<Gl>();
    Gl& g = *gl_;
    g.lit = LinkProgram(kGeometryVertex, kLitFragment, "lit");
    g.mask = LinkProgram(kGeometryVertex, kMaskFragment, "mask");
    g.post = LinkProgram(kFullscreenVertex, kPostFragment, "post");
    g.overlay = LinkProgram(kOverlayVertex, kOverlayFragment, "overlay");
    g.particles = LinkProgram(kParticleVertex, kParticleFragment, "particles");
    // All five programs are linked before the test, so a broken driver or shader edit reports
    // every failing program at once.
    if (!g.lit || !g.mask || !g.post || !g.overlay || !g.particles) return false;
    g.particleViewProjection = glGetUniformLocation(g.particles, "uViewProjection");
    g.particleRight = glGetUniformLocation(g.particles, "uCameraRight");
    g.particleUp = glGetUniformLocation(g.particles, "uCameraUp");

    for (int k = 0; k < static_cast<int>(g.meshes.size()); ++k) {
        g.meshes[k] = UploadMesh(GenerateMesh(static_cast<MeshKind>(k)));
    }
    // The text and overlay arrays remember their buffer and layout but get no data yet. Later
    // glBufferData calls refill the same buffer name, so the layout set here stays valid whatever
    // the size of a frame's data.
    glGenVertexArrays(1, &g.textVao);
    glBindVertexArray(g.textVao);
    glGenBuffers(1, &g.textVbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.textVbo);
    SetVertexLayout();

    glGenVertexArrays(1, &g.overlayVao);
    glBindVertexArray(g.overlayVao);
    glGenBuffers(1, &g.overlayVbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.overlayVbo);
    const GLsizei stride = sizeof(OverlayVertex);
    // The position in this table is the attribute's location in kOverlayVertex, and the first
    // number is how many floats it has. Reordering the table without the shader would feed, say,
    // colours into shapes with no error from GL.
    const std::pair<GLint, size_t> attributes[] = {
        {2, offsetof(OverlayVertex, position)}, {2, offsetof(OverlayVertex, uv)},
        {2, offsetof(OverlayVertex, local)},    {4, offsetof(OverlayVertex, color)},
        {4, offsetof(OverlayVertex, shape)},    {4, offsetof(OverlayVertex, fill)}};
    for (GLuint i = 0; i < 6; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, attributes[i].first, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(attributes[i].second));
    }
    glGenVertexArrays(1, &g.particleVao);
    glBindVertexArray(g.particleVao);
    glGenBuffers(1, &g.particleVbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.particleVbo);
    const std::pair<GLint, size_t> particleAttributes[] = {{3, offsetof(ParticleVertex, centre)},
                                                           {2, offsetof(ParticleVertex, corner)},
                                                           {1, offsetof(ParticleVertex, size)},
                                                           {4, offsetof(ParticleVertex, color)}};
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, particleAttributes[i].first, GL_FLOAT, GL_FALSE,
                              sizeof(ParticleVertex),
                              reinterpret_cast<void*>(particleAttributes[i].second));
    }
    // A core profile context refuses to draw without a vertex array bound, even when the shader
    // reads no attributes; DrawPost binds this empty one for its triangle.
    glGenVertexArrays(1, &g.emptyVao);
    glBindVertexArray(0);

    glGenTextures(1, &g.atlas);
    glBindTexture(GL_TEXTURE_2D, g.atlas);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Allocates one byte per pixel once, at the atlas's size. UploadAtlas later writes into this
    // storage and does not resize it, so the atlas must keep its size.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas_.size(), atlas_.size(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 nullptr);
    uploadedAtlasRevision_ = 0;

    // Samplers: unit 0 the glyph atlas everywhere; the post pass adds scene (0) and mask (1).
    for (GLuint p : {g.lit, g.mask, g.overlay}) {
        glUseProgram(p);
        glUniform1i(glGetUniformLocation(p, "uAtlas"), 0);
    }
    glUseProgram(g.post);
    glUniform1i(glGetUniformLocation(g.post, "uScene"), 0);
    glUniform1i(glGetUniformLocation(g.post, "uMask"), 1);
    glUseProgram(0);
    // GL keeps an error until it is asked for, so one test covers all the calls above. An error
    // left in the context by earlier code would make Init fail as well.
    return glGetError() == GL_NO_ERROR;
}

// Does nothing when the targets already have this size, so Render can call it for each filtered
// frame. The test on the framebuffer covers the first use. Otherwise both targets are rebuilt
// together, since they share one depth buffer and the attachments should agree in size.
void GLRenderer::ResizeTargets(glm::ivec2 size) {
    Gl& g = *gl_;
    if (size == g.targetSize && g.sceneFbo) return;
    g.DeleteTargets();
    g.targetSize = size;

    g.sceneColor = MakeColorTexture(size);
    glGenRenderbuffers(1, &g.sceneDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, g.sceneDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glGenFramebuffers(1, &g.sceneFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, g.sceneFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.sceneColor, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              g.sceneDepth);

    g.maskColor = MakeColorTexture(size);
    // The mask's alpha is a code, not a picture, so its texels must not be mixed. Halfway between
    // an item with no glow (alpha 0.5) and empty space (0), linear filtering would give 0.25; the
    // post pass would take that as covered and subtract colour, since (0.25 - 0.5) * 2 * 0.35 =
    // -0.175.
    glBindTexture(GL_TEXTURE_2D, g.maskColor);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &g.maskFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, g.maskFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.maskColor, 0);
    // The scene's depth, so that outlines mark only what is seen of an item.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              g.sceneDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("GLRenderer: off-screen targets are incomplete");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Sends the whole atlas again when its revision has changed, and costs one comparison in a frame
// that adds no glyph. It must run after the frame's last glyph request and before the first draw
// that samples the atlas.
void GLRenderer::UploadAtlas() {
    if (atlas_.revision() == uploadedAtlasRevision_) return;
    glBindTexture(GL_TEXTURE_2D, gl_->atlas);
    // Rows of the atlas are packed one byte per pixel. GL assumes by default that each row starts
    // at a multiple of 4 bytes, which would skew the picture for a size that is not such a
    // multiple.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas_.size(), atlas_.size(), GL_RED, GL_UNSIGNED_BYTE,
                    atlas_.pixels().data());
    uploadedAtlasRevision_ = atlas_.revision();
}

// ---- 3. Frame preparation ----------------------------------------------------------------------

namespace {

// Text is blended whatever its colour, because its glyph edges are partly transparent. The limit
// just below 1 forgives rounding: an alpha of 254/255 = 0.996 is blended, 0.9995 counts as opaque.
// DrawOrder and DrawScene both ask this function, so they agree on where blending starts.
bool IsBlended(const DrawItem& item) {
    return item.mesh == MeshKind::Text || item.material.color.a < 0.999f;
}

// The local lights that matter most to this view: strong, wide and near the camera.
std::vector<const LightData*> ChooseLights(const RenderFrame& frame) {
    // The pointers lead into frame.lights, so the result is good only as long as the frame is
    // unchanged. Directional lights are left out because the main light has its own uniforms, and
    // lights without strength or range because they would take a place and add nothing.
    std::vector<const LightData*> chosen;
    for (const LightData& light : frame.lights) {
        if (light.type != LightType::Directional && light.intensity > 0.0f && light.range > 0.0f) {
            chosen.push_back(&light);
        }
    }
    // Strength 2 with range 10 at distance 5 scores 4; strength 1 with range 10 scores 10 at any
    // distance up to 1, where the divisor stops shrinking. That limit also avoids dividing by zero
    // when the camera stands in the light.
    auto score = [&](const LightData* l) {
        const float d = glm::length(l->position - frame.camera.position);
        return l->intensity * l->range / std::max(d, 1.0f);
    };
    // A stable sort keeps lights of equal score in the frame's order, so which of them survive the
    // cut does not depend on the sort's inner workings.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [&](const LightData* a, const LightData* b) { return score(a) > score(b); });
    if (chosen.size() > kMaxLocalLights) chosen.resize(kMaxLocalLights);
    return chosen;
}

// Opaque items in the given order, then blended ones by sorting order, far to near.
std::vector<uint32_t> DrawOrder(const RenderFrame& frame) {
    std::vector<uint32_t> opaque, blended;
    for (uint32_t i = 0; i < frame.items.size(); ++i) {
        (IsBlended(frame.items[i]) ? blended : opaque).push_back(i);
    }
    // Measured from the item's origin, the translation column of its model matrix, not from its
    // nearest surface. Large blended items that overlap may therefore need a sorting order to come
    // out as wanted.
    auto distance = [&](uint32_t i) {
        return glm::length(glm::vec3(frame.items[i].model[3]) - frame.camera.position);
    };
    // Sorting order outranks distance: an item with order 1 is drawn over one with order 0 even
    // when it is farther away. The stable sort keeps equal items in the given order.
    std::stable_sort(blended.begin(), blended.end(), [&](uint32_t a, uint32_t b) {
        const int sa = frame.items[a].sortingOrder, sb = frame.items[b].sortingOrder;
        if (sa != sb) return sa < sb;
        return distance(a) > distance(b);
    });
    opaque.insert(opaque.end(), blended.begin(), blended.end());
    return opaque;
}

// The window pixels (x, y from the bottom left; min inclusive, max exclusive) that outlines may
// change: their items' boxes on screen grown by the ring's width. Null when an item reaches
// behind the camera, where its box does not bound its pixels.
std::optional<std::pair<glm::ivec2, glm::ivec2>> OutlineRegion(const RenderFrame& frame,
                                                               const glm::mat4& viewProjection,
                                                               glm::ivec2 size, float ringWidth) {
    glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const OutlineHighlight& outline : frame.effects.outlines) {
        if (outline.item >= frame.items.size()) continue;
        const DrawItem& item = frame.items[outline.item];
        const Bounds local = ItemLocalBounds(item);
        // Bits 0, 1 and 2 of the corner number choose the high side in x, y and z, so 0 to 7
        // visits the whole box. Corner 5, for instance, is max x, min y, max z.
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 p(corner & 1 ? local.max.x : local.min.x,
                              corner & 2 ? local.max.y : local.min.y,
                              corner & 4 ? local.max.z : local.min.z);
            const glm::vec4 clip = viewProjection * item.model * glm::vec4(p, 1.0f);
            // Dividing by a w near zero or below would throw the corner far off or mirror it to
            // the other side. The caller takes null as an order to process the whole window.
            if (clip.w < 1e-3f) return std::nullopt;
            const glm::vec2 pixel = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(size);
            low = glm::min(low, pixel);
            high = glm::max(high, pixel);
        }
    }
    // Two pixels beyond the ring cover rounding at the box's edge. Clamping to the window makes a
    // box wholly outside it empty: in a window 800 wide, a box from 900 to 950 becomes 800 to 800,
    // which DrawPost recognises by its zero extent.
    const float margin = ringWidth + 2.0f;
    const glm::ivec2 min = glm::clamp(glm::ivec2(glm::floor(low - margin)), glm::ivec2(0), size);
    const glm::ivec2 max = glm::clamp(glm::ivec2(glm::ceil(high + margin)), glm::ivec2(0), size);
    return std::pair{min, glm::max(min, max)};
}

// Appends two triangles for one glyph in the text's own space, facing -z. Two corners are put at z
// = 0, so both given points must lie in that plane too for the quad to be flat.
void PushQuad(std::vector<Vertex>& out, glm::vec3 topLeft, glm::vec3 bottomRight, glm::vec2 uvMin,
              glm::vec2 uvMax) {
    const glm::vec3 n{0.0f, 0.0f, -1.0f};
    const Vertex tl{topLeft, n, uvMin};
    const Vertex tr{{bottomRight.x, topLeft.y, 0.0f}, n, {uvMax.x, uvMin.y}};
    const Vertex bl{{topLeft.x, bottomRight.y, 0.0f}, n, {uvMin.x, uvMax.y}};
    const Vertex br{bottomRight, n, uvMax};
    for (const Vertex& v : {tl, tr, br, tl, br, bl}) out.push_back(v);
}

// Four corners of an overlay rectangle, turned clockwise (on screen) about its centre.
std::array<glm::vec2, 4> Corners(const OverlayItem& item) {
    const glm::vec2 c = item.position + item.size * 0.5f;
    const glm::vec2 h = item.size * 0.5f;
    const float a = glm::radians(item.rotation);
    const float cs = std::cos(a), sn = std::sin(a);
    std::array<glm::vec2, 4> out;
    const glm::vec2 offsets[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    for (int i = 0; i < 4; ++i) {  // y grows down, so this rotation turns clockwise
        const glm::vec2 o = offsets[i];
        out[i] = c + glm::vec2(o.x * cs - o.y * sn, o.x * sn + o.y * cs);
    }
    return out;
}

// The local coordinates stay tied to the corners whatever the rotation, so rounded edges and fills
// turn with the item. Corners 0, 1, 2 and 0, 2, 3 make the two triangles; a rectangle passes empty
// texture coordinates because its shape entry says it is not textured.
void PushOverlayQuad(std::vector<OverlayVertex>& out, const std::array<glm::vec2, 4>& corners,
                     glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color, glm::vec4 shape,
                     glm::vec4 fill) {
    const glm::vec2 local[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const glm::vec2 uv[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    for (int i : {0, 1, 2, 0, 2, 3})
        out.push_back({corners[i], uv[i], local[i], color, shape, fill});
}

}  // namespace

// ---- 4. Passes -------------------------------------------------------------------------------

void GLRenderer::Render(const RenderFrame& frame, glm::ivec2 drawableSize) {
    // A minimised window can have no drawable area; the projection and the targets need a real
    // size.
    if (drawableSize.x <= 0 || drawableSize.y <= 0) return;
    Gl& g = *gl_;

    // The camera is copied because the viewport the frame came with may differ from the drawable;
    // the projection takes its aspect from the size really drawn to.
    CameraView camera = frame.camera;
    camera.viewport = drawableSize;
    g.viewProjection = ProjectionMatrix(camera) * ViewMatrix(camera);

    // Everything that needs glyphs asks for them before the atlas is uploaded once.
    const Font* font = Font::Default();
    g.textVertices.clear();
    // The ranges are reset for each item even when no font is there, since the draw passes index
    // this list by item.
    g.textRanges.assign(frame.items.size(), {0, 0});
    for (size_t i = 0; i < frame.items.size() && font; ++i) {
        const DrawItem& item = frame.items[i];
        if (item.mesh != MeshKind::Text || item.text.text.empty()) continue;
        const WorldTextLayout text = LayoutWorldText(item.text);
        const auto first = static_cast<GLint>(g.textVertices.size());
        for (const LaidOutGlyph& glyph : text.layout.glyphs) {
            const GlyphAtlas::Entry e = atlas_.Glyph(*font, glyph.glyphIndex, kWorldTextPixels);
            // An entry without width has nothing to draw. Each glyph has its own origin from the
            // layout, so leaving one out does not move the others.
            if (e.size.x == 0) continue;
            const glm::vec2 topLeft = glyph.origin + glm::vec2(e.bearing.x, -e.bearing.y);
            PushQuad(g.textVertices, text.ToLocal(topLeft),
                     text.ToLocal(topLeft + glm::vec2(e.size)), e.uvMin, e.uvMax);
        }
        g.textRanges[i] = {first, static_cast<GLsizei>(g.textVertices.size()) - first};
    }
    g.overlayVertices.clear();
    g.overlayBatches.clear();
    for (const OverlayItem& item : frame.overlay) {
        // A batch is closed only when the stencil state changes, because overlay items must be
        // drawn in their order. States A, A, B, A give three batches, not two. Reordering to save
        // a draw call would break both the layering and the masks.
        if (g.overlayBatches.empty() || !g.overlayBatches.back().SameState(item))
            g.overlayBatches.push_back({static_cast<GLint>(g.overlayVertices.size()), 0,
                                        item.stencilComp, item.stencilRef, item.stencilOp,
                                        item.colorWrite});
        const glm::vec4 fill{glm::clamp(item.fillAmount, 0.0f, 1.0f),
                             item.fillFromEnd ? 1.0f : 0.0f, item.size.x, item.size.y};
        const float fillMethod = static_cast<float>(item.fill);
        if (item.kind == OverlayKind::Rect) {
            PushOverlayQuad(g.overlayVertices, Corners(item), {}, {}, item.color,
                            {0.0f, static_cast<float>(item.shape), item.cornerRadius, fillMethod},
                            fill);
        } else if (item.kind == OverlayKind::Icon) {
            const std::optional<GlyphAtlas::Entry> icon = atlas_.Icon(item.icon);
            if (!icon) continue;
            PushOverlayQuad(g.overlayVertices, Corners(item), icon->uvMin, icon->uvMax, item.color,
                            {1.0f, 0.0f, 0.0f, fillMethod}, fill);
        } else if (font && !item.text.empty()) {
            // The atlas keeps glyphs by whole pixel size, so a size of 13.6 is laid out and drawn
            // at 14. The lower limit of 1 keeps tiny sizes from asking for glyphs of size 0.
            const int pixels = std::max(1, static_cast<int>(std::lround(item.fontSize)));
            TextStyle style;
            style.pixelSize = static_cast<float>(pixels);
            style.width = item.size.x;
            style.wrap = item.wrap;
            style.align = item.align;
            const TextLayout layout = font->Layout(item.text, style);
            // A text 16 high in a box 40 high leaves 24: it starts at 0, 12 or 24 for top, middle
            // and bottom. Taller text makes the free height negative, so middle text sticks out at
            // both ends and bottom text at the top.
            const float freeHeight = item.size.y - layout.size.y;
            const float top = item.anchor == TextAnchorY::Top      ? 0.0f
                              : item.anchor == TextAnchorY::Middle ? freeHeight * 0.5f
                                                                   : freeHeight;
            for (const LaidOutGlyph& glyph : layout.glyphs) {
                const GlyphAtlas::Entry e = atlas_.Glyph(*font, glyph.glyphIndex, pixels);
                if (e.size.x == 0) continue;
                // Rounding to whole pixels lets the atlas's texels fall onto screen pixels; at a
                // fraction, linear filtering would blur small text.
                const glm::vec2 at =
                    glm::round(item.position + glm::vec2(0.0f, top) + glyph.origin) +
                    glm::vec2(e.bearing.x, -e.bearing.y);
                const glm::vec2 s(e.size);
                PushOverlayQuad(
                    g.overlayVertices, {at, at + glm::vec2(s.x, 0), at + s, at + glm::vec2(0, s.y)},
                    e.uvMin, e.uvMax, item.color, {1.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, s.x, s.y});
            }
        }
        // The item's batch is the last one, because the start of the loop either found it matching
        // or added it. A missing icon leaves by the continue without adding vertices, so the count
        // remains right, and a batch that stays empty is skipped when drawing.
        OverlayBatch& batch = g.overlayBatches.back();
        batch.count = static_cast<GLsizei>(g.overlayVertices.size()) - batch.first;
    }
    UploadAtlas();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.atlas);
    glBindBuffer(GL_ARRAY_BUFFER, g.textVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.textVertices.size() * sizeof(Vertex)),
                 g.textVertices.data(), GL_STREAM_DRAW);

    // The scene goes through off-screen targets and a full-screen pass only while a filter
    // (night vision, an outline) is on; otherwise it is drawn straight into the window.
    const bool filtered = frame.effects.nightVision || !frame.effects.outlines.empty();
    if (filtered) ResizeTargets(drawableSize);
    // Framebuffer 0 is the window. Without a filter this saves the copy from the targets, and the
    // targets are not even created until the first filtered frame.
    DrawScene(frame, filtered ? g.sceneFbo : 0, drawableSize);
    if (filtered) {
        DrawOutlineMask(frame);
        DrawPost(frame, drawableSize);
    }
    DrawOverlay(drawableSize);
}

namespace {}  // namespace

// Draws one item's geometry with the bound program, whose uModel/uNormalMatrix/uGlyphs it sets.
void GLRenderer::DrawGeometry(unsigned program, const DrawItem& item,
                              std::pair<int, int> textRange) {
    Gl& g = *gl_;
    const std::array<MeshBuffers, 6>& meshes = g.meshes;
    glUniformMatrix4fv(g.Uniform(program, "uModel"), 1, GL_FALSE, glm::value_ptr(item.model));
    // The inverse transpose keeps normals at right angles to the surface under uneven scale:
    // stretching x by 2 shrinks the normal's x to a half. Only the upper 3 by 3 part is used, as
    // moving an item does not turn its normals.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix3fv(g.Uniform(program, "uNormalMatrix"), 1, GL_FALSE,
                       glm::value_ptr(normalMatrix));
    const bool text = item.mesh == MeshKind::Text;
    glUniform1i(g.Uniform(program, "uGlyphs"), text ? 1 : 0);
    if (text) {
        if (textRange.second == 0) return;
        // Text is flat and should be readable from behind as well, so culling is off for it alone
        // and switched on again for the next mesh.
        glDisable(GL_CULL_FACE);
        glBindVertexArray(g.textVao);
        glDrawArrays(GL_TRIANGLES, textRange.first, textRange.second);
        glEnable(GL_CULL_FACE);
        return;
    }
    // Mirroring model matrices turn the winding round.
    glFrontFace(glm::determinant(glm::mat3(item.model)) < 0.0f ? GL_CCW : GL_CW);
    const MeshBuffers& mesh = meshes[static_cast<size_t>(item.mesh)];
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
}

void GLRenderer::DrawScene(const RenderFrame& frame, unsigned target, glm::ivec2 size) {
    Gl& g = *gl_;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, size.x, size.y);
    glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1.0f);
    // A clear obeys the write masks, so it depends on every earlier pass having switched depth and
    // colour writes back on.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    const GLuint p = g.lit;
    glUseProgram(p);
    auto loc = [&g, p](const char* name) { return g.Uniform(p, name); };
    glUniformMatrix4fv(loc("uViewProjection"), 1, GL_FALSE, glm::value_ptr(g.viewProjection));
    glUniform3fv(loc("uCameraPosition"), 1, glm::value_ptr(frame.camera.position));
    glUniform3fv(loc("uAmbient"), 1, glm::value_ptr(frame.ambient));
    // Normalising a zero vector would give NaN and spread it over every lit pixel, so a direction
    // of no length is replaced by straight down. Without a main light the colour is zero, and the
    // direction then has no effect.
    const glm::vec3 mainDirection = glm::length(frame.mainLight.direction) > 0.0f
                                        ? glm::normalize(frame.mainLight.direction)
                                        : glm::vec3(0, -1, 0);
    const glm::vec3 mainColor =
        frame.hasMainLight ? frame.mainLight.color * frame.mainLight.intensity : glm::vec3(0.0f);
    glUniform3fv(loc("uMainDirection"), 1, glm::value_ptr(mainDirection));
    glUniform3fv(loc("uMainColor"), 1, glm::value_ptr(mainColor));

    const std::vector<const LightData*> lights = ChooseLights(frame);
    std::array<glm::vec4, kMaxLocalLights> positions{}, colors{}, directions{};
    for (size_t i = 0; i < lights.size(); ++i) {
        const LightData& l = *lights[i];
        const bool spot = l.type == LightType::Spot;
        positions[i] = glm::vec4(l.position, l.range);
        colors[i] = glm::vec4(l.color * l.intensity, spot ? 1.0f : 0.0f);
        const glm::vec3 dir =
            glm::length(l.direction) > 0.0f ? glm::normalize(l.direction) : glm::vec3(0, 0, 1);
        // The shader compares cosines, so the full cone angle is halved first: 60 degrees gives
        // cos 30 = 0.866. The clamp keeps the cone between a sliver and just under a half space.
        directions[i] =
            glm::vec4(dir, std::cos(glm::radians(glm::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f)));
    }
    // Each item is lit by the chosen lights whose range reaches its box, in their order: a light
    // out of range adds exactly nothing, but its pixels would pay for it.
    uint32_t uploaded = UINT32_MAX;  // bit i: chosen light i is in the arrays last uploaded
    // Packs the reaching lights to the front, because the shader loops from 0 to uLightCount. Mask
    // binary 1010 puts lights 1 and 3 into places 0 and 1 with a count of 2. Neighbouring items
    // with the same mask skip the upload.
    const auto useLights = [&](uint32_t reaching) {
        if (reaching == uploaded) return;
        uploaded = reaching;
        std::array<glm::vec4, kMaxLocalLights> position{}, color{}, direction{};
        GLint count = 0;
        for (size_t i = 0; i < lights.size(); ++i) {
            if (!(reaching >> i & 1u)) continue;
            position[count] = positions[i];
            color[count] = colors[i];
            direction[count] = directions[i];
            ++count;
        }
        glUniform1i(loc("uLightCount"), count);
        glUniform4fv(loc("uLightPosition"), kMaxLocalLights, glm::value_ptr(position[0]));
        glUniform4fv(loc("uLightColor"), kMaxLocalLights, glm::value_ptr(color[0]));
        glUniform4fv(loc("uLightDirection"), kMaxLocalLights, glm::value_ptr(direction[0]));
    };
    // Gives a bit mask in the order of ChooseLights. Text takes every chosen light instead of
    // being measured; other items are tested by the point of their world box nearest to the light,
    // which is the light itself when it stands inside the box. A light of range 10 reaches 10.101
    // here.
    const auto lightsReaching = [&](const DrawItem& item) {
        const uint32_t all = (1u << lights.size()) - 1u;
        if (item.mesh == MeshKind::Text) return all;
        const Bounds box = TransformBounds(PrimitiveBounds(item.mesh), item.model);
        uint32_t reaching = 0;
        for (size_t i = 0; i < lights.size(); ++i) {
            // The shader's fall-off ends at the range (at least 1 cm); a margin for rounding.
            const float reach = std::max(lights[i]->range, 0.01f) * 1.01f + 1e-3f;
            const glm::vec3 nearest = glm::clamp(lights[i]->position, box.min, box.max);
            const glm::vec3 gap = nearest - lights[i]->position;
            if (glm::dot(gap, gap) < reach * reach) reaching |= 1u << i;
        }
        return reaching;
    };
    glUniform3f(loc("uFog"), frame.fog.start, frame.fog.end, frame.fog.enabled ? 1.0f : 0.0f);
    glUniform3fv(loc("uFogColor"), 1, glm::value_ptr(frame.fog.color));

    bool blending = false;
    for (uint32_t index : DrawOrder(frame)) {
        const DrawItem& item = frame.items[index];
        const Material& m = item.material;
        // DrawOrder puts all blended items last, so this switch happens at most once, and it needs
        // no branch for going back. Blended items write no depth: a near pane would otherwise hide
        // whatever is drawn behind it later.
        if (IsBlended(item) != blending) {
            blending = !blending;
            if (blending) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            }
        }
        glUniform4fv(loc("uColor"), 1, glm::value_ptr(m.color));
        glUniform3fv(loc("uEmission"), 1, glm::value_ptr(m.emission));
        glUniform2fv(loc("uTextureOffset"), 1, glm::value_ptr(m.textureOffset));
        glUniform2fv(loc("uTextureScale"), 1, glm::value_ptr(m.textureScale));
        glUniform1i(loc("uPattern"), static_cast<GLint>(m.pattern));
        glUniform4fv(loc("uPatternColor"), 1, glm::value_ptr(m.patternColor));
        glUniform1i(loc("uUnlit"), m.unlit ? 1 : 0);
        useLights(lightsReaching(item));
        DrawGeometry(p, item, g.textRanges[index]);
    }
    // Puts back what blended and mirrored items may have changed, before the particles set up
    // their own state. It runs whether or not anything was blended.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CW);
    DrawParticles(frame);
    glBindVertexArray(0);
}

// After the opaque and blended items: depth-tested against them, writing no depth. Blended
// particles go far to near, then the additive ones, whose order does not matter.
void GLRenderer::DrawParticles(const RenderFrame& frame) {
    if (frame.particles.empty()) return;
    Gl& g = *gl_;
    const glm::vec3 eye = frame.camera.position;
    std::vector<const ParticleQuad*> order;
    order.reserve(frame.particles.size());
    for (const ParticleQuad& q : frame.particles) order.push_back(&q);
    auto distance = [&eye](const ParticleQuad* q) {
        const glm::vec3 d = q->position - eye;
        return glm::dot(d, d);
    };
    // Partitioning moves the additive quads to the end without copying the quads themselves, since
    // the list holds pointers into the frame. Each group can then be drawn in one call with its
    // own blend function.
    std::stable_partition(order.begin(), order.end(),
                          [](const ParticleQuad* q) { return !q->additive; });
    const auto firstAdditive =
        std::find_if(order.begin(), order.end(), [](const ParticleQuad* q) { return q->additive; });
    // Squared distances sort the same way as distances and save the root. Only the part before
    // firstAdditive is sorted.
    std::sort(order.begin(), firstAdditive, [&](const ParticleQuad* a, const ParticleQuad* b) {
        return distance(a) > distance(b);
    });
    g.particleVertices.clear();
    g.particleVertices.reserve(order.size() * 6);
    const glm::vec2 corners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (const ParticleQuad* q : order)
        for (const glm::vec2& c : corners)
            g.particleVertices.push_back({q->position, c, q->size, q->color});
    glBindVertexArray(g.particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.particleVbo);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(g.particleVertices.size() * sizeof(ParticleVertex)),
                 g.particleVertices.data(), GL_STREAM_DRAW);
    glUseProgram(g.particles);
    glUniformMatrix4fv(g.particleViewProjection, 1, GL_FALSE, glm::value_ptr(g.viewProjection));
    // The camera's own right and up axes in world space, so every quad lies parallel to the
    // picture plane. They are the same for all particles and can be uniforms.
    const glm::vec3 right = frame.camera.rotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = frame.camera.rotation * glm::vec3(0, 1, 0);
    glUniform3fv(g.particleRight, 1, glm::value_ptr(right));
    glUniform3fv(g.particleUp, 1, glm::value_ptr(up));
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // Six vertices per quad in sorted order: with 3 blended and 2 additive particles, vertices 0
    // to 17 are drawn first and 18 to 29 next. An empty group draws zero vertices, which GL
    // accepts.
    const auto blended = static_cast<GLsizei>(firstAdditive - order.begin());
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, blended * 6);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDrawArrays(GL_TRIANGLES, blended * 6, (static_cast<GLsizei>(order.size()) - blended) * 6);
    // Depth writes must be on again here, or the next clear would leave this frame's depth in
    // place. Blending must be off because the mask pass, if it follows, stores coded alpha that
    // blending would spoil.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

void GLRenderer::DrawOutlineMask(const RenderFrame& frame) {
    Gl& g = *gl_;
    glBindFramebuffer(GL_FRAMEBUFFER, g.maskFbo);
    glViewport(0, 0, g.targetSize.x, g.targetSize.y);
    glClearColor(0, 0, 0, 0);
    // Clears colour alone: the depth attachment is the scene's own, and clearing it would lose the
    // very depths the silhouettes are tested against. For the same reason depth writes are off
    // below.
    glClear(GL_COLOR_BUFFER_BIT);
    if (frame.effects.outlines.empty()) return;
    // The parts of each silhouette the scene shows: tested against the scene's depth (the item's
    // own surface passes, pulled a little forward), nothing behind a wall.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -1.0f);
    glEnable(GL_CULL_FACE);
    glUseProgram(g.mask);
    glUniformMatrix4fv(g.Uniform(g.mask, "uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(g.viewProjection));
    for (const OutlineHighlight& outline : frame.effects.outlines) {
        // A highlight may name an item that is not in this frame; it is passed over, since both
        // the item and its text range would be read beyond their ends.
        if (outline.item >= frame.items.size()) continue;
        // A glow of 0.5 is stored as alpha 0.75, and the post shader turns it back with (0.75 -
        // 0.5) * 2 = 0.5. The clamp keeps the result within 0.5 to 1, so alpha 0 can mean that no
        // item is there.
        const glm::vec4 color(glm::vec3(outline.color),
                              0.5f + 0.5f * glm::clamp(outline.glow, 0.0f, 1.0f));
        glUniform4fv(g.Uniform(g.mask, "uMaskColor"), 1, glm::value_ptr(color));
        DrawGeometry(g.mask, frame.items[outline.item], g.textRanges[outline.item]);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CW);
    glBindVertexArray(0);
}

void GLRenderer::DrawPost(const RenderFrame& frame, glm::ivec2 size) {
    Gl& g = *gl_;
    // The ring grows with the window so that it looks equally thick: 4.5 pixels at a height of
    // 1080, and 2 at 480 or less. The same width goes to OutlineRegion and to the shader; if they
    // differed, the ring could be cut off at the region's edge.
    const float ringWidth = std::max(2.0f, size.y / 240.0f);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Outlines alone change only the pixels around their items: the scene is copied into the
    // window as it is (opaque, as the pass writes it), and the pass runs over those pixels only.
    // The full-screen pass samples and shades every pixel, a third of a drawn frame's CPU time
    // under a software renderer.
    const auto region = frame.effects.nightVision
                            ? std::nullopt
                            : OutlineRegion(frame, g.viewProjection, size, ringWidth);
    if (region) {
        // Binding just the read side leaves the window as the draw target from the call above.
        // Source and destination have the same size, so the copy moves pixels one to one.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, g.sceneFbo);
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Blending in the scene can lower the stored alpha: a pane of alpha 0.5 over alpha 1
        // leaves 0.5 * 0.5 + 1 * 0.5 = 0.75. Clearing alpha alone makes the window opaque and
        // keeps the copied colours. The colour mask must be opened again at once, as later draws
        // obey it.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        const glm::ivec2 extent = region->second - region->first;
        // The highlighted items are off screen, so the copied scene is already the result.
        // Returning here is fine for the state, since the scissor test and the texture bindings
        // have not been touched yet.
        if (extent.x == 0 || extent.y == 0) return;
        glEnable(GL_SCISSOR_TEST);
        glScissor(region->first.x, region->first.y, extent.x, extent.y);
    }
    glUseProgram(g.post);
    glUniform1i(g.Uniform(g.post, "uNightVision"), frame.effects.nightVision ? 1 : 0);
    glUniform1i(g.Uniform(g.post, "uOutline"), frame.effects.outlines.empty() ? 0 : 1);
    glUniform1f(g.Uniform(g.post, "uTime"), frame.time);
    glUniform2f(g.Uniform(g.post, "uTexel"), 1.0f / size.x, 1.0f / size.y);
    glUniform1f(g.Uniform(g.post, "uOutlineWidth"), ringWidth);
    // The mask goes to unit 1 first so that unit 0 is the active one afterwards; the bindings that
    // follow, here and in the next frame's uploads, count on that.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, g.maskColor);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.sceneColor);
    glBindVertexArray(g.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Runs for the full-screen case too, where the test was not on. Left on, it would confine the
    // overlay and the next frame's clear to the outline's region.
    glDisable(GL_SCISSOR_TEST);
    glBindTexture(GL_TEXTURE_2D, g.atlas);  // unit 0 holds the atlas for everything else
}

void GLRenderer::DrawOverlay(glm::ivec2 size) {
    Gl& g = *gl_;
    if (g.overlayVertices.empty()) return;
    glEnable(GL_BLEND);
    // Colour blends as usual, but alpha adds up as coverage: alpha 0.5 over 1 gives 0.5 + 1 * 0.5
    // = 1. With the plain function it would be 0.75, and the window's alpha would drop under every
    // translucent panel.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(g.overlay);
    glUniform2f(g.Uniform(g.overlay, "uScreen"), static_cast<float>(size.x),
                static_cast<float>(size.y));
    glBindVertexArray(g.overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.overlayVbo);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(g.overlayVertices.size() * sizeof(OverlayVertex)),
                 g.overlayVertices.data(), GL_STREAM_DRAW);
    // Masks write the window's stencil, which starts each overlay at 0.
    const bool masked = g.overlayBatches.size() > 1 || !g.overlayBatches.front().SameState({});
    if (masked) {
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
        glEnable(GL_STENCIL_TEST);
    }
    for (const OverlayBatch& batch : g.overlayBatches) {
        if (batch.count == 0) continue;
        if (masked) {
            // The stencil changes only where a pixel passes the test. The fragment shader discards
            // pixels without coverage, so a mask with rounded corners or an icon's form marks just
            // that form. Batches with colour off write the stencil and leave the picture as it is.
            glStencilFunc(GlCompare(batch.comp), batch.ref, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GlStencilOp(batch.op));
            const GLboolean c = batch.color ? GL_TRUE : GL_FALSE;
            glColorMask(c, c, c, c);
        }
        glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
    }
    if (masked) {
        // An invisible mask batch may have been the last one; with colour writes still off, the
        // next frame's clear would have no effect on the picture.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDisable(GL_STENCIL_TEST);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

// ---- 5. Read-back ----------------------------------------------------------------------------

Image GLRenderer::ReadBackBuffer(glm::ivec2 size) const {
    Image image;
    // An area of no size gives an image of no size, without touching GL.
    if (size.x <= 0 || size.y <= 0) return image;
    image.width = size.x;
    image.height = size.y;
    image.rgba.resize(static_cast<size_t>(size.x) * size.y * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Reads what has been drawn but not yet shown. After a buffer swap the back buffer's contents
    // are undefined, so the read has to come between Render and the swap, with the size that was
    // drawn.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL rows run bottom to top; images run top to bottom.
    const size_t row = static_cast<size_t>(size.x) * 4;
    // Swaps rows from the outside in, so it needs no second buffer. With 5 rows it swaps 0 with 4
    // and 1 with 3, and the middle one stays where it is.
    for (int y = 0; y < size.y / 2; ++y) {
        std::swap_ranges(image.rgba.begin() + y * row, image.rgba.begin() + (y + 1) * row,
                         image.rgba.begin() + (size.y - 1 - y) * row);
    }
    // Alpha in the window depends on what was blended there and on the window's format, so each
    // pixel is made opaque; otherwise a saved picture could show see-through patches.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

}  // namespace lk
