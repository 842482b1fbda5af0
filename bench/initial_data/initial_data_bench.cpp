// The start-up's initial data load: the GetInitialData reply of the shipped title (300 catalog
// cards, a returning player's inventory) read from its text and spread over every cache and
// repository by UC_GetInitialData, beside a simdjson DOM parse of the same bytes in the same run.
//
//   BM_SimdjsonDomParse   text -> simdjson DOM
//   BM_InitialDataRead    text -> GetInitialDataResponse alone (the reader's share of the load),
//                         with the same counter against the DOM parse
//   BM_InitialDataLoad    text -> GetInitialDataResponse -> every cache filled, with the counter
//                         over_simdjson_dom: DOM parse time / load time (goal: 0.4 or better);
//                         each load replaces the last one's contents, whose release is timed
//   BM_InitialDataFirstLoad
//                         the same into empty caches, as after a restart's clean-up (the caches
//                         and pooled repositories emptied outside the measure): the client's
//                         load at start, whose reader has seen no reply before, differs only in
//                         the reader's first growth of its lists
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "frame/locator/containers.h"
#include "frame/locator/unique_instance_locator.h"
#include "frame/pool/object_pool.h"
#include "platform/di/container.h"
#include "platform/engine/test_engine.h"
#include "records/startup_records.h"
#include "startup/init/data_caches_installer.h"
#include "startup/init/uc_get_initial_data.h"

namespace {

using Clock = std::chrono::steady_clock;

// The shipped starting state as a returning player's reply: stamped, drop tables opened.
const std::string& ReplyText() {
  static const std::string text = [] {
    std::ifstream in(std::string(ZQ_SOURCE_DIR) + "/content/server/title.json");
    std::stringstream buffer;
    buffer << in.rdbuf();
    nlohmann::json title = nlohmann::json::parse(buffer.str(), nullptr, false);
    if (title.is_discarded() || !title.contains("initialData")) {
      std::fprintf(stderr, "content/server/title.json missing or without initialData\n");
      std::abort();
    }
    nlohmann::json reply = title["initialData"];
    reply["serverTime"] = 1767300000000;
    reply["inventory"]["dropTables"] = nlohmann::json::array();
    return reply.dump();
  }();
  return text;
}

double g_domParseSeconds = 0.0;

void BM_SimdjsonDomParse(benchmark::State& state) {
  const std::string& text = ReplyText();
  const simdjson::padded_string padded(text);
  simdjson::dom::parser parser;
  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = Clock::now();
    simdjson::dom::element root;
    if (parser.parse(padded).get(root)) state.SkipWithError("simdjson refused the text");
    benchmark::DoNotOptimize(root);
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
  }
  g_domParseSeconds = seconds / static_cast<double>(state.iterations());
  state.counters["bytes"] = static_cast<double>(text.size());
  state.counters["parse_ms"] = g_domParseSeconds * 1000.0;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SimdjsonDomParse)->Unit(benchmark::kMillisecond);

void BM_InitialDataRead(benchmark::State& state) {
  const std::string& text = ReplyText();
  double seconds = 0.0;
  for (auto _ : state) {
    zq::Server::GetInitialDataResponse reply;
    const auto start = Clock::now();
    if (!zq::Server::FromJsonText(text, reply).Ok()) state.SkipWithError("reading failed");
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    benchmark::DoNotOptimize(reply);
    state.PauseTiming();  // the reply's release is not the read's
    { zq::Server::GetInitialDataResponse gone = std::move(reply); }
    state.ResumeTiming();
  }
  const double perRead = seconds / static_cast<double>(state.iterations());
  state.counters["read_ms"] = perRead * 1000.0;
  state.counters["over_simdjson_dom"] = perRead > 0 ? g_domParseSeconds / perRead : 0.0;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_InitialDataRead)->Unit(benchmark::kMillisecond);

// The caches and repositories of a client, the reply's text, and the time of the loads measured.
class LoadBench {
 public:
  explicit LoadBench(benchmark::State& state) : state_(state) {
    zq::Containers::Reset();
    auto project = std::make_shared<di::Container>();
    zq::Containers::SetProject(project);
    zq::InstallDataCaches(*project);
  }
  ~LoadBench() {
    const double perLoad = seconds_ / static_cast<double>(state_.iterations());
    state_.counters["load_ms"] = perLoad * 1000.0;
    state_.counters["over_simdjson_dom"] = perLoad > 0 ? g_domParseSeconds / perLoad : 0.0;
    state_.SetBytesProcessed(static_cast<int64_t>(state_.iterations() * text_.size()));
    zq::ObjectPool::Clear();
    zq::UniqueInstanceLocator::ClearAll();
    zq::Containers::Reset();
  }

  // Reads the reply and spreads it over every cache, timed.
  void Load() {
    const auto start = Clock::now();
    auto reply = std::make_shared<zq::Server::GetInitialDataResponse>();
    if (!zq::Server::FromJsonText(text_, *reply).Ok()) state_.SkipWithError("reading failed");
    auto load = zq::ObjectPool::Get<zq::UC_GetInitialData>();
    bool done = false;
    load->Distribute(reply).OnSuccess([&] { done = true; });
    seconds_ += std::chrono::duration<double>(Clock::now() - start).count();
    if (!done) state_.SkipWithError("the load did not complete");
  }
  // The repositories go back to the pool 0.1 s after a load.
  void LetRepositoriesReturn() {
    engine_.RunUntil([] { return false; }, 0.15);
  }

 private:
  benchmark::State& state_;
  const std::string& text_ = ReplyText();
  engine::TestEngine engine_;
  double seconds_ = 0.0;
};

void BM_InitialDataLoad(benchmark::State& state) {
  LoadBench bench(state);
  for (auto _ : state) {
    bench.Load();
    state.PauseTiming();
    bench.LetRepositoriesReturn();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InitialDataLoad)->Unit(benchmark::kMillisecond);

void BM_InitialDataFirstLoad(benchmark::State& state) {
  LoadBench bench(state);
  for (auto _ : state) {
    // What a restart's clean-up does before the start-up loads again.
    state.PauseTiming();
    bench.LetRepositoriesReturn();
    zq::ObjectPool::Clear();
    zq::UniqueInstanceLocator::ClearAll();
    state.ResumeTiming();
    bench.Load();
  }
}
BENCHMARK(BM_InitialDataFirstLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
