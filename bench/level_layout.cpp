// Reading the 31 layout tables of the level slots through the file manager
// into rows, as every level start does, against only splitting the same
// bytes into tokens, already in memory; between them, parsing the tables
// from memory, which shows what the files' opening and reading cost.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/testing/TestManagers.h"
#include "game/level/layout/LayoutText.h"
#include "game/level/layout/StageLayout.h"

namespace {

constexpr int kFirstTable = 236;
constexpr int kTables = 31;

void ReadAllTables(benchmark::State& state) {
    setenv("WHIRLCREST_DATA", WHIRLCREST_BENCH_DATA_DIR, 1);
    Tamber::Testing::tbTestManagers managers;
    std::size_t rows = 0;
    for (auto _ : state) {
        for (int id = kFirstTable; id < kFirstTable + kTables; ++id) {
            Tamber::Layout::tbStageLayout layout;
            Tamber::Layout::ReadStageTable(L"", id, false, layout);
            rows += layout.rows.size();
        }
    }
    benchmark::DoNotOptimize(rows);
}
BENCHMARK(ReadAllTables)->Unit(benchmark::kMicrosecond);

std::vector<std::string> TableTexts() {
    std::vector<std::string> texts;
    for (int id = kFirstTable; id < kFirstTable + kTables; ++id) {
        std::ifstream file(std::string(WHIRLCREST_BENCH_DATA_DIR) + "/Resources/MI/" + std::to_string(id),
                           std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        texts.push_back(text.str());
    }
    return texts;
}

void ParseAllTables(benchmark::State& state) {
    const std::vector<std::string> texts = TableTexts();
    std::size_t rows = 0;
    for (auto _ : state) {
        for (const std::string& text : texts) {
            rows += Tamber::Layout::ParseStageLayout(text, "bench", false).rows.size();
        }
    }
    benchmark::DoNotOptimize(rows);
}
BENCHMARK(ParseAllTables)->Unit(benchmark::kMicrosecond);

void TokeniseAllTables(benchmark::State& state) {
    const std::vector<std::string> texts = TableTexts();
    std::size_t tokens = 0;
    for (auto _ : state) {
        for (const std::string& text : texts) {
            Tamber::Layout::tbLayoutTokens splitter(text);
            std::string_view token;
            while (splitter.Next(token) != Tamber::Layout::tbLayoutTokens::tbRead::End) {
                ++tokens;
            }
        }
    }
    benchmark::DoNotOptimize(tokens);
}
BENCHMARK(TokeniseAllTables)->Unit(benchmark::kMicrosecond);

}  // namespace
