#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cmake/TestFolder.h"
#include "platform/store/Client.h"
#include "platform/store/Dispatch.h"

namespace store_test {

// A fresh folder of the test's own, removed when the test ends.
inline std::filesystem::path FreshFolder() {
    return wc_test::FreshTempFolder("wc-store-tests");
}

inline platform::store::StartOptions LocalOptions(const std::filesystem::path& folder) {
    platform::store::StartOptions options;
    options.database = folder / "store.sqlite";
    return options;
}

inline std::unique_ptr<platform::store::Client> StartOrFail(const platform::store::StartOptions& options) {
    std::string error;
    auto client = platform::store::Start(options, error);
    EXPECT_NE(client, nullptr) << error;
    return client;
}

// Requests the stats and delivers them, as a game does at start.
inline void ReceiveStats(platform::store::Client& client) {
    ASSERT_TRUE(client.RequestCurrentStats());
    client.RunCallbacks();
}

// Records every answer of kind T that reaches the subscription.
template <typename T>
struct Recorder {
    explicit Recorder(platform::store::Client& client)
        : subscription(client, [this](const T& event) { events.push_back(event); }) {}
    std::vector<T> events;
    platform::store::Subscription<T> subscription;
};

}  // namespace store_test
