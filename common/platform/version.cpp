#include "common/platform/version.h"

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

} // namespace varnel
