#pragma once

namespace tessary {

// A haptic tap. Machines without haptics use a no-op.
class ImpactFeedback {
public:
    virtual ~ImpactFeedback() = default;
    virtual void impactOccurred() = 0;
};

class NoImpactFeedback final : public ImpactFeedback {
public:
    void impactOccurred() override {}
};

}  // namespace tessary
