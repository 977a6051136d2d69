#pragma once

#include <cstdint>

#include "engine/core/Entity/IEntity.h"

namespace Tamber::Light {

// A light: an entity (its instances place it) with a colour and a position.
// Setters return 1.
class tbILight : public tbIEntity {
public:
    // Copies the four colour floats (red, green, blue, alpha) out; returns 1.
    virtual int GetColor(float* rgba) const = 0;
    virtual int SetColor(float red, float green, float blue, float alpha) = 0;
    // Copies the three position floats out; returns 1.
    virtual int GetPosition(float* xyz) const = 0;
};

// A directional light: the sun. Its instances that are drawn in a frame make
// it draw the shadow casters into the light manager's shadow map.
class tbIDirectional : public tbILight {
public:
    // The shadow pass of the lit instances (a delegate of the light manager's
    // Events::kRender): fires Events::kRender on the light's own event
    // manager, then forgets the lit instances until they render again. Returns
    // 1.
    virtual int Render(std::uintptr_t argument) = 0;
};

// A point light: a colour at a position; no instances, no shadows.
class tbIPoint : public tbILight {};

}  // namespace Tamber::Light
