// The rating-dialog facade.
#pragma once

namespace VornNative::Social {

class ISocial {
public:
    virtual ~ISocial() = default;
    virtual void ShowRatingDialog() = 0;
};

}  // namespace VornNative::Social
