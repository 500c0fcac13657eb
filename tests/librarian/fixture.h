#pragma once

#include "librarian/composition.h"
#include "librarian/editing.h"
#include "librarian/storage.h"
#include "tests/support/scratch.h"

#include <gmock/gmock.h>

namespace varnel::test {

/// A new user with the shipped database in the manager's tables.
class LibrarianTest : public testing::Test {
protected:
    using Formula = std::vector<std::pair<int, std::string>>;

    int ComponentNamed(std::string_view name) const { return Tables.FindComponent(name); }
    int EquilibriumNamed(std::string_view name) const {
        const auto found = std::ranges::find(Tables.Equilibria, name, &ManagedEquilibrium::KeyName);
        if (found == Tables.Equilibria.end())
            throw std::runtime_error("no equilibrium " + std::string(name));
        return static_cast<int>(found - Tables.Equilibria.begin());
    }

    int AddComponent(ComponentType type, const std::string& name, int charge) {
        return StoreComponent(Tables, NoIndex, *CheckComponent(Tables, NoIndex, {type, name, charge, 88.02}));
    }

    Equilibrium Compose(EquilibriumType type, const Formula& formula, std::string_view partner = "") const {
        Equilibrium equilibrium = StartComposition(Tables, type, ComponentNamed(partner));
        for (const auto& [coefficient, name] : formula)
            EXPECT_TRUE(AddToComposition(Tables, equilibrium, {ComponentNamed(name), coefficient}));
        return equilibrium;
    }

    int AddEquilibrium(EquilibriumType type, const Formula& formula, std::string_view partner = "") {
        return StoreEquilibrium(Tables, NoIndex, Compose(type, formula, partner));
    }

    ScratchUser Account;
    Folders UserFolders = Account.UserFolders();
    ManagedTables Tables = LoadDatabase(UserFolders).Tables;
};

} // namespace varnel::test
