#include "main/data/input_data_set.h"

namespace varnel {

InputDataSet ProgramDefaults(const Database& database) {
    InputDataSet input;
    input.Components.resize(database.Components.size());
    for (const int gas : database.ComponentRange(ComponentType::Gas))
        input.Components[gas].Type = InputType::PartialPressure;
    input.Components[database.IndexOfH] = {1e-7L, InputType::FreeActivity};
    input.Components[database.IndexOfElectron] = {1, InputType::FreeActivity};
    input.Components[database.IndexOfOH].Type = InputType::NotSpecified;
    return input;
}

} // namespace varnel
