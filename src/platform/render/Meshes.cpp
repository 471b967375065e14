#include "platform/render/Meshes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/glm.hpp>

namespace lk {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 32;  // around the Y axis of round primitives
constexpr int kRings = 16;     // pole to pole of a sphere

// A flat quad from its centre, half-axes u and v (u x v points out) and normal.
void AddFace(MeshData& mesh, glm::vec3 center, glm::vec3 u, glm::vec3 v, glm::vec3 normal) {
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({center - u - v, normal, {0.0f, 0.0f}});
    mesh.vertices.push_back({center + u - v, normal, {1.0f, 0.0f}});
    mesh.vertices.push_back({center + u + v, normal, {1.0f, 1.0f}});
    mesh.vertices.push_back({center - u + v, normal, {0.0f, 1.0f}});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
}

// One point of a profile turned about the Y axis: distance from the axis, height, and the
// normal's (outward, up) components.
struct ProfilePoint {
    float radius;
    float y;
    float normalOut;
    float normalUp;
};

// Turns a profile, listed top to bottom, about the Y axis.
void AddLathe(MeshData& mesh, const std::vector<ProfilePoint>& profile) {
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    const int rows = static_cast<int>(profile.size());
    for (int i = 0; i < rows; ++i) {
        const ProfilePoint& p = profile[i];
        for (int j = 0; j <= kSegments; ++j) {
            const float theta = 2.0f * kPi * static_cast<float>(j) / kSegments;
            const float c = std::cos(theta), s = std::sin(theta);
            mesh.vertices.push_back(
                {{p.radius * c, p.y, p.radius * s},
                 glm::normalize(glm::vec3(p.normalOut * c, p.normalUp, p.normalOut * s)),
                 {static_cast<float>(j) / kSegments, 1.0f - static_cast<float>(i) / (rows - 1)}});
        }
    }
    const uint32_t stride = kSegments + 1;
    for (int i = 0; i + 1 < rows; ++i) {
        for (uint32_t j = 0; j < kSegments; ++j) {
            const uint32_t a = base + i * stride + j, b = a + 1;
            const uint32_t c = a + stride, d = c + 1;
            for (uint32_t k : {a, b, c, b, d, c}) mesh.indices.push_back(k);
        }
    }
}

// A disc at height y facing up (+Y) or down.
void AddDisc(MeshData& mesh, float y, float radius, bool facingUp) {
    const auto center = static_cast<uint32_t>(mesh.vertices.size());
    const glm::vec3 normal{0.0f, facingUp ? 1.0f : -1.0f, 0.0f};
    mesh.vertices.push_back({{0.0f, y, 0.0f}, normal, {0.5f, 0.5f}});
    for (int j = 0; j <= kSegments; ++j) {
        const float theta = 2.0f * kPi * static_cast<float>(j) / kSegments;
        const float c = std::cos(theta), s = std::sin(theta);
        mesh.vertices.push_back(
            {{radius * c, y, radius * s}, normal, {0.5f + 0.5f * c, 0.5f + 0.5f * s}});
    }
    for (uint32_t j = 0; j < kSegments; ++j) {
        const uint32_t rim = center + 1 + j;
        if (facingUp) {
            for (uint32_t k : {center, rim + 1, rim}) mesh.indices.push_back(k);
        } else {
            for (uint32_t k : {center, rim, rim + 1}) mesh.indices.push_back(k);
        }
    }
}

// A hemisphere of radius r centred at height y, from its pole down to its equator (top) or from
// its equator down to its pole (bottom), appended to a profile.
void AppendHemisphere(std::vector<ProfilePoint>& profile, float r, float y, bool top) {
    const int steps = kRings / 2;
    for (int i = 0; i <= steps; ++i) {
        const float a = (top ? 0.0f : 0.5f * kPi) + 0.5f * kPi * static_cast<float>(i) / steps;
        profile.push_back({r * std::sin(a), y + r * std::cos(a), std::sin(a), std::cos(a)});
    }
}

}  // namespace

