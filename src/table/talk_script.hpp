#pragma once

#include <string_view>

#include "platform/behaviour.hpp"

namespace hk {

// A speech bubble (a kong or pong call, a flower notice, the dealer marker, the ready marker).
// It pops up in front of a seat and sinks out of sight again after a while.
class TalkScript : public Behaviour {
  public:
    static constexpr std::string_view kTypeName = "TalkScript";
    static constexpr double kShownSeconds = 1.5;
    // The position that keeps the bubble up until the table moves it away.
    static constexpr int kStayUp = 10;

    std::string_view typeName() const override { return kTypeName; }

    // Shows the bubble: positioni 1..4 in front of that seat, anything else where it stands.
    // After 1.5 s it sinks below the table, unless positioni is kStayUp. The table starts it;
    // the wait belongs to the bubble, which lives exactly as long as the table's scene.
    void showup(int positioni);
};

}  // namespace hk
