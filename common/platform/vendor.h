#pragma once

#include "common/platform/files.h"

namespace varnel {

/// The maker's addresses. Whatever depends on an empty one is not offered.
struct Vendor {
    std::string HomePage;
    std::string Mail;
    std::string SocialPage;
    std::string DonationPage;
    std::string VersionHistory;
    std::string UpdateLocation;
    std::string SigningKey; ///< public Ed25519 key, in hexadecimal
    std::string WorkbookAuthor;
};

/// From VENDOR.INI; all empty when there is no such file.
Vendor ReadVendor(const Path& programFolder);

} // namespace varnel
