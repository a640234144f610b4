// The fuzz target over its seeds and a fixed set of their mutations, in every test run.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void Exercise(const std::string& bytes) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

TEST(NmeaFuzzSeeds, SeedsAndTheirMutationsNeverBreakTheReader) {
    const std::filesystem::path corpus = std::filesystem::path(GPS_FUZZ_CORPUS);
    std::mt19937 random(20100621);
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::string seed(std::filesystem::file_size(entry.path()), '\0');
        std::ifstream(entry.path(), std::ios::binary)
            .read(seed.data(), static_cast<std::streamsize>(seed.size()));
        ++seeds;
        Exercise(seed);
        for (int i = 0; i < 2000; ++i) {
            std::string mutated = seed;
            const int edits = 1 + static_cast<int>(random() % 4);
            for (int e = 0; e < edits && !mutated.empty(); ++e) {
                const std::size_t at = random() % mutated.size();
                switch (random() % 4) {
                    case 0:
                        mutated[at] = static_cast<char>(random());
                        break;
                    case 1:
                        mutated.resize(at);
                        break;
                    case 2:
                        mutated.insert(at, mutated.substr(0, random() % 40));
                        break;
                    default:
                        mutated.erase(at, 1 + random() % 8);
                        break;
                }
            }
            Exercise(mutated);
        }
    }
    EXPECT_GT(seeds, 0);
}
