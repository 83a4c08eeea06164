#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/hand_record.hpp"

namespace hk {
class Runtime;
class SceneObject;
}  // namespace hk

namespace hk::records {

class HandRecorder;
class RecordStore;

// The records in the game: every hand played is recorded into the progress database; the start
// menu gains a "紀錄" button that opens the statistics panel (with the last hands and the biggest
// one to replay), and the table's result panel a "睇返呢鋪" button. The replay viewer shows a
// record's hand with every hand open, event by event (buttons, or the keys Left and Right, 1 to 4
// for a seat's next turn, End for the score, Escape to close). Its objects are its own: opening it
// changes nothing of the game under it.
class RecordsUi {
  public:
    using Log = std::function<void(const std::string&)>;
    // Records go into the database at `storePath`; a store that cannot be opened leaves the game
    // without records (logged), never without a game; an empty path means progress is not saved.
    RecordsUi(Runtime& runtime, const std::string& storePath, int kept, Log log);
    ~RecordsUi();

    // Adds the buttons and panels to a scene just loaded ("0": the start menu, "1": the table).
    void sceneLoaded();
    // A key while the viewer is open; true when the viewer used it.
    bool key(const std::string& name);

    bool viewerOpen() const;
    // Opens the viewer on a record (the start menu's list, the result panel, tests).
    void openViewer(const HandRecord& record);
    // The hand last played in this game, if one was recorded.
    const std::optional<HandRecord>& lastPlayed() const { return lastPlayed_; }

  private:
    void addMenuButton();
    void addResultButton();
    void openStats();
    void buildViewer();
    void show(size_t steps);
    void closeViewer();

    Runtime& runtime_;
    Log log_;
    std::unique_ptr<RecordStore> store_;
    std::unique_ptr<HandRecorder> recorder_;
    std::optional<HandRecord> lastPlayed_;
    std::optional<HandRecord> shown_;
    size_t steps_ = 0;
    SceneObject* viewer_ = nullptr;
};

}  // namespace hk::records