bool MeshKindFromName(std::string_view name, MeshKind& kind) {
    static constexpr std::array<std::pair<std::string_view, MeshKind>, 7> kNames{{
        {"box", MeshKind::Box},
        {"sphere", MeshKind::Sphere},
        {"cylinder", MeshKind::Cylinder},
        {"capsule", MeshKind::Capsule},
        {"plane", MeshKind::Plane},
        {"quad", MeshKind::Quad},
        {"text", MeshKind::Text},
    }};
    for (const auto& [n, k] : kNames) {
        if (n == name) {
            kind = k;
            return true;
        }
    }
    return false;
}

bool Bounds::Contains(const glm::vec3& p) const {
    return glm::all(glm::greaterThanEqual(p, min)) && glm::all(glm::lessThanEqual(p, max));
}

void Bounds::Encapsulate(const glm::vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
}

MeshData GenerateMesh(MeshKind kind) {
    MeshData mesh;
    const glm::vec3 x{0.5f, 0, 0}, y{0, 0.5f, 0}, z{0, 0, 0.5f};
    switch (kind) {
        case MeshKind::Box:
            AddFace(mesh, x, y, z, {1, 0, 0});
            AddFace(mesh, -x, z, y, {-1, 0, 0});
            AddFace(mesh, y, z, x, {0, 1, 0});
            AddFace(mesh, -y, x, z, {0, -1, 0});
            AddFace(mesh, z, x, y, {0, 0, 1});
            AddFace(mesh, -z, y, x, {0, 0, -1});
            break;
        case MeshKind::Sphere: {
            std::vector<ProfilePoint> profile;
            AppendHemisphere(profile, 0.5f, 0.0f, true);
            profile.pop_back();  // the equator is the first point of the lower half
            AppendHemisphere(profile, 0.5f, 0.0f, false);
            AddLathe(mesh, profile);
            break;
        }
        case MeshKind::Cylinder:
            AddLathe(mesh, {{0.5f, 1.0f, 1.0f, 0.0f}, {0.5f, -1.0f, 1.0f, 0.0f}});
            AddDisc(mesh, 1.0f, 0.5f, true);
            AddDisc(mesh, -1.0f, 0.5f, false);
            break;
        case MeshKind::Capsule: {
            std::vector<ProfilePoint> profile;
            AppendHemisphere(profile, 0.5f, 0.5f, true);
            AppendHemisphere(profile, 0.5f, -0.5f, false);  // the side joins the two equators
            AddLathe(mesh, profile);
            break;
        }
        case MeshKind::Plane: {
            // Texture coordinates run along +X and +Z over the whole plane.
            const glm::vec3 up{0, 1, 0};
            mesh.vertices = {{{-5, 0, -5}, up, {0, 0}},
                             {{-5, 0, 5}, up, {0, 1}},
                             {{5, 0, 5}, up, {1, 1}},
                             {{5, 0, -5}, up, {1, 0}}};
            mesh.indices = {0, 1, 2, 0, 2, 3};
            break;
        }
        case MeshKind::Quad: {
            const glm::vec3 back{0, 0, -1};
            mesh.vertices = {{{-0.5f, -0.5f, 0}, back, {0, 0}},
                             {{-0.5f, 0.5f, 0}, back, {0, 1}},
                             {{0.5f, 0.5f, 0}, back, {1, 1}},
                             {{0.5f, -0.5f, 0}, back, {1, 0}}};
            mesh.indices = {0, 1, 2, 0, 2, 3};
            break;
        }
        case MeshKind::Text:
            break;
    }
    return mesh;
}

Bounds PrimitiveBounds(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box:
        case MeshKind::Sphere:
            return {glm::vec3(-0.5f), glm::vec3(0.5f)};
        case MeshKind::Cylinder:
        case MeshKind::Capsule:
            return {{-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}};
        case MeshKind::Plane:
            return {{-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}};
        case MeshKind::Quad:
            return {{-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}};
        case MeshKind::Text:
            break;
    }
    return {};
}

Bounds TransformBounds(const Bounds& local, const glm::mat4& model) {
    const glm::vec3 center = glm::vec3(model * glm::vec4(local.center(), 1.0f));
    const glm::vec3 e = local.extents();
    // Each world half-size is the sum of the absolute projections of the local half-axes.
    glm::vec3 half{0.0f};
    for (int axis = 0; axis < 3; ++axis) half += glm::abs(glm::vec3(model[axis])) * e[axis];
    return {center - half, center + half};
}

}  // namespace lk
