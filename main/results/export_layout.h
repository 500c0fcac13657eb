#pragma once

#include "main/results/other_info.h"

// What the two exports have in common.

namespace varnel {

inline bool IsExported(const ResultComponent& component) {
    return component.Type == ComponentType::Cation || component.Type == ComponentType::Ligand;
}

inline std::string BlockTitle(const OtherInfoTable& table, std::size_t block) {
    const std::string number = "Block " + std::to_string(block + 1);
    return number + (table[block].Applies() ? ": " + table[block].TabName : " not applicable for this input set");
}

} // namespace varnel
