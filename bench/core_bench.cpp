// The pure rules, per call: each case of both Execute operations, and the number texts against
// the standard library's own conversions of the same values (std::to_chars shortest,
// std::from_chars). Links the pure cores only.
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "decimal/decimal_execute.h"
#include "fraction/fraction_execute.h"
#include "rules/numbers.h"

namespace {

using namespace tolvane;

// Every case as the windows read it after a user's choices and typing.
const std::vector<std::pair<const char*, ConverterInputs>> kDecimalCases = {
    {"general",
     {.standardDimension = true,
      .generalTolerance = true,
      .dimension = "1.23",
      .generalSlots = {false, true, false, false},
      .generalTexts = {"", "0.02", "", ""}}},
    {"symmetric",
     {.standardDimension = true,
      .specifiedTolerance = true,
      .dimension = "1.23",
      .symmetric = true,
      .symmetricText = "0.02"}},
    {"plus_minus",
     {.standardDimension = true,
      .specifiedTolerance = true,
      .dimension = "1.23",
      .plusText = "0.01",
      .minusText = "0.05"}},
    {"one_sided",
     {.standardDimension = true,
      .specifiedTolerance = true,
      .dimension = "1.005",
      .plusText = "0.004",
      .minusText = "0",
      .oneSided = true,
      .plusSideOnly = true}},
    {"max", {.standardDimension = true, .maxMin = true, .max = true, .dimension = "1.23"}},
    {"min", {.standardDimension = true, .maxMin = true, .min = true, .dimension = "1.225"}},
    {"limits", {.limitDimensions = true, .dimension = "1.24", .lowerDimension = "1.225"}},
    {"message",
     {.standardDimension = true,
      .generalTolerance = true,
      .dimension = "1.2a",
      .generalSlots = {false, true, false, false},
      .generalTexts = {"", "0.02", "", ""}}},
};

// One entry for each decimal case and under the same name, so results pair up across the two
// converters. Here symmetricInput or separateInput says which tolerance boxes count, and "message"
// holds "7/x", which is no fraction. Register keeps references into this list, so it has to
// outlive the benchmark run.
const std::vector<std::pair<const char*, ConverterInputs>> kFractionCases = {
    {"general",
     {.standardDimension = true,
      .generalTolerance = true,
      .dimension = "7/8",
      .generalSlots = {true, false, false, false},
      .generalTexts = {"1/64", "", "", ""}}},
    {"symmetric",
     {.standardDimension = true,
      .specifiedTolerance = true,
      .dimension = "7/8",
      .symmetricInput = true,
      .symmetricText = "1/32"}},
    {"plus_minus",
     {.standardDimension = true,
      .specifiedTolerance = true,
      .dimension = "7/8",
      .separateInput = true,
      .plusText = "1/32",
      .minusText = "1/16"}},
    {"one_sided",
     {.standardDimension = true,
      .specifiedTolerance = true,
      .dimension = "7/8",
      .separateInput = true,
      .plusText = "1/32",
      .minusText = "0",
      .oneSided = true,
      .plusSideOnly = true}},
    {"max", {.standardDimension = true, .maxMin = true, .max = true, .dimension = "7/8"}},
    {"min", {.standardDimension = true, .maxMin = true, .min = true, .dimension = "7/8"}},
    {"limits", {.limitDimensions = true, .dimension = "7/8", .lowerDimension = "3/4"}},
    {"message",
     {.standardDimension = true,
      .generalTolerance = true,
      .dimension = "7/x",
      .generalSlots = {true, false, false, false},
      .generalTexts = {"1/64", "", "", ""}}},
};

// Times one case. Execute is a template parameter, so the call goes straight to the lambda's own
// type and adds no std::function indirection to the figure.
template <typename Inputs, typename Execute>
void ExecuteCase(benchmark::State& state, const Inputs& inputs, Arithmetic arithmetic,
                 Execute execute) {
    // The library picks the number of passes. The outcome is created and destroyed inside the
    // loop, so its destruction is part of the time.
    for (auto _ : state) {
        auto outcome = execute(inputs, arithmetic);
        // Marks the outcome as used; without this the compiler could drop a call whose result
        // nobody reads.
        benchmark::DoNotOptimize(outcome);
    }
}

// Millimetre values as the windows show them: inch values up to 40 with four decimals, times
// 25.4, in single precision.
const std::vector<float>& Values() {
    // Built on the first call and kept, so each benchmark that asks gets the same 1024 values.
    static const std::vector<float> values = [] {
        std::vector<float> v;
        for (int k = 0; k < 1024; ++k) {
            // Stays within 1 to 400000, that is 0.0001 to 40 inches. The step shares no factor
            // with 400000, so no value repeats: k = 1 gives 3908 (0.3908 in, 9.92632 mm), and k =
            // 103 wraps from 402421 to 2422 (0.2422 in).
            const int tenThousandths = (k * 3907) % 400000 + 1;
            // The result is dereferenced unchecked, which relies on each product being
            // convertible; the largest possible is 40 * 25.4 = 1016.
            v.push_back(*ToSinglePrecision(tenThousandths * 0.0001 * MmPerInch));
        }
        return v;
    }();
    return values;
}

// The same values as texts, written by std::to_chars.
const std::vector<std::string>& Texts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (float value : Values()) {
            std::array<char, 32> buffer{};
            // Without a format argument to_chars writes the shortest text that reads back as the
            // same float. It adds no terminating null, so the string is made from the start and
            // end pointers.
            auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
            t.emplace_back(buffer.data(), result.ptr);
        }
        return t;
    }();
    return texts;
}

