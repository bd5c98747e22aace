// Runs a fuzz target once on every input given, without libFuzzer: for the builds whose
// compiler has none (MinGW), so that the committed corpora keep passing there. An argument is a
// file or a folder of files; a broken property aborts as under libFuzzer, after the name of the
// input that broke it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::uint8_t> Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path given(argv[i]);
        std::error_code error;
        if (std::filesystem::is_directory(given, error)) {
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::directory_iterator(given))
                if (entry.is_regular_file()) files.push_back(entry.path());
            std::sort(files.begin(), files.end());
            inputs.insert(inputs.end(), files.begin(), files.end());
        } else if (std::filesystem::is_regular_file(given, error)) {
            inputs.push_back(given);
        } else {
            std::fprintf(stderr, "no input %s\n", argv[i]);
            return 2;
        }
    }
    for (const auto& input : inputs) {
        std::fprintf(stderr, "%s\n", input.string().c_str());
        std::vector<std::uint8_t> bytes = Contents(input);
        // libFuzzer hands a target a buffer of exactly the input's size; an empty one too.
        LLVMFuzzerTestOneInput(bytes.empty() ? nullptr : bytes.data(), bytes.size());
    }
    std::fprintf(stderr, "%zu inputs, every property held\n", inputs.size());
    return inputs.empty() ? 2 : 0;
}
