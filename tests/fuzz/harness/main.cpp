#include "common/text/strings.h"
#include "tests/fuzz/harness/harness.h"
#include "tests/support/scratch.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>

// What libFuzzer calls. VARNEL_HARNESS names the harness; scripts/fuzz sets it.

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t largestSize);

namespace {

using namespace varnel;
using namespace varnel::test;

/// Without a known name, it lists the names and ends the program.
Harness ChooseHarness() {
    const char* name = std::getenv("VARNEL_HARNESS");
    for (const Harness& harness : Harnesses())
        if (name != nullptr && harness.Name == name)
            return harness;
    for (const Harness& harness : Harnesses())
        std::cout << harness.Name << '\n';
    std::exit(name == nullptr ? EXIT_SUCCESS : EXIT_FAILURE);
}

const Harness& ChosenHarness() {
    static const Harness harness = ChooseHarness();
    return harness;
}

/// Changing bytes at random seldom makes a number at the edge of its type, and that is where arithmetic fails.
std::string HostileNumber(std::minstd_rand& random) {
    constexpr std::array edges{"0",      "1",       "200",   "4000",   "100001", "2147483647",
                               "1E-320", "1E-4940", "1E308", "1E4932", "1E9999", "1.7976931348623157E308"};
    const std::string sign = random() % 5 == 0 ? "-" : "";
    switch (random() % 6) {
    case 0:
        return sign + edges.at(random() % edges.size());
    case 1:
        return sign + "1E" + std::to_string(static_cast<int>(random() % 25) - 20);
    case 2:
        return sign + "1E" + std::to_string(static_cast<int>(random() % 800) - 400);
    default: // codes, coefficients and row numbers
        return sign + std::to_string(random() % (4U << random() % 5));
    }
}

/// Replaces the first number after a random place; false when there is none.
bool ReplaceNumber(std::string& text, std::minstd_rand& random) {
    constexpr std::string_view numberSigns = "0123456789.E+-";
    const std::size_t digit = text.find_first_of("0123456789", random() % (text.size() + 1));
    if (digit == std::string::npos)
        return false;
    const std::size_t start = text.find_last_not_of(numberSigns, digit) + 1;
    text.replace(start, text.find_first_not_of(numberSigns, digit) - start, HostileNumber(random));
    return true;
}

} // namespace

/// Puts the seeds and the fixtures into the corpus folder, if that is the first argument.
extern "C" int LLVMFuzzerInitialize(const int* argc, char*** argv) {
    const Harness& harness = ChosenHarness();
    if (*argc < 2 || !std::filesystem::is_directory((*argv)[1]))
        return 0;
    const Path corpus = (*argv)[1];
    int number = 0;
    for (const std::string& seed : harness.Seeds())
        WriteFile(corpus / ("seed-" + std::to_string(++number)), seed);
    for (const Path& fixture : FixturesOf(harness))
        WriteFile(corpus / fixture.filename(), ReadFile(fixture));
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t largestSize,
                                               unsigned seed) {
    std::minstd_rand random(seed);
    std::string text(data, data + size);
    if (random() % 3 == 0 || !ReplaceNumber(text, random) || text.size() > largestSize)
        return LLVMFuzzerMutate(data, size, largestSize);
    std::ranges::copy(text, data);
    return text.size();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ChosenHarness().Run(std::string(data, data + size));
    return 0;
}
