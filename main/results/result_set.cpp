#include "main/results/result_set.h"

namespace varnel {

std::string ResultSet::LiteratureText(int ref) const {
    const auto found = Literature.find(ref);
    return found == Literature.end() ? std::string() : found->second;
}

std::string_view NameWithoutFree(const ResultSpecies& species) {
    constexpr std::string_view prefix = "free ";
    return std::string_view(species.Name).substr(species.Name.starts_with(prefix) ? prefix.size() : 0);
}

} // namespace varnel
