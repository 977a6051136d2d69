#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera/Camera/ICamera.h"
#include "engine/camera/CameraManager/CameraManager.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Node/BoxWatch.h"
#include "engine/core/Node/NodeBase.h"
#include "engine/core/Root/TamberPlatform.h"
#include "engine/spt/QuadTree/QuadTree.h"
#include "engine/spt/SPTManager/SPTManager.h"
#include "engine/testing/TestManagers.h"
#include "platform/math/Types.h"

namespace spt_test {

using platform::math::Box;
using platform::math::Vec3;

// Whether the closed segment from `a` to `b` meets the box (slab test).
inline bool SegmentCrossesBox(const Vec3& a, const Vec3& b, const Box& box) {
    const float from[3] = {a.x, a.y, a.z};
    const float to[3] = {b.x, b.y, b.z};
    const float low[3] = {box.min.x, box.min.y, box.min.z};
    const float high[3] = {box.max.x, box.max.y, box.max.z};
    float enter = 0.0f;
    float leave = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float run = to[axis] - from[axis];
        if (run == 0.0f) {
            if (from[axis] < low[axis] || from[axis] > high[axis]) {
                return false;
            }
            continue;
        }
        float t0 = (low[axis] - from[axis]) / run;
        float t1 = (high[axis] - from[axis]) / run;
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) {
            return false;
        }
    }
    return true;
}

// A scene node with a box the test sets, counting the renders
// (Events::kRender) and picks (Events::kPick) fired on its own event manager.
// It answers a pick the way meshes do: only when the root's pick filter is 3
// or its own kind, by storing itself in the root's pick result.
class Item : public Tamber::tbNodeBase<Tamber::tbINode> {
public:
    Item(std::wstring name, const Box& box) : tbNodeBase(std::move(name)), m_Box(box) {
        Subscribe(Tamber::Events::kRender, Tamber::MakeDelegate(this, &Item::OnRender), this);
        Subscribe(Tamber::Events::kPick, Tamber::MakeDelegate(this, &Item::OnPick), this);
        Fire(Tamber::Events::kApplyQueued);
    }

    const Box& GetBoundingBox() const override { return m_Box; }
    // Reports the new box, as an instance does with every box it computes.
    void SetBox(const Box& box) {
        m_Box = box;
        Tamber::ReportBoxChanged(*this);
    }
    // Runs during this item's next picks (after counting them).
    std::function<void()> onPick;

    int renders = 0;
    int picks = 0;
    int pickKind = Tamber::kPickAnyKind;

private:
    int OnRender(std::uintptr_t) {
        ++renders;
        return 1;
    }
    int OnPick(std::uintptr_t) {
        ++picks;
        if (onPick) {
            onPick();
        }
        Tamber::Tamber* root = Tamber::Tamber::GetInstance();
        const int filter = root->GetPickFilter();
        if (filter == Tamber::kPickAnyKind || filter == pickKind) {
            Tamber::tbPickResult result = root->GetPickResult();
            result.hit = 1;
            result.kind = pickKind;
            result.entity = this;
            root->SetPickResult(result);
        }
        return 1;
    }

    Box m_Box;
};

// A box of half size `half` around (x, y, z).
inline Box BoxAround(float x, float y, float z, float half) {
    return {{x - half, y - half, z - half}, {x + half, y + half, z + half}};
}

// A root with the camera manager, an initialised SPT manager and a world
// event manager for the trees; all shut down afterwards.
class SptTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Managers.WithCamera();
        m_Root = Tamber::TamberInitDirectX(nullptr, nullptr, 1280, 720, 0);
        m_Manager = m_Managers.Create<Tamber::SPT::tbSPTManager>();
        m_Manager->Initialize();
    }

    void TearDown() override {
        m_Manager->Shutdown();
        Tamber::Tamber::GetInstance()->Shutdown();
    }

    // The level's tree: 4 levels, 8120 by 8120 around the origin, registered
    // on the world (and its subscriptions made active).
    Tamber::SPT::tbQuadTree* MakeLevelTree() {
        const float origin[2] = {0.0f, 0.0f};
        auto* tree = dynamic_cast<Tamber::SPT::tbQuadTree*>(
            m_Manager->CreateQuadTree(L"QuadTree Level 1", 4, 8120, 8120, origin, 0, &m_World));
        m_World.Fire(Tamber::Events::kApplyQueued);
        return tree;
    }

    Item* MakeItem(const Box& box) {
        m_Items.push_back(std::make_unique<Item>(L"Item " + std::to_wstring(m_Items.size()), box));
        return m_Items.back().get();
    }

    // One frame as the game runs it: the world's update arms the cull, the
    // managers' update runs it, the world's render arms the render, the
    // managers' render draws what the previous frame armed.
    void RunFrame() {
        m_World.Fire(Tamber::Events::kApplyQueuedAndUpdate);
        m_Manager->Update(0);
        m_World.Fire(Tamber::Events::kRender);
        m_Manager->Render(0);
    }

    void ClearCounts() {
        for (const auto& item : m_Items) {
            item->renders = 0;
            item->picks = 0;
        }
    }

    Tamber::tbICamera* MakeCamera() {
        return Tamber::Camera::tbCameraManager::GetInstance()->CreateCamera(
            L"Test Camera", {0.0f, 100.0f, 0.0f}, {}, 1.0f, 1400.0f, 1.0471976f, 4.0f / 3.0f, 0, nullptr);
    }

    Tamber::Testing::tbTestManagers m_Managers;
    Tamber::Tamber* m_Root = nullptr;
    Tamber::SPT::tbSPTManager* m_Manager = nullptr;
    Tamber::tbEventManager m_World;
    std::vector<std::unique_ptr<Item>> m_Items;
};

}  // namespace spt_test
