// Reading a realistic 1 MB initial-data reply into its records, beside plain JSON parses of the
// same text, so that the cost of reading shows as a ratio.
//
//   BM_RawJsonParse          text -> nlohmann::json
//   BM_SimdjsonDomParse      text -> simdjson DOM (the fastest document parse at hand)
//   BM_MapParsedJson         nlohmann::json -> GetInitialDataResponse (the document mapping)
//   BM_DocumentToRecords     text -> nlohmann::json -> GetInitialDataResponse, with counters
//                            parse_ms, map_ms and map_over_parse (mapping / parse time)
//   BM_TextToRecords         text -> GetInitialDataResponse straight from the text, with the
//                            counter over_simdjson_dom: its throughput over the DOM parse's,
//                            both measured in this run
//   BM_AnswerToRecords       the whole HTTP answer of ExecuteCloudScript -> backend client
//                            result -> GetInitialDataResponse, the function result read
//                            straight from the answer's text (the start-up's path)
//   BM_AnswerThroughDocuments the same answer through documents: parsed whole, the function
//                            result copied and mapped (the path before it stayed text)
//   BM_WriteRecordsToJson    GetInitialDataResponse -> nlohmann::json
//   BM_WriteRecordsToText    GetInitialDataResponse -> JSON text
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "backend/cloudscript/cloud_script_reply_parser.h"
#include "platform/sdk/backend/models.h"
#include "platform/sdk/backend/rest_client.h"
#include "records/startup_records.h"

namespace {

using zq::Server::GetInitialDataResponse;

// The sample reply of the tests, grown to about 1 MB with more catalog cards, owned cards,
// line-ups and announcements (each with its own ids), as a long-standing player's reply is.
std::string BuildInitialDataText() {
  std::ifstream in(std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/records/initial_data.json");
  std::stringstream buffer;
  buffer << in.rdbuf();
  nlohmann::json reply = nlohmann::json::parse(buffer.str(), nullptr, false);
  if (reply.is_discarded()) {
    std::fprintf(stderr, "initial data fixture missing or not JSON\n");
    std::abort();
  }
  reply = reply["GetInitialDataResponse"];
  const nlohmann::json unitTemplate = reply["catalog"]["units"][0];
  const nlohmann::json ownedTemplate = reply["inventory"]["units"][0];
  const nlohmann::json lineUpTemplate = reply["playerLineUps"]["LineUps"][0];
  const nlohmann::json announcementTemplate = reply["announcements"]["read"][0];
  // Each pass adds a known amount of text, so the size is kept up to date without writing the
  // whole reply out again on every pass.
  const auto textSize = [](const nlohmann::json& j) { return j.dump().size() + 1; };
  std::size_t size = reply.dump().size();
  for (int i = 0; size < 1024 * 1024; ++i) {
    for (int k = 0; k < 8; ++k) {
      const int n = i * 8 + k;
      nlohmann::json unit = unitTemplate;
      unit["itemId"] = std::to_string(5000 + n);
      unit["customData"]["photoID"] = "ph_" + std::to_string(5000 + n);
      unit["customData"]["BATK"] = 40.5 + n % 17;
      unit["customData"]["appeal"] = 1 + n % 5;
      size += textSize(unit);
      reply["catalog"]["units"].push_back(unit);
      nlohmann::json owned = ownedTemplate;
      owned["itemInstanceId"] = "XINST" + std::to_string(n);
      owned["itemId"] = std::to_string(5000 + n);
      owned["customData"]["level"] = 1 + n % 20;
      size += textSize(owned);
      reply["inventory"]["units"].push_back(owned);
    }
    if (i % 10 == 0) {
      size += textSize(lineUpTemplate);
      reply["playerLineUps"]["LineUps"].push_back(lineUpTemplate);
    }
    if (i % 25 == 0) {
      nlohmann::json announcement = announcementTemplate;
      announcement["id"] = "ann_x" + std::to_string(i);
      size += textSize(announcement);
      reply["announcements"]["read"].push_back(announcement);
    }
  }
  return reply.dump();
}

const std::string& InitialDataText() {
  static const std::string text = BuildInitialDataText();
  return text;
}

void BM_RawJsonParse(benchmark::State& state) {
  const std::string& text = InitialDataText();
  for (auto _ : state) {
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    benchmark::DoNotOptimize(document);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RawJsonParse)->Unit(benchmark::kMillisecond);

void BM_MapParsedJson(benchmark::State& state) {
  const nlohmann::json document = nlohmann::json::parse(InitialDataText());
  for (auto _ : state) {
    GetInitialDataResponse reply;
    if (!zq::Server::FromJson(document, reply).Ok()) state.SkipWithError("mapping failed");
    benchmark::DoNotOptimize(reply);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * InitialDataText().size()));
}
BENCHMARK(BM_MapParsedJson)->Unit(benchmark::kMillisecond);

void BM_DocumentToRecords(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const std::string& text = InitialDataText();
  double parseSeconds = 0.0;
  double mapSeconds = 0.0;
  for (auto _ : state) {
    const auto start = Clock::now();
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    const auto parsed = Clock::now();
    GetInitialDataResponse reply;
    if (!zq::Server::FromJson(document, reply).Ok()) state.SkipWithError("mapping failed");
    benchmark::DoNotOptimize(reply);
    const auto mapped = Clock::now();
    parseSeconds += std::chrono::duration<double>(parsed - start).count();
    mapSeconds += std::chrono::duration<double>(mapped - parsed).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["bytes"] = static_cast<double>(text.size());
  state.counters["parse_ms"] = parseSeconds * 1000.0 / n;
  state.counters["map_ms"] = mapSeconds * 1000.0 / n;
  state.counters["map_over_parse"] = parseSeconds > 0 ? mapSeconds / parseSeconds : 0.0;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DocumentToRecords)->Unit(benchmark::kMillisecond);

// Seconds a simdjson DOM parse of the text takes, as measured by BM_SimdjsonDomParse (run first).
double g_domParseSeconds = 0.0;

void BM_SimdjsonDomParse(benchmark::State& state) {
  const std::string& text = InitialDataText();
  const simdjson::padded_string padded(text);
  simdjson::dom::parser parser;
  using Clock = std::chrono::steady_clock;
  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = Clock::now();
    simdjson::dom::element root;
    if (parser.parse(padded).get(root)) state.SkipWithError("simdjson refused the text");
    benchmark::DoNotOptimize(root);
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
  }
  g_domParseSeconds = seconds / static_cast<double>(state.iterations());
  state.counters["parse_ms"] = g_domParseSeconds * 1000.0;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SimdjsonDomParse)->Unit(benchmark::kMillisecond);

void BM_TextToRecords(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const std::string& text = InitialDataText();
  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = Clock::now();
    GetInitialDataResponse reply;
    if (!zq::Server::FromJsonText(text, reply).Ok()) state.SkipWithError("reading failed");
    benchmark::DoNotOptimize(reply);
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
  }
  const double perRead = seconds / static_cast<double>(state.iterations());
  state.counters["bytes"] = static_cast<double>(text.size());
  state.counters["read_ms"] = perRead * 1000.0;
  // Throughput ratio: records per DOM parse of the same bytes (DOM time / records time).
  state.counters["over_simdjson_dom"] = perRead > 0 ? g_domParseSeconds / perRead : 0.0;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TextToRecords)->Unit(benchmark::kMillisecond);

const std::string& AnswerText() {
  static const std::string text =
      R"({"code":200,"status":"OK","data":{"FunctionName":"GetInitialData","Revision":3,)"
      R"("FunctionResult":)" +
      InitialDataText() + R"(,"Logs":[],"ExecutionTimeSeconds":0.25,"MemoryConsumedBytes":1024}})";
  return text;
}

void BM_AnswerToRecords(benchmark::State& state) {
  const engine::HttpResponse response = engine::HttpResponse::WithStatus(200, AnswerText());
  for (auto _ : state) {
    sdk::backend::ExecuteCloudScriptResult result;
    sdk::backend::Error error;
    GetInitialDataResponse reply;
    if (!sdk::backend::RestClient::DecodeResponse(response, result, error) ||
        !zq::CloudScriptReplyParser::Parse(result, reply).IsSuccess()) {
      state.SkipWithError("reading failed");
    }
    benchmark::DoNotOptimize(reply);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * AnswerText().size()));
}
BENCHMARK(BM_AnswerToRecords)->Unit(benchmark::kMillisecond);

