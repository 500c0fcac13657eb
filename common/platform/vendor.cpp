#include "common/platform/vendor.h"

#include "common/platform/ini_file.h"

namespace varnel {

Vendor ReadVendor(const Path& programFolder) {
    const auto text = ReadTextFile(FindFileIgnoringCase(programFolder, "VENDOR.INI"));
    const IniFile file(text ? *text : "");
    const auto value = [&](std::string_view key) { return file.Get("Vendor", key).value_or(""); };
    return {.HomePage = value("HomePage"),
            .Mail = value("Mail"),
            .SocialPage = value("SocialPage"),
            .DonationPage = value("DonationPage"),
            .VersionHistory = value("VersionHistory"),
            .UpdateLocation = value("UpdateLocation"),
            .SigningKey = value("SigningKey"),
            .WorkbookAuthor = value("WorkbookAuthor")};
}

} // namespace varnel
