// A ping to the accessibility registry on the bridge's own connection, answered on the program's loop:
// it tells that the registry answers again (after it stalled), and, since the registry takes a
// connection's messages in their order, that it has taken everything the bridge sent before it.
#pragma once

#include <functional>
#include <memory>

namespace olva::atk_export {

class TRegistryPing {
public:
    // AAnswered runs once, on the loop, when the registry answered (or can no longer be asked).
    explicit TRegistryPing(std::function<void()> AAnswered);
    // False when the ping could not be sent (no connection): nothing will answer.
    bool Sent() const { return FSent; }
    // A ping still under way is forgotten: its answer runs nothing.
    ~TRegistryPing();
    TRegistryPing(const TRegistryPing&) = delete;
    TRegistryPing& operator=(const TRegistryPing&) = delete;

    struct TState;

private:
    std::shared_ptr<TState> FState;
    bool FSent = false;
};

} // namespace olva::atk_export
