#include "common/platform/associations.h"
#include "common/text/strings.h"

#include <iostream>

namespace varnel {
namespace {

constexpr const char* Usage =
    "Usage: Associator <program folder> <main program> <icon of .inp files> <icon of .rsq2 files> /REG|/UNREG";

Status ApplyAssociationCommand(const std::vector<std::string>& arguments) {
    if (arguments.size() != 5)
        return Failure{Usage};
    std::error_code error;
    const Path folder = std::filesystem::absolute(arguments[0], error).lexically_normal();
    if (error)
        return Failure{Usage};

    const AssociationTarget target{.Program = FindFileIgnoringCase(folder, arguments[1]),
                                   .InputIcon = folder / arguments[2],
                                   .OutputIcon = folder / arguments[3]};
    const std::string action = ToLower(Trim(arguments[4]));
    if (action == "/reg")
        return RegisterAssociations(target);
    if (action == "/unreg")
        return RemoveAssociations(target);
    return Failure{Usage};
}

} // namespace
} // namespace varnel

// A failure is told on the error output and by the exit code 1, for the caller to show.
int main(int argc, char** argv) {
    if (const varnel::Status done = varnel::ApplyAssociationCommand({argv + 1, argv + argc}); !done) {
        std::cerr << done.Reason() << '\n';
        return 1;
    }
    return 0;
}