void BM_AnswerThroughDocuments(benchmark::State& state) {
  const std::string& text = AnswerText();
  for (auto _ : state) {
    const auto answer = nlohmann::ordered_json::parse(text, nullptr, false);
    const nlohmann::json functionResult(answer["data"]["FunctionResult"]);
    GetInitialDataResponse reply;
    if (!zq::Server::FromJson(functionResult, reply).Ok()) state.SkipWithError("mapping failed");
    benchmark::DoNotOptimize(reply);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_AnswerThroughDocuments)->Unit(benchmark::kMillisecond);

void BM_WriteRecordsToJson(benchmark::State& state) {
  GetInitialDataResponse reply;
  if (!zq::Server::FromJsonText(InitialDataText(), reply).Ok()) {
    state.SkipWithError("mapping failed");
    return;
  }
  for (auto _ : state) {
    nlohmann::json written = zq::Server::ToJson(reply);
    benchmark::DoNotOptimize(written);
  }
}
BENCHMARK(BM_WriteRecordsToJson)->Unit(benchmark::kMillisecond);

void BM_WriteRecordsToText(benchmark::State& state) {
  GetInitialDataResponse reply;
  if (!zq::Server::FromJsonText(InitialDataText(), reply).Ok()) {
    state.SkipWithError("mapping failed");
    return;
  }
  for (auto _ : state) {
    std::string written = zq::Server::ToJsonText(reply);
    benchmark::DoNotOptimize(written);
  }
}
BENCHMARK(BM_WriteRecordsToText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
