#include "main/printing/print_out.h"

#include "main/printing/printer_target.h"
#include "main/printing/sections.h"

namespace varnel {

PrintSource ReadPrintSource(const SettingValues& stored, SharedResult result) {
    PrintSettings settings = ReadPrintSettings(stored, *result);
    return {std::move(result), ReadOutputOptions(stored), std::move(settings)};
}

Status PrintOutput(const PrintSource& source, const std::function<void(int)>& onPage) {
    const OtherInfoTable otherInfo = BuildOtherInfoTable(*source.Result, source.Options);
    return PrintPages(source.Settings, [&](QPrinter& printer, QPainter& painter) -> Status {
        try {
            PageWriter page(printer, painter, source.Settings, onPage);
            PrintTitleBlock(page, source, otherInfo);
            PrintComponentGroups(page, source);
            if (source.Settings.OtherInfo)
                PrintOtherInfo(page, otherInfo);
            page.Finish();
            return {};
        } catch (const NoRoomOnPage& error) {
            return Failure{error.what()};
        }
    });
}

} // namespace varnel
