#pragma once
// Moves its object along a WaypointPath at a steady speed, straight from waypoint to waypoint,
// turning it (yaw only) toward the waypoint it heads for. Reaching waypoint i invokes
// onWaypoint[i]; reaching the last waypoint of a trip invokes onPathEnd after that. Both are bound
// in scene data to scene-callable methods.
//
// Waypoint numbers (onWaypoint, currentPoint) are the path's own order, whichever way the trip
// runs; startPoint counts along the trip, so 0 starts a reversed trip at the path's last waypoint.
// Movement is per frame in scaled time. A handler that pauses, stops, restarts or re-paths the
// follower takes effect at once: the rest of that frame's travel is dropped. A trip paused by a
// waypoint's handler resumes towards the next waypoint.
#include <vector>

#include "platform/nav/WaypointPath.h"
#include "platform/scene/Component.h"
#include "platform/scene/Enum.h"
#include "platform/scene/Event.h"

namespace lk {

// None: stop at the trip's end. Loop: go on from the last waypoint to the first and round again.
// PingPong: turn round at each end (flipping `reverse`).
LK_ENUM(PathLoopType, None, Loop, PingPong);

class PathFollower : public Component {
public:
    Ref<WaypointPath> path;
    float speed = 5.0f;  // m/s; changes take effect at once
    // StartMove travels from where the object is to the trip's first waypoint (reaching it counts
    // as reaching that waypoint) instead of jumping there.
    bool moveToPath = false;
    int startPoint = 0;
    bool reverse = false;  // read by StartMove: the trip runs from the last waypoint to the first
    PathLoopType loopType = PathLoopType::None;
    bool orientToPath = true;
    std::vector<Event> onWaypoint;  // by waypoint number; missing entries invoke nothing
    Event onPathEnd;
    int currentPoint = 0;  // the waypoint reached last; kept from the previous trip until then

    // Begins a trip at the start waypoint (over again if one is under way); a warning and no
    // effect without a path that has waypoints.
    void StartMove();
    void Pause();   // halts where it is; only a trip under way
    void Resume();  // goes on from where it halted; only a paused trip
    void Stop();    // ends the trip where it is
    void ChangeSpeed(float newSpeed) { speed = newSpeed; }
    // Ends a trip under way; StartMove follows the new path.
    void SetPath(Ref<WaypointPath> newPath);
    // Ends the trip and puts the object on the start waypoint.
    void ResetToStart();

    bool isMoving() const { return moving_; }  // a trip under way, paused or not
    bool isPaused() const { return paused_; }

    void Update() override;

private:
    int StartIndex(const WaypointPath& onPath) const;
    bool Arrive(const WaypointPath& onPath);
    void Face(glm::vec3 direction);

    bool moving_ = false;
    bool paused_ = false;
    int target_ = 0;        // the waypoint travelled to
    int direction_ = 1;     // +1 along the path's order, -1 against it
    unsigned version_ = 0;  // changes whenever the trip is started, paused, resumed or ended
    unsigned trip_ = 0;     // changes whenever the trip is started or ended
};

}  // namespace lk
