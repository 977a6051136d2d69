#pragma once

namespace Tamber::RenderState {

// The environment record of a loaded scene, as the render-state manager
// reads it, field by field in this order.
struct tbEnvironmentRecord {
    float lightDirection[3] = {};
    float lightColor[3] = {};
    float ambientColor[3] = {};
    float unusedA = 0.0f;
    float fogStart = 0.0f;
    float fogEnd = 0.0f;
    float fogColor[3] = {};
    float unusedB[2] = {};
    float extraColor[3] = {};
};

// A scene record that leads to its environment record. The scene records of
// loaded projects implement it; LoadEnvironment receives one as its event
// argument.
class tbIEnvironmentSource {
public:
    virtual ~tbIEnvironmentSource() = default;
    // Null when the scene has no environment record.
    virtual const tbEnvironmentRecord* GetEnvironment() const = 0;
};

}  // namespace Tamber::RenderState
