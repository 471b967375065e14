// The preference store: what a flush costs the game thread (Save hands a snapshot to the writer
// thread) against what the disk write costs (Save and wait), and a typed read.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/io/PrefStore.h"

namespace {

std::filesystem::path StoreFile(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / "lk-prefs-bench";
    std::filesystem::create_directories(dir);
    const auto file = dir / name;
    std::filesystem::remove(file);
    return file;
}

void Fill(lk::PrefStore& store, int keys) {
    for (int i = 0; i < keys; ++i) store.SetInt("Key" + std::to_string(i), i);
}

// A flush with `keys` values stored. Without waiting: the game thread's share (Save hands a
// snapshot to the writer thread); waiting: all the way to the synced disk write, as at quit. The
// value changes every time, so every Save has work to hand over.
void Save(benchmark::State& state) {
    lk::Log::SetThreshold(lk::LogLevel::Error);
    const bool wait = state.range(1) != 0;
    lk::PrefStore store(StoreFile(wait ? "wait.db" : "call.db"));
    Fill(store, static_cast<int>(state.range(0)));
    int n = 0;
    for (auto _ : state) {
        store.SetInt("Key0", ++n);
        store.Save();
        if (wait) store.WaitForWrites();
    }
    store.WaitForWrites();
}
BENCHMARK(Save)
    ->ArgNames({"keys", "wait"})
    ->ArgsProduct({{20, 1000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

void GetInt(benchmark::State& state) {
    lk::PrefStore store(StoreFile("get.db"));
    Fill(store, 20);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("Key7", -1));
}
BENCHMARK(GetInt);

}  // namespace

BENCHMARK_MAIN();
