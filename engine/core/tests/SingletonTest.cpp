/*
 * Checks how the root's single instance is registered, looked up and unregistered through its two
 * owners, tbOwnedManager and tbManagerOwner. Registration follows the owner's lifetime, not
 * Shutdown. PeekInstance may be used to ask whether an instance exists, while GetInstance treats
 * its absence as fatal.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Root/TamberPlatform.h"
#include "engine/core/Singleton/OwnedManager.h"
#include "platform/os/Fatal.h"

namespace {

using platform::os::CaptureFatalMessage;
using Tamber::TamberPlatform;
using Root = Tamber::Tamber;
using OwnedRoot = Tamber::tbOwnedManager<Root, TamberPlatform>;

TEST(Singleton, AnswersTheOwnedInstanceOnlyWhileItLives) {
    // The optional lets the test end the owner's life at a chosen point and look at the
    // registration on both sides of it.
    std::optional<OwnedRoot> owned;
    EXPECT_EQ(Root::PeekInstance(), nullptr);
    owned.emplace();
    EXPECT_EQ(Root::GetInstance(), owned->Get());
    owned->Get()->Shutdown();
    EXPECT_EQ(Root::GetInstance(), owned->Get());
    owned.reset();
    EXPECT_EQ(Root::PeekInstance(), nullptr);
}

TEST(Singleton, UseWithoutAnInstanceIsAFatalErrorNamingTheManager) {
    EXPECT_EQ(CaptureFatalMessage([] { Root::GetInstance(); }), "Tamber used while none is registered");
    {
        // The second check follows an instance that did exist, so it covers a pointer left behind
        // by destruction.
        OwnedRoot owned;
        owned.Get()->Shutdown();
    }
    EXPECT_EQ(CaptureFatalMessage([] { Root::GetInstance()->Update(); }),
              "Tamber used while none is registered");
}

TEST(Singleton, ASecondInstanceIsAFatalErrorNamingTheManager) {
    OwnedRoot first;
    EXPECT_EQ(CaptureFatalMessage([] { OwnedRoot second; }), "Tamber registered twice");
    // The failed second instance must not disturb the first one's registration.
    EXPECT_EQ(Root::GetInstance(), first.Get());
}

TEST(ManagerOwner, ClearUnregistersWhatItCreated) {
    Tamber::tbManagerOwner owner;
    // Registered under the base type Root, but returned as the concrete TamberPlatform.
    TamberPlatform* created = owner.Create<Root, TamberPlatform>();
    EXPECT_EQ(Root::GetInstance(), created);
    owner.Clear();
    EXPECT_EQ(Root::PeekInstance(), nullptr);
}

}  // namespace
