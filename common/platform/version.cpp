#include "common/platform/version.h"

#include "common/text/strings.h"

namespace varnel {

std::string FormatProgramVersion() {
    std::size_t shown = ProductVersion.size();
    while (shown > 2 && ProductVersion[shown - 1] == 0)
        --shown;
    std::string text;
    for (std::size_t i = 0; i < shown; ++i)
        text += (i == 0 ? "C" : ".") + std::to_string(ProductVersion[i]);
    return text;
}

std::string FormatVersionDescription() {
    return "Varnel Classic (Release " + FormatProgramVersion() + ")";
}

std::string FindStampedVersion(std::string_view fileBytes) {
    // A program that holds this very function also holds the mark without a version.
    constexpr std::string_view mark = VARNEL_VERSION_MARK;
    for (std::size_t at = fileBytes.find(mark); at != std::string_view::npos; at = fileBytes.find(mark)) {
        fileBytes.remove_prefix(at + mark.size());
        if (StartsWithDigit(fileBytes))
            return std::string(fileBytes.substr(0, fileBytes.find_first_not_of("0123456789.")));
    }
    return {};
}

} // namespace varnel
