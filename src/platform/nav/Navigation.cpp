// Sections: set-up · meshes · queries · agents · agent state · stepping
#include "platform/nav/Navigation.h"

#include <DetourAlloc.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "platform/core/Log.h"

namespace lk {
namespace {

// Every mesh is a layer of the one tile that covers the world, so meshes never need to line up
// on a grid; maps are separate islands and are not linked to each other.
constexpr float kWorldHalfExtent = 100000.0f;
constexpr int kMaxPolysPerMesh = 1 << 17;
constexpr int kQueryNodes = 4096;
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;
// Agents are placed on a mesh found within twice this across and 1.5 times it up or down.
constexpr float kCrowdPlacementRadius = 1.0f;
// How far a destination or path end may lie from the mesh and still be snapped onto it.
constexpr float kSnapHalfExtents[3] = {2.0f, 4.0f, 2.0f};
// A new destination closer than this to the current one keeps the path already planned.
constexpr float kSameDestination = 0.01f;
// A remaining distance below this reads 0: agents slow down ever more close to their goal.
constexpr float kArrivalTolerance = 0.05f;
constexpr float kNoLimit = 1e30f;

// The remaining distance as agents and game code read it.
float Remaining(float pathDistance) {
    return pathDistance < kArrivalTolerance ? 0.0f : pathDistance;
}

const float* Ptr(const glm::vec3& v) {
    return &v.x;
}
glm::vec3 Vec(const float* p) {
    return glm::vec3(p[0], p[1], p[2]);
}

bool Pending(unsigned char targetState) {
    return targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

NavAgentParams Sanitised(NavAgentParams p) {
    // std::max(floor, x) also turns NaN into the floor.
    p.radius = std::max(0.01f, p.radius);
    p.height = std::max(0.01f, p.height);
    p.speed = std::max(0.0f, p.speed);
    p.acceleration = std::max(0.0f, p.acceleration);
    p.stoppingDistance = std::max(0.0f, p.stoppingDistance);
    return p;
}

dtCrowdAgentParams CrowdParams(const NavAgentParams& p, float maxSpeed) {
    dtCrowdAgentParams c{};
    c.radius = p.radius;
    c.height = p.height;
    c.maxAcceleration = p.acceleration;
    c.maxSpeed = maxSpeed;
    c.collisionQueryRange = p.radius * 12.0f;
    c.pathOptimizationRange = p.radius * 30.0f;
    c.separationWeight = 2.0f;
    c.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    return c;
}

template <typename T>
T* Allocated(T* object, const char* what) {
    if (!object) Log::Error(std::string("navigation: out of memory for ") + what);
    return object;
}

}  // namespace

struct Navigation::MeshSlot {
    dtTileRef tile = 0;
};

struct Navigation::AgentSlot {
    int crowdIndex = -1;
    NavAgentParams params;
    bool stopped = false;
    float goalSpeedLimit = kNoLimit;  // braking for the goal; 0 once arrived
    bool hasDestination = false;
    glm::vec3 destination{0.0f};
    float appliedMaxSpeed = -1.0f;
    mutable float remaining = -1.0f;  // cached path length; < 0 until computed for this step
};

// ---- set-up ---------------------------------------------------------------------------------

Navigation::Navigation()
    : mesh_(Allocated(dtAllocNavMesh(), "the mesh"), dtFreeNavMesh),
      query_(Allocated(dtAllocNavMeshQuery(), "queries"), dtFreeNavMeshQuery),
      crowd_(Allocated(dtAllocCrowd(), "the crowd"), dtFreeCrowd) {
    dtNavMeshParams params{};
    params.orig[0] = -kWorldHalfExtent;
    params.orig[2] = -kWorldHalfExtent;
    params.tileWidth = params.tileHeight = 2 * kWorldHalfExtent;
    params.maxTiles = kMaxMeshes;
    params.maxPolys = kMaxPolysPerMesh;
    if (!mesh_ || !query_ || !crowd_ || dtStatusFailed(mesh_->init(&params)) ||
        dtStatusFailed(query_->init(mesh_.get(), kQueryNodes)) ||
        !crowd_->init(kMaxAgents, kCrowdPlacementRadius, mesh_.get())) {
        Log::Error("navigation: Detour could not be set up; navigation is off");
        crowd_.reset();
        query_.reset();
        mesh_.reset();
    }
}

Navigation::~Navigation() = default;

// ---- meshes ---------------------------------------------------------------------------------

NavMeshId Navigation::AddMesh(const NavMeshData& data) {
    if (!mesh_) return {};
    if (meshes_.size() >= kMaxMeshes) {
        Log::Error("navigation: more than " + std::to_string(kMaxMeshes) + " meshes in use");
        return {};
    }
    if (data.polygonCount() > kMaxPolysPerMesh) {
        Log::Error("navigation: a mesh of " + std::to_string(data.polygonCount()) +
                   " polygons is too large");
        return {};
    }
    const int size = static_cast<int>(data.tile().size());
    auto* copy = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    if (!copy) return {};
    std::memcpy(copy, data.tile().data(), size);
    // The slot is the tile's layer: fewer live meshes than tiles keep it below the tile count.
    const NavMeshId id = meshes_.Add();
    auto* header = reinterpret_cast<dtMeshHeader*>(copy);
    header->x = header->y = 0;
    header->layer = static_cast<int>(id.index - 1);
    if (dtStatusFailed(mesh_->addTile(copy, size, DT_TILE_FREE_DATA, 0, &meshes_.Find(id)->tile))) {
        dtFree(copy);
        meshes_.Remove(id);
        Log::Error("navigation: a baked mesh was refused by Detour");
        return {};
    }
    agents_.ForEach([this](AgentSlot& agent) { PlaceIfStranded(agent); });
    return id;
}

void Navigation::RemoveMesh(NavMeshId id) {
    const MeshSlot* slot = meshes_.Find(id);
    if (!slot) return;
    mesh_->removeTile(slot->tile, nullptr, nullptr);
    meshes_.Remove(id);
}

bool Navigation::HasMesh(NavMeshId id) const {
    return meshes_.Contains(id);
}

int Navigation::meshCount() const {
    return static_cast<int>(meshes_.size());
}

// ---- queries --------------------------------------------------------------------------------

NavMeshHit Navigation::SamplePosition(glm::vec3 point, float maxDistance) const {
    NavMeshHit best;
    if (!query_ || !(maxDistance > 0) || !std::isfinite(point.x + point.y + point.z)) return best;

    // Detour's own nearest-polygon search weighs height differently; measure true distance.
    class Nearest : public dtPolyQuery {
    public:
        Nearest(const dtNavMeshQuery& query, glm::vec3 point, float maxDistance, NavMeshHit& best)
            : query_(query), point_(point), bestSq_(maxDistance * maxDistance), best_(best) {}
        void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
            for (int i = 0; i < count; ++i) {
                glm::vec3 closest;
                if (dtStatusFailed(
                        query_.closestPointOnPoly(refs[i], Ptr(point_), &closest.x, nullptr))) {
                    continue;
                }
                const glm::vec3 d = closest - point_;
                const float distanceSq = glm::dot(d, d);
                if (distanceSq <= bestSq_) {
                    bestSq_ = distanceSq;
                    best_ = {closest, std::sqrt(distanceSq), true};
                }
            }
        }

    private:
        const dtNavMeshQuery& query_;
        glm::vec3 point_;
        float bestSq_;
        NavMeshHit& best_;
    };

    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    const dtQueryFilter filter;
    Nearest nearest(*query_, point, maxDistance, best);
    query_->queryPolygons(Ptr(point), extents, &filter, &nearest);
    return best;
}

NavPathStatus Navigation::CalculatePath(glm::vec3 from, glm::vec3 to,
                                        std::vector<glm::vec3>* corners) const {
    if (corners) corners->clear();
    if (!query_) return NavPathStatus::Invalid;
    const dtQueryFilter filter;
    dtPolyRef startRef = 0, endRef = 0;
    glm::vec3 start, end;
    query_->findNearestPoly(Ptr(from), kSnapHalfExtents, &filter, &startRef, &start.x);
    query_->findNearestPoly(Ptr(to), kSnapHalfExtents, &filter, &endRef, &end.x);
    if (!startRef || !endRef) return NavPathStatus::Invalid;

    dtPolyRef path[kMaxPathPolys];
    int pathCount = 0;
    if (dtStatusFailed(query_->findPath(startRef, endRef, &start.x, &end.x, &filter, path,
                                        &pathCount, kMaxPathPolys)) ||
        pathCount == 0) {
        return NavPathStatus::Invalid;
    }
    const bool complete = path[pathCount - 1] == endRef;
    if (!complete) query_->closestPointOnPoly(path[pathCount - 1], &end.x, &end.x, nullptr);
    if (corners) {
        std::vector<glm::vec3> points(kMaxCorners);
        int count = 0;
        query_->findStraightPath(&start.x, &end.x, path, pathCount, &points[0].x, nullptr, nullptr,
                                 &count, kMaxCorners);
        points.resize(count);
        *corners = std::move(points);
    }
    return complete ? NavPathStatus::Complete : NavPathStatus::Partial;
}

// ---- agents ---------------------------------------------------------------------------------

Navigation::AgentSlot* Navigation::Agent(NavAgentId id) {
    return const_cast<AgentSlot*>(std::as_const(*this).Agent(id));
}

const Navigation::AgentSlot* Navigation::Agent(NavAgentId id) const {
    return crowd_ ? agents_.Find(id) : nullptr;
}

NavAgentId Navigation::AddAgent(glm::vec3 position, const NavAgentParams& params) {
    if (!crowd_) return {};
    if (agents_.size() >= kMaxAgents) {
        Log::Error("navigation: more than " + std::to_string(kMaxAgents) + " agents");
        return {};
    }
    AgentSlot agent;
    agent.params = Sanitised(params);
    agent.appliedMaxSpeed = agent.params.speed;
    const dtCrowdAgentParams crowdParams = CrowdParams(agent.params, agent.appliedMaxSpeed);
    agent.crowdIndex = crowd_->addAgent(Ptr(position), &crowdParams);
    if (agent.crowdIndex < 0) return {};
    return agents_.Add(std::move(agent));
}

void Navigation::RemoveAgent(NavAgentId id) {
    AgentSlot* agent = Agent(id);
    if (!agent) return;
    crowd_->removeAgent(agent->crowdIndex);
    agents_.Remove(id);
}

bool Navigation::HasAgent(NavAgentId id) const {
    return Agent(id) != nullptr;
}

int Navigation::agentCount() const {
    return static_cast<int>(agents_.size());
}

void Navigation::SetAgentParams(NavAgentId id, const NavAgentParams& params) {
    if (AgentSlot* agent = Agent(id)) {
        agent->params = Sanitised(params);
        agent->appliedMaxSpeed = -1.0f;  // force the crowd's copy to be refreshed
        PushParams(*agent);
    }
}

NavAgentParams Navigation::agentParams(NavAgentId id) const {
    const AgentSlot* agent = Agent(id);
    return agent ? agent->params : NavAgentParams{};
}

bool Navigation::SetDestination(NavAgentId id, glm::vec3 destination) {
    AgentSlot* agent = Agent(id);
    return agent && std::isfinite(destination.x + destination.y + destination.z) &&
           Plan(*agent, destination);
}

bool Navigation::Plan(AgentSlot& agent, glm::vec3 destination) {
    const dtCrowdAgent* crowdAgent = crowd_->getAgent(agent.crowdIndex);
    if (crowdAgent->state != DT_CROWDAGENT_STATE_WALKING) return false;
    dtPolyRef ref = 0;
    glm::vec3 snapped;
    query_->findNearestPoly(Ptr(destination), kSnapHalfExtents,
                            crowd_->getFilter(crowdAgent->params.queryFilterType), &ref,
                            &snapped.x);
    if (!ref) return false;
    const bool planned = crowdAgent->targetState != DT_CROWDAGENT_TARGET_NONE &&
                         crowdAgent->targetState != DT_CROWDAGENT_TARGET_FAILED;
    if (agent.hasDestination && planned &&
        glm::distance(snapped, agent.destination) < kSameDestination) {
        return true;
    }
    if (!crowd_->requestMoveTarget(agent.crowdIndex, ref, &snapped.x)) return false;
    agent.hasDestination = true;
    agent.destination = snapped;
    agent.goalSpeedLimit = kNoLimit;
    agent.remaining = -1.0f;
    PushParams(agent);
    return true;
}

void Navigation::ResetPath(NavAgentId id) {
    AgentSlot* agent = Agent(id);
    if (!agent) return;
    crowd_->resetMoveTarget(agent->crowdIndex);
    agent->hasDestination = false;
    agent->goalSpeedLimit = kNoLimit;
    agent->remaining = -1.0f;
    PushParams(*agent);
}

void Navigation::SetStopped(NavAgentId id, bool stopped) {
    if (AgentSlot* agent = Agent(id)) {
        agent->stopped = stopped;
        PushParams(*agent);
    }
}

bool Navigation::isStopped(NavAgentId id) const {
    const AgentSlot* agent = Agent(id);
    return agent && agent->stopped;
}

bool Navigation::Warp(NavAgentId id, glm::vec3 position) {
    AgentSlot* agent = Agent(id);
    if (!agent || !std::isfinite(position.x + position.y + position.z)) return false;
    Place(*agent, position);
    agent->hasDestination = false;
    agent->goalSpeedLimit = kNoLimit;
    PushParams(*agent);
    return isOnMesh(id);
}

// An agent off the mesh (added before its map, or its map went away) is placed once a mesh lies
// under it, with its destination planned again.
void Navigation::PlaceIfStranded(AgentSlot& agent) {
    const dtCrowdAgent* crowdAgent = crowd_->getAgent(agent.crowdIndex);
    if (crowdAgent->state != DT_CROWDAGENT_STATE_INVALID) return;
    dtPolyRef ref = 0;
    glm::vec3 nearest;
    const glm::vec3 at = Vec(crowdAgent->npos);
    query_->findNearestPoly(&at.x, crowd_->getQueryHalfExtents(), crowd_->getFilter(0), &ref,
                            &nearest.x);
    if (!ref) return;
    Place(agent, at);
    if (agent.hasDestination) {
        agent.hasDestination = false;
        Plan(agent, agent.destination);
    }
}

// Re-adding is the crowd's one way of placing an agent; it takes the slot just freed again.
void Navigation::Place(AgentSlot& agent, glm::vec3 position) {
    crowd_->removeAgent(agent.crowdIndex);
    const dtCrowdAgentParams crowdParams = CrowdParams(agent.params, agent.appliedMaxSpeed);
    agent.crowdIndex = crowd_->addAgent(Ptr(position), &crowdParams);
    agent.remaining = -1.0f;
}

// ---- agent state ----------------------------------------------------------------------------

bool Navigation::hasDestination(NavAgentId id) const {
    const AgentSlot* agent = Agent(id);
    return agent && agent->hasDestination;
}

glm::vec3 Navigation::destination(NavAgentId id) const {
    const AgentSlot* agent = Agent(id);
    return agent && agent->hasDestination ? agent->destination : glm::vec3(0.0f);
}

bool Navigation::pathPending(NavAgentId id) const {
    const AgentSlot* agent = Agent(id);
    return agent && agent->hasDestination &&
           (Pending(crowd_->getAgent(agent->crowdIndex)->targetState) ||
            crowd_->getAgent(agent->crowdIndex)->targetReplan);
}

float Navigation::remainingDistance(NavAgentId id) const {
    const AgentSlot* agent = Agent(id);
    if (!agent || !agent->hasDestination) return 0.0f;
    return CachedRemaining(*agent);
}

// The path length is worked out once between two crowd steps: agents do not move in between,
// and game code and the braking of the next step read the same number.
float Navigation::CachedRemaining(const AgentSlot& agent) const {
    if (agent.remaining < 0) agent.remaining = Remaining(PathDistance(agent));
    return agent.remaining;
}

// The corridor when it leads to the current destination: it may end short of it, at the
// reachable point closest to it. Otherwise (still planning, or off the mesh) the straight line.
bool Navigation::FollowsCorridor(const AgentSlot& agent) const {
    const dtCrowdAgent* crowdAgent = crowd_->getAgent(agent.crowdIndex);
    return crowdAgent->state == DT_CROWDAGENT_STATE_WALKING &&
           crowdAgent->targetState == DT_CROWDAGENT_TARGET_VALID && !crowdAgent->targetReplan &&
           crowdAgent->corridor.getPathCount() > 0;
}

glm::vec3 Navigation::PathEnd(const AgentSlot& agent) const {
    return FollowsCorridor(agent) ? Vec(crowd_->getAgent(agent.crowdIndex)->corridor.getTarget())
                                  : agent.destination;
}

float Navigation::PathDistance(const AgentSlot& agent) const {
    const dtCrowdAgent* crowdAgent = crowd_->getAgent(agent.crowdIndex);
    const glm::vec3 from = Vec(crowdAgent->npos);
    const glm::vec3 end = PathEnd(agent);
    if (!FollowsCorridor(agent)) return glm::distance(from, end);
    std::vector<glm::vec3> corners(kMaxCorners);
    int count = 0;
    const dtPathCorridor& corridor = crowdAgent->corridor;
    query_->findStraightPath(crowdAgent->npos, &end.x, corridor.getPath(), corridor.getPathCount(),
                             &corners[0].x, nullptr, nullptr, &count, kMaxCorners);
    if (count == 0) return glm::distance(from, end);
    float length = glm::distance(from, corners[0]);
    for (int i = 1; i < count; ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length + glm::distance(corners[count - 1], end);  // > 0 only when truncated
}

bool Navigation::isOnMesh(NavAgentId id) const {
    const AgentSlot* agent = Agent(id);
    return agent && crowd_->getAgent(agent->crowdIndex)->state == DT_CROWDAGENT_STATE_WALKING;
}

glm::vec3 Navigation::position(NavAgentId id) const {
    const AgentSlot* agent = Agent(id);
    return agent ? Vec(crowd_->getAgent(agent->crowdIndex)->npos) : glm::vec3(0.0f);
}

glm::vec3 Navigation::velocity(NavAgentId id) const {
    const AgentSlot* agent = Agent(id);
    return agent ? Vec(crowd_->getAgent(agent->crowdIndex)->vel) : glm::vec3(0.0f);
}

void Navigation::SetVelocity(NavAgentId id, glm::vec3 velocity) {
    AgentSlot* agent = Agent(id);
    if (!agent || !std::isfinite(velocity.x + velocity.y + velocity.z)) return;
    dtCrowdAgent* crowdAgent = crowd_->getEditableAgent(agent->crowdIndex);
    std::memcpy(crowdAgent->vel, &velocity.x, sizeof(crowdAgent->vel));
}

// ---- stepping -------------------------------------------------------------------------------

// A stopped agent keeps its path but may not move along it: its top speed is 0, so the crowd
// brakes it within its acceleration. Near its goal the top speed is the one it can still brake
// from in time.
void Navigation::PushParams(AgentSlot& agent) {
    const float maxSpeed =
        agent.stopped ? 0.0f : std::min(agent.params.speed, agent.goalSpeedLimit);
    if (maxSpeed == agent.appliedMaxSpeed) return;
    agent.appliedMaxSpeed = maxSpeed;
    const dtCrowdAgentParams crowdParams = CrowdParams(agent.params, maxSpeed);
    crowd_->updateAgentParameters(agent.crowdIndex, &crowdParams);
}

// Braking that ends at the stopping distance: from slack s (path length left beyond it) an agent
// braking at a stops from speed sqrt(2 a s). It aims a little inside, so it surely gets there.
// Far from the goal (by the straight line, never longer than the path) no path length is needed.
float Navigation::GoalSpeedLimit(const AgentSlot& agent) const {
    const NavAgentParams& p = agent.params;
    const float brakingDistance = p.speed * p.speed / (2.0f * std::max(p.acceleration, 1e-6f));
    const float straight =
        glm::distance(Vec(crowd_->getAgent(agent.crowdIndex)->npos), PathEnd(agent));
    if (straight - p.stoppingDistance > brakingDistance) return kNoLimit;
    const float remaining = CachedRemaining(agent);
    if (remaining <= p.stoppingDistance) return 0.0f;  // arrived: it stands
    return std::sqrt(2.0f * p.acceleration * (remaining - p.stoppingDistance + kArrivalTolerance));
}

void Navigation::Update(float dt) {
    if (!crowd_ || !(dt > 0)) return;
    agents_.ForEach([this](AgentSlot& agent) {
        PlaceIfStranded(agent);
        const dtCrowdAgent* crowdAgent = crowd_->getAgent(agent.crowdIndex);
        if (agent.hasDestination && !Pending(crowdAgent->targetState)) {
            agent.goalSpeedLimit = GoalSpeedLimit(agent);
        }
        PushParams(agent);
    });
    crowd_->update(dt, nullptr);
    agents_.ForEach([](AgentSlot& agent) { agent.remaining = -1.0f; });
}

}  // namespace lk
