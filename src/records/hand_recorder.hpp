#pragma once

#include <functional>
#include <optional>

#include "records/hand_record.hpp"
#include "table/hand_observer.hpp"

namespace hk {
class Runtime;
class SceneObject;
}  // namespace hk

namespace hk::records {

// Writes a record of every hand played in one runtime: it hears each tap of the person (through
// the runtime's tap hook), attaches itself to the table of the scene being played, and hands
// every finished hand to the sink. A hand left unfinished (the table left, the program closed)
// leaves no record. Must not outlive the runtime.
class HandRecorder : public HandObserver {
  public:
    using Sink = std::function<void(HandRecord&&)>;
    HandRecorder(Runtime& runtime, Sink sink);
    ~HandRecorder() override;
    HandRecorder(const HandRecorder&) = delete;
    HandRecorder& operator=(const HandRecorder&) = delete;

    void handBegan(const AllCsrd& table) override;
    void tableEvent(const AllCsrd& table, const TableEvent& event) override;
    void handWon(const AllCsrd& table, const WinReport& win) override;

    // The table state and the generator's place now, as a hand beginning now would record them.
    static HandStart startOf(const AllCsrd& table, Runtime& runtime);
    // The path a tap on this object is replayed by.
    static std::string pathOf(const SceneObject& object);

  private:
    void tapped(SceneObject& object);
    AllCsrd* tableInScene() const;
    void finish(HandEvent&& last);

    Runtime& runtime_;
    Sink sink_;
    // The last tap and where the table stood just before it: the start of a hand it begins.
    std::optional<HandInput> lastTap_;
    HandStart beforeLastTap_;
    std::optional<HandRecord> hand_;
};

}  // namespace hk::records
