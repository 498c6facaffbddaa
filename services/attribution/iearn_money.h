// The install-attribution facade.
#pragma once

namespace VornNative::EarnMoney {

class IEarnMoney {
public:
    // Virtual, so that deleting an implementation through this interface runs its own destructor.
    virtual ~IEarnMoney() = default;
    virtual void InitTracking() = 0;
    virtual void StartTracking() = 0;
    virtual void InitGA() = 0;
};

}  // namespace VornNative::EarnMoney
