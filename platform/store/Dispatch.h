#pragma once

#include <functional>
#include <utility>
#include <variant>

#include "platform/store/Client.h"

namespace platform::store {

// Receives every callback of kind T while alive. Must be destroyed before its client.
template <typename T>
class Subscription {
public:
    Subscription(Client& client, std::function<void(const T&)> handler)
        : m_client(&client),
          m_token(client.AddListener(
              T::kId, [handler = std::move(handler)](const Event& event) { handler(std::get<T>(event)); })) {}
    ~Subscription() { m_client->RemoveListener(m_token); }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

private:
    Client* m_client;
    std::uint64_t m_token;
};

// Waits for the answer of kind T to one request. Binding drops the request
// waited for before; the answer to a dropped request is never delivered. The
// handler runs with the call already idle, so it may bind again. Must be
// destroyed before its client.
template <typename T>
class PendingCall {
public:
    using Handler = std::function<void(const T&, bool ioFailure)>;

    explicit PendingCall(Client& client) : m_client(&client) {}
    ~PendingCall() { Cancel(); }
    PendingCall(const PendingCall&) = delete;
    PendingCall& operator=(const PendingCall&) = delete;

    // A zero handle leaves the call idle.
    void Bind(CallHandle call, Handler handler) {
        Cancel();
        if (call == 0) {
            return;
        }
        m_call = call;
        m_client->RegisterCallResult(
            call, T::kId, [this, handler = std::move(handler)](const Event& event, bool ioFailure) {
                m_call = 0;
                handler(std::get<T>(event), ioFailure);
            });
    }

    void Cancel() {
        if (m_call != 0) {
            m_client->UnregisterCallResult(m_call);
            m_call = 0;
        }
    }

    bool IsPending() const { return m_call != 0; }
    CallHandle Handle() const { return m_call; }

private:
    Client* m_client;
    CallHandle m_call = 0;
};

}  // namespace platform::store
