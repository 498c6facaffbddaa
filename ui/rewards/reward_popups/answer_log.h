// Which recent openings of a window were answered, so a reader that looks
// later (the bot's tally) can tell a claim from an offer that went away.
#pragma once

#include <algorithm>
#include <array>

namespace rewards {

class AnswerLog {
public:
    void Answered(int opening) { last_[next_++ % last_.size()] = opening; }
    bool WasAnswered(int opening) const {
        return opening > 0 && std::find(last_.begin(), last_.end(), opening) != last_.end();
    }

private:
    std::array<int, 16> last_{};  // openings count from 1
    unsigned next_ = 0;
};

}  // namespace rewards
