#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/store/DataDir.h"
#include "platform/store/Store.h"

namespace {

namespace fs = std::filesystem;

// A file store in its own temp folder, removed afterwards.
class BenchStore {
 public:
  BenchStore() {
    std::string tmpl = (fs::temp_directory_path() / "tv-store-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = tmpl;
    store_ = tv::Store::open((dir_ / tv::kStoreFileName).string(), log_);
    // A save of realistic size: the frame writes into an existing table, not an empty one.
    for (int i = 0; i < 1000; ++i) store_->setInt("key" + std::to_string(i), i);
    store_->flush();
  }
  ~BenchStore() {
    store_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  tv::Store& operator*() { return *store_; }

 private:
  fs::path dir_;
  tv::Log log_;
  std::unique_ptr<tv::Store> store_;
};

// One changed value per frame, then the end-of-frame flush.
void BM_SetIntThenFlush(benchmark::State& state) {
  BenchStore bs;
  tv::Store& store = *bs;
  int i = 0;
  for (auto _ : state) {
    store.setInt("coins", ++i);
    store.flush();
  }
}
BENCHMARK(BM_SetIntThenFlush);

// The end-of-frame flush on a frame that changed nothing.
void BM_IdleFlush(benchmark::State& state) {
  BenchStore bs;
  tv::Store& store = *bs;
  for (auto _ : state) store.flush();
}
BENCHMARK(BM_IdleFlush);

void BM_SetIntNoFlush(benchmark::State& state) {
  BenchStore bs;
  tv::Store& store = *bs;
  int i = 0;
  for (auto _ : state) store.setInt("coins", ++i);
}
BENCHMARK(BM_SetIntNoFlush);

void BM_GetInt(benchmark::State& state) {
  BenchStore bs;
  tv::Store& store = *bs;
  for (auto _ : state) benchmark::DoNotOptimize(store.getInt("key500"));
}
BENCHMARK(BM_GetInt);

}  // namespace

BENCHMARK_MAIN();
