// Hand records: writing one at the hand's end (one transaction in the progress database on
// disk, the oldest beyond the kept number dropped), and a whole hand played with and without
// the recorder listening. Counters: the record's stored size in bytes.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "records/hand_recorder.hpp"
#include "records/record_store.hpp"
#include "sim/table_sim.hpp"

namespace {

namespace fs = std::filesystem;
using hk::records::HandRecord;

// Hands of mode 4 with the items autopilot, as the sim plays them.
std::vector<HandRecord> playedHands(int count) {
    hk::sim::SimOptions options;
    options.autopilot = hk::sim::Autopilot::items;
    options.stock = std::array<int, 6>{4, 4, 16, 16, 20, 8};
    hk::sim::TableSim sim(4, 11, options);
    std::vector<HandRecord> out;
    hk::records::HandRecorder recorder(sim.runtime(),
                                       [&out](HandRecord&& r) { out.push_back(std::move(r)); });
    while (static_cast<int>(out.size()) < count && sim.playHand()) {
    }
    return out;
}

void BM_RecordWrite(benchmark::State& state) {
    const std::vector<HandRecord> hands = playedHands(50);
    const fs::path file =
        fs::temp_directory_path() / ("hkmj-bench-records-" + std::to_string(getpid()) + ".db");
    fs::remove(file);
    double bytes = 0;
    {
        hk::records::RecordStore store(file.string(), false);
        store.setKept(static_cast<int>(state.range(0)));
        size_t n = 0;
        for (auto _ : state) {
            HandRecord r = hands[n++ % hands.size()];
            store.add(r);
            bytes += static_cast<double>(hk::records::canonicalText(r).size());
        }
    }
    fs::remove(file);
    fs::remove(file.string() + "-journal");
    state.counters["bytes_per_record"] = bytes / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RecordWrite)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_HandPlayed(benchmark::State& state) {
    const bool recording = state.range(0) == 1;
    auto sim = std::make_unique<hk::sim::TableSim>(4, 1);
    std::unique_ptr<hk::records::HandRecorder> recorder;
    if (recording)
        recorder = std::make_unique<hk::records::HandRecorder>(
            sim->runtime(), [](HandRecord&& r) { benchmark::DoNotOptimize(r); });
    for (auto _ : state)
        if (!sim->playHand()) {
            state.SkipWithError("the run stopped");
            break;
        }
}
BENCHMARK(BM_HandPlayed)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