// Texts a user may leave in a box that are not numbers.
const std::vector<std::string>& BadTexts() {
    static const std::vector<std::string> texts = {
        "1.2a", "abc", "", "1..2", "-", "1e", "7/8", "\xEF\xBC\x91.2", "1,5", " ", "0x10", "."};
    return texts;
}

void SingleToTextEach(benchmark::State& state) {
    for (auto _ : state)
        for (float value : Values()) benchmark::DoNotOptimize(SingleToText(value));
    // One pass covers the whole list, so the item count is passes times 1024. The item rate is
    // then per value, while the reported time remains that of a full pass.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Values().size()));
}

void ToCharsShortestEach(benchmark::State& state) {
    // One buffer serves every value, so this measures the digits alone, with no string built.
    std::array<char, 32> buffer{};
    for (auto _ : state) {
        for (float value : Values()) {
            auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
            benchmark::DoNotOptimize(result.ptr);
            // The bytes count as used as well as the end pointer, so the writing of the digits has
            // to stay.
            benchmark::DoNotOptimize(buffer);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Values().size()));
}

// A string made from each value, as SingleToText gives one: the fair reference for a text.
void ToCharsShortestStringEach(benchmark::State& state) {
    std::array<char, 32> buffer{};
    for (auto _ : state) {
        for (float value : Values()) {
            auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
            // The string is built and destroyed within the timed loop, so any allocation it needs
            // is counted.
            std::string text(buffer.data(), result.ptr);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Values().size()));
}

// Runs one parser over one list. Items are counted by the list's own size, so rates from the 1024
// number texts and the 12 bad ones can be compared per text.
template <typename Parse>
void ParseEach(benchmark::State& state, const std::vector<std::string>& texts, Parse parse) {
    for (auto _ : state)
        for (const std::string& text : texts) benchmark::DoNotOptimize(parse(text));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}

// Ignores the error code and the stopping point. "1.2a" therefore gives 1.2 and "7/8" gives 7,
// while "abc" matches nothing and leaves 0.
float FromChars(const std::string& text) {
    float value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Turns an empty result into 0, so both parsers return a plain float and fit ParseEach alike.
float TextToSingleOrZero(const std::string& text) {
    return TryTextToSingle(text).value_or(0.0F);
}

void Register() {
    // Each case in both arithmetics: the windows' single precision and the exact one.
    for (const auto arithmetic : {Arithmetic::Single, Arithmetic::Exact}) {
        // Goes into the benchmark name to keep the two arithmetics apart: "ExecuteDecimal/max" and
        // "ExecuteDecimalExact/max".
        const std::string exact = arithmetic == Arithmetic::Exact ? "Exact" : "";
        // The lambdas run only after Register has returned. They may refer to inputs because it is
        // an element of the namespace-level list, but arithmetic is a loop variable and must be
        // copied.
        for (const auto& [name, inputs] : kDecimalCases)
            benchmark::RegisterBenchmark(
                ("ExecuteDecimal" + exact + "/" + name).c_str(),
                [&inputs = inputs, arithmetic](benchmark::State& state) {
                    ExecuteCase(state, inputs, arithmetic,
                                [](const auto& in, Arithmetic a) { return ExecuteDecimal(in, a); });
                });
        for (const auto& [name, inputs] : kFractionCases)
            benchmark::RegisterBenchmark(("ExecuteFraction" + exact + "/" + name).c_str(),
                                         [&inputs = inputs, arithmetic](benchmark::State& state) {
                                             ExecuteCase(state, inputs, arithmetic,
                                                         [](const auto& in, Arithmetic a) {
                                                             return ExecuteFraction(in, a);
                                                         });
                                         });
    }
    benchmark::RegisterBenchmark("SingleToText", SingleToTextEach);
    benchmark::RegisterBenchmark("ToCharsShortest", ToCharsShortestEach);
    benchmark::RegisterBenchmark("ToCharsShortestString", ToCharsShortestStringEach);
    // Texts() is evaluated as an argument, so the list is complete before ParseEach starts its
    // timed loop.
    benchmark::RegisterBenchmark("TryTextToSingle/number", [](benchmark::State& state) {
        ParseEach(state, Texts(), TextToSingleOrZero);
    });
    benchmark::RegisterBenchmark(
        "FromChars/number", [](benchmark::State& state) { ParseEach(state, Texts(), FromChars); });
    benchmark::RegisterBenchmark("TryTextToSingle/not_a_number", [](benchmark::State& state) {
        ParseEach(state, BadTexts(), TextToSingleOrZero);
    });
    benchmark::RegisterBenchmark("FromChars/not_a_number", [](benchmark::State& state) {
        ParseEach(state, BadTexts(), FromChars);
    });
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before RunSpecifiedBenchmarks, which runs only what has been registered by then.
    Register();
    // Takes the library's own flags out of argv, so whatever is left is unknown and ends the
    // program with 1 before anything is timed.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
