#pragma once

#include <functional>
#include <vector>

#include "platform/physics/Contact.h"
#include "platform/physics/OdeParts.h"
#include "platform/physics/WorldConstants.h"

struct dxWorld;
struct dxSpace;
struct dxJointGroup;

namespace platform::physics {

// The one simulated world: its bodies, one hash space holding every solid's
// geometry, and the group of the contact joints of one step. Every Solid must
// be destroyed before the Simulation it belongs to. Main thread only.
class Simulation {
public:
    // Told of each contact point the collide pass finds, before its joint is
    // made. It may destroy either solid: that solid's geometry leaves the pass
    // at once (no further contacts, no joint) and is freed after the step.
    using ContactHandler = std::function<void(const ContactPoint&)>;

    // Starts the library for this thread and builds the world with
    // `constants`. Throws std::runtime_error when the library cannot start.
    explicit Simulation(const WorldConstants& constants = kWorldConstants);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // One fixed step: the collide pass (at most four contact points per
    // overlapping pair, pairs of bodies joined by a joint other than a
    // contact skipped, each point a contact joint with kPairSurface), then the
    // integration over `stepSeconds`, then the contact joints are released.
    void Step(const ContactHandler& onContact);

    // The world's constants as the library holds them.
    WorldConstants Constants() const;

    dxWorld* World() const { return m_world; }
    dxSpace* Space() const { return m_space; }
    dxJointGroup* ContactGroup() const { return m_contactGroup; }

    // Frees a solid's library objects, or, during the collide pass, takes them
    // out of the pass and frees them after the step.
    void Release(OdeParts parts);

private:
    static void NearCallback(void* data, dxGeom* first, dxGeom* second);
    void Touch(dxGeom* first, dxGeom* second, const ContactHandler& onContact);

    float m_stepSeconds = 0.0f;
    dxWorld* m_world = nullptr;
    dxSpace* m_space = nullptr;
    dxJointGroup* m_contactGroup = nullptr;
    bool m_colliding = false;
    std::vector<OdeParts> m_released;
};

}  // namespace platform::physics
